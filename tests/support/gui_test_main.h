#pragma once

#include <QApplication>
#include <QTest>

// QTEST_MAIN for the GUI tests, which build their windows inside the test functions.
#define NUMBASE_GUI_TEST_MAIN(TestClass)        \
    int main(int argc, char** argv) {           \
        QApplication app(argc, argv);           \
        TestClass test;                         \
        QTEST_SET_MAIN_SOURCE_PATH              \
        return QTest::qExec(&test, argc, argv); \
    }

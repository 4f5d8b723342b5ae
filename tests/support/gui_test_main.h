#pragma once

#include "toolkit/application.h"

#include <QApplication>
#include <QTest>

// QTEST_MAIN with the toolkit's process set-up, which the program's own start-up also does.
#define NUMBASE_GUI_TEST_MAIN(TestClass)        \
    int main(int argc, char** argv) {           \
        QApplication app(argc, argv);           \
        toolkit::InitialiseProcess();           \
        TestClass test;                         \
        QTEST_SET_MAIN_SOURCE_PATH              \
        return QTest::qExec(&test, argc, argv); \
    }

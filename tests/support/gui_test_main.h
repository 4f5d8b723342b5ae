#pragma once

#include "toolkit/application.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

namespace testing_support {

// The offscreen platform warns once per window shown; thousands of boxes would drown the log.
inline void QuietPlatformNoise(QtMsgType type, const QMessageLogContext& context,
                               const QString& message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints"))) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace testing_support

// QTEST_MAIN with the toolkit's process set-up, which the program's own start-up also does.
#define NUMBASE_GUI_TEST_MAIN(TestClass)                             \
    int main(int argc, char** argv) {                                \
        qInstallMessageHandler(testing_support::QuietPlatformNoise); \
        QApplication app(argc, argv);                                \
        toolkit::InitialiseProcess();                                \
        TestClass test;                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                   \
        return QTest::qExec(&test, argc, argv);                      \
    }

// Resident memory and heap as F1 opens the explanation and Esc closes it again and again, on a
// real X server, against as many cycles that only show and hide a bare window.
//   explanation_memory [cycles, default 5000]
#include "bench/support/memory.h"
#include "window/form1.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

using bench::HeapInUseBytes;
using bench::ResidentKiB;

// Runs the cycle, printing the memory at 1,000 and at the end; returns the heap's growth per
// cycle from 1,000 to the end, in bytes.
double CycleAndMeasure(const char* name, int cycles, const std::function<void()>& cycle) {
    for (int i = 0; i < 100; ++i) {
        cycle();
    }
    long heapAt1000 = 0;
    std::printf("%-14s%8d%14ld%14ld\n", name, 0, ResidentKiB(), HeapInUseBytes() / 1024);
    for (int done = 1; done <= cycles; ++done) {
        cycle();
        if (done == 1000 || done == cycles) {
            const long heap = HeapInUseBytes();
            heapAt1000 = done == 1000 ? heap : heapAt1000;
            std::printf("%-14s%8d%14ld%14ld\n", name, done, ResidentKiB(), heap / 1024);
            if (done == cycles && cycles > 1000) {
                return static_cast<double>(heap - heapAt1000) / (cycles - 1000);
            }
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 5000;

    TForm1 form;
    form.ShowCentred();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "the window was not activated\n");
        return 1;
    }
    form.Edit1->SetText(QStringLiteral("255"));
    form.Edit3->SetText(QStringLiteral("8"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    std::printf("\n%d cycles under %s\n", cycles, qPrintable(QGuiApplication::platformName()));
    std::printf("%-14s%8s%14s%14s\n", "case", "cycles", "resident KiB", "heap KiB");

    QWidget bare;
    bare.resize(600, 400);
    const double perBare = CycleAndMeasure("bare window", cycles, [&] {
        bare.show();
        static_cast<void>(QTest::qWaitForWindowExposed(&bare));
        bare.hide();
        QCoreApplication::processEvents();
    });
    const double perCycle = CycleAndMeasure("F1 then Esc", cycles, [&] {
        QTest::keyClick(&form, Qt::Key_F1);
        QWidget* shown = QApplication::activeWindow();
        static_cast<void>(QTest::qWaitForWindowExposed(shown));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        form.activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(&form));
    });
    std::printf("heap per cycle from 1,000 on: F1 then Esc %.0f B, bare window %.0f B\n", perCycle,
                perBare);
    return 0;
}

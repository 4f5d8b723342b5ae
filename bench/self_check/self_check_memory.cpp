// Resident memory as «Перевірити» is clicked again and again on a wrong answer (the answer field
// marked each time), against the same clicks on a wrong cell (the table marked), in one run.
//   self_check_memory [clicks, default 5000]
#include "bench/support/memory.h"
#include "self_check/learner_table.h"
#include "self_check/self_check_window.h"

#include <QApplication>
#include <QTableWidgetItem>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <functional>

using self_check::LearnerTable;
using self_check::SelfCheckWindow;

namespace {

using bench::HeapInUseKiB;
using bench::ResidentKiB;

// A control of the window, found by its object name.
template <class Control>
Control* Part(const QWidget* window, const char* name) {
    return window->findChild<Control*>(QLatin1String(name));
}

constexpr std::int32_t kNumber = 2147483647;
constexpr std::int32_t kBase = 2;

struct Row {
    int clicks;
    long resident;
    long heap;
};

// Clicks the button with the mouse through the event loop, printing the memory at 1,000 and at
// the end; returns the heap's growth per click, in bytes.
double ClickAndMeasure(const char* name, SelfCheckWindow& window, int clicks) {
    const auto click = [&window] {
        QTest::mouseClick(Part<toolkit::Button>(&window, "check"), Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    for (int i = 0; i < 100; ++i) {
        click();  // past the first allocations of each kind
    }
    const Row start{0, ResidentKiB(), HeapInUseKiB()};
    std::printf("%-14s%8d%14ld%14ld\n", name, 0, start.resident, start.heap);
    Row checkpoint = start;
    for (int done = 1; done <= clicks; ++done) {
        click();
        if (done == 1000 || done == clicks) {
            checkpoint = {done, ResidentKiB(), HeapInUseKiB()};
            std::printf("%-14s%8d%14ld%14ld\n", name, done, checkpoint.resident, checkpoint.heap);
        }
    }
    return 1024.0 * static_cast<double>(checkpoint.heap - start.heap) / checkpoint.clicks;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int clicks = argc > 1 ? std::atoi(argv[1]) : 5000;

    SelfCheckWindow window(nullptr);
    window.SetTask(kNumber, kBase);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the self-check window was not exposed\n");
        return 1;
    }
    std::printf("\n%d clicks of «Перевірити» under %s\n", clicks,
                qPrintable(QGuiApplication::platformName()));
    std::printf("%-14s%8s%14s%14s\n", "case", "clicks", "resident KiB", "heap KiB");

    // The baseline first: a wrong first cell, no answer.
    Part<LearnerTable>(&window, "table")
        ->setItem(0, LearnerTable::kDividend, new QTableWidgetItem(QStringLiteral("1234")));
    const double perCell = ClickAndMeasure("wrong cell", window, clicks);
    Part<LearnerTable>(&window, "table")->Reset(kBase);
    Part<toolkit::Edit>(&window, "answer")->setText(QStringLiteral("1234"));
    const double perAnswer = ClickAndMeasure("wrong answer", window, clicks);

    std::printf(
        "heap per click: wrong answer %.0f B, wrong cell %.0f B (baseline), "
        "difference %.0f B\n",
        perAnswer, perCell, perAnswer - perCell);
    return 0;
}

#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

// Timing a window's answer to an action, for the benchmarks that run on a real X server.
namespace bench {

struct PaintTime {
    double act = 0;      // milliseconds the action itself took
    double painted = 0;  // milliseconds from its start to the end of the first paint it brought
};

// `counts` says which widget's paint is the one waited for. The end is taken in a queued call,
// which runs once the whole window has been painted and flushed. Exits after 5 s without one.
inline PaintTime TimeToFirstPaint(const std::function<void()>& act,
                                  const std::function<bool(const QWidget&)>& counts) {
    QElapsedTimer clock;
    struct PaintWatch : QObject {
        const std::function<bool(const QWidget&)>* counts = nullptr;
        QElapsedTimer* clock = nullptr;
        bool painted = false;
        double elapsed = -1;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint && !painted) {
                auto* widget = qobject_cast<QWidget*>(watched);
                if (widget && (*counts)(*widget)) {
                    painted = true;
                    QTimer::singleShot(0, qApp, [this] {
                        elapsed = static_cast<double>(clock->nsecsElapsed()) / 1e6;
                    });
                }
            }
            return false;
        }
    } watch;
    watch.counts = &counts;
    watch.clock = &clock;
    qApp->installEventFilter(&watch);
    clock.start();
    act();
    PaintTime time;
    time.act = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    while (watch.elapsed < 0 && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    qApp->removeEventFilter(&watch);
    if (watch.elapsed < 0) {
        std::fprintf(stderr, "no paint within 5 s\n");
        std::exit(1);
    }
    time.painted = watch.elapsed;
    return time;
}

// Lets what is posted and queued run out before the next measurement.
inline void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace bench

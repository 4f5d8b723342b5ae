#include "bench/support/memory.h"
#include "window/form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <cstdio>

namespace {

using bench::HeapInUseKiB;
using bench::ResidentKiB;

// Presses Enter through the X server (XTest) once for every line it reads, as a person does.
const char* const kEnterPresser = R"(
import sys
from Xlib import X, XK, display
from Xlib.ext import xtest
d = display.Display()
enter = d.keysym_to_keycode(XK.string_to_keysym("Return"))
for _ in sys.stdin:
    xtest.fake_input(d, X.KeyPress, enter)
    xtest.fake_input(d, X.KeyRelease, enter)
    d.sync()
)";

QProcess* enterPresser = nullptr;

// The key goes to whichever window has the X focus: a box that has not got it yet gets another.
void PressEnterWhileShown(QMessageBox* box, int afterMs) {
    QTimer::singleShot(afterMs, box, [box] {
        enterPresser->write("\n");
        PressEnterWhileShown(box, 200);
    });
}

// Answers every box with its OK button once the box's own event loop runs, and counts them.
class BoxAnswerer : public QObject {
  public:
    long answered = 0;
    // Answered with Enter keys through the X server, as a person does.
    bool byKeyboard = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched); box && byKeyboard) {
                ++answered;
                PressEnterWhileShown(box, 5);
            } else if (box) {
                QTimer::singleShot(0, box, [this, guarded = QPointer<QMessageBox>(box)] {
                    if (guarded && guarded->isVisible()) {
                        ++answered;
                        guarded->buttons().constFirst()->click();
                    }
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

// Pastes letters into the number field again and again, each paste bringing one box per
// letter and one for the field left empty, and prints the resident memory at the checkpoints.
//   box_memory [boxes, default 40000] [letters per paste, default 999] [--by-keyboard]
//              [pixmap cache limit in KiB, default Qt's]
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const long total = argc > 1 ? std::atol(argv[1]) : 40000;
    const int letters = argc > 2 ? std::atoi(argv[2]) : 999;
    const long checkpoints[] = {1000, 2000, 4000, 10000, 20000, 30000, 40000, 80000, 160000};

    TForm1 form;
    form.ShowCentred();
    form.activateWindow();
    BoxAnswerer answerer;
    answerer.byKeyboard = argc > 3 && QByteArrayView(argv[3]) == "--by-keyboard";
    if (argc > 4) {
        QPixmapCache::setCacheLimit(std::atoi(argv[4]));
    }
    std::printf("pixmap cache limit %d KiB\n", QPixmapCache::cacheLimit());
    QProcess presser;
    if (answerer.byKeyboard) {
        enterPresser = &presser;
        presser.setProcessChannelMode(QProcess::ForwardedChannels);
        presser.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-c"), QString::fromLatin1(kEnterPresser)});
        if (!presser.waitForStarted()) {
            std::fprintf(stderr, "cannot start python3 to press Enter\n");
            return 1;
        }
    }
    app.installEventFilter(&answerer);
    QElapsedTimer clock;
    clock.start();
    const long start = ResidentKiB();
    std::printf(
        "boxes  resident KiB  growth KiB  per box since the last line  heap in use KiB"
        "  seconds\n");
    std::printf("%5d  %12ld  %10s  %27s  %15ld\n", 0, start, "", "", HeapInUseKiB());

    QGuiApplication::clipboard()->setText(QString(letters, QLatin1Char('a')));
    long lastBoxes = 0;
    long lastResident = start;
    std::size_t next = 0;
    while (answerer.answered < total) {
        form.Edit1->setFocus();
        form.Edit1->paste();
        while (next < std::size(checkpoints) && answerer.answered >= checkpoints[next]) {
            const long resident = ResidentKiB();
            std::printf("%5ld  %12ld  %10ld  %27.3f  %15ld  %7.1f\n", answerer.answered, resident,
                        resident - start,
                        double(resident - lastResident) / double(answerer.answered - lastBoxes),
                        HeapInUseKiB(), clock.elapsed() / 1000.0);
            std::fflush(stdout);
            lastBoxes = answerer.answered;
            lastResident = resident;
            ++next;
        }
    }
    if (answerer.byKeyboard) {
        presser.closeWriteChannel();
        presser.waitForFinished();
    }
    return 0;
}

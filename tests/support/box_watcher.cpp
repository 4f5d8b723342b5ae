#include "box_watcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <cstdio>

namespace testing_support {
namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform warns once per box shown; thousands of boxes would drown the log and
// use up QtTest's allowance of warnings.
void QuietPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("does not support propagateSizeHints"))) {
        return;
    }
    if (previousHandler) {
        previousHandler(type, context, text);
    }
}

}  // namespace

BoxWatcher::BoxWatcher(int timeoutMs) : timeoutMs_(timeoutMs) {
    qApp->installEventFilter(this);
    // A second watcher must not chain the handler to itself.
    if (const QtMessageHandler replaced = qInstallMessageHandler(QuietPlatformNoise);
        replaced != QuietPlatformNoise) {
        previousHandler = replaced;
    }
    watchdog_.setInterval(200);
    connect(&watchdog_, &QTimer::timeout, this, [this] { CheckForStuckBox(); });
    watchdog_.start();
}

BoxWatcher::~BoxWatcher() {
    qApp->removeEventFilter(this);
}

QStringList BoxWatcher::Texts() const {
    QStringList texts;
    for (const auto& box : boxes_) {
        texts << box.text;
    }
    return texts;
}

bool BoxWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            QStringList buttons;
            for (const QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
            boxes_.append({box->windowTitle(), box->icon(), box->text(), buttons, box->isModal(),
                           box->frameGeometry()});
            // Queued, so the box finishes showing and its own event loop does the click.
            QTimer::singleShot(0, this,
                               [this, guarded = QPointer<QMessageBox>(box)] { Dismiss(guarded); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void BoxWatcher::Dismiss(QPointer<QMessageBox> box) {
    if (!box || !box->isVisible()) {
        return;
    }
    boxes_.last().frame = box->frameGeometry();
    if (WhileShown) {
        WhileShown(*box);
        // The check may have answered the box itself.
        if (!box || !box->isVisible()) {
            return;
        }
    }
    const auto buttons = box->buttons();
    if (buttons.isEmpty()) {
        box->reject();
        return;
    }
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
}

void BoxWatcher::CheckForStuckBox() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != lastModal_) {
        lastModal_ = modal;
        modalSince_.start();
        return;
    }
    if (modal && modalSince_.elapsed() > timeoutMs_) {
        std::fprintf(stderr, "A modal box stayed up for %d ms: %s\n", timeoutMs_,
                     qPrintable(modal->windowTitle()));
        timedOut_ = true;
        modal->close();
    }
}

}  // namespace testing_support

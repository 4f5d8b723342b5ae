#include "toolkit/owned_window.h"

#include "toolkit/message_boxes.h"

#include <QEvent>
#include <QShortcut>

namespace toolkit {

OwnedWindow::OwnedWindow(QWidget* owner) {
    setParent(owner, Qt::Window);
    // A window of the owner's already stays out of the last-window count; this says it outright.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { RunGuarded([this] { close(); }); });
    if (owner) {
        owner->installEventFilter(this);
    }
}

void OwnedWindow::Open() {
    BeforeOpen();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    if (!shownOnce_) {
        shownOnce_ = true;
        PlaceWhenFirstShown();
    }
    raise();
    activateWindow();
}

void OwnedWindow::PlaceWhenFirstShown() {
    // Only a shown window knows its frame; centring it before would miss by half the frame.
    CentreOnScreen(this);
}

// Qt leaves a window of the owner's on screen when the owner closes.
bool OwnedWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Close) {
        close();
    }
    return Form::eventFilter(watched, event);
}

}  // namespace toolkit

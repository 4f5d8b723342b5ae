#include "toolkit/owned_window.h"

#include "toolkit/message_boxes.h"
#include "toolkit/zoom.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QWheelEvent>

#include <algorithm>

namespace toolkit {

QRect PlacedBeside(const QRect& owner, QSize frame, const QRect& room) {
    constexpr int kGap = 8;
    frame = frame.boundedTo(room.size());
    const int roomEnd = room.x() + room.width();
    const int ownerEnd = owner.x() + owner.width();
    const int rightSpace = roomEnd - ownerEnd - kGap;
    const int leftSpace = owner.x() - room.x() - kGap;
    int left = 0;
    if (rightSpace >= frame.width()) {
        left = ownerEnd + kGap;
    } else if (leftSpace >= frame.width()) {
        left = owner.x() - kGap - frame.width();
    } else {
        left = rightSpace >= leftSpace ? roomEnd - frame.width() : room.x();
    }
    left = std::clamp(left, room.x(), roomEnd - frame.width());
    const int top = std::clamp(owner.y(), room.y(), room.y() + room.height() - frame.height());
    return QRect(QPoint(left, top), frame);
}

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

// Only a shown window knows its frame; placing it before would miss by the frame. Without a
// window manager nothing else places it, and it would open at 0,0 over its owner.
void OwnedWindow::PlaceWhenFirstShown() {
    const QWidget* owner = parentWidget();
    const QScreen* where = owner && owner->screen() ? owner->screen() : screen();
    if (!owner || !where) {
        CentreOnScreen(this);
        return;
    }
    const QRect frame = frameGeometry();
    const QRect placed =
        PlacedBeside(owner->frameGeometry(), frame.size(), where->availableGeometry());
    if (placed.size() != frame.size()) {
        resize(size() - (frame.size() - placed.size()));
    }
    move(placed.topLeft());
}

void OwnedWindow::TakeZoomKeys() {
    if (!zoomKeys_) {
        zoomKeys_ = true;
        // The keys and the wheel reach the window's parts first, and a table or a scroll area
        // would take them as its own.
        qApp->installEventFilter(this);
    }
}

bool OwnedWindow::Zooms(QObject* watched, QEvent* event) {
    ZoomKey key = ZoomKey::None;
    if (event->type() == QEvent::KeyPress) {
        key = ZoomKeyOf(*static_cast<QKeyEvent*>(event));
    } else if (event->type() == QEvent::Wheel) {
        key = ZoomKeyOf(*static_cast<QWheelEvent*>(event));
    }
    const auto* widget = key == ZoomKey::None ? nullptr : qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) {
        return false;
    }
    const double zoom = Zoomed(zoom_, key);
    if (zoom != zoom_) {
        zoom_ = zoom;
        RunGuarded([this] { ApplyZoom(); });
    }
    return true;
}

bool OwnedWindow::eventFilter(QObject* watched, QEvent* event) {
    // Qt leaves a window of the owner's on screen when the owner closes.
    if (watched == parent() && event->type() == QEvent::Close) {
        close();
    }
    if (zoomKeys_ && Zooms(watched, event)) {
        return true;
    }
    return Form::eventFilter(watched, event);
}

}  // namespace toolkit

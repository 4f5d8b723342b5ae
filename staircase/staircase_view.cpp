/*
 * Shows one staircase as a widget of exactly the drawing's size, inside a scroll area that moves
 * it about. The layout is kept in grid units, and Look turns it into pixels from the current font,
 * zoom and palette, so a zoom or a new font needs a resize and a repaint but no new layout. The
 * screen and the copied picture share one Paint. A wheel turned with Ctrl is left unhandled by
 * both classes, for a parent to use as zoom.
 */
#include "staircase/staircase_view.h"

#include "toolkit/clipboard.h"
#include "toolkit/message_boxes.h"
#include "toolkit/zoom.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QPainter>
#include <QPalette>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace staircase {
namespace {

const QString kAccessibleName = QStringLiteral("Ділення кутом");

// A screen reader announces the drawing as a picture, with its description in words.
QAccessibleInterface* DrawingAccessible(const QString& className, QObject* object) {
    auto* view = qobject_cast<StaircaseView*>(object);
    // Qt may ask about the object's base classes too; null leaves those to other factories.
    if (view && className == QLatin1String(StaircaseView::staticMetaObject.className())) {
        return new QAccessibleWidget(view, QAccessible::Graphic);
    }
    return nullptr;
}

}  // namespace

StaircaseView::StaircaseView(QWidget* parent) : QWidget(parent) {
    // A static local, so the factory is installed once, by the first view made, however many
    // follow.
    static const bool accessibleAsGraphic = (QAccessible::installFactory(DrawingAccessible), true);
    Q_UNUSED(accessibleAsGraphic);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(kAccessibleName);
    setAutoFillBackground(false);
    Resize();
}

void StaircaseView::Show(const conversion::Working& working, ColourOf colourOf,
                         conversion::StaircaseEnding ending) {
    // The layout has to be replaced before Resize, which measures it.
    layout_ = conversion::LayOutStaircase(working, ending);
    colourOf_ = std::move(colourOf);
    Describe(working, ending);
    Resize();
    update();
}

void StaircaseView::Describe(const conversion::Working& working,
                             conversion::StaircaseEnding ending) {
    setAccessibleDescription(
        QString::fromStdString(conversion::StaircaseDescription(working, ending)));
}

// The description goes with the drawing, or a screen reader would still announce the old
// staircase.
void StaircaseView::Clear() {
    layout_ = {};
    colourOf_ = nullptr;
    setAccessibleDescription({});
    Resize();
    update();
}

void StaircaseView::ZoomIn() {
    SetZoom(toolkit::Zoomed(zoom_, toolkit::ZoomKey::In));
}

void StaircaseView::ZoomOut() {
    SetZoom(toolkit::Zoomed(zoom_, toolkit::ZoomKey::Out));
}

void StaircaseView::ResetZoom() {
    SetZoom(1);
}

void StaircaseView::SetZoom(double zoom) {
    // Clamped before the comparison, so a further step at either limit ends as no change and costs
    // no repaint.
    zoom = std::clamp(zoom, toolkit::kLeastZoom, toolkit::kMostZoom);
    if (zoom == zoom_) {
        return;
    }
    zoom_ = zoom;
    Resize();
    update();
}

// Built afresh on each call, so there is no stored look to go stale when the font, palette or zoom
// changes.
StaircaseLook StaircaseView::Look() const {
    return LookFor(DrawingFont(font(), zoom_), this, palette().color(QPalette::Text), colourOf_);
}

void StaircaseView::Resize() {
    const QSizeF size = DrawingSize(layout_, Look());
    // Rounded up so that the last fraction of a pixel is not cut off: a width of 120.3 becomes
    // 121.
    setFixedSize(static_cast<int>(std::ceil(size.width())),
                 static_cast<int>(std::ceil(size.height())));
}

QSize StaircaseView::sizeHint() const {
    return size();
}

void StaircaseView::Paint(QPainter& painter) const {
    // PaintStaircase draws no background and automatic filling is off, so the base colour is laid
    // here, for the copied picture as well.
    painter.fillRect(rect(), palette().color(QPalette::Base));
    PaintStaircase(painter, layout_, Look());
}

void StaircaseView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter);
    // Painted outside Paint, which keeps the focus frame out of the copied picture.
    if (hasFocus()) {
        toolkit::PaintFocusFrame(painter, *this, palette().color(QPalette::Base));
    }
}

QImage StaircaseView::Picture() const {
    return toolkit::WidgetPicture(*this, [this](QPainter& painter) { Paint(painter); });
}

void StaircaseView::CopyPicture() {
    toolkit::CopyImage(Picture());
}

void StaircaseView::wheelEvent(QWheelEvent* event) {
    // The area round the view scrolls, and the window zooms.
    event->ignore();
}

void StaircaseView::contextMenuEvent(QContextMenuEvent* event) {
    toolkit::OfferPictureCopy(*this, event->globalPos(), !layout_.texts.empty(),
                              [this] { CopyPicture(); });
}

void StaircaseView::changeEvent(QEvent* event) {
    // A new font or screen changes the drawing's size.
    if (event->type() == QEvent::FontChange) {
        Resize();
    }
    QWidget::changeEvent(event);
}

StaircaseScrollArea::StaircaseScrollArea(QWidget* parent)
    : QScrollArea(parent), view_(new StaircaseView) {
    // The view is made without a parent; setWidget makes the area its owner.
    setWidget(view_);
    // The view fixes its own size from the drawing, so the area must scroll it and not stretch it.
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Base);
    // Focus given to the area lands on the view, which paints the focus frame.
    setFocusProxy(view_);
    view_->installEventFilter(this);
}

bool StaircaseScrollArea::eventFilter(QObject* watched, QEvent* event) {
    // Qt passes a wheel that the view leaves on to its parents only when it comes from the
    // window system; scrolling here does not depend on that.
    if (watched == view_ && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier)) {
            // Calls the base class directly, as Ctrl is already ruled out; returning true keeps
            // the view from seeing the event.
            QScrollArea::wheelEvent(wheel);
            return true;
        }
        // Returning false lets the event go on to the view, which ignores it too.
        wheel->ignore();
        return false;
    }
    return QScrollArea::eventFilter(watched, event);
}

// Wheels over the area beside the drawing do not pass the filter, so the same Ctrl rule is
// repeated here.
void StaircaseScrollArea::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        event->ignore();
        return;
    }
    QScrollArea::wheelEvent(event);
}

}  // namespace staircase

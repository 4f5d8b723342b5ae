/*
 * Zoom changes, font changes and new content all meet in Redraw, which has the subclass lay itself
 * out, fixes the widget to the resulting size and asks for a repaint. The look is built afresh
 * from font, zoom and palette at each use, so a change of text size must pass through Redraw or
 * the stored layout no longer fits what is painted. The screen and the copied picture share Paint;
 * the focus frame is added on screen alone.
 */
#include "drawings/drawing_view.h"

#include "toolkit/clipboard.h"
#include "toolkit/message_boxes.h"

#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace drawings {
namespace {

// The staircase's bounds, so that every drawing of the window zooms alike.
constexpr double kLeastZoom = 0.33;
constexpr double kMostZoom = 4;

// Qt asks for the most derived class first; every drawing is announced as a picture.
QAccessibleInterface* DrawingAccessible(const QString& className, QObject* object) {
    auto* view = qobject_cast<DrawingView*>(object);
    if (view && className == QLatin1String(view->metaObject()->className())) {
        return new QAccessibleWidget(view, QAccessible::Graphic);
    }
    return nullptr;
}

}  // namespace

QFont Scaled(const QFont& font, double factor) {
    QFont scaled = font;
    // A font sized in points reports -1 here. Pixel sizes are whole: 16 px at 0.6 gives 9.6, so
    // 10, and a tiny result is held at 1.
    if (font.pixelSize() > 0) {
        scaled.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
    } else {
        scaled.setPointSizeF(font.pointSizeF() * factor);
    }
    return scaled;
}

DrawingView::DrawingView(QWidget* parent) : QWidget(parent) {
    // A static initialiser runs once, so the first view registers the factory for all later ones.
    static const bool accessibleAsGraphic = (QAccessible::installFactory(DrawingAccessible), true);
    Q_UNUSED(accessibleAsGraphic);
    // No Redraw here: LayOut is still pure virtual during this constructor, so the derived
    // constructors call it.
    setFocusPolicy(Qt::StrongFocus);
}

void DrawingView::SetZoom(double zoom) {
    zoom = std::clamp(zoom, kLeastZoom, kMostZoom);
    // Compared after clamping, so going from 5 to 6 stays at 4 and costs no layout.
    if (zoom == zoom_) {
        return;
    }
    zoom_ = zoom;
    Redraw();
}

Look DrawingView::CurrentLook() const {
    return {Scaled(font(), zoom_), palette().color(QPalette::Text), colourOf_};
}

void DrawingView::Redraw() {
    const QSizeF drawn = LayOut(CurrentLook());
    setFixedSize(static_cast<int>(std::ceil(drawn.width())),
                 static_cast<int>(std::ceil(drawn.height())));
    // An unchanged size triggers no repaint by itself, though the content may differ.
    update();
}

void DrawingView::Paint(QPainter& painter) const {
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setRenderHint(QPainter::Antialiasing);
    PaintDrawing(painter, CurrentLook());
}

void DrawingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter);
    if (hasFocus()) {
        toolkit::PaintFocusFrame(painter, *this, palette().color(QPalette::Base));
    }
}

QImage DrawingView::Picture() const {
    return toolkit::WidgetPicture(*this, [this](QPainter& painter) { Paint(painter); });
}

void DrawingView::CopyPicture() {
    toolkit::CopyImage(Picture());
}

void DrawingView::contextMenuEvent(QContextMenuEvent* event) {
    toolkit::OfferPictureCopy(*this, event->globalPos(), !IsEmpty(), [this] { CopyPicture(); });
}

void DrawingView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        Redraw();
    }
    QWidget::changeEvent(event);
}

}  // namespace drawings

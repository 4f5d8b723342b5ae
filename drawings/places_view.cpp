/*
 * Measures the digits, places and terms of a working in three font sizes, has the conversion code
 * arrange them, and paints the texts and then the arrows. Unlike the layout, which depends on the
 * font, the colours are looked up while painting, and that lookup needs the working as well.
 * PlacesView therefore keeps both, and Show replaces the working and rebuilds the layout in one
 * call so that they stay a pair.
 */
#include "drawings/places_view.h"

#include "conversion/task_explanation.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace drawings {
namespace {

constexpr double kSmall = 0.6;
constexpr double kLarge = 1.6;

// From a 20 px look the sizes are 12, 20 and 32 px.
QFont FontOf(const Look& look, conversion::PlacesSize size) {
    switch (size) {
        case conversion::PlacesSize::Small:
            return Scaled(look.font, kSmall);
        case conversion::PlacesSize::Large:
            return Scaled(look.font, kLarge);
        case conversion::PlacesSize::Normal:
            break;
    }
    return look.font;
}

QColor ColourOfPlace(const conversion::Working& working, const Look& look, std::size_t place) {
    // The layout's row values arrive here as places; PlaceRow turns a place into the table row
    // that the colour function expects.
    return look.colourOf ? look.colourOf(conversion::PlaceRow(working, place)) : look.ink;
}

}  // namespace

conversion::PlacesLayout LayOutPlacesFor(const conversion::Working& working, const Look& look,
                                         const QPaintDevice* device) {
    // One metrics a size: making one looks the font up again, which costs more than measuring.
    const QFontMetricsF small(FontOf(look, conversion::PlacesSize::Small), device);
    const QFontMetricsF normal(FontOf(look, conversion::PlacesSize::Normal), device);
    const QFontMetricsF large(FontOf(look, conversion::PlacesSize::Large), device);
    // The explicit return type matters: plain deduction would copy the metrics at each call.
    const auto metricsOf = [&](conversion::PlacesSize size) -> const QFontMetricsF& {
        switch (size) {
            case conversion::PlacesSize::Small:
                return small;
            case conversion::PlacesSize::Large:
                return large;
            case conversion::PlacesSize::Normal:
                break;
        }
        return normal;
    };
    conversion::PlacesMeasure measure;
    measure.width = [&](std::string_view text, conversion::PlacesSize size) {
        // A string_view need not end in a null, so its length in bytes is passed along.
        return metricsOf(size).horizontalAdvance(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
    measure.lineHeight = [&](conversion::PlacesSize size) { return metricsOf(size).height(); };
    return conversion::LayOutPlaces(working, measure);
}

void PaintPlaces(QPainter& painter, const conversion::PlacesLayout& layout,
                 const conversion::Working& working, const Look& look) {
    for (const conversion::PlacesText& text : layout.texts) {
        painter.setFont(FontOf(look, text.size));
        // A text that belongs to no digit has no row and is drawn in the ink.
        painter.setPen(text.row ? ColourOfPlace(working, look, *text.row) : look.ink);
        painter.drawText(QRectF(text.x, text.y, text.width, text.height), Qt::AlignCenter,
                         QString::fromStdString(text.text));
    }
    // The arrows grow with the font. At a line height of 40 the head is 8 high and 8 wide, and the
    // shaft's pen is 2.
    const double head = QFontMetricsF(look.font).height() / 5;
    for (const conversion::PlacesArrow& arrow : layout.arrows) {
        const QColor colour = ColourOfPlace(working, look, arrow.row);
        painter.setPen(QPen(colour, std::max(1.0, head / 4)));
        // The shaft ends halfway up the head, where the triangle is still wider than the pen;
        // drawn to the bottom, it would blunt the point.
        painter.drawLine(QPointF(arrow.x, arrow.top), QPointF(arrow.x, arrow.bottom - head / 2));
        QPainterPath tip;
        tip.moveTo(arrow.x, arrow.bottom);
        tip.lineTo(arrow.x - head / 2, arrow.bottom - head);
        tip.lineTo(arrow.x + head / 2, arrow.bottom - head);
        tip.closeSubpath();
        // Filled without an outline, so the point ends exactly at the arrow's bottom.
        painter.fillPath(tip, colour);
    }
}

PlacesView::PlacesView(QWidget* parent) : DrawingView(parent) {
    setAccessibleName(QStringLiteral("Розряди"));
    Redraw();
}

void PlacesView::Show(const conversion::Working& working, ColourOf colourOf) {
    // A copy, since zooming and repainting need the working long after the caller's call has
    // ended.
    working_ = working;
    SetColours(std::move(colourOf));
    Redraw();
}

QSizeF PlacesView::LayOut(const Look& look) {
    // The widget itself is the device, so the text is measured at the resolution it is painted at.
    layout_ = LayOutPlacesFor(working_, look, this);
    return {layout_.width, layout_.height};
}

void PlacesView::PaintDrawing(QPainter& painter, const Look& look) const {
    // The working must be the one this layout was made from, or its places would lead to the wrong
    // rows.
    PaintPlaces(painter, layout_, working_, look);
}

}  // namespace drawings

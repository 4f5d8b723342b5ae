/*
 * Measures the texts of a regrouping with Qt's font metrics, has the conversion code place them
 * and their brackets, then paints the result. The two free functions take any paint device and
 * painter, so the widget and the PDF share them. Both must be given the same look, because the
 * boxes are measured for its font. GroupsView keeps the regrouping for later layouts at another
 * zoom or font, while painting reads just the last layout.
 */
#include "drawings/groups_view.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

namespace drawings {
namespace {

constexpr double kSmall = 0.7;
// How much of the ink a zero put in front keeps.
constexpr double kLightAlpha = 0.45;

// Measuring and painting both choose their font here, which keeps the boxes true to the text: a 20
// px look gives 14 px small texts.
QFont FontOf(const Look& look, conversion::GroupsTextSize size) {
    return size == conversion::GroupsTextSize::Small ? Scaled(look.font, kSmall) : look.font;
}

QColor GroupColour(const Look& look, std::size_t group) {
    // Calling an empty std::function would throw, so a look without step colours falls back to the
    // ink.
    return look.colourOf ? look.colourOf(group) : look.ink;
}

}  // namespace

conversion::GroupsLayout LayOutGroupsFor(const conversion::Regrouping& regrouping, const Look& look,
                                         const QPaintDevice* device) {
    // One metrics a size: making one looks the font up again, which costs more than measuring.
    const QFontMetricsF normal(look.font, device);
    const QFontMetricsF small(FontOf(look, conversion::GroupsTextSize::Small), device);
    conversion::GroupsMetrics metrics;
    // This refers to the local metrics, so it must not be called after the function returns.
    metrics.width = [&](const std::string& text, conversion::GroupsTextSize size) {
        return (size == conversion::GroupsTextSize::Small ? small : normal)
            .horizontalAdvance(QString::fromStdString(text));
    };
    metrics.lineHeight = normal.height();
    metrics.smallLineHeight = small.height();
    return conversion::LayOutGroups(regrouping, metrics);
}

void PaintGroups(QPainter& painter, const conversion::GroupsLayout& layout, const Look& look) {
    for (const conversion::GroupsText& text : layout.texts) {
        QColor colour = GroupColour(look, text.group);
        if (text.light) {
            // The hue stays that of the group; just the opacity drops.
            colour.setAlphaF(static_cast<float>(kLightAlpha));
        }
        painter.setFont(FontOf(look, text.size));
        painter.setPen(colour);
        painter.drawText(QRectF(text.x, text.y, text.width, text.height), Qt::AlignCenter,
                         QString::fromStdString(text.text));
    }
    // The brackets thicken with the text: a line height of 32 gives a pen of 2, and from 16 down
    // it stays at 1.
    const double pen = std::max(1.0, QFontMetricsF(look.font).height() / 16);
    for (const conversion::GroupsBracket& bracket : layout.brackets) {
        painter.setPen(QPen(GroupColour(look, bracket.group), pen));
        QPolygonF outline;
        for (const conversion::GroupsPoint& point : bracket.outline) {
            outline << QPointF(point.x, point.y);
        }
        painter.drawPolyline(outline);
        painter.drawLine(QPointF(bracket.tickFrom.x, bracket.tickFrom.y),
                         QPointF(bracket.tickTo.x, bracket.tickTo.y));
    }
}

GroupsView::GroupsView(QWidget* parent) : DrawingView(parent) {
    setAccessibleName(QStringLiteral("Групи"));
    // The base is complete by now, so this reaches LayOut below and sizes the view for an empty
    // regrouping.
    Redraw();
}

void GroupsView::Show(const conversion::Regrouping& regrouping, ColourOf colourOf) {
    // Stored before Redraw, which lays out from this copy.
    regrouping_ = regrouping;
    SetColours(std::move(colourOf));
    Redraw();
}

QSizeF GroupsView::LayOut(const Look& look) {
    layout_ = LayOutGroupsFor(regrouping_, look, this);
    return {layout_.width, layout_.height};
}

void GroupsView::PaintDrawing(QPainter& painter, const Look& look) const {
    PaintGroups(painter, layout_, look);
}

}  // namespace drawings

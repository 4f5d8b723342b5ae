#include "staircase/staircase_painting.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cmath>

namespace staircase {
namespace {

// A little air between the lines, so that a mark never touches the rule above it.
constexpr double kLineGap = 1.15;

double LineWidth(const StaircaseLook& look) {
    return std::max(1.0, look.unit.width() / 9);
}

QPointF At(const conversion::StaircasePoint& point, const StaircaseLook& look) {
    return {point.x * look.unit.width(), point.y * look.unit.height()};
}

QFont SmallFont(const QFont& font) {
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * conversion::kSmallText);
    return small;
}

// Where a text's digits sit in the box that AlignVCenter centres the font's height in.
double StrikeY(const QRectF& box, const QFontMetricsF& metrics) {
    const double baseline = box.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    return baseline - metrics.capHeight() / 2;
}

void PaintTexts(QPainter& painter, const conversion::StaircaseLayout& layout,
                const StaircaseLook& look) {
    const QFont small = SmallFont(look.font);
    const QFontMetricsF metrics(look.font, painter.device());
    QPen strike(look.ink, LineWidth(look));
    for (const auto& text : layout.texts) {
        const QRectF box = TextRect(text, look);
        painter.setFont(text.height < 1 ? small : look.font);
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(text.text));
        if (text.crossed) {
            painter.setPen(strike);
            const double y = StrikeY(box, metrics);
            const double rise = look.unit.height() / 8;
            painter.drawLine(QPointF(box.left(), y + rise), QPointF(box.right(), y - rise));
            painter.setPen(look.ink);
        }
    }
}

void PaintLines(QPainter& painter, const conversion::StaircaseLayout& layout,
                const StaircaseLook& look) {
    painter.setPen(QPen(look.ink, LineWidth(look), Qt::SolidLine, Qt::FlatCap));
    for (const auto& line : layout.lines) {
        painter.drawLine(At({line.x1, line.y1}, look), At({line.x2, line.y2}, look));
    }
}

void PaintMarks(QPainter& painter, const conversion::StaircaseLayout& layout,
                const StaircaseLook& look) {
    painter.setBrush(Qt::NoBrush);
    const double radius = look.unit.width() / 3;
    for (const auto& mark : layout.marks) {
        const QColor colour = look.colourOf ? look.colourOf(mark.row) : look.ink;
        painter.setPen(QPen(colour, 2 * LineWidth(look)));
        painter.drawRoundedRect(MarkRect(mark, look), radius, radius);
    }
}

void PaintArrow(QPainter& painter, const conversion::StaircaseLayout& layout,
                const StaircaseLook& look) {
    if (layout.arrow.size() < 2) {
        return;
    }
    QPolygonF path;
    for (const auto& point : layout.arrow) {
        path << At(point, look);
    }
    const double width = LineWidth(look);
    painter.setPen(QPen(look.ink, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPolyline(path);

    // The head points along the last stretch.
    const QPointF tip = path.back();
    const QPointF from = path[path.size() - 2];
    const QPointF along = tip - from;
    const double length = std::hypot(along.x(), along.y());
    if (length <= 0) {
        return;
    }
    const QPointF forward = along / length * (look.unit.width() / 2);
    const QPointF side(-forward.y() / 2, forward.x() / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.ink);
    painter.drawPolygon(
        QPolygonF({tip + forward / 2, tip - forward / 2 + side, tip - forward / 2 - side}));
    painter.setBrush(Qt::NoBrush);
}

}  // namespace

QFont DrawingFont(const QFont& textFont, double zoom) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace, QFont::PreferAntialias);
    const double size = textFont.pointSizeF() > 0 ? textFont.pointSizeF() : 10;
    font.setPointSizeF(size * zoom);
    return font;
}

StaircaseLook LookFor(const QFont& drawingFont, const QPaintDevice* device, QColor ink,
                      ColourOf colourOf) {
    // The device decides the pixels of a point: 96 per inch on most screens, 1200 in a PDF.
    const QFontMetricsF metrics(drawingFont, const_cast<QPaintDevice*>(device));
    const double column = metrics.horizontalAdvance(QLatin1Char('0'));
    return {drawingFont, QSizeF(column, metrics.lineSpacing() * kLineGap), ink,
            std::move(colourOf)};
}

QSizeF DrawingSize(const conversion::StaircaseLayout& layout, const StaircaseLook& look) {
    return {layout.width * look.unit.width(), layout.height * look.unit.height()};
}

QRectF TextRect(const conversion::StaircaseText& text, const StaircaseLook& look) {
    return {text.x * look.unit.width(), text.y * look.unit.height(), text.width * look.unit.width(),
            text.height * look.unit.height()};
}

QRectF MarkRect(const conversion::StaircaseMark& mark, const StaircaseLook& look) {
    return {mark.x * look.unit.width(), mark.y * look.unit.height(), mark.width * look.unit.width(),
            mark.height * look.unit.height()};
}

void PaintStaircase(QPainter& painter, const conversion::StaircaseLayout& layout,
                    const StaircaseLook& look) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintLines(painter, layout, look);
    PaintMarks(painter, layout, look);
    PaintArrow(painter, layout, look);
    painter.setPen(look.ink);
    PaintTexts(painter, layout, look);
    painter.restore();
}

}  // namespace staircase

#include "staircase/staircase_painting.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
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
    small.setPixelSize(
        std::max(1, static_cast<int>(std::lround(font.pixelSize() * conversion::kSmallText))));
    return small;
}

// Each character takes one column of the fixed-pitch font, so a text starts at its box's left;
// drawing at a baseline is several times faster than drawText with a rectangle and alignment.
double Baseline(const QRectF& box, const QFontMetricsF& metrics) {
    return box.center().y() + (metrics.ascent() - metrics.descent()) / 2;
}

// A crossed figure is drawn lighter, struck through level in the ink: a slanted stroke through
// a 0 would read as the font's slashed zero.
QColor Faded(QColor ink) {
    ink.setAlphaF(ink.alphaF() * 0.4);
    return ink;
}

void PaintTexts(QPainter& painter, const conversion::StaircaseLayout& layout,
                const StaircaseLook& look) {
    const QFont small = SmallFont(look.font);
    const QFontMetricsF metrics(look.font, painter.device());
    const QFontMetricsF smallMetrics(small, painter.device());
    const QPen faded(Faded(look.ink));
    const double strike = LineWidth(look);
    bool smallSet = false;
    painter.setFont(look.font);
    for (const auto& text : layout.texts) {
        const QRectF box = TextRect(text, look);
        const bool isSmall = text.height < 1;
        if (isSmall != smallSet) {
            painter.setFont(isSmall ? small : look.font);
            smallSet = isSmall;
        }
        const double baseline = Baseline(box, isSmall ? smallMetrics : metrics);
        const QPointF at(box.left(), baseline);
        if (!text.crossed) {
            painter.drawText(at, QString::fromStdString(text.text));
            continue;
        }
        painter.setPen(faded);
        painter.drawText(at, QString::fromStdString(text.text));
        painter.setPen(look.ink);
        const double y = baseline - metrics.capHeight() / 2;
        painter.fillRect(QRectF(box.left(), y - strike / 2, box.width(), strike), look.ink);
    }
}

// The drawing's lines all run along an axis; as filled bands they cost a fraction of a stroked
// path, which keeps a repaint of the longest staircase near the cost of its texts alone.
void PaintBand(QPainter& painter, QPointF from, QPointF to, double width, const QColor& colour) {
    const double half = width / 2;
    if (from.x() != to.x() && from.y() != to.y()) {
        painter.setPen(QPen(colour, width));
        painter.drawLine(from, to);
        painter.setPen(Qt::NoPen);
        return;
    }
    const QRectF span = QRectF(from, to).normalized();
    painter.fillRect(span.adjusted(-half, -half, half, half), colour);
}

void PaintLines(QPainter& painter, const conversion::StaircaseLayout& layout,
                const StaircaseLook& look) {
    const double width = LineWidth(look);
    for (const auto& line : layout.lines) {
        PaintBand(painter, At({line.x1, line.y1}, look), At({line.x2, line.y2}, look), width,
                  look.ink);
    }
}

// A box round the remainder, drawn as four bands.
void PaintMarks(QPainter& painter, const conversion::StaircaseLayout& layout,
                const StaircaseLook& look) {
    const double width = 2 * LineWidth(look);
    for (const auto& mark : layout.marks) {
        const QColor colour = look.colourOf ? look.colourOf(mark.row) : look.ink;
        const QRectF box = MarkRect(mark, look);
        PaintBand(painter, box.topLeft(), box.topRight(), width, colour);
        PaintBand(painter, box.bottomLeft(), box.bottomRight(), width, colour);
        PaintBand(painter, box.topLeft(), box.bottomLeft(), width, colour);
        PaintBand(painter, box.topRight(), box.bottomRight(), width, colour);
    }
}

void PaintArrow(QPainter& painter, const conversion::StaircaseLayout& layout,
                const StaircaseLook& look) {
    if (layout.arrow.size() < 2) {
        return;
    }
    const double width = LineWidth(look);
    for (std::size_t i = 1; i < layout.arrow.size(); ++i) {
        PaintBand(painter, At(layout.arrow[i - 1], look), At(layout.arrow[i], look), width,
                  look.ink);
    }

    // The head points along the last stretch.
    const QPointF tip = At(layout.arrow.back(), look);
    const QPointF along = tip - At(layout.arrow[layout.arrow.size() - 2], look);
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
    // In pixels, as the text font comes out on the screen: a pixel is a pixel on every device,
    // so the grid measured on one device fits the glyphs painted on another.
    const int pixels =
        textFont.pixelSize() > 0 ? textFont.pixelSize() : QFontInfo(textFont).pixelSize();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels * zoom))));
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
    painter.setPen(Qt::NoPen);
    PaintLines(painter, layout, look);
    PaintMarks(painter, layout, look);
    PaintArrow(painter, layout, look);
    painter.setPen(look.ink);
    PaintTexts(painter, layout, look);
    painter.restore();
}

}  // namespace staircase

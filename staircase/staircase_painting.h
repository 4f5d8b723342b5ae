#pragma once

#include "conversion/staircase_layout.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QSizeF>

#include <cstddef>
#include <functional>

class QPaintDevice;

namespace staircase {

// The colour of a division's mark; the caller's, so that it matches the rest of its window.
using ColourOf = std::function<QColor(std::size_t row)>;

// How the layout's grid becomes a picture on one paint device.
struct StaircaseLook {
    QFont font;   // fixed-pitch, so that every character is one column of the grid
    QSizeF unit;  // one column across and one line down, in the device's logical pixels
    QColor ink;
    ColourOf colourOf;
};

// The drawing's fixed-pitch font at the pixel size of the given text font, times zoom.
QFont DrawingFont(const QFont& textFont, double zoom = 1);

// The look of the font on that device (a widget, an image, a PDF writer), in the given colours.
StaircaseLook LookFor(const QFont& drawingFont, const QPaintDevice* device, QColor ink,
                      ColourOf colourOf);

QSizeF DrawingSize(const conversion::StaircaseLayout& layout, const StaircaseLook& look);

// Where a part of the layout lands, with the drawing's top left corner at 0, 0.
QRectF TextRect(const conversion::StaircaseText& text, const StaircaseLook& look);
QRectF MarkRect(const conversion::StaircaseMark& mark, const StaircaseLook& look);

// Paints the drawing with its top left corner at the painter's origin; no background.
void PaintStaircase(QPainter& painter, const conversion::StaircaseLayout& layout,
                    const StaircaseLook& look);

}  // namespace staircase

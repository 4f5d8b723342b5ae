#include "explanation/step_colours.h"

#include <array>

namespace explanation {

namespace {

// Hues spread round the wheel, each at the lightness that gives a relative luminance near 0.19,
// halfway in contrast between white and black.
constexpr std::array<QRgb, 8> kColours = {
    0xef0606,  // red
    0xbf5c05,  // orange
    0x8e7704,  // olive
    0x048b04,  // green
    0x03867b,  // teal
    0x0675e5,  // blue
    0x954cfa,  // violet
    0xd305d3,  // magenta
};

}  // namespace

QColor StepColour(std::size_t row) {
    return QColor(kColours[row % kColours.size()]);
}

}  // namespace explanation

#include "explanation/step_colours.h"

#include <array>

namespace explanation {

namespace {

// Red, orange, olive, green, teal, blue, violet, magenta, each at the lightness that reaches
// 4.75:1 against white and Fusion's light grey (#efefef), a little above the 4.5 needed.
constexpr std::array<QRgb, 8> kOnLight = {
    0xd40505, 0xa85104, 0x7c6803, 0x047b04, 0x03766d, 0x0567ca, 0x8632f9, 0xba04ba,
};

// The same hues lightened to 4.75:1 against dark greys up to #353535.
constexpr std::array<QRgb, 8> kOnDark = {
    0xfc7979, 0xf98117, 0xbe9f05, 0x05bc05, 0x04b5a6, 0x52a6fa, 0xba8bfc, 0xfb60fb,
};

static_assert(kOnLight.size() == kOnDark.size());

}  // namespace

QColor StepColour(std::size_t row) {
    return QColor(kOnLight[row % kOnLight.size()]);
}

QColor StepColour(std::size_t row, const QColor& background) {
    constexpr int kMidLightness = 128;
    return background.lightness() < kMidLightness ? QColor(kOnDark[row % kOnDark.size()])
                                                  : StepColour(row);
}

}  // namespace explanation

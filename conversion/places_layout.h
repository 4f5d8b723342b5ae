#pragma once

#include "conversion/working.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The drawing of a number's places: its digits large in one row, each digit's place small above
// it, an arrow down from each digit to its term, and under the terms their values and their sum.
//
//    2     1     0
//    3     7     7
//    ↓     ↓     ↓
//  3·8²  7·8¹  7·8⁰
//  192 + 56  +  7   = 255
//
// The painter measures the texts with its own fonts; the layout only places them, in the
// measure's unit, so that the widget paints and copies what it is given.
namespace conversion {

enum class PlacesSize { Small, Normal, Large };

struct PlacesMeasure {
    std::function<double(std::string_view text, PlacesSize size)> width;
    std::function<double(PlacesSize size)> lineHeight;
};

enum class PlacesPart {
    Minus,      // in front of the digits of a negative number in a positive base
    Digit,      // as the table writes it: "3", "F", beyond base 36 "45"
    Place,      // "2"
    Term,       // as the check by powers writes it: "3·8²"
    Value,      // the term's value as the check by powers writes it: "192", "(-243)"
    Plus,       // between two values
    Sum,        // "= 255"
    SignedSum,  // after the sum of a negative number's magnitude: "з мінусом: -255"
};

// A text in a box whose left edge is x and top is y, of its size's line height.
struct PlacesText {
    PlacesPart part = PlacesPart::Digit;
    std::string text;
    std::optional<std::size_t> row;  // the digit's place, which is its step colour's row
    PlacesSize size = PlacesSize::Normal;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// Straight down from under a digit to above its term, the head at the bottom.
struct PlacesArrow {
    std::size_t row = 0;
    double x = 0;
    double top = 0;
    double bottom = 0;
};

struct PlacesLayout {
    std::vector<PlacesText> texts;
    std::vector<PlacesArrow> arrows;  // one per digit, most significant first
    double width = 0;
    double height = 0;
};

// Empty (no texts, zero size) for a working without rows.
PlacesLayout LayOutPlaces(const Working& working, const PlacesMeasure& measure);

}  // namespace conversion

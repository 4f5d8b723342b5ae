#pragma once

#include "conversion/working.h"

#include <cstddef>
#include <string>
#include <vector>

// The staircase of long divisions as a learner writes it in a notebook, laid out on a grid whose
// unit across is one character (the digit width of a fixed-pitch font) and whose unit down is one
// line. A painter only scales these figures; nothing here knows about fonts or screens.
//
//  255 | 8
// -248 +---
//    7   31 | 8
//       -24 +--
//         7   3 | 8
//            -0 +--
//             3   0
namespace conversion {

enum class StaircasePart {
    Dividend,
    Base,
    Product,  // with the minus of the subtraction in front: "-248", "-(-6)"
    Remainder,
    TruncatedRemainder,  // crossed through, left of the adjusted remainder
    TruncatedQuotient,   // crossed through, left of the adjusted quotient
    Quotient,            // only the last division's: the others are the next dividends
    Digits,              // the digits along the reading arrow, "3 7 7"
    Result,              // the result, "377"; beyond base 36 its digits spaced, "50 0"
    ResultBase,          // the base written small after the result, "8", "(-3)"
};

// A text in a box whose left edge is x and top is y; each character takes one unit across,
// except in the small ResultBase, which takes kSmallText of one.
struct StaircaseText {
    StaircasePart part = StaircasePart::Dividend;
    std::string text;
    std::size_t row = 0;  // the division it belongs to (the digit's place)
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 1;
    bool crossed = false;
};

struct StaircaseLine {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

// The frame drawn round a remainder, in its division's colour, or, in the short form, round the
// last quotient, in the colour of the first digit that it becomes (its row is that digit's place).
struct StaircaseMark {
    std::size_t row = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

struct StaircasePoint {
    double x = 0;
    double y = 0;
};

inline constexpr double kSmallText = 0.7;

struct StaircaseLayout {
    std::vector<StaircaseText> texts;
    std::vector<StaircaseLine> lines;  // the corners and the rules under the products
    std::vector<StaircaseMark> marks;  // one per division, in the order made, then the quotient's
    // From the last mark, under each remainder back to the first, then along the digits; its
    // head is at the last point, before the result.
    std::vector<StaircasePoint> arrow;
    double width = 0;
    double height = 0;
};

// Full divides until the quotient is 0. Short stops at the division whose quotient is smaller than
// the base (ShortEndRow) and reads that quotient as the first digit; a working of one division
// has no short form and is drawn in full.
enum class StaircaseEnding { Full, Short };

// Empty (no texts, zero size) for a base without positional notation.
StaircaseLayout LayOutStaircase(const Working& working,
                                StaircaseEnding ending = StaircaseEnding::Full);

// The staircase in words, for a screen reader: "255 : 8 = 31, остача 7; 31 : 8 = 3, остача 7;
// 3 : 8 = 0, остача 3; цифри знизу вгору: 377", in the short form "255 : 8 = 31, остача 7;
// 31 : 8 = 3, остача 7; частка 3 — перша цифра; цифри знизу вгору: 377". Empty for a base
// without positional notation.
std::string StaircaseDescription(const Working& working,
                                 StaircaseEnding ending = StaircaseEnding::Full);

}  // namespace conversion

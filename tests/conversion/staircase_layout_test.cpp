/*
 * Checks the geometry and the wording of a division drawn as a staircase, where a quotient is
 * divided again under its corner. A number and a base go through WorkOut or WorkOutAsTaught to a
 * working, which LayOutStaircase turns into texts, lines, frames and the points of an arrow, and
 * StaircaseDescription into a sentence. The helpers make boxes of these pieces and pick them out
 * by part and division, so the table tests can state relations, such as alignment, for many
 * numbers at once. A few chosen numbers have their positions or words written out. The full form
 * comes first, then the short one with the same helpers.
 */
#include "conversion/staircase_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using conversion::LayOutStaircase;
using conversion::StaircaseDescription;
using conversion::StaircaseEnding;
using conversion::StaircaseLayout;
using conversion::StaircaseLine;
using conversion::StaircaseMark;
using conversion::StaircasePart;
using conversion::StaircaseText;
using conversion::WorkOut;
using conversion::WorkOutAsTaught;

// Positions are sums of doubles such as 2 + 0.1, so edges that should meet are compared within
// this tolerance.
constexpr double kEpsilon = 1e-9;
// A framed number stands a tenth of a line below the line it would stand on, clear of the rule
// above its frame.
constexpr double kFrameDrop = 0.1;

// y grows downwards, so top is the smaller number. A unit across is one character and a unit down
// is one line.
struct Box {
    double left, top, right, bottom;
};

Box BoxOf(const StaircaseText& text) {
    return {text.x, text.y, text.x + text.width, text.y + text.height};
}

Box BoxOf(const StaircaseMark& mark) {
    return {mark.x, mark.y, mark.x + mark.width, mark.y + mark.height};
}

// Boxes that only share an edge don't overlap. Lines of text are stacked without a gap, so a
// dividend from y 0 to 1 and its product from 1 to 2 must pass.
bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right - kEpsilon && b.left < a.right - kEpsilon &&
           a.top < b.bottom - kEpsilon && b.top < a.bottom - kEpsilon;
}

// The tolerance works the other way round from Overlap: here a shared edge counts as inside, so a
// text may reach the very border of the drawing.
bool Holds(const Box& outer, const Box& inner) {
    return outer.left <= inner.left + kEpsilon && outer.top <= inner.top + kEpsilon &&
           inner.right <= outer.right + kEpsilon && inner.bottom <= outer.bottom + kEpsilon;
}

// Every line of the drawing runs along one axis; as a box it has no thickness.
Box BoxOf(const StaircaseLine& line) {
    return {std::min(line.x1, line.x2), std::min(line.y1, line.y2), std::max(line.x1, line.x2),
            std::max(line.y1, line.y2)};
}

// A line crosses a box when it passes through its inside, not when it runs along its edge.
bool Crosses(const StaircaseLine& line, const Box& box) {
    const Box span = BoxOf(line);
    const bool acrossX = span.left < box.right - kEpsilon && box.left < span.right - kEpsilon;
    const bool acrossY = span.top < box.bottom - kEpsilon && box.top < span.bottom - kEpsilon;
    const bool insideX = box.left + kEpsilon < span.left && span.right < box.right - kEpsilon;
    const bool insideY = box.top + kEpsilon < span.top && span.bottom < box.bottom - kEpsilon;
    // A line has no thickness on one axis, so there it must lie strictly between the box's edges,
    // while along its length it need only share some stretch with the box. A bar at x 5 beside a
    // box from 5 to 6 thus passes, and one at 5.5 does not if their heights meet.
    return span.left == span.right ? insideX && acrossY : insideY && acrossX;
}

// Joins neighbouring points, so n points give n - 1 stretches in the order the arrow is travelled,
// and fewer than two points give none. Start and end keep their direction, which the arrow tests
// read from x1, x2, y1 and y2.
std::vector<StaircaseLine> ArrowSegments(const StaircaseLayout& layout) {
    std::vector<StaircaseLine> segments;
    for (std::size_t i = 1; i < layout.arrow.size(); ++i) {
        segments.push_back(
            {layout.arrow[i - 1].x, layout.arrow[i - 1].y, layout.arrow[i].x, layout.arrow[i].y});
    }
    return segments;
}

// The painter draws a line a ninth of a column thick and a frame twice that, so a line whose
// middle comes nearer a frame's than this, across or down, touches it on the screen.
constexpr double kClearAcross = 0.3;
// Lines and columns are different units, so the clearance down has its own value.
constexpr double kClearDown = 0.15;

// Widens the frame by the clearance on each side and asks whether the line reaches into it. The
// comparisons are strict: a line exactly at the clearance passes.
bool Touches(const StaircaseLine& line, const StaircaseMark& mark) {
    const Box span = BoxOf(line);
    return span.left < mark.x + mark.width + kClearAcross && mark.x - kClearAcross < span.right &&
           span.top < mark.y + mark.height + kClearDown && mark.y - kClearDown < span.bottom;
}

// No line of the drawing and no stretch of the reading path comes near a frame, but for the
// path's first stretch, which leaves the last frame from the middle of its lower edge.
void ExpectLinesClearOfFrames(const StaircaseLayout& layout) {
    const auto segments = ArrowSegments(layout);
    for (std::size_t m = 0; m < layout.marks.size(); ++m) {
        SCOPED_TRACE("frame " + std::to_string(m));
        for (const auto& line : layout.lines) {
            EXPECT_FALSE(Touches(line, layout.marks[m]))
                << "line " << line.x1 << "," << line.y1 << " to " << line.x2 << "," << line.y2;
        }
        for (std::size_t s = 0; s < segments.size(); ++s) {
            // This stretch starts on the frame's own edge, so Touches would report it. It is only
            // required to run straight down here, and is still tested against the other frames.
            if (s == 0 && m + 1 == layout.marks.size()) {
                EXPECT_NEAR(segments[0].x1, segments[0].x2, kEpsilon);
                continue;
            }
            EXPECT_FALSE(Touches(segments[s], layout.marks[m])) << "stretch " << s;
        }
    }
}

// The texts of one part, in the order of their divisions.
std::vector<StaircaseText> Part(const StaircaseLayout& layout, StaircasePart part) {
    std::vector<StaircaseText> texts;
    for (const auto& text : layout.texts) {
        if (text.part == part) {
            texts.push_back(text);
        }
    }
    // The tests index the result by division, so it can't depend on the order in which the layout
    // stores its texts. The sort is stable, which keeps texts of the same division in layout
    // order. Where a part exists for only some divisions, as the truncated values do, the index is
    // not the row.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const auto& a, const auto& b) { return a.row < b.row; });
    return texts;
}

// Negative numbers stand in parentheses where an operator comes before them, so -6 becomes (-6)
// and 6 stays as it is. Zero gets none.
std::string InParentheses(std::int64_t value) {
    std::string text = std::to_string(value);
    return value < 0 ? text.insert(0, 1, '(').append(1, ')') : text;
}

// A remainder of 10 to 35 is written with its letter, up to base 36.
std::string Framed(const conversion::WorkingRow& row, std::int64_t base) {
    std::string text = std::to_string(row.remainder);
    // The base has to be tested as well as the remainder: 15 in base 16 gives "15 = F", but 23 in
    // base 100 is in the range of letters and still stays "23".
    if (row.remainder >= 10 && row.remainder <= 35 && base >= -36 && base <= 36) {
        text += " = " + row.digit;
    }
    return text;
}

// The corner of a division: its vertical bar and the rule under the base, which starts there.
struct Corner {
    // x of the vertical bar, which is also where the rule starts.
    double bar;
    double top;
    double bottom;
    double ruleY;
    double ruleEnd;
};

// Pairs a vertical line with a horizontal one that starts at exactly the same x, with no
// tolerance. Rules under products start elsewhere and drop out; if one did share a bar's x, it
// would add a corner and the callers' size checks would fail. The corners come in the order of
// layout.lines, and the tests rely on that being the order of the divisions.
std::vector<Corner> Corners(const StaircaseLayout& layout) {
    std::vector<Corner> corners;
    for (const auto& line : layout.lines) {
        if (line.x1 != line.x2) {
            continue;
        }
        for (const auto& rule : layout.lines) {
            if (rule.y1 == rule.y2 && rule.x1 == line.x1) {
                corners.push_back({line.x1, line.y1, line.y2, rule.y1, rule.x2});
            }
        }
    }
    return corners;
}

// Shared by the tables of the full and the short form; the expected values are worked out from the
// working rather than stored here.
struct LayoutCase {
    const char* name;
    std::int32_t number;
    std::int32_t base;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class StaircaseLayoutTest : public testing::TestWithParam<LayoutCase> {
  protected:
    // Members are initialised in the order they are declared, so working must stay above layout,
    // which reads it. WorkOutAsTaught divides a negative number in a positive base by its
    // magnitude: -255 in base 8 starts with 255 : 8. In a negative base the sign stays, as in -5 :
    // (-3).
    const conversion::Working working = WorkOutAsTaught(GetParam().number, GetParam().base);
    const StaircaseLayout layout = LayOutStaircase(working);
};

TEST_P(StaircaseLayoutTest, EachDivisionShowsTheTraceNumbers) {
    const auto dividends = Part(layout, StaircasePart::Dividend);
    const auto products = Part(layout, StaircasePart::Product);
    const auto remainders = Part(layout, StaircasePart::Remainder);
    const auto bases = Part(layout, StaircasePart::Base);
    // These are assertions, not expectations, because the loop below indexes all four lists by
    // division and would read past the end of a shorter one.
    ASSERT_EQ(dividends.size(), working.rows.size());
    ASSERT_EQ(products.size(), working.rows.size());
    ASSERT_EQ(remainders.size(), working.rows.size());
    ASSERT_EQ(bases.size(), working.rows.size());
    for (std::size_t i = 0; i < working.rows.size(); ++i) {
        const auto& row = working.rows[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(dividends[i].text, std::to_string(row.dividend));
        // The leading minus is the sign of the subtraction, the one in parentheses that of the
        // product. 255 in base 8 gives 8 * 31 = 248 and "-248"; -5 in base -3 gives -3 * 2 = -6
        // and "-(-6)".
        EXPECT_EQ(products[i].text,
                  std::string(1, '-').append(InParentheses(row.divisor * row.quotient)));
        EXPECT_EQ(remainders[i].text, Framed(row, working.base));
        EXPECT_EQ(bases[i].text, InParentheses(working.base));
    }
    // Just the last quotient has this part, since an earlier one is drawn once, as the dividend of
    // the next division. The full form goes on until it is 0.
    const auto quotients = Part(layout, StaircasePart::Quotient);
    ASSERT_EQ(quotients.size(), 1u);
    EXPECT_EQ(quotients[0].text, "0");
}

TEST_P(StaircaseLayoutTest, ProductAndRemainderStandRightAlignedUnderTheDividend) {
    const auto dividends = Part(layout, StaircasePart::Dividend);
    const auto products = Part(layout, StaircasePart::Product);
    const auto remainders = Part(layout, StaircasePart::Remainder);
    for (std::size_t i = 0; i < dividends.size(); ++i) {
        SCOPED_TRACE(i);
        const Box dividend = BoxOf(dividends[i]);
        // The right edges must meet whatever the number of characters: for 255 in base 8 the texts
        // "255", "-248" and "7" start at 1, 0 and 3 and all end at 4.
        EXPECT_NEAR(BoxOf(products[i]).right, dividend.right, kEpsilon);
        EXPECT_NEAR(BoxOf(remainders[i]).right, dividend.right, kEpsilon);
        EXPECT_NEAR(products[i].y, dividend.top + 1, kEpsilon);
        EXPECT_NEAR(remainders[i].y, dividend.top + 2 + kFrameDrop, kEpsilon);
    }
}

TEST_P(StaircaseLayoutTest, EachQuotientStandsUnderItsCornerAndStartsTheNextDivision) {
    const auto dividends = Part(layout, StaircasePart::Dividend);
    const auto bases = Part(layout, StaircasePart::Base);
    const auto corners = Corners(layout);
    ASSERT_EQ(corners.size(), dividends.size());
    // The quotient of a division is the next dividend, so the list is the dividends without the
    // first, plus the final quotient. For 255 in base 8 that is 31, 3, 0. With a single division
    // the copied range is empty and only the 0 remains.
    auto quotients = std::vector<StaircaseText>(dividends.begin() + 1, dividends.end());
    quotients.push_back(Part(layout, StaircasePart::Quotient).front());
    for (std::size_t i = 0; i < dividends.size(); ++i) {
        SCOPED_TRACE(i);
        const Corner& corner = corners[i];
        const Box dividend = BoxOf(dividends[i]);
        const Box base = BoxOf(bases[i]);
        const Box quotient = BoxOf(quotients[i]);
        // The bar runs between the dividend and the base, down past the quotient's line.
        EXPECT_LT(dividend.right, corner.bar);
        EXPECT_GT(base.left, corner.bar);
        EXPECT_NEAR(corner.top, dividend.top, kEpsilon);
        EXPECT_NEAR(corner.bottom, quotient.bottom, kEpsilon);
        EXPECT_NEAR(base.top, dividend.top, kEpsilon);
        // Base over the rule, the quotient under it, both within it.
        EXPECT_NEAR(corner.ruleY, base.bottom, kEpsilon);
        EXPECT_NEAR(quotient.top, corner.ruleY, kEpsilon);
        EXPECT_GT(quotient.left, corner.bar);
        EXPECT_LE(quotient.right, corner.ruleEnd);
        EXPECT_LE(base.right, corner.ruleEnd);
    }
}

TEST_P(StaircaseLayoutTest, NoTwoTextsOverlapAndNoLineCrossesAText) {
    for (std::size_t i = 0; i < layout.texts.size(); ++i) {
        // Starting at i + 1 takes each pair once and keeps a text from being compared with itself.
        for (std::size_t j = i + 1; j < layout.texts.size(); ++j) {
            EXPECT_FALSE(Overlap(BoxOf(layout.texts[i]), BoxOf(layout.texts[j])))
                << "'" << layout.texts[i].text << "' and '" << layout.texts[j].text << "'";
        }
        for (const auto& line : layout.lines) {
            EXPECT_FALSE(Crosses(line, BoxOf(layout.texts[i]))) << layout.texts[i].text;
        }
    }
}

// The rule under a product spans its digits, not the minus of the subtraction in front, unless
// the dividend above is wider.
TEST_P(StaircaseLayoutTest, TheRuleUnderAProductLeavesItsMinusOut) {
    const auto dividends = Part(layout, StaircasePart::Dividend);
    for (const auto& product : Part(layout, StaircasePart::Product)) {
        const auto dividend =
            std::find_if(dividends.begin(), dividends.end(),
                         [&](const StaircaseText& text) { return text.row == product.row; });
        ASSERT_NE(dividend, dividends.end()) << product.text;
        const double under = product.y + product.height;
        const double right = product.x + product.width;
        // Nothing in the layout ties a rule to its product, so it is recognised by place: level
        // with the product's lower edge and ending at its right edge.
        const auto rule =
            std::find_if(layout.lines.begin(), layout.lines.end(), [&](const StaircaseLine& line) {
                return std::abs(line.y1 - under) < kEpsilon &&
                       std::abs(line.y2 - under) < kEpsilon && std::abs(line.x2 - right) < kEpsilon;
            });
        ASSERT_NE(rule, layout.lines.end()) << product.text;
        // The minus takes one column, so the digits start at product.x + 1. In base 16 the second
        // division of 255 has the dividend 15 over the product "-0": the 0 is one column wide, the
        // 15 two, and the rule starts at the 15.
        EXPECT_NEAR(rule->x1, std::min(dividend->x, product.x + 1), kEpsilon) << product.text;
    }
}

TEST_P(StaircaseLayoutTest, NoLineAndNoStretchOfTheReadingPathTouchesAFrame) {
    ExpectLinesClearOfFrames(layout);
}

TEST_P(StaircaseLayoutTest, EverythingLiesWithinTheDrawing) {
    const Box drawing{0, 0, layout.width, layout.height};
    for (const auto& text : layout.texts) {
        EXPECT_TRUE(Holds(drawing, BoxOf(text))) << text.text;
    }
    for (const auto& mark : layout.marks) {
        EXPECT_TRUE(Holds(drawing, BoxOf(mark)));
    }
    for (const auto& point : layout.arrow) {
        // A point is tested as a box without size, so an arrow's corner on the border of the
        // drawing is allowed.
        EXPECT_TRUE(Holds(drawing, {point.x, point.y, point.x, point.y}));
    }
}

TEST_P(StaircaseLayoutTest, EachRemainderIsMarkedAndNothingElse) {
    const auto remainders = Part(layout, StaircasePart::Remainder);
    ASSERT_EQ(layout.marks.size(), remainders.size());
    for (std::size_t i = 0; i < remainders.size(); ++i) {
        // Frames must be stored in the order of their divisions, since other tests use the index
        // of a frame as its row.
        EXPECT_EQ(layout.marks[i].row, i);
        // Round the remainder's width, within its line so that the rule above stays clear.
        const Box mark = BoxOf(layout.marks[i]);
        const Box remainder = BoxOf(remainders[i]);
        EXPECT_LT(mark.left, remainder.left);
        EXPECT_GT(mark.right, remainder.right);
        // The frame is wider than the text, so the frame itself would fail this. The box takes its
        // sides from the remainder and only top and bottom from the frame, which leaves the height
        // as the one thing tested.
        EXPECT_TRUE(Holds(remainder, {remainder.left, mark.top, remainder.right, mark.bottom}));
        for (const auto& text : layout.texts) {
            if (!(text.part == StaircasePart::Remainder && text.row == i)) {
                EXPECT_FALSE(Overlap(BoxOf(layout.marks[i]), BoxOf(text))) << text.text;
            }
        }
    }
}

// The arrow leaves the last remainder, runs under every remainder back to the first, and ends
// beside the result after running under the digits; it crosses no text on its way.
TEST_P(StaircaseLayoutTest, TheArrowPassesEveryRemainderInOrder) {
    const auto segments = ArrowSegments(layout);
    ASSERT_FALSE(segments.empty());
    const StaircaseMark& last = layout.marks.back();
    EXPECT_NEAR(layout.arrow.front().y, last.y + last.height, kEpsilon);
    std::size_t next = 0;
    // The index is unsigned, so it is compared before it is lowered; the loop visits the last
    // frame down to 0 and stops without wrapping.
    for (std::size_t i = layout.marks.size(); i-- > 0;) {
        SCOPED_TRACE(i);
        const StaircaseMark& mark = layout.marks[i];
        const double centre = mark.x + mark.width / 2;
        // The search starts after the stretch found for the frame before it, so one stretch can't
        // serve two remainders and the arrow can't pass them in another order. A match is level,
        // less than half a line below the frame, and reaches under its centre.
        auto under = std::find_if(segments.begin() + static_cast<std::ptrdiff_t>(next),
                                  segments.end(), [&](const StaircaseLine& s) {
                                      const Box span = BoxOf(s);
                                      return span.top == span.bottom &&
                                             span.top > mark.y + mark.height &&
                                             span.top < mark.y + mark.height + 0.5 &&
                                             span.left <= centre && centre <= span.right;
                                  });
        ASSERT_NE(under, segments.end());
        next = static_cast<std::size_t>(under - segments.begin()) + 1;
    }
    const StaircaseText digits = Part(layout, StaircasePart::Digits).front();
    const StaircaseText result = Part(layout, StaircasePart::Result).front();
    const StaircaseLine& end = segments.back();
    // x1 is the start and x2 the end, so these bounds also prove that the last stretch runs from
    // left to right.
    EXPECT_LE(end.x1, digits.x);
    EXPECT_GE(end.x2, digits.x + digits.width);
    EXPECT_GT(end.y1, digits.y + digits.height - kEpsilon);
    EXPECT_LT(end.x2, result.x);
    // The tip ends at a height within the result's line, so it points at the number and not above
    // or below it.
    EXPECT_GT(end.y1, result.y);
    EXPECT_LT(end.y1, result.y + result.height);
    // The first stretch is left out because it starts at the frame's lower edge, which lies within
    // the line of the last remainder, and so may pass through that text's own box.
    for (std::size_t s = 1; s < segments.size(); ++s) {
        for (const auto& text : layout.texts) {
            EXPECT_FALSE(Crosses(segments[s], BoxOf(text))) << "segment " << s << ", " << text.text;
        }
    }
}

// The smallest 32-bit value is written as -2147483647 - 1 because 2147483648 is too large for an
// int literal before the minus is applied. Divided by itself it gives 1 and remainder 0, and then
// 1 gives 0 and remainder 1, so the widest base has two divisions.
const LayoutCase kLayoutCases[] = {
    {"octal", 255, 8},
    {"negative_number", -255, 8},
    {"negative_base", 10, -3},
    {"adjusted_rows", -100, -3},
    {"adjusted_with_a_negative_product", -5, -3},
    {"thirty_one_divisions", 2147483647, 2},
    {"multi_character_digits", 12345, 100},
    {"widest_base", -2147483647 - 1, -2147483647 - 1},
    {"one_division", 5, 8},
    {"negative_binary", -100, 2},
    {"rule_over_48", 50, 8},
    {"rule_over_33", 35, 11},
    // Its remainders fill their columns, so the last frame stands at the column's far left.
    {"last_frame_at_the_far_left", 255, 16},
    {"signed_last_frame_at_the_far_left", -255, 8},
};

INSTANTIATE_TEST_SUITE_P(Table, StaircaseLayoutTest, testing::ValuesIn(kLayoutCases),
                         [](const auto& row) { return std::string(row.param.name); });

// One expected text, with its place relative to the first division and not to the drawing's
// corner.
struct Placed {
    StaircasePart part;
    const char* text;
    double x;
    double y;
};

// 255 in base 8 as it is drawn, measured from the top of the first dividend and the left of
// the first product, the leftmost text.
TEST(StaircaseLayout, PlacesEveryTextOf255InBase8) {
    using enum StaircasePart;
    // Each division starts one line lower than the one before, and its remainder stands 2.1 lines
    // below its dividend. The first base is at column 5, but the quotient 31 is at 6, since its
    // own product "-24" needs column 5 for the minus. The final 0 has no product below it and
    // stands straight under its base at 12.
    const Placed expected[] = {
        {Dividend, "255", 1, 0},     {Product, "-248", 0, 1},     {Remainder, "7", 3, 2.1},
        {Base, "8", 5, 0},           {Dividend, "31", 6, 1},      {Product, "-24", 5, 2},
        {Remainder, "7", 7, 3.1},    {Base, "8", 9, 1},           {Dividend, "3", 10, 2},
        {Product, "-0", 9, 3},       {Remainder, "3", 10, 4.1},   {Base, "8", 12, 2},
        {Quotient, "0", 12, 3},      {Digits, "3 7 7", 0.5, 5.5}, {Result, "377", 7, 6.1},
        {ResultBase, "8", 10, 6.75},
    };
    const StaircaseLayout layout = LayOutStaircase(WorkOut(255, 8));
    // With equal counts and a match for every listed place, no text can be drawn that the table
    // leaves out.
    ASSERT_EQ(layout.texts.size(), std::size(expected));
    // Taking the first product and dividend as the origin keeps the table independent of the
    // margins round the drawing.
    const double left = Part(layout, Product).front().x;
    const double top = Part(layout, Dividend).front().y;
    for (const Placed& place : expected) {
        SCOPED_TRACE(place.text);
        // The place is part of the match because part and text alone are not unique: the remainder
        // 7 and the base 8 both occur more than once.
        auto found = std::find_if(layout.texts.begin(), layout.texts.end(), [&](const auto& t) {
            return t.part == place.part && t.text == place.text &&
                   std::abs(t.x - left - place.x) < kEpsilon &&
                   std::abs(t.y - top - place.y) < kEpsilon;
        });
        EXPECT_NE(found, layout.texts.end());
    }
}

// -5 : (-3) truncates to 1, remainder -2; the drawing crosses both through and shows 2 and 1,
// with the product of the adjusted quotient.
TEST(StaircaseLayout, CrossesThroughTheTruncatedQuotientAndRemainder) {
    const StaircaseLayout layout = LayOutStaircase(WorkOut(-5, -3));
    const auto product = Part(layout, StaircasePart::Product).front();
    // The product uses the adjusted quotient: -3 * 2 = -6, and -5 - (-6) = 1 is the remainder that
    // counts. The truncated pair would give -3 * 1 = -3 and -5 - (-3) = -2.
    EXPECT_EQ(product.text, "-(-6)");
    const auto remainder = Part(layout, StaircasePart::Remainder).front();
    const auto crossedRemainder = Part(layout, StaircasePart::TruncatedRemainder);
    ASSERT_EQ(crossedRemainder.size(), 1u);
    EXPECT_EQ(remainder.text, "1");
    EXPECT_EQ(crossedRemainder[0].text, "-2");
    EXPECT_TRUE(crossedRemainder[0].crossed);
    EXPECT_NEAR(crossedRemainder[0].y, remainder.y, kEpsilon);
    // The crossed value stands in front of the valid one with one empty column between them, so
    // the valid one keeps its right alignment.
    EXPECT_NEAR(crossedRemainder[0].x + crossedRemainder[0].width + 1, remainder.x, kEpsilon);

    // The adjusted quotient 2 is not 0, so a second division exists and shows it as its dividend.
    const auto nextDividend = Part(layout, StaircasePart::Dividend)[1];
    const auto crossedQuotient = Part(layout, StaircasePart::TruncatedQuotient);
    ASSERT_EQ(crossedQuotient.size(), 1u);
    EXPECT_EQ(nextDividend.text, "2");
    EXPECT_EQ(crossedQuotient[0].text, "1");
    // The crossed quotient belongs to the division that produced it, row 0, though it stands
    // beside the dividend of row 1.
    EXPECT_EQ(crossedQuotient[0].row, 0u);
    EXPECT_TRUE(crossedQuotient[0].crossed);
    EXPECT_NEAR(crossedQuotient[0].y, nextDividend.y, kEpsilon);
    EXPECT_NEAR(crossedQuotient[0].x + crossedQuotient[0].width + 1, nextDividend.x, kEpsilon);
    // The extra text must still fit between the bar of the corner and the quotient.
    EXPECT_GT(crossedQuotient[0].x, Corners(layout).front().bar);
}

TEST(StaircaseLayout, CrossesOnlyTheAdjustedRows) {
    // -100 in base -3: rows 0, 2 and 4 are adjusted.
    const StaircaseLayout layout = LayOutStaircase(WorkOut(-100, -3));
    std::vector<std::size_t> rows;
    for (const auto& text : Part(layout, StaircasePart::TruncatedRemainder)) {
        rows.push_back(text.row);
    }
    // The truncated remainder is negative exactly where the dividend is: -100 gives 33 and -1,
    // adjusted to 34 and 2; -11 gives 3 and -2, adjusted to 4 and 1; -1 gives 0 and -1, adjusted
    // to 1 and 2. The dividends 34, 4 and 1 between and after them need no change.
    EXPECT_EQ(rows, (std::vector<std::size_t>{0, 2, 4}));
    EXPECT_EQ(Part(layout, StaircasePart::TruncatedQuotient).size(), 3u);
    for (const auto& text : layout.texts) {
        EXPECT_EQ(text.crossed, text.part == StaircasePart::TruncatedQuotient ||
                                    text.part == StaircasePart::TruncatedRemainder)
            << text.text;
    }
}

struct ReadingCase {
    const char* name;
    std::int32_t number;
    std::int32_t base;
    const char* digits;
    const char* result;
    const char* resultBase;
};

void PrintTo(const ReadingCase& c, std::ostream* os) {
    *os << c.name;
}

class StaircaseReadingTest : public testing::TestWithParam<ReadingCase> {};

TEST_P(StaircaseReadingTest, WritesTheDigitsAlongTheArrowAndTheResultWithItsBase) {
    const auto& c = GetParam();
    const StaircaseLayout layout = LayOutStaircase(WorkOut(c.number, c.base));
    // The digits carry no sign even where the remainders do. For -255 in base 8 the row reads "3 7
    // 7", and the minus appears only in the result, "-377".
    EXPECT_EQ(Part(layout, StaircasePart::Digits).front().text, c.digits);
    EXPECT_EQ(Part(layout, StaircasePart::Result).front().text, c.result);
    const auto base = Part(layout, StaircasePart::ResultBase).front();
    EXPECT_EQ(base.text, c.resultBase);
    // The base is written as a subscript: lower than a full line, starting where the result ends,
    // and reaching below it.
    EXPECT_LT(base.height, 1);
    const auto result = Part(layout, StaircasePart::Result).front();
    EXPECT_NEAR(base.x, result.x + result.width, kEpsilon);
    EXPECT_GT(base.y + base.height, result.y + result.height);
}

// Up to base 36 a digit is one character and the result is written without spaces. Beyond that a
// digit is a decimal number of its own, and spaces keep "1 23 45" in base 100 from reading as
// 12345. The number 36 * 37 + 10 is chosen to have the digits 36 and 10 in base 37.
const ReadingCase kReadingCases[] = {
    {"octal", 255, 8, "3 7 7", "377", "8"},
    {"negative_number_keeps_its_minus_in_the_result", -255, 8, "3 7 7", "-377", "8"},
    {"negative_base_in_parentheses", 10, -3, "1 0 1", "101", "(-3)"},
    {"letters", 255, 16, "F F", "FF", "16"},
    {"beyond_36_each_digit_whole", 12345, 100, "1 23 45", "1 23 45", "100"},
    {"base_37_digits_in_decimal", 36 * 37 + 10, 37, "36 10", "36 10", "37"},
    {"zero_digit_beyond_36_kept_apart", 5000, 100, "50 0", "50 0", "100"},
    {"negative_beyond_36", -100, 37, "2 26", "-2 26", "37"},
};

INSTANTIATE_TEST_SUITE_P(Table, StaircaseReadingTest, testing::ValuesIn(kReadingCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(StaircaseLayout, NothingForABaseWithoutNotation) {
    // Repeated division by these bases can't give a notation: 0 can't divide, and dividing by 1 or
    // -1 never makes the number smaller. Both functions must answer with something empty rather
    // than fail.
    for (const std::int32_t base : {0, 1, -1}) {
        const StaircaseLayout layout = LayOutStaircase(WorkOut(10, base));
        EXPECT_TRUE(layout.texts.empty());
        EXPECT_TRUE(layout.arrow.empty());
        EXPECT_EQ(layout.width, 0);
        EXPECT_EQ(StaircaseDescription(WorkOut(10, base)), "");
    }
}

// Used for the full and the short sentence; each test decides which working and which ending the
// numbers go through.
struct DescriptionCase {
    const char* name;
    std::int32_t number;
    std::int32_t base;
    const char* description;
};

void PrintTo(const DescriptionCase& c, std::ostream* os) {
    *os << c.name;
}

class StaircaseDescriptionTest : public testing::TestWithParam<DescriptionCase> {};

TEST_P(StaircaseDescriptionTest, SaysTheDivisionsInWords) {
    const auto& c = GetParam();
    EXPECT_EQ(StaircaseDescription(WorkOutAsTaught(c.number, c.base)), c.description);
}

// The digits can be checked by hand against the base: 101 in base -3 is 9 + 0 + 1 = 10, and 21 is
// -6 + 1 = -5. With WorkOutAsTaught a negative number in a positive base is divided without its
// sign, so the sentence adds the minus at the end as a step of its own.
const DescriptionCase kDescriptionCases[] = {
    {"octal", 255, 8,
     "255 : 8 = 31, остача 7; 31 : 8 = 3, остача 7; 3 : 8 = 0, остача 3; "
     "цифри знизу вгору: 377"},
    {"negative_number", -255, 8,
     "255 : 8 = 31, остача 7; 31 : 8 = 3, остача 7; 3 : 8 = 0, остача 3; "
     "цифри знизу вгору: 377, з мінусом: -377"},
    {"negative_base", 10, -3,
     "10 : (-3) = -3, остача 1; -3 : (-3) = 1, остача 0; 1 : (-3) = 0, остача 1; "
     "цифри знизу вгору: 101"},
    {"adjusted_quotient_and_remainder", -5, -3,
     "-5 : (-3) = 2, остача 1; 2 : (-3) = 0, остача 2; цифри знизу вгору: 21"},
    {"multi_character_digits_spaced", 12345, 100,
     "12345 : 100 = 123, остача 45; 123 : 100 = 1, остача 23; 1 : 100 = 0, остача 1; "
     "цифри знизу вгору: 1 23 45"},
    {"negative_beyond_36_spaced", -100, 37,
     "100 : 37 = 2, остача 26; 2 : 37 = 0, остача 2; цифри знизу вгору: 2 26, з мінусом: -2 26"},
};

INSTANTIATE_TEST_SUITE_P(Table, StaircaseDescriptionTest, testing::ValuesIn(kDescriptionCases),
                         [](const auto& row) { return std::string(row.param.name); });

// 31 divisions: each halves the last quotient, and every remainder is 1.
TEST(StaircaseDescription, LongTrace) {
    std::string expected;
    // 2147483647 is 31 ones in binary, so each dividend is odd and the remainder is always 1. The
    // last pass is 1 : 2 = 0, after which the loop stops with 31 divisions written.
    for (std::int64_t dividend = 2147483647; dividend != 0; dividend /= 2) {
        expected +=
            std::to_string(dividend) + " : 2 = " + std::to_string(dividend / 2) + ", остача 1; ";
    }
    expected += "цифри знизу вгору: " + std::string(31, '1');
    EXPECT_EQ(StaircaseDescription(WorkOut(2147483647, 2)), expected);
}

// The short form stops at the division whose quotient is smaller than the base and frames that
// quotient as the first digit.
class ShortStaircaseTest : public testing::TestWithParam<LayoutCase> {
  protected:
    // The order of the members matters here too: both layout and end are computed from working.
    const conversion::Working working = WorkOutAsTaught(GetParam().number, GetParam().base);
    const StaircaseLayout layout = LayOutStaircase(working, StaircaseEnding::Short);
    // The last division drawn.
    const std::size_t end = working.rows.size() - 2;

    // Uses at(), so a layout without a final quotient throws and fails the test instead of reading
    // past the end.
    StaircaseText Quotient() const { return Part(layout, StaircasePart::Quotient).at(0); }
};

TEST_P(ShortStaircaseTest, DrawsTheDivisionsUpToTheQuotientSmallerThanTheBase) {
    const auto dividends = Part(layout, StaircasePart::Dividend);
    const auto remainders = Part(layout, StaircasePart::Remainder);
    // For 255 in base 8 the working has the rows 255, 31 and 3, so end is 1. Two divisions are
    // drawn, and the 3 stands as a quotient without being divided again.
    ASSERT_EQ(dividends.size(), end + 1);
    ASSERT_EQ(Part(layout, StaircasePart::Product).size(), end + 1);
    ASSERT_EQ(remainders.size(), end + 1);
    ASSERT_EQ(Part(layout, StaircasePart::Base).size(), end + 1);
    for (std::size_t i = 0; i <= end; ++i) {
        EXPECT_EQ(dividends[i].text, std::to_string(working.rows[i].dividend));
        EXPECT_EQ(remainders[i].text, Framed(working.rows[i], working.base));
    }
    ASSERT_EQ(Part(layout, StaircasePart::Quotient).size(), 1u);
    EXPECT_EQ(Quotient().text, std::to_string(working.rows[end].quotient));
    // The same digits and result as the full form.
    const StaircaseLayout full = LayOutStaircase(working);
    // Dividing the last quotient would give 0 and the quotient itself as remainder, so leaving
    // that division out loses no digit.
    EXPECT_EQ(Part(layout, StaircasePart::Digits).front().text,
              Part(full, StaircasePart::Digits).front().text);
    EXPECT_EQ(Part(layout, StaircasePart::Result).front().text,
              Part(full, StaircasePart::Result).front().text);
}

TEST_P(ShortStaircaseTest, TheQuotientStandsUnderTheLastCorner) {
    const auto corners = Corners(layout);
    ASSERT_EQ(corners.size(), end + 1);
    const Corner& corner = corners.back();
    const Box quotient = BoxOf(Quotient());
    EXPECT_NEAR(quotient.top, corner.ruleY + kFrameDrop, kEpsilon);
    // The framed quotient is lowered by kFrameDrop but the bar is not, so it ends where the
    // quotient's line would end without the drop. In the full form the quotient has no frame and
    // touches the rule.
    EXPECT_NEAR(corner.bottom, quotient.bottom - kFrameDrop, kEpsilon);
    EXPECT_GT(quotient.left, corner.bar);
    EXPECT_LE(quotient.right, corner.ruleEnd);
}

TEST_P(ShortStaircaseTest, TheQuotientIsFramedAsTheFirstDigitAndItsFrameOverlapsNothing) {
    // The drawn divisions give end + 1 frames, one for each remainder, and the quotient adds one
    // more. Its row is end + 1, that of the division left out, so rows and indexes still match.
    ASSERT_EQ(layout.marks.size(), end + 2);
    for (std::size_t i = 0; i < layout.marks.size(); ++i) {
        EXPECT_EQ(layout.marks[i].row, i) << "mark " << i;
    }
    const Box frame = BoxOf(layout.marks.back());
    const Box quotient = BoxOf(Quotient());
    EXPECT_LT(frame.left, quotient.left);
    EXPECT_GT(frame.right, quotient.right);
    // Only the height is tested, with the sides taken from the text because the frame is wider
    // than it.
    EXPECT_TRUE(Holds(quotient, {quotient.left, frame.top, quotient.right, frame.bottom}));
    for (const auto& text : layout.texts) {
        if (text.part != StaircasePart::Quotient) {
            EXPECT_FALSE(Overlap(frame, BoxOf(text))) << text.text;
        }
    }
    for (std::size_t i = 0; i + 1 < layout.marks.size(); ++i) {
        EXPECT_FALSE(Overlap(frame, BoxOf(layout.marks[i]))) << "mark " << i;
    }
    for (const auto& line : layout.lines) {
        // Running along the edge does not count as crossing. The arrow's first stretch begins on
        // this frame's lower edge and then leads away, so it needs no exception in the loop that
        // follows.
        EXPECT_FALSE(Crosses(line, frame));
    }
    for (const auto& segment : ArrowSegments(layout)) {
        EXPECT_FALSE(Crosses(segment, frame));
    }
}

TEST_P(ShortStaircaseTest, NoLineAndNoStretchOfTheReadingPathTouchesAFrame) {
    ExpectLinesClearOfFrames(layout);
}

TEST_P(ShortStaircaseTest, NoTwoTextsOverlapNoLineCrossesATextAndAllLiesWithin) {
    const Box drawing{0, 0, layout.width, layout.height};
    for (std::size_t i = 0; i < layout.texts.size(); ++i) {
        const Box text = BoxOf(layout.texts[i]);
        EXPECT_TRUE(Holds(drawing, text)) << layout.texts[i].text;
        for (std::size_t j = i + 1; j < layout.texts.size(); ++j) {
            EXPECT_FALSE(Overlap(text, BoxOf(layout.texts[j])))
                << "'" << layout.texts[i].text << "' and '" << layout.texts[j].text << "'";
        }
        for (const auto& line : layout.lines) {
            EXPECT_FALSE(Crosses(line, text)) << layout.texts[i].text;
        }
    }
    for (const auto& mark : layout.marks) {
        EXPECT_TRUE(Holds(drawing, BoxOf(mark)));
    }
    for (const auto& point : layout.arrow) {
        EXPECT_TRUE(Holds(drawing, {point.x, point.y, point.x, point.y}));
    }
}

// The arrow leaves the framed quotient downwards, then runs under each remainder from the last
// drawn to the first, and along the digits to the result, crossing no text.
TEST_P(ShortStaircaseTest, TheArrowPassesTheQuotientFirstThenTheRemaindersInOrder) {
    const auto segments = ArrowSegments(layout);
    // One stretch leaves the quotient and at least one more must follow; an assertion, since the
    // first and last are read below.
    ASSERT_GE(segments.size(), 2u);
    const StaircaseMark& frame = layout.marks.back();
    EXPECT_NEAR(layout.arrow.front().x, frame.x + frame.width / 2, kEpsilon);
    EXPECT_NEAR(layout.arrow.front().y, frame.y + frame.height, kEpsilon);
    EXPECT_NEAR(segments.front().x1, segments.front().x2, kEpsilon);
    // y grows downwards, so a larger y2 means the arrow leaves the frame from below.
    EXPECT_GT(segments.front().y2, segments.front().y1);
    // Stretch 0 has been checked above as the way out of the quotient, so the search for the
    // remainders starts behind it.
    std::size_t next = 1;
    // Counts from end down to 0. The frame at end + 1 is the quotient's and is already dealt with.
    for (std::size_t i = end + 1; i-- > 0;) {
        SCOPED_TRACE(i);
        const StaircaseMark& mark = layout.marks[i];
        const double centre = mark.x + mark.width / 2;
        auto under = std::find_if(segments.begin() + static_cast<std::ptrdiff_t>(next),
                                  segments.end(), [&](const StaircaseLine& s) {
                                      const Box span = BoxOf(s);
                                      return span.top == span.bottom &&
                                             span.top > mark.y + mark.height &&
                                             span.top < mark.y + mark.height + 0.5 &&
                                             span.left <= centre && centre <= span.right;
                                  });
        ASSERT_NE(under, segments.end());
        next = static_cast<std::size_t>(under - segments.begin()) + 1;
    }
    const StaircaseText digits = Part(layout, StaircasePart::Digits).front();
    const StaircaseText result = Part(layout, StaircasePart::Result).front();
    const StaircaseLine& last = segments.back();
    EXPECT_LE(last.x1, digits.x);
    EXPECT_GE(last.x2, digits.x + digits.width);
    EXPECT_GT(last.y1, digits.y + digits.height - kEpsilon);
    EXPECT_LT(last.x2, result.x);
    // The first leaves from within the quotient's line, below its digits.
    for (std::size_t s = 1; s < segments.size(); ++s) {
        for (const auto& text : layout.texts) {
            EXPECT_FALSE(Crosses(segments[s], BoxOf(text))) << "segment " << s << ", " << text.text;
        }
    }
}

// Each case needs at least two divisions: the fixture subtracts 2 from an unsigned row count,
// which would wrap round for one row. Numbers with a single division have their own test further
// down. In base 16, 232 has just two, 232 = 14 * 16 + 8 and then 14, so only one is drawn.
const LayoutCase kShortLayoutCases[] = {
    {"octal", 255, 8},
    {"negative_number", -255, 8},
    {"negative_base", 10, -3},
    {"adjusted_rows", -100, -3},
    {"adjusted_last_quotient", 5, -3},
    {"letter_quotient", 232, 16},
    {"thirty_one_divisions", 2147483647, 2},
    {"multi_character_digits", 12345, 100},
    {"two_character_quotient_beyond_36", 2345, 100},
    {"widest_base", -2147483647 - 1, -2147483647 - 1},
    {"negative_binary", -100, 2},
    {"letter_remainders", 4095, 16},
};

INSTANTIATE_TEST_SUITE_P(Table, ShortStaircaseTest, testing::ValuesIn(kShortLayoutCases),
                         [](const auto& row) { return std::string(row.param.name); });

// 5 : (-3) = -1, остача 2; -1 : (-3) truncates to 0 and becomes 1: the quotient keeps its
// truncated value crossed through beside it, outside its frame.
TEST(ShortStaircase, CrossesThroughTheTruncatedLastQuotient) {
    const StaircaseLayout layout = LayOutStaircase(WorkOut(5, -3), StaircaseEnding::Short);
    const auto quotient = Part(layout, StaircasePart::Quotient).at(0);
    const auto crossed = Part(layout, StaircasePart::TruncatedQuotient);
    ASSERT_EQ(crossed.size(), 1u);
    EXPECT_EQ(quotient.text, "1");
    EXPECT_EQ(crossed[0].text, "0");
    // The rows are 5, -1 and 1; the last is left out, so row 1 is the final division drawn and its
    // adjusted quotient 1 carries the frame.
    EXPECT_EQ(crossed[0].row, 1u);
    EXPECT_TRUE(crossed[0].crossed);
    EXPECT_NEAR(crossed[0].y, quotient.y, kEpsilon);
    EXPECT_NEAR(crossed[0].x + crossed[0].width + 1, quotient.x, kEpsilon);
    EXPECT_FALSE(Overlap(BoxOf(layout.marks.back()), BoxOf(crossed[0])));
    EXPECT_GT(crossed[0].x, Corners(layout).back().bar);
}

// One division has nothing to leave out: the short form is the full one.
TEST(ShortStaircase, OneDivisionIsDrawnInFull) {
    // All four reach the quotient 0 in the first division: 5, 0 and -7 are smaller in size than 8,
    // and 2 is smaller than 3 and, being positive, needs no adjusting.
    for (const auto& [number, base] :
         {std::pair{5, 8}, std::pair{0, 8}, std::pair{-7, 8}, std::pair{2, -3}}) {
        SCOPED_TRACE(testing::Message() << number << " in base " << base);
        const auto working = WorkOut(number, base);
        const StaircaseLayout full = LayOutStaircase(working);
        const StaircaseLayout cut = LayOutStaircase(working, StaircaseEnding::Short);
        ASSERT_EQ(cut.texts.size(), full.texts.size());
        for (std::size_t i = 0; i < full.texts.size(); ++i) {
            EXPECT_EQ(cut.texts[i].text, full.texts[i].text);
            // Compared exactly and not within kEpsilon, as the short ending must give the very
            // same drawing here.
            EXPECT_EQ(cut.texts[i].x, full.texts[i].x);
            EXPECT_EQ(cut.texts[i].y, full.texts[i].y);
        }
        EXPECT_EQ(cut.marks.size(), full.marks.size());
        EXPECT_EQ(cut.arrow.size(), full.arrow.size());
        EXPECT_EQ(StaircaseDescription(working, StaircaseEnding::Short),
                  StaircaseDescription(working));
    }
}

class ShortStaircaseDescriptionTest : public testing::TestWithParam<DescriptionCase> {};

TEST_P(ShortStaircaseDescriptionTest, EndsAtTheQuotientThatIsTheFirstDigit) {
    const auto& c = GetParam();
    // WorkOut keeps the sign of the number, so -255 in base 8 is told with negative quotients and
    // remainders, unlike in the full descriptions above, which use WorkOutAsTaught.
    EXPECT_EQ(StaircaseDescription(WorkOut(c.number, c.base), StaircaseEnding::Short),
              c.description);
}

// The digit is named after the quotient where the two could be confused: 14 is E in base 16, -3
// stands for 3, and in bases beyond 36 a value such as 23 is repeated as the digit. Plain
// quotients like 3 or 1 are not repeated. A single division has no such clause and ends with its
// remainder, as in the full form.
const DescriptionCase kShortDescriptionCases[] = {
    {"octal", 255, 8,
     "255 : 8 = 31, остача 7; 31 : 8 = 3, остача 7; частка 3 — перша цифра; "
     "цифри знизу вгору: 377"},
    {"letter_named", 232, 16,
     "232 : 16 = 14, остача 8; частка 14 — перша цифра E; цифри знизу вгору: E8"},
    {"negative_number_names_the_digit", -255, 8,
     "-255 : 8 = -31, остача -7; -31 : 8 = -3, остача -7; частка -3 — перша цифра 3; "
     "цифри знизу вгору: -377"},
    {"negative_base", 10, -3,
     "10 : (-3) = -3, остача 1; -3 : (-3) = 1, остача 0; частка 1 — перша цифра; "
     "цифри знизу вгору: 101"},
    {"digit_beyond_36_by_value", 2345, 100,
     "2345 : 100 = 23, остача 45; частка 23 — перша цифра 23; цифри знизу вгору: 23 45"},
    {"letter_quotient_beyond_36_is_its_value", 14 * 37 + 5, 37,
     "523 : 37 = 14, остача 5; частка 14 — перша цифра 14; цифри знизу вгору: 14 5"},
    {"one_division", 7, 8, "7 : 8 = 0, остача 7; цифри знизу вгору: 7"},
};

INSTANTIATE_TEST_SUITE_P(Table, ShortStaircaseDescriptionTest,
                         testing::ValuesIn(kShortDescriptionCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A remainder written as a letter is framed together with it, so the drawing says which digit
// it is; others, and digits beyond base 36, which are written as numbers, stand alone.
TEST(StaircaseLayout, FramesALetterRemainderWithItsDigit) {
    struct Row {
        std::int32_t number, base;
        // Listed from the first division on, so the lowest digit comes first: 46 in base 36 gives
        // 1 and remainder 10, hence "10 = A" before "1".
        std::vector<std::string> remainders;
    };
    // 23 in base 100 shows that the size of the remainder alone does not bring a letter. For -14
    // in base -16 the adjusted remainder is -14 - (-16) = 2, which needs none.
    for (const Row& row : {Row{255, 16, {"15 = F", "15 = F"}}, Row{-255, 16, {"15 = F", "15 = F"}},
                           Row{14, 36, {"14 = E"}}, Row{46, 36, {"10 = A", "1"}}, Row{9, 16, {"9"}},
                           Row{-14, -16, {"2", "1"}}, Row{12345, 100, {"45", "23", "1"}}}) {
        SCOPED_TRACE(std::to_string(row.number) + " in " + std::to_string(row.base));
        const StaircaseLayout layout = LayOutStaircase(WorkOutAsTaught(row.number, row.base));
        const auto remainders = Part(layout, StaircasePart::Remainder);
        std::vector<std::string> texts;
        for (const auto& text : remainders) {
            texts.push_back(text.text);
        }
        EXPECT_EQ(texts, row.remainders);
        for (std::size_t i = 0; i < remainders.size(); ++i) {
            const Box frame = BoxOf(layout.marks[i]);
            // The text's width covers the " = F" as well, so the frame has to enclose the number
            // and its letter together.
            EXPECT_LT(frame.left, remainders[i].x);
            EXPECT_GT(frame.right, remainders[i].x + remainders[i].width);
        }
    }
}

}  // namespace

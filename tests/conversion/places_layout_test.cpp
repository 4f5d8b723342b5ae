/*
 * Checks the drawing that explains a converted number by its places: digits in a row, a place
 * number above each, and an arrow down to its term and value. The fixture works a number out, lays
 * it out with an artificial font measure, and hands both to the tests. One test compares the texts
 * with the working, another checks the alignment of the columns, and a third looks for overlaps
 * and for anything outside the drawing. They run over each pairing of measure and number, so the
 * geometry is checked by relations between boxes, not by fixed coordinates.
 */
#include "conversion/places_layout.h"

#include "conversion/explanation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using conversion::LayOutPlaces;
using conversion::PlacesArrow;
using conversion::PlacesLayout;
using conversion::PlacesMeasure;
using conversion::PlacesPart;
using conversion::PlacesSize;
using conversion::PlacesText;
using conversion::WorkOut;

constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
// Absorbs rounding in sums of doubles, so that edges meant to touch aren't taken for overlapping.
constexpr double kEpsilon = 1e-9;

std::size_t CodePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // UTF-8 continuation bytes have the form 10xxxxxx; leaving them out counts a two-byte
        // Cyrillic letter once.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Fonts of three sizes whose characters are all as wide as the size's advance.
PlacesMeasure Measure(double small, double normal, double large) {
    const auto advance = [=](PlacesSize size) {
        return size == PlacesSize::Small ? small : size == PlacesSize::Large ? large : normal;
    };
    return {[=](std::string_view text, PlacesSize size) {
                return static_cast<double>(CodePoints(text)) * advance(size);
            },
            [=](PlacesSize size) { return 1.4 * advance(size); }};
}

struct Box {
    double left, top, right, bottom;
    double centre() const { return (left + right) / 2; }
};

Box BoxOf(const PlacesText& text) {
    return {text.x, text.y, text.x + text.width, text.y + text.height};
}

// Boxes that share an edge don't overlap, nor do boxes that run into each other by no more than
// kEpsilon.
bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right - kEpsilon && b.left < a.right - kEpsilon &&
           a.top < b.bottom - kEpsilon && b.top < a.bottom - kEpsilon;
}

// An arrow has no width, so it crosses a box when its x lies strictly between the sides and its
// vertical span enters the box.
bool Crosses(const PlacesArrow& arrow, const Box& box) {
    return box.left < arrow.x && arrow.x < box.right && arrow.top < box.bottom - kEpsilon &&
           box.top < arrow.bottom - kEpsilon;
}

// The texts of one part, most significant digit first.
std::vector<PlacesText> Part(const PlacesLayout& layout, PlacesPart part) {
    // The order of layout.texts is kept. The tests pair digit i with place, term and value i, so
    // each part has to come in the same order from left to right.
    std::vector<PlacesText> texts;
    std::copy_if(layout.texts.begin(), layout.texts.end(), std::back_inserter(texts),
                 [&](const PlacesText& text) { return text.part == part; });
    return texts;
}

struct MeasureCase {
    const char* name;
    PlacesMeasure measure;
};

struct NumberCase {
    const char* name;
    std::int32_t number;
    std::int32_t base;
};

// Each measure makes a different text the widest in its column: the digit when large characters
// are 60 wide, the place number when small ones are 40. A column width taken from one kind of text
// alone would fail one of them.
const MeasureCase kMeasures[] = {
    {"proportional", Measure(5, 8, 20)},
    {"huge_digits", Measure(3, 4, 60)},
    {"huge_places", Measure(40, 6, 10)},
};

// The longest rows are kMax in base 2, with 31 digits, and the smallest value in base -2, with 32
// digits, as it equals (-2)^31. The smallest value in its own base is written with just two
// digits, 1 and 0.
const NumberCase kNumbers[] = {
    {"octal", 255, 8},
    {"minus", -255, 8},
    {"negative_base", -100, -3},
    {"letters", 48879, 16},
    {"zero", 0, 2},
    {"beyond_36", 12345, 100},
    {"longest", kMax, 2},
    {"most_negative", kMin, -2},
    {"most_negative_base", kMin, kMin},
};

class PlacesLayoutTest : public testing::TestWithParam<std::tuple<MeasureCase, NumberCase>> {
  protected:
    // Must stay declared before layout: members are initialised in order of declaration, and
    // layout is computed from this one.
    const conversion::Working working =
        WorkOut(std::get<1>(GetParam()).number, std::get<1>(GetParam()).base);
    const PlacesLayout layout = LayOutPlaces(working, std::get<0>(GetParam()).measure);
};

TEST_P(PlacesLayoutTest, EachDigitHasItsPlaceTermAndValue) {
    const auto digits = Part(layout, PlacesPart::Digit);
    const auto places = Part(layout, PlacesPart::Place);
    const auto terms = Part(layout, PlacesPart::Term);
    const auto values = Part(layout, PlacesPart::Value);
    const std::size_t count = working.rows.size();
    // These counts are fatal checks because the loop below indexes all four lists by the same i.
    ASSERT_EQ(digits.size(), count);
    ASSERT_EQ(places.size(), count);
    ASSERT_EQ(terms.size(), count);
    ASSERT_EQ(values.size(), count);
    EXPECT_EQ(Part(layout, PlacesPart::Plus).size(), count - 1);
    for (std::size_t i = 0; i < count; ++i) {
        // The rows run from the least significant digit, the drawing from the most significant.
        // For 255 in base 8 the drawing's first digit, 3, is therefore the last of three rows.
        const auto& row = working.rows[count - 1 - i];
        SCOPED_TRACE(i);
        EXPECT_EQ(digits[i].text, row.digit);
        EXPECT_EQ(places[i].text, std::to_string(row.place));
        EXPECT_EQ(terms[i].text, conversion::TermText(row, working.base));
        EXPECT_EQ(values[i].text, conversion::Bracketed(conversion::TermValue(row, working.base)));
        for (const auto* text : {&digits[i], &places[i], &terms[i], &values[i]}) {
            EXPECT_EQ(text->row, row.place) << text->text;
        }
        EXPECT_EQ(digits[i].size, PlacesSize::Large);
        EXPECT_EQ(places[i].size, PlacesSize::Small);
    }
    const auto sums = Part(layout, PlacesPart::Sum);
    ASSERT_EQ(sums.size(), 1u);
    // With a minus the terms add up to the number without its sign: -255 in base 8 shows = 255,
    // and a separate text gives the signed result.
    const std::int64_t magnitude = working.minus ? -working.number : working.number;
    EXPECT_EQ(sums[0].text, "= " + std::to_string(magnitude));
    const auto minus = Part(layout, PlacesPart::Minus);
    const auto signedSum = Part(layout, PlacesPart::SignedSum);
    EXPECT_EQ(minus.size(), working.minus ? 1u : 0u);
    ASSERT_EQ(signedSum.size(), working.minus ? 1u : 0u);
    if (working.minus) {
        EXPECT_EQ(signedSum[0].text, "з мінусом: " + std::to_string(working.number));
        EXPECT_LE(BoxOf(minus[0]).right, BoxOf(digits[0]).left);
    }
}

TEST_P(PlacesLayoutTest, PlaceAboveEachDigitAndTermUnderItWithAnArrowBetween) {
    const auto digits = Part(layout, PlacesPart::Digit);
    const auto places = Part(layout, PlacesPart::Place);
    const auto terms = Part(layout, PlacesPart::Term);
    const auto values = Part(layout, PlacesPart::Value);
    ASSERT_EQ(layout.arrows.size(), digits.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        SCOPED_TRACE(i);
        const Box digit = BoxOf(digits[i]);
        const Box place = BoxOf(places[i]);
        const Box term = BoxOf(terms[i]);
        const Box value = BoxOf(values[i]);
        EXPECT_LE(place.bottom, digit.top + kEpsilon);
        EXPECT_NEAR(place.centre(), digit.centre(), kEpsilon);
        EXPECT_GE(term.top, digit.bottom);
        EXPECT_NEAR(term.centre(), digit.centre(), kEpsilon);
        EXPECT_GE(value.top, term.bottom);
        EXPECT_NEAR(value.centre(), digit.centre(), kEpsilon);
        const PlacesArrow& arrow = layout.arrows[i];
        EXPECT_EQ(arrow.row, digits[i].row);
        EXPECT_NEAR(arrow.x, digit.centre(), kEpsilon);
        EXPECT_GE(arrow.top, digit.bottom);
        EXPECT_LE(arrow.bottom, term.top);
        // Strict, so the arrow keeps a visible length however large or small the fonts are.
        EXPECT_LT(arrow.top, arrow.bottom);
        if (i > 0) {
            // Most significant first, left to right.
            EXPECT_LT(BoxOf(digits[i - 1]).right, digit.left);
        }
    }
    // The sum stands on the line of the values, to the right of the least significant one, so that
    // it reads on from them.
    const Box sum = BoxOf(Part(layout, PlacesPart::Sum)[0]);
    EXPECT_NEAR(sum.top, BoxOf(values.back()).top, kEpsilon);
    EXPECT_GE(sum.left, BoxOf(values.back()).right);
}

TEST_P(PlacesLayoutTest, NothingOverlapsAndEverythingIsInside) {
    for (std::size_t i = 0; i < layout.texts.size(); ++i) {
        const Box box = BoxOf(layout.texts[i]);
        // Overlap gives the same result either way round, so each pair is tried once.
        for (std::size_t j = i + 1; j < layout.texts.size(); ++j) {
            EXPECT_FALSE(Overlap(box, BoxOf(layout.texts[j])))
                << "'" << layout.texts[i].text << "' and '" << layout.texts[j].text << "'";
        }
        for (const auto& arrow : layout.arrows) {
            EXPECT_FALSE(Crosses(arrow, box)) << layout.texts[i].text;
        }
        EXPECT_GT(box.left, 0);
        EXPECT_GT(box.top, 0);
        EXPECT_LT(box.right, layout.width);
        EXPECT_LT(box.bottom, layout.height);
    }
}

// Three measures by nine numbers give 27 runs of each test above.
INSTANTIATE_TEST_SUITE_P(Grid, PlacesLayoutTest,
                         testing::Combine(testing::ValuesIn(kMeasures),
                                          testing::ValuesIn(kNumbers)),
                         [](const auto& row) {
                             // GoogleTest needs unique names of letters, digits and underscores,
                             // hence the joined form proportional_octal.
                             return std::string(std::get<0>(row.param).name) + "_" +
                                    std::get<1>(row.param).name;
                         });

TEST(PlacesLayout, NoRowsGiveAnEmptyDrawing) {
    // Base 1 yields no rows, and the layout must then have zero size, with no margins left around
    // nothing.
    const PlacesLayout layout = LayOutPlaces(WorkOut(5, 1), Measure(1, 1, 1));
    EXPECT_TRUE(layout.texts.empty());
    EXPECT_TRUE(layout.arrows.empty());
    EXPECT_EQ(layout.width, 0);
    EXPECT_EQ(layout.height, 0);
}

}  // namespace

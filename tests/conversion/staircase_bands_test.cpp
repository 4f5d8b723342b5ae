/*
 * Cuts laid-out staircase divisions into bands no larger than a given room and compares the bands
 * with the layout they came from. A number goes through WorkOutAsTaught or WorkOut, then
 * LayOutStaircase, then CutStaircase, and BandLayout gives a band's share of the drawing. The
 * table test gathers those shares and matches them against the uncut layout, so it needs no
 * positions written out by hand. The other two tests bound how many bands a long working takes and
 * fix the wording of BandTitle.
 */
#include "conversion/staircase_bands.h"
#include "conversion/working.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

using conversion::CutStaircase;
using conversion::StaircaseBand;
using conversion::StaircaseEnding;
using conversion::StaircaseLayout;
using conversion::StaircaseText;

struct CutCase {
    const char* name;
    std::int32_t number;
    std::int32_t base;
    StaircaseEnding ending;
    double width;  // the page's room in the layout's units
    double height;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

// The edges are sums of doubles, so a text that ends exactly on the band's border may miss it by a
// rounding error; kEps lets it through.
bool Inside(const StaircaseText& text, const StaircaseBand& band) {
    constexpr double kEps = 1e-9;
    return text.x >= band.x0 - kEps && text.x + text.width <= band.x1 + kEps &&
           text.y >= band.y0 - kEps && text.y + text.height <= band.y1 + kEps;
}

class CutStaircaseTest : public testing::TestWithParam<CutCase> {};

// The row of digits may be cut between bands, and a space at the cut belongs to neither piece for
// certain. Dropping spaces on both sides makes "3 7" + "7" equal to "3 7 7".
std::string WithoutSpaces(const std::string& text) {
    std::string kept;
    for (const char c : text) {
        if (c != ' ') {
            kept.push_back(c);
        }
    }
    return kept;
}

// Every band fits the room, the divisions come once each and in order, every text a band draws
// lies wholly inside it, and together the bands draw each text once (the digits piece by piece).
TEST_P(CutStaircaseTest, BandsFitTheRoomAndDrawEachTextOnce) {
    const auto& c = GetParam();
    const StaircaseLayout layout =
        conversion::LayOutStaircase(conversion::WorkOutAsTaught(c.number, c.base), c.ending);
    const std::vector<StaircaseBand> bands = CutStaircase(layout, c.width, c.height);
    ASSERT_FALSE(bands.empty());
    const bool fits = layout.width <= c.width && layout.height <= c.height;
    // Comparing two booleans checks both directions: a drawing that fits must stay one whole band,
    // and one that doesn't must be cut.
    EXPECT_EQ(bands.size() == 1 && bands.front().whole, fits);
    std::size_t nextRow = 0;
    std::vector<std::string> drawn;
    std::string digits;
    std::size_t marks = 0;
    for (const StaircaseBand& band : bands) {
        EXPECT_LE(band.x1 - band.x0, c.width);
        EXPECT_LE(band.y1 - band.y0, c.height);
        EXPECT_LT(band.x0, band.x1);
        if (!band.digits) {
            // lastRow is inclusive, so after a band of rows 0 to 7 the next must start at 8. The
            // digits band covers no divisions and leaves nextRow alone.
            EXPECT_EQ(band.firstRow, nextRow);
            EXPECT_GE(band.lastRow, band.firstRow);
            nextRow = band.lastRow + 1;
        }
        const StaircaseLayout piece = conversion::BandLayout(layout, band);
        marks += piece.marks.size();
        for (const StaircaseText& text : piece.texts) {
            EXPECT_TRUE(Inside(text, band)) << text.text << " beyond the band " << band.x0 << ".."
                                            << band.x1 << " x " << band.y0 << ".." << band.y1;
            if (text.part == conversion::StaircasePart::Digits) {
                digits += WithoutSpaces(text.text);
            } else {
                drawn.push_back(text.text);
            }
        }
    }
    std::vector<std::string> expected;
    std::string expectedDigits;
    for (const StaircaseText& text : layout.texts) {
        if (text.part == conversion::StaircasePart::Digits) {
            expectedDigits += WithoutSpaces(text.text);
        } else {
            expected.push_back(text.text);
        }
    }
    // Bands may yield the texts in another order than the layout, so both lists are sorted; a lost
    // or doubled text still shows. The digits are not sorted, as their pieces must join in reading
    // order.
    std::sort(drawn.begin(), drawn.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(digits, expectedDigits);
    EXPECT_EQ(marks, layout.marks.size());
}

const CutCase kCutCases[] = {
    {"fits_whole", 255, 8, StaircaseEnding::Full, 70, 100},
    {"longest_in_base_2_on_a_portrait_page", 2147483647, 2, StaircaseEnding::Full, 70, 52},
    {"longest_in_base_2_short", 2147483647, 2, StaircaseEnding::Short, 70, 52},
    {"negative_base_adjusted", -2147483647 - 1, -2, StaircaseEnding::Full, 70, 52},
    {"negative_number_in_a_positive_base", -2147483647, 3, StaircaseEnding::Full, 50, 40},
    {"beyond_36", 2147483647, 100, StaircaseEnding::Full, 20, 40},
    {"low_room_cuts_by_height", 2147483647, 2, StaircaseEnding::Full, 400, 12},
    {"narrow_room", 65535, 2, StaircaseEnding::Full, 25, 52},
};

// The generator's names become part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, CutStaircaseTest, testing::ValuesIn(kCutCases),
                         [](const auto& row) { return std::string(row.param.name); });

// On a portrait page the 31 divisions of 2147483647 in base 2 take a few bands, not one each.
TEST(CutStaircase, LongestWorkingTakesFewBandsOfSeveralDivisions) {
    const StaircaseLayout layout = conversion::LayOutStaircase(conversion::WorkOut(2147483647, 2));
    const std::vector<StaircaseBand> bands = CutStaircase(layout, 70, 52);
    std::size_t divisionBands = 0;
    for (const StaircaseBand& band : bands) {
        if (!band.digits) {
            ++divisionBands;
            // Both rows are inclusive, hence the + 1: rows 0 to 7 are eight divisions.
            EXPECT_GE(band.lastRow - band.firstRow + 1, 4u);
        }
    }
    EXPECT_GE(divisionBands, 2u);
    EXPECT_LE(divisionBands, 6u);
    EXPECT_EQ(bands.back().lastRow, 0u);
    EXPECT_TRUE(bands.back().digits);
}

TEST(CutStaircase, BandTitlesNameTheirDivisions) {
    const std::string title = "Ділення кутом";
    // The two flags are whole and digits, followed by the first and last row. Rows count from 0
    // and the title from 1, so rows 0 and 7 read as 1–8.
    EXPECT_EQ(conversion::BandTitle(title, {0, 0, 1, 1, true, false, 0, 2}, 3), title);
    EXPECT_EQ(conversion::BandTitle(title, {0, 0, 1, 1, false, false, 0, 7}, 31),
              "Ділення кутом: ділення 1–8 з 31");
    EXPECT_EQ(conversion::BandTitle(title, {0, 0, 1, 1, false, false, 30, 30}, 31),
              "Ділення кутом: ділення 31 з 31");
    EXPECT_EQ(conversion::BandTitle(title, {0, 0, 1, 1, false, true, 0, 0}, 31),
              "Ділення кутом: цифри знизу вгору");
}

}  // namespace

/*
 * Checks, against hand-written texts, the Ukrainian explanations of how an integer is converted to
 * another base: the sum of powers, the Horner chain, the division table, the adjustment and
 * short-ending notes, and the digits with their places. Mostly one parameterised suite runs per
 * kind of text, each fed by an array of named rows; a few plain tests cover what a row can't
 * express. Some functions take a number and a base directly, while others take the working that
 * WorkOut or WorkOutAsTaught returns, whose rows are the successive divisions. The expected
 * strings are compared exactly, so a changed space, bracket or word in the wording has to be
 * changed here too.
 */
#include "conversion/explanation.h"
#include "conversion/explanation_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using conversion::AdjustmentText;
using conversion::DigitsWithPlaces;
using conversion::DivisionTable;
using conversion::DivisionTableCells;
using conversion::HornerLine;
using conversion::Joined;
using conversion::MagnitudeNote;
using conversion::PowersCheckLine;
using conversion::PowersCheckPieces;
using conversion::ShortEndingNote;
using conversion::SpacedDigits;
using conversion::Subscript;
using conversion::Superscript;
using conversion::TextPiece;
using conversion::TextPieces;
using conversion::WorkOut;

// The magnitude of this value, 2147483648, is one more than kMax, so it can't be negated in 32
// bits. That is why it appears below both as a number and as a base.
constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

// One conversion with both of its check lines written out in full. The name becomes part of the
// test's name, so it has to be unique within its array and hold only letters, digits and
// underscores.
struct LineCase {
    const char* name;
    std::int32_t number;
    std::int32_t base;
    const char* powers;
    const char* horner;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as LineCase. Without it a failure would describe the parameter as raw bytes instead of
// the row's name.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture is empty and only binds the suite to its row type. TestWithParam takes a single
// parameter type, which is why each kind of row has its own fixture.
class ExplanationLinesTest : public testing::TestWithParam<LineCase> {};

// Both lines are made from the same number and base, and EXPECT_EQ rather than ASSERT_EQ lets the
// second be compared even when the first differs.
TEST_P(ExplanationLinesTest, CheckByPowersAndHorner) {
    const auto& c = GetParam();
    EXPECT_EQ(PowersCheckLine(c.number, c.base), c.powers);
    EXPECT_EQ(HornerLine(c.number, c.base), c.horner);
}

// Digits appear by value, so base 16 shows 15 and not F. In a positive base a negative number is
// shown as its magnitude in brackets with a minus in front. A negative base needs no such sign: -5
// in base -2 has the digits 1 1 1 1, and -8 + 4 - 2 + 1 = -5, with only the negative values
// bracketed. The Horner chain starts from the highest digit, then multiplies by the base and adds
// the next digit, so a one-digit number has no arrow. Bases 0, 1 and -1 give empty strings.
const LineCase kLineCases[] = {
    {"octal", 255, 8, "3·8² + 7·8¹ + 7·8⁰ = 192 + 56 + 7 = 255",
     "3 → 3·8 + 7 = 31 → 31·8 + 7 = 255"},
    {"negative_in_octal", -255, 8, "-(3·8² + 7·8¹ + 7·8⁰) = -(192 + 56 + 7) = -255",
     "3 → 3·8 + 7 = 31 → 31·8 + 7 = 255, з мінусом: -255"},
    {"base_minus_3", 10, -3, "1·(-3)² + 0·(-3)¹ + 1·(-3)⁰ = 9 + 0 + 1 = 10",
     "1 → 1·(-3) + 0 = -3 → (-3)·(-3) + 1 = 10"},
    {"negative_in_base_minus_2", -5, -2,
     "1·(-2)³ + 1·(-2)² + 1·(-2)¹ + 1·(-2)⁰ = (-8) + 4 + (-2) + 1 = -5",
     "1 → 1·(-2) + 1 = -1 → (-1)·(-2) + 1 = 3 → 3·(-2) + 1 = -5"},
    {"hexadecimal_by_value", 255, 16, "15·16¹ + 15·16⁰ = 240 + 15 = 255", "15 → 15·16 + 15 = 255"},
    {"base_100", 12345, 100, "1·100² + 23·100¹ + 45·100⁰ = 10000 + 2300 + 45 = 12345",
     "1 → 1·100 + 23 = 123 → 123·100 + 45 = 12345"},
    {"base_37", 100, 37, "2·37¹ + 26·37⁰ = 74 + 26 = 100", "2 → 2·37 + 26 = 100"},
    {"zero_octal", 0, 8, "0·8⁰ = 0", "0"},
    {"zero_base_minus_5", 0, -5, "0·(-5)⁰ = 0", "0"},
    {"one_digit_negative", -5, 8, "-(5·8⁰) = -5", "5, з мінусом: -5"},
    {"one_digit", 5, 8, "5·8⁰ = 5", "5"},
    {"one_binary", 1, 2, "1·2⁰ = 1", "1"},
    {"minus_one_binary", -1, 2, "-(1·2⁰) = -1", "1, з мінусом: -1"},
    {"minus_one_base_minus_10", -1, -10, "1·(-10)¹ + 9·(-10)⁰ = (-10) + 9 = -1",
     "1 → 1·(-10) + 9 = -1"},
    {"one_base_minus_10", 1, -10, "1·(-10)⁰ = 1", "1"},
    {"place_ten_and_more", 1024, 2,
     "1·2¹⁰ + 0·2⁹ + 0·2⁸ + 0·2⁷ + 0·2⁶ + 0·2⁵ + 0·2⁴ + 0·2³ + 0·2² + 0·2¹ + 0·2⁰"
     " = 1024 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 = 1024",
     "1 → 1·2 + 0 = 2 → 2·2 + 0 = 4 → 4·2 + 0 = 8 → 8·2 + 0 = 16 → 16·2 + 0 = 32 → 32·2 + 0 = 64"
     " → 64·2 + 0 = 128 → 128·2 + 0 = 256 → 256·2 + 0 = 512 → 512·2 + 0 = 1024"},
    {"smallest_in_hexadecimal", kMin, 16,
     "-(8·16⁷ + 0·16⁶ + 0·16⁵ + 0·16⁴ + 0·16³ + 0·16² + 0·16¹ + 0·16⁰)"
     " = -(2147483648 + 0 + 0 + 0 + 0 + 0 + 0 + 0) = -2147483648",
     "8 → 8·16 + 0 = 128 → 128·16 + 0 = 2048 → 2048·16 + 0 = 32768"
     " → 32768·16 + 0 = 524288 → 524288·16 + 0 = 8388608"
     " → 8388608·16 + 0 = 134217728 → 134217728·16 + 0 = 2147483648, з мінусом: -2147483648"},
    {"smallest_in_base_minus_7", kMin, -7,
     "1·(-7)¹¹ + 0·(-7)¹⁰ + 5·(-7)⁹ + 6·(-7)⁸ + 4·(-7)⁷ + 3·(-7)⁶ + 3·(-7)⁵ + 6·(-7)⁴"
     " + 2·(-7)³ + 5·(-7)² + 0·(-7)¹ + 5·(-7)⁰"
     " = (-1977326743) + 0 + (-201768035) + 34588806 + (-3294172) + 352947 + (-50421) + 14406"
     " + (-686) + 245 + 0 + 5 = -2147483648",
     "1 → 1·(-7) + 0 = -7 → (-7)·(-7) + 5 = 54 → 54·(-7) + 6 = -372 → (-372)·(-7) + 4 = 2608"
     " → 2608·(-7) + 3 = -18253 → (-18253)·(-7) + 3 = 127774 → 127774·(-7) + 6 = -894412"
     " → (-894412)·(-7) + 2 = 6260886 → 6260886·(-7) + 5 = -43826197"
     " → (-43826197)·(-7) + 0 = 306783379 → 306783379·(-7) + 5 = -2147483648"},
    {"smallest_in_most_negative_base", kMin, kMin,
     "1·(-2147483648)¹ + 0·(-2147483648)⁰ = (-2147483648) + 0 = -2147483648",
     "1 → 1·(-2147483648) + 0 = -2147483648"},
    {"minus_one_in_most_negative_base", -1, kMin,
     "1·(-2147483648)¹ + 2147483647·(-2147483648)⁰ = (-2147483648) + 2147483647 = -1",
     "1 → 1·(-2147483648) + 2147483647 = -1"},
    {"largest_in_most_negative_base", kMax, kMin, "2147483647·(-2147483648)⁰ = 2147483647",
     "2147483647"},
    {"largest_in_largest_base", kMax, kMax,
     "1·2147483647¹ + 0·2147483647⁰ = 2147483647 + 0 = 2147483647",
     "1 → 1·2147483647 + 0 = 2147483647"},
    {"base_zero_is_empty", 255, 0, "", ""},
    {"base_one_is_empty", 255, 1, "", ""},
    {"base_minus_one_is_empty", -255, -1, "", ""},
};

// The lambda turns each row's name into the test's suffix, so a failing row can be picked out or
// filtered by name instead of by its index.
INSTANTIATE_TEST_SUITE_P(Table, ExplanationLinesTest, testing::ValuesIn(kLineCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Lines of 31 to 33 digits, checked at both ends and where the terms' values begin: there stand
// the widest powers and products.
struct LongLineCase {
    const char* name;
    std::int32_t number;
    std::int32_t base;
    const char* powersStart;
    // Spans the equals sign, so it ties the last terms to the first of their values. It is
    // searched for anywhere in the line, unlike the start and end texts, which are anchored.
    const char* powersMiddle;
    const char* powersEnd;
    const char* hornerStart;
    const char* hornerEnd;
};

void PrintTo(const LongLineCase& c, std::ostream* os) {
    *os << c.name;
}

class LongExplanationLinesTest : public testing::TestWithParam<LongLineCase> {};

// The parts between the three fragments are not compared, so the whole line is streamed into each
// message to show what was produced.
TEST_P(LongExplanationLinesTest, BeginAndEndAsWorkedByHand) {
    const auto& c = GetParam();
    const std::string powers = PowersCheckLine(c.number, c.base);
    const std::string horner = HornerLine(c.number, c.base);
    EXPECT_TRUE(powers.starts_with(c.powersStart)) << powers;
    EXPECT_NE(powers.find(c.powersMiddle), std::string::npos) << powers;
    EXPECT_TRUE(powers.ends_with(c.powersEnd)) << powers;
    EXPECT_TRUE(horner.starts_with(c.hornerStart)) << horner;
    EXPECT_TRUE(horner.ends_with(c.hornerEnd)) << horner;
}

// The largest number in base -2 takes 33 digits, one place more than the smallest. Its digits are
// 1 1, then zeros, then 1 1: 4294967296 - 2147483648 - 2 + 1 = 2147483647. The first power is
// already beyond 32 bits, so powers can't be computed in the type of the number.
const LongLineCase kLongLineCases[] = {
    {"smallest_binary", kMin, 2, "-(1·2³¹ + 0·2³⁰ + 0·2²⁹ + ",
     " + 0·2¹ + 0·2⁰) = -(2147483648 + 0 + 0 + ", " + 0 + 0) = -2147483648",
     "1 → 1·2 + 0 = 2 → 2·2 + 0 = 4 → ",
     " → 1073741824·2 + 0 = 2147483648, з мінусом: -2147483648"},
    {"smallest_base_minus_2", kMin, -2, "1·(-2)³¹ + 0·(-2)³⁰ + ",
     " + 0·(-2)⁰ = (-2147483648) + 0 + 0 + ", " + 0 + 0 = -2147483648",
     "1 → 1·(-2) + 0 = -2 → (-2)·(-2) + 0 = 4 → ", " → 1073741824·(-2) + 0 = -2147483648"},
    {"largest_binary", kMax, 2, "1·2³⁰ + 1·2²⁹ + ", " + 1·2⁰ = 1073741824 + 536870912 + ",
     " + 4 + 2 + 1 = 2147483647", "1 → 1·2 + 1 = 3 → 3·2 + 1 = 7 → ",
     " → 1073741823·2 + 1 = 2147483647"},
    {"largest_base_minus_2", kMax, -2, "1·(-2)³² + 1·(-2)³¹ + 0·(-2)³⁰ + ",
     " = 4294967296 + (-2147483648) + 0 + ", " + 0 + (-2) + 1 = 2147483647",
     "1 → 1·(-2) + 1 = -1 → (-1)·(-2) + 0 = 2 → ",
     " → 536870912·(-2) + 1 = -1073741823 → (-1073741823)·(-2) + 1 = 2147483647"},
};

INSTANTIATE_TEST_SUITE_P(Table, LongExplanationLinesTest, testing::ValuesIn(kLongLineCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Every place from 31 down to 0 has its term, none dropped for being zero.
TEST(PowersCheckLine, SmallestBinaryHasEveryPlace) {
    const std::string line = PowersCheckLine(kMin, 2);
    std::size_t terms = 0;
    // Each term is written as digit, dot, base, so one match of the dot followed by 2 stands for
    // one term. The values after the equals sign contain no such dot and add nothing to the count.
    // Searching on from at + 1 moves past the match just counted.
    for (std::size_t at = line.find("·2"); at != std::string::npos; at = line.find("·2", at + 1)) {
        ++terms;
    }
    EXPECT_EQ(terms, 32u);
}

// The table field holds the complete text, with tabs between cells and a newline after each line,
// the last one included.
struct TableCase {
    const char* name;
    std::int32_t number;
    std::int32_t base;
    const char* table;
};

void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.name;
}

class DivisionTableTest : public testing::TestWithParam<TableCase> {};

// Comparing the whole text also fixes the number of steps, the order of columns and whether the
// adjustment column is there.
TEST_P(DivisionTableTest, HeaderThenOneLinePerStep) {
    const auto& c = GetParam();
    EXPECT_EQ(DivisionTable(c.number, c.base), c.table);
}

// A macro and not a constant, because the rows below rely on adjacent string literals being joined
// at compile time. It holds the seven columns that are present in each non-empty table; rows whose
// table has adjustments append the eighth themselves.
#define HEADER "Крок\tДілене\tДільник\tЧастка\tОстача\tЦифра\tРозряд"

// Each quotient is the next line's dividend, and the division stops at quotient 0, so zero itself
// still takes one step. A remainder must lie from 0 to the base's magnitude less 1. For -100 by
// -3, truncating division gives 33 and -1, so 3 is added to the remainder and 1 to the quotient:
// 34·(-3) + 2 = -100. Once a line is adjusted, the others keep an empty last cell, hence their
// trailing tab. The digit column uses letters in base 16 but decimal values in bases 37 and 100.
const TableCase kTableCases[] = {
    {"octal", 255, 8,
     HEADER "\n1\t255\t8\t31\t7\t7\t0\n2\t31\t8\t3\t7\t7\t1\n3\t3\t8\t0\t3\t3\t2\n"},
    {"negative_worked_from_its_magnitude", -255, 8,
     HEADER "\n1\t255\t8\t31\t7\t7\t0\n2\t31\t8\t3\t7\t7\t1\n3\t3\t8\t0\t3\t3\t2\n"},
    {"base_minus_3_adjusted", -100, -3,
     HEADER "\tПоправка\n"
            "1\t-100\t-3\t34\t2\t2\t0\t-1 + 3 = 2, частка 33 + 1 = 34\n"
            "2\t34\t-3\t-11\t1\t1\t1\t\n"
            "3\t-11\t-3\t4\t1\t1\t2\t-2 + 3 = 1, частка 3 + 1 = 4\n"
            "4\t4\t-3\t-1\t1\t1\t3\t\n"
            "5\t-1\t-3\t1\t2\t2\t4\t-1 + 3 = 2, частка 0 + 1 = 1\n"
            "6\t1\t-3\t0\t1\t1\t5\t\n"},
    // As on screen: a negative base whose remainders all fell in range has no «Поправка».
    {"base_minus_3_without_adjustment", -6, -3,
     HEADER "\n1\t-6\t-3\t2\t0\t0\t0\n2\t2\t-3\t0\t2\t2\t1\n"},
    {"letters_as_the_trace", 255, 16,
     HEADER "\n1\t255\t16\t15\t15\tF\t0\n2\t15\t16\t0\t15\tF\t1\n"},
    {"base_100_digits_by_value", 12345, 100,
     HEADER "\n1\t12345\t100\t123\t45\t45\t0\n2\t123\t100\t1\t23\t23\t1\n"
            "3\t1\t100\t0\t1\t1\t2\n"},
    {"base_37", -100, 37, HEADER "\n1\t100\t37\t2\t26\t26\t0\n2\t2\t37\t0\t2\t2\t1\n"},
    {"zero", 0, 2, HEADER "\n1\t0\t2\t0\t0\t0\t0\n"},
    {"most_negative_base", -1, kMin,
     HEADER "\tПоправка\n"
            "1\t-1\t-2147483648\t1\t2147483647\t2147483647\t0\t"
            "-1 + 2147483648 = 2147483647, частка 0 + 1 = 1\n"
            "2\t1\t-2147483648\t0\t1\t1\t1\t\n"},
    {"base_zero_is_empty", 7, 0, ""},
    {"base_one_is_empty", 7, 1, ""},
    {"base_minus_one_is_empty", 7, -1, ""},
};

#undef HEADER

INSTANTIATE_TEST_SUITE_P(Table, DivisionTableTest, testing::ValuesIn(kTableCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The division's cells, then the place and the adjustment the explanation's table adds, are the
// lines of the copied table split at tabs.
TEST(DivisionTable, CellsAreTheLinesSplitAtTabs) {
    const auto working = WorkOut(-100, -3);
    // The second argument is the step number shown in the first cell. The result stops at the
    // digit, so the place and the adjustment are not among these six cells.
    EXPECT_EQ(DivisionTableCells(working.rows[0], 1),
              (std::vector<std::string>{"1", "-100", "-3", "34", "2", "2"}));
    const conversion::Explanation explanation = conversion::ExplainDivision(-100, -3);
    const auto& table = explanation.sections.at(0).table;
    std::vector<std::string> header;
    for (const auto& column : table.columns) {
        header.push_back(column.header);
    }
    EXPECT_EQ(header, (std::vector<std::string>{"Крок", "Ділене", "Дільник", "Частка", "Остача",
                                                "Цифра", "Розряд", "Поправка"}));
    // An ASSERT, because the lines below index rows 0 and 1 and must not run if they don't exist.
    ASSERT_GE(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"1", "-100", "-3", "34", "2", "2", "0",
                                                       "-1 + 3 = 2, частка 33 + 1 = 34"}));
    std::string joined;
    // Rebuilds the beginning of the copied text from the header and two rows. The second row, 34
    // by -3, has no adjustment, so its empty last cell checks that the tab before it is kept.
    for (const auto& cells : {header, table.rows[0], table.rows[1]}) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            joined += cells[i] + (i + 1 < cells.size() ? "\t" : "\n");
        }
    }
    EXPECT_TRUE(DivisionTable(working).starts_with(joined)) << DivisionTable(working);
}

// The self-check explains the magnitude of -2147483648, which only the 64-bit working holds; in
// the most negative base its powers and products come near 2^62.
TEST(ExplanationOfAWorking, MagnitudeOfTheSmallestNumber) {
    // The explicit 64-bit type is needed since 2147483648 doesn't fit the 32-bit number used
    // elsewhere. Here it is a positive number, so no minus is expected. In base -2147483648 its
    // digits are 1, 2147483647 and 0, and the first two terms nearly cancel, leaving 2147483648.
    const auto in_most_negative_base = WorkOut(std::int64_t{2147483648}, kMin);
    EXPECT_EQ(Joined(PowersCheckPieces(in_most_negative_base)),
              "1·(-2147483648)² + 2147483647·(-2147483648)¹ + 0·(-2147483648)⁰"
              " = 4611686018427387904 + (-4611686016279904256) + 0 = 2147483648");
    EXPECT_EQ(HornerLine(in_most_negative_base),
              "1 → 1·(-2147483648) + 2147483647 = -1 → (-1)·(-2147483648) + 0 = 2147483648");
    const auto in_hexadecimal = WorkOut(std::int64_t{2147483648}, 16);
    EXPECT_EQ(Joined(PowersCheckPieces(in_hexadecimal)),
              "8·16⁷ + 0·16⁶ + 0·16⁵ + 0·16⁴ + 0·16³ + 0·16² + 0·16¹ + 0·16⁰"
              " = 2147483648 + 0 + 0 + 0 + 0 + 0 + 0 + 0 = 2147483648");
    // The eighth and last step divides 8 by 16, giving quotient 0 and digit 8 at place 7, so steps
    // count from 1 and places from 0.
    EXPECT_TRUE(DivisionTable(in_hexadecimal).ends_with("8\t8\t16\t0\t8\t8\t7\n"));
}

struct AdjustmentCase {
    const char* name;
    std::int32_t number;
    std::int32_t base;
    std::vector<std::string> texts;  // one per row, in the order made
};

void PrintTo(const AdjustmentCase& c, std::ostream* os) {
    *os << c.name;
}

class AdjustmentTextTest : public testing::TestWithParam<AdjustmentCase> {};

// An unadjusted row gives an empty text and is still collected, so comparing the vectors also
// checks the number of rows.
TEST_P(AdjustmentTextTest, OnlyAdjustedRowsSayHow) {
    const auto& c = GetParam();
    const auto working = WorkOut(c.number, c.base);
    std::vector<std::string> texts;
    for (const auto& row : working.rows) {
        texts.push_back(AdjustmentText(row));
    }
    EXPECT_EQ(texts, c.texts);
}

// For -5 by -3, truncation gives 1 with remainder -2; the text shows -2 + 3 = 1 and 1 + 1 = 2, and
// 2·(-3) + 1 = -5. An exact division such as -6 by -3 leaves remainder 0 and needs nothing. With
// base 8 the remainders of -255 stay negative, and that does not count as an adjustment.
const AdjustmentCase kAdjustmentCases[] = {
    {"minus_5_base_minus_3", -5, -3, {"-2 + 3 = 1, частка 1 + 1 = 2", ""}},
    {"minus_100_base_minus_3",
     -100,
     -3,
     {"-1 + 3 = 2, частка 33 + 1 = 34", "", "-2 + 3 = 1, частка 3 + 1 = 4", "",
      "-1 + 3 = 2, частка 0 + 1 = 1", ""}},
    {"exact_negative_dividend_is_not_adjusted", -6, -3, {"", ""}},
    {"positive_base_never_adjusts", -255, 8, {"", "", ""}},
    {"most_negative_base", -1, kMin, {"-1 + 2147483648 = 2147483647, частка 0 + 1 = 1", ""}},
};

INSTANTIATE_TEST_SUITE_P(Table, AdjustmentTextTest, testing::ValuesIn(kAdjustmentCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct DigitsCase {
    const char* name;
    std::int32_t number;
    std::int32_t base;
    // Each piece pairs a text with the index of the row that produced it. Row 0 is the first
    // division, which gives the lowest digit, so the indices fall from left to right. The minus
    // and the spaces belong to no row and carry an empty index.
    TextPieces placed;
    const char* spaced;
};

void PrintTo(const DigitsCase& c, std::ostream* os) {
    *os << c.name;
}

class DigitsTest : public testing::TestWithParam<DigitsCase> {};

TEST_P(DigitsTest, PlacedAndSpaced) {
    const auto& c = GetParam();
    const auto working = WorkOut(c.number, c.base);
    EXPECT_EQ(DigitsWithPlaces(working), c.placed);
    EXPECT_EQ(SpacedDigits(working), c.spaced);
}

// The two forms differ in base 16: the placed digits use the letter F, the spaced ones the value
// 15. Above base 36 both use decimal values, which is why the spaced form needs its separators:
// 100 in base -37 is 1 35 26, or 1369 - 1295 + 26. A base without a notation gives no pieces and
// an empty string.
const DigitsCase kDigitsCases[] = {
    {"octal", 255, 8, {{"3₂", 2}, {" ", {}}, {"7₁", 1}, {" ", {}}, {"7₀", 0}}, "3 7 7"},
    {"negative_octal",
     -255,
     8,
     {{"-", {}}, {"3₂", 2}, {" ", {}}, {"7₁", 1}, {" ", {}}, {"7₀", 0}},
     "-3 7 7"},
    {"letters_up_to_36", 255, 16, {{"F₁", 1}, {" ", {}}, {"F₀", 0}}, "15 15"},
    {"base_100_by_value",
     12345,
     100,
     {{"1₂", 2}, {" ", {}}, {"23₁", 1}, {" ", {}}, {"45₀", 0}},
     "1 23 45"},
    {"base_37_by_value", -100, 37, {{"-", {}}, {"2₁", 1}, {" ", {}}, {"26₀", 0}}, "-2 26"},
    {"base_minus_37_by_value",
     100,
     -37,
     {{"1₂", 2}, {" ", {}}, {"35₁", 1}, {" ", {}}, {"26₀", 0}},
     "1 35 26"},
    {"negative_base_has_no_minus", -5, -3, {{"2₁", 1}, {" ", {}}, {"1₀", 0}}, "2 1"},
    {"zero", 0, 10, {{"0₀", 0}}, "0"},
    {"one", 1, 7, {{"1₀", 0}}, "1"},
    {"minus_one", -1, 7, {{"-", {}}, {"1₀", 0}}, "-1"},
    {"minus_one_base_minus_7", -1, -7, {{"1₁", 1}, {" ", {}}, {"6₀", 0}}, "1 6"},
    {"no_notation", 5, 1, {}, ""},
};

INSTANTIATE_TEST_SUITE_P(Table, DigitsTest, testing::ValuesIn(kDigitsCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(DigitsWithPlaces, PlacesFromTenUpAreTwoSubscripts) {
    const auto pieces = DigitsWithPlaces(WorkOut(kMin, 2));
    // One minus, 32 digits and 31 spaces between them. The size is asserted first because fixed
    // positions are read next.
    ASSERT_EQ(pieces.size(), 1u + 32u + 31u);
    EXPECT_EQ(pieces[1], (TextPiece{"1₃₁", 31}));
    // With the minus at index 0, digits stand at the odd indices, beginning with place 31. The
    // digit 21 places further on is at 2·21 + 1 = 43 and has place 31 - 21 = 10.
    EXPECT_EQ(pieces[2 * 21 + 1], (TextPiece{"0₁₀", 10}));
    EXPECT_EQ(pieces.back(), (TextPiece{"0₀", 0}));
}

// A term and its value carry the same row, so both halves of the line can be traced to one
// division. Signs, brackets around a sum, separators and the final total carry none. The last
// check ties the pieces to the plain line, which has to stay their exact concatenation.
TEST(PowersCheckPieces, TermsAndValuesCarryTheirRow) {
    const TextPieces expected = {{"-(", {}},  {"3·8²", 2}, {" + ", {}}, {"7·8¹", 1},
                                 {" + ", {}}, {"7·8⁰", 0}, {")", {}},   {" = ", {}},
                                 {"-(", {}},  {"192", 2},  {" + ", {}}, {"56", 1},
                                 {" + ", {}}, {"7", 0},    {")", {}},   {" = -255", {}}};
    const auto pieces = PowersCheckPieces(WorkOut(-255, 8));
    EXPECT_EQ(pieces, expected);
    EXPECT_EQ(Joined(pieces), PowersCheckLine(-255, 8));
}

// Row 3 is the highest place of -5 in base -2, worth -8. Its brackets belong to the number's own
// piece and are not separate pieces without a row, so exactly two pieces match.
TEST(PowersCheckPieces, NegativeTermValueIsBracketedInItsPiece) {
    const auto pieces = PowersCheckPieces(WorkOut(-5, -2));
    std::vector<std::string> row_three;
    for (const auto& piece : pieces) {
        if (piece.row == 3u) {
            row_three.push_back(piece.text);
        }
    }
    EXPECT_EQ(row_three, (std::vector<std::string>{"1·(-2)³", "(-8)"}));
}

struct ScriptCase {
    const char* name;
    std::int64_t value;
    const char* superscript;
    const char* subscript;
};

void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.name;
}

class ScriptTest : public testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptTest, EveryDecimalDigit) {
    const auto& c = GetParam();
    EXPECT_EQ(Superscript(c.value), c.superscript);
    EXPECT_EQ(Subscript(c.value), c.subscript);
}

// The minus stays an ordinary ASCII character while the digits are converted. The superscripts of
// 1, 2 and 3 lie apart from the others in Unicode, so they can't be reached by one common offset,
// and the row with all ten digits covers each. The smallest 64-bit value has no positive
// counterpart in its type, so its digits can't be had by simply negating it.
const ScriptCase kScriptCases[] = {
    {"zero", 0, "⁰", "₀"},
    {"all_digits", 1234567890, "¹²³⁴⁵⁶⁷⁸⁹⁰", "₁₂₃₄₅₆₇₈₉₀"},
    {"ten", 10, "¹⁰", "₁₀"},
    {"negative_with_ascii_minus", -32, "-³²", "-₃₂"},
    {"most_negative", std::numeric_limits<std::int64_t>::min(), "-⁹²²³³⁷²⁰³⁶⁸⁵⁴⁷⁷⁵⁸⁰⁸",
     "-₉₂₂₃₃₇₂₀₃₆₈₅₄₇₇₅₈₀₈"},
};

INSTANTIATE_TEST_SUITE_P(Table, ScriptTest, testing::ValuesIn(kScriptCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct NoteCase {
    const char* name;
    std::int32_t number;
    std::int32_t base;
    const char* note;
};

void PrintTo(const NoteCase& c, std::ostream* os) {
    *os << c.name;
}

class ShortEndingNoteTest : public testing::TestWithParam<NoteCase> {};

TEST_P(ShortEndingNoteTest, NamesTheStepWhereTheDivisionMayStop) {
    const auto& c = GetParam();
    EXPECT_EQ(ShortEndingNote(WorkOut(c.number, c.base)), c.note);
}

// The note names the step whose quotient is already the first digit: 255 by 8 gives 31, then 3, so
// step 2. A small magnitude alone isn't enough in a negative base: for -100 by -3 step 4 leaves
// -1, which is no digit, and the note names step 5. The digit is spelled out at the end when it is
// 10 or more, or when the quotient is negative, as with -3 and digit 3. A number done in one
// division has no earlier step to name, so its note is empty.
const NoteCase kNoteCases[] = {
    {"octal", 255, 8,
     "Можна зупинитися на кроці 2: частка 3 менша за основу 8 і стає першою цифрою."},
    {"a_letter_is_named", 232, 16,
     "Можна зупинитися на кроці 1: частка 14 менша за основу 16 і стає першою цифрою E."},
    {"ten_is_named", 115, 11,
     "Можна зупинитися на кроці 1: частка 10 менша за основу 11 і стає першою цифрою A."},
    {"nine_is_not", 79, 10,
     "Можна зупинитися на кроці 1: частка 7 менша за основу 10 і стає першою цифрою."},
    {"negative_number", -255, 8,
     "Можна зупинитися на кроці 2: частка -3 за модулем менша за основу 8 і стає першою "
     "цифрою 3."},
    {"negative_base", 10, -3,
     "Можна зупинитися на кроці 2: частка 1 менша за модуль основи 3 і стає першою цифрою."},
    {"negative_base_after_an_adjustment", -100, -3,
     "Можна зупинитися на кроці 5: частка 1 менша за модуль основи 3 і стає першою цифрою."},
    {"beyond_36_the_digit_in_decimal", 2345, 100,
     "Можна зупинитися на кроці 1: частка 23 менша за основу 100 і стає першою цифрою 23."},
    {"most_negative_base", kMin, kMin,
     "Можна зупинитися на кроці 1: частка 1 менша за модуль основи 2147483648 і стає першою "
     "цифрою."},
    {"largest_in_binary", kMax, 2,
     "Можна зупинитися на кроці 30: частка 1 менша за основу 2 і стає першою цифрою."},
    {"one_division", 7, 8, ""},
    {"zero", 0, 8, ""},
    {"no_notation", 10, 1, ""},
};

INSTANTIATE_TEST_SUITE_P(Table, ShortEndingNoteTest, testing::ValuesIn(kNoteCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A negative number in a positive base is worked from its magnitude, the minus put in front at
// the end.
TEST(NegativeNumber, IsWorkedFromItsMagnitudeInEveryPositiveBase) {
    for (const std::int32_t base : {2, 3, 8, 10, 16, 36, 37, 100, kMax}) {
        // The numbers are positive and go up to kMax, so negating them can't overflow; kMin could
        // not take part in this loop.
        for (const std::int32_t number : {1, 7, 255, 1000000, kMax}) {
            // Adds the pair to any failure message, since the compared texts alone may not show
            // which turn of the loops failed.
            SCOPED_TRACE(std::to_string(number) + " in base " + std::to_string(base));
            EXPECT_EQ(HornerLine(-number, base),
                      HornerLine(number, base) + ", з мінусом: " + std::to_string(-number));
            EXPECT_EQ(DivisionTable(-number, base), DivisionTable(number, base));
        }
    }
}

TEST(NegativeNumber, SaysOnceThatItIsWorkedFromItsMagnitude) {
    EXPECT_EQ(MagnitudeNote(conversion::WorkOutAsTaught(-255, 8)),
              "Число від'ємне: переводимо його модуль 255 і ставимо мінус перед результатом.");
    EXPECT_EQ(MagnitudeNote(conversion::WorkOutAsTaught(kMin, 2)),
              "Число від'ємне: переводимо його модуль 2147483648 і ставимо мінус перед "
              "результатом.");
    // The note stays empty for a positive number, for zero and for a negative base. Spelling out
    // the first pair gives the list its element type, which the bare braces after it can't supply.
    for (const auto& [number, base] : {std::pair{255, 8}, {-255, -8}, {0, 8}, {-100, -3}}) {
        EXPECT_EQ(MagnitudeNote(conversion::WorkOutAsTaught(number, base)), "") << number;
    }
    // The signed working, as the main window's trace divides, is not the magnitude's.
    EXPECT_EQ(MagnitudeNote(WorkOut(-255, 8)), "");
    // This working keeps the sign in its digits, -3, -7 and -7, so the chain reaches -255 by
    // itself and has no closing remark about a minus. Passing the number and base directly gives
    // the magnitude's chain instead.
    EXPECT_EQ(HornerLine(WorkOut(-255, 8)), "-3 → (-3)·8 + (-7) = -31 → (-31)·8 + (-7) = -255");
}

}  // namespace

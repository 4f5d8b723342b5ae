/*
 * Checks the Ukrainian explanation of converting between bases that are powers of a common root,
 * where digits are split into groups of root digits and the groups are joined into new digits.
 * Each table row is regrouped through Regrouped, and the result is passed to one of the writers:
 * the rule, the padding note, the step tables, the tagged result or the one-line description.
 * Expected texts are spelt out in full because the grammar of the numerals is part of what is
 * tested. Rows that only split or only join are included, since the texts leave out the step that
 * isn't needed.
 */
#include "conversion/regrouping_explanation.h"

#include "conversion/regrouping.h"
#include "written_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using conversion::GroupsDescription;
using conversion::Joined;
using conversion::PaddingLine;
using conversion::Regroup;
using conversion::Regrouping;
using conversion::RegroupingLines;
using conversion::RegroupingResultPieces;
using conversion::RegroupingRuleLine;
using conversion::RegroupingTables;
using conversion::RegroupingTablesText;
using conversion::TextPieces;
using test_support::Written;
using test_support::WrittenDigits;

// The check is non-fatal because a fatal GoogleTest assertion can't be used in a function that
// returns a value. When regrouping is refused, the test is marked as failed and goes on with an
// empty Regrouping instead of reading an empty optional.
Regrouping Regrouped(const conversion::WrittenNumber& number, std::int32_t to) {
    const auto regrouping = Regroup(number, to);
    EXPECT_TRUE(regrouping.has_value()) << number.base << " -> " << to;
    return regrouping.value_or(Regrouping{});
}

struct RuleCase {
    const char* name;
    std::int32_t from;
    std::int32_t to;
    const char* line;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

// A base equal to the root gets no power of its own and no step. The words for triad and tetrad
// appear only for three or four binary digits, so 27 = 3³ goes without. The noun follows the
// numeral: цифри after 2 to 4 and 22, цифр after 5, 6, 11 and 12, and the singular цифра after 21.
// In the last row the root is 32, although 1073741824 is also the square of 32768.
const RuleCase kRuleCases[] = {
    {"octal_to_hexadecimal", 8, 16,
     "8 = 2³, 16 = 2⁴: кожна цифра системи 8 — три цифри системи 2 (тріада), кожні чотири цифри "
     "системи 2 — одна цифра системи 16 (тетрада)."},
    {"hexadecimal_to_octal", 16, 8,
     "16 = 2⁴, 8 = 2³: кожна цифра системи 16 — чотири цифри системи 2 (тетрада), кожні три цифри "
     "системи 2 — одна цифра системи 8 (тріада)."},
    {"binary_to_octal_only_joins", 2, 8,
     "8 = 2³: кожні три цифри системи 2 — одна цифра системи 8 (тріада)."},
    {"octal_to_binary_only_splits", 8, 2,
     "8 = 2³: кожна цифра системи 8 — три цифри системи 2 (тріада)."},
    {"hexadecimal_to_binary", 16, 2,
     "16 = 2⁴: кожна цифра системи 16 — чотири цифри системи 2 (тетрада)."},
    {"binary_by_two", 2, 4, "4 = 2²: кожні дві цифри системи 2 — одна цифра системи 4."},
    {"binary_by_five", 2, 32, "32 = 2⁵: кожні п'ять цифр системи 2 — одна цифра системи 32."},
    {"binary_by_six", 64, 2, "64 = 2⁶: кожна цифра системи 64 — шість цифр системи 2."},
    {"a_tetrad_only_of_binary_digits", 4, 16,
     "16 = 4²: кожні дві цифри системи 4 — одна цифра системи 16."},
    {"nine_to_three", 9, 3, "9 = 3²: кожна цифра системи 9 — дві цифри системи 3."},
    {"a_triad_only_of_binary_digits", 27, 9,
     "27 = 3³, 9 = 3²: кожна цифра системи 27 — три цифри системи 3, кожні дві цифри системи 3 — "
     "одна цифра системи 9."},
    {"eleven", 2, 2048, "2048 = 2¹¹: кожні одинадцять цифр системи 2 — одна цифра системи 2048."},
    {"twelve", 4096, 2, "4096 = 2¹²: кожна цифра системи 4096 — дванадцять цифр системи 2."},
    {"twenty_one_splits", 2097152, 2,
     "2097152 = 2²¹: кожна цифра системи 2097152 — двадцять одна цифра системи 2."},
    {"twenty_one_joins", 2, 2097152,
     "2097152 = 2²¹: кожна двадцять одна цифра системи 2 — одна цифра системи 2097152."},
    {"twenty_two", 2, 4194304,
     "4194304 = 2²²: кожні двадцять дві цифри системи 2 — одна цифра системи 4194304."},
    {"root_32", 1073741824, 32768,
     "1073741824 = 32⁶, 32768 = 32³: кожна цифра системи 1073741824 — шість цифр системи 32, "
     "кожні три цифри системи 32 — одна цифра системи 32768."},
};

class RuleLineTest : public testing::TestWithParam<RuleCase> {};

TEST_P(RuleLineTest, NamesThePowersAndTheGroups) {
    const auto& c = GetParam();
    // The number 1 is enough here, since the expected line depends on the two bases alone.
    EXPECT_EQ(RegroupingRuleLine(Regrouped(Written(1, c.from), c.to)), c.line);
}

INSTANTIATE_TEST_SUITE_P(Table, RuleLineTest, testing::ValuesIn(kRuleCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct PaddingCase {
    const char* name;
    std::int32_t to;
    std::int32_t value;  // written in base 2
    const char* line;
};

void PrintTo(const PaddingCase& c, std::ostream* os) {
    *os << c.name;
}

// The zeros fill the first group: 0b10101 has five digits, and groups of three need six, so one
// zero is added. For value 1 the count is the group length less one, so base 4194304 = 2²² gives
// 21. The noun changes with the count: нуль after 1 and 21, нулі after 2, 4 and 22, нулів after 5,
// 11 and 12.
const PaddingCase kPaddingCases[] = {
    {"none", 16, 0b1001, ""},
    {"one_zero", 8, 0b10101, "Зліва дописано 1 нуль, щоб у першій групі було три цифри."},
    {"two_zeros", 16, 0b11, "Зліва дописано 2 нулі, щоб у першій групі було чотири цифри."},
    {"four_zeros", 32, 1, "Зліва дописано 4 нулі, щоб у першій групі було п'ять цифр."},
    {"five_zeros", 64, 1, "Зліва дописано 5 нулів, щоб у першій групі було шість цифр."},
    {"one_zero_of_two", 4, 1, "Зліва дописано 1 нуль, щоб у першій групі було дві цифри."},
    {"eleven_zeros", 4096, 1, "Зліва дописано 11 нулів, щоб у першій групі було дванадцять цифр."},
    {"twelve_zeros", 8192, 1, "Зліва дописано 12 нулів, щоб у першій групі було тринадцять цифр."},
    {"twenty_one_zeros", 4194304, 1,
     "Зліва дописано 21 нуль, щоб у першій групі було двадцять дві цифри."},
    {"twenty_two_zeros", 8388608, 1,
     "Зліва дописано 22 нулі, щоб у першій групі було двадцять три цифри."},
};

class PaddingLineTest : public testing::TestWithParam<PaddingCase> {};

TEST_P(PaddingLineTest, CountsTheZerosPutInFront) {
    const auto& c = GetParam();
    const Regrouping regrouping = Regrouped(Written(c.value, 2), c.to);
    EXPECT_EQ(PaddingLine(regrouping), c.line);
    // The lines end with the result, and the padding note comes before it only when zeros were
    // added; an empty note must not leave a blank line.
    const auto lines = RegroupingLines(regrouping);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Joined(lines.back()), "Результат: " + regrouping.digits);
    if (std::string(c.line).empty()) {
        EXPECT_EQ(lines.size(), 1U);
    } else {
        ASSERT_EQ(lines.size(), 2U);
        EXPECT_EQ(Joined(lines.front()), c.line);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PaddingLineTest, testing::ValuesIn(kPaddingCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct TablesCase {
    const char* name;
    conversion::WrittenNumber number;
    std::int32_t to;
    const char* text;
};

void PrintTo(const TablesCase& c, std::ostream* os) {
    *os << c.name;
}

// Only a conversion with both steps gets step titles. Octal 377 splits into 011 111 111; its
// leading zero is dropped before joining, which leaves 1111 1111 and so F F. Base 64 to 8 needs a
// single split because 64 = 8²: 63 is 77 and 16 is 20. In these cells 16 is written as G, while
// 63, for which there is no letter, stays a decimal number.
const TablesCase kTablesCases[] = {
    {"both_steps", WrittenDigits(8, {3, 7, 7}), 16,
     "Крок 1\nЦифра\tГрупа\n3\t011\n7\t111\n7\t111\n"
     "Крок 2\nГрупа\tЦифра\n1111\tF\n1111\tF\n"},
    {"join_only", WrittenDigits(2, {1, 0, 1, 0, 1}), 8, "Група\tЦифра\n010\t2\n101\t5\n"},
    {"split_only", WrittenDigits(16, {10, 3}), 2, "Цифра\tГрупа\nA\t1010\n3\t0011\n"},
    {"beyond_36_through_8", WrittenDigits(64, {63, 16}), 8, "Цифра\tГрупа\n63\t77\nG\t20\n"},
    {"a_minus_groups_the_magnitude", WrittenDigits(2, {1, 1, 0}, true), 16,
     "Група\tЦифра\n0110\t6\n"},
};

class TablesTest : public testing::TestWithParam<TablesCase> {};

TEST_P(TablesTest, CopiedAsTheScreenShowsThem) {
    const auto& c = GetParam();
    const Regrouping regrouping = Regrouped(c.number, c.to);
    // Copied from the same tables the screen shows: each header, then each row.
    std::string shown;
    // Rebuilds the copied text from the tables by hand: a title line when there is one, the
    // header, then the rows, with a tab between the two cells.
    for (const auto& table : RegroupingTables(regrouping)) {
        shown += table.title.empty() ? "" : table.title + "\n";
        // Works on a copy of the rows so that the header can go through the same loop; the vector
        // returned here lives until the loop ends.
        for (const auto& row : [&] {
                 auto rows = table.rows;
                 rows.insert(rows.begin(), table.header);
                 return rows;
             }()) {
            // Fatal, because the next line reads both cells.
            ASSERT_EQ(row.size(), 2U);
            shown += row[0] + "\t" + row[1] + "\n";
        }
    }
    // Two comparisons with different purposes: this one ties the copied text to the tables, and
    // the next one ties it to the literal, so an error shared by both still shows.
    EXPECT_EQ(shown, RegroupingTablesText(regrouping));
    EXPECT_EQ(RegroupingTablesText(regrouping), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, TablesTest, testing::ValuesIn(kTablesCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct ResultCase {
    const char* name;
    conversion::WrittenNumber number;
    std::int32_t to;
    // Each piece is a text with the index of the group it came from, or an empty optional for text
    // that belongs to no group, such as the label, a minus or a separator.
    TextPieces pieces;
};

void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name;
}

// FF is 1111 1111, regrouped as 011 111 111, so 3, 7 and 7 carry the indexes 0, 1 and 2. A
// conversion that only splits has no joined groups, and its digits come as one untagged piece
// without the leading zero of 011. In base 64 the 14 binary digits are padded to 18, giving 3, 62
// and 16, with untagged blanks to keep the decimal values apart.
const ResultCase kResultCases[] = {
    {"each_digit_with_its_group",
     WrittenDigits(16, {15, 15}),
     8,
     {{"Результат: ", std::nullopt}, {"3", 0}, {"7", 1}, {"7", 2}}},
    {"a_minus_in_front",
     WrittenDigits(8, {3, 7, 7}, true),
     16,
     {{"Результат: ", std::nullopt}, {"-", std::nullopt}, {"F", 0}, {"F", 1}}},
    {"split_only_is_the_root_digits",
     WrittenDigits(8, {3, 7, 7}),
     2,
     {{"Результат: ", std::nullopt}, {"11111111", std::nullopt}}},
    {"beyond_36_spaced_decimal_values",
     WrittenDigits(2, {1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0}),
     64,
     {{"Результат: ", std::nullopt},
      {"3", 0},
      {" ", std::nullopt},
      {"62", 1},
      {" ", std::nullopt},
      {"16", 2}}},
};

class ResultTest : public testing::TestWithParam<ResultCase> {};

TEST_P(ResultTest, DigitsTaggedWithTheirGroups) {
    const auto& c = GetParam();
    EXPECT_EQ(RegroupingResultPieces(Regrouped(c.number, c.to)), c.pieces);
}

INSTANTIATE_TEST_SUITE_P(Table, ResultTest, testing::ValuesIn(kResultCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct DescriptionCase {
    const char* name;
    conversion::WrittenNumber number;
    std::int32_t to;
    const char* text;
};

void PrintTo(const DescriptionCase& c, std::ostream* os) {
    *os << c.name;
}

// The number at the end counts zeros added after the leading ones of the split were dropped. For
// octal 0 the group 000 shrinks to a single 0, and a group of four then needs 3 more, not 1. Here
// digits of a base above 36 are all written in decimal, so 16 stays 16, while base 32 uses
// letters: V and A split into 11111 01010, and pairs of those ten digits give 3 3 2 2 2 with no
// zeros to report.
const DescriptionCase kDescriptionCases[] = {
    {"split_then_join", WrittenDigits(8, {3, 7, 7}), 16,
     "Кожна цифра по 3: 3 → 011, 7 → 111, 7 → 111; Групи по 4 справа наліво: 1111 1111 → F F"},
    {"join_with_a_zero_in_front", WrittenDigits(2, {1, 0, 1, 0, 1}), 8,
     "Групи по 3 справа наліво: 010 101 → 2 5, зліва дописано нулів: 1"},
    {"split_then_join_with_a_zero_in_front", WrittenDigits(16, {15, 15}), 8,
     "Кожна цифра по 4: F → 1111, F → 1111; Групи по 3 справа наліво: 011 111 111 → 3 7 7, "
     "зліва дописано нулів: 1"},
    {"split_only", WrittenDigits(8, {1, 0, 5}), 2, "Кожна цифра по 3: 1 → 001, 0 → 000, 5 → 101"},
    {"zero", WrittenDigits(8, {0}), 16,
     "Кожна цифра по 3: 0 → 000; Групи по 4 справа наліво: 0000 → 0, зліва дописано нулів: 3"},
    {"written_digits_beyond_36", WrittenDigits(64, {63, 16}), 2,
     "Кожна цифра по 6: 63 → 111111, 16 → 010000"},
    {"result_digits_beyond_36", WrittenDigits(2, {1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0}), 64,
     "Групи по 6 справа наліво: 000011 111110 010000 → 3 62 16, зліва дописано нулів: 4"},
    {"letters_up_to_36", WrittenDigits(32, {31, 10}), 4,
     "Кожна цифра по 5: V → 11111, A → 01010; Групи по 2 справа наліво: 11 11 10 10 10 → 3 3 2 2 "
     "2"},
};

class DescriptionTest : public testing::TestWithParam<DescriptionCase> {};

TEST_P(DescriptionTest, ReadsTheDrawing) {
    const auto& c = GetParam();
    EXPECT_EQ(GroupsDescription(Regrouped(c.number, c.to)), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, DescriptionTest, testing::ValuesIn(kDescriptionCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace

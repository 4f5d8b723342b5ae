/*
 * Tests Regroup, which converts a whole number between two bases that are powers of one root by
 * splitting its digits into root digits and joining those into digits of the other base. One table
 * gives worked examples with every intermediate string; another covers the choice of the root and
 * the pairs of bases that must be refused. A short test covers malformed digit lists. A sweep then
 * runs over pairs from a list of bases and compares the result, the root digits and the groups
 * with what WorkOut gives for the same value, while PowerOf and Grouped decide independently which
 * pairs should be accepted.
 */
#include "conversion/regrouping.h"

#include "conversion/conversion.h"
#include "conversion/working.h"
#include "written_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace conversion {

// Found by argument lookup, so that a failing comparison prints the groups.
void PrintTo(const DigitGroup& g, std::ostream* os);
void PrintTo(const DigitGroup& g, std::ostream* os) {
    *os << g.from << " -> " << g.to;
}

}  // namespace conversion

namespace {

using conversion::DigitGroup;
using conversion::Regroup;
using conversion::Regrouping;
using conversion::WorkOut;
using conversion::WrittenNumber;

// Its magnitude, 2147483648, does not fit in 32 bits, so the sweep widens a value to 64 bits
// before negating it.
constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

using test_support::Written;

// Takes digit values, not characters, with the most significant first: base 16 with {10, 3} is A3.
// The sign travels separately in minus, so the values themselves stay non-negative in well-formed
// input.
WrittenNumber Digits(std::int32_t base, std::vector<std::int64_t> digits, bool minus = false) {
    return test_support::WrittenDigits(base, std::move(digits), minus);
}

// One conversion with each step a learner would write down. The base of number equals root to the
// power m, and to equals root to the power n, so 8 to 16 has root 2, m = 3 and n = 4.
struct RegroupCase {
    const char* name;
    WrittenNumber number;
    std::int32_t to;
    std::int32_t root;
    int m;
    int n;
    // One pair per source digit, each written with exactly m root digits. It is empty when m is 1,
    // because the source digits are then root digits already.
    std::vector<DigitGroup> split;
    // The split groups run together without leading zeros and without the minus: 1 and 26 in base
    // 27 split into 001 and 222, which leaves 1222.
    std::string rootDigits;
    std::vector<DigitGroup> join;
    // Zeros put in front of rootDigits so that its length becomes a multiple of n. Five binary
    // digits joined in threes need 1, and 14 joined in sixes need 4. It is 0 when n is 1.
    std::size_t padding;
    std::string digits;
};

void PrintTo(const RegroupCase& c, std::ostream* os) {
    *os << c.name;
}

// In the first row, octal 377 splits into 011 111 111; without the leading zero that is 11111111,
// which joins as 1111 1111, or FF. Zero keeps one root digit, so it still forms one full group of
// 0000. Base 64 shows the digit 62 as a number but 16 as G, which makes 3, 62, 16 read 362G.
const RegroupCase kRegroupCases[] = {
    {"octal_to_hexadecimal",
     Digits(8, {3, 7, 7}),
     16,
     2,
     3,
     4,
     {{"3", "011"}, {"7", "111"}, {"7", "111"}},
     "11111111",
     {{"1111", "F"}, {"1111", "F"}},
     0,
     "FF"},
    {"hexadecimal_to_octal",
     Digits(16, {15, 15}),
     8,
     2,
     4,
     3,
     {{"F", "1111"}, {"F", "1111"}},
     "11111111",
     {{"011", "3"}, {"111", "7"}, {"111", "7"}},
     1,
     "377"},
    {"binary_to_octal_one_zero_in_front",
     Digits(2, {1, 0, 1, 0, 1}),
     8,
     2,
     1,
     3,
     {},
     "10101",
     {{"010", "2"}, {"101", "5"}},
     1,
     "25"},
    // Grouped from the left this would read b1.
    {"binary_to_hexadecimal_counted_from_the_right",
     Digits(2, {1, 0, 1, 1, 0, 1}),
     16,
     2,
     1,
     4,
     {},
     "101101",
     {{"0010", "2"}, {"1101", "D"}},
     2,
     "2D"},
    {"padding_0", Digits(2, {1, 0, 0, 1}), 16, 2, 1, 4, {}, "1001", {{"1001", "9"}}, 0, "9"},
    {"padding_1", Digits(2, {1, 1, 0}), 16, 2, 1, 4, {}, "110", {{"0110", "6"}}, 1, "6"},
    {"padding_2", Digits(2, {1, 1}), 16, 2, 1, 4, {}, "11", {{"0011", "3"}}, 2, "3"},
    {"padding_3",
     Digits(2, {1, 0, 0, 0, 0}),
     16,
     2,
     1,
     4,
     {},
     "10000",
     {{"0001", "1"}, {"0000", "0"}},
     3,
     "10"},
    {"octal_to_binary_drops_the_leading_zeros",
     Digits(8, {1, 0, 5}),
     2,
     2,
     3,
     1,
     {{"1", "001"}, {"0", "000"}, {"5", "101"}},
     "1000101",
     {},
     0,
     "1000101"},
    {"hexadecimal_to_binary",
     Digits(16, {10, 3}),
     2,
     2,
     4,
     1,
     {{"A", "1010"}, {"3", "0011"}},
     "10100011",
     {},
     0,
     "10100011"},
    {"quaternary_to_hexadecimal_through_4",
     Digits(4, {3, 2, 1}),
     16,
     4,
     1,
     2,
     {},
     "321",
     {{"03", "3"}, {"21", "9"}},
     1,
     "39"},
    {"nine_to_three",
     Digits(9, {8, 0, 4}),
     3,
     3,
     2,
     1,
     {{"8", "22"}, {"0", "00"}, {"4", "11"}},
     "220011",
     {},
     0,
     "220011"},
    {"twenty_seven_to_nine",
     Digits(27, {1, 26}),
     9,
     3,
     3,
     2,
     {{"1", "001"}, {"Q", "222"}},
     "1222",
     {{"12", "5"}, {"22", "8"}},
     0,
     "58"},
    {"binary_to_64_digits_beyond_36_as_values",
     Digits(2, {1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0}),
     64,
     2,
     1,
     6,
     {},
     "11111110010000",
     {{"000011", "3"}, {"111110", "62"}, {"010000", "G"}},
     4,
     "362G"},
    {"64_to_binary",
     Digits(64, {63, 1}),
     2,
     2,
     6,
     1,
     {{"63", "111111"}, {"1", "000001"}},
     "111111000001",
     {},
     0,
     "111111000001"},
    {"zero", Digits(8, {0}), 16, 2, 3, 4, {{"0", "000"}}, "0", {{"0000", "0"}}, 3, "0"},
    {"a_minus_is_carried_to_the_result",
     Digits(8, {3, 7, 7}, true),
     16,
     2,
     3,
     4,
     {{"3", "011"}, {"7", "111"}, {"7", "111"}},
     "11111111",
     {{"1111", "F"}, {"1111", "F"}},
     0,
     "-FF"},
    {"smallest_32_bit_value",
     Digits(16, {8, 0, 0, 0, 0, 0, 0, 0}, true),
     32,
     2,
     4,
     5,
     {{"8", "1000"},
      {"0", "0000"},
      {"0", "0000"},
      {"0", "0000"},
      {"0", "0000"},
      {"0", "0000"},
      {"0", "0000"},
      {"0", "0000"}},
     "10000000000000000000000000000000",
     {{"00010", "2"},
      {"00000", "0"},
      {"00000", "0"},
      {"00000", "0"},
      {"00000", "0"},
      {"00000", "0"},
      {"00000", "0"}},
     3,
     "-2000000"},
};

class RegroupTest : public testing::TestWithParam<RegroupCase> {};

TEST_P(RegroupTest, GroupsAsALearnerWritesThem) {
    const auto& c = GetParam();
    const auto regrouping = Regroup(c.number, c.to);
    // An assertion and not an expectation, since the lines below dereference the optional and must
    // not run when it is empty.
    ASSERT_TRUE(regrouping.has_value());
    EXPECT_EQ(regrouping->root, c.root);
    EXPECT_EQ(regrouping->perFromDigit, c.m);
    EXPECT_EQ(regrouping->perToDigit, c.n);
    EXPECT_EQ(regrouping->split, c.split);
    EXPECT_EQ(regrouping->rootDigits, c.rootDigits);
    EXPECT_EQ(regrouping->join, c.join);
    EXPECT_EQ(regrouping->padding, c.padding);
    EXPECT_EQ(regrouping->digits, c.digits);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, which limits how a new row may be named.
INSTANTIATE_TEST_SUITE_P(Table, RegroupTest, testing::ValuesIn(kRegroupCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct RootCase {
    const char* name;
    std::int32_t from;
    std::int32_t to;
    std::int32_t root;  // 0 where the bases are not grouped
};

void PrintTo(const RootCase& c, std::ostream* os) {
    *os << c.name;
}

// Where several roots would do, the largest one up to 36 is expected. 1073741824 is 2^30 and 32768
// is 2^15, so 2, 8 and 32 are common roots within the limit and 32 wins. 37 and 1369 share only
// the root 37, which is past the limit, so that pair is refused. Equal bases, and bases below 2 on
// either side, are refused too.
const RootCase kRootCases[] = {
    {"four_and_sixteen_through_4", 4, 16, 4},
    {"sixteen_and_four_through_4", 16, 4, 4},
    {"eight_and_sixteen_through_2", 8, 16, 2},
    {"two_and_thirty_two", 2, 32, 2},
    {"sixty_four_and_eight_through_8", 64, 8, 8},
    {"sixty_four_and_four_through_4", 64, 4, 4},
    {"sixty_four_and_thirty_two_through_2", 64, 32, 2},
    {"six_and_thirty_six", 6, 36, 6},
    {"eighty_one_and_nine_through_9", 81, 9, 9},
    {"root_at_most_36", 1073741824, 32768, 32},
    {"root_36_itself", 36, 1296, 36},
    {"powers_of_37_are_not_grouped", 37, 1369, 0},
    {"to_decimal", 2, 10, 0},
    {"from_decimal", 10, 2, 0},
    {"decimal_and_hundred", 10, 100, 0},
    {"same_base", 8, 8, 0},
    {"no_common_root", 2, 3, 0},
    {"eight_and_four_hundred", 8, 400, 0},
    {"negative_base", -2, 4, 0},
    {"to_negative_base", 4, -2, 0},
    {"to_base_one", 2, 1, 0},
    {"to_base_zero", 2, 0, 0},
    {"to_most_negative_base", 2, kMin, 0},
};

class RootTest : public testing::TestWithParam<RootCase> {};

TEST_P(RootTest, LargestCommonRootOrNone) {
    const auto& c = GetParam();
    // The single digit 1 is valid in each of the source bases listed, so a refusal here comes from
    // the pair of bases and not from the number.
    WrittenNumber number = Digits(c.from, {1});
    const auto regrouping = Regroup(number, c.to);
    if (c.root == 0) {
        EXPECT_FALSE(regrouping.has_value());
        return;
    }
    ASSERT_TRUE(regrouping.has_value());
    EXPECT_EQ(regrouping->root, c.root);
    // Multiplying the root back up checks both exponents without listing them in the table: for 64
    // and 32 through 2, six factors give 64 and five give 32.
    std::int64_t from = 1, to = 1;
    for (int i = 0; i < regrouping->perFromDigit; ++i) {
        from *= c.root;
    }
    for (int i = 0; i < regrouping->perToDigit; ++i) {
        to *= c.root;
    }
    EXPECT_EQ(from, c.from);
    EXPECT_EQ(to, c.to);
}

INSTANTIATE_TEST_SUITE_P(Table, RootTest, testing::ValuesIn(kRootCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(RegroupRefusesTest, DigitsThatAreNoDigitsOfTheBase) {
    // The bases 8 and 2 would group well, so the digits alone cause these refusals: a digit equal
    // to the base, a negative digit, and no digits at all.
    EXPECT_FALSE(Regroup(Digits(8, {8}), 2).has_value());
    EXPECT_FALSE(Regroup(Digits(8, {-1}), 2).has_value());
    EXPECT_FALSE(Regroup(Digits(8, {}), 2).has_value());
}

std::vector<std::int32_t> SweepValues() {
    std::vector<std::int32_t> values = {kMin, kMin + 1, -65536, -4096, -255,     -64,
                                        -1,   0,        1,      2,     7,        8,
                                        63,   64,       255,    4096,  kMax - 1, kMax};
    // The fixed seed repeats the same values on every run with a given standard library, so a
    // failure can be reproduced. With the 18 chosen edge values the list has 618 entries; the
    // narrower range adds numbers with fewer digits.
    std::mt19937 random(20261225);
    std::uniform_int_distribution<std::int32_t> any(kMin, kMax);
    std::uniform_int_distribution<std::int32_t> small(-100000, 100000);
    for (int i = 0; i < 300; ++i) {
        values.push_back(any(random));
        values.push_back(small(random));
    }
    return values;
}

// Every base up to 36 that is a power of a smaller one, its root, and 64.
const std::int32_t kGroupedBases[] = {2, 3, 4, 5, 6, 8, 9, 16, 25, 27, 32, 36, 64};

// Tells whether base is root, root squared and so on, with at least one factor. For 64 and 8 the
// product goes 8, 64 and matches; for 36 and 32 it goes 32, 1024 and does not. The root must be at
// least 2, or the product would stop growing and the loop would not end.
bool PowerOf(std::int64_t base, std::int64_t root) {
    std::int64_t power = root;
    while (power < base) {
        power *= root;
    }
    return power == base;
}

// Works out by trial which pairs Regroup should accept, without asking Regroup. 8 and 16 pass
// through root 2, 2 and 3 share no root, and equal bases fail by the first condition.
bool Grouped(std::int32_t from, std::int32_t to) {
    for (std::int32_t root = 2; root <= 36; ++root) {
        if (from != to && PowerOf(from, root) && PowerOf(to, root)) {
            return true;
        }
    }
    return false;
}

std::string Magnitude(const std::string& digits) {
    return digits.starts_with('-') ? digits.substr(1) : digits;
}

// Whatever the route, the result is what the result field shows for the value in the other base,
// and the groups are those of the magnitude in the root.
TEST(RegroupSweepTest, AgreesWithConversionThroughDecimal) {
    const auto values = SweepValues();
    for (const std::int32_t from : kGroupedBases) {
        for (const std::int32_t to : kGroupedBases) {
            if (!Grouped(from, to)) {
                // This branch also takes the pairs where both bases are the same, since both loops
                // walk the same list.
                EXPECT_FALSE(Regroup(Written(1, from), to).has_value()) << from << " -> " << to;
                continue;
            }
            for (const std::int32_t value : values) {
                SCOPED_TRACE(testing::Message() << value << " from " << from << " to " << to);
                const auto regrouping = Regroup(Written(value, from), to);
                ASSERT_TRUE(regrouping.has_value());
                EXPECT_EQ(regrouping->digits, WorkOut(value, to).digits);
                if (value > 0) {
                    EXPECT_EQ(regrouping->digits,
                              conversion::ConvertBySuccessiveDivision(value, to).digits);
                }
                const std::int64_t magnitude = value < 0 ? -std::int64_t{value} : value;
                EXPECT_EQ(regrouping->rootDigits, WorkOut(magnitude, regrouping->root).digits);

                const auto m = static_cast<std::size_t>(regrouping->perFromDigit);
                std::string split;
                for (const auto& group : regrouping->split) {
                    EXPECT_EQ(group.to.size(), m);
                    split += group.to;
                }
                if (m > 1) {
                    // Each row of the working yields one digit, so the row count is the number of
                    // source digits and must match the number of groups.
                    ASSERT_EQ(regrouping->split.size(), WorkOut(magnitude, from).rows.size());
                    // Must hold before the subtraction below, because the sizes are unsigned and a
                    // negative difference would wrap to a huge number.
                    ASSERT_GE(split.size(), regrouping->rootDigits.size());
                    EXPECT_TRUE(split.ends_with(regrouping->rootDigits));
                    // Fewer than m zeros may be dropped, as the leading source digit is not 0 and
                    // its group therefore holds a significant digit. Zero itself fits as well: 000
                    // shortened to 0 loses 2 of 3.
                    EXPECT_LT(split.size() - regrouping->rootDigits.size(), m);
                } else {
                    EXPECT_TRUE(regrouping->split.empty());
                }

                const auto n = static_cast<std::size_t>(regrouping->perToDigit);
                std::string joined, digits;
                for (const auto& group : regrouping->join) {
                    EXPECT_EQ(group.from.size(), n);
                    joined += group.from;
                    digits += group.to;
                }
                if (n > 1) {
                    // A padding of n or more would add a whole group of zeros, and the joined
                    // digits would then start with a 0 that the result does not have.
                    EXPECT_LT(regrouping->padding, n);
                    EXPECT_EQ(joined,
                              std::string(regrouping->padding, '0') + regrouping->rootDigits);
                    EXPECT_EQ(digits, Magnitude(regrouping->digits));
                } else {
                    // With n = 1 the root is the target base, so there is nothing to join and the
                    // root digits are already the magnitude of the result.
                    EXPECT_TRUE(regrouping->join.empty());
                    EXPECT_EQ(regrouping->padding, 0U);
                    EXPECT_EQ(regrouping->rootDigits, Magnitude(regrouping->digits));
                }
            }
        }
    }
}

}  // namespace

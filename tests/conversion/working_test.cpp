/*
 * Exercises the repeated division that turns a number into the digits of a base, one row per
 * division. WorkOut produces the rows, and they are compared with hand-written tables, with the
 * trace of ConvertBySuccessiveDivision, and with arithmetic rules over a spread of numbers and
 * bases. A row's quotient is the next row's dividend, so rows run from the least significant digit
 * to the most significant. The last tests build on this order: QuotientIsFirstDigit judges a
 * single row, and ShortEndRow must point at the one row of a working that this rule accepts.
 */
#include "conversion/working.h"

#include "conversion/conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using conversion::ConvertBySuccessiveDivision;
using conversion::HasPositionalNotation;
using conversion::QuotientIsFirstDigit;
using conversion::ShortEndRow;
using conversion::WorkingRow;
using conversion::WorkOut;

constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

// dividend, quotient, remainder, and for an adjusted row the truncated quotient and remainder
struct RowValues {
    std::int64_t dividend;
    std::int64_t quotient;
    std::int64_t remainder;
    bool adjusted;
    // Both truncated fields must be 0 in a table row that is not adjusted, because the test writes
    // 0 there before comparing, whatever WorkOut stored.
    std::int64_t truncatedQuotient;
    std::int64_t truncatedRemainder;
    // A string, since one digit can take several characters: the value 36 in base 37 is written
    // "36", while 23 in base 100 is the single letter "N".
    std::string digit;

    // Lets EXPECT_EQ compare whole vectors of rows at once, so a wrong number of rows fails as
    // well as a wrong field.
    friend bool operator==(const RowValues&, const RowValues&) = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print both row lists when they
// differ.
void PrintTo(const RowValues& r, std::ostream* os) {
    *os << "{" << r.dividend << ", " << r.quotient << ", " << r.remainder << ", " << r.adjusted
        << ", " << r.truncatedQuotient << ", " << r.truncatedRemainder << ", " << r.digit << "}";
}

struct WorkingCase {
    // Becomes part of the generated test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::int32_t number;
    std::int32_t base;
    // In order of division, so the digits read from the last row up. Empty for a base in which
    // WorkOut gives no working.
    std::vector<RowValues> rows;
    bool minus;
    const char* digits;
};

void PrintTo(const WorkingCase& c, std::ostream* os) {
    *os << c.name;
}

class WorkOutTest : public testing::TestWithParam<WorkingCase> {};

// Copies the compared fields of each row into RowValues, then checks the rows, the sign and the
// joined digits separately, so one failure does not hide the others.
TEST_P(WorkOutTest, RowsAsALearnerWritesThem) {
    const auto& c = GetParam();
    const auto working = WorkOut(c.number, c.base);
    std::vector<RowValues> rows;
    for (const auto& row : working.rows) {
        // The truncated division only matters where it was adjusted.
        rows.push_back({row.dividend, row.quotient, row.remainder, row.adjusted,
                        row.adjusted ? row.truncatedQuotient : 0,
                        row.adjusted ? row.truncatedRemainder : 0, row.digit});
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(working.minus, c.minus);
    EXPECT_EQ(working.digits, c.digits);
}

// Two conventions meet here. With a positive base the remainder takes the dividend's sign and the
// digit is its magnitude: -255 by 8 leaves -7, digit "7", and the minus is written once in front.
// With a negative base the remainder must not be negative, so -1 by -2, which truncates to 0
// remainder -1, becomes 1 remainder 1. The following row divides 1 and gives the second digit,
// hence "11" with no minus. Zero still gets one row, so that it has a digit.
const WorkingCase kWorkingCases[] = {
    {"octal",
     255,
     8,
     {{255, 31, 7, false, 0, 0, "7"}, {31, 3, 7, false, 0, 0, "7"}, {3, 0, 3, false, 0, 0, "3"}},
     false,
     "377"},
    {"negative_keeps_the_remainder_sign",
     -255,
     8,
     {{-255, -31, -7, false, 0, 0, "7"},
      {-31, -3, -7, false, 0, 0, "7"},
      {-3, 0, -3, false, 0, 0, "3"}},
     true,
     "-377"},
    {"negative_base_adjusts_a_negative_remainder",
     -5,
     -3,
     {{-5, 2, 1, true, 1, -2, "1"}, {2, 0, 2, false, 0, 0, "2"}},
     false,
     "21"},
    {"negative_base_positive_number",
     10,
     -3,
     {{10, -3, 1, false, 0, 0, "1"}, {-3, 1, 0, false, 0, 0, "0"}, {1, 0, 1, false, 0, 0, "1"}},
     false,
     "101"},
    {"exact_negative_dividend_needs_no_adjustment",
     -6,
     -3,
     {{-6, 2, 0, false, 0, 0, "0"}, {2, 0, 2, false, 0, 0, "2"}},
     false,
     "20"},
    {"base_37_digit_as_the_trace", 36, 37, {{36, 0, 36, false, 0, 0, "36"}}, false, "36"},
    {"base_100_letters_below_36",
     12345,
     100,
     {{12345, 123, 45, false, 0, 0, "45"},
      {123, 1, 23, false, 0, 0, "N"},
      {1, 0, 1, false, 0, 0, "1"}},
     false,
     "1N45"},
    {"zero", 0, 5, {{0, 0, 0, false, 0, 0, "0"}}, false, "0"},
    {"minus_one_in_binary", -1, 2, {{-1, 0, -1, false, 0, 0, "1"}}, true, "-1"},
    {"minus_one_in_base_minus_2",
     -1,
     -2,
     {{-1, 1, 1, true, 0, -1, "1"}, {1, 0, 1, false, 0, 0, "1"}},
     false,
     "11"},
    {"most_negative_base",
     -1,
     kMin,
     {{-1, 1, 2147483647, true, 0, -1, "2147483647"}, {1, 0, 1, false, 0, 0, "1"}},
     false,
     "12147483647"},
    {"smallest_in_most_negative_base",
     kMin,
     kMin,
     {{kMin, 1, 0, false, 0, 0, "0"}, {1, 0, 1, false, 0, 0, "1"}},
     false,
     "10"},
    {"base_zero", 5, 0, {}, false, ""},
    {"base_one", -5, 1, {}, false, ""},
    {"base_minus_one", 5, -1, {}, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Table, WorkOutTest, testing::ValuesIn(kWorkingCases),
                         [](const auto& row) { return std::string(row.param.name); });

// What the whole explanation rests on, over a spread of numbers and every kind of base: each row
// is one exact division, the rows chain, and the digits are those of the trace.
class WorkOutInvariantsTest : public testing::TestWithParam<std::int32_t> {};

// Fixed edge values plus 21 evenly spaced ones, the first of which is kMin again; the duplicate
// only repeats a check.
std::vector<std::int32_t> SpreadOfNumbers() {
    std::vector<std::int32_t> numbers = {kMin, kMin + 1, -1000, -100, -5, -1, 0, 1, 10, 255, kMax};
    // The counter is 64-bit because the last step goes past kMax before the loop ends; in 32 bits
    // that addition would overflow. Values inside the loop are at most kMax, so the cast keeps
    // them intact.
    for (std::int64_t v = kMin; v <= kMax; v += 104729LL * 1999) {
        numbers.push_back(static_cast<std::int32_t>(v));
    }
    return numbers;
}

TEST_P(WorkOutInvariantsTest, RowsChainAndDigitsAreTheTraces) {
    const std::int32_t base = GetParam();
    // Widened before negating, because the magnitude of kMin, 2147483648, does not fit in 32 bits.
    const std::int64_t radix = base < 0 ? -std::int64_t{base} : base;
    for (const std::int32_t number : SpreadOfNumbers()) {
        SCOPED_TRACE(testing::Message() << number << " in base " << base);
        const auto working = WorkOut(number, base);
        const auto trace = ConvertBySuccessiveDivision(number, base);
        // Must be fatal: the loop below indexes trace.steps with the row number and would read
        // past its end if the trace were shorter.
        ASSERT_EQ(working.rows.size(), trace.steps.size());
        EXPECT_LE(working.rows.size(), conversion::kLongestWorking);
        EXPECT_EQ(working.digits, trace.digits);
        EXPECT_EQ(working.number, number);
        EXPECT_EQ(working.base, base);
        // A negative base writes negative numbers without a sign, so the flag depends on the base
        // as well as on the number.
        EXPECT_EQ(working.minus, base > 0 && number < 0);
        // Carries the quotient from row to row. It starts as the number itself, which ties the
        // first row to the input.
        std::int64_t dividend = number;
        for (std::size_t i = 0; i < working.rows.size(); ++i) {
            const WorkingRow& row = working.rows[i];
            EXPECT_EQ(row.place, i);
            EXPECT_EQ(row.dividend, dividend);
            EXPECT_EQ(row.dividend, trace.steps[i].dividend);
            EXPECT_EQ(row.quotient, trace.steps[i].quotient);
            EXPECT_EQ(row.divisor, base);
            // The defining identity of a row, for both signs of base: -5 = -3 * 2 + 1. It alone
            // would accept many quotient and remainder pairs; the range and sign checks below
            // narrow it to one.
            EXPECT_EQ(row.dividend, row.divisor * row.quotient + row.remainder);
            EXPECT_LT(row.digitValue, radix);
            EXPECT_EQ(row.digitValue, row.remainder < 0 ? -row.remainder : row.remainder);
            EXPECT_EQ(row.digit, trace.steps[i].digit);
            if (base > 0) {
                EXPECT_FALSE(row.adjusted);
                // A zero remainder has no sign to compare, so it is let through first. Otherwise
                // -16 by 8, which leaves 0, would fail.
                EXPECT_TRUE(row.remainder == 0 || (row.remainder < 0) == (row.dividend < 0));
            } else {
                EXPECT_GE(row.remainder, 0);
                // The adjustment is needed exactly when truncation leaves a negative remainder; 10
                // by -3 leaves 1 and stays as it is.
                EXPECT_EQ(row.adjusted, row.truncatedRemainder < 0);
                EXPECT_EQ(row.dividend,
                          row.divisor * row.truncatedQuotient + row.truncatedRemainder);
                if (row.adjusted) {
                    EXPECT_LT(row.dividend, 0) << "only a negative dividend is ever adjusted";
                    // Adding the base's magnitude to the remainder is paid for by one more in the
                    // quotient, which keeps the identity true. For -5 by -3, truncation gives 1
                    // remainder -2, and the adjusted row has 2 remainder -2 + 3 = 1.
                    EXPECT_EQ(row.remainder, row.truncatedRemainder + radix);
                    EXPECT_EQ(row.quotient, row.truncatedQuotient + 1);
                }
            }
            dividend = row.quotient;
        }
        // The division stops only once nothing is left to divide. Together with the chaining this
        // means no leading digit has been lost.
        EXPECT_EQ(dividend, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Bases, WorkOutInvariantsTest,
                         testing::Values(2, -2, 3, -3, 7, -7, 10, -10, 16, -16, 36, -36, 37, -37,
                                         100, -100, 65536, -65536, kMax, kMin + 1, kMin),
                         [](const auto& row) {
                             // Held in 64 bits so that kMin can be negated for its name. The word
                             // "minus_" stands for the sign because a hyphen is not allowed in a
                             // test name.
                             const std::int64_t base = row.param;
                             return base < 0 ? "minus_" + std::to_string(-base)
                                             : std::to_string(base);
                         });

// The self-check works the magnitude of the most negative number, which only 64 bits hold.
TEST(WorkOut, MagnitudeOfTheSmallestNumber) {
    const auto working = WorkOut(std::int64_t{2147483648}, 16);
    // 2147483648 is 8 * 16^7, hence an 8 followed by seven zeros.
    EXPECT_EQ(working.digits, "80000000");
    EXPECT_FALSE(working.minus);
    EXPECT_EQ(working.rows.front().dividend, 2147483648);
}

// In base -2 the largest number of n digits is the sum of the even powers below n, and the
// smallest the sum of the odd ones: 32 digits reach from -2863311530 to 1431655765, so only
// numbers above that need a 33rd, and none needs a 34th.
TEST(WorkOut, TheLongestWorkingIsTheLargestNumberInBaseMinusTwo) {
    EXPECT_EQ(WorkOut(kMax, -2).rows.size(), conversion::kLongestWorking);
    // A number in base -2 is positive only when its leading place is an even power, so positive
    // numbers have an odd count of digits. That is why the length jumps from 31 to 33 between this
    // value and the next.
    EXPECT_EQ(WorkOut(1431655765, -2).rows.size(), 31u);
    EXPECT_EQ(WorkOut(1431655766, -2).rows.size(), conversion::kLongestWorking);
    // kMin is (-2)^31 itself, a 1 in place 31 followed by 31 zeros, so 32 rows are enough for it.
    EXPECT_EQ(WorkOut(kMin, -2).rows.size(), 32u);
    EXPECT_EQ(WorkOut(std::int64_t{2147483648}, 2).rows.size(), 32u);
}

TEST(WorkOut, OnlyThreeBasesHaveNoNotation) {
    for (std::int64_t base = -40; base <= 40; ++base) {
        // True for -1, 0 and 1. The predicate and both outputs of WorkOut have to agree on this
        // range, since callers may test either one.
        const bool none = base >= -1 && base <= 1;
        EXPECT_EQ(HasPositionalNotation(base), !none) << base;
        EXPECT_EQ(WorkOut(7, base).rows.empty(), none) << base;
        EXPECT_EQ(WorkOut(7, base).digits.empty(), none) << base;
    }
}

// A row as a learner may have written it; the rule looks at the quotient, its sign and the base.
struct FirstDigitCase {
    const char* name;
    std::int64_t dividend;
    std::int64_t base;
    std::int64_t quotient;
    bool firstDigit;
};

void PrintTo(const FirstDigitCase& c, std::ostream* os) {
    *os << c.name;
}

class QuotientIsFirstDigitTest : public testing::TestWithParam<FirstDigitCase> {};

// Sets just the dividend, divisor and quotient of a row, which is all the rule may depend on here.
TEST_P(QuotientIsFirstDigitTest, OnlyANonZeroQuotientSmallerThanTheBaseWithItsSign) {
    const auto& c = GetParam();
    WorkingRow row;
    row.dividend = c.dividend;
    row.divisor = c.base;
    row.quotient = c.quotient;
    EXPECT_EQ(QuotientIsFirstDigit(row), c.firstDigit);
}

// The rows need not be correct divisions. 31 by 8 with quotient -3 is rejected for its sign, while
// 2147483646 by 2147483647 with quotient 1 is accepted although the true quotient is 0. The limit
// is strict and uses the base's magnitude: for base -3 a quotient of 2 passes and 3 does not. With
// a negative base the quotient has to be positive, whatever the dividend's sign.
const FirstDigitCase kFirstDigitCases[] = {
    {"smaller_than_the_base", 31, 8, 3, true},
    {"one_below_the_base", 63, 8, 7, true},
    {"equal_to_the_base", 64, 8, 8, false},
    {"larger_than_the_base", 255, 8, 31, false},
    {"zero", 3, 8, 0, false},
    {"negative_with_a_negative_dividend", -31, 8, -3, true},
    {"negative_one_below_the_base", -63, 8, -7, true},
    {"negative_equal_to_the_base", -64, 8, -8, false},
    {"negative_with_a_positive_dividend", 31, 8, -3, false},
    {"positive_with_a_negative_dividend", -31, 8, 3, false},
    {"negative_base_positive_and_smaller", -3, -3, 1, true},
    {"negative_base_one_below_its_magnitude", -6, -3, 2, true},
    {"negative_base_equal_to_its_magnitude", -9, -3, 3, false},
    {"negative_base_negative_quotient", 5, -3, -1, false},
    {"beyond_36", 2345, 100, 23, true},
    {"smallest_base", -2147483648, -2147483648, 1, true},
    {"largest_base", 2147483646, 2147483647, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Table, QuotientIsFirstDigitTest, testing::ValuesIn(kFirstDigitCases),
                         [](const auto& row) { return std::string(row.param.name); });

// In every working the quotient becomes a digit once, in the last row but one: the division after
// it only writes that quotient down again as its remainder.
TEST(ShortEndRow, IsTheLastRowButOneInEveryWorking) {
    for (const std::int32_t base :
         {2, -2, 3, -3, 8, -8, 10, 16, -16, 36, 37, -37, 100, 65536, -65536, kMax, kMin}) {
        for (const std::int32_t number : SpreadOfNumbers()) {
            SCOPED_TRACE(testing::Message() << number << " in base " << base);
            const auto working = WorkOut(number, base);
            const std::size_t count = working.rows.size();
            for (std::size_t i = 0; i < count; ++i) {
                // Written as i + 2 == count because count - 2 would wrap around for a working of
                // one row, where no row may match. For 255 in base 8 the quotients are 31, 3 and
                // 0, so only row 1 matches.
                EXPECT_EQ(QuotientIsFirstDigit(working.rows[i]), i + 2 == count) << "row " << i;
            }
            const auto row = ShortEndRow(working);
            // One row means the number is itself a single digit, so there is no earlier quotient
            // to point at. Passing this check also makes count - 2 valid below.
            ASSERT_EQ(row.has_value(), count > 1);
            if (row) {
                EXPECT_EQ(*row, count - 2);
                // The quotient is the remainder of the last division, so its digit.
                const auto& last = working.rows.back();
                EXPECT_EQ(last.remainder, working.rows[*row].quotient);
            }
        }
    }
    // A base without notation yields no rows, and the search has to cope with that empty list.
    EXPECT_EQ(ShortEndRow(WorkOut(10, 0)), std::nullopt);
}

}  // namespace

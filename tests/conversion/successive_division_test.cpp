/*
 * Checks integer conversion by repeated division: the recorded steps, the digits they yield and
 * the fixed-width text of a step. Tables pin exact results for chosen inputs, while a sweep over
 * bases 2 to 36 and their negatives rebuilds each number from its digits and so needs no expected
 * strings. Digits are read from the last step back to the first, and a minus stands in front when
 * a negative number meets a positive base.
 */
#include "conversion/conversion.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using conversion::ConvertBySuccessiveDivision;
using conversion::DigitText;
using conversion::FormatStepLine;
using conversion::TDivisionStep;

constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

struct ConversionCase {
    const char* name;
    std::int32_t number;
    std::int32_t base;
    std::vector<TDivisionStep> steps;
    const char* digits;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ConversionCase. A failure then shows the case name instead of the raw bytes of the struct.
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.name;
}

class ConvertTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConvertTest, GivesTheStepsAndTheDigits) {
    const auto& c = GetParam();
    const auto result = ConvertBySuccessiveDivision(c.number, c.base);
    EXPECT_EQ(result.steps, c.steps);
    EXPECT_EQ(result.digits, c.digits);
}

// Each step holds number, quotient and digit, and the quotient is the number of the next step
// until it reaches 0. For 10 in base -3: 10 = -3·-3 + 1, -3 = 1·-3 + 0, 1 = 0·-3 + 1, read upwards
// as 101. In a positive base a negative number keeps its sign in the quotients while the step
// digits stay unsigned. Bases 0, 1 and -1 give no steps and no digits, but the number zero still
// gives one step.
const ConversionCase kConversionCases[] = {
    {"octal", 255, 8, {{255, 31, "7"}, {31, 3, "7"}, {3, 0, "3"}}, "377"},
    {"hexadecimal", 255, 16, {{255, 15, "F"}, {15, 0, "F"}}, "FF"},
    {"binary", 10, 2, {{10, 5, "0"}, {5, 2, "1"}, {2, 1, "0"}, {1, 0, "1"}}, "1010"},
    {"remainder_35_is_z", 35, 36, {{35, 0, "Z"}}, "Z"},
    {"base_36_carries", 36, 36, {{36, 1, "0"}, {1, 0, "1"}}, "10"},
    {"base_60_letter", 200, 60, {{200, 3, "K"}, {3, 0, "3"}}, "3K"},
    {"remainder_above_35_is_decimal", 99, 50, {{99, 1, "49"}, {1, 0, "1"}}, "149"},
    {"remainder_36_is_two_characters", 36, 37, {{36, 0, "36"}}, "36"},
    {"zero_is_one_step", 0, 10, {{0, 0, "0"}}, "0"},
    {"zero_in_negative_base", 0, -3, {{0, 0, "0"}}, "0"},
    {"negative_number", -255, 8, {{-255, -31, "7"}, {-31, -3, "7"}, {-3, 0, "3"}}, "-377"},
    {"negative_base", 10, -3, {{10, -3, "1"}, {-3, 1, "0"}, {1, 0, "1"}}, "101"},
    {"negative_in_negative_base", -1, -2, {{-1, 1, "1"}, {1, 0, "1"}}, "11"},
    {"most_negative_base", 5, kMin, {{5, 0, "5"}}, "5"},
    {"most_negative_base_negative_number",
     -1,
     kMin,
     {{-1, 1, "2147483647"}, {1, 0, "1"}},
     "12147483647"},
    {"most_negative_base_of_itself", kMin, kMin, {{kMin, 1, "0"}, {1, 0, "1"}}, "10"},
    {"largest_base", 7, kMax, {{7, 0, "7"}}, "7"},
    {"largest_in_largest_base", kMax, kMax, {{kMax, 1, "0"}, {1, 0, "1"}}, "10"},
    {"base_zero_guarded", 5, 0, {}, ""},
    {"base_one_guarded", 5, 1, {}, ""},
    {"base_minus_one_guarded", 5, -1, {}, ""},
};

// The case name becomes part of the test name, so it must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ConvertTest, testing::ValuesIn(kConversionCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ConvertBySuccessiveDivision, DigitsOfLongConversions) {
    struct Row {
        std::int32_t number;
        std::int32_t base;
        const char* digits;
    };
    // In base -2 the places alternate in sign, so kMin is a single 1 at place 31 without a minus,
    // and kMax needs 33 digits: 2^32 - 2^31 - 2 + 1 = 2147483647.
    for (const Row row :
         {Row{kMax, 16, "7FFFFFFF"}, Row{kMax, 36, "ZIK0ZJ"}, Row{kMin, 16, "-80000000"},
          Row{kMin, 2, "-10000000000000000000000000000000"},
          Row{kMin, -2, "10000000000000000000000000000000"},
          Row{kMax, -2, "110000000000000000000000000000011"}}) {
        EXPECT_EQ(ConvertBySuccessiveDivision(row.number, row.base).digits, row.digits)
            << row.number << " in base " << row.base;
    }
}

TEST(ConvertBySuccessiveDivision, LargestInBinaryIsThirtyOneOnes) {
    const auto result = ConvertBySuccessiveDivision(kMax, 2);
    EXPECT_EQ(result.digits, std::string(31, '1'));
    ASSERT_EQ(result.steps.size(), 31u);
    EXPECT_EQ(result.steps.front(), (TDivisionStep{kMax, kMax / 2, "1"}));
    EXPECT_EQ(result.steps.back(), (TDivisionStep{1, 0, "1"}));
}

TEST(ConvertBySuccessiveDivision, SmallestInBinaryHasThirtyTwoSteps) {
    const auto result = ConvertBySuccessiveDivision(kMin, 2);
    // kMin is -2^31, so 31 halvings leave remainder 0, and one more step takes -1 to quotient 0
    // with digit 1.
    ASSERT_EQ(result.steps.size(), 32u);
    EXPECT_EQ(result.steps.front(), (TDivisionStep{kMin, kMin / 2, "0"}));
    EXPECT_EQ(result.steps.back(), (TDivisionStep{-1, 0, "1"}));
}

// Reads digits back the way a person checks them: value of each place times the base.
std::int64_t ReadBack(const std::string& digits, std::int32_t base) {
    // 64 bits are needed because -80000000 in base 16 reaches 2147483648 before the sign is
    // applied, one more than int32 holds.
    std::int64_t value = 0;
    std::size_t pos = digits[0] == '-' ? 1 : 0;
    for (; pos < digits.size(); ++pos) {
        const char c = digits[pos];
        // One character is taken as one digit, which holds only while the magnitude of the base is
        // at most 36.
        const int digit = c <= '9' ? c - '0' : c - 'A' + 10;
        value = value * base + digit;
    }
    return digits[0] == '-' ? -value : value;
}

TEST(ConvertBySuccessiveDivision, DigitsReadBackToTheNumberInEveryBase) {
    std::vector<std::int32_t> numbers = {kMin, kMin + 1, -1000, -36, -1, 0, 1, 35, 36, kMax};
    // The counter is 64-bit so that the last addition can pass kMax without overflow; the stride
    // of 104414813 adds 42 values.
    for (std::int64_t v = kMin; v <= kMax; v += 104729LL * 997) {
        numbers.push_back(static_cast<std::int32_t>(v));
    }
    for (std::int32_t magnitude = 2; magnitude <= 36; ++magnitude) {
        for (const std::int32_t base : {magnitude, -magnitude}) {
            for (const std::int32_t number : numbers) {
                const auto result = ConvertBySuccessiveDivision(number, base);
                ASSERT_EQ(ReadBack(result.digits, base), number)
                    << number << " in base " << base << " gave " << result.digits;
                for (const auto& step : result.steps) {
                    ASSERT_EQ(step.digit.size(), 1u);
                }
            }
        }
    }
}

TEST(DigitText, WritesLettersOnlyFromTenToThirtyFive) {
    EXPECT_EQ(DigitText(0), "0");
    EXPECT_EQ(DigitText(9), "9");
    EXPECT_EQ(DigitText(10), "A");
    EXPECT_EQ(DigitText(35), "Z");
    EXPECT_EQ(DigitText(36), "36");
    EXPECT_EQ(DigitText(45), "45");
}

TEST(FormatStepLine, PutsColumnsAtFixedPlaces) {
    // 255, 3 spaces fill, 2 separating; 31, 4 fill, 2 separating; 7, 5 fill.
    EXPECT_EQ(FormatStepLine({255, 31, "7"}), "255     31      7     ");
    EXPECT_EQ(FormatStepLine({255, 31, "7"}).size(), 22u);
    EXPECT_EQ(FormatStepLine({-12345, -1234, "49"}), "-12345  -1234   49    ");
}

// A value wider than its 6-character column is not cut: ten digits and two separating spaces put
// the second column at 12 instead of 8.
TEST(FormatStepLine, LongValuesPushTheRestRight) {
    const auto line = FormatStepLine({kMax, kMax / 2, "1"});
    EXPECT_EQ(line, "2147483647  1073741823  1     ");
    EXPECT_EQ(line.find("1073741823"), 12u);
    EXPECT_EQ(FormatStepLine({-1, 1, "2147483647"}), "-1      1       2147483647");
}

}  // namespace

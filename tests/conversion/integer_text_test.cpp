/*
 * Pins down how 32-bit integers are read from text, written back to text and padded into fields. A
 * table of inputs drives ParseIntegerText, which answers with an empty optional when it refuses;
 * IntegerFromText is then checked for turning such a refusal into an exception that quotes the
 * input. The writing side is compared with literals and also read back through the parser, so a
 * failed round trip can come from either direction.
 */
#include "conversion/conversion.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

using conversion::EConvertError;
using conversion::IntegerFromText;
using conversion::IntegerToText;
using conversion::PadField;
using conversion::ParseIntegerText;

constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

struct ParseCase {
    const char* name;
    const char* text;
    // An empty optional means the text must be refused, which keeps a refusal apart from a text
    // that reads as 0.
    std::optional<std::int32_t> expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of its raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseIntegerTextTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseIntegerTextTest, ReadsTheTextByTheExactRules) {
    EXPECT_EQ(ParseIntegerText(GetParam().text), GetParam().expected)
        << '"' << GetParam().text << '"';
}

// Hexadecimal is read as a 32-bit pattern, and a minus then negates it modulo 2^32: $FFFFFFFF is
// -1, -$FFFFFFFF is 1, and -$80000000 stays the smallest value. The limit there is eight
// significant digits, with leading zeros free. Decimal is limited by value and sign together, so
// 2147483648 is refused but -2147483648 is accepted.
const ParseCase kParseCases[] = {
    {"empty", "", std::nullopt},
    {"zero", "0", 0},
    {"leading_zeros", "007", 7},
    {"leading_blanks", "  42", 42},
    {"trailing_blank", "42 ", std::nullopt},
    {"only_blanks", "   ", std::nullopt},
    {"tab_is_not_a_blank", "\t42", std::nullopt},
    {"line_feed_is_not_a_blank", "\n42", std::nullopt},
    {"plus", "+5", 5},
    {"minus", "-5", -5},
    {"blank_after_sign", "- 5", std::nullopt},
    {"blank_between_digits", "1 2", std::nullopt},
    {"two_signs", "--5", std::nullopt},
    {"plus_minus", "+-5", std::nullopt},
    {"plus_alone", "+", std::nullopt},
    {"minus_alone", "-", std::nullopt},
    {"blanks_then_sign", "  -5", -5},
    {"sign_after_digits", "5-", std::nullopt},
    {"dollar_hex", "$1F", 31},
    {"x_hex", "x1f", 31},
    {"capital_x_hex", "X1F", 31},
    {"zero_x_hex", "0x1F", 31},
    {"zero_capital_x_hex", "0X1f", 31},
    {"negative_hex", "-$10", -16},
    {"plus_hex", "+$10", 16},
    {"dollar_alone", "$", std::nullopt},
    {"x_alone", "x", std::nullopt},
    {"zero_x_alone", "0x", std::nullopt},
    {"sign_after_prefix", "$-1", std::nullopt},
    {"two_prefixes", "0x$1", std::nullopt},
    {"eight_f_is_minus_one", "$FFFFFFFF", -1},
    {"hex_top_bit", "$80000000", kMin},
    {"negated_hex_top_bit", "-$80000000", kMin},
    {"negated_eight_f", "-$FFFFFFFF", 1},
    {"nine_significant_hex_digits", "$100000000", std::nullopt},
    {"many_leading_hex_zeros", "$000000000000FFFFFFFF", -1},
    {"hex_letter_beyond_f", "$1G", std::nullopt},
    {"largest", "2147483647", kMax},
    {"one_beyond_largest", "2147483648", std::nullopt},
    {"smallest", "-2147483648", kMin},
    {"one_beyond_smallest", "-2147483649", std::nullopt},
    {"ten_digits_far_beyond", "9999999999", std::nullopt},
    {"eleven_digits", "21474836470", std::nullopt},
    // A guard that let the value wrap at 2^32 would read these as 0 and 3.
    {"two_to_the_32", "4294967296", std::nullopt},
    {"two_to_the_32_plus_3", "4294967299", std::nullopt},
    {"minus_two_to_the_32", "-4294967296", std::nullopt},
    {"many_leading_zeros_at_limit", "000000000002147483647", kMax},
    {"letter_after_digit", "1a", std::nullopt},
    {"letter_after_zero", "0a", std::nullopt},
    {"decimal_point", "1.5", std::nullopt},
    {"comma", "1,5", std::nullopt},
    {"cyrillic_letter", "1\xD0\xB0", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Table, ParseIntegerTextTest, testing::ValuesIn(kParseCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ParseIntegerText, EmbeddedNulIsAnOtherCharacter) {
    // The explicit length 3 keeps the zero byte inside the view; built from the pointer alone, the
    // view would end after the 1. The literal is in two pieces because \02 in one piece would be a
    // single octal escape.
    EXPECT_EQ(ParseIntegerText(std::string_view("1\0"
                                                "2",
                                                3)),
              std::nullopt);
}

TEST(IntegerFromText, FailureNamesTheTextAsGiven) {
    struct Row {
        const char* text;
        const char* message;
    };
    for (const Row row : {Row{"", "'' is not a valid integer value"},
                          Row{" 1x", "' 1x' is not a valid integer value"},
                          Row{"2147483648", "'2147483648' is not a valid integer value"}}) {
        try {
            IntegerFromText(row.text);
            // Reached only when the call returned, so a missing exception fails the row instead of
            // passing silently.
            ADD_FAILURE() << "no failure for '" << row.text << "'";
        } catch (const EConvertError& error) {
            EXPECT_STREQ(error.what(), row.message);
        }
    }
    EXPECT_EQ(IntegerFromText("$FF"), 255);
}

TEST(IntegerToText, WritesPlainDecimal) {
    EXPECT_EQ(IntegerToText(0), "0");
    EXPECT_EQ(IntegerToText(-7), "-7");
    EXPECT_EQ(IntegerToText(kMax), "2147483647");
    EXPECT_EQ(IntegerToText(kMin), "-2147483648");
}

TEST(IntegerToText, ReadsBackToTheSameValue) {
    // The counter is 64-bit because the last step goes beyond kMax, which would overflow a 32-bit
    // one. The step of 458759 gives 9363 values and stops 65537 short of kMax, so the loop below
    // adds the limits and the values around zero.
    for (std::int64_t v = kMin; v <= kMax; v += 65537 * 7) {
        const auto value = static_cast<std::int32_t>(v);
        EXPECT_EQ(ParseIntegerText(IntegerToText(value)), value);
    }
    for (const std::int32_t value : {kMin, kMin + 1, -1, 0, 1, kMax - 1, kMax}) {
        EXPECT_EQ(ParseIntegerText(IntegerToText(value)), value);
    }
}

TEST(PadField, FillsToWidthAndNeverCuts) {
    EXPECT_EQ(PadField("7", 6), "7     ");
    EXPECT_EQ(PadField("", 6), "      ");
    EXPECT_EQ(PadField("123456", 6), "123456");
    EXPECT_EQ(PadField("1234567890", 6), "1234567890");
    // Width is in characters: a two-byte Cyrillic letter counts once.
    EXPECT_EQ(PadField("\xD0\x96", 3), "\xD0\x96  ");
}

}  // namespace

/*
 * Checks the reading of a number typed by a learner in a given base: either a WrittenNumber comes
 * back, or a refusal with a character position and a Ukrainian message. A table fixes single
 * inputs, their messages and which fault is reported when there are several. The remaining tests
 * go the other way round: they write sampled values with WorkOut and its related functions, feed
 * the text to ReadWrittenNumber and expect the same digits and value, or a refusal one step
 * outside the 32-bit range. Up to base 36 digits are written together; beyond it they are
 * separated by spaces.
 */
#include "conversion/written_number.h"

#include "conversion/conversion.h"
#include "conversion/explanation.h"
#include "conversion/learner_text.h"
#include "conversion/working.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using conversion::ReadWrittenNumber;
using conversion::WrittenNumber;

constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

// These texts are compared character for character with what the reader returns, so a change of
// wording there has to be repeated here.
const std::string kOutOfRange = "Число виходить за межі від -2147483648 до 2147483647.";
const std::string kNoDigit = "Немає жодної цифри: запишіть число.";
// Only the beginning of a message, ending in a space; each Cyrillic case appends its own second
// half.
const std::string kSwitchLayout = "Перемкніть розкладку клавіатури на англійську: ";

// Builds the expected result. Digits are values, not characters, with the most significant first,
// and leading zeros are left out of them and counted in droppedZeros.
WrittenNumber Number(std::int32_t base, bool minus, std::vector<std::int64_t> digits,
                     std::size_t droppedZeros, std::int32_t value) {
    return {base, minus, std::move(digits), droppedZeros, value};
}

// In base 2, 31 ones make 2^31 - 1, which is kMax.
std::vector<std::int64_t> Ones(std::size_t count) {
    return std::vector<std::int64_t>(count, 1);
}

// Gives the base raised to the number of zeros. With 31 zeros that is 2^31 in base 2, which needs
// a minus to fit in 32 bits, and already kMin in base -2.
std::vector<std::int64_t> OneThenZeros(std::size_t zeros) {
    std::vector<std::int64_t> digits(zeros + 1, 0);
    digits[0] = 1;
    return digits;
}

// A message that quotes the learner's text does it through Quoted(), whatever that writes.
std::string NotADigit(const std::string& shown, std::size_t symbol) {
    // The symbol is counted from 1, as the learner sees it, while ReadCase::position counts from
    // 0. The point in "3.7" is therefore position 1 and symbol 2.
    return "«" + conversion::Quoted(shown) + "» — не цифра (символ " + std::to_string(symbol) +
           ").";
}

struct ReadCase {
    const char* name;
    std::string text;
    std::int32_t base;
    // Decides which kind of case this is: with a number, position and message are ignored; with
    // nullopt, both are compared.
    std::optional<WrittenNumber> number;
    std::size_t position = 0;  // a refusal's, and its message
    std::string message = {};
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadWrittenNumberTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadWrittenNumberTest, ReadsOrRefusesAtTheFirstFault) {
    const auto& c = GetParam();
    const auto read = ReadWrittenNumber(c.text, c.base);
    if (c.number) {
        // Fatal, because the next line dereferences the optional. The reader's message is streamed
        // to show why it refused.
        ASSERT_TRUE(read.number) << read.message;
        EXPECT_EQ(*read.number, *c.number);
        EXPECT_EQ(read.message, "");
    } else {
        // Reading the value here is valid: GoogleTest evaluates the streamed part only when the
        // assertion fails, which is when a number is present.
        ASSERT_FALSE(read.number) << read.number->value;
        // Counts characters, not bytes. In the case "characters_not_bytes" the Unicode minus takes
        // three bytes, so the question mark is at position 4 although its byte offset is 6.
        EXPECT_EQ(read.position, c.position);
        EXPECT_EQ(read.message, c.message);
    }
}

// Where an input has several faults, the order of checks shows. A minus in a negative base comes
// before any digit fault, so "-9" in base -3 is refused at the minus. Faulty digits are then met
// from left to right: "9." in base 8 complains about the 9. Range comes last, so forty ones and a
// 2 in base 2 are refused for the 2. Leading zeros are dropped but one digit stays, so "000" gives
// {0} with two dropped; beyond base 36 a zero inside a group, as in "045", is not counted.
const ReadCase kReadCases[] = {
    {"octal", "377", 8, Number(8, false, {3, 7, 7}, 0, 255)},
    {"leading_zero", "0377", 8, Number(8, false, {3, 7, 7}, 1, 255)},
    {"spaces_around_and_between", "  1111 1111  ", 2, Number(2, false, Ones(8), 0, 255)},
    {"lowercase_letters", "ff", 16, Number(16, false, {15, 15}, 0, 255)},
    {"uppercase_letters", "FF", 16, Number(16, false, {15, 15}, 0, 255)},
    {"mixed_case_letters", "bEe", 16, Number(16, false, {11, 14, 14}, 0, 3054)},
    {"ascii_minus", "-377", 8, Number(8, true, {3, 7, 7}, 0, -255)},
    {"unicode_minus", "\u2212377", 8, Number(8, true, {3, 7, 7}, 0, -255)},
    {"minus_with_spaces_after_it", " -  3 77 ", 8, Number(8, true, {3, 7, 7}, 0, -255)},
    {"minus_before_leading_zeros", "-00377", 8, Number(8, true, {3, 7, 7}, 2, -255)},
    {"zero", "0", 8, Number(8, false, {0}, 0, 0)},
    {"minus_zero_has_no_minus", "-0", 8, Number(8, false, {0}, 0, 0)},
    {"zeros_keep_one", "000", 8, Number(8, false, {0}, 2, 0)},
    {"negative_base", "11110", -2, Number(-2, false, {1, 1, 1, 1, 0}, 0, 10)},
    {"groups_beyond_36", "2 55", 256, Number(256, false, {2, 55}, 0, 567)},
    {"letter_group_beyond_36", "1 N 45", 100, Number(100, false, {1, 23, 45}, 0, 12345)},
    {"lowercase_group_and_zeros", "  0 1  n 045 ", 100, Number(100, false, {1, 23, 45}, 1, 12345)},
    {"most_negative_in_base_2", "-1" + std::string(31, '0'), 2,
     Number(2, true, OneThenZeros(31), 0, kMin)},
    {"most_negative_in_base_minus_2", "1" + std::string(31, '0'), -2,
     Number(-2, false, OneThenZeros(31), 0, kMin)},
    {"most_negative_in_base_16", "-80000000", 16,
     Number(16, true, {8, 0, 0, 0, 0, 0, 0, 0}, 0, kMin)},
    {"largest_in_base_2", std::string(31, '1'), 2, Number(2, false, Ones(31), 0, kMax)},
    {"most_negative_in_itself", "1 0", kMin, Number(kMin, false, {1, 0}, 0, kMin)},
    {"largest_in_itself", "1 0", kMax, Number(kMax, false, {1, 0}, 0, kMax)},
    // No digit: where the digits should start.
    {"empty", "", 8, std::nullopt, 0, kNoDigit},
    {"only_spaces", "   ", 8, std::nullopt, 3, kNoDigit},
    {"only_a_minus", " - ", 8, std::nullopt, 3, kNoDigit},
    {"only_a_minus_in_negative_base", "\u2212", -3, std::nullopt, 1, kNoDigit},
    // Not a digit, in characters from 0; the learner reads them from 1.
    {"point", "3.7", 8, std::nullopt, 1, NotADigit(".", 2)},
    {"plus_sign", "+377", 8, std::nullopt, 0, NotADigit("+", 1)},
    {"second_minus", "--377", 8, std::nullopt, 1,
     "Мінус може стояти лише перед числом (символ 2)."},
    {"minus_between_digits", "3\u221277", 8, std::nullopt, 1,
     "Мінус може стояти лише перед числом (символ 2)."},
    {"tab_between_digits", "3\t77", 8, std::nullopt, 1, NotADigit("\t", 2)},
    {"no_break_space", "3\u00A077", 8, std::nullopt, 1, NotADigit("\u00A0", 2)},
    {"invalid_utf8_byte",
     "3\xFF"
     "77",
     8, std::nullopt, 1, NotADigit("\xFF", 2)},
    {"truncated_utf8_sequence", "37\xD0", 8, std::nullopt, 2, NotADigit("\xD0", 3)},
    {"characters_not_bytes", "  \u22123?7", 8, std::nullopt, 4, NotADigit("?", 5)},
    {"accented_letter", "F\u00E9", 16, std::nullopt, 1, NotADigit("\u00E9", 2)},
    // Cyrillic, where a Latin letter was meant.
    {"cyrillic_es", "\u0421", 16, std::nullopt, 0,
     kSwitchLayout + "це кирилична літера «С»; потрібна латинська C (символ 1)."},
    {"cyrillic_small_es_after_minus", "\u2212\u04411", 16, std::nullopt, 1,
     kSwitchLayout + "це кирилична літера «с»; потрібна латинська c (символ 2)."},
    {"cyrillic_ve", "1\u0412", 16, std::nullopt, 1,
     kSwitchLayout + "це кирилична літера «В»; потрібна латинська B (символ 2)."},
    {"cyrillic_en", "\u041D", 36, std::nullopt, 0,
     kSwitchLayout + "це кирилична літера «Н»; потрібна латинська H (символ 1)."},
    {"cyrillic_u", "\u0443", 36, std::nullopt, 0,
     kSwitchLayout + "це кирилична літера «у»; потрібна латинська y (символ 1)."},
    {"ukrainian_i", "\u0456", 36, std::nullopt, 0,
     kSwitchLayout + "це кирилична літера «і»; потрібна латинська i (символ 1)."},
    {"cyrillic_zhe_has_no_twin", "\u0416", 36, std::nullopt, 0,
     kSwitchLayout + "«Ж» — кирилична літера (символ 1)."},
    {"cyrillic_ef_has_no_twin", "\u0424A", 16, std::nullopt, 0,
     kSwitchLayout + "«Ф» — кирилична літера (символ 1)."},
    {"cyrillic_before_too_large", "3\u04219", 8, std::nullopt, 1,
     kSwitchLayout + "це кирилична літера «С»; потрібна латинська C (символ 2)."},
    {"cyrillic_group_beyond_36", "1 \u0421 45", 100, std::nullopt, 2,
     kSwitchLayout + "це кирилична літера «С»; потрібна латинська C (символ 3)."},
    // A digit not below the base's size.
    {"nine_in_octal", "397", 8, std::nullopt, 1,
     "Цифра «9» не належить системі з основою 8 (символ 2)."},
    {"letter_too_large", "FG", 16, std::nullopt, 1,
     "Цифра «G» (16) не належить системі з основою 16 (символ 2)."},
    {"letter_in_decimal", "2x5", 10, std::nullopt, 1,
     "Цифра «x» (33) не належить системі з основою 10 (символ 2)."},
    {"two_in_base_minus_2", "1210", -2, std::nullopt, 1,
     "Цифра «2» не належить системі з основою -2 (символ 2)."},
    {"too_large_before_not_a_digit", "9.", 8, std::nullopt, 0,
     "Цифра «9» не належить системі з основою 8 (символ 1)."},
    {"group_of_the_base", "1 100 45", 100, std::nullopt, 2,
     "Цифра «100» не належить системі з основою 100 (символ 3)."},
    {"run_together_groups", "12345", 100, std::nullopt, 0,
     "Цифра «12345» не належить системі з основою 100 (символ 1)."},
    {"endless_group", "1 " + std::string(300, '9'), 100, std::nullopt, 2,
     "Цифра «" + conversion::Quoted(std::string(300, '9')) +
         "» не належить системі з основою 100 (символ 3)."},
    // Beyond 36, a group that is neither a decimal number nor one letter.
    {"mixed_group", "1 2x 45", 100, std::nullopt, 2,
     "«2x» — не цифра: у системі з основою 100 цифри — десяткові числа від 0 до 99 або окремі "
     "латинські літери, відокремлені пробілами (символ 3)."},
    {"long_cyrillic_group", "1 \u0421\u0421", -40, std::nullopt, 2,
     "«СС» — не цифра: у системі з основою -40 цифри — десяткові числа від 0 до 39 або окремі "
     "латинські літери, відокремлені пробілами (символ 3)."},
    // A minus in a negative base, at the minus, before any fault in the digits.
    {"minus_in_negative_base", "-11110", -2, std::nullopt, 0,
     "У системі з від'ємною основою число записують без мінуса (символ 1)."},
    {"unicode_minus_in_negative_base", "  \u221212", -3, std::nullopt, 2,
     "У системі з від'ємною основою число записують без мінуса (символ 3)."},
    {"minus_before_a_bad_digit", "-9", -3, std::nullopt, 0,
     "У системі з від'ємною основою число записують без мінуса (символ 1)."},
    {"minus_before_zero_in_negative_base", "-0", -3, std::nullopt, 0,
     "У системі з від'ємною основою число записують без мінуса (символ 1)."},
    // Beyond 32 bits, at the first digit.
    {"two_to_31_in_base_2", "1" + std::string(31, '0'), 2, std::nullopt, 0, kOutOfRange},
    {"below_most_negative_in_base_2", " - 1" + std::string(30, '0') + "1", 2, std::nullopt, 3,
     kOutOfRange},
    {"top_bit_is_no_sign", "80000000", 16, std::nullopt, 0, kOutOfRange},
    {"two_to_31_in_base_minus_2", "11" + std::string(31, '0'), -2, std::nullopt, 0, kOutOfRange},
    {"beyond_in_largest_base", "1 1", kMax, std::nullopt, 0, kOutOfRange},
    {"beyond_in_most_negative_base", "1 0 0", kMin, std::nullopt, 0, kOutOfRange},
    {"zeros_then_too_many_digits", "00" + std::string(200, '1'), -2, std::nullopt, 0, kOutOfRange},
    {"fault_after_too_many_digits_wins", std::string(40, '1') + "2", 2, std::nullopt, 40,
     "Цифра «2» не належить системі з основою 2 (символ 41)."},
};

INSTANTIATE_TEST_SUITE_P(Table, ReadWrittenNumberTest, testing::ValuesIn(kReadCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Edges of the 32-bit range and of each base's places, random values and dense small ranges.
std::vector<std::int32_t> SampleValues() {
    std::vector<std::int32_t> values = {kMin, kMin + 1, kMin + 2, kMax, kMax - 1, kMax - 2};
    for (std::int32_t v = -300; v <= 300; ++v) {
        values.push_back(v);
    }
    // Runs over 2, 6, 18 and so on up to 774840978. The counter is 64-bit because the next
    // product, 2324522934, no longer fits in 32 bits; the neighbours pushed below all do.
    for (std::int64_t power = 2; power < kMax; power *= 3) {
        for (const std::int64_t v : {power - 1, power, power + 1, -power - 1, -power, 1 - power}) {
            values.push_back(static_cast<std::int32_t>(v));
        }
    }
    // The fixed seed makes a run repeatable with the same standard library. Another library may
    // map the generator's output to different values, so no expectation should rely on particular
    // ones.
    std::mt19937 random(19);
    // Both bounds are inclusive, so the whole 32-bit range can be drawn.
    std::uniform_int_distribution<std::int32_t> any(kMin, kMax);
    for (int i = 0; i < 300; ++i) {
        values.push_back(any(random));
    }
    return values;
}

std::vector<std::int32_t> SampleBases() {
    std::vector<std::int32_t> bases;
    for (std::int32_t b = -40; b <= 40; ++b) {
        // Leaves out -1, 0 and 1, for which WorkOut returns no digits and there would be nothing
        // to read back.
        if (conversion::HasPositionalNotation(b)) {
            bases.push_back(b);
        }
    }
    for (const std::int32_t b : {100, -100, 1000, 65536, -65537, kMax, kMax - 1, kMin, kMin + 1}) {
        bases.push_back(b);
    }
    return bases;
}

// The main window's result field, or beyond base 36 the digits one space apart.
std::string ResultFieldDigits(std::int32_t value, std::int32_t base) {
    // Compares against both ends instead of taking the magnitude, which would overflow for kMin.
    if (base >= -36 && base <= 36) {
        return conversion::ConvertBySuccessiveDivision(value, base).digits;
    }
    return conversion::SpacedDigits(conversion::WorkOut(value, base));
}

// Touches only A to Z, so the minus, spaces and decimal groups stay as they are: "1 N 45" becomes
// "1 n 45", which has to read the same.
std::string Lowercase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// Two zeros after the minus, each a digit of its own beyond base 36.
std::string WithTwoZeros(const std::string& digits, std::int32_t base) {
    // The zeros must follow a minus, not precede it: "-377" becomes "-00377", and "1 N 45" in base
    // 100 becomes "0 0 1 N 45". For the value 0 the text is "000", of which two zeros are dropped
    // and one stays.
    const std::size_t sign = digits.starts_with('-') ? 1 : 0;
    const std::string zeros = base >= -36 && base <= 36 ? "00" : "0 0 ";
    return digits.substr(0, sign) + zeros + digits.substr(sign);
}

// Reads the text and compares the whole result, not just the value, with one built from WorkOut.
void ExpectReadsBack(const std::string& text, std::int32_t value, std::int32_t base,
                     std::size_t droppedZeros) {
    const auto read = ReadWrittenNumber(text, base);
    // A fatal failure leaves only this helper, not the calling test, which is why the caller looks
    // at HasFailure().
    ASSERT_TRUE(read.number) << "«" << text << "» in base " << base << ": " << read.message;
    const auto working = conversion::WorkOut(value, base);
    std::vector<std::int64_t> digits;
    // Rows start with the least significant digit, so walking them backwards puts the most
    // significant first, as a WrittenNumber keeps them.
    for (auto row = working.rows.rbegin(); row != working.rows.rend(); ++row) {
        digits.push_back(row->digitValue);
    }
    // The expected minus comes from the working rather than from the value's sign, because a
    // negative value in a negative base has none.
    EXPECT_EQ(*read.number, Number(base, working.minus, digits, droppedZeros, value))
        << "«" << text << "» in base " << base;
}

// Each pair of value and base is read in four spellings: as shown, in lowercase, with two extra
// zeros, and as WrittenDigits gives it. All four must lead to the same digits, and only the third
// reports dropped zeros.
TEST(ReadWrittenNumber, TheResultFieldsDigitsReadBackToTheirValueInEveryBase) {
    const auto values = SampleValues();
    for (const std::int32_t base : SampleBases()) {
        for (const std::int32_t value : values) {
            const std::string digits = ResultFieldDigits(value, base);
            ExpectReadsBack(digits, value, base, 0);
            ExpectReadsBack(Lowercase(digits), value, base, 0);
            ExpectReadsBack(WithTwoZeros(digits, base), value, base, 2);
            ExpectReadsBack(conversion::WrittenDigits(value, base), value, base, 0);
            // Stops at the first pair that fails. With 87 bases and about a thousand values, one
            // defect could otherwise print a flood of messages.
            if (HasFailure()) {
                return;
            }
        }
    }
}

// The value one past either end of the range, written in the base, is refused at its first
// digit.
TEST(ReadWrittenNumber, OnePastTheRangeIsRefusedInEveryBase) {
    for (const std::int32_t base : SampleBases()) {
        // Widened before adding or subtracting, since both results, 2147483648 and -2147483649,
        // lie outside 32 bits.
        for (const std::int64_t beyond : {std::int64_t{kMax} + 1, std::int64_t{kMin} - 1}) {
            // WorkOut accepts 64-bit numbers, so it can write a value that the reader must refuse.
            const auto working = conversion::WorkOut(beyond, base);
            const std::string text =
                base >= -36 && base <= 36 ? working.digits : conversion::SpacedDigits(working);
            const auto read = ReadWrittenNumber(text, base);
            EXPECT_FALSE(read.number) << text << " in base " << base;
            // The position is that of the first digit, not of the minus. With a positive base the
            // negative value starts with a minus, so its first digit is at 1; with a negative base
            // there is no sign and it is at 0.
            EXPECT_EQ(read.position, working.minus ? 1u : 0u) << text << " in base " << base;
            EXPECT_EQ(read.message, kOutOfRange) << text << " in base " << base;
        }
    }
}

}  // namespace

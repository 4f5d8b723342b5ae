/*
 * Tests the checking of a learner's work on a base conversion: CheckAnswer judges a typed answer,
 * and CheckWorking judges the rows of a successive division. Two tables fix the verdict, the place
 * of the mistake and parts of the Ukrainian message for single cases. Sweeps then build right
 * answers and rows from WorkOut over many numbers and bases, expect them to be accepted, and
 * expect shortened or altered versions to be judged accordingly. Several tests also search the
 * messages to make sure that they do not give the solution away.
 */
#include "conversion/self_check.h"

#include "conversion/working.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using conversion::AnswerVerdict;
using conversion::CheckAnswer;
using conversion::CheckWorking;
using conversion::DivisionColumn;
using conversion::LearnerRow;
using conversion::WorkingVerdict;
using conversion::WorkOut;

// Negating this value in 32 bits would overflow, so the tests widen a number to std::int64_t
// before they take its magnitude.
constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

// Joins copies with nothing between them, so a separator has to be part of the text, as in the
// answer of 200 large digits where each copy ends in a space.
std::string Repeated(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// A negative number in a positive base with its minus, or any other, as the learner should write
// it: beyond base 36 the digits as decimal numbers, one space apart.
std::string RightAnswer(const conversion::Working& working) {
    // Within these limits one character is enough for each digit, as 0 to 9 and A to Z make 36
    // symbols, and the digits can stand side by side.
    if (working.base >= -36 && working.base <= 36) {
        return working.digits;
    }
    std::string text = working.minus ? "-" : "";
    // The division finds the last digit first, so the rows are walked backwards. For 12345 in base
    // 100 the remainders come as 45, 23, 1 and the text becomes 1 23 45. The space is left out
    // after the final digit.
    for (auto row = working.rows.rbegin(); row != working.rows.rend(); ++row) {
        text += std::to_string(row->digitValue);
        text += row + 1 == working.rows.rend() ? "" : " ";
    }
    return text;
}

// Turns the rows of a working into the text cells a learner would type, in the order dividend,
// quotient, remainder, digit. Negative values keep their minus, so a signed working gives signed
// cells, while one started from the magnitude gives cells without a sign.
std::vector<LearnerRow> RightRows(const conversion::Working& working) {
    std::vector<LearnerRow> rows;
    for (const auto& row : working.rows) {
        rows.push_back({std::to_string(row.dividend), std::to_string(row.quotient),
                        std::to_string(row.remainder), row.digit});
    }
    return rows;
}

// The right digits a message must not give away, or nothing where they cannot be told apart from
// the number itself (the task is no secret) or are too short to look for.
std::optional<std::string> SecretDigits(std::int32_t number, std::int32_t base) {
    const std::string right = RightAnswer(WorkOut(number, base));
    const std::string digits = right.starts_with("-") ? right.substr(1) : right;
    // Widened first, because the magnitude of the smallest 32-bit number is 2147483648.
    const std::int64_t magnitude = number < 0 ? -std::int64_t{number} : number;
    // Base 10 shows why the comparison is needed: 255 there is 255, and a message may well name
    // the number of the task. A string of one or two digits could turn up by chance, for instance
    // as part of a row number, a power or a sum.
    if (digits.size() < 3 || digits == std::to_string(magnitude)) {
        return std::nullopt;
    }
    return digits;
}

// Table rows without nested braces, which the formatter would spread one value to a line.
template <typename... Words>
std::vector<std::string> Says(Words... words) {
    // Each argument becomes a std::string, so a table row can list any number of fragments that
    // must all occur in the message.
    return {std::string(words)...};
}

// Cells left out are empty, so R() is a blank row and R with three arguments has an empty digit
// cell. The parameters are taken by value and moved into the row.
LearnerRow R(std::string dividend = "", std::string quotient = "", std::string remainder = "",
             std::string digit = "") {
    return {std::move(dividend), std::move(quotient), std::move(remainder), std::move(digit)};
}

// Each argument must be a LearnerRow or convert to one. Rows() with no arguments gives an empty
// list, which stands for a learner who has written nothing.
template <typename... Row>
std::vector<LearnerRow> Rows(Row... rows) {
    return {rows...};
}

// One typed answer and the verdict expected for it. The last three members have defaults, so a row
// that cares only about the verdict can end there.
struct AnswerCase {
    const char* name;
    std::int32_t number;
    std::int32_t base;
    std::string answer;
    AnswerVerdict verdict;
    std::size_t position = 0;  // checked for the three verdicts that have one
    // The number the answer stands for, compared only for WrongValue. It stays empty when that
    // number does not fit in 64 bits, so a row for an oversized answer must leave it as
    // std::nullopt and not put in a clipped value.
    std::optional<std::int64_t> value = std::nullopt;
    std::vector<std::string> mentions = {};
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(CheckAnswerTest, GivesTheFirstVerdictThatApplies) {
    const auto& c = GetParam();
    const auto check = CheckAnswer(c.number, c.base, c.answer);
    EXPECT_EQ(check.verdict, c.verdict) << check.message;
    // The position in a row is compared for these verdicts alone; a value given next to any other
    // verdict has no effect on the test.
    if (c.verdict == AnswerVerdict::NotADigit || c.verdict == AnswerVerdict::DigitTooLarge ||
        c.verdict == AnswerVerdict::CyrillicLetter) {
        EXPECT_EQ(check.position, c.position) << check.message;
    }
    if (c.verdict == AnswerVerdict::WrongValue) {
        EXPECT_EQ(check.value, c.value) << check.message;
    }
    for (const auto& words : c.mentions) {
        EXPECT_NE(check.message.find(words), std::string::npos)
            << "«" << words << "» is not in «" << check.message << "»";
    }
    // Checked in both directions: a correct answer must get exactly this message, and no other
    // verdict may use it.
    EXPECT_EQ(check.verdict == AnswerVerdict::Correct, check.message == "Правильно!")
        << check.message;
}

// Many rows fix which verdict wins when several fit. For 10 in base -2 the right answer is 11110,
// as 16 - 8 + 4 - 2 = 10, while 1010 is 10 in base 2 and counts as an ignored sign. 1515 for 255
// in base 16 is two remainders of 15 written as numbers, but 1514 is read as a plain hexadecimal
// value. Beyond base 36, 2Q for 100 in base 37 is accepted because 2 · 37 + 26 = 100 and Q is 26.
const AnswerCase kAnswerCases[] = {
    // Correct, and what reading forgives.
    {"correct", 255, 8, "377", AnswerVerdict::Correct, 0, std::nullopt, Says("Правильно!")},
    {"leading_zeros_are_fine", 255, 8, "0377", AnswerVerdict::Correct},
    {"spaces_around_and_between", 255, 2, "  1111 1111  ", AnswerVerdict::Correct},
    {"lowercase_letters", 255, 16, "ff", AnswerVerdict::Correct},
    {"mixed_case_letters", 3054, 16, "bEe", AnswerVerdict::Correct},
    {"minus_with_spaces_after_it", -255, 8, " -  377", AnswerVerdict::Correct},
    {"unicode_minus", -255, 8, "\u2212377", AnswerVerdict::Correct},
    {"minus_before_zero_is_harmless", 0, 8, "-0", AnswerVerdict::Correct},
    {"minus_before_zero_in_negative_base", 0, -3, "\u22120", AnswerVerdict::Correct},
    // Empty.
    {"empty", 255, 8, "", AnswerVerdict::Empty},
    {"only_spaces", 255, 8, "   ", AnswerVerdict::Empty},
    {"only_a_minus", 255, 8, " - ", AnswerVerdict::Empty},
    {"only_a_unicode_minus", -255, 8, "\u2212", AnswerVerdict::Empty},
    {"zero_is_not_empty", 255, 8, "0", AnswerVerdict::WrongValue, 0, 0},
    // Not a digit, counted in characters and from 0 for the verdict, from 1 for the learner.
    {"point", 255, 8, "3.7", AnswerVerdict::NotADigit, 1, std::nullopt, Says("Символ 2")},
    {"plus_sign", 255, 8, "+377", AnswerVerdict::NotADigit, 0},
    {"second_minus", 255, 8, "--377", AnswerVerdict::NotADigit, 1, std::nullopt, Says("мінус")},
    {"minus_between_digits", 255, 8, "3-77", AnswerVerdict::NotADigit, 1},
    {"tab_between_digits", 255, 8, "3\t77", AnswerVerdict::NotADigit, 1},
    {"no_break_space", 255, 8, "3\u00A077", AnswerVerdict::NotADigit, 1},
    {"invalid_utf8_byte", 255, 8,
     "3\xFF"
     "77",
     AnswerVerdict::NotADigit, 1},
    {"truncated_utf8_sequence", 255, 8, "37\xD0", AnswerVerdict::NotADigit, 2},
    {"leading_spaces_count", 255, 8, "   3?7", AnswerVerdict::NotADigit, 4, std::nullopt,
     Says("Символ 5")},
    {"characters_not_bytes", 255, 8, "  \u22123?7", AnswerVerdict::NotADigit, 4, std::nullopt,
     Says("Символ 5")},
    {"accented_letter", 255, 16, "F\u00E9", AnswerVerdict::NotADigit, 1},
    // Cyrillic, where a Latin letter was meant.
    {"cyrillic_ef_for_a", 170, 16, "\u0424A", AnswerVerdict::CyrillicLetter, 0, std::nullopt,
     Says("кирилична", "розкладку")},
    {"cyrillic_es_after_non_ascii", 3276, 16, "\u2212C\u0421C", AnswerVerdict::CyrillicLetter, 2,
     std::nullopt, Says("Символ 3")},
    {"latin_c_is_no_cyrillic", 3276, 16, "CCC", AnswerVerdict::Correct},
    // Too large for the base; the first problem in the text wins.
    {"nine_in_octal", 255, 8, "397", AnswerVerdict::DigitTooLarge, 1, std::nullopt,
     Says("від 0 до 7")},
    {"g_in_hexadecimal", 255, 16, "FG", AnswerVerdict::DigitTooLarge, 1, std::nullopt, Says("16")},
    {"letter_in_decimal", 255, 10, "2x5", AnswerVerdict::DigitTooLarge, 1},
    {"two_in_base_minus_2", 10, -2, "1210", AnswerVerdict::DigitTooLarge, 1, std::nullopt,
     Says("системи -2", "У системі -2 цифри")},
    {"seven_in_octal_is_fine", 255, 8, "376", AnswerVerdict::WrongValue, 0, 254},
    {"cyrillic_before_too_large", 255, 8, "3\u04219", AnswerVerdict::CyrillicLetter, 1},
    {"too_large_before_cyrillic", 255, 8, "39\u0421", AnswerVerdict::DigitTooLarge, 1},
    {"too_large_before_not_a_digit", 255, 8, "9.", AnswerVerdict::DigitTooLarge, 0},
    // Beyond base 36: groups of decimal digits or single letters.
    {"groups_in_base_100", 12345, 100, "1 23 45", AnswerVerdict::Correct},
    {"letter_group_in_base_100", 12345, 100, "1 N 45", AnswerVerdict::Correct},
    {"lowercase_group_in_base_100", 12345, 100, "  1  n 045 ", AnswerVerdict::Correct},
    {"group_of_the_base", 12345, 100, "1 100 45", AnswerVerdict::DigitTooLarge, 2, std::nullopt,
     Says("Символ 3", "від 0 до 99")},
    {"endless_group", 12345, 100, "1 " + std::string(300, '9'), AnswerVerdict::DigitTooLarge, 2},
    {"mixed_group", 12345, 100, "1 2x 45", AnswerVerdict::NotADigit, 2},
    {"cyrillic_group", 12345, 100, "1 \u0421 45", AnswerVerdict::CyrillicLetter, 2},
    {"long_cyrillic_group", 12345, 100, "1 \u0421\u0421 45", AnswerVerdict::NotADigit, 2},
    {"run_together_groups", 12345, 100, "12345", AnswerVerdict::DigitTooLarge, 0},
    {"groups_in_most_negative_base", kMin, kMin, "1 0", AnswerVerdict::Correct},
    // Beyond base 36 also exactly what the result field shows for the task, and nothing like it.
    {"result_field_with_a_letter", 100, 37, "2Q", AnswerVerdict::Correct},
    {"result_field_run_together", 73, 37, " 136 ", AnswerVerdict::Correct},
    {"result_field_of_a_negative_number", -100, 37, "-2Q", AnswerVerdict::Correct},
    {"result_field_of_another_task", 100, 37, "136", AnswerVerdict::DigitTooLarge, 0},
    {"result_field_in_lowercase", 100, 37, "2q", AnswerVerdict::NotADigit, 0},
    {"result_field_without_its_minus", -100, 37, "2Q", AnswerVerdict::NotADigit, 0},
    // The sign.
    {"missing_minus", -255, 8, "377", AnswerVerdict::MissingMinus, 0, std::nullopt, Says("мінус")},
    {"unexpected_minus", 255, 8, "-377", AnswerVerdict::UnexpectedMinus},
    {"minus_in_negative_base", 10, -2, "-11110", AnswerVerdict::UnexpectedMinus, 0, std::nullopt,
     Says("без знака")},
    {"minus_and_wrong_digits_in_negative_base", 10, -2, "-11", AnswerVerdict::UnexpectedMinus},
    {"no_minus_and_wrong_digits", 255, 8, "376", AnswerVerdict::WrongValue, 0, 254},
    // The base's sign ignored; it comes before the negative base's minus.
    {"ignored_base_sign", 10, -2, "1010", AnswerVerdict::IgnoredBaseSign, 0, std::nullopt,
     Says("у системі 2")},
    {"ignored_base_sign_with_minus", -5, -2, "-101", AnswerVerdict::IgnoredBaseSign},
    {"ignored_base_sign_without_minus", -5, -2, "101", AnswerVerdict::IgnoredBaseSign},
    {"right_in_negative_base", -5, -2, "1111", AnswerVerdict::Correct},
    // Read from the top, whatever the sign, leading zeros included.
    {"read_top_down", 255, 8, "773", AnswerVerdict::ReadTopDown, 0, std::nullopt,
     Says("знизу вгору")},
    {"read_top_down_with_a_minus", 255, 8, "-773", AnswerVerdict::ReadTopDown},
    {"read_top_down_trailing_zeros", 8, 2, "0001", AnswerVerdict::ReadTopDown},
    {"reversed_is_not_the_answer", 5, 2, "1010", AnswerVerdict::WrongValue, 0, 10},
    {"palindrome_with_a_minus_is_a_sign", 5, 2, "-101", AnswerVerdict::UnexpectedMinus},
    // Remainders written as numbers instead of letters.
    {"numbers_for_letters", 255, 16, "1515", AnswerVerdict::NumbersForLetters, 0, std::nullopt,
     Says("15 записують як F")},
    {"numbers_for_letters_spaced", 3000, 16, "11 11 8", AnswerVerdict::NumbersForLetters, 0,
     std::nullopt, Says("11 записують як B")},
    {"numbers_not_for_letters", 255, 16, "1514", AnswerVerdict::WrongValue, 0, 0x1514},
    // The wrong value, read by powers.
    {"wrong_value", 255, 8, "367", AnswerVerdict::WrongValue, 0, 247,
     Says("367 у системі 8 — це 3·8² + 6·8¹ + 7·8⁰ = 247, а не 255")},
    {"wrong_value_negative", -255, 8, "-367", AnswerVerdict::WrongValue, 0, -247, Says("-247")},
    {"wrong_value_eight_digits", 100, 2, "11111111", AnswerVerdict::WrongValue, 0, 255,
     Says("1·2⁷ + 1·2⁶ + 1·2⁵ + 1·2⁴ + 1·2³ + 1·2² + 1·2¹ + 1·2⁰ = 255")},
    {"wrong_value_nine_digits", 100, 2, "101010101", AnswerVerdict::WrongValue, 0, 341,
     Says("101010101 у системі 2 — це 1·2⁸ + 0·2⁷ + 1·2⁶ + … + 1·2² + 0·2¹ + 1·2⁰ = 341")},
    {"wrong_value_negative_base", 10, -2, "111", AnswerVerdict::WrongValue, 0, 3,
     Says("1·(-2)² + 1·(-2)¹ + 1·(-2)⁰ = 3")},
    {"wrong_value_large_base", 12345, 100, "1 23 46", AnswerVerdict::WrongValue, 0, 12346,
     Says("1 23 46 у системі 100 — це 1·100² + 23·100¹ + 46·100⁰ = 12346")},
    {"largest_that_fits", 1, 2, std::string(63, '1'), AnswerVerdict::WrongValue, 0,
     std::numeric_limits<std::int64_t>::max()},
    {"one_past_64_bits", 1, 2, "1" + std::string(63, '0'), AnswerVerdict::WrongValue, 0,
     std::nullopt, Says("завелике")},
    {"most_negative_that_fits", 1, 2, "-1" + std::string(63, '0'), AnswerVerdict::WrongValue, 0,
     std::numeric_limits<std::int64_t>::min()},
    {"two_hundred_binary_digits", 255, 2, std::string(200, '1'), AnswerVerdict::WrongValue, 0,
     std::nullopt, Says("завелике")},
    {"two_hundred_digits_base_minus_2", 255, -2, std::string(200, '1'), AnswerVerdict::WrongValue,
     0, std::nullopt, Says("завелике")},
    {"two_hundred_digits_largest_base", 255, kMax, Repeated("2147483646 ", 200),
     AnswerVerdict::WrongValue, 0, std::nullopt, Says("завелике")},
    // The most negative number, in the bases where it is widest or a sign matters.
    {"most_negative_in_base_2", kMin, 2, "-1" + std::string(31, '0'), AnswerVerdict::Correct},
    {"most_negative_in_base_2_no_minus", kMin, 2, "1" + std::string(31, '0'),
     AnswerVerdict::MissingMinus},
    {"most_negative_in_base_minus_2", kMin, -2, "1" + std::string(31, '0'), AnswerVerdict::Correct},
    // 2^31 in base 2 is the same digits: the right answer comes first.
    {"most_negative_in_base_minus_2_minus", kMin, -2, "-1" + std::string(31, '0'),
     AnswerVerdict::UnexpectedMinus},
    {"most_negative_in_base_16", kMin, 16, "-80000000", AnswerVerdict::Correct},
    {"most_negative_in_base_16_wrong", kMin, 16, "-8000000", AnswerVerdict::WrongValue, 0,
     -0x8000000},
    {"most_negative_in_itself", kMin, kMin, "1 0", AnswerVerdict::Correct},
    {"most_negative_in_itself_reversed", kMin, kMin, "0 1", AnswerVerdict::ReadTopDown},
};

INSTANTIATE_TEST_SUITE_P(Table, CheckAnswerTest, testing::ValuesIn(kAnswerCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The right digits are never given away, unless the learner has written them.
TEST(CheckAnswer, NoMessageStatesTheRightAnswer) {
    for (const auto& c : kAnswerCases) {
        const auto digits = SecretDigits(c.number, c.base);
        // Answers that contain the right digits themselves are passed over, since a message may
        // quote what the learner typed. An example is -377 for 255 in base 8, which is wrong only
        // by its sign.
        if (digits && c.answer.find(*digits) == std::string::npos) {
            EXPECT_EQ(CheckAnswer(c.number, c.base, c.answer).message.find(*digits),
                      std::string::npos)
                << c.name;
        }
    }
}

// The full division of 255 by 8: 8 · 31 + 7, then 8 · 3 + 7, then 8 · 0 + 3. Read from the last
// row up, the digits give 377. The table below copies its rows when it is built, so this constant
// has to be defined above it in the file.
const std::vector<LearnerRow> kOctal255 = {
    {"255", "31", "7", "7"}, {"31", "3", "7", "7"}, {"3", "0", "3", "3"}};

// Swaps one row in a copy and leaves the shared rows as they are. The index counts from 0 and must
// stay below 3, the number of rows.
std::vector<LearnerRow> Octal255With(std::size_t row, LearnerRow replaced) {
    auto rows = kOctal255;
    rows[row] = std::move(replaced);
    return rows;
}

// Appends the second list to the first. Both are copies, so the shared octal rows can be passed in
// and keep their three rows.
std::vector<LearnerRow> Plus(std::vector<LearnerRow> rows, std::vector<LearnerRow> more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// One set of rows and the first mistake expected in it. For a correct working, row and column are
// not looked at.
struct WorkingCase {
    const char* name;
    std::int32_t number;
    std::int32_t base;
    std::vector<LearnerRow> rows;
    WorkingVerdict verdict;
    // Counts from 0 and includes blank rows, so it points at the row as the learner sees it: an
    // extra row that follows three right ones and a blank one has index 4.
    std::size_t row = 0;
    std::size_t column = 0;  // 0 dividend, 1 quotient, 2 remainder, 3 digit
    std::vector<std::string> mentions = {};
};

void PrintTo(const WorkingCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckWorkingTest : public testing::TestWithParam<WorkingCase> {};

TEST_P(CheckWorkingTest, MarksTheFirstWrongCell) {
    const auto& c = GetParam();
    const auto check = CheckWorking(c.number, c.base, c.rows);
    EXPECT_EQ(check.verdict, c.verdict) << check.message;
    // Every verdict other than Correct must point at a cell, even Empty, for which the table
    // expects the dividend of the first row.
    if (c.verdict != WorkingVerdict::Correct) {
        EXPECT_EQ(check.row, c.row) << check.message;
        // Translates the column number of the table into the enumerator. It has to keep the same
        // order as the headings below, since one index selects from both.
        static const DivisionColumn kWritten[] = {DivisionColumn::Dividend,
                                                  DivisionColumn::Quotient,
                                                  DivisionColumn::Remainder, DivisionColumn::Digit};
        EXPECT_EQ(check.column, kWritten[c.column]) << check.message;
        static const char* const kColumns[] = {"Ділене", "Частка", "Остача", "Цифра"};
        // The learner's row number starts at 1, so index 0 is announced as row 1, followed by the
        // column heading in quotes.
        const std::string prefix =
            "Рядок " + std::to_string(c.row + 1) + ", «" + kColumns[c.column] + "»: ";
        EXPECT_TRUE(check.message.starts_with(prefix)) << check.message;
    } else {
        EXPECT_EQ(check.message, "Правильно!");
    }
    for (const auto& words : c.mentions) {
        EXPECT_NE(check.message.find(words), std::string::npos)
            << "«" << words << "» is not in «" << check.message << "»";
    }
}

// One more than a signed 64-bit cell can hold, so the text is expected to be rejected as a number.
// With a minus in front it is the smallest 64-bit value and is a number again, so the two rows
// using it test both sides of the limit.
const std::string kTooLong = "9223372036854775808";  // 2^63
const std::string kLargest = "9223372036854775807";

// The cases turn on whether base · quotient + remainder gives the dividend. With 255 and 8,
// quotient 30 and remainder 15 do add up, so the remainder is called out of range; 30 and 14 give
// 254, so the quotient is blamed. The advice in the messages can be checked: from 28 and 31,
// taking 24 off the remainder and adding 3 to the quotient gives 31 and 7. Constants used here
// must be defined above, as initialisation follows the order in the file.
const WorkingCase kWorkingCases[] = {
    {"correct", 255, 8, kOctal255, WorkingVerdict::Correct},
    {"digits_may_be_left_empty", 255, 8,
     Rows(R("255", "31", "7", ""), R("31", "3", "7", " "), R("3", "0", "3", "")),
     WorkingVerdict::Correct},
    {"blank_rows_are_skipped", 255, 8,
     Rows(R(" ", "", "", ""), R(" 255 ", "31", "7", "7"), R(), R("31", "3", "7", "7"),
          R("3", "0", "3", "3"), R()),
     WorkingVerdict::Correct},
    {"lowercase_digit", 255, 16, Rows(R("255", "15", "15", "f"), R("15", "0", "15", "F")),
     WorkingVerdict::Correct},
    {"unicode_minus_in_cells", -255, 8,
     Rows(R("\u2212255", "\u221231", "- 7", "7"), R("-31", "-3", "-7", "7"),
          R("-3", "0", "-3", "3")),
     WorkingVerdict::Correct},
    {"magnitude_of_a_negative_number", -255, 8, kOctal255, WorkingVerdict::Correct},
    {"decimal_digit_beyond_base_36", 12345, 100,
     Rows(R("12345", "123", "45", "45"), R("123", "1", "23", "023"), R("1", "0", "1", "01")),
     WorkingVerdict::Correct},
    {"letter_digit_beyond_base_36", 12345, 100,
     Rows(R("12345", "123", "45", "45"), R("123", "1", "23", "n"), R("1", "0", "1", "1")),
     WorkingVerdict::Correct},
    {"most_negative_in_itself", kMin, kMin,
     Rows(R("-2147483648", "1", "0", "0"), R("1", "0", "1", "1")), WorkingVerdict::Correct},
    {"most_negative_in_base_16", kMin, 16,
     Rows(R("-2147483648", "-134217728", "0", "0"), R("-134217728", "-8388608", "0", "0"),
          R("-8388608", "-524288", "0", "0"), R("-524288", "-32768", "0", "0"),
          R("-32768", "-2048", "0", "0"), R("-2048", "-128", "0", "0"), R("-128", "-8", "0", "0"),
          R("-8", "0", "-8", "8")),
     WorkingVerdict::Correct},
    {"magnitude_of_most_negative_in_base_16", kMin, 16,
     Rows(R("2147483648", "134217728", "0", "0"), R("134217728", "8388608", "0", "0"),
          R("8388608", "524288", "0", "0"), R("524288", "32768", "0", "0"),
          R("32768", "2048", "0", "0"), R("2048", "128", "0", "0"), R("128", "8", "0", "0"),
          R("8", "0", "8", "8")),
     WorkingVerdict::Correct},
    {"magnitude_then_signed_rows", kMin, 16,
     Rows(R("2147483648", "134217728", "0", "0"), R("-134217728", "-8388608", "0", "0")),
     WorkingVerdict::WrongDividend, 1, 0, Says("134217728 у рядку 1")},
    // Empty.
    {"empty", 255, 8, Rows(), WorkingVerdict::Empty, 0, 0, Says("255")},
    {"only_blank_rows", 255, 8, Rows(R(" ", "", "  ", ""), R()), WorkingVerdict::Empty},
    {"only_a_digit_is_not_empty", 255, 8, Rows(R("", "", "", "7")), WorkingVerdict::NotANumber, 0,
     0},
    // Cells that are not numbers, each column in turn.
    {"dividend_not_a_number", 255, 8, Rows(R("25x", "31", "7", "7")), WorkingVerdict::NotANumber, 0,
     0, Says("25x")},
    {"quotient_empty", 255, 8, Octal255With(1, R("31", "", "7", "7")), WorkingVerdict::NotANumber,
     1, 1, Says("порожня")},
    {"remainder_not_a_number", 255, 8, Rows(R("255", "31", "7.0", "7")), WorkingVerdict::NotANumber,
     0, 2},
    {"quotient_before_remainder", 255, 8, Rows(R("255", "x", "y", "7")), WorkingVerdict::NotANumber,
     0, 1},
    {"spaces_inside_a_number", 255, 8, Rows(R("2 55", "31", "7", "7")), WorkingVerdict::NotANumber,
     0, 0},
    {"two_to_the_63", 255, 8, Rows(R("255", kTooLong, "7", "7")), WorkingVerdict::NotANumber, 0, 1},
    {"thousand_digit_cell", 255, 8, Rows(R("255", "31", std::string(1000, '7'), "7")),
     WorkingVerdict::NotANumber, 0, 2},
    {"largest_64_bit_cell_is_a_number", 255, 8, Rows(R("255", kLargest, "7", "7")),
     WorkingVerdict::WrongQuotient, 0, 1},
    {"smallest_64_bit_cell_is_a_number", 255, 8, Rows(R("-" + kTooLong, "31", "7", "7")),
     WorkingVerdict::WrongDividend, 0, 0, Says("-9223372036854775808")},
    // Dividends.
    {"first_dividend_not_the_number", 255, 8, Rows(R("256", "32", "0", "0")),
     WorkingVerdict::WrongDividend, 0, 0, Says("255", "256")},
    {"next_dividend_not_the_quotient", 255, 8, Octal255With(1, R("30", "3", "6", "6")),
     WorkingVerdict::WrongDividend, 1, 0, Says("31 у рядку 1")},
    {"dividend_after_blank_rows", 255, 8,
     Rows(R("255", "31", "7", "7"), R(), R("32", "4", "0", "0")), WorkingVerdict::WrongDividend, 2,
     0, Says("у рядку 1")},
    {"magnitude_only_for_a_positive_base", -10, -3, Rows(R("10", "-3", "1", "1")),
     WorkingVerdict::WrongDividend},
    // Quotient and remainder.
    {"wrong_quotient", 255, 8, Rows(R("255", "30", "7", "7")), WorkingVerdict::WrongQuotient, 0, 1,
     Says("8 · 30 + 7 = 247, а не 255")},
    {"wrong_quotient_in_row_2", 255, 8, Octal255With(1, R("31", "4", "7", "7")),
     WorkingVerdict::WrongQuotient, 1, 1, Says("Рядок 2")},
    {"both_wrong_names_the_quotient", 255, 8, Rows(R("255", "30", "6", "6")),
     WorkingVerdict::WrongQuotient, 0, 1},
    {"wrong_remainder", 255, 8, Rows(R("255", "31", "6", "6")), WorkingVerdict::WrongRemainder, 0,
     2, Says("8 · 31 + 6 = 254, а не 255")},
    {"remainder_with_the_wrong_sign", -255, 8, Rows(R("-255", "-31", "7", "7")),
     WorkingVerdict::WrongRemainder, 0, 2, Says("від -7 до 0")},
    {"remainder_out_of_range", 255, 8, Rows(R("255", "30", "15", "F")),
     WorkingVerdict::RemainderOutOfRange, 0, 2,
     Says("від 0 до 7", "відніміть 8 від остачі й додайте 1 до частки")},
    {"remainder_far_out_of_range", 255, 8, Rows(R("255", "28", "31", "")),
     WorkingVerdict::RemainderOutOfRange, 0, 2,
     Says("відніміть 24 від остачі й додайте 3 до частки")},
    {"near_out_of_range_is_a_wrong_quotient", 255, 8, Rows(R("255", "30", "14", "E")),
     WorkingVerdict::WrongQuotient, 0, 1},
    {"negative_remainder_in_negative_base", 10, -3, Rows(R("10", "-4", "-2", "2")),
     WorkingVerdict::RemainderOutOfRange, 0, 2,
     Says("від 0 до 2", "додайте 3 до остачі й 1 до частки")},
    {"negative_dividend_remainder_minus_15", -255, 8, Rows(R("-255", "-30", "-15", "")),
     WorkingVerdict::RemainderOutOfRange, 0, 2,
     Says("від -7 до 0", "додайте 8 до остачі й відніміть 1 від частки")},
    {"truncated_division_in_negative_base", 10, -3,
     Rows(R("10", "-3", "1", "1"), R("-3", "1", "0", "0"), R("1", "0", "1", "1")),
     WorkingVerdict::Correct},
    {"negative_base_remainder_left_negative", -1, -2, Rows(R("-1", "0", "-1", "1")),
     WorkingVerdict::RemainderOutOfRange, 0, 2, Says("додайте 2 до остачі й 1 до частки")},
    // Cells at the ends of 64 bits: base * q' + r' is formed without overflow.
    {"largest_cells", 255, 8, Rows(R("255", kLargest, kLargest, "")), WorkingVerdict::WrongQuotient,
     0, 1, Says("8 · 9223372036854775807 + 9223372036854775807 = 83010348331692982263, а не 255")},
    {"smallest_cells", 255, -2, Rows(R("255", "-" + kTooLong, "-" + kTooLong, "")),
     WorkingVerdict::WrongQuotient, 0, 1, Says("= 9223372036854775808, а не 255")},
    {"out_of_range_by_two_to_the_63", 1, 2, Rows(R("1", "4611686018427387904", "-" + kLargest, "")),
     WorkingVerdict::RemainderOutOfRange, 0, 2,
     Says("додайте 9223372036854775808 до остачі й відніміть 4611686018427387904 від частки")},
    // Digits.
    {"wrong_digit", 255, 8, Rows(R("255", "31", "7", "8")), WorkingVerdict::WrongDigit, 0, 3},
    {"number_for_a_letter_digit", 255, 16, Rows(R("255", "15", "15", "15")),
     WorkingVerdict::WrongDigit, 0, 3, Says("літер")},
    {"cyrillic_digit", 255, 16, Rows(R("255", "15", "15", "\u0424")), WorkingVerdict::WrongDigit, 0,
     3, Says("кирилична")},
    {"signed_digit", -255, 8, Rows(R("-255", "-31", "-7", "-7")), WorkingVerdict::WrongDigit, 0, 3,
     Says("остача без знака")},
    {"leading_zero_digit_up_to_base_36", 255, 8, Rows(R("255", "31", "7", "07")),
     WorkingVerdict::WrongDigit, 0, 3},
    {"decimal_digit_below_36_beyond_base_36", 12345, 100, Rows(R("12345", "123", "45", "44")),
     WorkingVerdict::WrongDigit, 0, 3},
    {"wrong_digit_before_stopping_early", 255, 8, Rows(R("255", "31", "7", "6")),
     WorkingVerdict::WrongDigit, 0, 3},
    // The end of the division.
    {"stopped_early", 255, 8, Rows(kOctal255[0]), WorkingVerdict::StoppedEarly, 0, 1,
     Says("31", "менша за основу 8")},
    {"stopped_early_before_blank_rows", 255, 8, Rows(kOctal255[0], R(), R(" ", "", "", "")),
     WorkingVerdict::StoppedEarly, 0, 1},
    // Stopping once the quotient is smaller than the base, which is then the first digit.
    {"short_end", 255, 8, Rows(kOctal255[0], kOctal255[1]), WorkingVerdict::Correct},
    {"short_end_before_blank_rows", 255, 8,
     Rows(kOctal255[0], kOctal255[1], R(), R(" ", "", "", "")), WorkingVerdict::Correct},
    {"short_end_of_the_signed_working", -255, 8,
     Rows(R("-255", "-31", "-7", "7"), R("-31", "-3", "-7", "7")), WorkingVerdict::Correct},
    {"short_end_of_the_magnitude", -255, 8, Rows(kOctal255[0], kOctal255[1]),
     WorkingVerdict::Correct},
    {"short_end_in_a_negative_base", 10, -3, Rows(R("10", "-3", "1", "1"), R("-3", "1", "0", "0")),
     WorkingVerdict::Correct},
    {"short_end_at_a_letter", 255, 16, Rows(R("255", "15", "15", "F")), WorkingVerdict::Correct},
    {"short_end_after_a_wrong_row_is_still_wrong", 255, 8,
     Rows(R("255", "31", "7", "7"), R("31", "3", "6", "6")), WorkingVerdict::WrongRemainder, 1, 2},
    // Early ends that are still wrong.
    {"quotient_equal_to_the_base", 64, 8, Rows(R("64", "8", "0", "0")),
     WorkingVerdict::StoppedEarly, 0, 1, Says("частка 8 — ще не 0", "менша за основу 8")},
    {"negative_quotient_equal_to_the_base", -64, 8, Rows(R("-64", "-8", "0", "0")),
     WorkingVerdict::StoppedEarly, 0, 1, Says("за модулем менша за основу 8")},
    {"quotient_of_the_wrong_sign", -255, 8,
     Rows(R("-255", "-31", "-7", "7"), R("-31", "3", "-7", "7")), WorkingVerdict::WrongQuotient, 1,
     1},
    {"quotient_of_the_wrong_sign_with_the_sum_right", -31, 8, Rows(R("-31", "3", "-55", "")),
     WorkingVerdict::RemainderOutOfRange, 0, 2},
    {"negative_quotient_in_a_negative_base", 5, -3, Rows(R("5", "-1", "2", "2")),
     WorkingVerdict::StoppedEarly, 0, 1, Says("частка -1", "додатна й менша за модуль основи 3")},
    {"quotient_equal_to_the_base_s_magnitude", -9, -3, Rows(R("-9", "3", "0", "0")),
     WorkingVerdict::StoppedEarly, 0, 1, Says("менша за модуль основи 3")},
    {"extra_row", 255, 8, Plus(kOctal255, Rows(R("0", "0", "0", "0"))), WorkingVerdict::ExtraRow, 3,
     0, Says("рядку 3")},
    {"extra_row_after_a_gap", 255, 8, Plus(kOctal255, Rows(R(), R("", "", "", "1"))),
     WorkingVerdict::ExtraRow, 4, 0},
    {"zero_is_one_row", 0, 5, Rows(R("0", "0", "0", "0")), WorkingVerdict::Correct},
    {"zero_with_an_extra_row", 0, 5, Rows(R("0", "0", "0", "0"), R("0", "0", "0", "0")),
     WorkingVerdict::ExtraRow, 1, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, CheckWorkingTest, testing::ValuesIn(kWorkingCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CheckWorking, QuotientMessageKeepsTheRightQuotientBack) {
    // The quotient 30 gives 8 · 30 + 7 = 247, and the message may show that sum. The right
    // quotient, 31, occurs in none of the given cells, so finding it in the text would mean it had
    // been given away.
    const auto check = CheckWorking(255, 8, {{"255", "30", "7", "7"}});
    ASSERT_EQ(check.verdict, WorkingVerdict::WrongQuotient);
    EXPECT_EQ(check.message.find("31"), std::string::npos) << check.message;
}

TEST(CheckWorking, MostNegativeNumberInBinaryAndBaseMinusTwo) {
    // These bases need the most rows for this number: its digits are a 1 and 31 zeros in both, as
    // (-2)^31 is also -2^31. The base 2 result carries a minus and the other does not.
    for (const std::int32_t base : {2, -2}) {
        const auto rows = RightRows(WorkOut(kMin, base));
        ASSERT_EQ(rows.size(), 32u);
        EXPECT_EQ(CheckWorking(kMin, base, rows).verdict, WorkingVerdict::Correct) << base;
        auto wrong = rows;
        // In both bases the dividend of this row is -2 and its remainder 0, so the right quotient
        // is -1 in base 2 and 1 in base -2. A quotient of 2 gives 4 or -4 and fits neither. The
        // change is made close to the end, so the 30 rows before it must pass first.
        wrong[30].quotient = "2";
        const auto check = CheckWorking(kMin, base, wrong);
        EXPECT_EQ(check.verdict, WorkingVerdict::WrongQuotient) << check.message;
        EXPECT_EQ(check.row, 30u);
        EXPECT_TRUE(check.message.starts_with("Рядок 31, «Частка»: ")) << check.message;
    }
    // From the magnitude, whose first dividend is beyond 32 bits.
    const auto magnitude = RightRows(WorkOut(-std::int64_t{kMin}, 2));
    // Makes sure that the rows really start from the positive value, since the check below would
    // also pass for a signed working.
    ASSERT_EQ(magnitude.front().dividend, "2147483648");
    EXPECT_EQ(CheckWorking(kMin, 2, magnitude).verdict, WorkingVerdict::Correct);
}

// The right answer and the right working of every number and base are right.

std::vector<std::int32_t> SweepNumbers() {
    // Three groups make up the list: the ends of the 32-bit range, each number from -150 to 150,
    // and about fifty spread over the whole range. Some may occur twice, which costs a little time
    // and changes nothing.
    std::vector<std::int32_t> numbers = {kMin, kMin + 1, kMax, kMax - 1};
    for (std::int32_t n = -150; n <= 150; ++n) {
        numbers.push_back(n);
    }
    // The counter has 64 bits because the last step goes past kMax; a 32-bit counter would
    // overflow there before the loop condition could stop it.
    for (std::int64_t n = kMin; n <= kMax; n += 86028157) {  // a prime stride across 32 bits
        numbers.push_back(static_cast<std::int32_t>(n));
    }
    return numbers;
}

// The bases 2 to 40 with both signs cross the limit of 36, where the notation changes from single
// characters to separated groups. The extremes add bases in which nearly all of the numbers have
// just one or two digits.
std::vector<std::int32_t> SweepBases() {
    std::vector<std::int32_t> bases = {kMin, kMin + 1, kMax, 100, -100, 65536, -65536};
    for (std::int32_t b = 2; b <= 40; ++b) {
        bases.push_back(b);
        bases.push_back(-b);
    }
    return bases;
}

// Adds 32 to the letters A to Z alone, the distance to the lowercase ones in ASCII. Digits, spaces
// and the minus stay as they are, so the result is the same answer typed without capitals.
std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return text;
}

TEST(SelfCheckSweep, RightAnswerAndWorkingAreCorrect) {
    const auto numbers = SweepNumbers();
    for (const std::int32_t base : SweepBases()) {
        for (const std::int32_t number : numbers) {
            const auto working = WorkOut(number, base);
            const std::string answer = RightAnswer(working);
            // Assertions end the test at the first failure, which keeps one mistake from being
            // reported for thousands of pairs of number and base.
            ASSERT_EQ(CheckAnswer(number, base, answer).verdict, AnswerVerdict::Correct)
                << number << " in base " << base << " as " << answer;
            ASSERT_EQ(CheckAnswer(number, base, Lowercase(answer)).verdict, AnswerVerdict::Correct)
                << number << " in base " << base;
            const auto check = CheckWorking(number, base, RightRows(working));
            ASSERT_EQ(check.verdict, WorkingVerdict::Correct)
                << number << " in base " << base << ": " << check.message;
            // A minus in the working marks a negative number in a positive base. The learner may
            // then divide the magnitude and add the sign at the end, so that second set of rows
            // has to be accepted for the same number.
            if (working.minus) {
                const auto magnitude = RightRows(WorkOut(-std::int64_t{number}, base));
                ASSERT_EQ(CheckWorking(number, base, magnitude).verdict, WorkingVerdict::Correct)
                    << number << " in base " << base << " from its magnitude";
            }
        }
    }
}

// The StoppedEarly message in full, for each way of comparing the quotient with the base.
TEST(CheckWorking, StoppedEarlySaysBothEndings) {
    // Each task leads to another wording of when one may stop: a quotient smaller than the base,
    // one smaller in absolute value, and for a negative base one that is positive and smaller than
    // the base's absolute value. The expected texts below follow the same order.
    const std::pair<std::int32_t, std::int32_t> tasks[] = {{255, 8}, {-255, 8}, {5, -3}};
    const char* const expected[] = {
        "Рядок 1, «Частка»: частка 31 — ще не 0, тож ділення не закінчено: діліть далі, доки "
        "частка не стане 0. Можна зупинитися й раніше, коли частка менша за основу 8: тоді вона "
        "стає першою цифрою.",
        "Рядок 1, «Частка»: частка -31 — ще не 0, тож ділення не закінчено: діліть далі, доки "
        "частка не стане 0. Можна зупинитися й раніше, коли частка за модулем менша за основу 8: "
        "тоді вона стає першою цифрою.",
        "Рядок 1, «Частка»: частка -1 — ще не 0, тож ділення не закінчено: діліть далі, доки "
        "частка не стане 0. Можна зупинитися й раніше, коли частка додатна й менша за модуль "
        "основи 3: тоді вона стає першою цифрою.",
    };
    for (std::size_t i = 0; i < std::size(tasks); ++i) {
        const auto [number, base] = tasks[i];
        const auto rows = RightRows(WorkOut(number, base));
        // Passing just the first row leaves a quotient that cannot yet serve as the first digit:
        // 31 and -31 are too large for base 8, and -1 is negative, which no digit can be.
        const auto check = CheckWorking(number, base, {rows.front()});
        EXPECT_EQ(check.verdict, WorkingVerdict::StoppedEarly);
        EXPECT_EQ(check.message, expected[i]);
    }
}

// Both endings are right for every number and base: rows up to a quotient of 0, or up to the
// quotient smaller than the base; a row fewer still is StoppedEarly, at its quotient. A negative
// number in a positive base is worked both signed and from its magnitude.
TEST(SelfCheckSweep, BothEndingsAreCorrectAndAnEarlierEndIsNot) {
    const auto numbers = SweepNumbers();
    for (const std::int32_t base : SweepBases()) {
        for (const std::int32_t number : numbers) {
            // The checks below run for each start the learner may choose: always the number
            // itself, and the magnitude as well where the result carries a minus.
            std::vector<conversion::Working> workings = {WorkOut(number, base)};
            if (workings.front().minus) {
                workings.push_back(WorkOut(-std::int64_t{number}, base));
            }
            for (const auto& working : workings) {
                SCOPED_TRACE(testing::Message()
                             << number << " in base " << base << " from " << working.number);
                auto rows = RightRows(working);
                ASSERT_EQ(CheckWorking(number, base, rows).verdict, WorkingVerdict::Correct);
                // A number of a single digit has one row, and dropping it would leave an empty
                // working, which gets a different verdict.
                if (rows.size() < 2) {
                    continue;
                }
                // The last row divides the leading digit and has the quotient 0. Without it, the
                // rows end at a quotient equal to that digit: for 255 in base 8 they stop at 3,
                // which is smaller than 8 and is therefore a complete ending.
                rows.pop_back();
                const auto shortEnd = CheckWorking(number, base, rows);
                ASSERT_EQ(shortEnd.verdict, WorkingVerdict::Correct) << shortEnd.message;
                if (rows.size() < 2) {
                    continue;
                }
                // Now two digits are still to be found. In the same example only the row with the
                // quotient 31 is left, so the verdict must change and point at the quotient of
                // that last remaining row.
                rows.pop_back();
                const auto early = CheckWorking(number, base, rows);
                ASSERT_EQ(early.verdict, WorkingVerdict::StoppedEarly) << early.message;
                ASSERT_EQ(early.row, rows.size() - 1);
                ASSERT_EQ(early.column, DivisionColumn::Quotient);
            }
        }
    }
}

// Any answer that is not right is not Correct, and its message keeps the right digits back:
// the right answer with its last digit dropped, or its first two swapped.
TEST(SelfCheckSweep, NearAnswersAreWrongAndKeepTheAnswerBack) {
    for (const std::int32_t base : {2, 3, 8, 16, 36, -2, -10}) {
        // The step of 7 keeps the run short and still reaches both signs, zero and results of
        // different lengths. Results too short to search for are skipped below.
        for (std::int32_t number = -300; number <= 3000; number += 7) {
            const auto working = WorkOut(number, base);
            const std::string right = working.digits;
            const auto digits = SecretDigits(number, base);
            if (!digits) {
                continue;
            }
            std::string swapped = right;
            // Steps over the minus, so that digits change places and the sign stays in front: -377
            // becomes -737.
            const std::size_t first = working.minus ? 1 : 0;
            // Both positions exist, because SecretDigits has returned a value and so there are at
            // least three digits after any minus.
            std::swap(swapped[first], swapped[first + 1]);
            for (const std::string& near : {right.substr(0, right.size() - 1), swapped}) {
                // Swapping two equal digits changes nothing, as with 777, and the text would then
                // be the right answer. Dropping the last digit always makes it shorter, so that
                // variant is never skipped.
                if (near == right) {
                    continue;
                }
                const auto check = CheckAnswer(number, base, near);
                ASSERT_NE(check.verdict, AnswerVerdict::Correct) << number << " " << near;
                // The message is searched only if the learner's text does not contain the right
                // digits, because a quotation of that text could otherwise be mistaken for a hint.
                if (near.find(*digits) == std::string::npos) {
                    ASSERT_EQ(check.message.find(*digits), std::string::npos)
                        << number << " in base " << base << ": " << check.message;
                }
            }
        }
    }
}

}  // namespace

// Only a negative dividend in a positive base leaves a negative remainder; elsewhere a digit is
// never told apart from a sign it cannot have.
TEST(CheckWorking, SpeaksOfTheRemaindersSignOnlyWhereItCanHaveOne) {
    struct Row {
        const char* name;
        std::int32_t number, base;
        LearnerRow row;
        // Whether the message should contain the words for a remainder without its sign. It is
        // true for the rows whose dividend is negative in a positive base, such as -255 = 8 ·
        // (-31) - 7.
        bool signedRemainder;
    };
    // Dividend, quotient and remainder are right in each row, so the digit is the first wrong
    // cell. Two wrong digits are used, one with a minus and one with another value, to show that
    // the wording depends on the division and not on what was typed. The same number, -255,
    // appears signed and as its magnitude, with different expectations.
    const Row rows[] = {
        {"positive", 255, 8, R("255", "31", "7", "-7"), false},
        {"positive_wrong_digit", 255, 8, R("255", "31", "7", "6"), false},
        {"negative_base", 10, -3, R("10", "-3", "1", "-1"), false},
        {"magnitude_of_a_negative_number", -255, 8, R("255", "31", "7", "6"), false},
        {"signed_working", -255, 8, R("-255", "-31", "-7", "-7"), true},
        {"signed_working_wrong_digit", -255, 8, R("-255", "-31", "-7", "6"), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto check = CheckWorking(row.number, row.base, {row.row});
        // The rows also end too early, with a quotient of 31, -31 or -3 still to be divided, so
        // this holds only if the digit is judged before the ending.
        ASSERT_EQ(check.verdict, WorkingVerdict::WrongDigit) << check.message;
        // Compares presence with the expected flag, so the words must appear where the remainder
        // is signed and be absent in the other rows.
        EXPECT_EQ(check.message.find("без знака") != std::string::npos, row.signedRemainder)
            << check.message;
    }
}

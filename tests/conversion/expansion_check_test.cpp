/*
 * Tests the two checks of a learner's work on turning a written number into decimal:
 * CheckExpansion for the table of places, powers and products, and CheckDecimalAnswer for the
 * final answer. Hand-made cases pin the verdict, the marked cell and words of the message. The
 * sweeps then run over many numbers and bases: RightRow works out the correct cells, RightRows
 * writes them as text, and NearCells bends them into likely slips. Correct work must pass, and a
 * slip must be marked without the message giving away the right value, which Writes looks for.
 */
#include "conversion/self_check.h"

#include "conversion/working.h"
#include "message_words.h"
#include "written_numbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using conversion::CheckDecimalAnswer;
using conversion::CheckExpansion;
using conversion::DecimalAnswerVerdict;
using conversion::ExpansionRow;
using conversion::ExpansionVerdict;
using conversion::WrittenNumber;

constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

// Nothing here derives or checks the value, so the caller has to keep digits, value and minus in
// step. The minus is for a negative number in a positive base; in a negative base the digits carry
// the sign themselves, as in 12 in base -3, which is -3 + 2 = -1 with no minus.
WrittenNumber Written(std::int32_t base, std::vector<std::int64_t> digits, std::int32_t value,
                      bool minus = false) {
    WrittenNumber number;
    number.base = base;
    number.minus = minus;
    number.digits = std::move(digits);
    number.value = value;
    return number;
}

// One row as numbers, in 64 bits, so that the sweeps can calculate with the cells before they
// become text.
struct RightCells {
    std::int64_t place, power, product;
};

// Rows count from the left and places from the right: for 377 in base 8, row 0 has place 2, power
// 64 and product 3·64 = 192. The row must be below the number of digits, or the unsigned
// subtraction wraps round.
RightCells RightRow(const WrittenNumber& task, std::size_t row) {
    const std::size_t place = task.digits.size() - 1 - row;
    // Multiplied up with the sign of the base, so base -3 gives 1, -3, 9 for places 0, 1 and 2.
    std::int64_t power = 1;
    for (std::size_t k = 0; k < place; ++k) {
        power *= task.base;
    }
    return {static_cast<std::int64_t>(place), power, task.digits[row] * power};
}

// The minus of the task is left out on purpose: the table expands the digits only, so 377 and -377
// have the same rows.
std::vector<ExpansionRow> RightRows(const WrittenNumber& task) {
    std::vector<ExpansionRow> rows;
    for (std::size_t i = 0; i < task.digits.size(); ++i) {
        const auto right = RightRow(task, i);
        rows.push_back({std::to_string(right.place), std::to_string(right.power),
                        std::to_string(right.product)});
    }
    return rows;
}

// Turns each argument into a string, so literals and std::string constants can be mixed in one
// list.
template <typename... Words>
std::vector<std::string> Says(Words... words) {
    return {std::string(words)...};
}

// Uses EXPECT, so each missing piece is reported and not just the first. An empty list checks
// nothing.
void ExpectMentions(const std::string& message, const std::vector<std::string>& mentions) {
    for (const auto& words : mentions) {
        EXPECT_NE(message.find(words), std::string::npos)
            << "«" << words << "» is not in «" << message << "»";
    }
}

// In the order of the column numbers 0, 1 and 2 that the check returns.
const char* const kColumns[] = {"Розряд", "Степінь", "Добуток"};

// The message counts rows from 1 while the check's row counts from 0: row 0, column 1 gives "Рядок
// 1, «Степінь»: ".
std::string Prefix(std::size_t row, std::size_t column) {
    return "Рядок " + std::to_string(row + 1) + ", «" + kColumns[column] + "»: ";
}

// The magnitudes of the numbers a message writes, without zeros in front.
std::set<std::string> NumbersIn(const std::string& message) {
    std::set<std::string> numbers;
    for (const auto& word : test_support::WordsIn(message)) {
        // Only words made of digits alone count, so a letter or a mixed word is passed over.
        if (word.find_first_not_of("0123456789") == std::string::npos) {
            // Cuts the zeros in front but keeps the last character: "007" becomes "7", and "000"
            // becomes "0" and not an empty string.
            numbers.insert(word.substr(std::min(word.find_first_not_of('0'), word.size() - 1)));
        }
    }
    return numbers;
}

// Subtracting in unsigned arithmetic gives the magnitude even of the smallest 64-bit value, whose
// plain negation would overflow.
std::string MagnitudeText(std::int64_t value) {
    const auto magnitude =
        value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : std::uint64_t(value);
    return std::to_string(magnitude);
}

// Compares whole numbers, so 5 is not found in 255, and ignores the sign, so a message that writes
// 64 gives away -64 as well.
bool Writes(const std::string& message, std::int64_t value) {
    return NumbersIn(message).count(MagnitudeText(value)) != 0;
}

// The row number of the prefix and the quoted 70 are left out, since the first is a position and
// the second is the learner's own text. (-8)·2 yields 8 and 2, 007 yields 7, and 8⁰ adds nothing.
TEST(NumbersIn, FindsNumbersOutsideTheQuotesAndThePrefix) {
    const auto numbers = NumbersIn("Рядок 3, «Степінь»: «70» — це (-8)·2 і 007, а 8⁰ ні, A.");
    EXPECT_EQ(numbers, (std::set<std::string>{"8", "2", "7"}));
}

// 377 in base 8, and 120 in base -3 (which is 3).
const WrittenNumber kOctal = Written(8, {3, 7, 7}, 255);
// Highest place first, like the digits; the products add up to 192 + 56 + 7 = 255.
const std::vector<ExpansionRow> kOctalRows = {
    {"2", "64", "192"}, {"1", "8", "56"}, {"0", "1", "7"}};
const WrittenNumber kMinusThree = Written(-3, {1, 2, 0}, 3);
// The sign comes from the odd power -3, and the products add up to 9 - 6 + 0 = 3.
const std::vector<ExpansionRow> kMinusThreeRows = {
    {"2", "9", "9"}, {"1", "-3", "-6"}, {"0", "1", "0"}};
// FA in base 16 (250), for the letters.
const WrittenNumber kHexFA = Written(16, {15, 10}, 250);
// F counts as 15 and A as 10: 240 + 10 = 250.
const std::vector<ExpansionRow> kHexFARows = {{"1", "16", "240"}, {"0", "1", "10"}};

// Changes one cell in a copy of the rows, so the shared tables stay correct and calls can be
// nested to plant two faults.
std::vector<ExpansionRow> With(std::vector<ExpansionRow> rows, std::size_t row, std::size_t column,
                               std::string cell) {
    // Maps the column number to its field, in the same order as kColumns.
    std::string* cells[] = {&rows[row].place, &rows[row].power, &rows[row].product};
    *cells[column] = std::move(cell);
    return rows;
}

// The row and column are compared only when the verdict is not Correct, so correct cases leave
// them out.
struct ExpansionCase {
    const char* name;
    WrittenNumber task;
    std::vector<ExpansionRow> rows;
    ExpansionVerdict verdict;
    std::size_t row = 0;
    std::size_t column = 0;
    std::vector<std::string> mentions = {};
};

// GoogleTest finds this function by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const ExpansionCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckExpansionTest : public testing::TestWithParam<ExpansionCase> {};

// A correct table must give exactly the one word of praise. For any other verdict the cell must
// match and the message must open with that cell's prefix.
TEST_P(CheckExpansionTest, MarksTheFirstFaultyCell) {
    const auto& c = GetParam();
    const auto check = CheckExpansion(c.task, c.rows);
    EXPECT_EQ(check.verdict, c.verdict) << check.message;
    if (c.verdict == ExpansionVerdict::Correct) {
        EXPECT_EQ(check.message, "Правильно!");
    } else {
        EXPECT_EQ(check.row, c.row) << check.message;
        EXPECT_EQ(check.column, c.column) << check.message;
        EXPECT_TRUE(check.message.starts_with(Prefix(c.row, c.column))) << check.message;
    }
    ExpectMentions(check.message, c.mentions);
}

// One more than the largest signed 64-bit value, so too long for a cell. With a minus in front it
// is the smallest such value and still counts as a number.
const std::string kTooLong = "9223372036854775808";

// Where a cell fits several slips, the cases fix which verdict comes first. In 1011 in base 2, row
// 2 has place 1; a learner's 2 is both one too many and the row's index from the left, and
// PlacesFromOne wins. In base 8 at place 2 the power 16 is 8·2 instead of 8·8, but at place 1 the
// same slip gives 8, which is right. In base 40 the product 560 = 14·40 is merely wrong, since
// digits there have no letters.
const ExpansionCase kExpansionCases[] = {
    {"correct", kOctal, kOctalRows, ExpansionVerdict::Correct},
    {"negative_base_with_unicode_minus_and_spaces",
     kMinusThree,
     {{" 2", "9 ", "9"}, {"1", "\u22123", "- 6"}, {"0", "1", "0"}},
     ExpansionVerdict::Correct},
    {"zero", Written(5, {0}, 0), {{"0", "1", "0"}}, ExpansionVerdict::Correct},
    {"minus_of_the_task_stays_out_of_the_table", Written(8, {3, 7, 7}, -255, true), kOctalRows,
     ExpansionVerdict::Correct},
    // Blank and unreadable cells, in the order the cells are read.
    {"empty",
     kOctal,
     {{"", " ", ""}, {}, {"  ", "", ""}},
     ExpansionVerdict::Empty,
     0,
     0,
     Says("порожня")},
    {"blank_place", kOctal, With(kOctalRows, 1, 0, " "), ExpansionVerdict::CellNotFilled, 1, 0},
    {"blank_product_of_the_last_row", kOctal, With(kOctalRows, 2, 2, ""),
     ExpansionVerdict::CellNotFilled, 2, 2},
    {"blank_before_an_unreadable_cell",
     kOctal,
     {{"", "x", "192"}, {}, {}},
     ExpansionVerdict::CellNotFilled,
     0,
     0},
    {"unreadable_power", kOctal, With(kOctalRows, 0, 1, "8²"), ExpansionVerdict::NotANumber, 0, 1,
     Says("8²", "0–9")},
    {"beyond_64_bits", kOctal, With(kOctalRows, 0, 2, kTooLong), ExpansionVerdict::NotANumber, 0, 2,
     Says("завелике")},
    {"largest_64_bit_cell_is_a_number", kOctal, With(kOctalRows, 0, 1, "9223372036854775807"),
     ExpansionVerdict::WrongPower, 0, 1},
    {"smallest_64_bit_cell_is_a_number", kOctal, With(kOctalRows, 0, 2, "-" + kTooLong),
     ExpansionVerdict::WrongProduct, 0, 2},
    // Places.
    {"places_from_one", kOctal, With(kOctalRows, 0, 0, "3"), ExpansionVerdict::PlacesFromOne, 0, 0,
     Says("з нуля")},
    {"places_from_one_before_from_left",
     Written(2, {1, 0, 1, 1}, 11),
     {{"3", "8", "8"}, {"2", "4", "0"}, {"2", "2", "2"}, {"0", "1", "1"}},
     ExpansionVerdict::PlacesFromOne,
     2,
     0},
    {"places_from_left", kOctal, With(kOctalRows, 0, 0, "0"), ExpansionVerdict::PlacesFromLeft, 0,
     0, Says("справа наліво")},
    {"places_from_left_in_the_last_row", kOctal, With(kOctalRows, 2, 0, "2"),
     ExpansionVerdict::PlacesFromLeft, 2, 0},
    {"wrong_place", kOctal, With(kOctalRows, 0, 0, "5"), ExpansionVerdict::WrongPlace, 0, 0,
     Says("«\u20685\u2069»", "праворуч")},
    {"negative_place", kOctal, With(kOctalRows, 2, 0, "-1"), ExpansionVerdict::WrongPlace, 2, 0},
    // Powers.
    {"zero_power_written_as_0", kOctal, With(kOctalRows, 2, 1, "0"), ExpansionVerdict::ZeroPower, 2,
     1, Says("нульовому степені")},
    {"zero_power_written_as_the_base", kOctal, With(kOctalRows, 2, 1, "8"),
     ExpansionVerdict::ZeroPower, 2, 1, Says("8¹", "8⁰")},
    {"zero_power_as_a_negative_base", kMinusThree, With(kMinusThreeRows, 2, 1, "-3"),
     ExpansionVerdict::ZeroPower, 2, 1, Says("(-3)¹")},
    {"zero_power_other_value", kOctal, With(kOctalRows, 2, 1, "-1"), ExpansionVerdict::WrongPower,
     2, 1, Says("знак")},
    {"power_as_product", kOctal, With(kOctalRows, 0, 1, "16"), ExpansionVerdict::PowerAsProduct, 0,
     1, Says("8·2", "8·8")},
    {"power_as_product_in_a_negative_base", kMinusThree, With(kMinusThreeRows, 0, 1, "-6"),
     ExpansionVerdict::PowerAsProduct, 0, 1, Says("(-3)·2", "(-3)·(-3)")},
    {"base_times_place_is_right_at_place_1", kOctal, With(kOctalRows, 1, 1, "8"),
     ExpansionVerdict::Correct},
    {"wrong_power", kOctal, With(kOctalRows, 0, 1, "63"), ExpansionVerdict::WrongPower, 0, 1,
     Says("8²", "8·8")},
    {"wrong_power_at_place_1", kOctal, With(kOctalRows, 1, 1, "7"), ExpansionVerdict::WrongPower, 1,
     1, Says("сама основа")},
    {"power_of_a_negative_base_without_its_sign", kMinusThree, With(kMinusThreeRows, 1, 1, "3"),
     ExpansionVerdict::WrongPower, 1, 1, Says("непарному")},
    // Products.
    {"product_from_a_letter_one_less", kHexFA, With(kHexFARows, 0, 2, "224"),
     ExpansionVerdict::LetterValue, 0, 2, Says("цифра F", "A означає 10")},
    {"product_from_a_letter_one_more", kHexFA, With(kHexFARows, 0, 2, "256"),
     ExpansionVerdict::LetterValue, 0, 2},
    {"product_from_a_letter_counted_from_a_as_1", kHexFA, With(kHexFARows, 0, 2, "96"),
     ExpansionVerdict::LetterValue, 0, 2},
    {"letter_a_example_is_another_letter", kHexFA, With(kHexFARows, 1, 2, "1"),
     ExpansionVerdict::LetterValue, 1, 2, Says("цифра A", "B означає 11")},
    {"no_letters_beyond_base_36",
     Written(40, {15, 10}, 610),
     {{"1", "40", "560"}, {"0", "1", "10"}},
     ExpansionVerdict::WrongProduct,
     0,
     2},
    {"no_letter_below_10", kOctal, With(kOctalRows, 1, 2, "48"), ExpansionVerdict::WrongProduct, 1,
     2},
    {"product_with_the_wrong_sign", kMinusThree, With(kMinusThreeRows, 1, 2, "6"),
     ExpansionVerdict::WrongProduct, 1, 2, Says("знак")},
    {"wrong_product", kOctal, With(kOctalRows, 0, 2, "190"), ExpansionVerdict::WrongProduct, 0, 2,
     Says("перемножте")},
    // The first fault wins, row by row and, in a row, cell by cell.
    {"earlier_row_first", kOctal, With(With(kOctalRows, 0, 2, "1"), 1, 0, "5"),
     ExpansionVerdict::WrongProduct, 0, 2},
    {"place_before_power", kOctal, With(With(kOctalRows, 1, 1, "x"), 1, 0, "5"),
     ExpansionVerdict::WrongPlace, 1, 0},
    {"power_before_product", kOctal, With(With(kOctalRows, 1, 2, ""), 1, 1, "9"),
     ExpansionVerdict::WrongPower, 1, 1},
};

// Names the tests after the cases, so each name must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, CheckExpansionTest, testing::ValuesIn(kExpansionCases),
                         [](const auto& row) { return std::string(row.param.name); });

// One row for three digits is refused. A number without digits is refused too, although its empty
// table has the matching length.
TEST(CheckExpansion, RefusesATableThatDoesNotMatchTheDigits) {
    EXPECT_THROW(CheckExpansion(kOctal, {{"2", "64", "192"}}), std::invalid_argument);
    EXPECT_THROW(CheckExpansion(Written(8, {}, 0), {}), std::invalid_argument);
}

// The answer is the raw text as typed, so blanks, either kind of minus and invalid bytes can be
// given.
struct AnswerCase {
    const char* name;
    WrittenNumber task;
    std::string answer;
    DecimalAnswerVerdict verdict;
    std::vector<std::string> mentions = {};
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckDecimalAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(CheckDecimalAnswerTest, GivesTheFirstVerdictThatApplies) {
    const auto& c = GetParam();
    const auto check = CheckDecimalAnswer(c.task, c.answer);
    EXPECT_EQ(check.verdict, c.verdict) << check.message;
    // Compares two truths, so it catches praise for a wrong answer as well as a correct answer
    // without praise.
    EXPECT_EQ(check.verdict == DecimalAnswerVerdict::Correct, check.message == "Правильно!")
        << check.message;
    ExpectMentions(check.message, c.mentions);
}

// The digits of kOctal with the minus set, to see which slips must keep the sign: -377 is copied,
// while 377 is just wrong.
const WrittenNumber kMinusOctal = Written(8, {3, 7, 7}, -255, true);
// The digits are 31 ones; copied as a decimal they make a number far beyond 64 bits, so the
// comparison cannot rest on machine integers.
const WrittenNumber kBinaryMax = test_support::Written(kMax, 2);
const std::string kLetterRule = "у десятковому записі лише цифри 0–9";

// The slips for 377 in base 8: read backwards it is 7·64 + 7·8 + 3 = 507; with places counted from
// one it is 255·8 = 2040; the digits alone add up to 17. For 120 in base -3, forgetting the base's
// sign gives 9 + 6 = 15. The order decides where slips meet: 10 in base 2 gives 1 both backwards
// and as a digit sum, and ReversedDigits comes first.
const AnswerCase kAnswerCases[] = {
    {"correct", kOctal, "255", DecimalAnswerVerdict::Correct, Says("Правильно!")},
    {"zeros_in_front_and_spaces", kOctal, "  0255 ", DecimalAnswerVerdict::Correct},
    {"negative", kMinusOctal, "-255", DecimalAnswerVerdict::Correct},
    {"unicode_minus_and_a_space", kMinusOctal, "\u2212 255", DecimalAnswerVerdict::Correct},
    {"minus_zero", Written(8, {0}, 0), "-0", DecimalAnswerVerdict::Correct},
    {"most_negative", test_support::Written(kMin, -2), "-2147483648",
     DecimalAnswerVerdict::Correct},
    // Empty.
    {"empty", kOctal, "", DecimalAnswerVerdict::Empty},
    {"spaces", kOctal, "   ", DecimalAnswerVerdict::Empty},
    {"minus_alone", kOctal, " \u2212 ", DecimalAnswerVerdict::Empty},
    // Not a decimal integer.
    {"latin_letters", kOctal, "FF", DecimalAnswerVerdict::NotANumber,
     Says("Символ 1", kLetterRule)},
    {"cyrillic_letter", kOctal, "2\u04215", DecimalAnswerVerdict::NotANumber,
     Says("Символ 2", kLetterRule)},
    {"point", kOctal, "25.5", DecimalAnswerVerdict::NotANumber,
     Says("Символ 3", "«\u2068.\u2069»")},
    {"space_between_digits", kOctal, " 2 55", DecimalAnswerVerdict::NotANumber,
     Says("Символ 3", "пробіл")},
    {"second_minus", kOctal, "--255", DecimalAnswerVerdict::NotANumber, Says("Символ 2", "мінус")},
    {"invalid_byte", kOctal, "25\xFF", DecimalAnswerVerdict::NotANumber, Says("Символ 3")},
    // Compared by value whatever the length.
    {"copied_31_binary_digits", kBinaryMax, std::string(31, '1'),
     DecimalAnswerVerdict::CopiedDigits},
    {"two_hundred_digits", kOctal, std::string(200, '9'), DecimalAnswerVerdict::WrongValue},
    {"two_hundred_zeros_then_the_answer", kOctal, std::string(200, '0') + "255",
     DecimalAnswerVerdict::Correct},
    // The sign.
    {"missing_minus", kMinusOctal, "255", DecimalAnswerVerdict::MissingMinus, Says("мінус")},
    {"missing_minus_in_a_negative_base", Written(-3, {1, 2}, -1), "1",
     DecimalAnswerVerdict::MissingMinus},
    {"unexpected_minus", kOctal, "-255", DecimalAnswerVerdict::UnexpectedMinus, Says("зайвий")},
    {"unexpected_minus_in_a_negative_base", kMinusThree, "-3",
     DecimalAnswerVerdict::UnexpectedMinus},
    // The typical slips, each before the next.
    {"ignored_base_sign", kMinusThree, "15", DecimalAnswerVerdict::IgnoredBaseSign,
     Says("від'ємна")},
    {"copied_digits", kOctal, "377", DecimalAnswerVerdict::CopiedDigits},
    {"copied_digits_with_the_minus", kMinusOctal, "-377", DecimalAnswerVerdict::CopiedDigits},
    {"copied_without_the_minus_is_wrong", kMinusOctal, "377", DecimalAnswerVerdict::WrongValue},
    {"copied_digits_in_base_16", Written(16, {1, 2}, 18), "12", DecimalAnswerVerdict::CopiedDigits},
    {"no_copy_with_a_letter", Written(16, {1, 15}, 31), "115", DecimalAnswerVerdict::WrongValue},
    {"reversed_digits", kOctal, "507", DecimalAnswerVerdict::ReversedDigits, Says("зворотному")},
    {"reversed_digits_with_the_minus", kMinusOctal, "-507", DecimalAnswerVerdict::ReversedDigits},
    {"reversed_with_zeros_at_the_end", Written(2, {1, 0, 0}, 4), "1",
     DecimalAnswerVerdict::ReversedDigits},
    {"reversed_before_digit_sum", Written(2, {1, 0}, 2), "1", DecimalAnswerVerdict::ReversedDigits},
    {"places_from_one", kOctal, "2040", DecimalAnswerVerdict::PlacesFromOne, Says("з нуля")},
    {"places_from_one_in_a_negative_base", kMinusThree, "-9", DecimalAnswerVerdict::PlacesFromOne},
    {"digit_sum", kOctal, "17", DecimalAnswerVerdict::DigitSum, Says("добутки")},
    {"digit_sum_with_the_minus", kMinusOctal, "-17", DecimalAnswerVerdict::DigitSum},
    {"wrong_value", kOctal, "254", DecimalAnswerVerdict::WrongValue, Says("«\u2068254\u2069»")},
    {"wrong_value_in_a_negative_base", kMinusThree, "4", DecimalAnswerVerdict::WrongValue,
     Says("від'ємної основи")},
};

INSTANTIATE_TEST_SUITE_P(Table, CheckDecimalAnswerTest, testing::ValuesIn(kAnswerCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Takes the ends of the 32-bit range, each number from -150 to 150 and 50 more spread over the
// whole range.
std::vector<std::int32_t> SweepNumbers() {
    std::vector<std::int32_t> numbers = {kMin, kMin + 1, kMax, kMax - 1};
    for (std::int32_t n = -150; n <= 150; ++n) {
        numbers.push_back(n);
    }
    // The counter has 64 bits because the last step goes past the largest 32-bit value, where a
    // 32-bit counter would overflow.
    for (std::int64_t n = kMin; n <= kMax; n += 86028157) {  // a prime stride across 32 bits
        numbers.push_back(static_cast<std::int32_t>(n));
    }
    return numbers;
}

// Covers the bases from 2 to 36 with both signs, some beyond the letters, and the extremes of the
// type, which are listed by hand because the smallest has no 32-bit negation.
std::vector<std::int32_t> SweepBases() {
    std::vector<std::int32_t> bases = {kMin, kMin + 1, kMax, 37, -37, 64, 100, -100, 65536};
    for (std::int32_t b = 2; b <= 36; ++b) {
        bases.push_back(b);
        bases.push_back(-b);
    }
    return bases;
}

// Correct work must pass for each pair of base and number. ASSERT ends the sweep at the first
// failure, and the text after it names the pair.
TEST(ExpansionSweep, RightTableAndAnswerAreCorrect) {
    const auto numbers = SweepNumbers();
    for (const std::int32_t base : SweepBases()) {
        for (const std::int32_t number : numbers) {
            const auto task = test_support::Written(number, base);
            const auto table = CheckExpansion(task, RightRows(task));
            ASSERT_EQ(table.verdict, ExpansionVerdict::Correct)
                << number << " in base " << base << ": " << table.message;
            const auto answer = CheckDecimalAnswer(task, std::to_string(number));
            ASSERT_EQ(answer.verdict, DecimalAnswerVerdict::Correct)
                << number << " in base " << base << ": " << answer.message;
        }
    }
}

// What a learner may write instead of the right cell: one off, the sign turned, and the
// slips the checks name.
std::vector<std::int64_t> NearCells(const WrittenNumber& task, std::size_t row,
                                    std::size_t column) {
    const auto right = RightRow(task, row);
    const std::int64_t b = task.base;
    const std::int64_t d = task.digits[row];
    const std::int64_t cells[] = {right.place, right.power, right.product};
    const std::int64_t at = cells[column];
    // One too few, one too many, the sign turned, and zero, for whichever column is asked for.
    std::vector<std::int64_t> near = {at - 1, at + 1, -at, 0};
    if (column == 0) {
        // The place counted from one, and the place counted from the left, which is the row's
        // index.
        near.insert(near.end(), {right.place + 1, static_cast<std::int64_t>(row)});
    } else if (column == 1) {
        // The base itself, the base times the place instead of its power, and the sign lost: at
        // place 2 in base 8 these are 8, 16 and -64.
        near.insert(near.end(), {b, b * right.place, -right.power});
    } else {
        // The digit taken one too low, one too high, or counted from A as 1. For F at power 16
        // these are 14·16 = 224, 16·16 = 256 and 6·16 = 96.
        near.insert(near.end(),
                    {(d - 1) * right.power, (d + 1) * right.power, (d - 9) * right.power});
    }
    // Some slips land on the right value, such as the base times the place at place 1, or the
    // turned sign of a zero. They are taken out here, so each value left is really wrong; the same
    // wrong value may still occur twice.
    std::erase(near, at);
    return near;
}

// Adds 37, -37 and 100 for digits beyond the letters. Base -10 stays in, since its places change
// sign and the digits of 12 are not the answer.
std::vector<std::int32_t> NearMissBases() {
    std::vector<std::int32_t> bases = {37, -37, 100};
    for (std::int32_t b = 2; b <= 36; ++b) {
        // In base 10 the task is its own answer.
        if (b != 10) {
            bases.push_back(b);
        }
        bases.push_back(-b);
    }
    return bases;
}

std::vector<std::int32_t> NearMissNumbers() {
    // 46655 is 36³ - 1, so in base 36 it consists of three digits of value 35, the last letter.
    std::vector<std::int32_t> numbers = {kMin, kMax, 46655, -46655, 1000001};
    for (std::int32_t n = -40; n <= 300; n += 13) {
        numbers.push_back(n);
    }
    return numbers;
}

// A place and the base are no secret: the table's own column and the task name them.
bool MayBeNamed(const WrittenNumber& task, std::int64_t value) {
    // For three digits in base 8 the values 0, 1, 2 and 8 may be named, with either sign. The
    // comparison is on magnitudes, like that of Writes.
    const std::int64_t magnitude = value < 0 ? -value : value;
    return magnitude == (task.base < 0 ? -std::int64_t{task.base} : task.base) ||
           magnitude < static_cast<std::int64_t>(task.digits.size());
}

// Plants one wrong cell at a time in a correct table, so the check must point to exactly that row
// and column.
TEST(ExpansionSweep, NearMissesAreMarkedAndKeepTheRightCellAndTheAnswerBack) {
    for (const std::int32_t base : NearMissBases()) {
        for (const std::int32_t number : NearMissNumbers()) {
            const auto task = test_support::Written(number, base);
            const auto rows = RightRows(task);
            for (std::size_t row = 0; row < rows.size(); ++row) {
                const auto right = RightRow(task, row);
                const std::int64_t cells[] = {right.place, right.power, right.product};
                for (std::size_t column = 0; column < 3; ++column) {
                    for (const std::int64_t near : NearCells(task, row, column)) {
                        const auto check =
                            CheckExpansion(task, With(rows, row, column, std::to_string(near)));
                        const std::string where = std::to_string(number) + " in base " +
                                                  std::to_string(base) + ", row " +
                                                  std::to_string(row) + ", column " +
                                                  std::to_string(column) + ": " + check.message;
                        ASSERT_NE(check.verdict, ExpansionVerdict::Correct) << where;
                        ASSERT_EQ(check.row, row) << where;
                        ASSERT_EQ(check.column, column) << where;
                        // The learner's own entry is quoted in the message and NumbersIn skips
                        // quotes, so a hit here means that the message itself gives the right cell
                        // away.
                        ASSERT_FALSE(Writes(check.message, cells[column])) << where;
                        // The whole answer must stay hidden as well, unless it is a number the
                        // task or the place column shows anyway.
                        ASSERT_TRUE(MayBeNamed(task, number) || !Writes(check.message, number))
                            << where;
                        // A hint about a letter explains the rule by another letter: for F it may
                        // say that A means 10 but must not write 15.
                        if (check.verdict == ExpansionVerdict::LetterValue) {
                            ASSERT_FALSE(Writes(check.message, task.digits[row])) << where;
                        }
                    }
                }
            }
        }
    }
}

// Only asks that the answer is refused and the right one kept back. The exact verdict is left to
// the case table, since one value can fit several slips.
TEST(ExpansionSweep, NearAnswersAreWrongAndKeepTheAnswerBack) {
    for (const std::int32_t base : NearMissBases()) {
        for (const std::int32_t number : NearMissNumbers()) {
            const auto task = test_support::Written(number, base);
            const std::int64_t v = number;
            std::int64_t decimal = 0;
            std::int64_t sum = 0;
            std::int64_t reversed = 0;
            std::int64_t unsigned_base = 0;
            for (std::size_t i = 0; i < task.digits.size(); ++i) {
                const std::int64_t d = task.digits[i];
                sum += d;
                // Takes the digits from the right end while multiplying up, so 377 in base 8 runs
                // 7, 63, 507.
                reversed = reversed * base + task.digits[task.digits.size() - 1 - i];
                // Reads the digits as if the base had no minus. In a positive base this is the
                // plain magnitude, which for a negative number is the answer with its minus
                // forgotten.
                unsigned_base = unsigned_base * (base < 0 ? -base : base) + d;
            }
            const std::int64_t sign = task.minus ? -1 : 1;
            // Besides one off and the sign turned: places counted from one multiply the value by
            // the base, and the digit sum and the reversed digits carry the task's minus.
            std::vector<std::int64_t> near = {v - 1,      v + 1,           -v,           v * base,
                                              sign * sum, sign * reversed, unsigned_base};
            // Copied digits, where they fit in 64 bits.
            if (task.digits.size() < 19) {
                for (const std::int64_t d : task.digits) {
                    decimal = decimal * 10 + d;
                }
                near.push_back(sign * decimal);
            }
            for (const std::int64_t answer : near) {
                // A slip may happen to hit the answer: 5 in base 8 is its own digit sum and its
                // own reverse. Such values are correct and are passed over.
                if (answer == v) {
                    continue;
                }
                const auto check = CheckDecimalAnswer(task, std::to_string(answer));
                const std::string where = std::to_string(number) + " in base " +
                                          std::to_string(base) + " as " + std::to_string(answer) +
                                          ": " + check.message;
                ASSERT_NE(check.verdict, DecimalAnswerVerdict::Correct) << where;
                // There is no exception as in the table sweep: the message must not write the
                // answer even if it equals the base or a place.
                ASSERT_FALSE(Writes(check.message, v)) << where;
            }
        }
    }
}

}  // namespace

/*
 * Checks the verdicts and messages that CheckGrouping and CheckGroupingAnswer give for a learner's
 * regrouping of a number between two bases, one of which is a power of the other. A hand-written
 * table comes first, each case naming the verdict and, for a wrong one, the faulty cell. The
 * sweeps then cover many numbers and base pairs: RightRows and RightAnswer build correct work from
 * WorkOut, which must be accepted, and single-character changes to it must be rejected at the
 * changed cell. Those rejections must also not give away the right cell or the answer.
 */
#include "conversion/self_check.h"

#include "conversion/regrouping.h"
#include "conversion/working.h"
#include "message_words.h"
#include "written_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using conversion::AnswerVerdict;
using conversion::CheckGrouping;
using conversion::CheckGroupingAnswer;
using conversion::GroupingVerdict;
using conversion::GroupRow;
using conversion::WrittenNumber;
using test_support::Written;

// The ends of the 32-bit range. The magnitude of kMin does not fit in 32 bits, which is why the
// digit helpers below take 64-bit values.
constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

// Collects literals into the list of words that a message must contain. Each argument is converted
// to a string on its own, so the words can be of different lengths.
template <typename... Words>
std::vector<std::string> Says(Words... words) {
    return {std::string(words)...};
}

// Headings as the messages spell them, indexed by GroupingCase::column: 0 is the group of root
// digits, 1 is the digit it makes. The order must match the column numbers that the checker
// returns.
const char* const kColumns[] = {"Група", "Цифра"};

// 11111111 in base 2 (255) to base 8: 011 111 111, a zero put in front.
const WrittenNumber kBinary255 = Written(255, 2);
// The base that most wrong cases vary through With or Plus, so that each differs from a right
// table only in the cell or row under test.
const std::vector<GroupRow> kOctalGroups = {{"011", "3"}, {"111", "7"}, {"111", "7"}};
// 1011010 in base 2 (90) to base 8 is 001 011 010; cut from the left it is 101 101 0.
const WrittenNumber kBinary90 = Written(90, 2);
// 11111010 (250) to base 16: 1111 1010, F A.
const WrittenNumber kBinary250 = Written(250, 2);
// 377 in base 8 to base 2, and 317, whose middle digit needs zeros in front.
const WrittenNumber kOctal377 = Written(255, 8);
// 207 is 3 * 64 + 1 * 8 + 7, so the groups are 011, 001 and 111. Writing the middle one as 1 or 01
// keeps its value but not its length, which is what ShortGroup is tested with.
const WrittenNumber kOctal317 = Written(207, 8);

// Replaces one whole row, both cells. The table is taken by value, so the shared constant stays as
// it was. The index is not checked and must be below rows.size().
std::vector<GroupRow> With(std::vector<GroupRow> rows, std::size_t row, GroupRow cells) {
    rows[row] = std::move(cells);
    return rows;
}

// Appends one table to another, and the argument order decides the case: extra rows given second
// test a row too many, while {"000", "0"} given first puts a group of zeros in front of a right
// table.
std::vector<GroupRow> Plus(std::vector<GroupRow> rows, std::vector<GroupRow> more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// Rows for the splitting direction, with the digit cell left empty. The checker does not read that
// column when splitting, as split_ignores_the_digit_column shows.
std::vector<GroupRow> Groups(std::initializer_list<const char*> groups) {
    std::vector<GroupRow> rows;
    for (const char* group : groups) {
        rows.push_back({group, ""});
    }
    return rows;
}

// One learner's table and what the checker must say of it. The row counts from 0 and includes
// blank rows: in grouped_from_the_left_filled_on_the_right the first row is blank, so the fault is
// at row 1. For a Correct verdict the row and column are not compared, so their defaults can
// stand.
struct GroupingCase {
    const char* name;
    WrittenNumber task;
    std::int32_t to;
    std::vector<GroupRow> rows;
    GroupingVerdict verdict;
    std::size_t row = 0;
    std::size_t column = 0;
    // Fragments looked for anywhere in the message. An empty list means that only the verdict, the
    // cell and the prefix are checked.
    std::vector<std::string> mentions = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GroupingCase. Without it a failure would print the case as raw bytes.
void PrintTo(const GroupingCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckGroupingTest : public testing::TestWithParam<GroupingCase> {};

// The message is streamed into the checks so that a failure shows what the learner would have
// read. All checks are EXPECT, so one run reports a wrong verdict and a wrong cell together.
TEST_P(CheckGroupingTest, MarksTheFirstFaultyCell) {
    const auto& c = GetParam();
    const auto check = CheckGrouping(c.task, c.to, c.rows);
    EXPECT_EQ(check.verdict, c.verdict) << check.message;
    if (c.verdict == GroupingVerdict::Correct) {
        EXPECT_EQ(check.message, "Правильно!");
    } else {
        EXPECT_EQ(check.row, c.row) << check.message;
        EXPECT_EQ(check.column, c.column) << check.message;
        // The message counts rows from 1 while the result counts from 0: row 1, column 0 must
        // begin with "Рядок 2, «Група»: ".
        const std::string prefix =
            "Рядок " + std::to_string(c.row + 1) + ", «" + kColumns[c.column] + "»: ";
        EXPECT_TRUE(check.message.starts_with(prefix)) << check.message;
    }
    for (const auto& words : c.mentions) {
        EXPECT_NE(check.message.find(words), std::string::npos)
            << "«" << words << "» is not in «" << check.message << "»";
    }
}

// Several cases fix which fault wins. In {"110", "x"} both cells are wrong, yet the unreadable
// digit is reported, in column 1. Cutting 1011010 from the left is named as such only if the whole
// table fits that reading; with a stray x in a later row, the first row is just a WrongGroup. When
// splitting 317, the middle group 1 or 01 has the right value and is a ShortGroup, while 10 has
// another value and is a WrongGroup. A digit 10 written for A is answered with B as the example,
// so that the hint is not the solution.
const GroupingCase kGroupingCases[] = {
    // Grouping, right.
    {"correct", kBinary255, 8, kOctalGroups, GroupingVerdict::Correct},
    {"first_group_without_its_zero", kBinary255, 8, With(kOctalGroups, 0, {" 11 ", " 3"}),
     GroupingVerdict::Correct},
    {"blank_rows_keep_their_place",
     kBinary255,
     8,
     {{"", ""}, {"11", "3"}, {" ", " "}, {"111", "7"}, {"111", "7"}, {"", ""}},
     GroupingVerdict::Correct},
    {"letters_in_either_case",
     kBinary250,
     16,
     {{"1111", "f"}, {"1010", "A"}},
     GroupingVerdict::Correct},
    {"zero", Written(0, 2), 8, {{"0", "0"}}, GroupingVerdict::Correct},
    {"minus_stays_out_of_the_table", Written(-255, 2), 8, kOctalGroups, GroupingVerdict::Correct},
    {"through_root_4", Written(15, 4), 16, {{"33", "F"}}, GroupingVerdict::Correct},
    {"digit_beyond_base_36", Written(63, 2), 64, {{"111111", "063"}}, GroupingVerdict::Correct},
    {"letter_digit_beyond_base_36",
     Written(35, 2),
     64,
     {{"100011", "z"}},
     GroupingVerdict::Correct},
    // Grouping, wrong.
    {"empty", kBinary255, 8, {}, GroupingVerdict::Empty, 0, 0, Says("порожня", "по 3")},
    {"only_blank_rows", kBinary255, 8, {{" ", ""}, {"", " "}}, GroupingVerdict::Empty},
    {"grouped_from_the_left",
     kBinary90,
     8,
     {{"101", "5"}, {"101", "5"}, {"0", "0"}},
     GroupingVerdict::GroupedFromLeft,
     0,
     0,
     Says("справа наліво")},
    {"grouped_from_the_left_filled_on_the_right",
     kBinary90,
     8,
     {{"", ""}, {"101", ""}, {"101", ""}, {"000", ""}},
     GroupingVerdict::GroupedFromLeft,
     1,
     0},
    {"a_cut_that_is_also_right_is_right",
     Written(3, 2),
     8,
     {{"11", "3"}},
     GroupingVerdict::Correct},
    {"one_short_group_filled_on_the_right",
     Written(3, 2),
     8,
     {{"110", "6"}},
     GroupingVerdict::GroupedFromLeft},
    {"cut_from_the_left_with_a_stray_character",
     kBinary90,
     8,
     {{"101", "5"}, {"101", "x"}, {"0", "0"}},
     GroupingVerdict::WrongGroup,
     0,
     0},
    {"extra_row", kBinary255, 8, Plus(kOctalGroups, {{"000", "0"}}), GroupingVerdict::ExtraRow, 3,
     0, Says("зайвий")},
    {"extra_row_whatever_it_holds", kBinary255, 8, Plus(kOctalGroups, {{"", ""}, {"", "x"}}),
     GroupingVerdict::ExtraRow, 4, 0},
    {"digit_left_blank", kBinary255, 8, With(kOctalGroups, 1, {"111", " "}),
     GroupingVerdict::StoppedEarly, 1, 1},
    {"group_left_blank", kBinary255, 8, With(kOctalGroups, 0, {"", "3"}),
     GroupingVerdict::StoppedEarly, 0, 0},
    {"fewer_groups_than_the_number_has",
     kBinary255,
     8,
     {{"011", "3"}, {"111", "7"}, {"", ""}},
     GroupingVerdict::StoppedEarly,
     1,
     0,
     Says("по 3")},
    {"not_a_digit_of_the_root", kBinary255, 8, With(kOctalGroups, 0, {"012", "3"}),
     GroupingVerdict::NotADigit, 0, 0, Says("Символ 3", "завелика")},
    {"cyrillic_letter_in_a_group", kBinary255, 8, With(kOctalGroups, 0, {"\u041e11", "3"}),
     GroupingVerdict::NotADigit, 0, 0, Says("кирилична")},
    {"space_inside_a_group", kBinary255, 8, With(kOctalGroups, 1, {"1 11", "7"}),
     GroupingVerdict::NotADigit, 1, 0, Says("Символ 2")},
    {"digit_too_large_for_the_base", kBinary255, 8, With(kOctalGroups, 0, {"011", "8"}),
     GroupingVerdict::NotADigit, 0, 1, Says("завелика")},
    {"digit_of_two_characters", kBinary255, 8, With(kOctalGroups, 0, {"011", "3a"}),
     GroupingVerdict::NotADigit, 0, 1},
    {"digit_beyond_base_36_too_large",
     Written(63, 2),
     64,
     {{"111111", "64"}},
     GroupingVerdict::NotADigit,
     0,
     1},
    {"not_a_digit_before_a_wrong_group", kBinary255, 8, With(kOctalGroups, 1, {"110", "x"}),
     GroupingVerdict::NotADigit, 1, 1},
    {"group_too_long", kBinary255, 8, With(kOctalGroups, 0, {"0011", "3"}),
     GroupingVerdict::WrongGroupLength, 0, 0, Says("по 3")},
    {"later_group_too_short", kBinary255, 8, With(kOctalGroups, 1, {"11", "3"}),
     GroupingVerdict::WrongGroupLength, 1, 0},
    {"wrong_group", kBinary255, 8, With(kOctalGroups, 1, {"110", "6"}), GroupingVerdict::WrongGroup,
     1, 0, Says("справа наліво")},
    {"zeros_alone_in_front", kBinary255, 8, Plus({{"000", "0"}}, kOctalGroups),
     GroupingVerdict::WrongGroup, 0, 0, Says("самих нулів")},
    {"wrong_digit", kBinary255, 8, With(kOctalGroups, 0, {"011", "4"}), GroupingVerdict::WrongDigit,
     0, 1, Says("«\u20684\u2069»", "системі 2")},
    {"decimal_number_for_a_letter",
     kBinary250,
     16,
     {{"1111", "15"}, {"1010", "A"}},
     GroupingVerdict::WrongDigit,
     0,
     1,
     Says("одним знаком", "A означає 10")},
    {"decimal_number_for_a",
     kBinary250,
     16,
     {{"1111", "F"}, {"1010", "10"}},
     GroupingVerdict::WrongDigit,
     1,
     1,
     Says("B означає 11")},
    {"two_figures_in_base_8", kBinary255, 8, With(kOctalGroups, 0, {"011", "03"}),
     GroupingVerdict::WrongDigit, 0, 1, Says("одним знаком")},
    // Splitting, right.
    {"split", kOctal377, 2, Groups({"11", "111", "111"}), GroupingVerdict::Correct},
    {"split_keeping_the_first_zero", kOctal377, 2, Groups({"011", " 111", "111 "}),
     GroupingVerdict::Correct},
    {"split_ignores_the_digit_column",
     kOctal377,
     2,
     {{"11", "x"}, {"111", ""}, {"111", "9"}},
     GroupingVerdict::Correct},
    {"split_letters", Written(250, 16), 2, Groups({"1111", "1010"}), GroupingVerdict::Correct},
    {"split_from_beyond_base_36", Written(63 * 64, 64), 2, Groups({"111111", "000000"}),
     GroupingVerdict::Correct},
    // Splitting, wrong.
    {"split_blank_group", kOctal377, 2, Groups({"11", "", "111"}), GroupingVerdict::StoppedEarly, 1,
     0},
    {"split_all_blank", kOctal377, 2, Groups({"", "", ""}), GroupingVerdict::StoppedEarly, 0, 0},
    {"split_not_a_digit", kOctal377, 2, Groups({"11", "1x1", "111"}), GroupingVerdict::NotADigit, 1,
     0, Says("Символ 2")},
    {"split_group_too_long", kOctal377, 2, Groups({"0011", "111", "111"}),
     GroupingVerdict::WrongGroupLength, 0, 0, Says("по 3")},
    {"split_short_group", kOctal317, 2, Groups({"11", "1", "111"}), GroupingVerdict::ShortGroup, 1,
     0, Says("нулів")},
    {"split_short_group_with_a_zero", kOctal317, 2, Groups({"11", "01", "111"}),
     GroupingVerdict::ShortGroup, 1, 0},
    {"split_short_beyond_base_36", Written(63 * 64, 64), 2, Groups({"111111", "0"}),
     GroupingVerdict::ShortGroup, 1, 0},
    {"split_wrong_group", kOctal377, 2, Groups({"11", "110", "111"}), GroupingVerdict::WrongGroup,
     1, 0},
    {"split_wrong_before_short", kOctal317, 2, Groups({"11", "10", "111"}),
     GroupingVerdict::WrongGroup, 1, 0},
};

// The case name becomes part of the test name, so it must be unique in the table and made only of
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Table, CheckGroupingTest, testing::ValuesIn(kGroupingCases),
                         [](const auto& row) { return std::string(row.param.name); });

// These are errors of the caller and not of the learner, so they throw instead of giving a
// verdict. The table is empty in the first three, which shows that the bases are refused before an
// Empty verdict could be returned.
TEST(CheckGrouping, RefusesWhatIsNotOneStep) {
    // 8 and 16 are both powers of 2, but neither is a power of the other, so one table cannot hold
    // the change.
    EXPECT_THROW(CheckGrouping(kOctal377, 16, {}), std::invalid_argument);
    EXPECT_THROW(CheckGrouping(Written(255, 3), 8, {}), std::invalid_argument);
    EXPECT_THROW(CheckGrouping(kBinary255, 10, {}), std::invalid_argument);
    // When splitting, there must be one row for each written digit: 377 has three and the table
    // two. When joining, a missing row is the learner's own fault and gives StoppedEarly instead.
    EXPECT_THROW(CheckGrouping(kOctal377, 2, Groups({"11", "111"})), std::invalid_argument);
}

// 90 is 1011010, grouped as 001 011 010, so the answer is 132. Read from the bottom up it becomes
// 231, and 133 is simply another number. A zero in front, as in 0377, does not make an answer
// wrong.
TEST(CheckGroupingAnswer, ReadsTheValueInTheNewBaseAndNamesGroupsInReverse) {
    EXPECT_EQ(CheckGroupingAnswer(kBinary255, 8, "0377").verdict, AnswerVerdict::Correct);
    EXPECT_EQ(CheckGroupingAnswer(kOctal377, 2, "11111111").verdict, AnswerVerdict::Correct);
    const auto reversed = CheckGroupingAnswer(kBinary90, 8, "231");
    EXPECT_EQ(reversed.verdict, AnswerVerdict::ReadTopDown);
    // The reversed-order message has to speak of groups and not of remainders, since this way of
    // converting involves no division.
    EXPECT_NE(reversed.message.find("групи"), std::string::npos) << reversed.message;
    EXPECT_EQ(reversed.message.find("остач"), std::string::npos) << reversed.message;
    EXPECT_EQ(CheckGroupingAnswer(kBinary90, 8, "133").verdict, AnswerVerdict::WrongValue);
}

// The pairs of bases up to 36 that are one step apart, and one beyond.
std::vector<std::pair<std::int32_t, std::int32_t>> OneStepPairs() {
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    for (std::int32_t root = 2; root <= 36; ++root) {
        // Starts at the square, so a base is never paired with itself. Root 2 gives 4, 8, 16 and
        // 32, root 3 gives 9 and 27, and from root 7 on the square is already above 36, so nothing
        // is added.
        for (std::int64_t power = root * root; power <= 36; power *= root) {
            const auto to = static_cast<std::int32_t>(power);
            pairs.push_back({root, to});
            pairs.push_back({to, root});
        }
    }
    // 64 lies past the 36 single-character digits, so this pair exercises digits that are written
    // as decimal numbers.
    pairs.push_back({2, 64});
    pairs.push_back({64, 2});
    return pairs;
}

// Ties the list of pairs to Regroup: if one of the two counts is 1, the digits of that base are
// the root digits themselves and only one regrouping is left to do.
TEST(GroupingSweep, PairsAreTheOnesRegroupTakesInOneStep) {
    for (const auto& [from, to] : OneStepPairs()) {
        const auto regrouping = conversion::Regroup(Written(100, from), to);
        // Has to be an ASSERT, because the next check dereferences the result.
        ASSERT_TRUE(regrouping) << from << " to " << to;
        EXPECT_TRUE(regrouping->perFromDigit == 1 || regrouping->perToDigit == 1)
            << from << " to " << to;
    }
}

// Digits of the magnitude, highest first. WorkOut lists the lowest digit first, so each one is
// inserted at the front: 255 in base 8 comes as 7, 7, 3 and leaves as 3, 7, 7. Negating is done in
// 64 bits, so kMin is fine. The sweep includes 0 and then uses the first row, so it relies on
// WorkOut giving a row for 0.
std::vector<std::int64_t> DigitsIn(std::int64_t value, std::int64_t base) {
    std::vector<std::int64_t> digits;
    for (const auto& row : conversion::WorkOut(value < 0 ? -value : value, base).rows) {
        digits.insert(digits.begin(), row.digitValue);
    }
    return digits;
}

// Up to base 36 a digit is one character, so 15 becomes F; above that it is its decimal number, so
// 63 becomes "63".
std::string DigitWritten(std::int64_t digit, std::int64_t base) {
    return base > 36 ? std::to_string(digit)
                     : conversion::DigitText(static_cast<std::int32_t>(digit));
}

// A digit of the power base as `count` digits of the root, zeros in front.
std::string GroupOf(std::int64_t digit, std::int64_t root, std::size_t count) {
    // Digit 3 over root 2 with a count of 3 is "11" and becomes "011". The digit must be below
    // root to the power of count, otherwise the unsigned subtraction wraps around. Counting
    // characters as digits holds because the roots used here are at most 36.
    std::string group;
    for (const std::int64_t d : DigitsIn(digit, root)) {
        group += DigitWritten(d, root);
    }
    return std::string(count - group.size(), '0') + group;
}

// For power 8 and root 2, p runs through 1, 2 and 4 and stops at 8, giving 3. The result is exact
// only when power really is a power of root; otherwise it is rounded up.
std::size_t Exponent(std::int64_t power, std::int64_t root) {
    std::size_t count = 0;
    for (std::int64_t p = 1; p < power; p *= root) {
        ++count;
    }
    return count;
}

// The right table made without Regroup: each digit of the power base and its group of the root.
std::vector<GroupRow> RightRows(std::int64_t value, std::int32_t from, std::int32_t to) {
    // Both directions give the same kind of rows, one for each digit of the larger base. From 2 to
    // 8, 255 gives {"011", "3"}, {"111", "7"}, {"111", "7"}; from 8 to 2 it gives the same groups
    // with empty digit cells.
    const bool joining = to > from;
    const std::int64_t root = joining ? from : to;
    const std::int64_t power = joining ? to : from;
    std::vector<GroupRow> rows;
    for (const std::int64_t digit : DigitsIn(value, power)) {
        const std::string group = GroupOf(digit, root, Exponent(power, root));
        rows.push_back({group, joining ? DigitWritten(digit, power) : ""});
    }
    return rows;
}

// Restores the sign that DigitsIn drops, so -255 in base 8 is "-377". Above base 36 each digit is
// followed by a space, because "630" could not be told apart from the digits 63 and 0.
std::string RightAnswer(std::int64_t value, std::int32_t to) {
    std::string answer = value < 0 ? "-" : "";
    for (const std::int64_t digit : DigitsIn(value, to)) {
        answer += DigitWritten(digit, to) + (to > 36 ? " " : "");
    }
    return answer;
}

// Mixes the ends of the range, two numbers whose bits are all ones (16 and 24 of them), every
// small number from -40 to 300, and a coarse walk over the whole range.
std::vector<std::int32_t> SweepNumbers() {
    std::vector<std::int32_t> numbers = {kMin, kMin + 1, kMax, kMax - 1, 65535, 16777215};
    for (std::int32_t n = -40; n <= 300; ++n) {
        numbers.push_back(n);
    }
    // The counter is 64-bit so that the last step can pass kMax and end the loop; in 32 bits it
    // would overflow.
    for (std::int64_t n = kMin; n <= kMax; n += 86028157) {
        numbers.push_back(static_cast<std::int32_t>(n));
    }
    return numbers;
}

// Each right table is checked twice, with full groups and with the first one shortened. ASSERT
// stops at the first failure, which keeps one fault from being reported for thousands of
// combinations.
TEST(GroupingSweep, RightTableAndAnswerAreCorrect) {
    for (const auto& [from, to] : OneStepPairs()) {
        for (const std::int32_t number : SweepNumbers()) {
            const auto task = Written(number, from);
            auto rows = RightRows(number, from, to);
            const auto check = CheckGrouping(task, to, rows);
            ASSERT_EQ(check.verdict, GroupingVerdict::Correct)
                << number << " from " << from << " to " << to << ": " << check.message;
            auto& first = rows.front().group;
            // Edits the table in place through the reference. "011" loses one character and
            // becomes "11". For "000" the search finds nothing, so the limit of size - 1 applies
            // and one "0" remains, because an empty cell would count as unfinished.
            first.erase(0, std::min(first.find_first_not_of('0'), first.size() - 1));
            ASSERT_EQ(CheckGrouping(task, to, rows).verdict, GroupingVerdict::Correct)
                << number << " from " << from << " to " << to << " without zeros in front";
            const auto answer = CheckGroupingAnswer(task, to, RightAnswer(number, to));
            ASSERT_EQ(answer.verdict, AnswerVerdict::Correct)
                << number << " from " << from << " to " << to << ": " << answer.message;
        }
    }
}

// The numbers every message may name: the bases and how many digits a group has.
std::vector<std::string> PublicWords(std::int32_t from, std::int32_t to) {
    // From 2 to 8 this gives 2, 8 and 3. Messages say such things as how many digits a group has,
    // so these words may appear even when a secret happens to be the same.
    const std::int32_t root = std::min(from, to);
    return {std::to_string(from), std::to_string(to),
            std::to_string(Exponent(std::max(from, to), root))};
}

// The message names none of the secrets as a word of its own, unless the task names it too.
void ExpectKeptBack(const std::string& message, const std::vector<std::string>& secrets,
                    const std::vector<std::string>& open, const std::string& where) {
    const auto words = test_support::WordsIn(message);
    for (const auto& secret : secrets) {
        // Without this, a right digit 3 would be reported as leaked whenever a message says that
        // groups have 3 digits.
        if (std::find(open.begin(), open.end(), secret) != open.end()) {
            continue;
        }
        for (const auto& word : words) {
            // Single characters are compared without regard to case, so f gives away F; longer
            // words must match exactly. A failing ASSERT here leaves only this helper, and the
            // calling test goes on.
            ASSERT_FALSE(word == secret || (word.size() == 1 && secret.size() == 1 &&
                                            std::tolower(word[0]) == std::tolower(secret[0])))
                << "«" << secret << "» in " << where;
        }
    }
}

// Another valid digit of the same base, wrapping at the end: 7 in base 8 becomes 0, and 9 in base
// 16 becomes A. It differs from c for any base from 2 up. Letters must be capitals, as the
// arithmetic counts from 'A'.
char NextDigit(char c, std::int64_t base) {
    const std::int64_t value = c <= '9' ? c - '0' : c - 'A' + 10;
    return conversion::DigitText(static_cast<std::int32_t>((value + 1) % base))[0];
}

// For each row, builds every table that differs from the right one in one character. All the other
// cells are right, so the checker has to point at exactly the changed row and column.
TEST(GroupingSweep, NearMissesAreMarkedAndKeepTheRightCellAndTheAnswerBack) {
    for (const auto& [from, to] : OneStepPairs()) {
        const bool joining = to > from;
        const std::int64_t root = joining ? from : to;
        for (const std::int32_t number : {kMax, 90, 255, 4095, 46655, 1000001, -12345}) {
            const auto task = Written(number, from);
            const auto rows = RightRows(number, from, to);
            const std::string answer = RightAnswer(number, to);
            // The sign is taken off because naming the digits alone would already reveal the
            // answer.
            const std::string magnitude = answer.starts_with("-") ? answer.substr(1) : answer;
            for (std::size_t row = 0; row < rows.size(); ++row) {
                std::vector<std::pair<std::vector<GroupRow>, std::size_t>> near;
                const std::string& group = rows[row].group;
                for (std::size_t i = 0; i < group.size(); ++i) {
                    auto changed = rows;
                    // Swapping one digit for another valid one keeps the length, so the fault is
                    // in the value and not in the form of the cell.
                    changed[row].group[i] = NextDigit(group[i], root);
                    near.push_back({changed, 0});
                }
                // The digit cell counts only when joining, and NextDigit handles a single
                // character, which holds for target bases up to 36.
                if (joining && to <= 36) {
                    auto changed = rows;
                    changed[row].digit = std::string(1, NextDigit(rows[row].digit[0], to));
                    near.push_back({changed, 1});
                }
                // The group is kept back both in full and without its zeros, as 011 and as 11,
                // since either would tell the learner what to write. The row's digit and the whole
                // answer are kept back too.
                const auto secret = std::vector<std::string>{
                    group, group.substr(std::min(group.find_first_not_of('0'), group.size())),
                    rows[row].digit, magnitude};
                for (const auto& [learner, column] : near) {
                    const auto check = CheckGrouping(task, to, learner);
                    const std::string where = std::to_string(number) + " from " +
                                              std::to_string(from) + " to " + std::to_string(to) +
                                              ", row " + std::to_string(row) + ": " + check.message;
                    ASSERT_NE(check.verdict, GroupingVerdict::Correct) << where;
                    ASSERT_EQ(check.row, row) << where;
                    ASSERT_EQ(check.column, column) << where;
                    ExpectKeptBack(check.message, secret, PublicWords(from, to), where);
                }
            }
        }
    }
}

}  // namespace

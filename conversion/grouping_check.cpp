/*
 * Checks a learner's table for a conversion between two bases where one is a power of the other,
 * and returns the first problem found, with the cell to mark and a message in Ukrainian.
 * CheckGrouping gets the right answer from Regroup and takes one of two paths: CheckSplit compares
 * one row per digit of the task, while CheckJoin repacks the answer as a Grouping and compares the
 * rows that are not blank. Both read a cell into digit values before comparing it. The helpers
 * share one convention: a GroupingCheck is a problem, and nullopt means that the row or cell is
 * right.
 */
#include "conversion/grouping_check.h"

#include "conversion/check_text.h"
#include "conversion/conversion.h"
#include "conversion/learner_text.h"
#include "conversion/regrouping.h"
#include "conversion/self_check.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <variant>

namespace conversion {
namespace {

using Digits = std::vector<std::int64_t>;

std::string Text(std::int64_t value) {
    return std::to_string(value);
}

std::string Count(std::size_t count) {
    return std::to_string(count);
}

// The values serve both as indexes into kNames in AtCell and as the column reported to the caller,
// so their order must match both.
enum Column : std::size_t { kGroup = 0, kDigit = 1 };

// `column` indexes kNames unchecked, so it must be kGroup or kDigit. `row` is the index in the
// caller's table, blank rows counted.
GroupingCheck AtCell(GroupingVerdict verdict, std::size_t row, std::size_t column,
                     std::string message) {
    static constexpr std::string_view kNames[] = {"Група", "Цифра"};
    return {verdict, row, column, CellPrefix(row, kNames[column]) + message};
}

// A digit as the result field writes it: 0-9, A-Z for 10-35, beyond that its decimal value.
std::int64_t WrittenDigitValue(std::string_view text, std::int64_t radix) {
    const char c = text.front();
    // A single character above '9' is taken for a capital letter, so "C" gives 12. Two figures
    // such as "15" are read as a decimal number instead. The text must not be empty, and a
    // lower-case letter would give a wrong value, so learner input is read with DigitCharValue.
    if (text.size() == 1 && c > '9') {
        return c - 'A' + 10;
    }
    return SaturatedDecimal(text, radix);
}

// Root digits as Regroup writes them, one character each.
Digits RootDigits(std::string_view text) {
    Digits digits;
    for (const char c : text) {
        digits.push_back(WrittenDigitValue(std::string_view(&c, 1), 36));
    }
    return digits;
}

// Digits that are all zero come back empty, so 0, 000 and an empty list compare equal after this.
// Callers must rule out blank cells themselves.
Digits WithoutLeadingZeros(const Digits& digits) {
    const auto first =
        std::find_if(digits.begin(), digits.end(), [](std::int64_t digit) { return digit != 0; });
    return {first, digits.end()};
}

bool AllZeros(const Digits& digits) {
    return std::all_of(digits.begin(), digits.end(), [](std::int64_t digit) { return digit == 0; });
}

// Why the character at `index` of the trimmed cell is no digit of the base.
std::string NotADigitText(const TextChar& c, std::size_t index, std::string_view text,
                          std::int64_t base) {
    const std::string at = Position(index) + " " + CharShown(c, text);
    // Some Cyrillic letters look exactly like Latin ones, so this case comes first and tells the
    // learner to switch the keyboard layout.
    if (IsCyrillic(c)) {
        return at +
               " — кирилична літера. Перемкніть розкладку клавіатури на англійську й "
               "наберіть латинську.";
    }
    // The callers come here only after the character failed as a digit of the base. If it still
    // has a digit value, that value is too large, as 7 is in base 2.
    if (DigitCharValue(c)) {
        return at + " — завелика цифра для системи " + Text(base) + ". " + DigitAlphabet(base);
    }
    return at + " — не цифра. " + DigitAlphabet(base);
}

using GroupReading = std::variant<Digits, GroupingCheck>;

// Stops at the first character that is no digit of the root. A blank cell gives an empty list and
// no problem, and the length of the group is left for the callers to judge.
GroupReading ReadGroup(const std::string& cell, std::size_t row, std::int64_t root) {
    const std::string_view text = TrimSpaces(cell);
    const auto chars = DecodeText(text);
    Digits digits;
    digits.reserve(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const auto value = DigitCharValue(chars[i]);
        if (!value || *value >= root) {
            return AtCell(GroupingVerdict::NotADigit, row, kGroup,
                          NotADigitText(chars[i], i, text, root));
        }
        digits.push_back(*value);
    }
    return digits;
}

// A digit cell that holds one digit, or a decimal number of several figures written for one.
struct DigitCell {
    // Means nothing while severalFigures is set, so test that flag first.
    std::int64_t value = 0;
    bool severalFigures = false;
};

using DigitReading = std::variant<DigitCell, GroupingCheck>;

// Also true for an empty list, so ReadDigit counts on CheckJoinRow having turned blank cells away.
bool AllAsciiDigits(const std::vector<TextChar>& chars) {
    return std::all_of(chars.begin(), chars.end(), IsAsciiDigit);
}

DigitReading ReadDigit(const std::string& cell, std::size_t row, std::int64_t to) {
    const std::string_view text = TrimSpaces(cell);
    const auto chars = DecodeText(text);
    const auto notADigit = [&](std::string message) {
        return AtCell(GroupingVerdict::NotADigit, row, kDigit, std::move(message));
    };
    // Digits and Latin letters give only 36 signs, so in a larger base a digit may be written as a
    // decimal number: in base 64 the text "12" is the digit twelve, while in base 16 it is two
    // figures.
    if (to > 36 && AllAsciiDigits(chars)) {
        const std::int64_t value = SaturatedDecimal(text, to);
        if (value >= to) {
            return notADigit(InQuotes(text) + " — завелика цифра для системи " + Text(to) + ". " +
                             DigitAlphabet(to));
        }
        return DigitCell{value};
    }
    if (chars.size() == 1) {
        const auto value = DigitCharValue(chars[0]);
        if (!value || *value >= to) {
            return notADigit(NotADigitText(chars[0], 0, text, to));
        }
        return DigitCell{*value};
    }
    // Several figures in a base up to 36 are not reported here. They are passed on, so that
    // CheckDigitCell can call them a wrong digit with a fitting hint, and only after the group in
    // the same row has been checked.
    if (AllAsciiDigits(chars)) {
        return DigitCell{0, true};
    }
    return notADigit(InQuotes(text) + " — не одна цифра: цифру системи " + Text(to) +
                     " записують одним знаком. " + DigitAlphabet(to));
}

// The example is never the digit at fault.
std::string SeveralFiguresText(const std::string& learner, std::int64_t to, std::int64_t right) {
    std::string message =
        learner + " — цифру системи " + Text(to) + " записують одним знаком, а тут їх кілька";
    if (to <= 10) {
        return message + ".";
    }
    // If the right digit is 10, showing what 10 looks like would give the answer away, so the
    // example moves on to 11.
    const std::int64_t example = right == 10 ? 11 : 10;
    return message + ": числа від 10 пишуть латинськими літерами, наприклад " +
           DigitText(static_cast<std::int32_t>(example)) + " означає " + Text(example) + ".";
}

// The right answer of a join in comparable form. `groups` and `digits` run in parallel, most
// significant first. For 10110 from base 2 to 16, perGroup is 4, the groups are 0001 and 0110, and
// the digits are 1 and 6.
struct Grouping {
    std::int64_t root, to;
    std::size_t perGroup;
    std::vector<Digits> groups;  // Regroup's, zeros in front of the first included
    Digits digits;               // each group's digit
    Digits rootDigits;           // the number's, no zeros in front
};

bool IsBlank(const GroupRow& row) {
    return TrimSpaces(row.group).empty() && TrimSpaces(row.digit).empty();
}

// Decimal figures, which a digit cell may hold for a digit from 10 on, and digits of the base.
bool HoldsOnlyDigits(const std::string& cell, std::int64_t base) {
    // A blank cell passes, so a digit column not yet filled in does not hide that the groups were
    // cut from the left.
    const auto chars = DecodeText(TrimSpaces(cell));
    return std::all_of(chars.begin(), chars.end(), [&](const TextChar& c) {
        // A character without a digit value falls back to `base`, which fails the comparison.
        return IsAsciiDigit(c) || DigitCharValue(c).value_or(base) < base;
    });
}

// The first group may leave out its zeros in front or keep any of them.
bool SameGroup(const Grouping& task, std::size_t j, const Digits& group) {
    const Digits& right = task.groups[j];
    // Later groups must match digit for digit, since a zero missing there would change the number.
    if (j > 0) {
        return group == right;
    }
    // With groups of 4 and 0010 expected, 10, 010 and 0010 all pass, but 00010 is too long.
    return group.size() <= task.perGroup &&
           WithoutLeadingZeros(group) == WithoutLeadingZeros(right);
}

// Every written cell holds only digits, and the group cells are the number cut as a learner cuts
// it from the left: groups of n, the last one shorter or filled with zeros on the right; where
// that cut is also a right one, the learner has not gone wrong.
bool CutFromTheLeft(const Grouping& task, const std::vector<GroupRow>& rows,
                    const std::vector<std::size_t>& written) {
    const std::size_t n = task.perGroup;
    const std::size_t count = task.rootDigits.size();
    // The number of groups rounded up: 5 digits in groups of 4 need 2 rows. A table with fewer or
    // more rows is left to the checks row by row.
    if (written.size() != (count + n - 1) / n) {
        return false;
    }
    // Starts false when the row counts differ, and the && below then keeps SameGroup from indexing
    // past the end of task.groups.
    bool right = written.size() == task.groups.size();
    for (std::size_t j = 0; j < written.size(); ++j) {
        const GroupRow& row = rows[written[j]];
        if (!HoldsOnlyDigits(row.group, task.root) || !HoldsOnlyDigits(row.digit, task.to)) {
            return false;
        }
        // The row number 0 is a dummy, because a reading problem is only tested for here and its
        // message is dropped.
        const auto group = ReadGroup(row.group, 0, task.root);
        const auto* digits = std::get_if<Digits>(&group);
        const auto begin = task.rootDigits.begin() + static_cast<std::ptrdiff_t>(j * n);
        const auto end =
            task.rootDigits.begin() + static_cast<std::ptrdiff_t>(std::min(count, j * n + n));
        const Digits cut(begin, end);
        Digits filled = cut;
        // For 10110 in groups of 4 the second cut is 0, and the learner may have written it as 0
        // or as 0000.
        filled.resize(n, 0);
        if (!digits || (*digits != cut && *digits != filled)) {
            return false;
        }
        right = right && SameGroup(task, j, *digits);
    }
    // If the length divides evenly, both directions give the same groups and nothing is wrong. For
    // the number 1 in groups of 4, the cell 1 is right too, but 1000 was filled on the wrong side
    // and counts as cut from the left.
    return !right;
}

// Length is judged before content, so that the message names the more basic mistake. `row` is
// where the cell stands in the table, `j` which expected group it should hold.
std::optional<GroupingCheck> CheckGroupCell(const Grouping& task, std::size_t row, std::size_t j,
                                            const Digits& group, const std::string& cell) {
    const std::string learner = InQuotes(TrimSpaces(cell));
    const std::string perGroup = Count(task.perGroup);
    if (group.size() > task.perGroup) {
        return AtCell(GroupingVerdict::WrongGroupLength, row, kGroup,
                      learner + " — задовга група: групи тут по " + perGroup + ".");
    }
    if (j > 0 && group.size() < task.perGroup) {
        return AtCell(GroupingVerdict::WrongGroupLength, row, kGroup,
                      learner +
                          " — закоротка група: неповною може бути лише найлівіша група, "
                          "решта — рівно по " +
                          perGroup + ".");
    }
    if (SameGroup(task, j, group)) {
        return std::nullopt;
    }
    // Reached only when the number is not zero: for zero itself SameGroup has already accepted the
    // cell.
    if (j == 0 && AllZeros(group)) {
        return AtCell(GroupingVerdict::WrongGroup, row, kGroup,
                      learner +
                          " — група з самих нулів перед числом зайва: у першій групі вже стоїть "
                          "перша цифра числа.");
    }
    return AtCell(GroupingVerdict::WrongGroup, row, kGroup,
                  learner + " — не та група: відлічуйте групи по " + perGroup +
                      " справа наліво, від останньої цифри числа.");
}

std::optional<GroupingCheck> CheckDigitCell(const Grouping& task, std::size_t row, std::size_t j,
                                            const DigitCell& digit, const std::string& cell) {
    const std::int64_t right = task.digits[j];
    const std::string learner = InQuotes(TrimSpaces(cell));
    // Must come before the comparison: the value is 0 here, so "12" would pass wherever the right
    // digit is 0.
    if (digit.severalFigures) {
        return AtCell(GroupingVerdict::WrongDigit, row, kDigit,
                      SeveralFiguresText(learner, task.to, right));
    }
    if (digit.value == right) {
        return std::nullopt;
    }
    return AtCell(GroupingVerdict::WrongDigit, row, kDigit,
                  learner + " — не цифра цієї групи: прочитайте групу як число в системі " +
                      Text(task.root) + " і запишіть його однією цифрою системи " + Text(task.to) +
                      ".");
}

// Takes the cells in a fixed order: blank ones, then unreadable ones, then the wrong group, then
// the wrong digit. The digit comes last because it makes sense only for a right group.
std::optional<GroupingCheck> CheckJoinRow(const Grouping& task, std::size_t row, std::size_t j,
                                          const GroupRow& cells) {
    if (TrimSpaces(cells.group).empty()) {
        return AtCell(GroupingVerdict::StoppedEarly, row, kGroup,
                      "клітинка порожня — запишіть групу цифр, з якої ця цифра.");
    }
    if (TrimSpaces(cells.digit).empty()) {
        return AtCell(
            GroupingVerdict::StoppedEarly, row, kDigit,
            "клітинка порожня — запишіть цифру системи " + Text(task.to) + " для цієї групи.");
    }
    auto group = ReadGroup(cells.group, row, task.root);
    if (auto* problem = std::get_if<GroupingCheck>(&group)) {
        return std::move(*problem);
    }
    auto digit = ReadDigit(cells.digit, row, task.to);
    if (auto* problem = std::get_if<GroupingCheck>(&digit)) {
        return std::move(*problem);
    }
    if (auto problem = CheckGroupCell(task, row, j, std::get<Digits>(group), cells.group)) {
        return problem;
    }
    return CheckDigitCell(task, row, j, std::get<DigitCell>(digit), cells.digit);
}

Grouping JoinTask(const Regrouping& regrouping, std::int64_t to) {
    Grouping task{regrouping.root,
                  to,
                  static_cast<std::size_t>(regrouping.perToDigit),
                  {},
                  {},
                  RootDigits(regrouping.rootDigits)};
    // The digit is read with `to` because above 36 it is written as a decimal number, while digits
    // of the root are one character each.
    for (const DigitGroup& group : regrouping.join) {
        task.groups.push_back(RootDigits(group.from));
        task.digits.push_back(WrittenDigitValue(group.to, to));
    }
    return task;
}

GroupingCheck CheckJoin(const Grouping& task, const std::vector<GroupRow>& rows) {
    // Rows left blank between written ones are skipped. The position in this list picks the
    // expected group, and the stored index tells which table row to mark.
    std::vector<std::size_t> written;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!IsBlank(rows[i])) {
            written.push_back(i);
        }
    }
    if (written.empty()) {
        return AtCell(GroupingVerdict::Empty, 0, kGroup,
                      "таблиця порожня — розбийте цифри числа на групи по " + Count(task.perGroup) +
                          " справа наліво й запишіть цифру системи " + Text(task.to) +
                          " для кожної групи.");
    }
    // Tested before the single rows, which would only say that some group is wrong. For 10110 cut
    // as 1011 and 0, this names the actual cause.
    if (CutFromTheLeft(task, rows, written)) {
        return AtCell(GroupingVerdict::GroupedFromLeft, written.front(), kGroup,
                      "групи відлічують справа наліво, від останньої цифри числа, а у вас — "
                      "зліва: неповною може бути лише найлівіша група.");
    }
    for (std::size_t j = 0; j < written.size(); ++j) {
        const std::size_t row = written[j];
        // Must precede CheckJoinRow, which uses j to index the expected groups. Mistakes in
        // earlier rows are reported before a surplus row.
        if (j >= task.groups.size()) {
            return AtCell(GroupingVerdict::ExtraRow, row, kGroup,
                          "цей рядок зайвий — усі цифри числа вже розбито на групи вище.");
        }
        if (auto problem = CheckJoinRow(task, row, j, rows[row])) {
            return std::move(*problem);
        }
    }
    // Every row so far is right, so the last written one is marked as the place to go on from.
    if (written.size() < task.groups.size()) {
        return AtCell(GroupingVerdict::StoppedEarly, written.back(), kGroup,
                      "групи ще не закінчились: розбийте на групи по " + Count(task.perGroup) +
                          " усі цифри числа, аж до найлівішої.");
    }
    return {GroupingVerdict::Correct, 0, 0, std::string(kCorrect)};
}

// Checks the group cell alone and ignores the digit cell. `row` must be a valid index into
// regrouping.split, which CheckSplit ensures by comparing the sizes.
std::optional<GroupingCheck> CheckSplitRow(const Regrouping& regrouping, std::int64_t from,
                                           std::size_t row, const GroupRow& cells) {
    const std::string inRoot = "цифр системи " + Text(regrouping.root) + ", по " +
                               Text(regrouping.perFromDigit) + " у групі";
    if (TrimSpaces(cells.group).empty()) {
        return AtCell(GroupingVerdict::StoppedEarly, row, kGroup,
                      "клітинка порожня — запишіть цю цифру групою " + inRoot + ".");
    }
    auto reading = ReadGroup(cells.group, row, regrouping.root);
    if (auto* problem = std::get_if<GroupingCheck>(&reading)) {
        return std::move(*problem);
    }
    const Digits& group = std::get<Digits>(reading);
    const std::string learner = InQuotes(TrimSpaces(cells.group));
    const auto m = static_cast<std::size_t>(regrouping.perFromDigit);
    if (group.size() > m) {
        return AtCell(GroupingVerdict::WrongGroupLength, row, kGroup,
                      learner + " — задовга група: кожна цифра системи " + Text(from) +
                          " — це група " + inRoot + ".");
    }
    const Digits right = RootDigits(regrouping.split[row].to);
    // Values are compared without zeros first, so a short group with the right value gets its own
    // message below. With 0101 expected, 11 is a wrong group and 101 merely a short one.
    if (WithoutLeadingZeros(group) != WithoutLeadingZeros(right)) {
        return AtCell(
            GroupingVerdict::WrongGroup, row, kGroup,
            learner + " — не ця цифра: запишіть цифру цього рядка групою " + inRoot + ".");
    }
    // Only the first group may drop its zeros, because nothing stands before it. Even a digit 0
    // further on needs all its zeros.
    if (row > 0 && group.size() < m) {
        return AtCell(GroupingVerdict::ShortGroup, row, kGroup,
                      learner +
                          " — у групі бракує нулів спереду: для кожної цифри, крім першої, "
                          "пишуть повну групу " +
                          inRoot + ".");
    }
    return std::nullopt;
}

GroupingCheck CheckSplit(const Regrouping& regrouping, std::int64_t from,
                         const std::vector<GroupRow>& rows) {
    // Rows are matched to digits by position, so blank rows are not skipped here as they are in
    // CheckJoin.
    if (rows.size() != regrouping.split.size()) {
        throw std::invalid_argument("CheckGrouping: one row for each digit of the task");
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (auto problem = CheckSplitRow(regrouping, from, row, rows[row])) {
            return std::move(*problem);
        }
    }
    return {GroupingVerdict::Correct, 0, 0, std::string(kCorrect)};
}

}  // namespace

GroupingCheck CheckGrouping(const WrittenNumber& task, std::int32_t to,
                            const std::vector<GroupRow>& rows) {
    const auto regrouping = Regroup(task, to);
    // When both counts exceed 1, the conversion goes through a common root, as from 4 to 8 through
    // 2, and one table cannot hold both steps.
    if (!regrouping || (regrouping->perFromDigit > 1 && regrouping->perToDigit > 1)) {
        throw std::invalid_argument("CheckGrouping: the bases are not one step apart");
    }
    // From 16 to 2 each digit becomes 4 root digits and is split. From 2 to 8 it is the other way
    // round, and groups of 3 are joined.
    if (regrouping->perFromDigit > 1) {
        return CheckSplit(*regrouping, task.base, rows);
    }
    return CheckJoin(JoinTask(*regrouping, to), rows);
}

AnswerCheck CheckGroupingAnswer(const WrittenNumber& task, std::int32_t to,
                                std::string_view answer) {
    AnswerCheck check = CheckAnswer(task.value, to, answer);
    // Only the wording is replaced, so that it refers to the table of groups. The verdict stays as
    // CheckAnswer gave it.
    if (check.verdict == AnswerVerdict::ReadTopDown) {
        check.message =
            "Цифри стоять у зворотному порядку: відповідь пишуть зліва направо, у тому самому "
            "порядку, що й групи в таблиці.";
    }
    return check;
}

}  // namespace conversion

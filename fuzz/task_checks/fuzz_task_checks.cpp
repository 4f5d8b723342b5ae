// Checks arbitrary bytes as a learner's table and answer for the way to decimal and for the
// groups, with a task made from an arbitrary number and base, and holds the verdicts to what must
// always be true of them: a message that is valid UTF-8 and names the marked cell, "Правильно!"
// only for Correct, Correct only for what is right, and the right working and answer always
// Correct.
#include "conversion/regrouping.h"
#include "conversion/self_check.h"
#include "conversion/working.h"
#include "fuzz/support/input.h"
#include "fuzz/support/utf8_count.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The flag byte, the number and the base take bytes 0 to 8, and byte 9 picks the pair of bases for
// the groups. The value must not exceed Input::kMostHeader, or ReadInput would skip bytes without
// storing them.
constexpr std::size_t kHeader = 10;
constexpr std::string_view kCorrect = "Правильно!";

// The pairs of bases one step apart that the groups are checked for.
constexpr std::array<std::array<std::int32_t, 2>, 16> kPairs = {{{2, 4},
                                                                 {2, 8},
                                                                 {2, 16},
                                                                 {2, 32},
                                                                 {2, 64},
                                                                 {3, 9},
                                                                 {3, 27},
                                                                 {4, 16},
                                                                 {5, 25},
                                                                 {6, 36},
                                                                 {4, 2},
                                                                 {8, 2},
                                                                 {16, 2},
                                                                 {32, 2},
                                                                 {27, 3},
                                                                 {36, 6}}};

struct Task {
    conversion::WrittenNumber number;
    std::int32_t to = 0;  // for the groups
};

// The abort is what makes libFuzzer report the input. Since the call does not return, code after a
// check may rely on what was checked, as FuzzGrouping does when it dereferences its regrouping.
[[noreturn]] void Mismatch(const char* what, const conversion::WrittenNumber& task,
                           const std::string& message = {}) {
    std::fprintf(stderr, "MISMATCH: %s for %ld in base %ld\n%s\n", what,
                 static_cast<long>(task.value), static_cast<long>(task.base), message.c_str());
    std::abort();
}

// WorkOut lists the lowest place first, so its rows are walked backwards to put the highest place
// in front: 10 in base 2 comes as 0, 1, 0, 1 and is stored as 1, 0, 1, 0. The minus is copied from
// the working, not taken from the value's sign, because the base may be negative.
conversion::WrittenNumber Written(std::int32_t value, std::int32_t base) {
    const auto working = conversion::WorkOut(value, base);
    conversion::WrittenNumber number;
    number.base = base;
    number.minus = working.minus;
    number.value = value;
    for (auto row = working.rows.rbegin(); row != working.rows.rend(); ++row) {
        number.digits.push_back(row->digitValue);
    }
    return number;
}

// The comparison works both ways: a Correct verdict with other words fails, and so does praise for
// any other verdict. Emptiness needs its own test because CountUtf8 accepts an empty text with a
// count of zero.
void CheckMessage(const std::string& message, bool correct, const conversion::WrittenNumber& task) {
    std::size_t count = 0;
    if (message.empty() || !fuzz::CountUtf8(message, count)) {
        Mismatch("message empty or not UTF-8", task, message);
    }
    if (correct != (message == kCorrect)) {
        Mismatch("only Correct says Правильно!", task, message);
    }
}

// Verdicts count rows from zero and messages from one, so row 0 must begin with "Рядок 1, «". What
// follows the opening quote is not compared.
void CheckPrefix(const std::string& message, std::size_t row,
                 const conversion::WrittenNumber& task) {
    const std::string prefix = "Рядок " + std::to_string(row + 1) + ", «";
    if (!message.starts_with(prefix)) {
        Mismatch("message does not name the marked row", task, message);
    }
}

// Only spaces count as blank, so a cell holding a tab is a written one. An empty cell is blank
// too.
bool Blank(const std::string& cell) {
    return cell.find_first_not_of(' ') == std::string::npos;
}

// A cell or an answer without spaces around, its minus and zeros in front, or nothing when it holds
// anything but a minus and decimal digits.
std::string DecimalNormalised(std::string_view answer) {
    const auto first = answer.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    // The answer has at least one character other than a space here, so the search from the end
    // finds one as well.
    answer = answer.substr(first, answer.find_last_not_of(' ') - first + 1);
    bool minus = false;
    // Both the hyphen and U+2212 are accepted, and the latter takes three bytes in UTF-8, hence
    // the removal by size. One sign at most is removed, so "--5" fails the digit test below.
    for (const std::string_view sign : {"-", "\u2212"}) {
        if (answer.starts_with(sign)) {
            minus = true;
            answer.remove_prefix(sign.size());
            break;
        }
    }
    // Spaces may stand between the minus and the digits: "- 5" becomes "-5". The bound covers a
    // minus with nothing after it, where the search finds no position.
    answer.remove_prefix(std::min(answer.find_first_not_of(' '), answer.size()));
    if (answer.empty() || answer.find_first_not_of("0123456789") != std::string_view::npos) {
        return {};
    }
    // Stopping one short of the end keeps a lone zero: "007" becomes "7" and "000" becomes "0".
    answer.remove_prefix(std::min(answer.find_first_not_of('0'), answer.size() - 1));
    return (minus && answer != "0" ? "-" : "") + std::string(answer);
}

// b^k and d·b^k, which fit in 64 bits for every digit of a 32-bit value.
std::vector<std::array<std::int64_t, 3>> RightCells(const conversion::WrittenNumber& task) {
    std::vector<std::array<std::int64_t, 3>> cells(task.digits.size());
    std::int64_t power = 1;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        // Powers grow from the last digit while the rows run from the first, so the table is
        // filled from the bottom. Digits 1, 0, 1 in base 2 give {2, 4, 4}, {1, 2, 0}, {0, 1, 1}.
        const std::size_t i = cells.size() - 1 - k;
        cells[i] = {static_cast<std::int64_t>(k), power, task.digits[i] * power};
        if (k + 1 < cells.size()) {
            power *= task.base;
        }
    }
    return cells;
}

void FuzzExpansion(const conversion::WrittenNumber& task, std::string_view text) {
    using conversion::ExpansionVerdict;
    const auto right = RightCells(task);
    std::vector<conversion::ExpansionRow> rightRows;
    for (const auto& cells : right) {
        rightRows.push_back(
            {std::to_string(cells[0]), std::to_string(cells[1]), std::to_string(cells[2])});
    }
    if (conversion::CheckExpansion(task, rightRows).verdict != ExpansionVerdict::Correct) {
        Mismatch("the right table is not Correct", task);
    }
    auto split = fuzz::SplitRows(text, 3);
    // One row for each digit: surplus rows are dropped and missing ones get three blank cells. The
    // indexing of line, split and right below depends on this shape.
    split.resize(task.digits.size(), std::vector<std::string>(3));
    std::vector<conversion::ExpansionRow> rows;
    bool allBlank = true;
    for (const auto& line : split) {
        rows.push_back({line[0], line[1], line[2]});
        allBlank = allBlank && Blank(line[0]) && Blank(line[1]) && Blank(line[2]);
    }
    const auto check = conversion::CheckExpansion(task, rows);
    CheckMessage(check.message, check.verdict == ExpansionVerdict::Correct, task);
    if ((check.verdict == ExpansionVerdict::Empty) != allBlank) {
        Mismatch("Empty for a table with cells written, or not for a blank one", task,
                 check.message);
    }
    if (check.verdict == ExpansionVerdict::Correct) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            for (std::size_t c = 0; c < 3; ++c) {
                if (DecimalNormalised(split[i][c]) != std::to_string(right[i][c])) {
                    Mismatch("Correct for a wrong cell", task, split[i][c]);
                }
            }
        }
        return;
    }
    // This bound comes before the marked cell is looked up in split. A Correct verdict has already
    // returned, so its row and column are not examined.
    if (check.row >= rows.size() || check.column > 2) {
        Mismatch("marked cell outside the table", task, check.message);
    }
    CheckPrefix(check.message, check.row, task);
    // Empty is left out because its marked cell is blank without the verdict being CellNotFilled.
    // For the other verdicts, blank and CellNotFilled must go together.
    if (check.verdict != ExpansionVerdict::Empty &&
        (check.verdict == ExpansionVerdict::CellNotFilled) !=
            Blank(split[check.row][check.column])) {
        Mismatch("a blank cell is not CellNotFilled, or the other way round", task, check.message);
    }
}

void FuzzDecimalAnswer(const conversion::WrittenNumber& task, std::string_view text) {
    using conversion::DecimalAnswerVerdict;
    const std::string right = std::to_string(task.value);
    if (conversion::CheckDecimalAnswer(task, right).verdict != DecimalAnswerVerdict::Correct) {
        Mismatch("the right answer is not Correct", task, right);
    }
    const auto check = conversion::CheckDecimalAnswer(task, text);
    CheckMessage(check.message, check.verdict == DecimalAnswerVerdict::Correct, task);
    // Holds in both directions: for -5 the text "- 005" has to be accepted. An unreadable text
    // normalises to an empty string, which cannot equal the right answer, so it has to be refused.
    if ((check.verdict == DecimalAnswerVerdict::Correct) != (DecimalNormalised(text) == right)) {
        Mismatch("Correct is not the same as the answer's value", task, std::string(text));
    }
}

// Above base 36 a digit is written as a decimal number, so 45 in base 64 is "45".
std::string DigitWritten(std::int64_t digit, std::int64_t base) {
    return base > 36 ? std::to_string(digit)
                     : conversion::DigitText(static_cast<std::int32_t>(digit));
}

// The right table made without Regroup, from the digits of the power base.
std::vector<conversion::GroupRow> RightGroups(const Task& task) {
    const std::int64_t from = task.number.base;
    // Joining goes to the larger base and splitting to the smaller. In both cases root is the
    // smaller base and power the larger, so one loop below serves both directions.
    const bool joining = task.to > from;
    const std::int64_t root = joining ? from : task.to;
    const std::int64_t power = joining ? task.to : from;
    std::size_t perGroup = 0;
    // Counts the root digits in one power digit: for 2 and 16, p runs through 1, 2, 4 and 8, which
    // makes four.
    for (std::int64_t p = 1; p < power; p *= root) {
        ++perGroup;
    }
    // Widened before the sign is turned, since the lowest 32-bit value has no positive counterpart
    // in 32 bits.
    const std::int64_t value = task.number.value;
    std::vector<conversion::GroupRow> rows;
    const auto digits = conversion::WorkOut(value < 0 ? -value : value, power).rows;
    for (auto row = digits.rbegin(); row != digits.rend(); ++row) {
        std::string group;
        std::int64_t rest = row->digitValue;
        // Remainders come lowest first, so each goes in front. The fixed number of turns pads with
        // zeros: 5 in base 16 becomes "0101" in base 2.
        for (std::size_t i = 0; i < perGroup; ++i) {
            group.insert(0, DigitWritten(rest % root, root));
            rest /= root;
        }
        // When splitting, the group itself is the result, so the digit cell stays blank.
        rows.push_back({group, joining ? DigitWritten(row->digitValue, power) : ""});
    }
    return rows;
}

void FuzzGrouping(const Task& task, std::string_view text) {
    using conversion::GroupingVerdict;
    const auto& number = task.number;
    const auto right = RightGroups(task);
    if (conversion::CheckGrouping(number, task.to, right).verdict != GroupingVerdict::Correct) {
        Mismatch("the right groups are not Correct", number);
    }
    const auto regrouping = conversion::Regroup(number, task.to);
    if (!regrouping) {
        Mismatch("no regrouping for a one-step pair", number);
    }
    // Beyond base 36 the result field runs the digits together; a learner separates them.
    std::string rightAnswer = regrouping->digits;
    // For 65 in base 64 this builds "1 1 ", with a space after every digit.
    if (task.to > 36) {
        rightAnswer = number.value < 0 ? "-" : "";
        for (const auto& row : right) {
            rightAnswer += row.digit + " ";
        }
    }
    const auto answer = conversion::CheckGroupingAnswer(number, task.to, rightAnswer);
    if (answer.verdict != conversion::AnswerVerdict::Correct) {
        Mismatch("the right answer is not Correct", number, rightAnswer);
    }
    auto split = fuzz::SplitRows(text, 2);
    // Splitting has one row for each digit of the given number, so the table's size is fixed. When
    // joining, the number of groups is part of the learner's work, so the rows stay as the text
    // gave them.
    const bool splitting = task.to < number.base;
    if (splitting) {
        split.resize(number.digits.size(), std::vector<std::string>(2));
    }
    std::vector<conversion::GroupRow> rows;
    std::size_t written = 0;
    for (const auto& line : split) {
        rows.push_back({line[0], line[1]});
        written += Blank(line[0]) && Blank(line[1]) ? 0 : 1;
    }
    const auto check = conversion::CheckGrouping(number, task.to, rows);
    CheckMessage(check.message, check.verdict == GroupingVerdict::Correct, number);
    CheckMessage(conversion::CheckGroupingAnswer(number, task.to, text).message,
                 conversion::CheckGroupingAnswer(number, task.to, text).verdict ==
                     conversion::AnswerVerdict::Correct,
                 number);
    if (check.verdict == GroupingVerdict::Correct) {
        // Blank rows are not counted, so they may surround a correct table, but a group too many
        // or too few may not pass.
        if (!splitting && written != right.size()) {
            Mismatch("Correct with the wrong number of groups", number, check.message);
        }
        return;
    }
    // With no text there are no rows, so Empty is exempt from the bounds check. It is allowed only
    // when joining with nothing written; a blank splitting table must get another verdict.
    if (check.verdict == GroupingVerdict::Empty) {
        if (written != 0 || splitting) {
            Mismatch("Empty with groups written", number, check.message);
        }
    } else if (check.row >= rows.size() || check.column > 1) {
        Mismatch("marked cell outside the table", number, check.message);
    }
    CheckPrefix(check.message, check.row, number);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Input input = fuzz::ReadInput(data, size, kHeader);
    // Half the inputs keep the number and the base small, where texts can come close to right.
    const std::int32_t base = input.small ? input.rawBase % 41 : input.rawBase;
    // The remainder keeps the sign of the number, so small inputs still cover negatives: -4999 to
    // 4999 here and -40 to 40 for the base.
    const std::int32_t number = input.small ? input.number % 5000 : input.number;
    const std::string_view text = input.text;
    const auto& pair = kPairs[input.header[9] % kPairs.size()];
    // Runs before the base is tested because it takes its bases from the pair, so an input with an
    // unusable base still exercises the groups.
    FuzzGrouping({Written(number, pair[0]), pair[1]}, text);
    if (!conversion::HasPositionalNotation(base)) {
        return 0;
    }
    const auto task = Written(number, base);
    FuzzExpansion(task, text);
    FuzzDecimalAnswer(task, text);
    return 0;
}

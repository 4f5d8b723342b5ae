// Checks arbitrary bytes as a learner's answer and as a learner's working for an arbitrary
// number and base, and holds the verdicts to what must always be true of them: a message that
// is valid UTF-8, names the marked cell and holds nothing invisible or reordering but the
// isolates round each quotation, a position inside the text, and the right answer and
// the right working of the same number and base always Correct.
#include "conversion/learner_text.h"
#include "conversion/self_check.h"
#include "conversion/working.h"
#include "fuzz/support/input.h"
#include "fuzz/support/utf8_count.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fuzz::CharCount;
using fuzz::CountUtf8;

constexpr std::size_t kHeader = 9;
constexpr std::string_view kCorrect = "Правильно!";

[[noreturn]] void Mismatch(const char* what, std::int32_t number, std::int32_t base,
                           const std::string& message = {}) {
    std::fprintf(stderr, "MISMATCH: %s for %ld in base %ld\n%s\n", what, static_cast<long>(number),
                 static_cast<long>(base), message.c_str());
    std::abort();
}

// Whatever the learner typed, nothing in it reaches the message raw to reorder or hide its text.
bool OnlyIsolatesHidden(std::string_view message) {
    int depth = 0;
    for (const auto& c : conversion::DecodeText(message)) {
        if (c.code == 0x2068) {
            ++depth;
        } else if (c.code == 0x2069) {
            if (--depth < 0) {
                return false;
            }
        } else if (conversion::IsShownAsCode(c.code)) {
            return false;
        }
    }
    return depth == 0;
}

void CheckMessage(const std::string& message, std::int32_t number, std::int32_t base) {
    std::size_t count = 0;
    if (message.empty() || !fuzz::CountUtf8(message, count)) {
        Mismatch("message empty or not UTF-8", number, base, message);
    }
    if (!OnlyIsolatesHidden(message)) {
        Mismatch("a hidden character or an unbalanced isolate in the message", number, base,
                 message);
    }
}

// What the answer must come to when it is Correct, for bases up to 36: letters in upper case,
// spaces and leading zeros gone, one ASCII minus.
std::string Normalised(std::string_view answer) {
    std::string text;
    for (std::size_t i = 0; i < answer.size(); ++i) {
        if (answer.substr(i, 3) == "\u2212") {
            text += '-';
            i += 2;
        } else if (answer[i] != ' ') {
            const char c = answer[i];
            text += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    const auto first = text.find_first_not_of('0', sign);
    if (first == std::string::npos) {
        return sign ? "-0" : "0";
    }
    return text.substr(0, sign) + text.substr(first);
}

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

void FuzzAnswer(std::int32_t number, std::int32_t base, std::string_view answer,
                const conversion::Working& right) {
    using conversion::AnswerVerdict;
    const auto check = conversion::CheckAnswer(number, base, answer);
    CheckMessage(check.message, number, base);
    if ((check.verdict == AnswerVerdict::Correct) != (check.message == kCorrect)) {
        Mismatch("only Correct says Правильно!", number, base, check.message);
    }
    if ((check.verdict == AnswerVerdict::NotADigit ||
         check.verdict == AnswerVerdict::DigitTooLarge ||
         check.verdict == AnswerVerdict::CyrillicLetter) &&
        check.position >= fuzz::CharCount(answer)) {
        Mismatch("position beyond the text", number, base, check.message);
    }
    if (check.verdict == AnswerVerdict::WrongValue && check.value == number) {
        Mismatch("a wrong value equal to the number", number, base, check.message);
    }
    if (check.verdict == AnswerVerdict::Correct && base >= -36 && base <= 36) {
        const std::string text = Normalised(answer);
        if (text != right.digits && !(number == 0 && text == "-0")) {
            Mismatch("Correct for an answer that is not the number", number, base, text);
        }
    }
    // Beyond base 36 digits run together count only as the result field writes them, or as
    // a number of one digit.
    if (check.verdict == AnswerVerdict::Correct && (base < -36 || base > 36)) {
        const std::string text = Trimmed(answer);
        if (text.find(' ') == std::string::npos && text != right.digits && right.rows.size() != 1) {
            Mismatch("Correct for a joined answer the result field does not show", number, base,
                     text);
        }
    }
}

std::vector<conversion::LearnerRow> SplitRows(std::string_view text) {
    std::vector<conversion::LearnerRow> rows;
    for (auto& cells : fuzz::SplitRows(text, 4)) {
        rows.push_back(
            {std::move(cells[0]), std::move(cells[1]), std::move(cells[2]), std::move(cells[3])});
    }
    return rows;
}

bool Blank(const conversion::LearnerRow& row) {
    const auto blank = [](const std::string& cell) {
        return cell.find_first_not_of(' ') == std::string::npos;
    };
    return blank(row.dividend) && blank(row.quotient) && blank(row.remainder) && blank(row.digit);
}

void FuzzWorking(std::int32_t number, std::int32_t base,
                 const std::vector<conversion::LearnerRow>& rows) {
    using conversion::WorkingVerdict;
    const auto check = conversion::CheckWorking(number, base, rows);
    CheckMessage(check.message, number, base);
    if ((check.verdict == WorkingVerdict::Correct) != (check.message == kCorrect)) {
        Mismatch("only Correct says Правильно!", number, base, check.message);
    }
    const std::size_t filled = static_cast<std::size_t>(
        std::count_if(rows.begin(), rows.end(), [](const auto& row) { return !Blank(row); }));
    if (check.verdict == WorkingVerdict::Empty) {
        if (filled != 0) {
            Mismatch("Empty with rows filled", number, base, check.message);
        }
        return;
    }
    if (check.verdict == WorkingVerdict::Correct) {
        // Down to a quotient of 0, or one row fewer, stopping at the quotient smaller than the
        // base.
        const auto ends = [filled](std::size_t steps) {
            return filled == steps || (steps > 1 && filled == steps - 1);
        };
        const auto steps = conversion::WorkOut(number, base).rows.size();
        const auto magnitude_steps = conversion::WorkOut(-std::int64_t{number}, base).rows.size();
        if (!ends(steps) && !(base > 0 && number < 0 && ends(magnitude_steps))) {
            Mismatch("Correct with the wrong number of rows", number, base, check.message);
        }
        return;
    }
    const bool written_column = check.column != conversion::DivisionColumn::Step &&
                                check.column != conversion::DivisionColumn::Divisor;
    if (check.row >= rows.size() || !written_column || Blank(rows[check.row])) {
        Mismatch("marked cell outside the filled rows", number, base, check.message);
    }
    const std::string prefix = "Рядок " + std::to_string(check.row + 1) + ", «";
    if (check.message.rfind(prefix, 0) != 0) {
        Mismatch("message does not name the marked row", number, base, check.message);
    }
}

std::string RightAnswer(const conversion::Working& working) {
    if (working.base >= -36 && working.base <= 36) {
        return working.digits;
    }
    std::string text = working.minus ? "-" : "";
    for (auto row = working.rows.rbegin(); row != working.rows.rend(); ++row) {
        text += std::to_string(row->digitValue) + " ";
    }
    return text;
}

std::vector<conversion::LearnerRow> RightRows(const conversion::Working& working) {
    std::vector<conversion::LearnerRow> rows;
    for (const auto& row : working.rows) {
        rows.push_back({std::to_string(row.dividend), std::to_string(row.quotient),
                        std::to_string(row.remainder), row.digit});
    }
    return rows;
}

void CheckRightIsCorrect(std::int32_t number, std::int32_t base, const conversion::Working& right) {
    const auto answer = conversion::CheckAnswer(number, base, RightAnswer(right));
    if (answer.verdict != conversion::AnswerVerdict::Correct) {
        Mismatch("the right answer is not Correct", number, base, answer.message);
    }
    // What the result field shows is right too, beyond base 36 where it runs digits together.
    const auto shown = conversion::CheckAnswer(number, base, right.digits);
    if (!right.digits.empty() && shown.verdict != conversion::AnswerVerdict::Correct) {
        Mismatch("the result field's answer is not Correct", number, base, shown.message);
    }
    const auto working = conversion::CheckWorking(number, base, RightRows(right));
    if (working.verdict != conversion::WorkingVerdict::Correct) {
        Mismatch("the right working is not Correct", number, base, working.message);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Input input = fuzz::ReadInput(data, size, kHeader);
    // Half the inputs keep the number and the base small, where texts can come close to right.
    const std::int32_t base = input.small ? input.rawBase % 41 : input.rawBase;
    const std::int32_t number = input.small ? input.number % 5000 : input.number;
    if (!conversion::HasPositionalNotation(base)) {
        return 0;
    }
    const std::string_view text = input.text;
    const auto right = conversion::WorkOut(number, base);
    CheckRightIsCorrect(number, base, right);
    FuzzAnswer(number, base, text, right);
    FuzzWorking(number, base, SplitRows(text));
    return 0;
}

// Converts an arbitrary number in an arbitrary base and checks the steps by arithmetic that the
// 32-bit results cannot wrap: every product and sum here is formed in 64 bits. The working and
// its texts are read back the same way: terms summed, Horner's scheme run, table split.
#include "conversion/conversion.h"
#include "conversion/explanation.h"
#include "conversion/working.h"
#include "fuzz/support/input.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// 32 places in base -2 for the widest numbers, and one more for the sign change of base -2.
constexpr std::size_t kMostSteps = 33;
constexpr std::size_t kFieldWidth = 6;

[[noreturn]] void Mismatch(const char* what, std::int64_t number, std::int64_t base,
                           std::size_t step = SIZE_MAX) {
    std::fprintf(stderr, "MISMATCH: %s converting %lld in base %lld", what,
                 static_cast<long long>(number), static_cast<long long>(base));
    if (step != SIZE_MAX) {
        std::fprintf(stderr, " at step %zu", step);
    }
    std::fputc('\n', stderr);
    std::abort();
}

std::string SlowDecimal(std::int64_t value) {
    const bool negative = value < 0;
    std::int64_t rest = negative ? -value : value;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + rest % 10));
        rest /= 10;
    } while (rest != 0);
    return negative ? "-" + digits : digits;
}

// A digit text is one character for 0 to 35 (0-9 then A-Z) and plain decimal from 36 up; any
// other spelling, such as "10" or "07", is not one the conversion should produce.
std::optional<std::int64_t> DigitValue(const std::string& digit) {
    if (digit.size() == 1) {
        const char c = digit[0];
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'A' && c <= 'Z') {
            return c - 'A' + 10;
        }
        return std::nullopt;
    }
    if (digit.empty() || digit.size() > 10 || digit[0] == '0') {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : digit) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value < 36) {
        return std::nullopt;
    }
    return value;
}

std::string Padded(std::string text) {
    if (text.size() < kFieldWidth) {
        text.append(kFieldWidth - text.size(), ' ');
    }
    return text;
}

void CheckSteps(std::int32_t number, std::int32_t base, const conversion::TConversion& result) {
    const auto& steps = result.steps;
    if (steps.empty()) {
        Mismatch("no steps", number, base);
    }
    if (steps.size() > kMostSteps) {
        Mismatch("more steps than 32 bits need", number, base);
    }
    if (steps.front().dividend != number) {
        Mismatch("first dividend is not the number", number, base);
    }
    const std::int64_t b = base;
    const std::int64_t magnitude = b < 0 ? -b : b;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& step = steps[i];
        const bool last = i + 1 == steps.size();
        if (last ? step.quotient != 0 : step.quotient == 0) {
            Mismatch("only the last quotient may be 0, and it must be", number, base, i);
        }
        if (!last && steps[i + 1].dividend != step.quotient) {
            Mismatch("quotient is not the next dividend", number, base, i);
        }
        const auto digit = DigitValue(step.digit);
        if (!digit || *digit >= magnitude) {
            Mismatch("digit is not a digit of the base", number, base, i);
        }
        // Truncating division leaves a remainder with the dividend's sign, and the digit is its
        // size; a negative base keeps every remainder at or above zero instead.
        const std::int64_t remainder = base > 0 && step.dividend < 0 ? -*digit : *digit;
        if (std::int64_t{step.quotient} * b + remainder != step.dividend) {
            Mismatch("dividend is not quotient times base plus remainder", number, base, i);
        }
        const std::string line = Padded(SlowDecimal(step.dividend)) + "  " +
                                 Padded(SlowDecimal(step.quotient)) + "  " + Padded(step.digit);
        if (conversion::FormatStepLine(step) != line) {
            Mismatch("step line is not three padded columns", number, base, i);
        }
    }
}

void CheckDigits(std::int32_t number, std::int32_t base, const conversion::TConversion& result) {
    std::string joined = base > 0 && number < 0 ? "-" : "";
    for (auto step = result.steps.rbegin(); step != result.steps.rend(); ++step) {
        joined += step->digit;
    }
    if (result.digits != joined) {
        Mismatch("digits are not the step digits, most significant first", number, base);
    }
    const std::int64_t b = base;
    if (b < -36 || b > 36) {
        return;
    }
    for (const auto& step : result.steps) {
        if (step.digit.size() != 1) {
            Mismatch("a base up to 36 gave a digit of more than one character", number, base);
        }
    }
    // Read back place by place, as a person checking the answer would.
    std::size_t pos = 0;
    bool negative = false;
    if (base > 0 && number < 0) {
        if (result.digits.empty() || result.digits[0] != '-') {
            Mismatch("negative number without a minus sign", number, base);
        }
        negative = true;
        pos = 1;
    }
    std::int64_t value = 0;
    for (; pos < result.digits.size(); ++pos) {
        const auto digit = DigitValue(std::string(1, result.digits[pos]));
        if (!digit) {
            Mismatch("digits hold a character that is no digit", number, base);
        }
        value = value * b + *digit;
        // Each prefix of a correct answer is one of the dividends, so far less than this.
        if (value > (std::int64_t{1} << 40) || value < -(std::int64_t{1} << 40)) {
            Mismatch("digits read back far beyond 32 bits", number, base);
        }
    }
    if ((negative ? -value : value) != number) {
        Mismatch("digits do not read back to the number", number, base);
    }
}

// A decimal as the explanation writes it: "-7", or "(-7)" where it stands as a factor or a
// summand. Anything else is no number.
std::optional<std::int64_t> ReadDecimal(std::string_view text) {
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        text = text.substr(1, text.size() - 2);
        if (text.empty() || text[0] != '-') {
            return std::nullopt;
        }
    }
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    if (text.empty() || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' || __builtin_mul_overflow(value, 10, &value) ||
            __builtin_add_overflow(value, c - '0', &value)) {
            return std::nullopt;
        }
    }
    return negative ? -value : value;
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator)) {
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    parts.push_back(text);
    return parts;
}

// Every row one exact division with the remainder below the base, chained from the number to 0,
// and the digits those of the trace.
void CheckWorkingRows(const conversion::Working& working) {
    const std::int64_t number = working.number;
    const std::int64_t base = working.base;
    const std::int64_t radix = base < 0 ? -base : base;
    std::int64_t dividend = number;
    for (std::size_t i = 0; i < working.rows.size(); ++i) {
        const auto& row = working.rows[i];
        if (row.dividend != dividend || row.divisor != base || row.place != i) {
            Mismatch("working rows do not chain", number, base, i);
        }
        if (row.dividend != base * row.quotient + row.remainder) {
            Mismatch("working row is not dividend = base * quotient + remainder", number, base, i);
        }
        const std::int64_t magnitude = row.remainder < 0 ? -row.remainder : row.remainder;
        if (magnitude >= radix || row.digitValue != magnitude) {
            Mismatch("working remainder is not a digit of the base", number, base, i);
        }
        if (base < 0 && (row.remainder < 0 || row.adjusted != (row.truncatedRemainder < 0))) {
            Mismatch("negative base left a negative remainder", number, base, i);
        }
        if (row.adjusted && (row.dividend >= 0 || row.remainder != row.truncatedRemainder + radix ||
                             row.quotient != row.truncatedQuotient + 1)) {
            Mismatch("adjustment is not remainder + |base|, quotient + 1", number, base, i);
        }
        dividend = row.quotient;
    }
    if (dividend != 0) {
        Mismatch("working does not end at quotient 0", number, base);
    }
}

// The terms' values, most significant first, read back out of the check by powers.
std::vector<std::int64_t> TermValuesOfTheCheck(const conversion::Working& working) {
    const auto pieces = conversion::PowersCheckPieces(working);
    if (conversion::Joined(pieces).find('\n') != std::string::npos) {
        Mismatch("check by powers has a line break", working.number, working.base);
    }
    // Each row has its term ("3·8²") and, with more than one digit, its value ("192").
    std::vector<std::vector<std::string>> by_row(working.rows.size());
    for (const auto& piece : pieces) {
        if (piece.row) {
            if (*piece.row >= working.rows.size()) {
                Mismatch("check by powers names a row that is not there", working.number,
                         working.base);
            }
            by_row[*piece.row].push_back(piece.text);
        }
    }
    std::vector<std::int64_t> values;
    for (std::size_t place = by_row.size(); place-- > 0;) {
        const auto& texts = by_row[place];
        const auto& row = working.rows[place];
        const std::string term_start = SlowDecimal(row.digitValue) + "·";
        if (texts.empty() || texts[0].rfind(term_start, 0) != 0) {
            Mismatch("term does not begin with the digit's value", working.number, working.base,
                     place);
        }
        if (working.rows.size() == 1) {
            // One digit: its term is the number itself, with no middle sum written.
            if (texts.size() != 1) {
                Mismatch("one digit but a middle sum", working.number, working.base);
            }
            values.push_back(row.digitValue);
            continue;
        }
        const auto value = texts.size() == 2 ? ReadDecimal(texts[1]) : std::nullopt;
        if (!value || (*value < 0) != (texts[1].front() == '(')) {
            Mismatch("term has no readable value", working.number, working.base, place);
        }
        values.push_back(*value);
    }
    return values;
}

void CheckPowers(const conversion::Working& working) {
    const std::int64_t number = working.number;
    const std::int64_t base = working.base;
    std::int64_t sum = 0;
    std::int64_t power = 1;
    const auto values = TermValuesOfTheCheck(working);
    for (std::size_t place = 0; place < working.rows.size(); ++place) {
        std::int64_t term = 0;
        if (__builtin_mul_overflow(working.rows[place].digitValue, power, &term)) {
            Mismatch("a term does not fit in 64 bits", number, base, place);
        }
        if (values[values.size() - 1 - place] != term) {
            Mismatch("term's value is not digit times base to the place", number, base, place);
        }
        if (__builtin_add_overflow(sum, term, &sum)) {
            Mismatch("terms do not fit in 64 bits", number, base, place);
        }
        if (place + 1 < working.rows.size() && __builtin_mul_overflow(power, base, &power)) {
            Mismatch("a power does not fit in 64 bits", number, base, place);
        }
    }
    if ((working.minus ? -sum : sum) != number) {
        Mismatch("terms do not sum to the number", number, base);
    }
    const std::string line = conversion::Joined(conversion::PowersCheckPieces(working));
    if (!line.ends_with(" = " + SlowDecimal(number))) {
        Mismatch("check by powers does not end in the number", number, base);
    }
}

// Horner's scheme runs the division backwards: "v·b + r = d" for each row from the top, with v
// the value before and d that row's dividend.
void CheckHorner(const conversion::Working& working) {
    const std::int64_t number = working.number;
    const std::int64_t base = working.base;
    const std::string text = conversion::HornerLine(working);
    std::string_view line = text;
    // Worked from the magnitude, the scheme ends in it and then gives the number its minus.
    const std::string minus = ", з мінусом: " + SlowDecimal(number);
    const bool magnitude = working.minus && working.rows.front().dividend == -number;
    if (magnitude) {
        if (!line.ends_with(minus)) {
            Mismatch("Horner's scheme of the magnitude does not put the minus in front", number,
                     base);
        }
        line.remove_suffix(minus.size());
    } else if (line.find(", з мінусом") != std::string_view::npos) {
        Mismatch("Horner's scheme of the signed working puts a minus in front", number, base);
    }
    const auto steps = Split(line, " → ");
    if (steps.size() != working.rows.size()) {
        Mismatch("Horner's scheme has not one step per digit", number, base);
    }
    const auto first = ReadDecimal(steps[0]);
    if (!first || *first != working.rows.back().dividend || steps[0].front() == '(') {
        Mismatch("Horner's scheme does not start with the last dividend", number, base);
    }
    std::int64_t value = *first;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const auto& row = working.rows[working.rows.size() - 1 - i];
        const auto sides = Split(steps[i], " = ");
        const auto sum =
            sides.size() == 2 ? Split(sides[0], " + ") : std::vector<std::string_view>{};
        const auto product = sum.size() == 2 ? Split(sum[0], "·") : std::vector<std::string_view>{};
        if (product.size() != 2) {
            Mismatch("Horner step is not v·b + r = d", number, base, i);
        }
        const auto v = ReadDecimal(product[0]);
        const auto b = ReadDecimal(product[1]);
        const auto r = ReadDecimal(sum[1]);
        const auto d = ReadDecimal(sides[1]);
        if (!v || !b || !r || !d || (*v < 0) != (product[0].front() == '(') ||
            (*b < 0) != (product[1].front() == '(') || (*r < 0) != (sum[1].front() == '(') ||
            sides[1].front() == '(') {
            Mismatch("Horner step has a number out of its brackets", number, base, i);
        }
        std::int64_t product_value = 0;
        if (*v != value || *b != base || *r != row.remainder || *d != row.dividend ||
            __builtin_mul_overflow(*v, *b, &product_value) || product_value + *r != *d) {
            Mismatch("Horner's values are not the dividends bottom-up", number, base, i);
        }
        value = *d;
    }
    if (value != (magnitude ? -number : number)) {
        Mismatch("Horner's scheme does not end in the number", number, base);
    }
}

// Beyond base 36 the explanation writes a digit as its value, not as the trace runs it together.
std::string ReadDigit(const conversion::WorkingRow& row, std::int64_t base) {
    return base < -36 || base > 36 ? SlowDecimal(row.digitValue) : row.digit;
}

void CheckTable(const conversion::Working& working) {
    const std::string table = conversion::DivisionTable(working);
    const auto lines = Split(table, "\n");
    // One header, one line per row, and the empty rest after the last line feed.
    if (lines.size() != working.rows.size() + 2 || !lines.back().empty()) {
        Mismatch("division table has not one line per step", working.number, working.base);
    }
    // «Поправка» exactly where a remainder was brought into range, as the window shows it.
    const bool adjusted =
        std::any_of(working.rows.begin(), working.rows.end(),
                    [](const conversion::WorkingRow& row) { return row.adjusted; });
    const std::size_t columns = adjusted ? 8 : 7;
    const std::string header =
        adjusted ? "Крок\tДілене\tДільник\tЧастка\tОстача\tЦифра\tРозряд\tПоправка"
                 : "Крок\tДілене\tДільник\tЧастка\tОстача\tЦифра\tРозряд";
    if (!working.rows.empty() && lines[0] != header) {
        Mismatch("division table header is not the columns shown", working.number, working.base);
    }
    for (std::size_t i = 0; i < working.rows.size(); ++i) {
        const auto cells = Split(lines[i + 1], "\t");
        const auto& row = working.rows[i];
        if (cells.size() != columns || cells[0] != SlowDecimal(static_cast<std::int64_t>(i + 1)) ||
            cells[1] != SlowDecimal(row.dividend) || cells[3] != SlowDecimal(row.quotient) ||
            cells[4] != SlowDecimal(row.remainder) || cells[5] != ReadDigit(row, working.base) ||
            cells[6] != SlowDecimal(static_cast<std::int64_t>(i))) {
            Mismatch("division table line is not the row", working.number, working.base, i);
        }
        // The adjustment ends in the quotient; a row kept as divided has none.
        if (adjusted && (row.adjusted ? !cells[7].ends_with(" = " + SlowDecimal(row.quotient))
                                      : !cells[7].empty())) {
            Mismatch("division table adjustment is not the row's", working.number, working.base, i);
        }
    }
}

void CheckExplanation(std::int64_t number, std::int32_t base) {
    const auto working = conversion::WorkOut(number, base);
    CheckWorkingRows(working);
    CheckPowers(working);
    CheckHorner(working);
    CheckTable(working);
    // As it is taught: a negative number in a positive base is worked from its magnitude, in as
    // many rows as the signed division, with the same digits and the same result.
    const auto taught = conversion::WorkOutAsTaught(number, base);
    if (taught.digits != working.digits || taught.minus != working.minus ||
        taught.rows.size() != working.rows.size()) {
        Mismatch("the working as taught is not the number's", number, base);
    }
    if (working.minus) {
        if (taught.rows != conversion::WorkOut(-number, base).rows) {
            Mismatch("the working as taught has not the magnitude's rows", number, base);
        }
    } else if (taught.rows != working.rows) {
        Mismatch("the working as taught changed a working without a minus", number, base);
    }
    CheckPowers(taught);
    CheckHorner(taught);
    CheckTable(taught);
    if (number >= INT32_MIN && number <= INT32_MAX &&
        (conversion::DivisionTable(static_cast<std::int32_t>(number), base) !=
             conversion::DivisionTable(taught) ||
         conversion::HornerLine(static_cast<std::int32_t>(number), base) !=
             conversion::HornerLine(taught))) {
        Mismatch("the texts of a number are not those of its working as taught", number, base);
    }
}

void CheckWorkingIsTheTrace(std::int32_t number, std::int32_t base,
                            const conversion::TConversion& result) {
    const auto working = conversion::WorkOut(number, base);
    if (working.digits != result.digits || working.rows.size() != result.steps.size()) {
        Mismatch("working's digits are not the trace's", number, base);
    }
    for (std::size_t i = 0; i < working.rows.size(); ++i) {
        const auto& row = working.rows[i];
        const auto& step = result.steps[i];
        if (row.dividend != step.dividend || row.quotient != step.quotient ||
            row.digit != step.digit) {
            Mismatch("working row is not the trace's step", number, base, i);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Input input = fuzz::ReadInput(data, size, 9);
    const std::int32_t number = input.number;
    // Random 32-bit bases are nearly all huge and give one or two steps, so half the inputs fold
    // the base into -40 .. 40, across both the one-character and the decimal digit texts.
    const std::int32_t base = input.small ? input.rawBase % 41 : input.rawBase;

    const auto result = conversion::ConvertBySuccessiveDivision(number, base);
    if (base >= -1 && base <= 1) {
        const auto working = conversion::WorkOut(number, base);
        if (!result.steps.empty() || !result.digits.empty() || !working.rows.empty() ||
            !working.digits.empty() || !conversion::PowersCheckLine(number, base).empty() ||
            !conversion::HornerLine(number, base).empty() ||
            !conversion::DivisionTable(number, base).empty()) {
            Mismatch("a base without positional notation gave output", number, base);
        }
        return 0;
    }
    CheckSteps(number, base, result);
    CheckDigits(number, base, result);
    CheckWorkingIsTheTrace(number, base, result);
    CheckExplanation(number, base);
    // The self-check also works the magnitude of a negative number, 2147483648 among them.
    CheckExplanation(-std::int64_t{number}, base);
    return 0;
}

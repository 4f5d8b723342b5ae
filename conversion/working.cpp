#include "conversion/working.h"

#include "conversion/conversion.h"

namespace conversion {
namespace {

std::int64_t Magnitude(std::int64_t value) {
    return value < 0 ? -value : value;
}

WorkingRow Divide(std::int64_t dividend, std::int64_t base) {
    WorkingRow row;
    row.dividend = dividend;
    row.divisor = base;
    // Truncating division: the remainder has the dividend's sign.
    row.truncatedQuotient = dividend / base;
    row.truncatedRemainder = dividend - row.truncatedQuotient * base;
    row.quotient = row.truncatedQuotient;
    row.remainder = row.truncatedRemainder;
    if (base < 0 && row.remainder < 0) {
        row.adjusted = true;
        row.remainder -= base;
        row.quotient += 1;
    }
    row.digitValue = Magnitude(row.remainder);
    // As the trace writes it: letters for 10 to 35, decimal beyond.
    row.digit = row.digitValue <= 35 ? DigitText(static_cast<std::int32_t>(row.digitValue))
                                     : std::to_string(row.digitValue);
    return row;
}

}  // namespace

Working WorkOut(std::int64_t number, std::int64_t base) {
    Working working;
    working.number = number;
    working.base = base;
    if (!HasPositionalNotation(base)) {
        return working;
    }
    working.minus = base > 0 && number < 0;
    std::int64_t n = number;
    do {
        WorkingRow row = Divide(n, base);
        row.place = working.rows.size();
        n = row.quotient;
        working.rows.push_back(std::move(row));
    } while (n != 0);
    if (working.minus) {
        working.digits.push_back('-');
    }
    for (auto row = working.rows.rbegin(); row != working.rows.rend(); ++row) {
        working.digits += row->digit;
    }
    return working;
}

Working WorkOutAsTaught(std::int64_t number, std::int64_t base) {
    Working working = WorkOut(number, base);
    if (working.minus) {
        working.rows = WorkOut(-number, base).rows;
    }
    return working;
}

bool WorksTheMagnitude(const Working& working) {
    return working.minus && !working.rows.empty() &&
           working.rows.front().dividend != working.number;
}

bool QuotientIsFirstDigit(const WorkingRow& row) {
    const std::int64_t quotient = row.quotient;
    if (quotient == 0) {
        return false;
    }
    if (row.divisor < 0) {
        return quotient > 0 && quotient < -row.divisor;
    }
    return Magnitude(quotient) < row.divisor && (quotient < 0) == (row.dividend < 0);
}

std::optional<std::size_t> ShortEndRow(const Working& working) {
    for (std::size_t i = 0; i < working.rows.size(); ++i) {
        if (QuotientIsFirstDigit(working.rows[i])) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace conversion

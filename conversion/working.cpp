/*
 * Divides a number by a base step by step and keeps each division as a row, from which the digits
 * are read. WorkOut fills the rows through a callback and joins their digits in reverse;
 * WorkOutAsTaught swaps in the rows of the magnitude for a negative number in a positive base. The
 * other functions turn digits into values or text, or ask questions of finished rows.
 */
#include "conversion/working.h"

#include "conversion/conversion.h"
#include "conversion/division_rule.h"

namespace conversion {

namespace division_rule {

void AppendLongDigit(std::string& out, std::int64_t value) {
    out += std::to_string(value);
}

}  // namespace division_rule

std::string DigitText(std::int64_t value) {
    std::string text;
    division_rule::AppendDigit(text, value);
    return text;
}

std::vector<std::int64_t> DigitValues(const Working& working) {
    std::vector<std::int64_t> digits;
    digits.reserve(working.rows.size());
    for (auto row = working.rows.rbegin(); row != working.rows.rend(); ++row) {
        digits.push_back(row->digitValue);
    }
    return digits;
}

std::string ReadableDigit(std::int64_t value, std::int64_t base) {
    return HasMultiCharacterDigits(base) ? std::to_string(value) : DigitText(value);
}

std::string SpacedDigits(const std::vector<std::int64_t>& digits) {
    std::string text;
    for (const std::int64_t digit : digits) {
        if (!text.empty()) {
            text.push_back(' ');
        }
        text += std::to_string(digit);
    }
    return text;
}

Working WorkOut(std::int64_t number, std::int64_t base) {
    Working working;
    working.number = number;
    working.base = base;
    // The number and base are already set, but the rows stay empty, which is what callers can test
    // for.
    if (!HasPositionalNotation(base)) {
        return working;
    }
    working.minus = base > 0 && number < 0;
    working.rows.reserve(division_rule::MostDivisionsFor(number, base));
    division_rule::DivideToZero(number, base, [&](const division_rule::Division& division) {
        WorkingRow& row = working.rows.emplace_back();
        row.dividend = division.dividend;
        row.divisor = base;
        row.quotient = division.quotient;
        row.remainder = division.remainder;
        row.adjusted = division.adjusted;
        row.truncatedQuotient = division.truncatedQuotient;
        row.truncatedRemainder = division.truncatedRemainder;
        row.digitValue = division.digitValue;
        division_rule::AppendDigit(row.digit, division.digitValue);
        // The new row is already counted in the size, so the first division gets place 0.
        row.place = working.rows.size() - 1;
    });
    if (working.minus) {
        working.digits.push_back('-');
    }
    // Dividing 255 by 8 leaves 7, 7 and 3 in turn; read backwards they give "377".
    for (auto row = working.rows.rbegin(); row != working.rows.rend(); ++row) {
        working.digits += row->digit;
    }
    return working;
}

Working WorkOutAsTaught(std::int64_t number, std::int64_t base) {
    Working working = WorkOut(number, base);
    if (working.minus) {
        // Only the rows are replaced, so the minus and the signed digits stay. The first row for
        // -255 in base 8 then has quotient 31 and remainder 7 instead of -31 and -7; the digit is
        // 7 either way.
        working.rows = WorkOut(-number, base).rows;
    }
    return working;
}

bool WorksTheMagnitude(const Working& working) {
    // The first dividend tells the two kinds of working apart: -255 if the number itself was
    // divided, 255 if its magnitude was.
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
    return division_rule::Magnitude(quotient) < row.divisor && (quotient < 0) == (row.dividend < 0);
}

std::optional<std::size_t> ShortEndRow(const Working& working) {
    for (std::size_t i = 0; i < working.rows.size(); ++i) {
        // The quotients of 255 in base 8 are 31, 3 and 0; 3 is the first that is a digit, so the
        // answer is row 1. A single row has quotient 0 and never matches.
        if (QuotientIsFirstDigit(working.rows[i])) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace conversion

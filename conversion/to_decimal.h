#pragma once

#include "conversion/explanation.h"
#include "conversion/working.h"
#include "conversion/written_number.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The way back to decimal: a number written in a base, digit by digit, as the sum of its digits
// times the powers of the base. Its lines are the very texts that check a division into that
// base, so that one number has one explanation whichever way it is converted.
namespace conversion {

inline constexpr std::string_view kToDecimalTitle = "У десяткову";

// The working of the written number: its rows are the number's digits, each with its place.
Working WorkingOf(const WrittenNumber& number);

// Цифра, Значення, Розряд, Степінь, Добуток.
std::vector<std::string> ToDecimalTableHeader();

// One row of the table; place is the digit's place and the row of its step colour.
struct ToDecimalRow {
    std::size_t place = 0;
    std::vector<std::string>
        cells;  // in the header's order: "3", "3", "2", "8² = 64", "3·64 = 192"
};

// What the terms add up to: the number, or a negative number's magnitude in a positive base.
std::int64_t SumOfTerms(const Working& working);

// One row per digit, most significant first; none for a working without rows.
std::vector<ToDecimalRow> ToDecimalRows(const Working& working);

// The header line and one tab-separated line per digit, each ending in a line feed.
std::string ToDecimalTable(const Working& working);

// The lines under the table, each piece tagged with its row where it has one: the leading zeros
// (only when some were written), «Розгорнутий запис: » and the check by powers, «Схема
// Горнера: » and Horner's scheme, «Результат: » and the value.
std::vector<TextPieces> ToDecimalLines(const WrittenNumber& number);

// The drawing of the places in words: "Цифри 3 7 7, розряди 2 1 0: 3·8² = 192; 7·8¹ = 56;
// 7·8⁰ = 7; разом 255", and ", з мінусом: -255" after a negative number's magnitude.
std::string PlacesDescription(const Working& working);

}  // namespace conversion

#pragma once

#include "conversion/division_columns.h"
#include "conversion/working.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The texts that explain one conversion: the table of divisions, the check by powers and
// Horner's scheme. UTF-8; every minus sign is the ASCII "-", as in the result field. Each is
// empty for a base without positional notation. Every power, term and product in them fits in
// 64 bits for a 32-bit base and a number of magnitude up to 2147483648.
namespace conversion {

// "3·8² + 7·8¹ + 7·8⁰ = 192 + 56 + 7 = 255"
std::string PowersCheckLine(std::int32_t number, std::int32_t base);

// "3 → 3·8 + 7 = 31 → 31·8 + 7 = 255": the division run backwards. For a negative number in a
// positive base, that of its magnitude followed by ", з мінусом: -255".
std::string HornerLine(std::int32_t number, std::int32_t base);

// A header line and one tab-separated line per step, each ending in a line feed: the columns of
// the explanation's table (ExplainDivision), the digit's place and, where a remainder was brought
// into range, «Поправка» included. For a negative number in a positive base the steps are those
// of its magnitude.
std::string DivisionTable(std::int32_t number, std::int32_t base);

// A piece of a line of the explanation, tagged with the row (its index in Working::rows, which
// is also the digit's place) that it comes from, so that a window can colour it.
struct TextPiece {
    std::string text;
    std::optional<std::size_t> row;

    friend bool operator==(const TextPiece&, const TextPiece&) = default;
};
using TextPieces = std::vector<TextPiece>;

std::string Joined(const TextPieces& pieces);

// The check by powers in pieces: each term ("3·8²") and each term's value ("192") carry their
// row; Joined() of them is PowersCheckLine.
TextPieces PowersCheckPieces(const Working& working);

std::string HornerLine(const Working& working);

// Horner's scheme in pieces: the first digit and each step after an arrow carry the row of the
// digit the step adds; Joined() of them is HornerLine.
TextPieces HornerPieces(const Working& working);

// |base|^place, which fits in 64 bits for every place of a 32-bit number in a 32-bit base.
std::int64_t PlacePower(std::int64_t base, std::size_t place);

// What a row's digit stands for, as the check by powers writes it: "3·8²", "1·(-3)⁵"; and its
// value, 192, -243. The terms of a negative number in a positive base are its magnitude's.
std::string TermText(const WorkingRow& row, std::int64_t base);
std::int64_t TermValue(const WorkingRow& row, std::int64_t base);

// The cells separated by tabs, ending in a line feed: one line of a copied table.
std::string TabLine(const std::vector<std::string>& cells);

// The copied text of the table ExplainDivision shows for the working; empty without rows.
std::string DivisionTable(const Working& working);

// One row's cell in that column; step is the number in the step's column.
std::string DivisionTableCell(const WorkingRow& row, std::size_t step, DivisionColumn column);

// One row's cells in the order of kDivisionColumns; step is the number in the first cell, 1 for the
// first division (Working::rows[i] is step i + 1).
std::vector<std::string> DivisionTableCells(const WorkingRow& row, std::size_t step);

// For a row whose negative remainder was brought into range: "-2 + 3 = 1, частка 1 + 1 = 2".
// Empty for a row that needed no adjustment.
std::string AdjustmentText(const WorkingRow& row);

// The digits from the most significant, each with its place as a subscript: "3₂ 7₁ 7₀",
// with a leading "-" piece (no row) for a negative number in a positive base. Beyond base 36
// each digit is its decimal value, so that "1₂ 23₁ 45₀" cannot be misread.
TextPieces DigitsWithPlaces(const Working& working);

// Beyond base 36 the result field runs multi-character digits together; this writes each digit
// as a decimal number with single spaces between them ("1 23 45", "-" in front when negative).
std::string SpacedDigits(const Working& working);

// For a working of the magnitude: "Число від'ємне: переводимо його модуль 255 і ставимо мінус
// перед результатом." Empty otherwise.
std::string MagnitudeNote(const Working& working);

// How a quotient that may be read as the first digit compares with the base: "менша за основу
// 8", "за модулем менша за основу 8" for a negative quotient, "менша за модуль основи 3" for a
// negative base.
std::string SmallerThanTheBase(std::int64_t base, bool negativeQuotient);

// Whether the quotient read as the first digit shows that digit by itself: only 1 to 9 do, so a
// text names the digit of any other ("F" for 15, "3" for -3).
bool QuotientShowsItsDigit(std::int64_t quotient);

// Under the table, where the working may stop before its last row: "Можна зупинитися на кроці
// 2: частка 3 менша за основу 8 і стає першою цифрою." Empty where it may not.
std::string ShortEndingNote(const Working& working);

// A negative value in parentheses, so that its "-" never reads as subtraction: "(-8)", "4".
std::string Bracketed(std::int64_t value);

// Superscript and subscript digits of a non-negative value ("²", "₁₀"); a minus sign, where
// one is needed, is the ASCII "-".
std::string Superscript(std::int64_t value);
std::string Subscript(std::int64_t value);

}  // namespace conversion

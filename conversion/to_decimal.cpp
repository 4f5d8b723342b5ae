/*
 * Explains the value of a written number as digits times powers of the base, in a table, in lines
 * of text and in one sentence. WorkingOf divides the value again to get rows, and the table and
 * sentence builders take such a working. Its rows run from the least significant digit, so they
 * are walked backwards to read as the number is written. The lines start from the written number
 * itself, because a working does not keep the count of leading zeros.
 */
#include "conversion/to_decimal.h"

#include <utility>

namespace conversion {
namespace {

constexpr std::string_view kHeader[] = {"Цифра", "Значення", "Розряд", "Степінь", "Добуток"};

std::string Decimal(std::int64_t value) {
    return std::to_string(value);
}

// "8² = 64", "(-3)⁵ = -243"
std::string PowerCell(const WorkingRow& row, std::int64_t base) {
    return Bracketed(base) + Superscript(static_cast<std::int64_t>(row.place)) + " = " +
           Decimal(PlacePower(base, row.place));
}

// "3·64 = 192", "1·(-243) = -243"
std::string ProductCell(const WorkingRow& row, std::int64_t base) {
    return Decimal(row.digitValue) + "·" + Bracketed(PlacePower(base, row.place)) + " = " +
           Decimal(TermValue(row, base));
}

TextPieces Line(std::string_view prefix, TextPieces rest) {
    TextPieces line = {{std::string(prefix), std::nullopt}};
    // `rest` was taken by value, so its strings can be moved out; the prefix stays a piece without
    // a row.
    line.insert(line.end(), std::make_move_iterator(rest.begin()),
                std::make_move_iterator(rest.end()));
    return line;
}

// "0377 = 377": the zeros go after the minus, and beyond base 36 each is a digit of its own.
std::string ZerosLine(const WrittenNumber& number) {
    const std::string written = WrittenDigits(number.value, number.base);
    const std::size_t sign = number.minus ? 1 : 0;
    std::string zeros;
    for (std::size_t i = 0; i < number.droppedZeros; ++i) {
        zeros += HasMultiCharacterDigits(number.base) ? "0 " : "0";
    }
    std::string withZeros = written;
    // With a minus the zeros go in at index 1, so one zero turns "-377" into "-0377".
    withZeros.insert(sign, zeros);
    return "Нулі на початку не змінюють числа: " + withZeros + " = " + written + ".";
}

}  // namespace

// The digits come from dividing the value, not from number.digits. For -255 in base 8 the rows are
// those of 255, with the minus kept apart from them.
Working WorkingOf(const WrittenNumber& number) {
    return WorkOutAsTaught(number.value, number.base);
}

std::vector<std::string> ToDecimalTableHeader() {
    return {std::begin(kHeader), std::end(kHeader)};
}

std::int64_t SumOfTerms(const Working& working) {
    // With a minus, -255 gives 255; in a negative base the minus is not set and the number is
    // already the sum.
    return working.minus ? -working.number : working.number;
}

std::vector<ToDecimalRow> ToDecimalRows(const Working& working) {
    std::vector<ToDecimalRow> rows;
    for (auto row = working.rows.rbegin(); row != working.rows.rend(); ++row) {
        rows.push_back(
            {row->place,
             {row->digit, Decimal(row->digitValue), Decimal(static_cast<std::int64_t>(row->place)),
              PowerCell(*row, working.base), ProductCell(*row, working.base)}});
    }
    return rows;
}

std::string ToDecimalTable(const Working& working) {
    // Without this check a working without rows would give a header with nothing under it.
    if (working.rows.empty()) {
        return {};
    }
    std::string table = TabLine(ToDecimalTableHeader());
    for (const auto& row : ToDecimalRows(working)) {
        table += TabLine(row.cells);
    }
    return table;
}

std::vector<TextPieces> ToDecimalLines(const WrittenNumber& number) {
    const Working working = WorkingOf(number);
    std::vector<TextPieces> lines;
    if (number.droppedZeros > 0) {
        lines.push_back({{ZerosLine(number), std::nullopt}});
    }
    lines.push_back(Line("Розгорнутий запис: ", PowersCheckPieces(working)));
    lines.push_back(Line("Схема Горнера: ", HornerPieces(working)));
    lines.push_back({{"Результат: " + Decimal(number.value), std::nullopt}});
    return lines;
}

std::string PlacesDescription(const Working& working) {
    if (working.rows.empty()) {
        return {};
    }
    std::string digits, places, terms;
    for (auto row = working.rows.rbegin(); row != working.rows.rend(); ++row) {
        const bool first = row == working.rows.rbegin();
        digits += (first ? "" : " ") + row->digit;
        // Not " " + a temporary, on which GCC 12 at -O3 warns falsely (-Wrestrict).
        places += first ? "" : " ";
        places += Decimal(static_cast<std::int64_t>(row->place));
        // Each term ends in "; ", so the total can follow without a separator of its own.
        terms +=
            TermText(*row, working.base) + " = " + Decimal(TermValue(*row, working.base)) + "; ";
    }
    std::string text = "Цифри " + digits + ", розряди " + places + ": " + terms + "разом " +
                       Decimal(SumOfTerms(working));
    if (working.minus) {
        text += ", з мінусом: " + Decimal(working.number);
    }
    return text;
}

}  // namespace conversion

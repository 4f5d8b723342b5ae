/*
 * Turns a worked conversion into the texts that explain it. The rows of a Working run from the
 * lowest place up, so whatever reads as a written number or starts from its leading digit walks
 * them backwards. The check by powers and Horner's scheme are built as pieces tagged with their
 * row, and the plain lines are those same pieces joined, so a coloured line and its copied text
 * agree. The overloads taking a number and a base first obtain the Working from WorkOutAsTaught
 * and then follow the same path.
 */
#include "conversion/explanation.h"

#include <array>
#include <string_view>

namespace conversion {
namespace {

// Each digit is a string rather than a char because its UTF-8 form takes several bytes, and not
// the same number for each: "²" has two, "⁴" has three.
constexpr std::array<std::string_view, 10> kSuperscriptDigits = {"⁰", "¹", "²", "³", "⁴",
                                                                 "⁵", "⁶", "⁷", "⁸", "⁹"};
constexpr std::array<std::string_view, 10> kSubscriptDigits = {"₀", "₁", "₂", "₃", "₄",
                                                               "₅", "₆", "₇", "₈", "₉"};
constexpr std::string_view kTimes = "·";
constexpr std::string_view kArrow = " → ";

// Unsigned, so that the magnitude of the most negative value is exact.
std::string WithDigits(std::int64_t value, const std::array<std::string_view, 10>& digits) {
    const bool negative = value < 0;
    // Negating after the cast wraps modulo 2^64 and is well defined, whereas -value would overflow
    // for the lowest std::int64_t.
    std::uint64_t rest =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string text;
    // The body runs at least once, so 0 gives "⁰" or "₀" rather than an empty text. Digits come
    // out lowest first, hence the insertion at the front: 10 gives "₀", then "₁₀".
    do {
        text.insert(0, digits[rest % 10]);
        rest /= 10;
    } while (rest != 0);
    return negative ? "-" + text : text;
}

std::string Decimal(std::int64_t value) {
    return std::to_string(value);
}

// Leave the row out for text that belongs to no single digit, such as separators, signs and the
// final result.
void Append(TextPieces& pieces, std::string text, std::optional<std::size_t> row = std::nullopt) {
    pieces.push_back({std::move(text), row});
}

// One piece per row, most significant first, with the separator between them.
template <typename MakeText>
void AppendEachRow(TextPieces& pieces, const Working& working, std::string_view separator,
                   MakeText make_text) {
    for (auto row = working.rows.rbegin(); row != working.rows.rend(); ++row) {
        // The separator is a piece of its own without a row, so it takes no digit's colour.
        if (row != working.rows.rbegin()) {
            Append(pieces, std::string(separator));
        }
        Append(pieces, make_text(*row), row->place);
    }
}

}  // namespace

// The highest place of a number n in base b has |b|^place of at most about |b| * |n|, so the
// powers of a 32-bit base stay within 64 bits.
std::int64_t PlacePower(std::int64_t base, std::size_t place) {
    // Place 0 skips the loop and gives 1. With a negative base the sign alternates: for -3, place
    // 1 gives -3 and place 2 gives 9.
    std::int64_t power = 1;
    for (std::size_t i = 0; i < place; ++i) {
        power *= base;
    }
    return power;
}

// A negative number in a positive base is written as the digits of its magnitude, so its terms
// are those of the magnitude too.
std::int64_t TermValue(const WorkingRow& row, std::int64_t base) {
    return row.digitValue * PlacePower(base, row.place);
}

std::string TermText(const WorkingRow& row, std::int64_t base) {
    // The digit is written as its decimal value, never as a letter: F in base 16 at place 0 reads
    // "15·16⁰". The brackets make the exponent apply to the sign of a negative base as well.
    return Decimal(row.digitValue) + std::string(kTimes) + Bracketed(base) +
           Superscript(static_cast<std::int64_t>(row.place));
}

std::string TabLine(const std::vector<std::string>& cells) {
    std::string line;
    for (const auto& cell : cells) {
        if (!line.empty()) {
            line.push_back('\t');
        }
        line += cell;
    }
    line.push_back('\n');
    return line;
}

std::string Superscript(std::int64_t value) {
    return WithDigits(value, kSuperscriptDigits);
}

std::string Subscript(std::int64_t value) {
    return WithDigits(value, kSubscriptDigits);
}

// Built in place: GCC 12 at -O3 warns falsely (-Wrestrict) on "(" + text + ")".
std::string Bracketed(std::int64_t value) {
    std::string text = Decimal(value);
    if (value < 0) {
        text.insert(text.begin(), '(');
        text.push_back(')');
    }
    return text;
}

std::string Joined(const TextPieces& pieces) {
    std::string text;
    for (const auto& piece : pieces) {
        text += piece.text;
    }
    return text;
}

TextPieces PowersCheckPieces(const Working& working) {
    TextPieces pieces;
    // Without this return, a working with no rows would still produce " = " and the number.
    if (working.rows.empty()) {
        return pieces;
    }
    const std::int64_t base = working.base;
    // The rows then hold the magnitude's terms, so one minus has to cover the whole sum: -255 in
    // base 8 reads "-(3·8² + 7·8¹ + 7·8⁰) = -(192 + 56 + 7) = -255".
    const auto open_sum = [&] {
        if (working.minus) {
            Append(pieces, "-(");
        }
    };
    const auto close_sum = [&] {
        if (working.minus) {
            Append(pieces, ")");
        }
    };
    open_sum();
    AppendEachRow(pieces, working, " + ",
                  [&](const WorkingRow& row) { return TermText(row, base); });
    close_sum();
    // A single digit skips the sum of values, which would only repeat the result: 5 in base 8
    // reads "5·8⁰ = 5", not "5·8⁰ = 5 = 5".
    if (working.rows.size() > 1) {
        Append(pieces, " = ");
        open_sum();
        // Values are bracketed because odd places of a negative base can give negative terms: 6 in
        // base -3 is 110, and this part reads "9 + (-3) + 0".
        AppendEachRow(pieces, working, " + ",
                      [&](const WorkingRow& row) { return Bracketed(TermValue(row, base)); });
        close_sum();
    }
    Append(pieces, " = " + Decimal(working.number));
    return pieces;
}

std::string PowersCheckLine(std::int32_t number, std::int32_t base) {
    return Joined(PowersCheckPieces(WorkOutAsTaught(number, base)));
}

// Each step undoes one division, from the last: the value so far is the quotient, and the
// quotient times the base plus the remainder gives back the dividend.
TextPieces HornerPieces(const Working& working) {
    TextPieces pieces;
    // The code below reads the last row at once, so there has to be one.
    if (working.rows.empty()) {
        return pieces;
    }
    auto row = working.rows.rbegin();
    Append(pieces, Decimal(row->remainder), row->place);
    std::int64_t value = row->remainder;
    for (++row; row != working.rows.rend(); ++row) {
        // Uses the remainder, not digitValue, since this reverses the division itself. For 6 in
        // base -3 the remainders from the last row are 1, 1, 0: 1·(-3) + 1 = -2, then (-2)·(-3) +
        // 0 = 6.
        const std::int64_t next = value * working.base + row->remainder;
        Append(pieces, std::string(kArrow));
        Append(pieces,
               Bracketed(value) + std::string(kTimes) + Bracketed(working.base) + " + " +
                   Bracketed(row->remainder) + " = " + Decimal(next),
               row->place);
        value = next;
    }
    if (WorksTheMagnitude(working)) {
        Append(pieces, ", з мінусом: " + Decimal(working.number));
    }
    return pieces;
}

std::string HornerLine(const Working& working) {
    return Joined(HornerPieces(working));
}

std::string HornerLine(std::int32_t number, std::int32_t base) {
    return HornerLine(WorkOutAsTaught(number, base));
}

std::string ColumnHeader(DivisionColumn column) {
    switch (column) {
        case DivisionColumn::Step:
            return "Крок";
        case DivisionColumn::Dividend:
            return "Ділене";
        case DivisionColumn::Divisor:
            return "Дільник";
        case DivisionColumn::Quotient:
            return "Частка";
        case DivisionColumn::Remainder:
            return "Остача";
        // Leaves the switch for the return below it, so that every path returns a text.
        case DivisionColumn::Digit:
            break;
    }
    return "Цифра";
}

std::string DivisionTableCell(const WorkingRow& row, std::size_t step, DivisionColumn column) {
    switch (column) {
        case DivisionColumn::Step:
            return std::to_string(step);
        case DivisionColumn::Dividend:
            return Decimal(row.dividend);
        case DivisionColumn::Divisor:
            return Decimal(row.divisor);
        case DivisionColumn::Quotient:
            return Decimal(row.quotient);
        case DivisionColumn::Remainder:
            return Decimal(row.remainder);
        case DivisionColumn::Digit:
            break;
    }
    // The row's divisor serves as the base in which the digit is written.
    return ReadableDigit(row.digitValue, row.divisor);
}

std::vector<std::string> DivisionTableCells(const WorkingRow& row, std::size_t step) {
    std::vector<std::string> cells;
    for (const DivisionColumn column : kDivisionColumns) {
        cells.push_back(DivisionTableCell(row, step, column));
    }
    return cells;
}

std::string AdjustmentText(const WorkingRow& row) {
    if (!row.adjusted) {
        return {};
    }
    // The remainder grows by the size of the divisor. With a negative divisor the quotient must
    // then rise by one to keep the dividend the same, which is the fixed "+ 1" below: -2 = 0·(-3)
    // - 2 = 1·(-3) + 1.
    const std::int64_t added = row.remainder - row.truncatedRemainder;
    return Decimal(row.truncatedRemainder) + " + " + Decimal(added) + " = " +
           Decimal(row.remainder) + ", частка " + Decimal(row.truncatedQuotient) +
           " + 1 = " + Decimal(row.quotient);
}

TextPieces DigitsWithPlaces(const Working& working) {
    TextPieces pieces;
    // No separator follows this piece, so the sign sits directly against the first digit: "-3₂ 7₁
    // 7₀".
    if (working.minus) {
        Append(pieces, "-");
    }
    AppendEachRow(pieces, working, " ", [&](const WorkingRow& row) {
        return ReadableDigit(row.digitValue, working.base) +
               Subscript(static_cast<std::int64_t>(row.place));
    });
    return pieces;
}

std::string SpacedDigits(const Working& working) {
    // Built in place: GCC 12 at -O3 warns falsely (-Wrestrict) on "-" + text.
    std::string text = SpacedDigits(DigitValues(working));
    if (working.minus) {
        text.insert(text.begin(), '-');
    }
    return text;
}

std::string MagnitudeNote(const Working& working) {
    if (!WorksTheMagnitude(working)) {
        return {};
    }
    // The working keeps the signed number even though its rows divide the magnitude, so it is
    // negated here: -255 is shown as 255.
    return "Число від'ємне: переводимо його модуль " + Decimal(-working.number) +
           " і ставимо мінус перед результатом.";
}

std::string SmallerThanTheBase(std::int64_t base, bool negativeQuotient) {
    // A negative base is tested first, and negativeQuotient then has no effect on the wording.
    if (base < 0) {
        return "менша за модуль основи " + Decimal(-base);
    }
    return std::string(negativeQuotient ? "за модулем " : "") + "менша за основу " + Decimal(base);
}

bool QuotientShowsItsDigit(std::int64_t quotient) {
    return quotient >= 1 && quotient <= 9;
}

std::string ShortEndingNote(const Working& working) {
    const auto row = ShortEndRow(working);
    if (!row) {
        return {};
    }
    // The row is an index from 0, while the note counts steps from 1.
    const std::int64_t quotient = working.rows[*row].quotient;
    std::string note = "Можна зупинитися на кроці " + std::to_string(*row + 1) + ": частка " +
                       Decimal(quotient) + " " + SmallerThanTheBase(working.base, quotient < 0) +
                       " і стає першою цифрою";
    // The digit is taken from the next row, which divides this quotient, so the row from
    // ShortEndRow must not be the last one. For 255 in base 16 the first quotient is 15; the next
    // row divides 15 by 16, leaves 15, and the note adds "F".
    if (!QuotientShowsItsDigit(quotient)) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on " " + text.
        note += ' ';
        note += ReadableDigit(working.rows[*row + 1].digitValue, working.base);
    }
    return note + ".";
}

}  // namespace conversion

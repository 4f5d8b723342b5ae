/*
 * Turns one successive division into everything the explanation shows: a table, the lines of text
 * under it and a staircase drawing. ExplainDivision works the division out once, and the table,
 * the lines and the drawing's description all read that same Working before it is moved into the
 * drawing. DivisionTable builds its tab-separated text from the same Table, so the copied columns
 * and cells cannot drift from the shown ones.
 */
#include "conversion/conversion.h"
#include "conversion/explanation.h"
#include "conversion/explanation_model.h"
#include "conversion/staircase_layout.h"
#include "conversion/task_row.h"
#include "conversion/working.h"

#include <algorithm>
#include <string_view>

namespace conversion {
namespace {

constexpr std::string_view kDigitsPrefix = "Цифри від останнього ділення до першого: ";
constexpr std::string_view kCheckPrefix = "Перевірка: ";
constexpr std::string_view kHornerPrefix = "Схема Горнера: ";
constexpr std::string_view kResultPrefix = "Результат: ";

// Asked by both Table and Lines, so the note that refers to the «Поправка» column appears exactly
// when that column does.
bool AnyAdjusted(const Working& working) {
    return std::any_of(working.rows.begin(), working.rows.end(),
                       [](const WorkingRow& row) { return row.adjusted; });
}

// The division columns, then the digit's place and, for a negative base that needed it, how the
// remainder was brought into range; all of them copied, as shown. The digit and its place carry
// the row's colour, as they do in the lines below.
std::vector<ExplanationColumn> Columns(bool adjustments) {
    // The order here must match the order in which Table appends a row's cells: the division
    // columns, the place, then the adjustment if there is one.
    std::vector<ExplanationColumn> columns;
    for (const DivisionColumn column : kDivisionColumns) {
        columns.push_back({ColumnHeader(column), column == DivisionColumn::Digit, true});
    }
    columns.push_back({"Розряд", true, true});
    if (adjustments) {
        columns.push_back({"Поправка", false, true});
    }
    return columns;
}

ExplanationTable Table(const Working& working) {
    const bool adjustments = AnyAdjusted(working);
    ExplanationTable table;
    table.accessibleName = "Ділення крок за кроком";
    table.columns = Columns(adjustments);
    for (std::size_t i = 0; i < working.rows.size(); ++i) {
        std::vector<std::string> cells = DivisionTableCells(working.rows[i], i + 1);
        cells.push_back(std::to_string(working.rows[i].place));
        // Uses the flag given to Columns, not the row's own, so a row without an adjustment still
        // gets a cell and every row stays as long as the header.
        if (adjustments) {
            cells.push_back(AdjustmentText(working.rows[i]));
        }
        table.rows.push_back(std::move(cells));
        table.rowColours.push_back(i);
    }
    return table;
}

ExplanationLine Line(std::string name, std::string_view prefix, TextPieces pieces = {}) {
    // The prefix becomes a piece of its own in front, so the pieces that follow keep whatever they
    // carry.
    pieces.insert(pieces.begin(), TextPiece{std::string(prefix), std::nullopt});
    return {std::move(name), std::move(pieces)};
}

ExplanationLine Plain(std::string name, std::string text) {
    return {std::move(name), {TextPiece{std::move(text), std::nullopt}}};
}

// For base -8 the range is 0 to 7. Dividing -17 first gives quotient 2 and remainder -1; adding 8
// and 1 makes them 7 and 3, and 3 · (-8) + 7 is -17 again. The 64-bit base lets even the lowest
// 32-bit value be negated.
std::string AdjustmentNote(std::int64_t base) {
    return "Основа від’ємна, тож остача має бути від 0 до " + std::to_string(-base - 1) +
           ": від’ємну остачу збільшуємо на " + std::to_string(-base) +
           ", а частку — на 1 (стовпчик «Поправка»).";
}

std::string SpacedNote(const Working& working) {
    return "Основа більша за 36, тож кожна цифра — десяткове число, і в полі результату цифри "
           "зливаються; через пробіл: " +
           SpacedDigits(working);
}

std::vector<ExplanationLine> Lines(const Working& working) {
    std::vector<ExplanationLine> lines;
    if (AnyAdjusted(working)) {
        lines.push_back(Plain("adjustment", AdjustmentNote(working.base)));
    }
    // An empty note means that it does not apply to this division, and its line is left out.
    if (std::string note = MagnitudeNote(working); !note.empty()) {
        lines.push_back(Plain("magnitude", std::move(note)));
    }
    if (std::string note = ShortEndingNote(working); !note.empty()) {
        lines.push_back(Plain("shortEnding", std::move(note)));
    }
    lines.push_back(Line("digits", kDigitsPrefix, DigitsWithPlaces(working)));
    lines.push_back(Line("result", kResultPrefix, {{working.digits, std::nullopt}}));
    if (HasMultiCharacterDigits(working.base)) {
        lines.push_back(Plain("spaced", SpacedNote(working)));
    }
    lines.push_back(Line("check", kCheckPrefix, PowersCheckPieces(working)));
    lines.push_back(Line("horner", kHornerPrefix, {{HornerLine(working), std::nullopt}}));
    return lines;
}

}  // namespace

std::string CopiedText(const ExplanationTable& table) {
    std::string text;
    // The header and the rows go through the same loop, so both skip the same columns and stay
    // aligned. Each row needs a cell for every column, as cells are indexed without a check.
    const auto addLine = [&](const auto& cellOf) {
        bool first = true;
        for (std::size_t column = 0; column < table.columns.size(); ++column) {
            if (!table.columns[column].copied) {
                continue;
            }
            // Tracks the first copied column rather than column 0, so that skipping the leading
            // columns leaves no stray tab at the start of the line.
            if (!first) {
                text.push_back('\t');
            }
            text += cellOf(column);
            first = false;
        }
        // The last line ends with a newline too.
        text.push_back('\n');
    };
    addLine([&](std::size_t column) { return table.columns[column].header; });
    for (const auto& row : table.rows) {
        addLine([&](std::size_t column) { return row[column]; });
    }
    return text;
}

std::string DivisionTable(const Working& working) {
    // Without rows the text is empty, not a lone header line.
    return working.rows.empty() ? std::string() : CopiedText(Table(working));
}

std::string DivisionTable(std::int32_t number, std::int32_t base) {
    return DivisionTable(WorkOutAsTaught(number, base));
}

Explanation ExplainDivision(std::int32_t number, std::int32_t base) {
    Working working = WorkOutAsTaught(number, base);
    Explanation explanation;
    explanation.title = "Пояснення: " + IntegerToText(number) + " → система " + IntegerToText(base);
    explanation.fileName = DecimalTaskFileName(number, base);
    explanation.sections.push_back({"Таблиця", Table(working), Lines(working)});
    ExplanationDrawing drawing;
    drawing.kind = DrawingKind::DivisionStaircase;
    drawing.title = "Ділення кутом";
    drawing.accessibleName = "Ділення кутом";
    drawing.description = StaircaseDescription(working);
    // Must stay after the last read of the working: the table, the lines and the description above
    // are all built from it, and the move empties it.
    drawing.working = std::move(working);
    explanation.drawings.push_back(std::move(drawing));
    return explanation;
}

}  // namespace conversion

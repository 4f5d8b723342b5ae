/*
 * Turns a task into the titled sections, tables, text lines and drawings that explain it.
 * ExplainTask picks a builder by the task's route; the builder fills an Explanation from a Working
 * or a Regrouping, and Titled writes the title and file name last. Because that step overwrites
 * both, ExplainThroughDecimal can take the finished explanations of its two steps, retitle their
 * sections and join them. The functions share no state, but a Working is moved into the drawing of
 * the places, so its table and lines have to be made first.
 */
#include "conversion/task_explanation.h"

#include "conversion/regrouping_explanation.h"
#include "conversion/to_decimal.h"

#include <utility>

namespace conversion {
namespace {

// Stands in for an empty table title in two places, the section's title and the table's accessible
// name, which therefore stay the same.
constexpr std::string_view kGroupsTitle = "Групами";

// One piece without a row, so the text belongs to no step.
ExplanationLine Plain(std::string name, std::string text) {
    return {std::move(name), {TextPiece{std::move(text), std::nullopt}}};
}

// The pieces of the to-decimal lines are tagged by place; the table runs the other way.
TextPieces ByTableRow(TextPieces pieces, const Working& working) {
    // The test asks whether a row is set, not whether it is nonzero, so place 0 is converted too:
    // with three digits it becomes row 2. Pieces without a row pass through unchanged.
    for (TextPiece& piece : pieces) {
        if (piece.row) {
            piece.row = PlaceRow(working, *piece.row);
        }
    }
    return pieces;
}

ExplanationTable ToDecimalTableOf(const Working& working) {
    ExplanationTable table;
    table.accessibleName = "Цифри на степені основи";
    // The digit and its product share the row's colour, as they do in the lines and the drawing.
    for (const std::string& header : ToDecimalTableHeader()) {
        // The two columns are found by their header text, so these words must match those of
        // ToDecimalTableHeader; a header reworded there alone would lose its flag here.
        table.columns.push_back({header, header == "Цифра" || header == "Добуток", true});
    }
    for (ToDecimalRow& row : ToDecimalRows(working)) {
        // The size is read before the row is added, so it is the index of the row about to be
        // pushed, the same number that PlaceRow gives for its digit.
        table.rowColours.push_back(table.rows.size());
        table.rows.push_back(std::move(row.cells));
    }
    return table;
}

// Pairs texts with names by index, so ToDecimalLines must keep its order and return at most four
// texts. Three texts are the expansion, Horner's scheme and the result; a fourth means that the
// zeros' line stands in front, and the names shift by one to match.
std::vector<ExplanationLine> ToDecimalLinesOf(const WrittenNumber& number, const Working& working) {
    std::vector<TextPieces> texts = ToDecimalLines(number);
    // The zeros' line comes first, and only where zeros were written.
    std::vector<std::string> names = {"expansion", "horner", "result"};
    if (texts.size() > names.size()) {
        names.insert(names.begin(), "zeros");
    }
    std::vector<ExplanationLine> lines;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        lines.push_back({names[i], ByTableRow(std::move(texts[i]), working)});
    }
    return lines;
}

ExplanationSection ToDecimalSection(const WrittenNumber& number, const Working& working) {
    return {std::string(kToDecimalTitle), ToDecimalTableOf(working),
            ToDecimalLinesOf(number, working)};
}

// The description reads the working and so comes before the move, which leaves nothing dependable
// to read.
ExplanationDrawing PlacesDrawing(Working working) {
    ExplanationDrawing drawing;
    drawing.kind = DrawingKind::Places;
    drawing.title = "Розряди";
    drawing.accessibleName = "Розряди";
    drawing.description = PlacesDescription(working);
    drawing.working = std::move(working);
    return drawing;
}

// Replaces whatever title and file name the explanation had, so a part built for one step can be
// named after the whole task.
Explanation Titled(Explanation explanation, const Task& task) {
    explanation.title = TaskTitle(task);
    explanation.fileName = TaskFileName(task);
    return explanation;
}

ExplanationTable GroupsTable(const RegroupingTable& groups) {
    ExplanationTable table;
    table.accessibleName = groups.title.empty() ? std::string(kGroupsTitle) : groups.title;
    for (const std::string& header : groups.header) {
        // The digit stands for its group; both carry the group's colour.
        table.columns.push_back({header, true, true});
    }
    for (const auto& row : groups.rows) {
        table.rowColours.push_back(table.rows.size());
        table.rows.push_back(row);
    }
    return table;
}

}  // namespace

// With three rows, place 0 gives row 2 and place 2 gives row 0; applied twice, it returns the
// place it was given. The place must be below the number of rows, or the unsigned subtraction
// wraps round to a huge index.
std::size_t PlaceRow(const Working& working, std::size_t place) {
    return working.rows.size() - 1 - place;
}

Explanation ExplainToDecimal(const WrittenNumber& number) {
    Working working = WorkingOf(number);
    Explanation explanation;
    explanation.sections.push_back(ToDecimalSection(number, working));
    // The drawing takes the working over, so this must follow the section, which still reads it.
    explanation.drawings.push_back(PlacesDrawing(std::move(working)));
    return Titled(std::move(explanation), Task{number, 10});
}

Explanation ExplainSameBase(const WrittenNumber& number) {
    // Made from the value, not from the text typed; the table and the result line show the same
    // string.
    const std::string written = WrittenDigits(number.value, number.base);
    ExplanationTable table;
    table.accessibleName = "Число";
    table.columns.push_back({"Число", false, true});
    table.rows.push_back({written});
    table.rowColours.push_back(0);
    Explanation explanation;
    explanation.sections.push_back({"Таблиця",
                                    std::move(table),
                                    {Plain("sameBase", std::string(kSameBaseText)),
                                     Plain("result", "Результат: " + written)}});
    return Titled(std::move(explanation), Task{number, number.base});
}

Explanation ExplainThroughDecimal(const WrittenNumber& number, std::int32_t to) {
    Explanation explanation = ExplainToDecimal(number);
    // ExplainToDecimal makes exactly one section, so front() is that step's table and lines.
    explanation.sections.front().title = std::string(kFirstStepTitle);
    // The two steps both have a result and Horner's scheme; a reader tells them apart by name.
    for (ExplanationLine& line : explanation.sections.front().lines) {
        line.name = "toDecimal-" + line.name;
    }
    // The value read in the first base is what the second step divides, so the two workings meet
    // in the same decimal number.
    Explanation second = ExplainDivision(number.value, to);
    second.sections.front().title = std::string(kSecondStepTitle);
    explanation.sections.push_back(std::move(second.sections.front()));
    // The first step's drawing is already in the list, so the drawings follow the order of the
    // steps.
    for (ExplanationDrawing& drawing : second.drawings) {
        explanation.drawings.push_back(std::move(drawing));
    }
    return Titled(std::move(explanation), Task{number, to});
}

Explanation ExplainByGroups(const WrittenNumber& number, std::int32_t to,
                            const Regrouping& regrouping) {
    Explanation explanation;
    for (const RegroupingTable& groups : RegroupingTables(regrouping)) {
        explanation.sections.push_back(
            {groups.title.empty() ? std::string(kGroupsTitle) : groups.title,
             GroupsTable(groups),
             {}});
    }
    // front() and back() need at least one table. With one, the rule and the later lines share its
    // section; with two, the rule opens the first and the rest goes under the second.
    explanation.sections.front().lines.push_back(Plain("rule", RegroupingRuleLine(regrouping)));
    // The result's digits are tagged by their group of the join, which is the last table.
    std::vector<TextPieces> lines = RegroupingLines(regrouping);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The last line is the result and any before it are padding; a single line is therefore
        // the result.
        const bool result = i + 1 == lines.size();
        explanation.sections.back().lines.push_back(
            {result ? "result" : "padding", std::move(lines[i])});
    }
    ExplanationDrawing drawing;
    drawing.kind = DrawingKind::Groups;
    drawing.title = "Групи";
    drawing.accessibleName = "Групи";
    drawing.description = GroupsDescription(regrouping);
    drawing.regrouping = regrouping;
    explanation.drawings.push_back(std::move(drawing));
    return Titled(std::move(explanation), Task{number, to});
}

// RouteOf knows nothing of groups: 2 to 8 arrives as ThroughDecimal, like 3 to 5. Regroup then
// decides, and an empty answer from it leads to the two steps through decimal.
Explanation ExplainTask(const Task& task) {
    switch (RouteOf(task)) {
        case TaskRoute::SameBase:
            return ExplainSameBase(task.number);
        case TaskRoute::FromDecimal:
            return Titled(ExplainDivision(task.number.value, task.toBase), task);
        case TaskRoute::ToDecimal:
            return ExplainToDecimal(task.number);
        case TaskRoute::ThroughDecimal:
            break;
    }
    if (const auto regrouping = Regroup(task.number, task.toBase)) {
        return ExplainByGroups(task.number, task.toBase, *regrouping);
    }
    return ExplainThroughDecimal(task.number, task.toBase);
}

// An explanation without sections gives an empty text, since the loop adds nothing.
std::string CopiedSections(const Explanation& explanation) {
    if (explanation.sections.size() == 1) {
        return CopiedText(explanation.sections.front().table);
    }
    std::string text;
    for (const ExplanationSection& section : explanation.sections) {
        text += section.title + "\n" + CopiedText(section.table);
    }
    return text;
}

}  // namespace conversion

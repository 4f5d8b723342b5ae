#pragma once

#include "conversion/explanation.h"
#include "conversion/regrouping.h"
#include "conversion/staircase_layout.h"
#include "conversion/working.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What an explanation window shows, copies and prints, made by each way of converting: the
// window knows nothing of divisions or powers, only of tables, coloured lines and a drawing of
// a kind it can paint. UTF-8 throughout.
namespace conversion {

struct ExplanationColumn {
    std::string header;
    // Its cells take their row's step colour, as the pieces of that row do in the lines.
    bool coloured = false;
    // Part of what «Копіювати таблицю» puts on the clipboard; the other columns are shown and
    // printed only.
    bool copied = true;
};

struct ExplanationTable {
    std::string accessibleName;
    std::vector<ExplanationColumn> columns;
    std::vector<std::vector<std::string>> rows;  // one cell per column
    std::vector<std::size_t> rowColours;         // a step colour index per row
};

// A line under the tables; its pieces' rows are rows of its section's table.
struct ExplanationLine {
    std::string name;  // how a reader of the window finds it: "digits", "check", ...
    TextPieces pieces;
};

struct ExplanationSection {
    std::string title;  // the table's tab
    ExplanationTable table;
    std::vector<ExplanationLine> lines;
};

// The kinds of drawing a window knows how to paint; each comes with the data its painter needs.
enum class DrawingKind { DivisionStaircase, Places, Groups };

struct ExplanationDrawing {
    DrawingKind kind = DrawingKind::DivisionStaircase;
    std::string title;  // its tab, and its heading in print
    std::string accessibleName;
    std::string description;                         // the drawing in words, for a screen reader
    Working working;                                 // DivisionStaircase: the divisions it draws;
                                                     // Places: the digits and their places
    StaircaseEnding ending = StaircaseEnding::Full;  // DivisionStaircase: where it stops
    Regrouping regrouping;                           // Groups: the groups it draws
};

struct Explanation {
    std::string title;
    std::string fileName;                      // offered when it is saved, without a folder
    std::vector<ExplanationSection> sections;  // at least one
    // A task worked in two steps draws each of them; in the order of the sections they draw.
    std::vector<ExplanationDrawing> drawings;
};

// The tab-separated text of a table's copied columns: a header line, then a line per row, each
// ending in a line feed.
std::string CopiedText(const ExplanationTable& table);

// Successive division, as the division table with the digit's place (and, for a negative base
// that needed it, how each remainder was brought into range), the digits read with their places,
// the result, the check by powers and Horner's scheme, and the staircase of divisions. The base
// has positional notation.
Explanation ExplainDivision(std::int32_t number, std::int32_t base);

}  // namespace conversion

/*
 * Cuts a staircase drawing into bands that fit a page and picks out what each band draws.
 * CutStaircase measures a box per division, fills bands from the first division on, then cuts the
 * line of digits separately. BandLayout and BandTitle take one of those bands, and BandLayout
 * needs the same layout the band was cut from, since its rows and coordinates refer to it.
 * Everything stays in the layout's coordinates; nothing is shifted or scaled here.
 */
#include "conversion/staircase_bands.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace conversion {
namespace {

// Room left of a division's texts, and under its remainders for the reading arrow.
constexpr double kLeftMargin = 0.25;
constexpr double kRightMargin = 0.25;
constexpr double kArrowRoom = 0.45;

// The layout gives these texts row 0 although they belong to no division, so they have to be told
// apart by part, not by row.
bool OfTheDigitsLine(StaircasePart part) {
    return part == StaircasePart::Digits || part == StaircasePart::Result ||
           part == StaircasePart::ResultBase;
}

// Starts inside out, so the first Add sets all four sides. A box that nothing was added to keeps
// right < left, which CutDigitsLine uses as its test for emptiness.
struct Bounds {
    double left = std::numeric_limits<double>::max();
    double top = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double bottom = std::numeric_limits<double>::lowest();

    void Add(double x, double y, double width, double height) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + width);
        bottom = std::max(bottom, y + height);
    }
};

std::vector<Bounds> RowBounds(const StaircaseLayout& layout) {
    std::vector<Bounds> rows;
    for (const StaircaseText& text : layout.texts) {
        if (OfTheDigitsLine(text.part)) {
            continue;
        }
        if (text.row >= rows.size()) {
            rows.resize(text.row + 1);
        }
        // A crossed quotient carries the row of the division it came from, so it widens that box
        // even though it stands beside the next dividend.
        rows[text.row].Add(text.x, text.y, text.width, text.height);
    }
    // The short form's frame round the last quotient belongs to the last division.
    for (const StaircaseMark& mark : layout.marks) {
        if (!rows.empty()) {
            // That frame's row is one past the last division: with rows 0 to 2 drawn it carries 3
            // and is clamped to 2. The check for empty rows keeps the subtraction from wrapping.
            rows[std::min(mark.row, rows.size() - 1)].Add(mark.x, mark.y, mark.width, mark.height);
        }
    }
    return rows;
}

void CutDivisions(const std::vector<Bounds>& rows, double width, double height,
                  std::vector<StaircaseBand>& bands) {
    std::size_t first = 0;
    while (first < rows.size()) {
        const double x0 = std::max(0.0, rows[first].left - kLeftMargin);
        const double y0 = rows[first].top;
        double right = rows[first].right + kRightMargin;
        double bottom = rows[first].bottom + kArrowRoom;
        // The first division is taken without a fit test, so each band holds at least one and the
        // loop moves on even when that one exceeds the room.
        std::size_t last = first;
        while (last + 1 < rows.size()) {
            const double wider = std::max(right, rows[last + 1].right + kRightMargin);
            const double deeper = std::max(bottom, rows[last + 1].bottom + kArrowRoom);
            // For a height of 10, a band from y0 = 2 and a next box ending at 11.8 need 11.8 +
            // 0.45 - 2 = 10.25, so the band closes before that division.
            if (wider - x0 > width || deeper - y0 > height) {
                break;
            }
            right = wider;
            bottom = deeper;
            ++last;
        }
        bands.push_back({x0, y0, right, bottom, false, false, first, last});
        first = last + 1;
    }
}

// Cuts fall before a digit of the spaced digits, or before the result, whose base stays with it.
void CutDigitsLine(const StaircaseLayout& layout, double width, std::vector<StaircaseBand>& bands) {
    Bounds line;
    std::vector<double> cuts;
    for (const StaircaseText& text : layout.texts) {
        if (!OfTheDigitsLine(text.part)) {
            continue;
        }
        line.Add(text.x, text.y, text.width, text.height);
        if (text.part == StaircasePart::Digits) {
            for (std::size_t i = 1; i < text.text.size(); ++i) {
                // A character is one unit wide, so its index is its offset. "1 0 15" gives cuts at
                // offsets 2 and 4: none before the first digit, and none inside 15.
                if (text.text[i - 1] == ' ' && text.text[i] != ' ') {
                    cuts.push_back(text.x + static_cast<double>(i));
                }
            }
        } else if (text.part == StaircasePart::Result) {
            cuts.push_back(text.x);
        }
    }
    if (line.right < line.left) {
        return;
    }
    // Begins a little above the digits and runs to the drawing's bottom, so that the arrow under
    // them falls inside the band.
    const double y0 = std::max(0.0, line.top - kArrowRoom);
    const double end = line.right + kRightMargin;
    double x0 = 0;
    while (x0 < end) {
        double x1 = end;
        if (x1 - x0 > width) {
            // The farthest cut that fits; a piece too long for any cut is cut at the room's end.
            x1 = x0 + width;
            // Cuts were collected from left to right, the digits before the result, so the first
            // fit from the back is the farthest. With x0 = 0, width 10 and cuts at 4, 8 and 12, it
            // takes 8. Requiring a cut beyond x0 keeps the loop advancing, for which the width
            // must be above 0.
            for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
                if (*cut > x0 && *cut <= x0 + width) {
                    x1 = *cut;
                    break;
                }
            }
        }
        bands.push_back({x0, y0, x1, layout.height, false, true, 0, 0});
        x0 = x1;
    }
}

// The tolerance absorbs rounding in the sums, so a character that ends or starts exactly on a cut
// still counts as inside its band.
bool Within(double from, double to, const StaircaseBand& band) {
    constexpr double kEps = 1e-9;
    return from >= band.x0 - kEps && to <= band.x1 + kEps;
}

// The characters of the spaced digits that stand within the band, spaces at the ends dropped.
void AddDigitsPiece(const StaircaseText& text, const StaircaseBand& band, StaircaseLayout& drawn) {
    // These starting values leave first >= end when no character falls within the band, and then
    // no piece is added.
    std::size_t first = text.text.size();
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.text.size(); ++i) {
        const double x = text.x + static_cast<double>(i);
        if (text.text[i] != ' ' && Within(x, x + 1, band)) {
            first = std::min(first, i);
            end = i + 1;
        }
    }
    if (first < end) {
        StaircaseText piece = text;
        // Spaces between the kept digits stay, so "1 0 15" cut before its last digit gives "1 0",
        // three units wide. The row, height and y come from the copied text.
        piece.text = text.text.substr(first, end - first);
        piece.x = text.x + static_cast<double>(first);
        piece.width = static_cast<double>(end - first);
        drawn.texts.push_back(piece);
    }
}

}  // namespace

std::vector<StaircaseBand> CutStaircase(const StaircaseLayout& layout, double width,
                                        double height) {
    std::vector<StaircaseBand> bands;
    const std::vector<Bounds> rows = RowBounds(layout);
    if (layout.width <= width && layout.height <= height) {
        const std::size_t last = rows.empty() ? 0 : rows.size() - 1;
        bands.push_back({0, 0, layout.width, layout.height, true, false, 0, last});
        return bands;
    }
    // Divisions go before the digits, so the bands come out in the order the working is read.
    CutDivisions(rows, width, height, bands);
    CutDigitsLine(layout, width, bands);
    return bands;
}

std::string BandTitle(const std::string& title, const StaircaseBand& band, std::size_t divisions) {
    if (band.whole) {
        return title;
    }
    // Has to come before the rows are used: a digits band stores rows 0 and 0, which would read as
    // the first division.
    if (band.digits) {
        return title + ": цифри знизу вгору";
    }
    // Rows count from 0 and the title from 1; a band with the single row 8 of 31 reads "ділення 9
    // з 31", without a range.
    std::string held = std::to_string(band.firstRow + 1);
    if (band.lastRow > band.firstRow) {
        held += "–" + std::to_string(band.lastRow + 1);
    }
    return title + ": ділення " + held + " з " + std::to_string(divisions);
}

StaircaseLayout BandLayout(const StaircaseLayout& layout, const StaircaseBand& band) {
    if (band.whole) {
        return layout;
    }
    StaircaseLayout drawn;
    drawn.lines = layout.lines;
    drawn.arrow = layout.arrow;
    drawn.width = layout.width;
    drawn.height = layout.height;
    const auto own = [&band](std::size_t row) {
        return row >= band.firstRow && row <= band.lastRow;
    };
    for (const StaircaseText& text : layout.texts) {
        // The part is tested along with the row, or the digits and the result, which carry row 0,
        // would also appear in the first band of divisions.
        if (!band.digits && !OfTheDigitsLine(text.part) && own(text.row)) {
            drawn.texts.push_back(text);
        } else if (band.digits && text.part == StaircasePart::Digits) {
            AddDigitsPiece(text, band, drawn);
        } else if (band.digits && OfTheDigitsLine(text.part) &&
                   Within(text.x, text.x + text.width, band)) {
            drawn.texts.push_back(text);
        }
    }
    // Holds the number of divisions, not an index. It repeats the clamp of RowBounds, so a frame
    // is drawn in the band whose size allowed for it.
    const std::size_t lastRow = RowBounds(layout).size();
    for (const StaircaseMark& mark : layout.marks) {
        const std::size_t row = lastRow == 0 ? 0 : std::min(mark.row, lastRow - 1);
        if (!band.digits && own(row)) {
            drawn.marks.push_back(mark);
        }
    }
    return drawn;
}

}  // namespace conversion

/*
 * Computes where to draw the digits, labels and brackets that show a regrouping, without drawing
 * anything. The split row, if there is one, stands above the join row, and both take their
 * horizontal positions from one Columns object, so that equal places of the root line up. Rows
 * collects the cells, MeasureColumns settles the widths and then the positions, and Builder adds
 * texts and brackets to the layout. Columns must be placed before Builder reads them. The total
 * size comes last, from what was added.
 */
#include "conversion/groups_layout.h"

#include <algorithm>

namespace conversion {
namespace {

// In line heights: the room between two digits of the root, the more between two groups when
// only one row is drawn (with two, the groups of the rows differ and the places must line up),
// a bracket's height and how far it reaches past its digits, and the margin round the drawing.
constexpr double kDigitGap = 0.3;
constexpr double kGroupGap = 0.4;
constexpr double kBracketHeight = 0.4;
// A quarter of the digit gap on each side, so brackets of neighbouring groups still leave half the
// gap between them.
constexpr double kBracketReach = kDigitGap / 4;
constexpr double kBracketClearance = 0.1;
constexpr double kRowGap = 0.35;
// Applied in full at the left and right, but only by half at the top and bottom.
constexpr double kMargin = 0.5;

// A digit of the root in one row, with where it belongs.
struct Cell {
    std::string text;
    // Counted from 0 at the right, like powers of the root, so it means the same in both rows.
    std::size_t place = 0;
    std::size_t group = 0;
    bool light = false;
    bool small = false;
};

// The digits of a group, the most significant at the left: places hi down to lo.
struct Span {
    std::size_t lo = 0;
    std::size_t hi = 0;
};

// Groups are numbered from the left but places from the right, hence the reversal: with 3 groups
// of 4, group 0 covers places 11 to 8 and group 2 covers 3 to 0. `i` must be below `groups`, or
// the unsigned subtraction wraps.
Span GroupSpan(std::size_t groups, std::size_t i, std::size_t size) {
    const std::size_t lo = (groups - 1 - i) * size;
    return {lo, lo + size - 1};
}

// A zero in front of a split group is one that writing the digit alone would not need; a digit
// 0 still keeps one.
std::size_t ZerosInFront(const std::string& group) {
    const std::size_t zeros = group.find_first_not_of('0');
    // The last digit is never counted: 0010 has 2 zeros in front and 0000 has 3.
    return std::min(zeros == std::string::npos ? group.size() : zeros, group.size() - 1);
}

std::vector<Cell> SplitCells(const Regrouping& regrouping) {
    std::vector<Cell> cells;
    const auto m = static_cast<std::size_t>(regrouping.perFromDigit);
    for (std::size_t i = 0; i < regrouping.split.size(); ++i) {
        const std::string& group = regrouping.split[i].to;
        const std::size_t zeros = ZerosInFront(group);
        const Span span = GroupSpan(regrouping.split.size(), i, m);
        for (std::size_t j = 0; j < group.size(); ++j) {
            // The group is read from its most significant digit, so places go down from span.hi.
            // This needs groups of at most m digits. Zeros in front are light but keep their full
            // size.
            cells.push_back({group.substr(j, 1), span.hi - j, i, j < zeros, false});
        }
    }
    return cells;
}

std::vector<Cell> JoinCells(const Regrouping& regrouping) {
    std::vector<Cell> cells;
    const auto n = static_cast<std::size_t>(regrouping.perToDigit);
    for (std::size_t i = 0; i < regrouping.join.size(); ++i) {
        const std::string& group = regrouping.join[i].from;
        const Span span = GroupSpan(regrouping.join.size(), i, n);
        for (std::size_t j = 0; j < group.size(); ++j) {
            // The index runs across all groups from the left, so with groups of 4 and a padding of
            // 3 the first three digits of group 0 are the added zeros. They are drawn both light
            // and small.
            const bool padding = i * n + j < regrouping.padding;
            cells.push_back({group.substr(j, 1), span.hi - j, i, padding, padding});
        }
    }
    return cells;
}

GroupsTextSize SizeOf(const Cell& cell) {
    return cell.small ? GroupsTextSize::Small : GroupsTextSize::Normal;
}

// The columns of the places, from place 0 at the right; both rows share them.
class Columns {
  public:
    Columns(std::size_t places, double lineHeight) : widths_(places, 0.0), gaps_(places, 0.0) {
        std::fill(gaps_.begin(), gaps_.end(), kDigitGap * lineHeight);
    }

    // A place keeps the widest digit that either row puts there.
    void Hold(std::size_t place, double width) { widths_[place] = std::max(widths_[place], width); }

    // More room left of each group of the one row drawn.
    void SeparateGroups(std::size_t size, double lineHeight) {
        for (std::size_t place = size; place < gaps_.size(); place += size) {
            gaps_[place - 1] += kGroupGap * lineHeight;
        }
    }

    // A label wider than its digits widens their columns alike.
    void Fit(const Span& span, double width) {
        // Must run after Hold has seen all digits, since it compares the label with the columns as
        // they are. Widths only grow, so fitting a later label cannot make an earlier one too
        // wide. A shortfall of 0.6 over 3 places adds 0.2 to each.
        const double shortfall = width - Width(span);
        if (shortfall <= 0) {
            return;
        }
        const double each = shortfall / static_cast<double>(span.hi - span.lo + 1);
        for (std::size_t place = span.lo; place <= span.hi; ++place) {
            widths_[place] += each;
        }
    }

    void Place(double left) {
        lefts_.assign(widths_.size(), 0.0);
        double x = left;
        // The highest place stands leftmost, so the loop counts down. Testing before the decrement
        // lets it include place 0 without the unsigned index wrapping.
        for (std::size_t place = widths_.size(); place-- > 0;) {
            lefts_[place] = x;
            x += widths_[place] + gaps_[place];
        }
    }

    double Left(std::size_t place) const { return lefts_[place]; }
    double Right(std::size_t place) const { return lefts_[place] + widths_[place]; }
    double Centre(std::size_t place) const { return lefts_[place] + widths_[place] / 2; }

  private:
    // gaps_[p] is the room left of place p - 1, that is right of place p.
    double Width(const Span& span) const {
        double width = 0;
        for (std::size_t place = span.lo; place <= span.hi; ++place) {
            width += widths_[place];
            if (place > span.lo) {
                width += gaps_[place - 1];
            }
        }
        return width;
    }

    std::vector<double> widths_;
    std::vector<double> gaps_;
    // Empty until Place has run, so Left, Right and Centre must not be called before it.
    std::vector<double> lefts_;
};

struct Row {
    GroupsRow row = GroupsRow::Split;
    // Points into the Regrouping passed to LayOutGroups, which must outlive the row.
    const std::vector<DigitGroup>* groups = nullptr;
    std::size_t size = 0;  // digits of the root per group
    std::vector<Cell> cells;
};

// The label is the digit outside the root: the one being split, or the one a joined group turns
// into.
const std::string& Label(const Row& row, std::size_t i) {
    const DigitGroup& group = (*row.groups)[i];
    return row.row == GroupsRow::Split ? group.from : group.to;
}

// Appends to the layout and keeps only references, so the layout, metrics and columns must outlive
// it. `top` is the upper edge of the part being added.
class Builder {
  public:
    Builder(GroupsLayout& layout, const GroupsMetrics& metrics, const Columns& columns)
        : layout_(layout), metrics_(metrics), columns_(columns) {}

    void Digits(const Row& row, double top) {
        const double h = metrics_.lineHeight;
        for (const Cell& cell : row.cells) {
            GroupsText text;
            text.part = GroupsPart::RootDigit;
            text.row = row.row;
            text.group = cell.group;
            text.place = cell.place;
            text.text = cell.text;
            text.size = SizeOf(cell);
            text.light = cell.light;
            text.width = metrics_.width(cell.text, text.size);
            text.height = cell.small ? metrics_.smallLineHeight : h;
            // Centred in its column, because the other row may hold a wider digit at this place or
            // a label may have widened it.
            text.x = columns_.Centre(cell.place) - text.width / 2;
            // Small zeros stand on the same line as the others.
            text.y = top + h - text.height;
            layout_.texts.push_back(std::move(text));
        }
    }

    void Labels(const Row& row, double top) {
        for (std::size_t i = 0; i < row.groups->size(); ++i) {
            const Span span = GroupSpan(row.groups->size(), i, row.size);
            GroupsText text;
            text.part =
                row.row == GroupsRow::Split ? GroupsPart::WrittenDigit : GroupsPart::GroupDigit;
            text.row = row.row;
            text.group = i;
            // A label covers a whole group and is filed under the group's lowest place.
            text.place = span.lo;
            text.text = Label(row, i);
            text.width = metrics_.width(text.text, GroupsTextSize::Normal);
            text.height = metrics_.lineHeight;
            text.x = Middle(span) - text.width / 2;
            text.y = top;
            layout_.texts.push_back(std::move(text));
        }
    }

    // Split brackets open down to the digits under them, join brackets up to those above.
    void Brackets(const Row& row, double top) {
        const double h = metrics_.lineHeight;
        const double bottom = top + kBracketHeight * h;
        const double middle = (top + bottom) / 2;
        const bool down = row.row == GroupsRow::Split;
        // The ends point to the digits and the tick to the label, so the two swap sides between
        // the rows. A split bracket from 0 to 0.4 line heights has its bar at 0.2, its ends at 0.4
        // and its tick up to 0.
        const double ends = down ? bottom : top;
        for (std::size_t i = 0; i < row.groups->size(); ++i) {
            const Span span = GroupSpan(row.groups->size(), i, row.size);
            const double left = columns_.Left(span.hi) - kBracketReach * h;
            const double right = columns_.Right(span.lo) + kBracketReach * h;
            GroupsBracket bracket;
            bracket.row = row.row;
            bracket.group = i;
            // Runs from the left end over the bar to the right end. LayOutGroups takes the last
            // point as the bracket's right edge, so keep this order.
            bracket.outline = {{{left, ends}, {left, middle}, {right, middle}, {right, ends}}};
            bracket.tickFrom = {Middle(span), middle};
            bracket.tickTo = {Middle(span), down ? top : bottom};
            layout_.brackets.push_back(bracket);
        }
    }

  private:
    double Middle(const Span& span) const {
        return (columns_.Left(span.hi) + columns_.Right(span.lo)) / 2;
    }

    GroupsLayout& layout_;
    const GroupsMetrics& metrics_;
    const Columns& columns_;
};

std::vector<Row> Rows(const Regrouping& regrouping) {
    // Split goes in before join, and LayOutGroups relies on that order for the vertical positions
    // and the final height. A conversion of one step gives one row.
    std::vector<Row> rows;
    if (!regrouping.split.empty()) {
        rows.push_back({GroupsRow::Split, &regrouping.split,
                        static_cast<std::size_t>(regrouping.perFromDigit), SplitCells(regrouping)});
    }
    if (!regrouping.join.empty()) {
        rows.push_back({GroupsRow::Join, &regrouping.join,
                        static_cast<std::size_t>(regrouping.perToDigit), JoinCells(regrouping)});
    }
    return rows;
}

Columns MeasureColumns(const std::vector<Row>& rows, const GroupsMetrics& metrics) {
    std::size_t places = 0;
    for (const Row& row : rows) {
        // The rows can differ in length: two groups of 4 take 8 places, while the same number in
        // groups of 3 takes 9. The longer one decides.
        places = std::max(places, row.groups->size() * row.size);
    }
    const double h = metrics.lineHeight;
    Columns columns(places, h);
    for (const Row& row : rows) {
        for (const Cell& cell : row.cells) {
            columns.Hold(cell.place, metrics.width(cell.text, SizeOf(cell)));
        }
    }
    if (rows.size() == 1) {
        columns.SeparateGroups(rows.front().size, h);
    }
    // Labels come after all digits of both rows, because either row's digits can already have made
    // the shared columns wide enough.
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.groups->size(); ++i) {
            columns.Fit(GroupSpan(row.groups->size(), i, row.size),
                        metrics.width(Label(row, i), GroupsTextSize::Normal));
        }
    }
    columns.Place(kMargin * h);
    return columns;
}

}  // namespace

GroupsLayout LayOutGroups(const Regrouping& regrouping, const GroupsMetrics& metrics) {
    GroupsLayout layout;
    const std::vector<Row> rows = Rows(regrouping);
    // Without rows the default layout is returned, and the calls to front() and back() further on
    // are never reached empty.
    if (rows.empty()) {
        return layout;
    }
    const Columns columns = MeasureColumns(rows, metrics);
    Builder builder(layout, metrics, columns);
    const double h = metrics.lineHeight;
    // The bracket with clearance above and below, 0.6 line heights in all. A row with its label
    // and digits is thus 2.6 line heights tall.
    const double bracket = (kBracketHeight + 2 * kBracketClearance) * h;
    double y = kMargin / 2 * h;
    for (const Row& row : rows) {
        if (row.row == GroupsRow::Split) {
            builder.Labels(row, y);
            builder.Brackets(row, y + h + kBracketClearance * h);
            builder.Digits(row, y + h + bracket);
            y += 2 * h + bracket + kRowGap * h;
        } else {
            builder.Digits(row, y);
            builder.Brackets(row, y + h + kBracketClearance * h);
            builder.Labels(row, y + h + bracket);
            y += 2 * h + bracket;
        }
    }
    // Taken from the finished texts and brackets, since a bracket reaches a little past the column
    // of its last digit.
    double right = 0;
    for (const GroupsText& text : layout.texts) {
        right = std::max(right, text.x + text.width);
    }
    for (const GroupsBracket& b : layout.brackets) {
        right = std::max(right, b.outline.back().x);
    }
    layout.width = right + kMargin * h;
    layout.height = y + kMargin / 2 * h;
    // The loop adds the row gap after every split row, so it is taken off again when no join row
    // follows. A split row alone comes to 3.1 line heights, and both rows to 6.05.
    if (rows.back().row == GroupsRow::Split) {
        layout.height -= kRowGap * h;
    }
    return layout;
}

}  // namespace conversion

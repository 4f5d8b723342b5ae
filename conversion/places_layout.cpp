/*
 * Places the texts and arrows that show a number as a sum of digits times powers of its base. The
 * vertical positions are fixed first from the line heights; then the columns are measured from
 * left to right, and the texts are centred on them. The sum, and for a minus the signed value,
 * follow the last column on the line of the values. A running horizontal position passes through
 * these steps, so each one starts where the one before it ended, and the final one gives the total
 * width.
 */
#include "conversion/places_layout.h"

#include "conversion/explanation.h"
#include "conversion/to_decimal.h"

#include <algorithm>
#include <utility>

namespace conversion {
namespace {

// Fractions of a normal line: the arrow's length, the air round its ends and above the values.
constexpr double kArrowLength = 1.6;
// Taken off both ends of the arrow's band: with a line of 10 the band is 16 high and the arrow
// drawn in it 12.
constexpr double kArrowAir = 0.2;
constexpr double kValueAir = 0.25;

std::string Decimal(std::int64_t value) {
    return std::to_string(value);
}

// The texts of one digit's column, centred on it.
struct Column {
    // Points into the Working given to LayOutPlaces, so a column must not outlive it.
    const WorkingRow* row = nullptr;
    std::string digit, place, term, value;
    double left = 0;
    double width = 0;
    double centre() const { return left + width / 2; }
    double right() const { return left + width; }
};

// Measures a text and adds it to the layout in one step, so the stored width and height are those
// of the size it is painted in. It holds references to the measure and the layout, and both must
// outlive it.
class Builder {
  public:
    Builder(const PlacesMeasure& measure, PlacesLayout& layout)
        : measure_(measure), layout_(layout) {}

    double Width(const std::string& text, PlacesSize size) const {
        return measure_.width(text, size);
    }
    double Height(PlacesSize size) const { return measure_.lineHeight(size); }

    void Add(PlacesPart part, std::string text, std::optional<std::size_t> row, PlacesSize size,
             double x, double y) {
        PlacesText item;
        item.part = part;
        // Measured before the text is moved into the item below, after which the parameter no
        // longer holds it.
        item.width = Width(text, size);
        item.height = Height(size);
        item.text = std::move(text);
        item.row = row;
        item.size = size;
        item.x = x;
        item.y = y;
        layout_.texts.push_back(std::move(item));
    }

    void Centred(PlacesPart part, std::string text, std::optional<std::size_t> row, PlacesSize size,
                 double centre, double y) {
        // The width is needed for the left edge and has to be taken before Add receives the text
        // by move.
        const double width = Width(text, size);
        Add(part, std::move(text), row, size, centre - width / 2, y);
    }

  private:
    const PlacesMeasure& measure_;
    PlacesLayout& layout_;
};

// Measures all four texts of each digit and sets the columns side by side from `left`, with `gap`
// between them. It adds nothing to the layout, because the centre of a column is known only after
// its widest text.
std::vector<Column> Columns(const Working& working, const Builder& builder, double left,
                            double gap) {
    std::vector<Column> columns;
    // Walked backwards so that the last row becomes the leftmost column, since the rows begin with
    // the least significant digit.
    for (auto row = working.rows.rbegin(); row != working.rows.rend(); ++row) {
        Column column;
        column.row = &*row;
        column.digit = row->digit;
        column.place = Decimal(static_cast<std::int64_t>(row->place));
        column.term = TermText(*row, working.base);
        column.value = Bracketed(TermValue(*row, working.base));
        // The widest of the four texts sets the column. With widths 8, 4, 30 and 24 and a left
        // edge at 5, the column ends at 35 and the four are centred on 20.
        column.width = std::max({builder.Width(column.digit, PlacesSize::Large),
                                 builder.Width(column.place, PlacesSize::Small),
                                 builder.Width(column.term, PlacesSize::Normal),
                                 builder.Width(column.value, PlacesSize::Normal)});
        column.left = left;
        left = column.right() + gap;
        columns.push_back(std::move(column));
    }
    return columns;
}

}  // namespace

PlacesLayout LayOutPlaces(const Working& working, const PlacesMeasure& measure) {
    PlacesLayout layout;
    // An empty working stops here, before columns.back() below, which needs at least one column.
    if (working.rows.empty()) {
        return layout;
    }
    Builder builder(measure, layout);
    const double line = builder.Height(PlacesSize::Normal);
    const double space = builder.Width(" ", PlacesSize::Normal);
    // Half a normal line is left free on all four sides; the right and bottom margins are added
    // only in the final size.
    const double margin = line / 2;
    // Wide enough for a plus between two values, with a space either side.
    const double gap = builder.Width("+", PlacesSize::Normal) + 2 * space;

    const double placeTop = margin;
    // From here down each top is built on the one above it, so a change to one height moves all
    // the rows below it.
    const double digitTop = placeTop + builder.Height(PlacesSize::Small);
    const double digitBottom = digitTop + builder.Height(PlacesSize::Large);
    const double termTop = digitBottom + kArrowLength * line;
    const double valueTop = termTop + (1 + kValueAir) * line;

    double left = margin;
    if (working.minus) {
        // The minus stands in the row of the digits, outside the columns, and pushes them to the
        // right by its width and a space.
        builder.Add(PlacesPart::Minus, "-", std::nullopt, PlacesSize::Large, left, digitTop);
        left += builder.Width("-", PlacesSize::Large) + space;
    }
    const std::vector<Column> columns = Columns(working, builder, left, gap);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& column = columns[i];
        // The place, and not the loop index, identifies the digit: the index counts from the left
        // and the place from the right.
        const std::size_t row = column.row->place;
        const double centre = column.centre();
        builder.Centred(PlacesPart::Place, column.place, row, PlacesSize::Small, centre, placeTop);
        builder.Centred(PlacesPart::Digit, column.digit, row, PlacesSize::Large, centre, digitTop);
        layout.arrows.push_back(
            {row, centre, digitBottom + kArrowAir * line, termTop - kArrowAir * line});
        builder.Centred(PlacesPart::Term, column.term, row, PlacesSize::Normal, centre, termTop);
        builder.Centred(PlacesPart::Value, column.value, row, PlacesSize::Normal, centre, valueTop);
        // A plus belongs to the gap on the left of its column, so the first column has none and n
        // digits give n - 1 signs.
        if (i > 0) {
            // The middle of the gap: between a column ending at 35 and one starting at 43 the plus
            // is centred on 39.
            const double between = (columns[i - 1].right() + column.left) / 2;
            builder.Centred(PlacesPart::Plus, "+", std::nullopt, PlacesSize::Normal, between,
                            valueTop);
        }
    }
    double right = columns.back().right() + space;
    // The sum is that of the terms shown. The sign in front of the digits is not part of it, which
    // is why a number with a minus gets a second text below.
    const std::string sum = "= " + Decimal(SumOfTerms(working));
    builder.Add(PlacesPart::Sum, sum, std::nullopt, PlacesSize::Normal, right, valueTop);
    right += builder.Width(sum, PlacesSize::Normal);
    if (working.minus) {
        right += 2 * space;
        const std::string signedSum = "з мінусом: " + Decimal(working.number);
        builder.Add(PlacesPart::SignedSum, signedSum, std::nullopt, PlacesSize::Normal, right,
                    valueTop);
        right += builder.Width(signedSum, PlacesSize::Normal);
    }
    // `right` is now the end of the last text added, the sum or the signed sum.
    layout.width = right + margin;
    layout.height = valueTop + line + margin;
    return layout;
}

}  // namespace conversion

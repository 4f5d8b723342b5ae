#include "conversion/staircase_layout.h"

#include "conversion/explanation.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace conversion {
namespace {

// Room between a division and the corner beside it, and round a marked remainder.
constexpr double kGap = 0.5;
constexpr double kMarkPadX = 0.3;
constexpr double kMarkPadY = 0.08;
// How far under a remainder's row the reading arrow runs.
constexpr double kArrowDrop = 0.25;
// A framed number stands this far below the rule above it and right of a corner's bar, so that
// its frame, drawn twice as thick as a line, keeps clear of them.
constexpr double kFrameDrop = 0.1;
constexpr double kFrameInset = 0.15;
// Between the frame of a remainder and the reading arrow that climbs past it.
constexpr double kArrowClear = 0.35;
constexpr double kMargin = 0.5;

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

std::string Subtracted(std::int64_t product) {
    std::string text(1, '-');
    text += Bracketed(product);
    return text;
}

double Width(const std::string& text) {
    return static_cast<double>(text.size());
}

// The texts of one division and the width of the column they are right-aligned in.
struct Division {
    std::string dividend;
    std::string crossedQuotient;  // the previous division's quotient before its adjustment
    std::string product;
    std::string remainder;
    std::string crossedRemainder;
    double width = 0;
    double left = 0;
    double right() const { return left + width; }
    double bar() const { return right() + kGap; }
};

// The digit as the drawing reads it: beyond base 36 its decimal value, so that the spaces keep
// multi-character digits apart.
std::string ReadDigit(const WorkingRow& row, std::int64_t base) {
    return ReadableDigit(row.digitValue, base);
}

// A remainder written as a letter is framed with it: "14 = E".
std::string RemainderText(const WorkingRow& row, std::int64_t base) {
    std::string text = Number(row.remainder);
    const std::string digit = ReadDigit(row, base);
    if (row.remainder > 0 && digit != text) {
        text += " = " + digit;
    }
    return text;
}

// A crossed text stands one space left of the one that replaced it.
double WithCrossed(const std::string& text, const std::string& crossed) {
    return crossed.empty() ? Width(text) : Width(text) + 1 + Width(crossed);
}

std::vector<Division> Divisions(const Working& working) {
    const std::string base = Bracketed(working.base);
    std::vector<Division> divisions;
    double left = 0;
    for (std::size_t i = 0; i < working.rows.size(); ++i) {
        const WorkingRow& row = working.rows[i];
        Division division;
        division.dividend = Number(row.dividend);
        if (i > 0 && working.rows[i - 1].adjusted) {
            division.crossedQuotient = Number(working.rows[i - 1].truncatedQuotient);
        }
        division.product = Subtracted(row.divisor * row.quotient);
        division.remainder = RemainderText(row, working.base);
        if (row.adjusted) {
            division.crossedRemainder = Number(row.truncatedRemainder);
        }
        // From the second division on, the dividend stands under the previous corner, which is
        // at least as wide as the base.
        division.width = std::max({WithCrossed(division.dividend, division.crossedQuotient),
                                   Width(division.product),
                                   WithCrossed(division.remainder, division.crossedRemainder),
                                   i > 0 ? Width(base) : 0.0});
        division.left = left;
        left = division.bar() + kGap;
        divisions.push_back(std::move(division));
    }
    return divisions;
}

class Builder {
  public:
    explicit Builder(StaircaseLayout& layout) : layout_(layout) {}

    StaircaseText& Text(StaircasePart part, std::string text, std::size_t row, double right,
                        double y) {
        StaircaseText item;
        item.part = part;
        item.width = Width(text);
        item.text = std::move(text);
        item.row = row;
        item.x = right - item.width;
        item.y = y;
        layout_.texts.push_back(std::move(item));
        return layout_.texts.back();
    }

    // A text and, when there is one, the crossed text it replaced, one space to its left.
    StaircaseText& TextWithCrossed(StaircasePart part, std::string text, StaircasePart crossedPart,
                                   const std::string& crossed, std::size_t crossedRow,
                                   std::size_t row, double right, double y) {
        const double width = Width(text);
        if (!crossed.empty()) {
            Text(crossedPart, crossed, crossedRow, right - width - 1, y).crossed = true;
        }
        return Text(part, std::move(text), row, right, y);
    }

    void Line(double x1, double y1, double x2, double y2) {
        layout_.lines.push_back({x1, y1, x2, y2});
    }

  private:
    StaircaseLayout& layout_;
};

StaircaseMark MarkRound(const StaircaseText& text, std::size_t row) {
    return {row, text.x - kMarkPadX, text.y + kMarkPadY, text.width + 2 * kMarkPadX,
            1 - 2 * kMarkPadY};
}

// The divisions drawn: all of them, or in the short form those up to the short end.
std::size_t DrawnDivisions(const Working& working, StaircaseEnding ending) {
    const auto shortEnd = ShortEndRow(working);
    return ending == StaircaseEnding::Short && shortEnd ? *shortEnd + 1 : working.rows.size();
}

// Of the last division drawn: its quotient under the corner, 0 or, in the short form, the next
// dividend framed as the first digit; returns the quotient's width.
double LayOutLastQuotient(const std::vector<Division>& divisions, std::size_t i, double bar,
                          double top, Builder& builder, StaircaseLayout& layout) {
    if (i + 1 == divisions.size()) {
        // The last quotient is 0, which no adjustment ever gives.
        const std::string quotient = "0";
        builder.Text(StaircasePart::Quotient, quotient, i, bar + kGap + Width(quotient), top + 1);
        return Width(quotient);
    }
    const Division& next = divisions[i + 1];
    const double width = kFrameInset + WithCrossed(next.dividend, next.crossedQuotient);
    const StaircaseText& quotient = builder.TextWithCrossed(
        StaircasePart::Quotient, next.dividend, StaircasePart::TruncatedQuotient,
        next.crossedQuotient, i, i, bar + kGap + width, top + 1 + kFrameDrop);
    layout.marks.push_back(MarkRound(quotient, i + 1));
    return width;
}

void LayOutDivision(const std::vector<Division>& divisions, std::size_t i, std::size_t drawn,
                    const std::string& base, Builder& builder, StaircaseLayout& layout) {
    const Division& division = divisions[i];
    const double top = static_cast<double>(i);
    const double right = division.right();
    builder.TextWithCrossed(StaircasePart::Dividend, division.dividend,
                            StaircasePart::TruncatedQuotient, division.crossedQuotient,
                            i > 0 ? i - 1 : 0, i, right, top);
    builder.Text(StaircasePart::Product, division.product, i, right, top + 1);
    const double ruled = std::max(Width(division.dividend), Width(division.product) - 1);
    builder.Line(right - ruled, top + 2, right, top + 2);
    const StaircaseText& remainder = builder.TextWithCrossed(
        StaircasePart::Remainder, division.remainder, StaircasePart::TruncatedRemainder,
        division.crossedRemainder, i, i, right, top + 2 + kFrameDrop);
    layout.marks.push_back(MarkRound(remainder, i));

    // The corner: the bar beside the dividend and its quotient, the rule under the base.
    const double bar = division.bar();
    builder.Text(StaircasePart::Base, base, i, bar + kGap + Width(base), top);
    builder.Line(bar, top, bar, top + 2);
    double quotientWidth = 0;
    if (i + 1 < drawn) {
        quotientWidth = divisions[i + 1].width;
    } else {
        quotientWidth =
            std::max(Width(base), LayOutLastQuotient(divisions, i, bar, top, builder, layout));
    }
    builder.Line(bar, top + 1, bar + kGap + quotientWidth + kArrowDrop, top + 1);
}

// The digits as they are read, from the last remainder to the first.
std::string ReadDigits(const Working& working) {
    std::string digits;
    for (auto row = working.rows.rbegin(); row != working.rows.rend(); ++row) {
        if (!digits.empty()) {
            digits += ' ';
        }
        digits += ReadDigit(*row, working.base);
    }
    return digits;
}

// Beyond base 36 the result field runs digits together; the drawing keeps them apart.
std::string ReadableResult(const Working& working) {
    return HasMultiCharacterDigits(working.base) ? SpacedDigits(working) : working.digits;
}

// From the last mark (the last remainder, or the quotient in the short form) under each remainder
// back to the first, down past the staircase and along the digits to the result.
void LayOutReading(const Working& working, const std::vector<Division>& divisions,
                   std::size_t count, Builder& builder, StaircaseLayout& layout) {
    auto under = [](std::size_t i) { return static_cast<double>(i) + 3 + kArrowDrop; };
    const StaircaseMark& last = layout.marks.back();
    const double lastCentre = last.x + last.width / 2;
    layout.arrow.push_back({lastCentre, last.y + last.height});
    layout.arrow.push_back({lastCentre, under(count - 1)});
    for (std::size_t i = count - 1; i > 0; --i) {
        // Left of the remainder's frame even where the remainder fills its column.
        const double between = divisions[i].left - kMarkPadX - kArrowClear;
        layout.arrow.push_back({between, under(i)});
        layout.arrow.push_back({between, under(i - 1)});
    }
    const double start = divisions.front().left - kArrowDrop;
    layout.arrow.push_back({start, under(0)});

    const double digitsTop = static_cast<double>(count) + 2.5;
    const double arrowY = digitsTop + 1.1;
    const std::string digits = ReadDigits(working);
    const double digitsRight = start + 0.75 + Width(digits);
    builder.Text(StaircasePart::Digits, digits, 0, digitsRight, digitsTop);
    layout.arrow.push_back({start, arrowY});
    layout.arrow.push_back({digitsRight + 1, arrowY});

    const double resultLeft = digitsRight + 1.5;
    const std::string shown = ReadableResult(working);
    const StaircaseText& result =
        builder.Text(StaircasePart::Result, shown, 0, resultLeft + Width(shown), arrowY - 0.5);
    const double resultRight = result.x + result.width;
    const double resultTop = result.y;
    StaircaseText& base = builder.Text(StaircasePart::ResultBase, Bracketed(working.base), 0, 0, 0);
    base.width *= kSmallText;
    base.height = kSmallText;
    base.x = resultRight;
    base.y = resultTop + 1 - kSmallText / 2;
}

void Shift(StaircaseLayout& layout, double dx, double dy) {
    for (auto& text : layout.texts) {
        text.x += dx;
        text.y += dy;
    }
    for (auto& line : layout.lines) {
        line.x1 += dx;
        line.x2 += dx;
        line.y1 += dy;
        line.y2 += dy;
    }
    for (auto& mark : layout.marks) {
        mark.x += dx;
        mark.y += dy;
    }
    for (auto& point : layout.arrow) {
        point.x += dx;
        point.y += dy;
    }
}

// The smallest box that holds everything, with a margin round it, its corner at 0, 0.
void Frame(StaircaseLayout& layout) {
    double left = 0, top = 0, right = 0, bottom = 0;
    auto hold = [&](double x, double y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    };
    for (const auto& text : layout.texts) {
        hold(text.x, text.y);
        hold(text.x + text.width, text.y + text.height);
    }
    for (const auto& line : layout.lines) {
        hold(line.x1, line.y1);
        hold(line.x2, line.y2);
    }
    for (const auto& mark : layout.marks) {
        hold(mark.x, mark.y);
        hold(mark.x + mark.width, mark.y + mark.height);
    }
    for (const auto& point : layout.arrow) {
        hold(point.x, point.y);
    }
    Shift(layout, kMargin - left, kMargin / 2 - top);
    layout.width = right - left + 2 * kMargin;
    layout.height = bottom - top + kMargin;
}

}  // namespace

StaircaseLayout LayOutStaircase(const Working& working, StaircaseEnding ending) {
    StaircaseLayout layout;
    if (working.rows.empty()) {
        return layout;
    }
    const std::vector<Division> divisions = Divisions(working);
    const std::string base = Bracketed(working.base);
    const std::size_t drawn = DrawnDivisions(working, ending);
    Builder builder(layout);
    for (std::size_t i = 0; i < drawn; ++i) {
        LayOutDivision(divisions, i, drawn, base, builder, layout);
    }
    LayOutReading(working, divisions, drawn, builder, layout);
    Frame(layout);
    return layout;
}

std::string StaircaseDescription(const Working& working, StaircaseEnding ending) {
    if (working.rows.empty()) {
        return {};
    }
    const std::string base = Bracketed(working.base);
    const std::size_t drawn = DrawnDivisions(working, ending);
    std::string text;
    for (std::size_t i = 0; i < drawn; ++i) {
        const WorkingRow& row = working.rows[i];
        text += Number(row.dividend) + " : " + base + " = " + Number(row.quotient) + ", остача " +
                Number(row.remainder) + "; ";
    }
    if (drawn < working.rows.size()) {
        const std::int64_t quotient = working.rows[drawn - 1].quotient;
        text += "частка " + Number(quotient) + " — перша цифра";
        if (!QuotientShowsItsDigit(quotient)) {
            // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on " " + text.
            text += ' ';
            text += ReadDigit(working.rows[drawn], working.base);
        }
        text += "; ";
    }
    const std::string digits = ReadableResult(working);
    if (WorksTheMagnitude(working)) {
        return text + "цифри знизу вгору: " + digits.substr(1) + ", з мінусом: " + digits;
    }
    return text + "цифри знизу вгору: " + digits;
}

}  // namespace conversion

/*
 * Lays a sheet out as lists of positioned text, lines and boxes, then paints those lists into a
 * PDF. SheetPdf sets up the writer and PrintSheet drives the rest: the LayOut functions put their
 * content through one Flow, which holds the pages and the current height on the last of them, and
 * Paint then draws the finished pages with their footers. A section calls StartPage before it
 * places anything, since a Flow begins with no page. A block that must not be split calls Keep
 * with its full height before its first line.
 */
#include "sheet/sheet_pdf.h"

#include "toolkit/application.h"
#include "toolkit/controls.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <functional>
#include <optional>

namespace sheet {
namespace {

using conversion::PracticeTask;
using conversion::Variant;

const QString kNameLine =
    QStringLiteral("Прізвище, ім'я ____________________  Клас ______  Дата __________");
const QString kAnswersHeading = QStringLiteral("Відповіді");
const QString kSolutionsHeading = QStringLiteral("Розв'язки");
// Wider than the space inside an item, so neighbouring answers read apart. Lines of the key break
// at this gap alone, so an item with spaces in it is not cut.
const QString kAnswerGap = QStringLiteral("   ");

enum class Face { Title, Heading, Body, Bold, Table, Footer };

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

QString VariantTitle(int number) {
    return QStringLiteral("Варіант %1").arg(number);
}

// Three lines, and one more for every 8 digits of the answer, so a long answer has its room.
int WorkingLines(const PracticeTask& task) {
    const auto digits =
        std::count_if(task.answer.begin(), task.answer.end(), [](char c) { return c != '-'; });
    return 3 + static_cast<int>(digits / 8);
}

struct Text {
    Face face;
    QPointF baseline;
    QString text;
};

struct Page {
    std::vector<Text> texts;
    std::vector<QLineF> rules;
    std::vector<QRectF> frames;
};

// The sheet laid out page by page before anything is painted, so that every footer can say
// how many pages there are. Lengths are in the writer's device units.
class Flow {
  public:
    // Keeps a reference to the device, which must outlive the Flow. Line, Rule and Frame write to
    // the last page, so StartPage has to come before them.
    Flow(const QPaintDevice& device, QRectF area) : device_(device), area_(area) {}

    // A point is 1/72 inch: on a device of 1200 units an inch, 20 points come to 1200 * 20 / 72,
    // about 333 units.
    double Points(double points) const { return points * device_.logicalDpiY() / 72.0; }
    double Width() const { return area_.width(); }
    double Remaining() const { return area_.bottom() - y_; }
    const std::vector<Page>& Pages() const { return pages_; }

    // Used for measuring in the layout and again in Paint, so a line wrapped to fit is painted in
    // the font it was measured with. Static, as Paint has no Flow.
    static QFont FontOf(Face face) {
        const bool bold = face == Face::Title || face == Face::Heading || face == Face::Bold;
        QFont font = toolkit::UiFont(12, bold);
        switch (face) {
            case Face::Title:
                font.setPointSizeF(15);
                break;
            case Face::Heading:
                font.setPointSizeF(13);
                break;
            case Face::Body:
            case Face::Bold:
                font.setPointSizeF(11.5);
                break;
            case Face::Table:
                font.setPointSizeF(10);
                break;
            case Face::Footer:
                font.setPointSizeF(8.5);
                break;
        }
        return font;
    }

    QFontMetricsF Metrics(Face face) const { return QFontMetricsF(FontOf(face), &device_); }
    double LineHeight(Face face) const { return Metrics(face).lineSpacing(); }

    // Called after each page break inside a section, to head the new page.
    void OnContinuation(std::function<void()> heading) { continuation_ = std::move(heading); }

    // Writes no heading: the continuation belongs to Keep, so a section that starts its own page
    // heads it itself.
    void StartPage() {
        pages_.emplace_back();
        y_ = area_.top();
    }

    // A new page when the height does not fit below what is there already.
    void Keep(double height) {
        // A block higher than a whole page stays where it is when nothing is above it: a new page
        // would give it no more room and leave an empty one behind.
        if (height > Remaining() && y_ > area_.top()) {
            StartPage();
            if (continuation_) {
                continuation_();
            }
        }
    }

    // Stops at the bottom of the area, so the space after a block is cut short there. A negative
    // height moves back up, which LayOutTableRow uses to put cells side by side.
    void Gap(double height) { y_ = std::min(y_ + height, area_.bottom()); }

    void Line(Face face, const QString& text, double indent = 0) {
        const QFontMetricsF metrics = Metrics(face);
        pages_.back().texts.push_back(
            {face, QPointF(area_.left() + indent, y_ + metrics.ascent()), text});
        y_ += metrics.lineSpacing();
    }

    // Words greedily to the width; a word longer than a line stays whole.
    QStringList Wrapped(Face face, const QStringList& words, const QString& gap,
                        double indent = 0) const {
        const QFontMetricsF metrics = Metrics(face);
        QStringList lines;
        QString line;
        for (const QString& word : words) {
            const QString longer = line.isEmpty() ? word : line + gap + word;
            // The gap counts toward the width. With 80 units to fill, a gap of 5 and words of 40,
            // 30 and 50, the first two make 75 and share a line; the third would make it 130, so
            // it starts the next.
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > Width() - indent) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        if (!line.isEmpty()) {
            lines.push_back(line);
        }
        return lines;
    }

    QStringList Wrapped(Face face, const QString& text, double indent = 0) const {
        return Wrapped(face, text.split(u' ', Qt::SkipEmptyParts), QStringLiteral(" "), indent);
    }

    void Lines(Face face, const QStringList& lines, double indent = 0) {
        for (const QString& line : lines) {
            Line(face, line, indent);
        }
    }

    // Neither Rule nor Frame moves the height on; the caller follows with Gap or Line.
    void Rule(double x1, double x2) {
        pages_.back().rules.push_back(QLineF(area_.left() + x1, y_, area_.left() + x2, y_));
    }

    void Frame(double x, double width, double height) {
        pages_.back().frames.push_back(QRectF(area_.left() + x, y_, width, height));
    }

  private:
    const QPaintDevice& device_;
    QRectF area_;
    std::vector<Page> pages_;
    double y_ = 0;
    std::function<void()> continuation_;
};

// The text and its working box are kept as one block, so a page break does not part them. Lines
// are wrapped to the width less the number's label, and those after the first are indented by it,
// so the number stands out on the left.
void LayOutTask(Flow& flow, const PracticeTask& task, std::size_t number, bool room) {
    const QString label = QStringLiteral("%1. ").arg(number);
    const double indent = flow.Metrics(Face::Body).horizontalAdvance(label);
    QStringList lines = flow.Wrapped(Face::Body, FromUtf8(task.text), indent);
    const double lineHeight = flow.LineHeight(Face::Body);
    const double rowHeight = flow.Points(20);
    const int workingLines = room ? WorkingLines(task) : 0;
    const double gap = flow.Points(8);
    flow.Keep(lines.size() * lineHeight + workingLines * rowHeight + gap);
    // The task text must have at least one word, as the label goes in front of the first line.
    // Wrapping has already left the label's width free.
    lines.front().prepend(label);
    flow.Line(Face::Body, lines.front());
    flow.Lines(Face::Body, lines.mid(1), indent);
    if (room) {
        // These 3 points fit in the 8 kept for the gap after the task, so the box still ends
        // inside the area.
        flow.Gap(flow.Points(3));
        flow.Frame(indent, flow.Width() - indent, workingLines * rowHeight);
        // The frame draws the outer edges, so 3 working lines of 20 points need two rules, at 20
        // and 40; the gap after the loop reaches the bottom edge at 60.
        for (int line = 1; line < workingLines; ++line) {
            flow.Gap(rowHeight);
            flow.Rule(indent, flow.Width());
        }
        flow.Gap(rowHeight);
    }
    flow.Gap(gap);
}

void LayOutVariant(Flow& flow, const QString& title, const Variant& variant, bool room) {
    flow.StartPage();
    // Keep runs this when a task moves to a new page. It refers to the flow and the variant
    // without copying them, and stays set until the next variant or LayOutKey replaces it.
    flow.OnContinuation([&flow, &variant] {
        flow.Line(Face::Heading, VariantTitle(variant.number));
        flow.Gap(flow.Points(6));
    });
    flow.Lines(Face::Title, flow.Wrapped(Face::Title, title));
    flow.Line(Face::Heading, VariantTitle(variant.number));
    flow.Gap(flow.Points(6));
    flow.Line(Face::Body, kNameLine);
    flow.Gap(flow.Points(14));
    for (std::size_t m = 0; m < variant.tasks.size(); ++m) {
        LayOutTask(flow, variant.tasks[m], m + 1, room);
    }
}

void LayOutKey(Flow& flow, const std::vector<Variant>& variants) {
    flow.StartPage();
    // Drops the last variant's heading, which would otherwise head further pages of answers, and
    // of the solutions laid out after them.
    flow.OnContinuation({});
    flow.Line(Face::Heading, kAnswersHeading);
    flow.Gap(flow.Points(6));
    for (const Variant& variant : variants) {
        QStringList items;
        for (const std::string& item : conversion::AnswerItems(variant)) {
            items.push_back(FromUtf8(item));
        }
        const QStringList lines = flow.Wrapped(Face::Body, items, kAnswerGap);
        flow.Keep(flow.LineHeight(Face::Bold) + lines.size() * flow.LineHeight(Face::Body));
        flow.Line(Face::Bold, VariantTitle(variant.number));
        flow.Lines(Face::Body, lines);
        flow.Gap(flow.Points(6));
    }
}

// A column is as wide as its widest cell, header included, plus 8 points: 4 on each side of the
// widest text, as LayOutTableRow insets by 4. Rows need as many cells as the header, as both are
// read by the same index.
std::vector<double> ColumnWidths(const Flow& flow, const conversion::SolutionTable& table) {
    const QFontMetricsF metrics = flow.Metrics(Face::Table);
    const double padding = flow.Points(8);
    std::vector<double> widths;
    for (std::size_t column = 0; column < table.header.size(); ++column) {
        double widest = metrics.horizontalAdvance(FromUtf8(table.header[column]));
        for (const auto& row : table.rows) {
            widest = std::max(widest, metrics.horizontalAdvance(FromUtf8(row[column])));
        }
        widths.push_back(widest + padding);
    }
    return widths;
}

void LayOutTableRow(Flow& flow, const std::vector<std::string>& cells,
                    const std::vector<double>& widths) {
    const double height = flow.LineHeight(Face::Table) + flow.Points(4);
    double x = 0;
    for (std::size_t column = 0; column < cells.size(); ++column) {
        flow.Frame(x, widths[column], height);
        x += widths[column];
    }
    flow.Gap(flow.Points(2));
    x = 0;
    const double textHeight = flow.LineHeight(Face::Table);
    for (std::size_t column = 0; column < cells.size(); ++column) {
        flow.Line(Face::Table, FromUtf8(cells[column]), x + flow.Points(4));
        // Line has moved down by this height; stepping back puts the next cell on the same row.
        flow.Gap(-textHeight);
        x += widths[column];
    }
    // The 2 points above the text are already behind, so the rest of the height ends at the bottom
    // edge of the frames, where the next row begins.
    flow.Gap(height - flow.Points(2));
}

// A row that does not fit starts a new page under the header again.
void LayOutTable(Flow& flow, const conversion::SolutionTable& table) {
    const double rowHeight = flow.LineHeight(Face::Table) + flow.Points(4);
    if (!table.title.empty()) {
        flow.Keep(flow.LineHeight(Face::Body) + 2 * rowHeight);
        flow.Line(Face::Body, FromUtf8(table.title));
    }
    const std::vector<double> widths = ColumnWidths(flow, table);
    flow.Gap(flow.Points(2));
    LayOutTableRow(flow, table.header, widths);
    for (const auto& row : table.rows) {
        // Tested here as well as in Keep, because the header is repeated just when a break is due.
        if (rowHeight > flow.Remaining()) {
            flow.Keep(rowHeight);
            LayOutTableRow(flow, table.header, widths);
        }
        LayOutTableRow(flow, row, widths);
    }
    flow.Gap(flow.Points(2));
}

void LayOutSolution(Flow& flow, const Variant& variant, std::size_t m) {
    const PracticeTask& task = variant.tasks[m];
    const QStringList text = flow.Wrapped(Face::Body, FromUtf8(task.text));
    const double rowHeight = flow.LineHeight(Face::Table) + flow.Points(4);
    const double body = flow.LineHeight(Face::Body);
    // The heading, the task and the first table's first two rows stay together.
    flow.Keep(flow.LineHeight(Face::Bold) + (text.size() + 1) * body + 2 * rowHeight +
              flow.Points(4));
    flow.Line(Face::Bold, QStringLiteral("Варіант %1, завдання %2").arg(variant.number).arg(m + 1));
    flow.Lines(Face::Body, text);
    for (const conversion::SolutionTable& table : conversion::SolutionTablesOf(task)) {
        LayOutTable(flow, table);
    }
    // The tables may have used up the page, so the answer line asks for its own room.
    flow.Keep(body);
    flow.Line(Face::Body, QStringLiteral("Відповідь: ") + FromUtf8(task.answer));
    flow.Gap(flow.Points(8));
}

void LayOutSolutions(Flow& flow, const std::vector<Variant>& variants) {
    flow.StartPage();
    flow.Line(Face::Heading, kSolutionsHeading);
    flow.Gap(flow.Points(6));
    for (const Variant& variant : variants) {
        for (std::size_t m = 0; m < variant.tasks.size(); ++m) {
            LayOutSolution(flow, variant, m);
        }
    }
}

void Paint(QPdfWriter& writer, const std::vector<Page>& pages, const QString& footer,
           const QRectF& area, double footerTop) {
    QPainter painter(&writer);
    QPen pen(Qt::black);
    pen.setWidthF(writer.logicalDpiY() / 72.0 * 0.5);
    QPen faint(Qt::gray);
    faint.setWidthF(pen.widthF());
    const QFont footerFont = Flow::FontOf(Face::Footer);
    const QFontMetricsF footerMetrics(footerFont, &writer);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        if (k > 0) {
            // The writer already stands on its first page, so a new one is needed only between
            // pages.
            writer.newPage();
        }
        const Page& page = pages[k];
        painter.setPen(faint);
        painter.drawLines(page.rules.data(), static_cast<int>(page.rules.size()));
        painter.setPen(pen);
        painter.drawRects(page.frames.data(), static_cast<int>(page.frames.size()));
        // Empty at the start of each page, because the footer of the page before left its own font
        // set. Within a page the font is set when the face changes.
        std::optional<Face> face;
        for (const Text& text : page.texts) {
            if (face != text.face) {
                face = text.face;
                painter.setFont(Flow::FontOf(text.face));
            }
            painter.drawText(text.baseline, text.text);
        }
        const QString line =
            footer + QString::number(k + 1) + QStringLiteral(" з ") + QString::number(pages.size());
        painter.setFont(footerFont);
        painter.drawText(QPointF(area.center().x() - footerMetrics.horizontalAdvance(line) / 2,
                                 footerTop + footerMetrics.ascent()),
                         line);
        face.reset();
    }
}

}  // namespace

void PrintSheet(QPdfWriter& writer, const conversion::SheetDescription& description,
                const std::vector<Variant>& variants, const PdfOptions& options) {
    const QRectF page(0, 0, writer.width(), writer.height());
    const QFontMetricsF footerMetrics(Flow::FontOf(Face::Footer), &writer);
    // The footer takes the last line of the page, and the area stops two lines above the bottom,
    // which leaves one line blank between them.
    const double footerTop = page.bottom() - footerMetrics.lineSpacing();
    const QRectF area = page.adjusted(0, 0, 0, -2 * footerMetrics.lineSpacing());
    Flow flow(writer, area);
    const QString title = FromUtf8(description.title);
    for (const Variant& variant : variants) {
        LayOutVariant(flow, title, variant, options.room);
    }
    LayOutKey(flow, variants);
    if (options.solutions) {
        LayOutSolutions(flow, variants);
    }
    // Joined rather than filled in with arg(), since the title may hold a "%1" of its own.
    const QString footer = title + QStringLiteral(" · зерно ") + QString::number(description.seed) +
                           QStringLiteral(" · сторінка ");
    Paint(writer, flow.Pages(), footer, area, footerTop);
}

QByteArray SheetPdf(const conversion::SheetDescription& description,
                    const std::vector<Variant>& variants, const PdfOptions& options) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(FromUtf8(description.title));
        writer.setCreator(toolkit::ApplicationTitle());
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        // On A4 of 210 by 297 mm this leaves 180 by 270 mm. It has to be set before PrintSheet,
        // which takes its page from the writer's width and height.
        writer.setPageMargins(QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter);
        PrintSheet(writer, description, variants, options);
    }
    return bytes;
}

}  // namespace sheet

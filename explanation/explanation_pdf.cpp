#include "explanation/explanation_pdf.h"

#include "conversion/staircase_bands.h"
#include "drawings/groups_view.h"
#include "drawings/places_view.h"
#include "explanation/step_colours.h"
#include "staircase/staircase_painting.h"
#include "toolkit/toolkit.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <functional>

namespace explanation {
namespace {

QString Escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

// A row's pieces in its colour.
QString PiecesHtml(const conversion::TextPieces& pieces) {
    QString html;
    for (const auto& piece : pieces) {
        const QString text = Escaped(piece.text);
        html += piece.row ? QStringLiteral("<span style=\"color:%1; font-weight:bold\">%2</span>")
                                .arg(StepColour(*piece.row).name(), text)
                          : text;
    }
    return html;
}

QString TableHtml(const conversion::ExplanationTable& table) {
    // The header row comes again at the top of each page the table runs onto.
    QString html =
        QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><thead><tr>");
    for (const auto& column : table.columns) {
        html += QStringLiteral("<th>") + Escaped(column.header) + QStringLiteral("</th>");
    }
    html += QStringLiteral("</tr></thead>");
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        html += QStringLiteral("<tr>");
        for (std::size_t column = 0; column < table.columns.size(); ++column) {
            const QString text = Escaped(table.rows[row][column]);
            html += table.columns[column].coloured
                        ? QStringLiteral("<td style=\"color:%1\"><b>%2</b></td>")
                              .arg(StepColour(table.rowColours[row]).name(), text)
                        : QStringLiteral("<td>") + text + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// The staircase at the body text's size under the text, in bands of divisions where it is too
// wide or too tall for the page; a band that does not fit under what is already on the page
// starts the next one.
double PrintStaircase(QPdfWriter& writer, QPainter& painter,
                      const conversion::ExplanationDrawing& drawing, const QFont& font, QRectF room,
                      double textEnd) {
    const QFontMetricsF metrics(font);
    const conversion::StaircaseLayout layout =
        conversion::LayOutStaircase(drawing.working, drawing.ending);
    const staircase::StaircaseLook look =
        staircase::LookFor(staircase::DrawingFont(font), &writer, Qt::black,
                           [](std::size_t row) { return StepColour(row); });
    const QSizeF unit = look.unit;
    const double heading = metrics.lineSpacing() * 1.5;
    const std::vector<conversion::StaircaseBand> bands = conversion::CutStaircase(
        layout, room.width() / unit.width(), (room.height() - heading) / unit.height());
    std::size_t divisions = 0;
    for (const auto& band : bands) {
        divisions = band.digits ? divisions : std::max(divisions, band.lastRow + 1);
    }
    double top = textEnd + metrics.lineSpacing();
    for (const auto& band : bands) {
        const QRectF clip(band.x0 * unit.width(), band.y0 * unit.height(),
                          (band.x1 - band.x0) * unit.width(), (band.y1 - band.y0) * unit.height());
        if (top + heading + clip.height() > room.bottom()) {
            writer.newPage();
            top = room.top();
        }
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(
            QPointF(room.left(), top + metrics.ascent()),
            QString::fromStdString(conversion::BandTitle(drawing.title, band, divisions)));
        painter.save();
        painter.translate(room.left() - clip.left(), top + heading - clip.top());
        painter.setClipRect(clip);
        staircase::PaintStaircase(painter, conversion::BandLayout(layout, band), look);
        painter.restore();
        top += heading + clip.height() + metrics.lineSpacing() * 0.5;
    }
    return top;
}

// Where the drawing stands on the page, and how much it is shrunk to fit it.
struct DrawingPlace {
    QRectF room;
    double top;
    double shrink;
};

// The drawing under the text where it fits, else on a page of its own, shrunk where it is
// wider or taller than the page; a long staircase is far wider than tall, and across the page
// it is drawn larger.
DrawingPlace PlaceDrawing(QPdfWriter& writer, QSizeF size, QRectF room, double textEnd,
                          double heading, double scale, double margin, double lineSpacing) {
    const auto shrinkWithin = [&](QSizeF space) {
        return std::min(
            {1.0, space.width() / size.width(), (space.height() - heading) / size.height()});
    };
    const bool across = shrinkWithin(room.size().transposed()) > shrinkWithin(room.size());
    const double shrink = shrinkWithin(across ? room.size().transposed() : room.size());
    double top = textEnd + lineSpacing;
    if (top + heading + size.height() * shrink > room.bottom() ||
        size.width() * shrink > room.width()) {
        if (across) {
            writer.setPageOrientation(QPageLayout::Landscape);
        }
        writer.newPage();
        room = QRectF(0, 0, writer.width() / scale, writer.height() / scale)
                   .adjusted(margin, margin, -margin, -margin);
        top = room.top();
    }
    return {room, top, shrink};
}

// The drawing under its title where it fits, else on a new page; gives where it ends.
double PrintPicture(QPdfWriter& writer, QPainter& painter, const QString& title, QSizeF size,
                    const std::function<void(QPainter&)>& paint, const QFont& font, QRectF room,
                    double textEnd, double scale, double margin) {
    const QFontMetricsF metrics(font);
    const double heading = metrics.lineSpacing() * 1.5;
    const DrawingPlace place =
        PlaceDrawing(writer, size, room, textEnd, heading, scale, margin, metrics.lineSpacing());
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(place.room.left(), place.top + metrics.ascent()), title);
    painter.translate(place.room.left(), place.top + heading);
    painter.scale(place.shrink, place.shrink);
    paint(painter);
    painter.restore();
    return place.top + heading + size.height() * place.shrink;
}

double PrintDrawing(QPdfWriter& writer, QPainter& painter,
                    const conversion::ExplanationDrawing& drawing, const QFont& font, QRectF room,
                    double textEnd, double scale, double margin) {
    const QString title = QString::fromStdString(drawing.title);
    const auto print = [&](QSizeF size, const std::function<void(QPainter&)>& paint) {
        return PrintPicture(writer, painter, title, size, paint, font, room, textEnd, scale,
                            margin);
    };
    const auto light = [](std::size_t row) { return StepColour(row); };
    switch (drawing.kind) {
        case conversion::DrawingKind::DivisionStaircase:
            return PrintStaircase(writer, painter, drawing, font, room, textEnd);
        case conversion::DrawingKind::Places: {
            const drawings::Look look{font, Qt::black, light};
            const conversion::PlacesLayout layout =
                drawings::LayOutPlacesFor(drawing.working, look, &writer);
            return print(QSizeF(layout.width, layout.height), [&](QPainter& on) {
                drawings::PaintPlaces(on, layout, drawing.working, look);
            });
        }
        case conversion::DrawingKind::Groups: {
            const drawings::Look look{font, Qt::black, light};
            const conversion::GroupsLayout layout =
                drawings::LayOutGroupsFor(drawing.regrouping, look, &writer);
            return print(QSizeF(layout.width, layout.height),
                         [&](QPainter& on) { drawings::PaintGroups(on, layout, look); });
        }
    }
    return textEnd;
}

// Where a table is wider than its cells' text, Qt lays the line after it against its bottom
// border; a margin of the table's own keeps them apart.
void KeepLinesOffTables(QTextDocument& document) {
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            QTextTableFormat format = table->format();
            format.setBottomMargin(format.bottomMargin() + 6);
            table->setFormat(format);
        }
    }
}

}  // namespace

std::unique_ptr<QTextDocument> ExplanationDocument(const conversion::Explanation& explanation,
                                                   const QFont& font) {
    QString html = QStringLiteral("<h2>") + Escaped(explanation.title) + QStringLiteral("</h2>");
    for (const auto& section : explanation.sections) {
        html += TableHtml(section.table);
        for (const auto& line : section.lines) {
            html += QStringLiteral("<p>") + PiecesHtml(line.pieces) + QStringLiteral("</p>");
        }
    }
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(font);
    document->setHtml(html);
    KeepLinesOffTables(*document);
    return document;
}

// As QTextDocument::print lays out a paginated document (2 cm margins inside the page's, the
// page number at the foot), but in screen pixels scaled up to the writer's, so that the
// window's pixel-sized fonts print at their size on screen.
void PrintExplanation(QPdfWriter& writer, const conversion::Explanation& explanation,
                      const QFont& font) {
    constexpr double kScreenDpi = 96;
    auto document = ExplanationDocument(explanation, font);
    QPainter painter(&writer);
    const double scale = writer.logicalDpiX() / kScreenDpi;
    painter.scale(scale, scale);
    const QRectF body(0, 0, writer.width() / scale, writer.height() / scale);
    const double margin = 2 / 2.54 * kScreenDpi;
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    frame.setMargin(margin);
    document->rootFrame()->setFrameFormat(frame);
    document->setPageSize(body.size());
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    const QFontMetricsF metrics(document->defaultFont());
    const int pages = document->pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            writer.newPage();
        }
        painter.save();
        painter.translate(0, -page * body.height());
        const QRectF view(0, page * body.height(), body.width(), body.height());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
        painter.restore();
        const QString number = QString::number(page + 1);
        painter.setFont(document->defaultFont());
        painter.setPen(Qt::black);
        painter.drawText(QPointF(body.width() - margin - metrics.horizontalAdvance(number),
                                 body.height() - margin + metrics.ascent() + 5),
                         number);
    }
    // Each drawing under the one before, or on a page of its own where it does not fit.
    double end =
        layout->blockBoundingRect(document->lastBlock()).bottom() - (pages - 1) * body.height();
    for (const conversion::ExplanationDrawing& drawing : explanation.drawings) {
        end = PrintDrawing(writer, painter, drawing, document->defaultFont(),
                           body.adjusted(margin, margin, -margin, -margin), end, scale, margin);
    }
}

// Written to a temporary file beside the target and renamed over it only when complete, so a
// failure leaves no partial file behind.
void WritePdf(const QString& path, const conversion::Explanation& explanation, const QFont& font) {
    toolkit::SaveFile(path, [&](QIODevice& file) {
        QPdfWriter writer(&file);
        writer.setTitle(QString::fromStdString(explanation.title));
        writer.setCreator(toolkit::ApplicationTitle());
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        PrintExplanation(writer, explanation, font);
        return true;
    });
}

}  // namespace explanation

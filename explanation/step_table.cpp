/*
 * Shows a table of the explanation in a widget and puts the same data on the clipboard as plain
 * text and HTML. BuildTable sets the widget up once and leaves its contents to FillTable, which
 * may be called again on the same widget and reuses the cells it finds. FillTable ends in
 * FitColumns, which reads every cell and so needs all of them in place. Copying takes two paths:
 * Ctrl+C reads the selected cells back from the widget, whatever their column, while CopiedTable
 * and CopiedSections work from the model alone, and their HTML has just the columns marked as
 * copied.
 */
#include "explanation/step_table.h"

#include "conversion/task_explanation.h"

#include "explanation/step_colours.h"
#include "toolkit/toolkit.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace explanation {
namespace {

// The longest table there is (2147483647 in base 2) is shown whole when the screen allows.
constexpr int kTallestTable = 31;

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

class StepTable : public QTableWidget {
  public:
    StepTable(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent) {}

    // The width keeps room for the vertical scroll bar whether or not it is shown. Rows count at
    // the default section size, up to 31 of them: at 21 pixels a row, 5 rows ask for 105 pixels
    // and 40 rows for 651, the rest being scrolled to.
    QSize sizeHint() const override {
        int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
        for (int column = 0; column < columnCount(); ++column) {
            width += columnWidth(column);
        }
        const int rows = std::min(rowCount(), kTallestTable);
        const int height = 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
                           rows * verticalHeader()->defaultSectionSize();
        return {width, height};
    }

  protected:
    // Stretching the last column to the new width would tell the table, which repaints its
    // whole viewport once more a moment later; the resize repaints all of it already.
    void resizeEvent(QResizeEvent* event) override {
        const QSignalBlocker quiet(horizontalHeader());
        QTableWidget::resizeEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        // Caught before the base class sees it, since its own answer to the copy shortcut is to
        // copy the current cell alone.
        if (event->matches(QKeySequence::Copy)) {
            toolkit::RunGuarded([this] { CopySelectedRows(); });
            event->accept();
            return;
        }
        QTableWidget::keyPressEvent(event);
    }

  private:
    // Walks the whole grid instead of the selection's ranges, so rows come out top to bottom in
    // whatever order they were picked. A row with nothing selected gives no line, and with no line
    // at all the clipboard keeps what it had.
    void CopySelectedRows() {
        QString text;
        for (int row = 0; row < rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < columnCount(); ++column) {
                const QTableWidgetItem* cell = item(row, column);
                if (cell && cell->isSelected()) {
                    cells << cell->text();
                }
            }
            if (!cells.isEmpty()) {
                text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
            }
        }
        if (!text.isEmpty()) {
            QGuiApplication::clipboard()->setText(text);
        }
    }
};

// Each column as wide as its widest text. resizeColumnsToContents() asks the style for every
// cell's full size hint, which took a third of the time to open a 31-row table.
void FitColumns(QTableWidget& table, const QFont& marked) {
    const QFontMetrics plain(table.font());
    const QFontMetrics bold(marked);
    // Room on both sides of the text: a focus margin of 2 gives 2 * (2 + 1) + 4 = 10 pixels.
    const int margins =
        2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1) + 4;
    for (int column = 0; column < table.columnCount(); ++column) {
        // Starting from the header's hint keeps a heading wider than its cells whole, and gives a
        // table without rows its widths.
        int width = table.horizontalHeader()->sectionSizeHint(column);
        for (int row = 0; row < table.rowCount(); ++row) {
            const QTableWidgetItem* cell = table.item(row, column);
            // Cells of coloured columns are drawn bold, so measuring them with the plain font
            // could come out too narrow.
            const QFontMetrics& metrics = cell->font().bold() ? bold : plain;
            width = std::max(width, metrics.horizontalAdvance(cell->text()) + margins);
        }
        table.setColumnWidth(column, width);
    }
}

// The header and the rows test the same flag, which keeps headings over their own cells. Texts are
// escaped because a "<" or "&" in one would otherwise be taken for markup. Each row must have a
// cell for every column of the model.
QString CopiedHtml(const conversion::ExplanationTable& table) {
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>");
    for (const auto& column : table.columns) {
        if (column.copied) {
            html += QStringLiteral("<th>") + FromUtf8(column.header).toHtmlEscaped() +
                    QStringLiteral("</th>");
        }
    }
    html += QStringLiteral("</tr>");
    for (const auto& row : table.rows) {
        html += QStringLiteral("<tr>");
        for (std::size_t column = 0; column < table.columns.size(); ++column) {
            if (table.columns[column].copied) {
                html += QStringLiteral("<td>") + FromUtf8(row[column]).toHtmlEscaped() +
                        QStringLiteral("</td>");
            }
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

}  // namespace

QTableWidget* BuildTable(const conversion::ExplanationTable& model, QWidget* parent) {
    auto* table = new StepTable(0, static_cast<int>(model.columns.size()), parent);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    // One line of text a row, with room for the selection's frame: the style's default is
    // half as tall again, and 31 rows of it would not fit a 1024-pixel screen.
    table->verticalHeader()->setMinimumSectionSize(1);
    // With a font 17 pixels high a row takes 21, and 31 rows take 651.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    FillTable(*table, model);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// Works on a new table and on one already filled: changing the counts drops surplus cells and
// keeps the others, whose text and look are then overwritten. The column count is set before the
// labels, which are given to existing columns only. A coloured column needs an entry in rowColours
// for every row.
void FillTable(QTableWidget& table, const conversion::ExplanationTable& model) {
    QStringList header;
    for (const auto& column : model.columns) {
        header << FromUtf8(column.header);
    }
    table.setAccessibleName(FromUtf8(model.accessibleName));
    table.setColumnCount(static_cast<int>(header.size()));
    table.setRowCount(static_cast<int>(model.rows.size()));
    table.setHorizontalHeaderLabels(header);
    QFont marked = table.font();
    marked.setBold(true);
    for (std::size_t row = 0; row < model.rows.size(); ++row) {
        for (std::size_t column = 0; column < model.columns.size(); ++column) {
            QTableWidgetItem* cell = table.item(static_cast<int>(row), static_cast<int>(column));
            if (!cell) {
                cell = new QTableWidgetItem;
                table.setItem(static_cast<int>(row), static_cast<int>(column), cell);
            }
            cell->setText(FromUtf8(model.rows[row][column]));
            // The colour is chosen against the table's own base colour, so it suits a light or a
            // dark theme as it is at the time of filling.
            if (model.columns[column].coloured) {
                cell->setForeground(
                    StepColour(model.rowColours[row], table.palette().color(QPalette::Base)));
                cell->setFont(marked);
            } else {
                // A reused cell may have been coloured and bold for the previous table; empty
                // values return it to the table's own colour and font.
                cell->setData(Qt::ForegroundRole, QVariant());
                cell->setData(Qt::FontRole, QVariant());
            }
        }
    }
    // Last, because the widths depend on the texts and on which cells have become bold.
    FitColumns(table, marked);
}

// The result has no parent: it belongs to the caller until handed to something that takes
// ownership, such as the clipboard.
QMimeData* CopiedTable(const conversion::ExplanationTable& table) {
    auto* copied = new QMimeData;
    copied->setText(FromUtf8(conversion::CopiedText(table)));
    copied->setHtml(CopiedHtml(table));
    return copied;
}

QMimeData* CopiedSections(const conversion::Explanation& explanation) {
    // A lone section is copied as a bare table, without its title.
    if (explanation.sections.size() == 1) {
        return CopiedTable(explanation.sections.front().table);
    }
    QString html;
    for (const auto& section : explanation.sections) {
        html += QStringLiteral("<p>") + FromUtf8(section.title).toHtmlEscaped() +
                QStringLiteral("</p>") + CopiedHtml(section.table);
    }
    auto* copied = new QMimeData;
    copied->setText(FromUtf8(conversion::CopiedSections(explanation)));
    copied->setHtml(html);
    return copied;
}

}  // namespace explanation

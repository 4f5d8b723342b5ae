#pragma once

#include "conversion/self_check.h"
#include "conversion/working.h"

#include <QStringList>
#include <QTableWidget>

#include <cstdint>
#include <functional>
#include <vector>

namespace self_check {

// The columns of a table and the cells the program fills in.
struct TableShape {
    QStringList headers;
    QString accessibleName;
    int givenColumn = -1;  // read-only, written by the program; -1 for none
    // A growing table starts with one row and the given column holds givenTexts' one text in
    // every row; a fixed table has one row per text.
    bool grows = true;
    QStringList givenTexts;
};

// A table a learner fills in, by default the division table: «Ділене», «Дільник», «Частка»,
// «Остача», «Цифра». Typing starts editing a cell, and a cell opens with its text selected;
// Delete and Backspace clear the selected cells. Tab and Enter move to the next cell the
// learner writes in, and a growing table gets a new empty row as soon as the last one is
// written in. Tab or Enter in the empty last row of a growing table, or past the last cell,
// leaves the table. It never grows beyond the longest working and a few blank rows.
class LearnerTable : public QTableWidget {
  public:
    // Where each of conversion::kLearnerColumns stands.
    enum Column {
        kDividend = conversion::LearnerColumnIndex(conversion::DivisionColumn::Dividend),
        kDivisor = conversion::LearnerColumnIndex(conversion::DivisionColumn::Divisor),
        kQuotient = conversion::LearnerColumnIndex(conversion::DivisionColumn::Quotient),
        kRemainder = conversion::LearnerColumnIndex(conversion::DivisionColumn::Remainder),
        kDigit = conversion::LearnerColumnIndex(conversion::DivisionColumn::Digit),
        kColumnCount = static_cast<int>(conversion::kLearnerColumns.size())
    };
    static constexpr int kMostRows = static_cast<int>(conversion::kLongestWorking) + 3;

    // The last row was written in and the table has all the rows it may have.
    std::function<void()> OnFull;

    explicit LearnerTable(QWidget* parent);

    // The division table: one empty row, the divisor column filled with the base.
    void Reset(std::int32_t base);
    void Reset(const TableShape& shape);

    // What the learner wrote in the division table, row by row, as the checks read it (blank
    // rows kept).
    std::vector<conversion::LearnerRow> Rows() const;
    std::string Cell(int row, int column) const;
    bool AnyRowWritten() const;

    // Finishes an edit in progress so that its text counts.
    void CommitEdit();

    // Frames and marks one cell, which carries the message for a screen reader.
    void Mark(int row, int column, const QString& message);
    void ClearMark();
    bool IsMarked(int row, int column) const;

  protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

  private:
    void AppendRow();
    bool RowIsBlank(int row) const;
    QModelIndex NextCell(int row, int column) const;
    QModelIndex PreviousCell(int row, int column) const;
    void CellChanged(QTableWidgetItem* item);
    void ClearSelectedCells();

    TableShape shape_;
    QPersistentModelIndex marked_;
    bool changingMark_ = false;
};

}  // namespace self_check

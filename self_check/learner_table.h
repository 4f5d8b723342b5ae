#pragma once

#include "conversion/self_check.h"
#include "conversion/working.h"

#include <QTableWidget>

#include <cstdint>
#include <functional>
#include <vector>

namespace self_check {

// The division table a learner fills in: «Ділене», «Дільник», «Частка», «Остача», «Цифра».
// Typing starts editing a cell, and a cell opens with its text selected; Delete and Backspace
// clear the selected cells. Tab and Enter move to the next cell the learner writes in, and a
// new empty row appears as soon as the last one is written in. Tab or Enter in the empty last
// row, or past the last cell, leaves the table. It never grows beyond the longest working and
// a few blank rows.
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

    // One empty row, the divisor column filled with the base.
    void Reset(std::int32_t base);

    // What the learner wrote, row by row, as the checks read it (blank rows kept).
    std::vector<conversion::LearnerRow> Rows() const;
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

    QString divisor_;
    QPersistentModelIndex marked_;
    bool changingMark_ = false;
};

}  // namespace self_check

/*
 * Runs an editable table that a learner fills in, with a given column that cannot be edited. Reset
 * stores the shape in shape_, which then steers row building, blank tests and movement between
 * cells. Edits reach CellChanged through itemChanged: it clears the mark of an edited cell and
 * adds a row to a growing table once the last one is written in. At most one cell is marked,
 * through item data that the delegate paints, and changingMark_ keeps those writes from being
 * taken for edits. Tab, Enter and a closing editor share NextCell and PreviousCell, whose invalid
 * index means that focus leaves the table.
 */
#include "self_check/learner_table.h"

#include "self_check/mistake_mark.h"
#include "toolkit/message_boxes.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace self_check {

namespace {

constexpr int kMarkRole = Qt::UserRole + 1;

// Enter on the number pad carries KeypadModifier, which is masked out first. With Shift or Ctrl
// held the key does not count.
bool IsEnter(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool IsClearKey(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Delete || key.key() == Qt::Key_Backspace) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Enter in a cell's editor moves on as Tab does; a marked cell gets its frame and mark.
class CellDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (!index.data(kMarkRole).toBool()) {
            return;
        }
        // The view uses one painter for many cells, so the pen and brush must not leak into the
        // next one.
        painter->save();
        painter->setPen(QPen(self_check::kMistakeColour, 2));
        painter->setBrush(Qt::NoBrush);
        // A pen two wide is centred on its outline, so moving in by one keeps the whole frame
        // inside the cell.
        painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
        painter->restore();
        // The numbers stand at the right, so the mark goes to the left.
        const int side = option.rect.height() - 8;
        // A cell 30 high gets a mark of 22, four from the top, left and bottom.
        self_check::PaintMistakeMark(
            *painter, QRect(option.rect.left() + 4, option.rect.top() + 4, side, side));
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress &&
            IsEnter(*static_cast<QKeyEvent*>(event))) {
            // The commit must come before the close, or the typed text is lost. It also lets
            // CellChanged append a row first, so Enter in the last row finds a cell to go to.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }
};

QString CellText(const QTableWidget& table, int row, int column) {
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->text() : QString();
}

}  // namespace

LearnerTable::LearnerTable(QWidget* parent) : QTableWidget(0, kColumnCount, parent) {
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setItemDelegate(new CellDelegate(this));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setTabKeyNavigation(true);
    // itemChanged fires for a change of any role, tooltips included, not just for text.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        toolkit::RunGuarded([this, item] { CellChanged(item); });
    });
}

void LearnerTable::Reset(std::int32_t base) {
    TableShape shape;
    for (const conversion::DivisionColumn column : conversion::kLearnerColumns) {
        shape.headers << QString::fromStdString(conversion::ColumnHeader(column));
    }
    shape.accessibleName = QStringLiteral("Таблиця ділення");
    shape.givenColumn = kDivisor;
    shape.givenTexts = QStringList{QString::number(base)};
    Reset(shape);
}

// The old rows go before the new shape is stored, so AppendRow builds each row with the new
// columns and given texts. A growing table starts with one row, a fixed one has a row for each
// given text.
void LearnerTable::Reset(const TableShape& shape) {
    ClearMark();
    setRowCount(0);
    shape_ = shape;
    setColumnCount(static_cast<int>(shape_.headers.size()));
    setHorizontalHeaderLabels(shape_.headers);
    setAccessibleName(shape_.accessibleName);
    const int rows = shape_.grows ? 1 : static_cast<int>(shape_.givenTexts.size());
    for (int row = 0; row < rows; ++row) {
        AppendRow();
    }
    // Column -1 stands before the first cell, so the search can return column 0 and passes over
    // NextCell's stop at an empty last row.
    const QModelIndex first = NextCell(0, -1);
    setCurrentCell(0, first.isValid() ? first.column() : 0);
}

void LearnerTable::AppendRow() {
    // Without this, setItem would report each new cell to CellChanged while the row is still being
    // built.
    const QSignalBlocker quiet(this);
    const int row = rowCount();
    insertRow(row);
    for (int column = 0; column < columnCount(); ++column) {
        auto* cell = new QTableWidgetItem();
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (column == shape_.givenColumn) {
            // A growing table repeats its first given text in every row; a fixed one takes the
            // text of the row's own number.
            const qsizetype text = shape_.grows ? 0 : row;
            cell->setText(shape_.givenTexts.value(text));
            // Leaving out ItemIsEditable locks the given cell, and ClearSelectedCells relies on
            // the same flag to spare it.
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
        setItem(row, column, cell);
    }
}

// The given column is ignored, since its text would make untouched rows look written.
bool LearnerTable::RowIsBlank(int row) const {
    for (int column = 0; column < columnCount(); ++column) {
        if (column != shape_.givenColumn && !CellText(*this, row, column).trimmed().isEmpty()) {
            return false;
        }
    }
    return true;
}

std::string LearnerTable::Cell(int row, int column) const {
    return CellText(*this, row, column).toStdString();
}

// Reads the columns of the division layout and includes blank rows, such as the last one of a
// growing table.
std::vector<conversion::LearnerRow> LearnerTable::Rows() const {
    std::vector<conversion::LearnerRow> rows;
    rows.reserve(static_cast<std::size_t>(rowCount()));
    for (int row = 0; row < rowCount(); ++row) {
        rows.push_back({CellText(*this, row, kDividend).toStdString(),
                        CellText(*this, row, kQuotient).toStdString(),
                        CellText(*this, row, kRemainder).toStdString(),
                        CellText(*this, row, kDigit).toStdString()});
    }
    return rows;
}

bool LearnerTable::AnyRowWritten() const {
    for (int row = 0; row < rowCount(); ++row) {
        if (!RowIsBlank(row)) {
            return true;
        }
    }
    return false;
}

// Text in an open editor is not yet in the item, so Rows and Cell miss it until this has run.
// NoHint closes the editor without moving to another cell.
void LearnerTable::CommitEdit() {
    if (state() != QAbstractItemView::EditingState) {
        return;
    }
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// The old mark goes first, so a position with no cell leaves nothing marked.
void LearnerTable::Mark(int row, int column, const QString& message) {
    ClearMark();
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        return;
    }
    changingMark_ = true;
    cell->setData(kMarkRole, true);
    cell->setData(Qt::AccessibleDescriptionRole, message);
    cell->setToolTip(message);
    changingMark_ = false;
    // A persistent index follows the cell when rows are added and turns invalid when its row is
    // removed.
    marked_ = indexFromItem(cell);
}

void LearnerTable::ClearMark() {
    if (!marked_.isValid()) {
        return;
    }
    if (QTableWidgetItem* cell = itemFromIndex(marked_)) {
        changingMark_ = true;
        cell->setData(kMarkRole, QVariant());
        cell->setData(Qt::AccessibleDescriptionRole, QVariant());
        cell->setToolTip(QString());
        changingMark_ = false;
    }
    marked_ = QPersistentModelIndex();
}

bool LearnerTable::IsMarked(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell && cell->data(kMarkRole).toBool();
}

void LearnerTable::CellChanged(QTableWidgetItem* cell) {
    if (changingMark_) {
        return;
    }
    // The learner is correcting the marked cell: the old verdict no longer applies to it.
    if (marked_.isValid() && indexFromItem(cell) == QModelIndex(marked_)) {
        ClearMark();
    }
    // Only the last row triggers growth, so edits higher up add nothing. At kMostRows, each
    // further change that leaves the last row written calls OnFull, if it is set.
    if (shape_.grows && cell->row() == rowCount() - 1 && !RowIsBlank(cell->row())) {
        if (rowCount() < kMostRows) {
            AppendRow();
        } else if (OnFull) {
            OnFull();
        }
    }
}

QModelIndex LearnerTable::NextCell(int row, int column) const {
    // The empty last row is where the learner stops: Tab goes on out of the table.
    if (shape_.grows && row == rowCount() - 1 && RowIsBlank(row) && column >= 0) {
        return {};
    }
    // Steps over the given column and wraps to the next row: with three columns and column 1
    // given, (0, 0) leads to (0, 2) and then to (1, 0).
    for (int next = column + 1;; ++next) {
        if (next >= columnCount()) {
            next = 0;
            ++row;
        }
        if (row >= rowCount()) {
            return {};
        }
        if (next != shape_.givenColumn) {
            return model()->index(row, next);
        }
    }
}

// Mirrors NextCell but has no stop at an empty last row, so going back from there still works.
QModelIndex LearnerTable::PreviousCell(int row, int column) const {
    for (int previous = column - 1;; --previous) {
        if (previous < 0) {
            previous = columnCount() - 1;
            --row;
        }
        if (row < 0) {
            return {};
        }
        if (previous != shape_.givenColumn) {
            return model()->index(row, previous);
        }
    }
}

QModelIndex LearnerTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        return QTableWidget::moveCursor(action, modifiers);
    }
    switch (action) {
        case MoveNext:
            return NextCell(current.row(), current.column());
        case MovePrevious:
            return PreviousCell(current.row(), current.column());
        default:
            return QTableWidget::moveCursor(action, modifiers);
    }
}

void LearnerTable::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(*event)) {
        // With Tab navigation on, the view turns this into a Tab key press, so Enter follows the
        // same path through moveCursor and can leave the table.
        focusNextPrevChild(true);
        return;
    }
    if (IsClearKey(*event)) {
        ClearSelectedCells();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void LearnerTable::ClearSelectedCells() {
    // Each setText passes through CellChanged, so emptying a marked cell also removes its mark.
    for (QTableWidgetItem* cell : selectedItems()) {
        if (cell->flags().testFlag(Qt::ItemIsEditable)) {
            cell->setText(QString());
        }
    }
}

void LearnerTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Qt stays in the table when there is no cell to move to; the learner wants to go on.
    const bool forward = hint == QAbstractItemDelegate::EditNextItem;
    const bool backward = hint == QAbstractItemDelegate::EditPreviousItem;
    // Worked out before the base class closes the editor, because that call may move the current
    // cell from which moveCursor starts.
    const bool leaves = (forward && !moveCursor(MoveNext, Qt::NoModifier).isValid()) ||
                        (backward && !moveCursor(MovePrevious, Qt::NoModifier).isValid());
    QTableWidget::closeEditor(editor, hint);
    if (leaves) {
        // The scroll area's version is called directly, since the item view's own would try to
        // move between cells again.
        QAbstractScrollArea::focusNextPrevChild(forward);
    }
}

}  // namespace self_check

/*
 * Runs one practice task at a time: the learner fills in a table and an answer, and gets one
 * message back with at most one cell or the answer marked. Buttons and keys are routed in
 * BindKeys, and each new task passes through the SetTask that takes a PracticeTask, which empties
 * the work and resets the flags for counting. Check takes the table first and the answer second,
 * stopping at the first mistake. The conversion functions judge the values; the code here
 * translates the positions they report into table columns and selections in the answer field.
 */
#include "self_check/self_check_window.h"

#include "conversion/conversion.h"
#include "conversion/expansion_check.h"
#include "conversion/grouping_check.h"
#include "conversion/self_check.h"
#include "conversion/to_decimal.h"
#include "conversion/working.h"
#include "self_check/learner_table.h"
#include "self_check/mistake_mark.h"
#include "self_check/verdict_text.h"

#include <QAccessible>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QRandomGenerator>
#include <QShortcut>
#include <QStyle>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace self_check {

namespace {

const QString kSpacedDigits = QStringLiteral("Цифри відокремлюйте пробілами: 1 23 45");
const QString kReplaceWork = QStringLiteral("Почати нове завдання? Написане зникне.");
// The number comes from the table's own constant, so the message follows when the limit changes.
const QString kTableFull =
    QStringLiteral("У таблиці не більше %1 рядків: жодному переведенню більше не потрібно.")
        .arg(LearnerTable::kMostRows);

// What the window says about the table of each topic.
struct TopicWords {
    // The hint greets a new task, nothingWritten answers a check of empty work, and workingRight
    // is said when the table passes but the answer is still blank.
    QString hint, nothingWritten, workingRight;
};

TopicWords WordsOf(conversion::Topic topic) {
    switch (topic) {
        case conversion::Topic::FromDecimal:
            return {QStringLiteral("Заповніть таблицю ділення й запишіть відповідь, тоді натисніть "
                                   "«Перевірити» (Ctrl+Enter)."),
                    QStringLiteral("Заповніть таблицю ділення або запишіть відповідь, тоді "
                                   "натисніть «Перевірити»."),
                    QStringLiteral("Ділення правильні. Тепер запишіть відповідь у поле "
                                   "«Відповідь».")};
        case conversion::Topic::ToDecimal:
            return {QStringLiteral("Заповніть таблицю розрядів і запишіть відповідь, тоді "
                                   "натисніть «Перевірити» (Ctrl+Enter)."),
                    QStringLiteral("Заповніть таблицю розрядів або запишіть відповідь, тоді "
                                   "натисніть «Перевірити»."),
                    QStringLiteral("Розряди, степені й добутки правильні. Тепер запишіть "
                                   "відповідь у поле «Відповідь».")};
        // Groups leaves the switch for the return below, so every path returns a value. With no
        // default label, a compiler can still warn about a topic added later.
        case conversion::Topic::Groups:
            break;
    }
    return {QStringLiteral("Заповніть таблицю груп і запишіть відповідь, тоді натисніть "
                           "«Перевірити» (Ctrl+Enter)."),
            QStringLiteral(
                "Заповніть таблицю груп або запишіть відповідь, тоді натисніть «Перевірити»."),
            QStringLiteral("Групи правильні. Тепер запишіть відповідь у поле «Відповідь».")};
}

// The digits of the task as the explanation's table writes them, most significant first.
QStringList DigitTexts(const conversion::WrittenNumber& number) {
    QStringList digits;
    for (const conversion::ToDecimalRow& row :
         conversion::ToDecimalRows(conversion::WorkingOf(number))) {
        // The first cell of a row holds the digit. Each row must have a cell, because front() is
        // undefined on an empty container.
        digits << QString::fromStdString(row.cells.front());
    }
    return digits;
}

// The learner groups the digits of the root, or splits each digit into a group of them.
bool Splits(const conversion::PracticeTask& task) {
    // From 16 to 2 this is true, and one digit becomes a group; from 2 to 16 it is false, and
    // digits are gathered. ShapeOf and CheckGroups must both use this test, or the columns would
    // be read the wrong way round.
    return task.from > task.to;
}

// Expects a task to decimal or a groups task: a division task would fall through to a groups
// table. The values follow the field order of TableShape: headers, name, given column, grows,
// given texts.
TableShape ShapeOf(const conversion::PracticeTask& task, const conversion::WrittenNumber& number) {
    const QString digit = QStringLiteral("Цифра");
    const QString group = QStringLiteral("Група");
    if (task.topic == conversion::Topic::ToDecimal) {
        return {
            {digit, QStringLiteral("Розряд"), QStringLiteral("Степінь"), QStringLiteral("Добуток")},
            QStringLiteral("Таблиця розрядів"),
            0,
            false,
            DigitTexts(number)};
    }
    if (Splits(task)) {
        return {{digit, group}, QStringLiteral("Таблиця груп"), 0, false, DigitTexts(number)};
    }
    // Finding how many groups there are is part of this exercise, so no column is given and the
    // table grows as the learner writes.
    return {{group, digit}, QStringLiteral("Таблиця груп"), -1, true, {}};
}

// The checks count characters as code points; a QString counts UTF-16 units.
std::pair<int, int> UnitsOfCharacter(const QString& text, std::size_t position) {
    // The bound is tested before the next unit is read. Half of a surrogate pair standing alone
    // counts as one character.
    const auto unitsAt = [&text](qsizetype at) {
        return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate()
                   ? 2
                   : 1;
    };
    // If the second of three characters takes two units, position 2 is reached by steps of 1 and
    // 2, giving start 3 and length 1. A position past the end stops at the end with length 0.
    qsizetype at = 0;
    for (std::size_t skipped = 0; skipped < position && at < text.size(); ++skipped) {
        at += unitsAt(at);
    }
    return {static_cast<int>(at), at < text.size() ? unitsAt(at) : 0};
}

// Only the ordinary space counts as blank; a tab or a no-break space counts as written. Empty text
// gives false.
bool HoldsMoreThanSpaces(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c != u' '; });
}

}  // namespace

// The controls must exist before BindKeys connects to them. No task is set here: hasTask_ stays
// false until the first SetTask.
SelfCheckWindow::SelfCheckWindow(QWidget* owner)
    : toolkit::OwnedWindow(owner), random_(QRandomGenerator::global()->generate()) {
    setFont(toolkit::UiFont(toolkit::kPracticeTextHeight, false));
    resize(600, 520);
    CreateControls();
    BindKeys();
    TakeZoomKeys();
}

void SelfCheckWindow::ApplyZoom() {
    setFont(toolkit::UiFont(toolkit::ZoomedPixels(toolkit::kPracticeTextHeight, Zoom()), false));
    // The task text has a font of its own, so it does not follow the window's font and is scaled
    // separately.
    taskText_->setFont(
        toolkit::UiFont(toolkit::ZoomedPixels(toolkit::kTaskTextHeight, Zoom()), true));
    // Measured after the window's font is set, because the label's line height comes from the new
    // font.
    verdict_->setMinimumHeight(3 * verdict_->fontMetrics().lineSpacing());
    // Rows keep the style's height until the zoomed text needs more.
    const int styleRow =
        table_->style()->pixelMetric(QStyle::PM_HeaderDefaultSectionSizeVertical, nullptr, table_);
    // With a style height of 30 pixels, a font 16 pixels high keeps rows at 30, while one 32
    // pixels high raises them to 40.
    table_->verticalHeader()->setDefaultSectionSize(
        std::max(styleRow, table_->fontMetrics().height() + 8));
}

void SelfCheckWindow::CreateControls() {
    auto* layout = new QVBoxLayout(this);

    taskText_ = new toolkit::Label(this, QString());
    taskText_->setObjectName(QStringLiteral("task"));
    taskText_->setFont(toolkit::UiFont(toolkit::kTaskTextHeight, true));
    taskText_->setWordWrap(true);
    layout->addWidget(taskText_);

    auto* taskRow = new QHBoxLayout();
    auto* topicCaption = new toolkit::Label(this, QStringLiteral("Тема:"));
    topic_ = new QComboBox(this);
    topic_->setObjectName(QStringLiteral("topic"));
    // The items follow the order of kTopics because ChosenTopic turns the index back into a topic.
    // The levels below depend on kLevels in the same way.
    for (const conversion::Topic topic : conversion::kTopics) {
        topic_->addItem(QString::fromStdString(conversion::TopicTitle(topic)));
    }
    topic_->setAccessibleName(QStringLiteral("Тема"));
    topicCaption->setBuddy(topic_);
    auto* levelCaption = new toolkit::Label(this, QStringLiteral("Рівень:"));
    level_ = new QComboBox(this);
    level_->setObjectName(QStringLiteral("level"));
    for (const conversion::Level level : conversion::kLevels) {
        level_->addItem(QString::fromStdString(conversion::LevelTitle(level)));
    }
    level_->setAccessibleName(QStringLiteral("Рівень"));
    levelCaption->setBuddy(level_);
    newTask_ = new toolkit::Button(this, QStringLiteral("Нове завдання"));
    newTask_->setObjectName(QStringLiteral("newTask"));
    taskRow->addWidget(topicCaption);
    taskRow->addWidget(topic_);
    taskRow->addWidget(levelCaption);
    taskRow->addWidget(level_);
    taskRow->addWidget(newTask_);
    taskRow->addStretch();
    layout->addLayout(taskRow);

    table_ = new LearnerTable(this);
    table_->setObjectName(QStringLiteral("table"));
    // The stretch gives the table the spare height when the window grows.
    layout->addWidget(table_, 1);

    verdict_ = new toolkit::Label(this, QString());
    verdict_->setObjectName(QStringLiteral("verdict"));
    // Comes before the accessible name is set, since that may make Qt create the label's
    // accessible interface, which is then cached without the text support.
    ReadTextAloud(verdict_);
    // Left to itself, a QLabel guesses the format, and a message resembling markup would be
    // rendered instead of shown as written.
    verdict_->setTextFormat(Qt::PlainText);
    verdict_->setWordWrap(true);
    // Room for three lines is kept from the start, so a message of up to three lines does not push
    // the answer row down.
    verdict_->setMinimumHeight(3 * verdict_->fontMetrics().lineSpacing());
    verdict_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The message is the label's text for screen readers, and its description, which is sent
    // again on every change.
    verdict_->setAccessibleName(QStringLiteral("Висновок"));
    layout->addWidget(verdict_);

    // Kept as a member because UpdateBaseNote adds its label to this row later.
    answerRow_ = new QHBoxLayout();
    auto* answerCaption = new toolkit::Label(this, QStringLiteral("Відповідь:"));
    answer_ = new toolkit::Edit(this);
    answer_->setObjectName(QStringLiteral("answer"));
    answer_->setAccessibleName(QStringLiteral("Відповідь"));
    answerCaption->setBuddy(answer_);
    answerRow_->addWidget(answerCaption);
    answerRow_->addWidget(answer_, 1);
    layout->addLayout(answerRow_);

    auto* buttons = new QHBoxLayout();
    check_ = new toolkit::Button(this, QStringLiteral("Перевірити"));
    check_->setObjectName(QStringLiteral("check"));
    solution_ = new toolkit::Button(this, QStringLiteral("Показати розв'язок"));
    solution_->setObjectName(QStringLiteral("solution"));
    sheet_ = new toolkit::Button(this, QStringLiteral("Аркуш завдань…"));
    sheet_->setObjectName(QStringLiteral("sheet"));
    close_ = new toolkit::Button(this, QStringLiteral("Закрити"));
    close_->setObjectName(QStringLiteral("close"));
    buttons->addWidget(check_);
    buttons->addWidget(solution_);
    buttons->addWidget(sheet_);
    buttons->addStretch();
    buttons->addWidget(close_);
    layout->addLayout(buttons);

    toolkit::SetTabOrder(
        {topic_, level_, newTask_, table_, answer_, check_, solution_, sheet_, close_});
}

void SelfCheckWindow::BindKeys() {
    auto* checkKeys = new QShortcut(this);
    // The main key is Return, and the keypad's key arrives as Enter with the keypad modifier, so
    // each form needs its own sequence.
    checkKeys->setKeys(QList<QKeySequence>{
        QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter),
        QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter))});
    connect(checkKeys, &QShortcut::activated, this,
            [this] { toolkit::RunGuarded([this] { Check(); }); });
    connect(answer_, &QLineEdit::returnPressed, this,
            [this] { toolkit::RunGuarded([this] { Check(); }); });
    // textEdited is sent for the learner's edits only, not for text set by the program, which is
    // why SetTask clears the mark itself.
    connect(answer_, &QLineEdit::textEdited, this,
            [this] { toolkit::RunGuarded([this] { ClearAnswerMark(); }); });
    check_->OnClick = [this] { Check(); };
    solution_->OnClick = [this] { ShowSolution(); };
    // The handler is tested at the click, so the owner may set it at any time after construction;
    // calling an empty std::function would throw.
    sheet_->OnClick = [this] {
        if (OnShowSheet) {
            OnShowSheet();
        }
    };
    // NewTask replaces the work without asking, so the question has to be put here.
    newTask_->OnClick = [this] {
        if (MayReplaceWork()) {
            NewTask();
        }
    };
    table_->OnFull = [this] { Say(kTableFull); };
    close_->OnClick = [this] { close(); };
}

void SelfCheckWindow::OpenTask(conversion::Topic topic, std::int32_t number, std::int32_t from,
                               std::int32_t to) {
    // Asking for the task already set keeps its table and answer untouched.
    const bool same = hasTask_ && task_.topic == topic && task_.number == number &&
                      task_.from == from && task_.to == to;
    // Another task replaces written work only when the learner agrees to lose it.
    if (!same && (!hasTask_ || MayReplaceWork())) {
        SetTask(conversion::MakeTask(topic, number, from, to));
    }
    // The window opens even if the learner refused the new task, and then shows the old one.
    Open();
}

void SelfCheckWindow::SetTask(std::int32_t number, std::int32_t base) {
    SetTask(conversion::MakeTask(conversion::Topic::FromDecimal, number, 10, base));
}

void SelfCheckWindow::SetTask(const conversion::PracticeTask& task) {
    // The number is read before any member changes, so the exception below leaves the previous
    // task and its work whole.
    const conversion::WrittenNumberRead read =
        conversion::ReadWrittenNumber(task.written, task.from);
    if (!read.number) {
        throw std::invalid_argument("a task the learner cannot read");
    }
    hasTask_ = true;
    task_ = task;
    written_ = *read.number;
    // These flags belong to one task. The totals tasks_ and solved_ are left alone, as they run
    // across tasks.
    shownSolution_ = false;
    countedSolved_ = false;
    countedChecked_ = false;
    checkedRight_ = false;
    setWindowTitle(QStringLiteral("Перевір себе: %1")
                       .arg(QString::fromStdString(conversion::TaskHeading(task_))));
    taskText_->setText(QString::fromStdString(task_.text));
    // Needs task_ and written_ already set, since the table's shape and given digits come from
    // them.
    ResetTable();
    ClearAnswerMark();
    answer_->SetText(QString());
    UpdateBaseNote();
    Say(WordsOf(task_.topic).hint);
    table_->setFocus(Qt::OtherFocusReason);
}

void SelfCheckWindow::ResetTable() {
    // The division table is built from the base alone; the other topics need a shape made from the
    // task and its digits.
    if (task_.topic == conversion::Topic::FromDecimal) {
        table_->Reset(task_.to);
    } else {
        table_->Reset(ShapeOf(task_, written_));
    }
}

void SelfCheckWindow::TakeTask(std::optional<std::int32_t> number,
                               std::optional<std::int32_t> base) {
    // Fields that make no task never disturb one already set; a random task is drawn only when
    // there is none.
    if (!number || !base || !conversion::HasPositionalNotation(*base)) {
        if (!hasTask_) {
            NewTask();
        }
        return;
    }
    const std::pair task{*number, *base};
    // An empty fieldsTask_ differs from any pair, so the first call counts as a change. The pair
    // is remembered even if the learner then refuses it, so the same fields do not bring the
    // question back.
    const bool fieldsChanged = fieldsTask_ != task;
    fieldsTask_ = task;
    const bool sameTask = hasTask_ && task_.topic == conversion::Topic::FromDecimal &&
                          task == std::pair{Number(), Base()};
    // If the fields say 25 and 2 and the learner has since drawn another task, a second call with
    // 25 and 2 keeps that task; 26 and 2 would offer to replace it.
    if (hasTask_ && (!fieldsChanged || sameTask)) {
        return;
    }
    if (!hasTask_ || MayReplaceWork()) {
        SetTask(*number, *base);
    }
}

bool SelfCheckWindow::MayReplaceWork() {
    // Text still in an open cell editor is not yet in the table, and would be lost without a
    // question.
    table_->CommitEdit();
    const bool written = table_->AnyRowWritten() || HoldsMoreThanSpaces(answer_->text());
    // The order matters: the dialog opens only when something is written and no check has yet
    // found this task right.
    return checkedRight_ || !written || toolkit::AskToGoOn(kReplaceWork);
}

conversion::Topic SelfCheckWindow::ChosenTopic() const {
    // An empty choice has index -1 and becomes the first topic. The upper bound is written for
    // three topics; a fourth would need it raised.
    return conversion::kTopics[std::clamp(topic_->currentIndex(), 0, 2)];
}

conversion::Level SelfCheckWindow::ChosenLevel() const {
    // Clamped like the topic, with the same bound of three entries.
    return conversion::kLevels[std::clamp(level_->currentIndex(), 0, 2)];
}

void SelfCheckWindow::NewTask() {
    conversion::PracticeTask task;
    // Draws again until the task differs from the one set. Each topic and level must therefore
    // offer at least two different tasks, or the loop would not end.
    do {
        task = conversion::DrawTask(ChosenTopic(), ChosenLevel(), random_);
    } while (hasTask_ && task == task_);
    SetTask(task);
}

void SelfCheckWindow::Check() {
    if (!hasTask_) {
        return;
    }
    // The open editor is committed before anything is read, and old marks go before new ones are
    // made, so that one mistake at most is shown.
    table_->CommitEdit();
    table_->ClearMark();
    ClearAnswerMark();
    const bool tableWritten = table_->AnyRowWritten();
    const bool answered = HoldsMoreThanSpaces(answer_->text());
    // Pressing the button on empty work does not add to the number of tasks.
    if (tableWritten || answered) {
        CountChecked();
    }
    // An untouched table is skipped, so a right answer alone solves the task. A failed check has
    // already marked its place and said why.
    if (tableWritten && !CheckTable()) {
        return;
    }
    if (answered && !CheckAnswerField()) {
        return;
    }
    // Whatever was written has passed by now; without an answer the task is not yet solved.
    if (!answered) {
        const TopicWords words = WordsOf(task_.topic);
        Say(tableWritten ? words.workingRight : words.nothingWritten);
        return;
    }
    CountSolved();
}

bool SelfCheckWindow::CheckTable() {
    switch (task_.topic) {
        case conversion::Topic::FromDecimal:
            return CheckDivision();
        case conversion::Topic::ToDecimal:
            return CheckPlaces();
        case conversion::Topic::Groups:
            break;
    }
    return CheckGroups();
}

bool SelfCheckWindow::CheckDivision() {
    // Rows() keeps blank rows, so the row reported by the check is also the row in the table.
    const auto check = conversion::CheckWorking(task_.number, task_.to, table_->Rows());
    if (check.verdict == conversion::WorkingVerdict::Correct) {
        return true;
    }
    MarkCell(static_cast<int>(check.row), conversion::LearnerColumnIndex(check.column),
             check.message);
    return false;
}

// The table's column 0 is the given digit.
bool SelfCheckWindow::CheckPlaces() {
    std::vector<conversion::ExpansionRow> rows;
    // Blank rows are passed on too, which keeps the check's row numbers equal to the table's.
    for (int row = 0; row < table_->rowCount(); ++row) {
        rows.push_back({table_->Cell(row, 1), table_->Cell(row, 2), table_->Cell(row, 3)});
    }
    const auto check = conversion::CheckExpansion(written_, rows);
    if (check.verdict == conversion::ExpansionVerdict::Correct) {
        return true;
    }
    // The check does not know the given column, so its columns are one behind: its column 1 is the
    // table's column 2.
    MarkCell(static_cast<int>(check.row), static_cast<int>(check.column) + 1, check.message);
    return false;
}

// Splitting, the table's column 0 is the given digit and the group stands in column 1.
bool SelfCheckWindow::CheckGroups() {
    const bool splits = Splits(task_);
    std::vector<conversion::GroupRow> rows;
    for (int row = 0; row < table_->rowCount(); ++row) {
        if (splits) {
            // The digit is given by the program here, so only the group is handed over and the
            // digit field stays empty.
            rows.push_back({table_->Cell(row, 1), std::string()});
        } else {
            rows.push_back({table_->Cell(row, 0), table_->Cell(row, 1)});
        }
    }
    const auto check = conversion::CheckGrouping(written_, task_.to, rows);
    if (check.verdict == conversion::GroupingVerdict::Correct) {
        return true;
    }
    const int column = static_cast<int>(check.column);
    // The check puts the group first, but when splitting the table puts it second: 1 - 0 leads to
    // column 1 for the group, and 1 - 1 to column 0 for the digit.
    MarkCell(static_cast<int>(check.row), splits ? 1 - column : column, check.message);
    return false;
}

// Takes the table's own row and column, so callers translate the check's column first. Focus ends
// on the cell, ready for the correction.
void SelfCheckWindow::MarkCell(int row, int column, const std::string& text) {
    const QString message = QString::fromStdString(text);
    table_->Mark(row, column, message);
    Say(message);
    // Only the marked cell is selected: a selection left from typing would look marked too.
    table_->setCurrentCell(row, column, QItemSelectionModel::ClearAndSelect);
    table_->scrollToItem(table_->item(row, column));
    table_->setFocus(Qt::OtherFocusReason);
}

bool SelfCheckWindow::CheckAnswerField() {
    const std::string answer = answer_->text().toStdString();
    // This check has a result type of its own, and its mistakes are shown on the whole answer,
    // without a position.
    if (task_.topic == conversion::Topic::ToDecimal) {
        const auto check = conversion::CheckDecimalAnswer(written_, answer);
        if (check.verdict == conversion::DecimalAnswerVerdict::Correct) {
            return true;
        }
        MarkAnswer(QString::fromStdString(check.message), std::nullopt);
        return false;
    }
    const auto check = task_.topic == conversion::Topic::Groups
                           ? conversion::CheckGroupingAnswer(written_, task_.to, answer)
                           : conversion::CheckAnswer(task_.number, task_.to, answer);
    using conversion::AnswerVerdict;
    switch (check.verdict) {
        case AnswerVerdict::Correct:
            return true;
        // These verdicts concern a single character, so its position is passed on to be selected.
        // The default branch selects the whole answer.
        case AnswerVerdict::NotADigit:
        case AnswerVerdict::DigitTooLarge:
        case AnswerVerdict::CyrillicLetter:
            MarkAnswer(QString::fromStdString(check.message), check.position);
            return false;
        default:
            MarkAnswer(QString::fromStdString(check.message), std::nullopt);
            return false;
    }
}

// Expects ClearAnswerMark to have run, as Check does: answerMark_ holds one action, and a second
// call would add another icon and lose the first.
void SelfCheckWindow::MarkAnswer(const QString& message, std::optional<std::size_t> position) {
    answer_->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid %1; }")
                               .arg(self_check::kMistakeColour.name()));
    answerMark_ = answer_->addAction(self_check::MistakeIcon(), QLineEdit::TrailingPosition);
    answerMark_->setText(QStringLiteral("Помилка"));
    answerMark_->setToolTip(message);
    answer_->setAccessibleDescription(message);
    Say(message);
    // Focus comes before the selection, because a line edit may change its selection when it gains
    // focus.
    toolkit::FocusFromProgram(answer_);
    // Typing then replaces the wrong character, or the whole answer.
    if (position) {
        const auto [at, units] = UnitsOfCharacter(answer_->text(), *position);
        answer_->setSelection(at, units);
    } else {
        answer_->selectAll();
    }
}

void SelfCheckWindow::ClearAnswerMark() {
    if (answerMark_) {
        // Removing the action only detaches it; the edit still owns it, so without the delete one
        // would pile up for each wrong answer.
        answer_->removeAction(answerMark_);
        delete answerMark_;
        answerMark_ = nullptr;
        answer_->setStyleSheet(QString());
    }
    // MarkAnswer put the mistake in the description, so the base note is put back if there is one.
    // This runs even when nothing was marked.
    answer_->setAccessibleDescription(baseNote_ ? baseNote_->text() : QString());
}

// A hidden label is still read out, so the note exists only while it applies.
void SelfCheckWindow::UpdateBaseNote() {
    // The answer is written in the target base, so that base decides. SetTask must store the task
    // before calling this.
    const bool needed = conversion::HasMultiCharacterDigits(task_.to);
    if (needed && !baseNote_) {
        baseNote_ = new toolkit::Label(this, kSpacedDigits);
        baseNote_->setObjectName(QStringLiteral("baseNote"));
        answerRow_->addWidget(baseNote_);
    } else if (!needed && baseNote_) {
        // Deleting the label also takes it out of the row. The pointer is cleared because
        // ClearAnswerMark reads it later.
        delete baseNote_;
        baseNote_ = nullptr;
    }
    answer_->setAccessibleDescription(baseNote_ ? baseNote_->text() : QString());
}

// A task counts once the learner has checked something written for it.
void SelfCheckWindow::CountChecked() {
    // Repeated checks of one task add 1 in all.
    if (!countedChecked_) {
        countedChecked_ = true;
        ++tasks_;
    }
}

void SelfCheckWindow::CountSolved() {
    checkedRight_ = true;
    // A right answer is praised at each check but scored once, and not after the solution was
    // shown. Two tasks solved, the second after looking, read as 1 of 2. Check has counted the
    // task before, so solved_ cannot exceed tasks_.
    if (!countedSolved_ && !shownSolution_) {
        countedSolved_ = true;
        ++solved_;
    }
    Say(QStringLiteral("Правильно! Розв'язано: %1 з %2").arg(solved_).arg(tasks_));
}

void SelfCheckWindow::ShowSolution() {
    if (!hasTask_) {
        return;
    }
    // Once the working has been seen, a right answer is copied, not solved.
    shownSolution_ = true;
    // Takes the point back, so 1 of 1 becomes 0 of 1. Clearing the flag keeps a second press from
    // subtracting again, and shownSolution_ keeps the point from being regained until the next
    // task.
    if (countedSolved_) {
        countedSolved_ = false;
        --solved_;
    }
    if (task_.topic == conversion::Topic::FromDecimal) {
        // The score changes above even if the owner has set no handler.
        if (OnShowSolution) {
            OnShowSolution(task_.number, task_.to);
        }
    } else if (OnShowTask) {
        OnShowTask(task_.number, task_.from, task_.to);
    }
}

void SelfCheckWindow::Say(const QString& message) {
    // Read before the text is replaced, because the event must carry both the old and the new
    // text.
    const QString before = verdict_->text();
    verdict_->setText(message);
    QAccessibleTextUpdateEvent changed(verdict_, 0, before, message);
    QAccessible::updateAccessibility(&changed);
    // Setting an equal description may send nothing, so in that case the event is sent by hand.
    if (verdict_->accessibleDescription() == message) {
        // The same verdict again is still news to the learner who asked.
        QAccessibleEvent event(verdict_, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    } else {
        verdict_->setAccessibleDescription(message);
    }
}

}  // namespace self_check

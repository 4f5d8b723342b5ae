#include "self_check/self_check_window.h"

#include "conversion/conversion.h"
#include "conversion/self_check.h"
#include "conversion/working.h"
#include "self_check/learner_table.h"
#include "self_check/mistake_mark.h"

#include <QAccessible>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QShortcut>

#include <algorithm>
#include <vector>

namespace self_check {

namespace {

const QString kHint = QStringLiteral(
    "Заповніть таблицю ділення й запишіть відповідь, тоді натисніть «Перевірити» (Ctrl+Enter).");
const QString kNothingWritten = QStringLiteral(
    "Заповніть таблицю ділення або запишіть відповідь, тоді натисніть «Перевірити».");
const QString kWorkingRightNoAnswer =
    QStringLiteral("Ділення правильні. Тепер запишіть відповідь у поле «Відповідь».");
const QString kSpacedDigits = QStringLiteral("Цифри відокремлюйте пробілами: 1 23 45");
const QString kReplaceWork = QStringLiteral("Почати нове завдання? Написане зникне.");
const QString kTableFull =
    QStringLiteral("У таблиці не більше %1 рядків: жодному переведенню більше не потрібно.")
        .arg(LearnerTable::kMostRows);

struct LevelRange {
    std::int32_t lowest;
    std::int32_t highest;
    std::vector<std::int32_t> bases;
};

std::vector<std::int32_t> Bases(std::int32_t from, std::int32_t to) {
    std::vector<std::int32_t> bases;
    for (std::int32_t base = from; base <= to; ++base) {
        bases.push_back(base);
    }
    return bases;
}

LevelRange RangeOf(SelfCheckWindow::Level level) {
    switch (level) {
        case SelfCheckWindow::Level::Easy:
            return {2, 255, Bases(2, 9)};
        case SelfCheckWindow::Level::Medium:
            return {2, 4095, Bases(2, 16)};
        case SelfCheckWindow::Level::Hard:
            break;
    }
    std::vector<std::int32_t> bases = Bases(2, 36);
    for (const std::int32_t base : Bases(-10, -2)) {
        bases.push_back(base);
    }
    return {-9999, 99999, bases};
}

QString Decimal(std::int32_t value) {
    return QString::fromStdString(conversion::IntegerToText(value));
}

// The checks count characters as code points; a QString counts UTF-16 units.
std::pair<int, int> UnitsOfCharacter(const QString& text, std::size_t position) {
    const auto unitsAt = [&text](qsizetype at) {
        return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate()
                   ? 2
                   : 1;
    };
    qsizetype at = 0;
    for (std::size_t skipped = 0; skipped < position && at < text.size(); ++skipped) {
        at += unitsAt(at);
    }
    return {static_cast<int>(at), at < text.size() ? unitsAt(at) : 0};
}

bool HoldsMoreThanSpaces(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c != u' '; });
}

}  // namespace

SelfCheckWindow::SelfCheckWindow(QWidget* owner)
    : toolkit::OwnedWindow(owner), random_(QRandomGenerator::global()->generate()) {
    setFont(toolkit::UiFont(toolkit::kPracticeTextHeight, false));
    resize(600, 520);
    CreateControls();
    BindKeys();
}

void SelfCheckWindow::CreateControls() {
    auto* layout = new QVBoxLayout(this);

    taskText_ = new toolkit::Label(this, QString());
    taskText_->setObjectName(QStringLiteral("task"));
    taskText_->setFont(toolkit::UiFont(toolkit::kTaskTextHeight, true));
    taskText_->setWordWrap(true);
    layout->addWidget(taskText_);

    auto* taskRow = new QHBoxLayout();
    auto* levelCaption = new toolkit::Label(this, QStringLiteral("Рівень:"));
    level_ = new QComboBox(this);
    level_->setObjectName(QStringLiteral("level"));
    level_->addItems(
        {QStringLiteral("Легкий"), QStringLiteral("Середній"), QStringLiteral("Складний")});
    level_->setAccessibleName(QStringLiteral("Рівень"));
    levelCaption->setBuddy(level_);
    newTask_ = new toolkit::Button(this, QStringLiteral("Нове завдання"));
    newTask_->setObjectName(QStringLiteral("newTask"));
    taskRow->addWidget(levelCaption);
    taskRow->addWidget(level_);
    taskRow->addWidget(newTask_);
    taskRow->addStretch();
    layout->addLayout(taskRow);

    table_ = new LearnerTable(this);
    table_->setObjectName(QStringLiteral("table"));
    layout->addWidget(table_, 1);

    verdict_ = new toolkit::Label(this, QString());
    verdict_->setObjectName(QStringLiteral("verdict"));
    verdict_->setTextFormat(Qt::PlainText);
    verdict_->setWordWrap(true);
    verdict_->setMinimumHeight(3 * verdict_->fontMetrics().lineSpacing());
    verdict_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A label with a name of its own is read by that name only: the message goes into its
    // description, which is sent again on every change.
    verdict_->setAccessibleName(QStringLiteral("Висновок"));
    layout->addWidget(verdict_);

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
    close_ = new toolkit::Button(this, QStringLiteral("Закрити"));
    close_->setObjectName(QStringLiteral("close"));
    buttons->addWidget(check_);
    buttons->addWidget(solution_);
    buttons->addStretch();
    buttons->addWidget(close_);
    layout->addLayout(buttons);

    toolkit::SetTabOrder({level_, newTask_, table_, answer_, check_, solution_, close_});
}

void SelfCheckWindow::BindKeys() {
    auto* checkKeys = new QShortcut(this);
    checkKeys->setKeys(QList<QKeySequence>{
        QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter),
        QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter))});
    connect(checkKeys, &QShortcut::activated, this,
            [this] { toolkit::RunGuarded([this] { Check(); }); });
    connect(answer_, &QLineEdit::returnPressed, this,
            [this] { toolkit::RunGuarded([this] { Check(); }); });
    connect(answer_, &QLineEdit::textEdited, this,
            [this] { toolkit::RunGuarded([this] { ClearAnswerMark(); }); });
    check_->OnClick = [this] { Check(); };
    solution_->OnClick = [this] { ShowSolution(); };
    newTask_->OnClick = [this] {
        if (MayReplaceWork()) {
            NewTask();
        }
    };
    table_->OnFull = [this] { Say(kTableFull); };
    close_->OnClick = [this] { close(); };
}

void SelfCheckWindow::SetTask(std::int32_t number, std::int32_t base) {
    hasTask_ = true;
    number_ = number;
    base_ = base;
    shownSolution_ = false;
    countedSolved_ = false;
    countedChecked_ = false;
    checkedRight_ = false;
    setWindowTitle(
        QStringLiteral("Перевір себе: %1 → система %2").arg(Decimal(number), Decimal(base)));
    taskText_->setText(QStringLiteral("Переведіть %1 у систему числення з основою %2.")
                           .arg(Decimal(number), Decimal(base)));
    table_->Reset(base);
    ClearAnswerMark();
    answer_->SetText(QString());
    UpdateBaseNote();
    Say(kHint);
    table_->setFocus(Qt::OtherFocusReason);
}

void SelfCheckWindow::TakeTask(std::optional<std::int32_t> number,
                               std::optional<std::int32_t> base) {
    if (!number || !base || !conversion::HasPositionalNotation(*base)) {
        if (!hasTask_) {
            NewTask();
        }
        return;
    }
    const std::pair task{*number, *base};
    const bool fieldsChanged = fieldsTask_ != task;
    fieldsTask_ = task;
    if (hasTask_ && (!fieldsChanged || task == std::pair{number_, base_})) {
        return;
    }
    if (!hasTask_ || MayReplaceWork()) {
        SetTask(*number, *base);
    }
}

bool SelfCheckWindow::MayReplaceWork() {
    table_->CommitEdit();
    const bool written = table_->AnyRowWritten() || HoldsMoreThanSpaces(answer_->text());
    return checkedRight_ || !written || toolkit::AskToGoOn(kReplaceWork);
}

SelfCheckWindow::Level SelfCheckWindow::ChosenLevel() const {
    switch (level_->currentIndex()) {
        case 1:
            return Level::Medium;
        case 2:
            return Level::Hard;
        default:
            return Level::Easy;
    }
}

void SelfCheckWindow::NewTask() {
    const LevelRange range = RangeOf(ChosenLevel());
    std::int32_t number = 0;
    std::int32_t base = 0;
    do {
        number = random_.bounded(range.lowest, range.highest + 1);
        base = range.bases[random_.bounded(static_cast<quint32>(range.bases.size()))];
    } while (hasTask_ && number == number_ && base == base_);
    SetTask(number, base);
}

void SelfCheckWindow::Check() {
    if (!hasTask_) {
        return;
    }
    table_->CommitEdit();
    table_->ClearMark();
    ClearAnswerMark();
    const bool tableWritten = table_->AnyRowWritten();
    const bool answered = HoldsMoreThanSpaces(answer_->text());
    if (tableWritten || answered) {
        CountChecked();
    }
    if (tableWritten && !CheckTable()) {
        return;
    }
    if (answered && !CheckAnswerField()) {
        return;
    }
    if (!answered) {
        Say(tableWritten ? kWorkingRightNoAnswer : kNothingWritten);
        return;
    }
    CountSolved();
}

bool SelfCheckWindow::CheckTable() {
    const auto check = conversion::CheckWorking(number_, base_, table_->Rows());
    if (check.verdict == conversion::WorkingVerdict::Correct) {
        return true;
    }
    const QString message = QString::fromStdString(check.message);
    const int row = static_cast<int>(check.row);
    const int column = conversion::LearnerColumnIndex(check.column);
    table_->Mark(row, column, message);
    Say(message);
    table_->setCurrentCell(row, column);
    table_->scrollToItem(table_->item(row, column));
    table_->setFocus(Qt::OtherFocusReason);
    return false;
}

bool SelfCheckWindow::CheckAnswerField() {
    const auto check = conversion::CheckAnswer(number_, base_, answer_->text().toStdString());
    using conversion::AnswerVerdict;
    switch (check.verdict) {
        case AnswerVerdict::Correct:
            return true;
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

void SelfCheckWindow::MarkAnswer(const QString& message, std::optional<std::size_t> position) {
    answer_->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid %1; }")
                               .arg(self_check::kMistakeColour.name()));
    answerMark_ = answer_->addAction(self_check::MistakeIcon(), QLineEdit::TrailingPosition);
    answerMark_->setText(QStringLiteral("Помилка"));
    answerMark_->setToolTip(message);
    answer_->setAccessibleDescription(message);
    Say(message);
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
        answer_->removeAction(answerMark_);
        delete answerMark_;
        answerMark_ = nullptr;
        answer_->setStyleSheet(QString());
    }
    answer_->setAccessibleDescription(baseNote_ ? baseNote_->text() : QString());
}

// A hidden label is still read out, so the note exists only while it applies.
void SelfCheckWindow::UpdateBaseNote() {
    const bool needed = conversion::HasMultiCharacterDigits(base_);
    if (needed && !baseNote_) {
        baseNote_ = new toolkit::Label(this, kSpacedDigits);
        baseNote_->setObjectName(QStringLiteral("baseNote"));
        answerRow_->addWidget(baseNote_);
    } else if (!needed && baseNote_) {
        delete baseNote_;
        baseNote_ = nullptr;
    }
    answer_->setAccessibleDescription(baseNote_ ? baseNote_->text() : QString());
}

// A task counts once the learner has checked something written for it.
void SelfCheckWindow::CountChecked() {
    if (!countedChecked_) {
        countedChecked_ = true;
        ++tasks_;
    }
}

void SelfCheckWindow::CountSolved() {
    checkedRight_ = true;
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
    if (countedSolved_) {
        countedSolved_ = false;
        --solved_;
    }
    if (OnShowSolution) {
        OnShowSolution(number_, base_);
    }
}

void SelfCheckWindow::Say(const QString& message) {
    verdict_->setText(message);
    if (verdict_->accessibleDescription() == message) {
        // The same verdict again is still news to the learner who asked.
        QAccessibleEvent event(verdict_, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    } else {
        verdict_->setAccessibleDescription(message);
    }
}

}  // namespace self_check

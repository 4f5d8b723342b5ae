/*
 * A row of three captioned text fields that reports edits through one callback, and a label for
 * the message shown when the row makes no task. Edits in any field pass through Changed, which
 * Fill silences while it writes the texts. Read and IsEmpty look at the fields afresh at each
 * call, so no copy of the texts has to be kept in step.
 */
#include "explanation/task_row.h"

#include <QHBoxLayout>
#include <QLabel>

namespace explanation {

TaskRow::TaskRow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("taskRow"));
    // The layout has to exist before the first AddField, which adds to it through layout(); the
    // order of those calls is the order on screen.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    number_ =
        AddField(QStringLiteral("Число"), QStringLiteral("taskNumber"), QStringLiteral("Число"));
    fromBase_ = AddField(QStringLiteral("з основи"), QStringLiteral("taskFromBase"),
                         QStringLiteral("З основи"));
    toBase_ = AddField(QStringLiteral("в основу"), QStringLiteral("taskToBase"),
                       QStringLiteral("В основу"));
    // The other fields keep a stretch of 0, so spare width goes to the number.
    row->setStretchFactor(number_, 3);
    QWidget::setTabOrder(number_, fromBase_);
    QWidget::setTabOrder(fromBase_, toBase_);
}

toolkit::Edit* TaskRow::AddField(const QString& caption, const QString& name,
                                 const QString& spoken) {
    auto* label = new toolkit::Label(this, caption);
    auto* field = new toolkit::Edit(this);
    field->setObjectName(name);
    field->setAccessibleName(spoken);
    label->setBuddy(field);
    field->OnChange = [this] { Changed(); };
    layout()->addWidget(label);
    layout()->addWidget(field);
    return field;
}

void TaskRow::Changed() {
    // An empty OnChange is skipped, as calling it would throw.
    if (!filling_ && OnChange) {
        OnChange();
    }
}

void TaskRow::Fill(const conversion::TaskTexts& texts) {
    // Without the flag, a listener could read a half-filled row: putting 255, 10, 16 over 7, 2, 8
    // would pass through 255 from base 2.
    filling_ = true;
    number_->SetText(QString::fromStdString(texts.number));
    fromBase_->SetText(QString::fromStdString(texts.fromBase));
    toBase_->SetText(QString::fromStdString(texts.toBase));
    filling_ = false;
}

conversion::TaskRead TaskRow::Read() const {
    return conversion::ReadTask(number_->Text().toStdString(), fromBase_->Text().toStdString(),
                                toBase_->Text().toStdString());
}

bool TaskRow::IsEmpty() const {
    return number_->IsEmpty() && fromBase_->IsEmpty() && toBase_->IsEmpty();
}

TaskError::TaskError(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("error"));
    // A label with a name of its own is read by that name only: the message is its description.
    setAccessibleName(QStringLiteral("Помилка"));
    // Keeps a message with "<" in it from being taken for rich text.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
}

void TaskError::Say(const QString& message) {
    setText(message);
    setAccessibleDescription(message);
}

}  // namespace explanation

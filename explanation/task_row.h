#pragma once

#include "conversion/task_row.h"
#include "toolkit/toolkit.h"

#include <QLabel>
#include <QWidget>

#include <functional>

namespace explanation {

// «Число» [field] «з основи» [field] «в основу» [field]: the task the explanation works out,
// typed by the learner or put there by a Result of the main window.
class TaskRow : public QWidget {
  public:
    explicit TaskRow(QWidget* parent);

    // After each change the learner makes to any of the three texts.
    std::function<void()> OnChange;

    // The three texts at once, as one change that raises no OnChange.
    void Fill(const conversion::TaskTexts& texts);
    conversion::TaskRead Read() const;
    bool IsEmpty() const;

    toolkit::Edit* NumberField() const { return number_; }
    toolkit::Edit* FromBaseField() const { return fromBase_; }
    toolkit::Edit* ToBaseField() const { return toBase_; }

  private:
    toolkit::Edit* AddField(const QString& caption, const QString& name, const QString& spoken);
    void Changed();

    toolkit::Edit* number_ = nullptr;
    toolkit::Edit* fromBase_ = nullptr;
    toolkit::Edit* toBase_ = nullptr;
    bool filling_ = false;
};

// Where the row makes no task: the one message that says why, read out as «Помилка» with the
// message as its description, announced again whenever the message changes.
class TaskError : public QLabel {
  public:
    explicit TaskError(QWidget* parent);
    // Qt sends the description's change to the readers.
    void Say(const QString& message);
};

}  // namespace explanation

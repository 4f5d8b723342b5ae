#pragma once

#include "toolkit/toolkit.h"

#include <QRandomGenerator>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QHBoxLayout;

namespace self_check {

class LearnerTable;

// «Перевір себе»: the learner fills in the division table and the answer for a task, and the
// window names the first mistake.
class SelfCheckWindow : public toolkit::OwnedWindow {
    Q_OBJECT

  public:
    enum class Level { Easy, Medium, Hard };

    explicit SelfCheckWindow(QWidget* owner);

    // «Показати розв'язок» hands the task on, as the number and the base.
    std::function<void(std::int32_t, std::int32_t)> OnShowSolution;

    // The base has a positional notation. The table and the answer start empty.
    void SetTask(std::int32_t number, std::int32_t base);
    // The task the owner's fields make, when they make one that is not the task set and they
    // have changed since the last call (asking first when that would lose written work); a new
    // task when they make none and none is set. Otherwise the task and its work are kept.
    void TakeTask(std::optional<std::int32_t> number, std::optional<std::int32_t> base);
    // A random task at the chosen level, other than the one set.
    void NewTask();
    void SetSeed(quint32 seed) { random_.seed(seed); }

    void Check();
    void ShowSolution();

    bool HasTask() const { return hasTask_; }
    std::int32_t Number() const { return number_; }
    std::int32_t Base() const { return base_; }

  private:
    void CreateControls();
    void BindKeys();
    void Say(const QString& message);
    bool CheckTable();
    bool CheckAnswerField();
    void MarkAnswer(const QString& message, std::optional<std::size_t> position);
    void ClearAnswerMark();
    void UpdateBaseNote();
    void CountSolved();
    void CountChecked();
    // Nothing unsolved is written, or the learner agrees to lose it.
    bool MayReplaceWork();
    Level ChosenLevel() const;

    toolkit::Label* taskText_ = nullptr;
    QComboBox* level_ = nullptr;
    toolkit::Button* newTask_ = nullptr;
    LearnerTable* table_ = nullptr;
    toolkit::Label* verdict_ = nullptr;
    QHBoxLayout* answerRow_ = nullptr;
    toolkit::Edit* answer_ = nullptr;
    toolkit::Label* baseNote_ = nullptr;
    QAction* answerMark_ = nullptr;
    toolkit::Button* check_ = nullptr;
    toolkit::Button* solution_ = nullptr;
    toolkit::Button* close_ = nullptr;

    QRandomGenerator random_;
    bool hasTask_ = false;
    std::int32_t number_ = 0;
    std::int32_t base_ = 0;
    bool shownSolution_ = false;
    bool countedSolved_ = false;
    bool countedChecked_ = false;
    bool checkedRight_ = false;
    std::optional<std::pair<std::int32_t, std::int32_t>> fieldsTask_;
    int tasks_ = 0;
    int solved_ = 0;
};

}  // namespace self_check

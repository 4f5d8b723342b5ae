#pragma once

#include "conversion/tasks.h"
#include "conversion/written_number.h"
#include "toolkit/toolkit.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <utility>

class QComboBox;
class QHBoxLayout;

namespace self_check {

class LearnerTable;

// «Перевір себе»: the learner fills in the table of a task's working (the division, the places or
// the groups, by its topic) and the answer, and the window names the first mistake.
class SelfCheckWindow : public toolkit::OwnedWindow {
    Q_OBJECT

  public:
    explicit SelfCheckWindow(QWidget* owner);

    // «Показати розв'язок» hands a task from decimal on, as the number and the base,
    std::function<void(std::int32_t, std::int32_t)> OnShowSolution;
    // and any other task as the number's value and the two bases.
    std::function<void(std::int32_t number, std::int32_t from, std::int32_t to)> OnShowTask;
    // «Аркуш завдань…»
    std::function<void()> OnShowSheet;

    // The task and its topic agree (conversion::TopicOf). The table and the answer start empty;
    // the window opens.
    void OpenTask(conversion::Topic topic, std::int32_t number, std::int32_t from, std::int32_t to);
    // A task from decimal; the base has a positional notation.
    void SetTask(std::int32_t number, std::int32_t base);
    // The task the owner's fields make, when they make one that is not the task set and they
    // have changed since the last call (asking first when that would lose written work); a new
    // task when they make none and none is set. Otherwise the task and its work are kept.
    void TakeTask(std::optional<std::int32_t> number, std::optional<std::int32_t> base);
    // A random task of the chosen topic at the chosen level, other than the one set.
    void NewTask();
    void SetSeed(std::uint32_t seed) { random_.seed(seed); }

    void Check();
    void ShowSolution();

    bool HasTask() const { return hasTask_; }
    conversion::Topic TaskTopic() const { return task_.topic; }
    std::int32_t Number() const { return task_.number; }
    std::int32_t From() const { return task_.from; }
    // The base converted into.
    std::int32_t Base() const { return task_.to; }

  protected:
    // The table, the answer and the messages at the window's zoom.
    void ApplyZoom() override;

  private:
    void CreateControls();
    void BindKeys();
    void SetTask(const conversion::PracticeTask& task);
    void ResetTable();
    void Say(const QString& message);
    bool CheckTable();
    bool CheckDivision();
    bool CheckPlaces();
    bool CheckGroups();
    void MarkCell(int row, int column, const std::string& message);
    bool CheckAnswerField();
    void MarkAnswer(const QString& message, std::optional<std::size_t> position);
    void ClearAnswerMark();
    void UpdateBaseNote();
    void CountSolved();
    conversion::Topic ChosenTopic() const;
    conversion::Level ChosenLevel() const;
    void CountChecked();
    // Nothing unsolved is written, or the learner agrees to lose it.
    bool MayReplaceWork();

    toolkit::Label* taskText_ = nullptr;
    QComboBox* topic_ = nullptr;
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
    toolkit::Button* sheet_ = nullptr;
    toolkit::Button* close_ = nullptr;

    std::mt19937 random_;
    bool hasTask_ = false;
    conversion::PracticeTask task_;
    conversion::WrittenNumber written_;  // the task's number as the learner reads it
    bool shownSolution_ = false;
    bool countedSolved_ = false;
    bool countedChecked_ = false;
    bool checkedRight_ = false;
    std::optional<std::pair<std::int32_t, std::int32_t>> fieldsTask_;
    int tasks_ = 0;
    int solved_ = 0;
};

}  // namespace self_check

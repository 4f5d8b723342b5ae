#pragma once

#include "toolkit/toolkit.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace explanation {
class ExplanationWindow;
}
namespace self_check {
class SelfCheckWindow;
}
namespace sheet {
class SheetWindow;
}
class QMenu;

// The program's one window: a number and a base in, the digits and every division step out.
class TForm1 : public toolkit::Form {
  public:
    TForm1();

    toolkit::Label* Label1;
    toolkit::Label* Label2;
    toolkit::Label* Label3;
    toolkit::Label* Label4;
    toolkit::Edit* Edit1;
    toolkit::Edit* Edit2;
    toolkit::Edit* Edit3;
    toolkit::Button* Button1;
    toolkit::Button* Button2;
    toolkit::Button* Button3;
    toolkit::Memo* Memo1;

    void Edit1Change();
    void Edit3Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    // F1: the explanation of the last conversion, created on first use.
    void ShowExplanation();
    // Hands a conversion to the explanation window and opens it.
    void ExplainConversion(std::int32_t number, std::int32_t base);

    // F2: the self-check window, created on first use; when open, only raised.
    void ShowSelfCheck();
    // «Перевір себе» in the explanation: its own task where the self-check has that topic.
    void PractiseExplained();
    // F3: the task sheet window, created on first use, its fields kept while the program runs.
    void ShowSheet();

  private:
    void CreateControls();
    void SetTabOrder();
    void BindEvents();
    void SetAccessibleNames();
    bool BothFieldsHoldText() const;

    void WireExplanation();
    void OfferExplanationIn(QWidget* control, QWidget* coordinates,
                            const std::function<QMenu*()>& standardMenu);
    explanation::ExplanationWindow& Explanation();
    self_check::SelfCheckWindow& SelfCheck();
    // The conversion that the trace shows, and the one the explanation shows: they part when
    // the self-check hands over its task.
    void RememberResult(std::int32_t number, std::int32_t base);
    void RememberConversion(std::int32_t number, std::int32_t base);
    void ForgetConversion();

    // What Result last converted, kept for an explanation window not yet created.
    std::optional<std::pair<std::int32_t, std::int32_t>> lastConversion_;
    std::optional<std::pair<std::int32_t, std::int32_t>> traced_;
    explanation::ExplanationWindow* explanation_ = nullptr;

    void BindSelfCheckKey();
    self_check::SelfCheckWindow* selfCheck_ = nullptr;

    void BindSheetKey();
    sheet::SheetWindow* sheet_ = nullptr;
};

// The one instance, from start-up to the end of the program.
extern TForm1* Form1;

#pragma once

#include "toolkit/toolkit.h"

class SelfCheckWindow;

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

    // F2: the self-check window, created on first use; when open, only raised.
    void ShowSelfCheck();

  private:
    void CreateControls();
    void SetTabOrder();
    void BindEvents();
    void SetAccessibleNames();
    bool BothFieldsHoldText() const;
    void BindSelfCheckKey();

    SelfCheckWindow* selfCheck_ = nullptr;
};

// The one instance, from start-up to the end of the program.
extern TForm1* Form1;

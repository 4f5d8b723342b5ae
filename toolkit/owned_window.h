#pragma once

#include "toolkit/controls.h"

class QEvent;
class QObject;

namespace toolkit {

// A side window: a top-level window of its owner's that never keeps the program running,
// closes with its owner and closes on Esc.
class OwnedWindow : public Form {
  public:
    explicit OwnedWindow(QWidget* owner);

    // Un-minimises, shows, raises and activates; the first time, places the window.
    void Open();

  protected:
    // What the window makes ready before each opening.
    virtual void BeforeOpen() {}
    // Where it stands once first shown: by default in the middle of its screen.
    virtual void PlaceWhenFirstShown();

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool shownOnce_ = false;
};

}  // namespace toolkit

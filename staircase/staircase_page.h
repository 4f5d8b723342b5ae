#pragma once

#include "conversion/staircase_layout.h"
#include "conversion/working.h"
#include "staircase/staircase_painting.h"

#include <QWidget>

#include <functional>

class QCheckBox;

namespace staircase {

class StaircaseScrollArea;

// The drawing's tab: the staircase in its scroll area and, under it, the choice to end the
// division once the quotient is smaller than the base. The page is made anew for each
// conversion, so the choice is its owner's to keep. A page out of sight is described at once
// and laid out when it is next shown.
class StaircasePage : public QWidget {
    Q_OBJECT

  public:
    explicit StaircasePage(QWidget* parent = nullptr);

    StaircaseScrollArea* Area() const { return area_; }
    QCheckBox* ShortEndingBox() const { return shortEnding_; }

    // What it draws, ended as chosen; sets the box without calling OnEndingChanged.
    void Show(const conversion::Working& working, ColourOf colourOf,
              conversion::StaircaseEnding ending);

    // The learner turned the box on or off; the drawing follows already.
    std::function<void(conversion::StaircaseEnding)> OnEndingChanged;

    // Until it is first shown, as tall as its divisions will make it, so that a window sized
    // before then opens with room for the drawing.
    QSize sizeHint() const override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    conversion::StaircaseEnding Ending() const;
    void Draw();
    void DrawNow();

    StaircaseScrollArea* area_;
    QCheckBox* shortEnding_;
    conversion::Working working_;
    ColourOf colourOf_;
    bool drawn_ = false;
};

}  // namespace staircase

#pragma once

#include "toolkit/controls.h"

#include <QRect>
#include <QSize>

class QEvent;
class QObject;

namespace toolkit {

// Where a side window's frame of that size stands in the room (its screen's available area):
// beside the owner's frame on a side with space for it, the right first; else on the side with
// more space, as far from the owner as the room allows. Always within the room, and shrunk to it
// where larger.
QRect PlacedBeside(const QRect& owner, QSize frame, const QRect& room);

// A side window: a top-level window of its owner's that never keeps the program running,
// closes with its owner and closes on Esc.
class OwnedWindow : public Form {
  public:
    explicit OwnedWindow(QWidget* owner);

    // Un-minimises, shows, raises and activates; the first time, places the window.
    void Open();

    // The size of its texts and drawings, 1 as made; kept while the window lives.
    double Zoom() const { return zoom_; }

  protected:
    // What the window makes ready before each opening.
    virtual void BeforeOpen() {}
    // Where it stands once first shown: by default beside its owner (PlacedBeside).
    virtual void PlaceWhenFirstShown();
    // From now on Ctrl+plus, Ctrl+minus, Ctrl+0 and Ctrl+wheel anywhere in the window change the
    // zoom, and ApplyZoom shows it.
    void TakeZoomKeys();
    virtual void ApplyZoom() {}

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Zooms(QObject* watched, QEvent* event);

    bool shownOnce_ = false;
    bool zoomKeys_ = false;
    double zoom_ = 1;
};

}  // namespace toolkit

#pragma once

#include "conversion/staircase_layout.h"
#include "conversion/working.h"
#include "staircase/staircase_painting.h"
#include "toolkit/clipboard.h"

#include <QImage>
#include <QScrollArea>
#include <QWidget>

#include <cstddef>

class QContextMenuEvent;
class QPaintEvent;
class QWheelEvent;

namespace staircase {

// The staircase of one conversion, painted from its layout at the size of the widget's font
// times the zoom; the widget takes exactly the drawing's size, so that a scroll area round it
// (StaircaseScrollArea) scrolls it. The zoom is its window's; the context menu copies the
// picture.
class StaircaseView : public QWidget {
    Q_OBJECT

  public:
    explicit StaircaseView(QWidget* parent = nullptr);

    // What it draws, how the division ends, and the colour of each division's mark.
    void Show(const conversion::Working& working, ColourOf colourOf,
              conversion::StaircaseEnding ending = conversion::StaircaseEnding::Full);
    // What a screen reader hears of that drawing, without laying it out.
    void Describe(const conversion::Working& working, conversion::StaircaseEnding ending);
    // Draws nothing.
    void Clear();

    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);
    void ZoomIn();
    void ZoomOut();
    void ResetZoom();

    const conversion::StaircaseLayout& Layout() const { return layout_; }
    // As the widget draws it now, in the widget's coordinates.
    StaircaseLook Look() const;
    // The drawing at the screen's pixel ratio, on the palette's background, shrunk to at most
    // kMostPicturePixels; a null image when there is no memory for it.
    QImage Picture() const;
    static constexpr double kMostPicturePixels = toolkit::kMostPicturePixels;
    // Puts the picture on the clipboard, or says in a box that it could not be made.
    void CopyPicture();

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void Resize();
    void Paint(QPainter& painter) const;

    conversion::StaircaseLayout layout_;
    ColourOf colourOf_;
    double zoom_ = 1;
};

// The view in a scroll area of its own: the wheel scrolls over the whole area; Ctrl+wheel is left
// to the window, which zooms.
class StaircaseScrollArea : public QScrollArea {
    Q_OBJECT

  public:
    explicit StaircaseScrollArea(QWidget* parent = nullptr);

    StaircaseView* View() const { return view_; }

  protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    StaircaseView* view_;
};

}  // namespace staircase

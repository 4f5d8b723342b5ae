#pragma once

#include "conversion/places_layout.h"
#include "conversion/working.h"
#include "drawings/drawing_view.h"

class QPaintDevice;

namespace drawings {

// The layout of the places for the look's font on that device (a widget, a PDF writer).
conversion::PlacesLayout LayOutPlacesFor(const conversion::Working& working, const Look& look,
                                         const QPaintDevice* device);
// Paints it, its top left corner at the painter's origin; no background. A digit, its place, its
// arrow and its term take the colour of the digit's table row.
void PaintPlaces(QPainter& painter, const conversion::PlacesLayout& layout,
                 const conversion::Working& working, const Look& look);

// «Розряди»: the digits large in one row, their places above, an arrow down to each term.
class PlacesView : public DrawingView {
    Q_OBJECT

  public:
    explicit PlacesView(QWidget* parent = nullptr);

    void Show(const conversion::Working& working, ColourOf colourOf);
    const conversion::PlacesLayout& Layout() const { return layout_; }

  protected:
    QSizeF LayOut(const Look& look) override;
    void PaintDrawing(QPainter& painter, const Look& look) const override;
    bool IsEmpty() const override { return layout_.texts.empty(); }

  private:
    conversion::Working working_;
    conversion::PlacesLayout layout_;
};

}  // namespace drawings

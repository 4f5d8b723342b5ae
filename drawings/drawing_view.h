#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QWidget>

#include <cstddef>
#include <functional>

class QContextMenuEvent;
class QKeyEvent;
class QPainter;
class QPaintEvent;
class QWheelEvent;

namespace drawings {

// The colour of a table row's step; the caller's, so that it matches the rest of its window.
using ColourOf = std::function<QColor(std::size_t row)>;

// How a layout becomes a picture: the font of its normal texts, the ink and the step colours.
struct Look {
    QFont font;
    QColor ink;
    ColourOf colourOf;
};

// The font at a fraction of the given font's size: the drawings' small and large texts.
QFont Scaled(const QFont& font, double factor);

// A drawing painted from its layout at the widget's font times the zoom, taking exactly the
// drawing's size, read by a screen reader as a picture with its description. Its zoom is its
// window's; the context menu copies the picture.
class DrawingView : public QWidget {
    Q_OBJECT

  public:
    explicit DrawingView(QWidget* parent);

    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);

    // The drawing at the screen's pixel ratio on the palette's background; null where there is no
    // memory for it.
    QImage Picture() const;
    void CopyPicture();

    QSize sizeHint() const override { return size(); }

  protected:
    // Lays the drawing out for the look, giving its size.
    virtual QSizeF LayOut(const Look& look) = 0;
    // Paints it, its top left corner at the painter's origin, as last laid out.
    virtual void PaintDrawing(QPainter& painter, const Look& look) const = 0;
    virtual bool IsEmpty() const = 0;

    // After the drawing or its colours changed.
    void Redraw();
    void SetColours(ColourOf colourOf) { colourOf_ = std::move(colourOf); }
    Look CurrentLook() const;

    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void Paint(QPainter& painter) const;

    ColourOf colourOf_;
    double zoom_ = 1;
};

}  // namespace drawings

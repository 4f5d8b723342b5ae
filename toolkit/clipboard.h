#pragma once

#include <functional>

class QColor;
class QImage;
class QPainter;
class QPoint;
class QWidget;

namespace toolkit {

// Shrunk to this, a copied picture is still sharper than any screen, and never takes a gigabyte.
inline constexpr double kMostPicturePixels = 16'000'000;

// The widget's picture at the screen's pixel ratio, its points the same pixels as on the screen,
// shrunk to at most kMostPicturePixels: `paint` draws the widget as at its own size, the painter
// already scaled. A null image where there is no memory for it.
QImage WidgetPicture(const QWidget& widget, const std::function<void(QPainter&)>& paint);

// Hands the image to the clipboard as it is: each program that pastes it asks for the format it
// wants, so no encoding happens in the click. A null image, which is what an image too large for
// the memory left comes to, leaves the clipboard as it was and says so in the error box.
void CopyImage(const QImage& image);

// A drawing's context menu at `at`: «Копіювати малюнок», which calls `copy` (guarded), enabled
// where there is something to copy.
void OfferPictureCopy(QWidget& drawing, const QPoint& at, bool enabled,
                      const std::function<void()>& copy);

// The style's focus frame round the whole widget, on the background it is painted on.
void PaintFocusFrame(QPainter& painter, const QWidget& widget, const QColor& background);

}  // namespace toolkit

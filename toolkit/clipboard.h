#pragma once

#include <functional>

class QImage;
class QPainter;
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

}  // namespace toolkit

#pragma once

class QImage;

namespace toolkit {

// Hands the image to the clipboard as it is: each program that pastes it asks for the format it
// wants, so no encoding happens in the click. A null image, which is what an image too large for
// the memory left comes to, leaves the clipboard as it was and says so in the error box.
void CopyImage(const QImage& image);

}  // namespace toolkit

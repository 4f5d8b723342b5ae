/*
 * Turns key presses and wheel turns into zoom steps and applies them to a factor or pixel size,
 * holding no state: the caller keeps the zoom.
 */
#include "toolkit/zoom.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace toolkit {

ZoomKey ZoomKeyOf(const QKeyEvent& event) {
    // Shift is ignored because many layouts need it to type plus; Ctrl+Alt+plus still gives None.
    const auto modifiers = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (modifiers != Qt::ControlModifier) {
        return ZoomKey::None;
    }
    switch (event.key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return ZoomKey::In;
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            return ZoomKey::Out;
        case Qt::Key_0:
            return ZoomKey::Reset;
        default:
            return ZoomKey::None;
    }
}

ZoomKey ZoomKeyOf(const QWheelEvent& event) {
    if (!(event.modifiers() & Qt::ControlModifier)) {
        return ZoomKey::None;
    }
    // A purely horizontal turn has y 0 and gives None.
    const int steps = event.angleDelta().y();
    return steps > 0 ? ZoomKey::In : steps < 0 ? ZoomKey::Out : ZoomKey::None;
}

double Zoomed(double zoom, ZoomKey key) {
    switch (key) {
        case ZoomKey::In:
            // From 3.8 this gives 4, not 4.75; a step out then gives 3.2, not 3.8.
            return std::min(zoom * kZoomStep, kMostZoom);
        case ZoomKey::Out:
            return std::max(zoom / kZoomStep, kLeastZoom);
        case ZoomKey::Reset:
            return 1;
        case ZoomKey::None:
            break;
    }
    return zoom;
}

int ZoomedPixels(int pixels, double zoom) {
    // 11 at 1.25 is 13.75, so 14; 1 at 0.33 rounds to 0 and becomes 1.
    return std::max(1, static_cast<int>(std::lround(pixels * zoom)));
}

}  // namespace toolkit

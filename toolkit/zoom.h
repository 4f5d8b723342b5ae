#pragma once

class QKeyEvent;
class QWheelEvent;

namespace toolkit {

// A window's zoom goes in steps of a quarter, from a third of the size to four times it.
inline constexpr double kZoomStep = 1.25;
inline constexpr double kLeastZoom = 0.33;
inline constexpr double kMostZoom = 4;

enum class ZoomKey { None, In, Out, Reset };

// Ctrl with any of the layouts' ways to type plus, minus and 0, on the keypad too.
ZoomKey ZoomKeyOf(const QKeyEvent& event);
// Ctrl+wheel: away from the user zooms in.
ZoomKey ZoomKeyOf(const QWheelEvent& event);

// The zoom after the key, kept within kLeastZoom..kMostZoom.
double Zoomed(double zoom, ZoomKey key);

// A pixel size at the zoom, never below one pixel.
int ZoomedPixels(int pixels, double zoom);

}  // namespace toolkit

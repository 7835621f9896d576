#pragma once
// The one place that converts the window's unit, 1/1440 inch ("twips"), to Qt's
// device-independent pixels: 15 units a pixel, as at 96 dots per inch.
#include <cmath>

namespace units {

inline constexpr float kTwipsPerPixel = 15.0f;

inline constexpr double ToPixels(double twips) {
    return twips / kTwipsPerPixel;
}
inline constexpr float ToTwips(double pixels) {
    return static_cast<float>(pixels * kTwipsPerPixel);
}
// Rounded to whole pixels, for widget geometry.
inline int ToPixelsRounded(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

}  // namespace units

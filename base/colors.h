#pragma once
// The colours the window's own procedures give the controls. Plain RGB values
// (rgb.h); a host converts them to its own colour type.
#include "base/rgb.h"

namespace colors {

inline constexpr RgbColor kWindow{229, 229, 229};
inline constexpr RgbColor kWindowText{0, 0, 64};
inline constexpr RgbColor kNeutral{240, 240, 240};
inline constexpr RgbColor kHover{200, 204, 255};
inline constexpr RgbColor kPending{255, 192, 192};
inline constexpr RgbColor kCompleted{192, 255, 192};
inline constexpr RgbColor kNoAssistance{0, 0, 64};
inline constexpr RgbColor kSosAsked{0, 0, 255};
inline constexpr RgbColor kSolutionAsked{255, 0, 0};
inline constexpr RgbColor kButtonFace{224, 224, 224};
inline constexpr RgbColor kWhite{255, 255, 255};
inline constexpr RgbColor kFrameText{128, 128, 128};
inline constexpr RgbColor kBoxText{0, 0, 128};
inline constexpr RgbColor kLogo{192, 192, 192};

// Colours compare by their RGB value alone.
inline constexpr bool Same(RgbColor a, RgbColor b) {
    return a == b;
}

}  // namespace colors

#pragma once
// The colours the window's own procedures give the controls.
#include <QColor>

namespace colors {

inline const QColor kWindow{229, 229, 229};
inline const QColor kWindowText{0, 0, 64};
inline const QColor kNeutral{240, 240, 240};
inline const QColor kHover{200, 204, 255};
inline const QColor kPending{255, 192, 192};
inline const QColor kCompleted{192, 255, 192};
inline const QColor kNoAssistance{0, 0, 64};
inline const QColor kSosAsked{0, 0, 255};
inline const QColor kSolutionAsked{255, 0, 0};
inline const QColor kButtonFace{224, 224, 224};
inline const QColor kWhite{255, 255, 255};
inline const QColor kFrameText{128, 128, 128};
inline const QColor kBoxText{0, 0, 128};
inline const QColor kLogo{192, 192, 192};

// Colours compare by their RGB value alone, whatever the colour's kind.
inline bool Same(const QColor& a, const QColor& b) {
    return a.rgb() == b.rgb();
}

}  // namespace colors

#pragma once
// Places a widget from a rectangle in 1/1440 inch (every edge rounded to whole pixels).
#include <QWidget>
#include <algorithm>

#include "base/units.h"

inline void PlaceTwips(QWidget* w, float left, float top, float width, float height) {
    const int x = units::ToPixelsRounded(left);
    const int y = units::ToPixelsRounded(top);
    w->setGeometry(x, y, std::max(0, units::ToPixelsRounded(width)), std::max(0, units::ToPixelsRounded(height)));
}

// A font of `points`, the face and style of `base`; sizes of 0 or less are never set.
inline QFont SizedFont(const QFont& base, float points) {
    QFont f = base;
    if (points > 0) f.setPointSizeF(points);
    return f;
}

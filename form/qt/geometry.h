#pragma once
// Places a widget from a rectangle in 1/1440 inch (every edge rounded once to whole
// pixels, so that controls placed side by side touch).
#include <QWidget>
#include <algorithm>

#include "layout/layout.h"

inline void PlaceTwips(QWidget* w, float left, float top, float width, float height) {
    const layout::PixelRect r = layout::ToPixelEdges({left, top, width, height});
    w->setGeometry(r.left, r.top, r.width, r.height);
}

// A font of `points`, the face and style of `base`; sizes of 0 or less are never set.
inline QFont SizedFont(const QFont& base, float points) {
    QFont f = base;
    if (points > 0) f.setPointSizeF(points);
    return f;
}

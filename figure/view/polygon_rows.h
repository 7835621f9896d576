#pragma once
// The pixels of an aliased fill of a convex polygon, row by row: those whose centres
// lie inside it. A canvas that writes its own pixels fills with them, alone or in one
// pass with the background under the fill (Canvas::FillRectAndPolygons), so both
// ways give the same pixels.
#include <vector>

#include "figure/view/points.h"

namespace kview {

// Whether the closed polygon is convex and goes round once (no star, no fold);
// repeated vertices and straight corners allowed. Fewer than three vertices are not.
bool IsConvexPolygon(const Point* points, int count);

// One row's pixels: [x0, x1), none when x1 <= x0.
struct RowSpan {
    int x0 = 0;
    int x1 = 0;
};

// The pixels of each row in [top, bottom) whose centres (x + 0.5, row + 0.5) lie in
// the convex polygon (`points` in the rows' pixels; a centre on the left edge counts
// in, one on the right edge out, a corner alone on its row none): (*spans)[i] for
// row top + i.
void ConvexPolygonRows(const Point* points, int count, int top, int bottom,
                       std::vector<RowSpan>* spans);

}  // namespace kview

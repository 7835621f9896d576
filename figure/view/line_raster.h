#pragma once
// LineRaster: the figure's own strokes, one device pixel wide and antialiased, drawn
// in an opaque colour straight into a buffer of 32-bit pixels (0xAARRGGBB,
// premultiplied; an opaque buffer's pixels keep their alpha at 255). A host's canvas
// uses it where its platform would blend one pixel at a time: segments, polygon
// outlines, circles and arcs are most of what a revealed figure draws.
//
// Coordinates are device pixels, x to the right and y down; pixel (i, j) covers
// [i, i + 1) × [j, j + 1), its centre at (i + 0.5, j + 0.5). A line through pixel
// centres along a row covers exactly that row.
//
// The look is that of the usual one-pixel antialiased stroker: along its major axis a
// line puts one pixel's worth of ink in each column (or row), split between the two
// pixels nearest to it by their distance across; its ends are flat and cut the end
// pixels by how much of them they cover. A circle or an arc is the same, column by
// column where it runs flatter than 45º, row by row elsewhere. A polygon's corners are
// painted once, by the side that covers them most.
//
// Every pixel's value is computed from the shape's own geometry alone: the clip only
// says which pixels are written. Painting the same shapes under any clip therefore
// gives, inside that clip, the pixels of the unclipped paint; a repaint of part of an
// image matches the full repaint. Nothing is written outside the clip nor outside the
// buffer, whatever the coordinates (huge, infinite or NaN ones draw nothing or part).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "figure/view/points.h"

namespace kview {

class LineRaster {
  public:
    // `pixels`: the top left pixel of a buffer of `width` × `height` pixels whose rows
    // lie `strideBytes` apart. Everything of it may be drawn on until SetClip.
    LineRaster(std::uint32_t* pixels, std::ptrdiff_t strideBytes, int width, int height);

    // Draws only inside these rectangles (device pixels; they must not overlap, or a
    // pixel in two of them is blended twice), intersected with the buffer.
    void SetClip(const std::vector<IntRect>& rects);
    const std::vector<IntRect>& Clip() const { return clip_; }

    // `color`'s alpha is ignored: the strokes are opaque.
    void StrokeSegment(Point a, Point b, Color color) const;
    // The closed outline through `count` vertices (the last joined back to the first).
    void StrokePolygon(const Point* points, int count, Color color) const;
    void StrokeCircle(Point centre, double radius, Color color) const;
    // From `startDegrees` turning `sweepDegrees`, counter-clockwise on the screen when
    // positive; a whole circle from 360º either way.
    void StrokeArc(Point centre, double radius, double startDegrees, double sweepDegrees,
                   Color color) const;
    // The same arc in dashes `dash` pixels long and `gap` apart, laid from its start the
    // way it turns, and measured as the usual one-pixel stroker measures a dash: one
    // pixel of pattern for each column (or row) it crosses, whatever its slope. Each
    // pixel is the solid arc's, times the share of its column (or row) the dashes
    // cover: a dash's ends are soft and flat, as the arc's own.
    void StrokeDashedArc(Point centre, double radius, double startDegrees, double sweepDegrees,
                         double dash, double gap, Color color) const;

  private:
    std::uint32_t* pixels_;
    std::ptrdiff_t stride_;  // in bytes
    int width_;
    int height_;
    std::vector<IntRect> clip_;
};

}  // namespace kview

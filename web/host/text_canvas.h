#pragma once
// What a picture box asks of the page's 2D canvas: a drawing that stays until it is
// drawn over, text measured and drawn in a CSS font, filled rectangles and one-pixel
// lines. Lengths in CSS pixels from the canvas's top-left corner. The page implements
// it over a <canvas> (dom_canvas.h); tests implement it with fixed metrics.
#include <string>
#include <string_view>

#include "text/markup/surface.h"

namespace webhost {

class TextCanvas {
  public:
    virtual ~TextCanvas() = default;

    // A new size keeps what is drawn at its place; new area is `back`.
    virtual void Resize(int width, int height, SurfaceColor back) = 0;
    virtual void Fill(SurfaceColor color) = 0;
    virtual void SetFont(const std::string& css) = 0;
    // The advance of `text` in the current font, no kerning.
    virtual double MeasureText(std::u16string_view text) = 0;
    virtual void FillText(std::u16string_view text, double x, double baseline,
                          SurfaceColor color) = 0;
    virtual void FillRect(double x, double y, double width, double height, SurfaceColor color) = 0;
    virtual void StrokeLine(double x1, double y1, double x2, double y2, SurfaceColor color) = 0;
};

}  // namespace webhost

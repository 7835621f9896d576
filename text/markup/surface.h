#pragma once
// The picture-box operations the two markup renderers draw through, and nothing
// more. Positions and lengths in 1/1440 inch, measured from the box's top-left
// corner, y downwards; font sizes in points. Texts are UTF-16, indexed and measured
// in UTF-16 code units. The Qt picture box implements it for the window; the tests
// use a recording surface with fixed, simple metrics. Plain C++: no Qt here.
#include <optional>
#include <string>
#include <string_view>

#include "base/rgb.h"

// An opaque RGB colour, as every control of the window takes it.
using SurfaceColor = RgbColor;

class PictureSurface {
  public:
    virtual ~PictureSurface() = default;

    // Clears to the back colour; the pen goes to (0, 0).
    virtual void Cls() = 0;
    // Draws `text` with the top-left of its cell at the pen, in the current font and
    // ForeColor; CurrentX grows by its width. A carriage return in it breaks the line.
    virtual void Print(std::u16string_view text) = 0;
    // "Print" of nothing: CurrentX = 0, CurrentY grows by one line of the current font.
    virtual void PrintLine() = 0;
    // A solid line one pixel wide, in `color` or else ForeColor; the pen ends at (x2, y2).
    virtual void Line(float x1, float y1, float x2, float y2,
                      std::optional<SurfaceColor> color = std::nullopt) = 0;
    virtual float TextWidth(std::u16string_view text) = 0;
    virtual float TextHeight(std::u16string_view text) = 0;
    virtual float ScaleWidth() const = 0;
    virtual float ScaleHeight() const = 0;

    virtual float CurrentX() const = 0;
    virtual float CurrentY() const = 0;
    virtual void SetCurrentX(float x) = 0;
    virtual void SetCurrentY(float y) = 0;

    virtual std::u16string FontName() const = 0;
    virtual void SetFontName(std::u16string_view name) = 0;
    virtual float FontSize() const = 0;
    virtual void SetFontSize(float points) = 0;
    virtual bool FontBold() const = 0;
    virtual void SetFontBold(bool on) = 0;
    virtual bool FontItalic() const = 0;
    virtual void SetFontItalic(bool on) = 0;
    virtual bool FontUnderline() const = 0;
    virtual void SetFontUnderline(bool on) = 0;
    virtual SurfaceColor ForeColor() const = 0;
    virtual void SetForeColor(SurfaceColor color) = 0;
    virtual bool AutoRedraw() const = 0;
    virtual void SetAutoRedraw(bool on) = 0;
};

#pragma once
// A picture box in the page: the picture-box operations over a TextCanvas, with the
// desktop box's rules: positions in 1/1440 inch (15 a CSS pixel), a text measured as
// the sum of its characters' advances, the lines and ascent of faces.h, a carriage
// return breaking the line, a new back colour erasing the box. It keeps the pieces of
// text printed since the last erase, which the page gives screen readers as the
// box's plain text. Plain C++: the page's canvas is behind TextCanvas. PictureSurface
// is a virtual base, as the window's picture control takes it.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/markup/surface.h"
#include "web/host/faces.h"
#include "web/host/text_canvas.h"

namespace webhost {

class CanvasSurface : public virtual PictureSurface {
  public:
    explicit CanvasSurface(TextCanvas& canvas);

    // The box's size in CSS pixels; what is drawn stays.
    void Resize(int width, int height);
    int PixelWidth() const { return width_; }
    int PixelHeight() const { return height_; }

    SurfaceColor BackColor() const { return back_; }
    // Another back colour erases the box (the pen stays where it is).
    void SetBackColor(SurfaceColor color);

    // Every non-empty Print since the last erase, as given.
    const std::vector<std::u16string>& PrintedPieces() const { return printed_; }
    // Called after each change of Printed.
    std::function<void()> onPrintedChanged;

    // PictureSurface
    void Cls() override;
    void Print(std::u16string_view text) override;
    void PrintLine() override;
    void Line(float x1, float y1, float x2, float y2,
              std::optional<SurfaceColor> color = std::nullopt) override;
    float TextWidth(std::u16string_view text) override;
    float TextHeight(std::u16string_view text) override;
    float ScaleWidth() const override;
    float ScaleHeight() const override;
    float CurrentX() const override { return x_; }
    float CurrentY() const override { return y_; }
    void SetCurrentX(float x) override { x_ = x; }
    void SetCurrentY(float y) override { y_ = y; }
    std::u16string FontName() const override { return fontName_; }
    void SetFontName(std::u16string_view name) override;
    float FontSize() const override { return fontSize_; }
    void SetFontSize(float points) override;
    bool FontBold() const override { return bold_; }
    void SetFontBold(bool on) override;
    bool FontItalic() const override { return italic_; }
    void SetFontItalic(bool on) override;
    bool FontUnderline() const override { return underline_; }
    void SetFontUnderline(bool on) override { underline_ = on; }
    SurfaceColor ForeColor() const override { return fore_; }
    void SetForeColor(SurfaceColor color) override { fore_ = color; }
    bool AutoRedraw() const override { return autoRedraw_; }
    void SetAutoRedraw(bool on) override { autoRedraw_ = on; }

  private:
    // The current face's advances, measured once a character.
    struct FaceState {
        std::string css;
        LineMetrics metrics;
        std::unordered_map<char16_t, double> advances;
    };
    FaceState& Current();
    void FontChanged() { current_ = nullptr; }
    double Advance(std::u16string_view piece);  // CSS pixels, no carriage return
    void UseFont(const FaceState& face);
    void Changed();

    TextCanvas& canvas_;
    int width_ = 0, height_ = 0;
    SurfaceColor back_{255, 255, 255};
    SurfaceColor fore_{0, 0, 0};
    std::u16string fontName_ = u"Comic Sans MS";
    float fontSize_ = 8.25f;
    bool bold_ = false, italic_ = false, underline_ = false, autoRedraw_ = false;
    float x_ = 0, y_ = 0;
    std::vector<std::u16string> printed_;

    std::map<std::string, FaceState> faces_;
    FaceState* current_ = nullptr;
    std::string canvasFont_;  // the font last given to the canvas
};

}  // namespace webhost

#pragma once
// A TextCanvas over a <canvas> of the page, drawn at the screen's device pixel ratio
// and sized in CSS pixels. The page's JavaScript holds the canvases in
// Module.kvCanvases; this side keeps the index.
#include <emscripten/val.h>

#include "web/host/text_canvas.h"

namespace webhost {

class DomCanvas : public TextCanvas {
  public:
    explicit DomCanvas(emscripten::val canvas);

    int Handle() const { return handle_; }

    void Resize(int width, int height, SurfaceColor back) override;
    void Fill(SurfaceColor color) override;
    void SetFont(const std::string& css) override;
    double MeasureText(std::u16string_view text) override;
    void FillText(std::u16string_view text, double x, double baseline, SurfaceColor color) override;
    void FillRect(double x, double y, double width, double height, SurfaceColor color) override;
    void StrokeLine(double x1, double y1, double x2, double y2, SurfaceColor color) override;

  private:
    int handle_;
};

}  // namespace webhost

// The page's program: the window's picture boxes laid out over the viewport as the
// window lays them out over the screen, the logo and the two text boxes drawn by the
// window's own procedures.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/val.h>

#include <memory>
#include <string>

#include "layout/layout.h"
#include "text/markup/renderers.h"
#include "web/host/canvas_surface.h"
#include "web/host/dom_controls.h"

using emscripten::val;

namespace {

std::u16string FromUtf8(std::string_view s) {
    std::u16string out;
    for (std::size_t k = 0; k < s.size();) {
        const auto b = static_cast<unsigned char>(s[k]);
        char32_t c = b;
        int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        if (extra) c = b & (0x3F >> extra);
        for (int i = 1; i <= extra && k + i < s.size(); ++i) c = (c << 6) | (s[k + i] & 0x3F);
        k += 1 + extra;
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

class SurfaceMeasure : public layout::TextMeasure {
  public:
    explicit SurfaceMeasure(PictureSurface& s) : s_(s) {}
    void SetFontSize(float points) override { s_.SetFontSize(points); }
    float TextWidth(std::string_view text) override { return s_.TextWidth(FromUtf8(text)); }
    float TextHeight(std::string_view text) override { return s_.TextHeight(FromUtf8(text)); }

  private:
    PictureSurface& s_;
};

constexpr SurfaceColor kWindow{229, 229, 229};
constexpr SurfaceColor kBoxText{0, 0, 128};
constexpr SurfaceColor kLogo{192, 192, 192};

struct Page {
    val window = val::global("document").call<val>("getElementById", std::string("kv-window"));
    webhost::WebPictureBox logo{window, "PictLogo"};
    webhost::WebPictureBox hypo{window, "PictHypo"};
    webhost::WebPictureBox donc{window, "PictDonc"};
    bool painted = false;

    Page() {
        for (webhost::WebPictureBox* b : {&logo, &hypo, &donc}) {
            b->SetBackColor(kWindow);
            b->SetFontName(u"Comic Sans MS");
            b->SetFontSize(8.25f);
        }
        logo.SetForeColor(kLogo);
        hypo.SetForeColor(kBoxText);
        donc.SetForeColor(kBoxText);
    }

    void LayOut() {
        const val w = val::global("window");
        const float screenW = w["innerWidth"].as<float>() * 15;
        const float screenH = w["innerHeight"].as<float>() * 15;
        const layout::Window win =
            layout::ApplyWindowLimits({screenW, screenH - 15, 0, 0}, {screenW, screenH});
        val style = window["style"];
        const layout::PixelRect r = layout::ToPixelEdges({0, 0, win.width, win.height});
        style.set("width", std::to_string(r.width) + "px");
        style.set("height", std::to_string(r.height) + "px");

        SurfaceMeasure mh(hypo), md(donc), ml(logo);
        layout::Measures m{mh, md, ml};
        const layout::Inputs in{win.width, win.height, win.width, win.height, 375};
        const layout::Placement p = layout::ComputePlacement(in, m);
        auto place = [](webhost::WebPictureBox& b, const layout::Rect& rect) {
            b.Move(rect.left, rect.top, rect.width, rect.height);
        };
        place(hypo, p.pictHypo);
        place(donc, p.pictDonc);
        place(logo, p.logo);

        PictureSurface& l = logo;
        l.SetFontSize(p.logoFont);
        SurfaceMeasure lm(l);
        const layout::LogoDrawing d =
            layout::ComputeLogo(l.ScaleWidth(), l.ScaleWidth(), l.ScaleHeight(), lm);
        l.Cls();
        for (std::size_t i = 1; i < d.line1.size(); ++i)
            l.Line(d.line1[i - 1].x, d.line1[i - 1].y, d.line1[i].x, d.line1[i].y);
        for (std::size_t i = 1; i < d.line2.size(); ++i)
            l.Line(d.line2[i - 1].x, d.line2[i - 1].y, d.line2[i].x, d.line2[i].y);
        l.SetCurrentY(d.textY);
        l.SetCurrentX(d.textX);
        l.Print(FromUtf8(layout::kLogoText));

        std::u16string task = u"!$S$BRotations$N$S\r&Le programme se charge.";
        EcritConsigne(hypo, task, 0);
        std::u16string summary = u"Kalvero (0)";
        donc.Cls();
        EcritRésumé(donc, summary, 0);
    }
};

Page* page = nullptr;

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    page->LayOut();
    return EM_FALSE;
}

}  // namespace

int main() {
    page = new Page;
    page->LayOut();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
    EM_ASM({
        requestAnimationFrame(function() {
            performance.mark("kalvero0-first-paint");
            document.body.dataset.ready = "1";
        });
    });
    return 0;
}

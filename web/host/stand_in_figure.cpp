/*
 * Keeps a figure working in the engine while the page gets just a placeholder box. The constructor
 * puts the element in the window and loads the shipped text. After that, figure calls go to the
 * engine object, and calls on place, visibility and stacking are kept in fields or written to the
 * element. The stacking counter is shared by all these figures.
 */
#include "stand_in_figure.h"

#include <cmath>
#include <string>

#include "figure/engine/figure.h"
#include "figures/shipped.h"

using emscripten::val;

namespace webhost {
namespace {

// Only rises, so the figure that asked last has the highest z-index of them all. The first value
// is 1.
int ZCounter() {
    static int z = 0;
    return ++z;
}

// Owns both its element and its engine figure. The getters return what was last set, not what the
// browser laid out.
class StandInFigure : public FigureControl {
  public:
    StandInFigure(int k, val window)
        : element_(val::global("document").call<val>("createElement", std::string("div"))) {
        element_.call<void>("setAttribute", std::string("data-control"),
                            "Figure" + std::to_string(k));
        element_.call<void>("setAttribute", std::string("role"), std::string("img"));
        element_.set("className", std::string("kv-figure"));
        // A div takes no keyboard focus by itself; 0 puts it in the page's tab order.
        element_.set("tabIndex", 0);
        val canvas = val::global("document").call<val>("createElement", std::string("canvas"));
        element_.call<void>("appendChild", canvas);
        window.call<void>("appendChild", element_);
        // With no shipped text for k, nothing is loaded and figure_ stays as constructed.
        if (const std::string_view text = figures::ShippedFigureText(k); !text.empty())
            figure_.Load(text);
        // A new figure thus starts above those made or raised before it.
        ZOrder();
    }
    // The val is only a handle: without this call the div would stay in the page after the object
    // is gone.
    ~StandInFigure() override { element_.call<void>("remove"); }

    void ApplyFigureLines(const std::string& lines) override { figure_.ApplyFigureLines(lines); }
    void UpdateFigure() override { figure_.UpdateFigure(); }
    std::string FigureText() override { return figure_.FigureText(); }
    std::int16_t EvaluateTest(const std::string& line) override {
        return figure_.EvaluateTest(line);
    }
    void SetSavedFigureText(const std::string& text) override { figure_.SetSavedFigureText(text); }

    std::string Tag() const override { return tag_; }
    void SetTag(const std::string& tag) override { tag_ = tag; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override {
        visible_ = visible;
        element_.set("hidden", !visible);
    }
    void ZOrder() override { element_["style"].set("zIndex", std::to_string(ZCounter())); }
    float Left() const override { return left_; }
    float Top() const override { return top_; }
    float Width() const override { return width_; }
    float Height() const override { return height_; }
    void Move(float left, float top, float width, float height) override {
        // The fields keep the exact values given, so reading them back shows no pixel rounding.
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
        // 1440 units an inch over 96 pixels an inch makes 15 a pixel; 100 units are 6.67 and
        // become "7px".
        auto px = [](float twips) { return std::to_string(std::lround(twips / 15)) + "px"; };
        val style = element_["style"];
        style.set("left", px(left));
        style.set("top", px(top));
        style.set("width", px(width));
        style.set("height", px(height));
    }

  private:
    val element_;
    kfig::Figure figure_;
    std::string tag_;
    bool visible_ = true;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

}  // namespace

std::unique_ptr<FigureControl> MakeStandInFigure(int k, val window) {
    return std::make_unique<StandInFigure>(k, window);
}

}  // namespace webhost

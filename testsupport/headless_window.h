#pragma once
// The window without any platform: recording controls (form/control.h) with fixed,
// simple metrics, and a window (the layout's procedures over them) whose primitives
// keep what they are given. Tests drive it as the pupil would, by calling the
// handlers the controls' events are bound to, and read back what each control shows.
// Plain C++: it builds wherever the procedures build (the desktop and the browser).
//
// Metrics, as the markup renderers' recording surface has them: every character is
// 100 units wide at 10 points, scaled by the font size / 10; a line is 200 units high
// at 10 points, scaled the same way; a text holding carriage returns measures its
// widest line, and is one line per carriage return plus one high. A label's fitted
// height adds its border, one pixel (15 units) on each side.
// The window has no frame: its outer size is its inner size.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/colors.h"
#include "form/control.h"
#include "layout/form_design.h"
#include "layout/form_layout.h"

namespace headless {

inline float CharWidth(float points) {
    return 100.0f * points / 10.0f;
}
inline float LineHeight(float points) {
    return 200.0f * points / 10.0f;
}
inline float WidestLine(std::u16string_view text, float points) {
    std::size_t widest = 0, run = 0;
    for (const char16_t c : text) {
        run = c == u'\r' ? 0 : run + 1;
        widest = std::max(widest, run);
    }
    return static_cast<float>(widest) * CharWidth(points);
}
inline float Lines(std::u16string_view text, float points) {
    return static_cast<float>(std::count(text.begin(), text.end(), u'\r') + 1) * LineHeight(points);
}

// What every recording control keeps: its rectangle, Visible, the focus, the font size.
template <class Interface>
class Recorded : public Interface {
  public:
    float Left() const override { return left_; }
    float Top() const override { return top_; }
    float Width() const override { return width_; }
    float Height() const override { return height_; }
    void Move(float left, float top, float width, float height) override {
        left_ = left, top_ = top, width_ = width, height_ = height;
    }
    void SetPosition(float left, float top) override { left_ = left, top_ = top; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    void SetFocus() override {
        if (focus_) *focus_ = this;
    }
    bool HasFocus() const override { return focus_ && *focus_ == this; }
    void SetFontSize(float points) override {
        if (points > 0) fontSize_ = points;
    }
    float Points() const { return fontSize_; }  // the font size last set

    // The window's record of which control has the focus.
    void SetFocusRecord(const Control** focus) { focus_ = focus; }

  protected:
    float fontSize_ = 8.25f;

  private:
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    const Control** focus_ = nullptr;
};

class Label : public Recorded<LabelControl> {
  public:
    std::u16string Caption() const override { return caption_; }
    void SetCaption(std::u16string_view caption) override { caption_ = caption; }
    RgbColor BackColor() const override { return back_; }
    void SetBackColor(RgbColor color) override { back_ = color; }
    RgbColor ForeColor() const override { return fore_; }
    void SetForeColor(RgbColor color) override { fore_ = color; }
    std::u16string ToolTipText() const override { return tip_; }
    void SetToolTipText(std::u16string_view text) override { tip_ = text; }
    int BorderStyle() const override { return border_; }
    void SetBorderStyle(int style) override { border_ = style ? 1 : 0; }
    void SetAlignment(Alignment alignment) override { alignment_ = alignment; }
    Alignment CaptionAlignment() const { return alignment_; }
    float TextWidth(std::u16string_view text) const override { return WidestLine(text, fontSize_); }
    float FittedHeight(std::u16string_view text) const override {
        return Lines(text, fontSize_) + 30;
    }

  private:
    std::u16string caption_, tip_;
    RgbColor back_{240, 240, 240};
    RgbColor fore_{0, 0, 64};
    int border_ = 0;
    Alignment alignment_ = Alignment::Centre;
};

class Button : public Recorded<ButtonControl> {
  public:
    std::u16string Caption() const override { return caption_; }
    void SetCaption(std::u16string_view caption) override { caption_ = caption; }
    RgbColor BackColor() const override { return back_; }
    void SetBackColor(RgbColor color) override { back_ = color; }
    std::u16string ToolTipText() const override { return tip_; }
    void SetToolTipText(std::u16string_view text) override { tip_ = text; }

  private:
    std::u16string caption_, tip_;
    RgbColor back_{224, 224, 224};
};

class Frame : public Recorded<FrameControl> {
  public:
    std::u16string Caption() const override { return caption_; }
    void SetCaption(std::u16string_view caption) override { caption_ = caption; }
    RgbColor ForeColor() const override { return {128, 128, 128}; }

  private:
    std::u16string caption_;
};

// A picture box that draws nothing: it records the pieces printed since the last Cls
// and the lines drawn, and moves its pen as a real one would with the metrics above.
// Its inner size is its size.
class Picture : public Recorded<PictureControl> {
  public:
    struct Stroke {
        float x1, y1, x2, y2;
        RgbColor color;
    };
    std::vector<Stroke> strokes;  // since the last Cls
    int clears = 0;

    RgbColor BackColor() const override { return back_; }
    void SetBackColor(RgbColor color) override {
        if (color == back_) return;
        back_ = color;
        printed_.clear();
        strokes.clear();
    }
    std::vector<std::u16string> Printed() const override { return printed_; }
    std::u16string Shown() const {
        std::u16string all;
        for (const std::u16string& piece : printed_) all += piece;
        return all;
    }

    void Cls() override {
        ++clears;
        printed_.clear();
        strokes.clear();
        x_ = y_ = 0;
    }
    void Print(std::u16string_view text) override {
        if (text.empty()) return;
        printed_.emplace_back(text);
        for (const char16_t c : text) {
            if (c == u'\r') {
                x_ = 0;
                y_ += LineHeight(fontSize_);
            } else {
                x_ += CharWidth(fontSize_);
            }
        }
    }
    void PrintLine() override {
        x_ = 0;
        y_ += LineHeight(fontSize_);
    }
    void Line(float x1, float y1, float x2, float y2,
              std::optional<SurfaceColor> color = std::nullopt) override {
        strokes.push_back({x1, y1, x2, y2, color.value_or(fore_)});
        x_ = x2, y_ = y2;
    }
    float TextWidth(std::u16string_view text) override { return WidestLine(text, fontSize_); }
    float TextHeight(std::u16string_view text) override { return Lines(text, fontSize_); }
    float ScaleWidth() const override { return Width(); }
    float ScaleHeight() const override { return Height(); }
    float CurrentX() const override { return x_; }
    float CurrentY() const override { return y_; }
    void SetCurrentX(float x) override { x_ = x; }
    void SetCurrentY(float y) override { y_ = y; }
    std::u16string FontName() const override { return fontName_; }
    void SetFontName(std::u16string_view name) override { fontName_ = name; }
    float FontSize() const override { return fontSize_; }
    void SetFontSize(float points) override {
        if (points > 0) fontSize_ = points;
    }
    bool FontBold() const override { return bold_; }
    void SetFontBold(bool on) override { bold_ = on; }
    bool FontItalic() const override { return italic_; }
    void SetFontItalic(bool on) override { italic_ = on; }
    bool FontUnderline() const override { return underline_; }
    void SetFontUnderline(bool on) override { underline_ = on; }
    SurfaceColor ForeColor() const override { return fore_; }
    void SetForeColor(SurfaceColor color) override { fore_ = color; }
    bool AutoRedraw() const override { return autoRedraw_; }
    void SetAutoRedraw(bool on) override { autoRedraw_ = on; }

  private:
    std::vector<std::u16string> printed_;
    RgbColor back_{255, 255, 255};
    SurfaceColor fore_{0, 0, 0};
    std::u16string fontName_ = u"Comic Sans MS";
    bool bold_ = false, italic_ = false, underline_ = false, autoRedraw_ = false;
    float x_ = 0, y_ = 0;
};

// Makes the figure element k (1..8).
using FigureFactory = std::function<std::unique_ptr<FigureControl>(int k)>;

// The window: the controls built with the design values and bound to their handlers
// under the handlers' own names (layout/form_design.h), as the desktop window does; the
// primitives record.
class Window : public FormLayout {
  public:
    Window(FigureFactory factory, ScreenSize screen) : screen_(screen) {
        for (int k = 8; k >= 1; --k) {
            Figure[k] = factory(k);
            form_design::PlaceFigure(*Figure[k], k);
        }
        CommandFin = &Own(buttons_);
        CommandAgrandir = &Own(buttons_);
        CommandRéduire = &Own(buttons_);
        PictLogo = &Own(pictures_);
        Frame1 = &Own(frames_);
        for (int i = 0; i < 8; ++i) LblNumAct[i] = &Own(labels_);
        PictTab = &Own(pictures_);
        PictDonc = &Own(pictures_);
        PictHypo = &Own(pictures_);
        CmdTest = &Own(buttons_);
        Label1 = &Own(labels_);
        form_design::Apply(*this, colors::kWindowText);
        form_design::BindEvents(*this);
        TakeSizeAsNotified();
    }

    // --- What the primitives recorded.
    bool shown = false;
    int refreshes = 0;
    int doEvents = 0;
    int pointerResets = 0;
    int quits = 0;
    // The control with the keyboard focus, or nullptr.
    const Control* focus = nullptr;
    // Runs within each DoEvents, as pending events would.
    std::function<void()> pendingEvents;

    Picture& Hypo() { return static_cast<Picture&>(*PictHypo); }
    Picture& Donc() { return static_cast<Picture&>(*PictDonc); }
    Picture& Logo() { return static_cast<Picture&>(*PictLogo); }
    Label& LabelOf(int k) { return static_cast<Label&>(*LblNumAct[k - 1]); }

    // --- WindowPrimitives.
    float WinWidth() const override { return width_; }
    float WinHeight() const override { return height_; }
    float WinLeft() const override { return left_; }
    float WinTop() const override { return top_; }
    void SetWinWidth(float w) override {
        width_ = w;
        NotifyResizeIfChanged();
    }
    void SetWinHeight(float h) override {
        height_ = h;
        NotifyResizeIfChanged();
    }
    void SetWinLeft(float x) override { left_ = x; }
    void SetWinTop(float y) override { top_ = y; }
    float ScaleWidth() const override { return width_; }
    float ScaleHeight() const override { return height_; }
    PixelSize ClientPixels() const override {
        return {static_cast<int>(std::lround(width_ / 15)),
                static_cast<int>(std::lround(height_ / 15))};
    }
    int WindowState() const override { return state_; }
    void SetWindowState(int state) override {
        if (state == state_) return;
        if (state == vbMaximized) {
            restored_ = {width_, height_};
            width_ = screen_.width;
            height_ = screen_.height;
        } else if (state == vbNormal && state_ == vbMaximized) {
            width_ = restored_.width;
            height_ = restored_.height;
        }
        state_ = state;
        NotifyResize();
    }
    ScreenSize Screen() const override { return screen_; }
    bool Shown() const override { return shown; }
    void Show() override { shown = true; }
    void Refresh() override { ++refreshes; }
    void DoEvents() override {
        ++doEvents;
        if (pendingEvents) pendingEvents();
    }
    void ResetPointer() override { ++pointerResets; }
    void Quit() override { ++quits; }

  private:
    template <class T>
    T& Own(std::vector<std::unique_ptr<T>>& all) {
        all.push_back(std::make_unique<T>());
        all.back()->SetFocusRecord(&focus);
        return *all.back();
    }

    std::vector<std::unique_ptr<Label>> labels_;
    std::vector<std::unique_ptr<Button>> buttons_;
    std::vector<std::unique_ptr<Frame>> frames_;
    std::vector<std::unique_ptr<Picture>> pictures_;
    ScreenSize screen_;
    float width_ = form_design::kWindow.width, height_ = form_design::kWindow.height;
    float left_ = form_design::kWindow.left, top_ = form_design::kWindow.top;
    int state_ = vbNormal;
    ScreenSize restored_;
};

}  // namespace headless

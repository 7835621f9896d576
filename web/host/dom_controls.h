#pragma once
// The window's controls as elements of the page (form/control.h): each a DOM element
// with data-control=<its name> inside its container, placed in CSS pixels with every
// edge rounded once from the 1/1440-inch rectangle the procedures give. Labels are
// <div role=button tabindex=0>, buttons <button>, the frame a <div role=group>, a
// picture box a <div> holding its <canvas> and a visually hidden .kv-text with what it
// prints. Colours are inline styles. The page's events (page/glue.js) come back through
// DispatchEvent to the control's handlers, for the pupil's own actions only.
#include <emscripten/val.h>

#include <string>
#include <string_view>

#include "form/control.h"
#include "web/host/canvas_surface.h"
#include "web/host/dom_canvas.h"

namespace webhost {

// A control's element and its events.
class DomElement {
  public:
    DomElement(emscripten::val parent, const char* tag, const char* controlName);
    virtual ~DomElement();
    DomElement(const DomElement&) = delete;
    DomElement& operator=(const DomElement&) = delete;

    emscripten::val Element() const { return element_; }
    int Id() const { return id_; }

    // What the page reports, in the control's own coordinates (1/1440 inch).
    virtual void OnPointerMove(int button, int shift, float x, float y);
    virtual void OnClick();
    virtual void OnKeyUp(int keyCode, int shift);

  protected:
    emscripten::val element_;
    int id_;
};

// The element of a control with the id given, or null.
DomElement* ElementById(int id);

// The rectangle, visibility, focus and font size every control has.
template <class Interface>
class DomControl : public Interface, public DomElement {
  public:
    DomControl(emscripten::val parent, const char* tag, const char* controlName);

    float Left() const override { return left_; }
    float Top() const override { return top_; }
    float Width() const override { return width_; }
    float Height() const override { return height_; }
    void Move(float left, float top, float width, float height) override;
    void SetPosition(float left, float top) override;
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override;
    void SetFocus() override;
    bool HasFocus() const override;
    void SetFontSize(float points) override;

    float FontPoints() const { return points_; }
    // The host's own: a control the page never shows, whatever the procedures ask.
    void KeepHidden();

  protected:
    virtual void Resized() {}
    virtual void FontChanged() {}
    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }

  private:
    void Show();

    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    bool visible_ = true, keptHidden_ = false;
    float points_ = 8.25f;
};

class WebLabel : public DomControl<LabelControl> {
  public:
    WebLabel(emscripten::val parent, const char* controlName);

    std::u16string Caption() const override { return caption_; }
    void SetCaption(std::u16string_view caption) override;
    RgbColor BackColor() const override { return back_; }
    void SetBackColor(RgbColor color) override;
    RgbColor ForeColor() const override { return fore_; }
    void SetForeColor(RgbColor color) override;
    std::u16string ToolTipText() const override { return tip_; }
    void SetToolTipText(std::u16string_view text) override;
    int BorderStyle() const override { return border_; }
    void SetBorderStyle(int style) override;
    void SetAlignment(Alignment alignment) override;
    float TextWidth(std::u16string_view text) const override;
    float FittedHeight(std::u16string_view text) const override;

    // The host's own: no back colour painted (the window shows through).
    void SetTransparent(bool on);
    // Called after the caption, colours or border changed (the accessible state).
    std::function<void()> onShownChanged;

    void OnPointerMove(int button, int shift, float x, float y) override;
    void OnClick() override;

  protected:
    void FontChanged() override;

  private:
    void Shown();

    std::u16string caption_, tip_;
    RgbColor back_{240, 240, 240}, fore_{0, 0, 0};
    int border_ = 0;
    bool transparent_ = false;
};

class WebButton : public DomControl<ButtonControl> {
  public:
    WebButton(emscripten::val parent, const char* controlName);

    std::u16string Caption() const override { return caption_; }
    void SetCaption(std::u16string_view caption) override;
    RgbColor BackColor() const override { return back_; }
    void SetBackColor(RgbColor color) override;
    std::u16string ToolTipText() const override { return tip_; }
    void SetToolTipText(std::u16string_view text) override;

    // The host's own: the caption is a window button's symbol ("0" minimise, "1"
    // maximise, "2" restore, "r" close), drawn as a shape and named in words.
    void SetSymbolCaptions(bool on);

    void OnPointerMove(int button, int shift, float x, float y) override;
    void OnClick() override;

  private:
    void ShowCaption();

    std::u16string caption_, tip_;
    RgbColor back_{224, 224, 224};
    bool symbols_ = false;
};

class WebFrame : public DomControl<FrameControl> {
  public:
    WebFrame(emscripten::val parent, const char* controlName);

    std::u16string Caption() const override { return caption_; }
    void SetCaption(std::u16string_view caption) override;
    RgbColor ForeColor() const override { return fore_; }

    // Where the selector labels go.
    emscripten::val Inside() const { return element_; }

    void OnPointerMove(int button, int shift, float x, float y) override;

  protected:
    void FontChanged() override;

  private:
    std::u16string caption_;
    RgbColor fore_{0, 0, 64};
    emscripten::val edge_, caption_element_;
};

class WebPictureBox : public DomControl<PictureControl>, public CanvasSurface {
  public:
    WebPictureBox(emscripten::val parent, const char* controlName);

    RgbColor BackColor() const override { return CanvasSurface::BackColor(); }
    void SetBackColor(RgbColor color) override { CanvasSurface::SetBackColor(color); }
    std::vector<std::u16string> Printed() const override { return PrintedPieces(); }
    // A picture box's font is its drawing font.
    void SetFontSize(float points) override { CanvasSurface::SetFontSize(points); }

    // Brings the hidden text up to date now (it follows on its own after each event).
    void UpdateText();

    void OnKeyUp(int keyCode, int shift) override;

  protected:
    void Resized() override;

  private:
    static DomCanvas MakeCanvas(emscripten::val box);
    void TextChanged();

    emscripten::val text_;
    DomCanvas canvas_;
    std::u16string shown_;
    bool textPending_ = false;
};

// "rgb(r, g, b)", as the page's styles read back.
std::string CssColor(RgbColor color);

}  // namespace webhost

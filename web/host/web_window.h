#pragma once
// The program's window in the page: the procedures' window (layout/form_layout.h) over
// the page's viewport, built from the page's controls (dom_controls.h) with the same
// design values as the desktop window, laid out by the same procedures. The viewport
// is the window's screen: the window fills it as the desktop window fills the screen,
// within the same shape limits, and follows its size (one layout pass a change). The
// page has no window frame, no minimise and no maximise: those two buttons are kept
// hidden. Quitting shows the end screen, whose button starts the program afresh.
#include <emscripten/val.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "figure/figure_control.h"
#include "layout/form_design.h"
#include "layout/form_keyboard.h"
#include "layout/form_layout.h"
#include "web/host/dom_controls.h"

namespace webhost {

// Makes the figure element k (1..8) inside the window's element.
using WebFigureFactory =
    std::function<std::unique_ptr<FigureControl>(int k, emscripten::val window)>;

class WebWindow : public FormLayout, private keyboard::KeyboardHost {
  public:
    WebWindow(emscripten::val root, WebFigureFactory factory);
    ~WebWindow() override;

    // Form_Load, then the viewport's size and the keyboard followed.
    void Start();

    // --- Window primitives.
    float WinWidth() const override { return width_; }
    float WinHeight() const override { return height_; }
    float WinLeft() const override { return left_; }
    float WinTop() const override { return top_; }
    void SetWinWidth(float w) override;
    void SetWinHeight(float h) override;
    void SetWinLeft(float x) override;
    void SetWinTop(float y) override;
    float ScaleWidth() const override { return width_; }
    float ScaleHeight() const override { return height_; }
    PixelSize ClientPixels() const override { return pixels_; }
    int WindowState() const override { return state_; }
    void SetWindowState(int state) override;
    ScreenSize Screen() const override;
    bool Shown() const override { return shown_; }
    void Show() override;
    void Refresh() override {}
    void DoEvents() override {}
    void ResetPointer() override;
    void Quit() override;

    // --- The page's events (page/glue.js).
    void ViewportChanged();
    // True when the window took the key (the page's default action is cancelled).
    bool KeyDown(emscripten::val event);
    void KeyUp(emscripten::val event);
    void PointerDown(emscripten::val event);
    void PointerMove(emscripten::val event);

  private:
    void BuildControls(WebFigureFactory factory);
    void BindEvents();
    void Place();  // the window's element at its size and place

    // The keyboard (layout/form_keyboard.h): the page's elements as places, the focus
    // and the frames moved on them.
    keyboard::Place PlaceOf(const emscripten::val& element) const;
    emscripten::val ElementOf(keyboard::Place place) const;
    std::vector<emscripten::val> PromptElements() const;  // the front figure's, in Tab order
    emscripten::val FigureElement(int k) const;
    keyboard::Place Focused() const override;
    int PromptFields() const override;
    bool Usable(keyboard::Place stop) const override;
    void Focus(keyboard::Place stop, keyboard::FocusReason reason) override;
    void SetFocusFrame(keyboard::Place control, bool on) override;
    void StateShown();  // an activity's state changed: names and states read again
    void UpdateAccessibility();

    emscripten::val root_;
    std::unique_ptr<WebButton> commandFin_, commandAgrandir_, commandRéduire_, cmdTest_;
    std::unique_ptr<WebPictureBox> pictLogo_, pictTab_, pictDonc_, pictHypo_;
    std::unique_ptr<WebFrame> frame1_;
    std::array<std::unique_ptr<WebLabel>, 8> lblNumAct_;
    std::unique_ptr<WebLabel> label1_;

    float width_ = form_design::kWindow.width, height_ = form_design::kWindow.height;
    float left_ = form_design::kWindow.left, top_ = form_design::kWindow.top;
    PixelSize pixels_;
    int state_ = vbNormal;
    bool shown_ = false;
    bool ended_ = false;
    bool accessibilityPending_ = false;

    keyboard::WindowKeyboard keys_{*this, *this};
};

}  // namespace webhost

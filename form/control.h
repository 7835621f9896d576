#pragma once
// The controls of the window as its procedures see them: a label, a button, a frame
// and a picture box, each an interface of plain C++ that a host implements with its own
// widgets (the desktop with Qt's, the browser with DOM elements and canvases, the tests
// with recording objects). The procedures call nothing else on a control.
//
// Units and conventions, the same for every control:
// - Places and sizes in 1/1440 inch, in the coordinates of the control's container (the
//   window's client area, or the frame for the selector labels). A host that shows the
//   control in whole pixels rounds every edge once (the right edge from left + width),
//   so that controls placed side by side touch: layout::ToPixelEdges.
// - Texts are UTF-16 (as the markup renderers take them). A caption keeps the carriage
//   return (character 13) of the window's texts; a label shows it as a line break.
// - Colours are plain RGB values (base/rgb.h).
// - Events are plain callbacks, set by the window once it has built its controls, so
//   that handlers keep the window's own names; a host calls them, when set, for the
//   pupil's own actions only, never for a change the procedures make.
// - Font sizes in points; the face and style are the host's design values, kept when
//   the size changes. A size of 0 or less is never set (the font stays as it is).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/rgb.h"
#include "text/markup/surface.h"

// Button, Shift, X, Y of a mouse event: Button 1 left, 2 right, 4 middle; Shift 1 Shift,
// 2 Ctrl, 4 Alt (held together, they add up); X, Y in 1/1440 inch from the control's
// top-left corner.
using MouseMoveHandler = std::function<void(int button, int shift, float x, float y)>;
using ClickHandler = std::function<void()>;
// KeyCode (Windows virtual-key code: 35 End, 65 'A', ...) and Shift as above.
using KeyHandler = std::function<void(int keyCode, int shift)>;

// What every control has: its rectangle, whether it is shown, the keyboard focus and
// the size of its font.
class Control {
  public:
    virtual ~Control() = default;

    // The rectangle as last given (or as the host's whole pixels read back).
    virtual float Left() const = 0;
    virtual float Top() const = 0;
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    // Places and sizes the control.
    virtual void Move(float left, float top, float width, float height) = 0;
    // Places the control, its size unchanged: left and top rounded to whole pixels.
    virtual void SetPosition(float left, float top) = 0;

    // The control's own Visible property: true once shown, even while the window
    // itself is not yet on the screen.
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;

    // Gives the control the keyboard focus (the keys then reach its handlers).
    virtual void SetFocus() = 0;
    virtual bool HasFocus() const = 0;

    virtual void SetFontSize(float points) = 0;
};

// A label: a caption on its back colour, optionally framed by a single line; it reports
// clicks and pointer moves.
class LabelControl : public Control {
  public:
    virtual std::u16string Caption() const = 0;
    virtual void SetCaption(std::u16string_view caption) = 0;
    virtual RgbColor BackColor() const = 0;
    virtual void SetBackColor(RgbColor color) = 0;
    virtual RgbColor ForeColor() const = 0;
    virtual void SetForeColor(RgbColor color) = 0;
    // The text shown when the pointer rests on the label; empty: none.
    virtual std::u16string ToolTipText() const = 0;
    virtual void SetToolTipText(std::u16string_view text) = 0;
    // 0 none, 1 a single line around the label.
    virtual int BorderStyle() const = 0;
    virtual void SetBorderStyle(int style) = 0;

    // Where the caption stands: centred both ways, or at the left, centred vertically.
    enum class Alignment { Centre, LeftMiddle };
    virtual void SetAlignment(Alignment alignment) = 0;

    // Measures in the label's current font, in 1/1440 inch: the advance of `text` on one
    // line, and the height the label takes when sized to `text` (one line per carriage
    // return, its border included).
    virtual float TextWidth(std::u16string_view text) const = 0;
    virtual float FittedHeight(std::u16string_view text) const = 0;

    // Click: the left button pressed and released over the label, or Enter or Space
    // while it has the keyboard focus.
    ClickHandler onClick;
    MouseMoveHandler onMouseMove;
};

// A push button in the graphical style: a caption on its own back colour.
class ButtonControl : public Control {
  public:
    virtual std::u16string Caption() const = 0;
    virtual void SetCaption(std::u16string_view caption) = 0;
    virtual RgbColor BackColor() const = 0;
    virtual void SetBackColor(RgbColor color) = 0;
    virtual std::u16string ToolTipText() const = 0;
    virtual void SetToolTipText(std::u16string_view text) = 0;

    // Click: a click, or Space, Enter or Return while the button has the keyboard focus.
    ClickHandler onClick;
    MouseMoveHandler onMouseMove;
};

// The selector's frame: a captioned border that holds the eight selector labels (their
// places are in its coordinates).
class FrameControl : public Control {
  public:
    virtual std::u16string Caption() const = 0;
    virtual void SetCaption(std::u16string_view caption) = 0;
    // The caption's colour; the S.O.S. label takes it back when the pointer leaves it.
    virtual RgbColor ForeColor() const = 0;

    MouseMoveHandler onMouseMove;
};

// A borderless picture box: the drawing operations the markup renderers use
// (PictureSurface: text, lines, pen, font, in the box's own coordinates), the box's
// place among the controls, and its back colour. What it draws is retained: it survives
// repaints until the next Cls. The keyboard sink of the window is a picture box too.
// PictureSurface is a virtual base, so that a host's picture box may already implement
// it on its own.
class PictureControl : public Control, public virtual PictureSurface {
  public:
    // The pen's font size (PictureSurface): what Print and the measures use next.
    void SetFontSize(float points) override = 0;

    // Setting another back colour erases the box (the pen stays where it is).
    virtual RgbColor BackColor() const = 0;
    virtual void SetBackColor(RgbColor color) = 0;

    // Every piece of text printed since the last Cls, in order: what the box shows. Each
    // non-empty Print is one piece, as given (a carriage return included).
    virtual std::vector<std::u16string> Printed() const = 0;

    // A key released while the box has the keyboard focus.
    KeyHandler onKeyUp;
};

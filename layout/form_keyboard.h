#pragma once
// The window from the keyboard alone. Tab and Shift+Tab go through the selector labels
// 1 to 8, the S.O.S. label, the figure in front (and the fields of its prompt) and the
// validation button, in reading order; the arrow keys move within the selector. The
// handlers give the keyboard sink the focus, so the chain goes on from the control last
// used. Escape leaves the figure when no tool is at work in it. A key released on any
// control but the figure reaches the sink's KeyUp handler, as if the sink had the focus.
// A focus frame shows where the keyboard is, only when it came there by the keyboard: a
// mouse pupil sees the window as it always was.
//
// These are the decisions; a host translates its platform's key and pointer events into
// calls of WindowKeyboard, tells where a control of its own stands (a Place), and moves
// the focus and the frames when asked (KeyboardHost). Plain C++.
#include <cstdint>
#include <vector>

class FormBase;

namespace keyboard {

// Where a control stands for the keyboard. A control inside a figure but not one of its
// stops counts as the figure itself.
struct Place {
    enum class Kind : std::uint8_t {
        None,        // nowhere: no focus, or nothing the window knows
        Selector,    // selector label `index` (0..7)
        Sos,         // the S.O.S. label
        Figure,      // figure `index` (1..8), or a control inside it
        Field,       // field `index` of the front figure's prompt, in Tab order
        Validation,  // the validation button
        Sink,        // the keyboard sink
        Elsewhere,   // any other place in the window
    };
    Kind kind = Kind::None;
    int index = 0;

    bool InFigure() const { return kind == Kind::Figure || kind == Kind::Field; }
    constexpr bool operator==(const Place&) const = default;
};

// A key press, as the window reads it: the keys it has a use for, and the modifiers.
enum class Key : std::uint8_t {
    Tab,  // Shift+Tab is Tab with `shift`
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Enter,  // Return or the keypad's Enter
    Space,
    Escape,
    Other,
};
struct KeyPress {
    Key key = Key::Other;
    bool shift = false;
    bool other = false;  // Ctrl, Alt or Meta
    bool Plain() const { return !shift && !other; }
};

// How the focus came to a control (a host may show a field reached by Tab otherwise).
enum class FocusReason : std::uint8_t { Forward, Backward, Other };

// What the keyboard's decisions need of the host.
class KeyboardHost {
  public:
    virtual ~KeyboardHost() = default;
    // Where the keyboard focus is now.
    virtual Place Focused() const = 0;
    // How many fields of the front figure's prompt Tab reaches, shown or not.
    virtual int PromptFields() const = 0;
    // Whether the stop can take the focus now (shown and enabled).
    virtual bool Usable(Place stop) const = 0;
    virtual void Focus(Place stop, FocusReason reason) = 0;
    // The focus frame on a selector label, the S.O.S. label or the validation button.
    virtual void SetFocusFrame(Place control, bool on) = 0;
};

class WindowKeyboard {
  public:
    WindowKeyboard(const FormBase& form, KeyboardHost& host) : form_(form), host_(host) {}

    // A key pressed on `target`, the control that has the focus; true when the window
    // took it (the control then never sees it). In a figure, only Tab is the window's.
    bool KeyPressed(Place target, KeyPress key);
    // A key pressed in a figure that the figure's tools left alone: Escape leaves it.
    // True when the window took it.
    bool KeyLeftByFigure(Place target, KeyPress key);
    // Whether a key released on `target` reaches the sink's KeyUp handler.
    static bool ReachesSink(Place target) { return !target.InFigure(); }
    // The pointer pressed on a control of the window (None: on none of its own): the
    // keyboard's use ends, and the chain goes on from the control pressed.
    void PointerPressed(Place control);
    // The focus moved within the window, by itself or by a handler.
    void FocusMoved() { UpdateFrames(); }

    // The stop the Tab chain goes on from while the focus is elsewhere.
    Place LastUsed() const { return last_; }
    // Whether the keyboard, not the pointer, moved the focus last.
    bool KeyboardMode() const { return keyboard_; }

  private:
    struct Stop {
        int slot;  // reading order: 0..7 labels, 8 S.O.S., 9 figure, 10 validation
        Place place;
    };
    Place FrontFigure() const;
    std::vector<Stop> Chain() const;
    bool IsStop(Place place) const;
    void Step(bool forward);
    void MoveInSelector(int from, Key key);
    void LeaveFigure();
    void Used(Place place, bool byKeyboard);
    void UpdateFrames();

    const FormBase& form_;
    KeyboardHost& host_;
    Place last_;
    bool keyboard_ = false;
};

}  // namespace keyboard

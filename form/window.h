#pragma once
// The window's primitives, as the procedures see them: its size and place, its state,
// the screen, repaint, pending events, the pointer, and the end of the program. A host
// implements them over its own window (the desktop over a Qt top-level widget, the
// browser over the page's viewport, the tests over recorded values). Plain C++.
//
// Sizes and places in 1/1440 inch. The outer size and place are the window frame's;
// the inner size (ScaleWidth, ScaleHeight) is the client area's, where the controls
// are placed. A host without a frame (the browser) gives the same value for both.

// The screen, in 1/1440 inch. Tests give any size; the program reads the real screen.
struct ScreenSize {
    float width = 0;
    float height = 0;
};

// The client area in whole device-independent pixels, as the host last showed it.
struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

class WindowPrimitives {
  public:
    virtual ~WindowPrimitives() = default;

    // --- Outer size and place, inner size.
    virtual float WinWidth() const = 0;
    virtual float WinHeight() const = 0;
    virtual float WinLeft() const = 0;
    virtual float WinTop() const = 0;
    // Setting the width or height runs the layout (Form_Resize) when the size changes:
    // the host gives the window's resize notification, at once, even for a window that
    // is not yet shown.
    virtual void SetWinWidth(float w) = 0;
    virtual void SetWinHeight(float h) = 0;
    virtual void SetWinLeft(float x) = 0;
    virtual void SetWinTop(float y) = 0;
    virtual float ScaleWidth() const = 0;
    virtual float ScaleHeight() const = 0;
    // The client area in whole pixels: the layout compares it with the size it last laid
    // out, to know a resize notification for a size it has already seen.
    virtual PixelSize ClientPixels() const = 0;

    // --- State. A change of state is a resize notification, even at the same size.
    enum WindowStateValue : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
    virtual int WindowState() const = 0;
    virtual void SetWindowState(int state) = 0;

    virtual ScreenSize Screen() const = 0;

    // --- Showing.
    // Whether the window is on the screen (false until Show).
    virtual bool Shown() const = 0;
    // Shows the window and makes it the active one.
    virtual void Show() = 0;
    virtual void Refresh() = 0;   // repaints the window at once
    virtual void DoEvents() = 0;  // lets pending window events run
    // The pointer back to the arrow, over the whole window.
    virtual void ResetPointer() = 0;

    // Ends the program's run (after the window has hidden its figures).
    virtual void Quit() = 0;
};

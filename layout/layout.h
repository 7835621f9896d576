#pragma once
// The window's layout as pure computations: from the window's size, the screen's
// size and what the text boxes measure, every place, size and font size the layout
// gives the controls. No Qt here: the window applies the numbers to its widgets.
// Lengths in 1/1440 inch, single precision; font sizes in points.
#include <array>
#include <string_view>

namespace layout {

struct Screen {
    float width = 0;
    float height = 0;
};

// The window's outer size and place.
struct Window {
    float width = 0;
    float height = 0;
    float left = 0;
    float top = 0;
    bool operator==(const Window&) const = default;
};

struct Rect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

struct Point {
    float x = 0;
    float y = 0;
};

// A rectangle in whole pixels, for a widget's geometry.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// Each edge rounded once to the nearest pixel (the right edge from left + width, not
// the width on its own), so that rectangles sharing an edge share it in pixels too.
// A negative extent gives an empty rectangle.
PixelRect ToPixelEdges(const Rect& r);

// The ten window-limit rules, numbered 1..10, one at a time, as the window applies
// them (each one may resize the window, and that runs a nested pass).
Window ApplyLimitRule(int rule, Window w, Screen screen);
// Rules 1 to 10 in order: a normal window within size, shape and screen limits.
Window ApplyWindowLimits(Window w, Screen screen);
// Rules 7 to 10 only: the window back on the screen, its size unchanged.
Window KeepOnScreen(Window w, Screen screen);

// The scale factor k of a pass, from the window's outer size.
float ScaleFactor(float width, float height);

// A text box as the layout sees it: it keeps the font size it is given and measures
// text in its current face and style, like a picture box. A carriage return in the
// text starts a new line.
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    virtual void SetFontSize(float points) = 0;
    virtual float TextWidth(std::string_view text) = 0;
    virtual float TextHeight(std::string_view text) = 0;
};

// The text size of the instruction and summary boxes: the largest size, going down
// by 0.75 from 0.75 below floor(12k) x 0.75, at which a line of 84 "A" and 32.05
// lines fit. When none of 0.75 point or more fits, the smallest size tried (never
// below 0.75). `hypo` is left at the returned size.
double FindTextSize(float k, float scaleWidth, float scaleHeight, TextMeasure& hypo);

// A control font size computed as floor(n k) x 0.15, never 0 or less on a tiny window.
float StepFontSize(float n, float k);

struct Inputs {
    float width = 0;  // window's outer size, after the limits
    float height = 0;
    float scaleWidth = 0;  // window's inner size
    float scaleHeight = 0;
    float pictTabHeight = 0;  // the keyboard sink keeps its design size
};

// The boxes the layout measures in. `label1` measures the two-line S.O.S. caption
// as the label would autosize to it.
struct Measures {
    TextMeasure& hypo;
    TextMeasure& donc;
    TextMeasure& label1;
};

inline constexpr std::string_view kLabel1Caption = " S.O.S.\r(en dernier recours)";

struct Placement {
    float k = 0;
    double textSize = 0;
    double firstTextSizeTried = 0;

    Rect frame;
    float frameFont = 0;
    Rect label1;  // font: frameFont
    Rect commandFin, commandAgrandir, commandRéduire;
    float buttonFont = 0;
    Rect pictHypo, pictDonc;  // font: textSize
    Rect figure;              // element 1; the others are moved onto it
    Rect cmdTest;
    float cmdTestFont = 0;
    std::array<Rect, 8> lblNumAct;  // in the frame's coordinates
    float lblNumActFont = 0;
    float pictTabLeft = 0, pictTabTop = 0;
    Rect logo;
    float logoFont = 0;
};

// Everything a pass places and sizes, from the window's size after the limits.
Placement ComputePlacement(const Inputs& in, Measures& m);

// What the logo draws, in box coordinates: two broken lines and where " kv 2005" is
// written (placed as if "kv2005" were centred).
struct LogoDrawing {
    std::array<Point, 7> line1;
    std::array<Point, 4> line2;
    float textX = 0;
    float textY = 0;
};
inline constexpr std::string_view kLogoText = " kv 2005";
inline constexpr std::string_view kLogoCentredText = "kv2005";

// `width` is the box's width, `innerWidth` x `innerHeight` its inner size; `logo`
// is already at the logo's font size.
LogoDrawing ComputeLogo(float width, float innerWidth, float innerHeight, TextMeasure& logo);

}  // namespace layout

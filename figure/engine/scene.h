#pragma once
// What the figure shows, as plain data in figure coordinates: the engine builds it
// from the current values, the view paints it. Hidden and undefined objects are
// not in it. Shapes come in definition order; the view paints fills first, then
// lines, then points and names.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "value.h"

namespace kfig {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

enum class MarkSize { Default, Thick, Thin, None };
enum class NameVertical { Default, Above, Below };
enum class NameHorizontal { Default, Right, Left };

// The attribute words of an object, as last applied.
struct Style {
    std::optional<Rgb> color;  // nullopt: the component's default for the kind
    bool dashed = false;       // "tireté"
    bool filled = false;       // "rempli avec la couleur du bord"
    NameVertical name_vertical = NameVertical::Default;
    NameHorizontal name_horizontal = NameHorizontal::Default;
    MarkSize mark = MarkSize::Default;
    bool name_hidden = false;  // "nom non dessiné"
    bool hidden = false;       // "non dessiné"
};

// A piece of a drawn name: "\F_1\" gives "F" then a subscript "1".
struct LabelRun {
    std::string text;
    bool subscript = false;
};

struct ClipRect {
    Vec2 corner1, corner2;  // two opposite corners
};

enum class ShapeKind { Point, Segment, HalfLine, Line, Circle, Arc, Polygon, Rectangle };

struct Shape {
    ShapeKind kind = ShapeKind::Point;
    std::string name;      // the object's name ("" for the inner objects of a macro)
    bool pupil = false;    // built by the pupil
    bool movable = false;  // a point the pupil can drag
    Style style;
    // Point: 1; Segment: its ends; HalfLine: origin, then a point it passes through;
    // Line: two of its points; Polygon: its vertices in order; Rectangle: two opposite corners.
    std::vector<Vec2> points;
    // Circle and Arc: centre and radius; Arc: from start_angle, turning counter-clockwise
    // by sweep (radians, sweep >= 0).
    Vec2 center;
    double radius = 0;
    double start_angle = 0;
    double sweep = 0;
    // The name as drawn (display label or the name itself); empty when no name is drawn.
    std::vector<LabelRun> label;
    std::optional<ClipRect> clip;  // drawn only inside this rectangle
};

// "Position de Roxy: Xmin: -5, Xmax: 5, Ymax: 5" and "Changement de cadrage interdit".
struct ViewFrame {
    double xmin = -5, xmax = 5, ymax = 5;
    bool framing_locked = false;
};

struct Scene {
    std::vector<Shape> shapes;
    ViewFrame frame;
};

}  // namespace kfig

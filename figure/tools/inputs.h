#pragma once
// The inputs a tool asks for, and how a typed name or a clicked object is taken
// or refused (with a short French message for the prompt).
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "figure/tools/figure_model.h"

namespace ktools {

enum class InputKind {
    Point,           // a point the pupil may use
    LineLike,        // a segment, half-line or line the pupil may use
    Circle,          // a circle the pupil may use
    Transformation,  // a transformation object the pupil may use
    Number,          // an expression of the figure language ("75", "-135", "OA")
    NewName,         // the name of the object to create
    PupilObject,     // one of the pupil's own objects
    PupilPoint,      // one of the pupil's own points
    Choice,          // a place in the figure (which of two meeting points)
    Confirm,         // Enter to go on
    Info,            // nothing to give: a text to read
};

// Whether a click in the figure can give this input, and whether only points count.
bool TakesClicks(InputKind kind);
bool TakesPointsOnly(InputKind kind);

// Either the accepted value (a name, or the expression's text) or the refusal.
struct Taken {
    std::string value;
    std::string refusal;  // empty when taken
    bool ok() const { return refusal.empty(); }
};

// A name typed or clicked for an input of `kind` (Point, LineLike, Circle,
// Transformation, PupilObject, PupilPoint).
Taken TakeObject(const FigureModel& model, InputKind kind, std::string_view name);
Taken TakeNumber(const FigureModel& model, std::string_view text);

}  // namespace ktools

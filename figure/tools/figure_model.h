#pragma once
// What the pupil's tools ask of a figure, and nothing more: the engine's figure
// seen through the few questions the tools need, so that the tools' state machines
// can run against a small stand-in. EngineModel (engine_model.h) answers them from
// the real engine. No Qt here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figure/engine/figure.h"
#include "figure/engine/object_kind.h"
#include "figure/engine/value.h"

namespace ktools {

// The engine's kinds of objects; None for a name the figure does not have.
using kfig::IsLineLike;
using kfig::ObjectKind;

// The two points that carry a line-like object, in the order of its name
// (a half-line: its origin first).
struct LineGeometry {
    kfig::Vec2 first, second;
};

struct CircleGeometry {
    kfig::Vec2 center;
    double radius = 0;
};

// A macro as the tools offer it: what the engine tells of it, plus what the tools
// need to write an instance (the given objects' names and the instance pattern).
struct MacroEntry {
    kfig::MacroInfo info;
    std::vector<std::string> given_names;  // "angl", "A", "S"
    std::string pattern;                   // "A\"  3e point d'un angle de sommet S, ..."
};

enum class ExpressionCheck { Ok, DoesNotRead, NotANumber };

class FigureModel {
  public:
    virtual ~FigureModel() = default;

    // --- Objects.
    virtual bool Exists(std::string_view name) const = 0;
    // Offered to the pupil: drawn (a transformation: defined) and not of forbidden access.
    virtual bool IsUsable(std::string_view name) const = 0;
    // The objects drawn and not of forbidden access, in definition order.
    virtual std::vector<std::string> UsableNames() const = 0;
    virtual ObjectKind KindOf(std::string_view name) const = 0;
    virtual std::optional<kfig::Vec2> PointOf(std::string_view name) const = 0;
    virtual std::optional<LineGeometry> LineOf(std::string_view name) const = 0;
    virtual std::optional<CircleGeometry> CircleOf(std::string_view name) const = 0;
    virtual bool IsProtected(std::string_view name) const = 0;
    virtual bool IsLimitedRecall(std::string_view name) const = 0;

    // --- The pupil's own objects, in the order built.
    virtual std::vector<std::string> PupilObjects() const = 0;
    virtual bool IsPupilObject(std::string_view name) const = 0;
    virtual std::vector<std::string> DependentsOf(std::string_view name) const = 0;

    // --- Names and expressions.
    // The engine's own word on a new name (form, new in the whole figure, no ambiguity).
    virtual bool CheckNewName(std::string_view name, std::string* error) const = 0;
    // Whether `text` reads as a number over the names the pupil may use.
    virtual ExpressionCheck CheckExpression(std::string_view text) const = 0;
    // Its current value, for a preview; nullopt when it does not read or is undefined.
    virtual std::optional<double> NumberValue(std::string_view text) const = 0;

    // --- Changes. Each refuses what does not apply and then changes nothing.
    virtual bool Apply(std::string_view lines, std::string* error) = 0;
    virtual bool Delete(std::string_view name, std::string* error) = 0;
    virtual bool Rename(std::string_view old_name, std::string_view new_name,
                        std::string* error) = 0;
    virtual std::string FigureText() const = 0;

    // --- What the figure allows.
    virtual bool OptionAllowed(std::string_view position) const = 0;
    virtual std::vector<MacroEntry> Macros() const = 0;
    virtual std::vector<char> Keys() const = 0;
};

}  // namespace ktools

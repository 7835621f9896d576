// The constructions that need nothing but a fixed list of inputs. The engine's
// constructions table gives each its title, prompts and line; here are only the
// checks, the suggested name, the help and the preview of each tool.
#include <cmath>
#include <functional>

#include "figure/engine/transformation.h"
#include "figure/tools/definitions.h"
#include "figure/tools/names.h"
#include "figure/tools/tools.h"

namespace ktools {

namespace {

using Values = std::vector<std::string>;
using Checker = std::optional<std::string> (*)(const FigureModel&, const Values& taken,
                                               std::size_t step, const std::string& value);
using Previewer = std::optional<kfig::Vec2> (*)(const FigureModel&, const Values&);

// What sets one tool apart from another. The aggregates below fill these fields by position, so
// their order matters, and a preview left out stays null.
struct Construction {
    kfig::Construction form;
    // Receives the earlier answers in taken and the new one in value. A returned message refuses
    // the value, nullopt accepts it, and a null pointer means no check at all.
    Checker check;
    const char* name_prefix;  // a suggested name for the new object, or null
    std::vector<std::string> help;
    Previewer preview = nullptr;  // where the new point will be, once its inputs are given
};

// StepTool gathers the inputs, while this class answers its questions from the stored description.
// A new construction therefore needs only a description and a Make function.
class ConstructionTool : public StepTool {
  public:
    // The base class is initialised first, so it reads the form before the description is moved
    // into c_.
    ConstructionTool(FigureModel& model, Construction c)
        : StepTool(model, TitleOf(c.form), StepsOf(c.form)), c_(std::move(c)) {}
    std::vector<std::string> HelpLines() const override { return c_.help; }
    std::optional<kfig::Vec2> Preview() const override {
        // Waiting for the new name means the other inputs have been given, which is what lets the
        // previewers index v[0] to v[2] without checking the size.
        if (!c_.preview || Expecting() != InputKind::NewName) return std::nullopt;
        return c_.preview(model_, values());
    }

  protected:
    std::optional<std::string> Check(std::size_t step, const std::string& value) const override {
        return c_.check ? c_.check(model_, values(), step, value) : std::nullopt;
    }
    Command Build() const override { return DefinitionCommand(c_.form, values()); }
    // Without a prefix the suggestion is an empty string; circles use "c" and rotations "r".
    std::string SuggestName() const override {
        return c_.name_prefix ? FirstFreeName(model_, c_.name_prefix, true) : std::string();
    }

  private:
    Construction c_;
};

// The second point of a pair must differ from the first.
std::optional<std::string> SecondPointDiffers(const Values& taken, std::size_t step,
                                              const std::string& value) {
    // Steps count from 0, so step 1 is the second input. The size check protects taken[0], and at
    // other steps the value passes, which lets a later input such as a distance be accepted.
    if (step == 1 && taken.size() == 1 && taken[0] == value) {
        return "Choisis un autre point que " + value + ".";
    }
    return std::nullopt;
}

const std::vector<std::string> kAngleHelp = {
    "Un angle positif tourne dans le sens inverse des aiguilles d'une montre, un angle négatif "
    "dans le sens des aiguilles d'une montre."};

// Inputs: the point, the centre, the angle in degrees.
std::optional<kfig::Vec2> RotatedPreview(const FigureModel& m, const Values& v) {
    auto p = m.PointOf(v[0]);
    auto c = m.PointOf(v[1]);
    auto degrees = m.NumberValue(v[2]);
    if (!p || !c || !degrees) return std::nullopt;
    // Uses the same image function as the engine, so the preview lies where the finished point
    // will.
    return kfig::Transformation::Rotation(*c, *degrees).Image(*p);
}

// Inputs: the origin, another point of the half-line, the distance.
std::optional<kfig::Vec2> HalfLinePreview(const FigureModel& m, const Values& v) {
    auto o = m.PointOf(v[0]);
    auto p = m.PointOf(v[1]);
    auto distance = m.NumberValue(v[2]);
    if (!o || !p || !distance) return std::nullopt;
    double dx = p->x - o->x, dy = p->y - o->y;
    double length = std::hypot(dx, dy);
    // Equal points give no direction, and dividing by their distance would not give a usable
    // place; writing the test this way round also rejects NaN.
    if (!(length > 0)) return std::nullopt;
    // Scales the direction to the distance asked for. From (0, 0) through (3, 4) the length is 5,
    // so a distance of 10 gives (6, 8).
    return kfig::Vec2{o->x + *distance * dx / length, o->y + *distance * dy / length};
}

std::unique_ptr<Tool> Make(FigureModel& model, Construction c) {
    return std::make_unique<ConstructionTool>(model, std::move(c));
}

}  // namespace

std::unique_ptr<Tool> MakeRotationImageTool(FigureModel& model) {
    // No check is needed here beyond those StepTool makes, and no name is suggested.
    return Make(model,
                {kfig::Construction::RotationImage, nullptr, nullptr, kAngleHelp, RotatedPreview});
}

std::unique_ptr<Tool> MakeHalfLinePointTool(FigureModel& model) {
    // The lambda only adapts SecondPointDiffers to the Checker signature, which also passes the
    // model.
    return Make(model,
                {kfig::Construction::OnHalfLine,
                 [](const FigureModel&, const Values& taken, std::size_t step,
                    const std::string& value) { return SecondPointDiffers(taken, step, value); },
                 nullptr,
                 {"La distance peut être un nombre (3.5) ou une longueur (OA)."},
                 HalfLinePreview});
}

std::unique_ptr<Tool> MakeLinesIntersectionTool(FigureModel& model) {
    return Make(model, {kfig::Construction::LineIntersection,
                        [](const FigureModel&, const Values& taken, std::size_t step,
                           const std::string& value) -> std::optional<std::string> {
                            // The same line given twice has no single meeting point. At step 1 the
                            // first line is already in taken[0].
                            if (step == 1 && taken[0] == value) return "Choisis une autre ligne.";
                            return std::nullopt;
                        },
                        nullptr,
                        {}});
}

std::unique_ptr<Tool> MakeHalfLineTool(FigureModel& model) {
    return Make(model, {kfig::Construction::HalfLine,
                        [](const FigureModel& m, const Values& taken, std::size_t step,
                           const std::string& value) -> std::optional<std::string> {
                            // The order matters: identical points are reported first, before a
                            // name is built from them.
                            if (auto r = SecondPointDiffers(taken, step, value)) return r;
                            if (step != 1) return std::nullopt;
                            // A half-line is named after its two points, so the tool asks for no
                            // name and must find a duplicate itself. The engine builds the name,
                            // which keeps its spelling the same as in the figure.
                            const std::string name = kfig::DefinitionName(
                                kfig::Construction::HalfLine, {taken[0], value});
                            if (m.Exists(name)) return "La demi-droite " + name + " existe déjà.";
                            return std::nullopt;
                        },
                        nullptr,
                        {}});
}

std::unique_ptr<Tool> MakeSegmentTool(FigureModel& model) {
    // Works like the half-line tool: the second point completes the name, so that is the step at
    // which an existing segment is refused.
    return Make(model, {kfig::Construction::Segment,
                        [](const FigureModel& m, const Values& taken, std::size_t step,
                           const std::string& value) -> std::optional<std::string> {
                            if (auto r = SecondPointDiffers(taken, step, value)) return r;
                            if (step != 1) return std::nullopt;
                            const std::string name = kfig::DefinitionName(
                                kfig::Construction::Segment, {taken[0], value});
                            if (m.Exists(name)) return "Le segment " + name + " existe déjà.";
                            return std::nullopt;
                        },
                        nullptr,
                        {}});
}

std::unique_ptr<Tool> MakeCircleTool(FigureModel& model) {
    // The second point must differ from the first, or the circle would have no radius.
    return Make(model,
                {kfig::Construction::CircleThrough,
                 [](const FigureModel&, const Values& taken, std::size_t step,
                    const std::string& value) { return SecondPointDiffers(taken, step, value); },
                 "c",
                 {}});
}

std::unique_ptr<Tool> MakeRotationTool(FigureModel& model) {
    // The result is a transformation and not a point, so there is no place to preview.
    return Make(model, {kfig::Construction::Rotation, nullptr, "r", kAngleHelp});
}

}  // namespace ktools

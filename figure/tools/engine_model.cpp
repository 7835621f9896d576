/*
 * Answers the tools' questions by passing most of them straight to the current kfig::Figure. Three
 * kinds of answer take more work: line and circle geometry is read from a scene built for the
 * question, typed expressions are parsed against the usable names only, and changes are followed
 * by an update of the figure. Nothing is cached between calls, so an answer reflects the figure as
 * it stands at that moment.
 */
#include "figure/tools/engine_model.h"

#include "figure/engine/expression.h"

namespace ktools {

namespace {

// Expressions the pupil types may name only what the pupil may use.
class UsableScope : public kfig::NameScope, public kfig::ValueSource {
  public:
    // The names are copied once, and a name's index in that copy is the id the parsed expression
    // carries. The same scope must therefore serve both the parse and the evaluation; another one
    // could give the ids other meanings.
    explicit UsableScope(const kfig::Figure& figure)
        : figure_(figure), names_(figure.UsableNames()) {}
    int Lookup(std::string_view name) const override {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (names_[i] == name) return static_cast<int>(i);
        }
        // A name that exists in the figure but is not usable also ends here, so to the parser it
        // looks the same as an unknown one.
        return -1;
    }
    bool IsPoint(int id) const override {
        return id >= 0 && id < static_cast<int>(names_.size()) && figure_.IsPoint(names_[id]);
    }
    kfig::Value ValueOf(int id) const override {
        if (id < 0 || id >= static_cast<int>(names_.size())) return kfig::Value::Undefined();
        // Points are tried first and become vectors of their coordinates. Other objects give their
        // own value, or undefined when they have none.
        if (auto p = figure_.PointOf(names_[id])) return kfig::Value::Vector(p->x, p->y);
        return figure_.ValueOf(names_[id]).value_or(kfig::Value::Undefined());
    }

  private:
    const kfig::Figure& figure_;
    std::vector<std::string> names_;
};

}  // namespace

// The result points into the caller's scene, so that scene must stay alive and unchanged while the
// shape is read. That is why LineOf and CircleOf hold it in a local variable and return copies of
// the geometry.
const kfig::Shape* EngineModel::ShapeOf(const kfig::Scene& scene, std::string_view name) const {
    for (const kfig::Shape& s : scene.shapes) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

bool EngineModel::IsTransformation(std::string_view name) const {
    return figure().IsTransformation(name);
}

bool EngineModel::Exists(std::string_view name) const {
    return figure().Exists(name);
}

bool EngineModel::IsUsable(std::string_view name) const {
    if (figure().IsUsable(name)) return true;
    // A transformation is never drawn; it is offered unless it is of forbidden access.
    return !figure().IsForbiddenAccess(name) && IsTransformation(name);
}

std::vector<std::string> EngineModel::UsableNames() const {
    return figure().UsableNames();
}

ObjectKind EngineModel::KindOf(std::string_view name) const {
    return figure().KindOf(name);
}

std::optional<kfig::Vec2> EngineModel::PointOf(std::string_view name) const {
    return figure().PointOf(name);
}

std::optional<LineGeometry> EngineModel::LineOf(std::string_view name) const {
    kfig::Scene scene = figure().BuildScene();
    const kfig::Shape* s = ShapeOf(scene, name);
    // A name with no shape in the scene, such as an object that is not drawn, gives no geometry.
    // The size check also guards the two reads at the end.
    if (!s || s->points.size() < 2) return std::nullopt;
    if (s->kind != kfig::ShapeKind::Segment && s->kind != kfig::ShapeKind::HalfLine &&
        s->kind != kfig::ShapeKind::Line) {
        return std::nullopt;
    }
    return LineGeometry{s->points[0], s->points[1]};
}

std::optional<CircleGeometry> EngineModel::CircleOf(std::string_view name) const {
    kfig::Scene scene = figure().BuildScene();
    const kfig::Shape* s = ShapeOf(scene, name);
    if (!s || s->kind != kfig::ShapeKind::Circle) return std::nullopt;
    return CircleGeometry{s->center, s->radius};
}

bool EngineModel::IsProtected(std::string_view name) const {
    return figure().IsProtected(name);
}
bool EngineModel::IsLimitedRecall(std::string_view name) const {
    return figure().IsLimitedRecall(name);
}
std::vector<std::string> EngineModel::PupilObjects() const {
    return figure().PupilObjects();
}
bool EngineModel::IsPupilObject(std::string_view name) const {
    return figure().IsPupilObject(name);
}
std::vector<std::string> EngineModel::DependentsOf(std::string_view name) const {
    return figure().DependentsOf(name);
}
bool EngineModel::CheckNewName(std::string_view name, std::string* error) const {
    return figure().CheckNewName(name, error);
}

// Parses, then evaluates, because only the value shows whether the text is a vector: the bare name
// of a point reads well but gives NotANumber. Whatever is not a vector counts as Ok, without
// asking that it have a number at present.
ExpressionCheck EngineModel::CheckExpression(std::string_view text) const {
    UsableScope scope(figure());
    auto expression = kfig::Expression::Parse(text, scope);
    if (!expression) return ExpressionCheck::DoesNotRead;
    kfig::Value v = expression->Evaluate(scope);
    return v.is_vector() ? ExpressionCheck::NotANumber : ExpressionCheck::Ok;
}

std::optional<double> EngineModel::NumberValue(std::string_view text) const {
    UsableScope scope(figure());
    auto expression = kfig::Expression::Parse(text, scope);
    if (!expression) return std::nullopt;
    kfig::Value v = expression->Evaluate(scope);
    // Stricter than CheckExpression: the value must be a number now, so a text accepted there may
    // still have no preview here.
    if (!v.is_number()) return std::nullopt;
    return v.x;
}

// The figure is updated only after the engine has accepted the lines; on refusal the method
// returns at once with the engine's message in error. Delete and Rename follow the same pattern.
bool EngineModel::Apply(std::string_view lines, std::string* error) {
    if (!figure().ApplyFigureLines(lines, error)) return false;
    figure().UpdateFigure();
    return true;
}

bool EngineModel::Delete(std::string_view name, std::string* error) {
    if (!figure().DeletePupilObject(name, error)) return false;
    figure().UpdateFigure();
    return true;
}

bool EngineModel::Rename(std::string_view old_name, std::string_view new_name, std::string* error) {
    if (!figure().RenamePupilObject(old_name, new_name, error)) return false;
    figure().UpdateFigure();
    return true;
}

std::string EngineModel::FigureText() const {
    return figure().FigureText();
}

bool EngineModel::OptionAllowed(std::string_view position) const {
    return figure().OptionAllowed(position);
}

// The given names and the pattern are repeated beside the info because MacroEntry has fields of
// its own for them.
std::vector<MacroEntry> EngineModel::Macros() const {
    std::vector<MacroEntry> out;
    for (const kfig::MacroInfo& info : figure().Macros())
        out.push_back(MacroEntry{info, info.given_names, info.pattern});
    return out;
}

std::vector<char> EngineModel::Keys() const {
    return figure().Keys();
}

}  // namespace ktools

// The figure's operations as the window, the view and the tools call them:
// loading, the figure text, values, what the pupil may use and the picture.
// The other operations have files of their own: figure_lines.cpp (lines applied),
// validation.cpp (tests), keys.cpp, moves.cpp, pupil_edits.cpp and names.cpp.
#include "figure.h"

#include "escape.h"
#include "figure_impl.h"
#include "objects.h"

namespace kfig {

using namespace detail;

namespace {

bool Listed(const FigureData& d, Closing kind, std::string_view name) {
    for (const auto& c : d.closing)
        if (c.kind == kind)
            for (const auto& item : c.items)
                if (item == name) return true;
    return false;
}

}  // namespace

Figure::Figure() : impl_(std::make_unique<Impl>()) {
    AddPredefined(impl_->d);
}
Figure::~Figure() = default;
Figure::Figure(const Figure& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
Figure& Figure::operator=(const Figure& other) {
    if (this == &other) return *this;
    // Into the storage this figure has, when it has some: its vectors and strings
    // are reused, so putting a figure back as it was allocates little.
    if (impl_)
        *impl_ = *other.impl_;
    else
        impl_ = std::make_unique<Impl>(*other.impl_);
    return *this;
}
Figure::Figure(Figure&&) noexcept = default;
Figure& Figure::operator=(Figure&&) noexcept = default;

bool Figure::Load(std::string_view text, std::string* error) {
    FigureData d;
    if (!ReadFigureText(text, d, error)) {
        if (error) *error = Escaped(*error);  // the message may quote a line
        return false;
    }
    impl_->d = std::move(d);
    return true;
}

void Figure::UpdateFigure() {
    UpdateAll(impl_->d);
}

std::string Figure::FigureText() const {
    return WriteFigureText(impl().d);
}

void Figure::SetSavedFigureText(std::string text) {
    impl_->saved = std::move(text);
}
const std::string& Figure::SavedFigureText() const {
    return impl().saved;
}

bool Figure::IsMovable(std::string_view name) const {
    return IsMovablePoint(impl().d, impl().d.Find(name));
}

bool Figure::MovePoint(std::string_view name, double x, double y) {
    return MoveFreePoint(impl_->d, impl_->d.Find(name), Vec2{x, y});
}

std::optional<Value> Figure::ValueOf(std::string_view name) const {
    const int id = impl().d.Find(name);
    const FigureData& d = impl().EvaluatedFor(id);  // as the last change left it
    if (id < 0) return std::nullopt;
    return DataValues(d).ValueOf(id);
}

std::optional<Vec2> Figure::PointOf(std::string_view name) const {
    const int id = impl().d.Find(name);
    const FigureData& d = impl().EvaluatedFor(id);  // as the last change left it
    if (id < 0 || d.objects[id].type != ObjectKind::Point || !d.objects[id].ok) return std::nullopt;
    return d.objects[id].p;
}

bool Figure::Exists(std::string_view name) const {
    return impl().d.Find(name) >= 0;
}

bool Figure::IsPoint(std::string_view name) const {
    const int id = impl().d.Find(name);
    return id >= 0 && impl().d.objects[id].type == ObjectKind::Point;
}

ObjectKind Figure::KindOf(std::string_view name) const {
    const int id = impl().d.Find(name);
    return id >= 0 ? impl().d.objects[id].type : ObjectKind::None;
}

bool Figure::IsUsable(std::string_view name) const {
    const FigureData& d = impl().Evaluated();
    const int id = d.Find(name);
    if (id < 0) return false;
    const Object& o = d.objects[id];
    if (o.kind == Kind::Predefined || o.inner || IsForbiddenName(d, o.name)) return false;
    if (o.type == ObjectKind::Transformation || o.type == ObjectKind::Number) return o.ok;
    return !o.style.hidden;
}

std::vector<std::string> Figure::UsableNames() const {
    std::vector<std::string> out;
    for (const auto& o : impl().d.objects)
        if (!o.name.empty() && IsUsable(o.name)) out.push_back(o.name);
    return out;
}

bool Figure::OptionAllowed(std::string_view position) const {
    for (const auto& c : impl().d.closing) {
        if (c.kind != Closing::Options) continue;
        for (const auto& item : c.items)
            if (position == item || (StartsWith(position, item) && position.size() > item.size() &&
                                     position[item.size()] == '-'))
                return false;
    }
    return true;
}

std::vector<MacroInfo> Figure::Macros() const {
    std::vector<MacroInfo> out;
    for (const auto& m : impl().d.macros) {
        MacroInfo info;
        info.name = m.name;
        info.given_is_point = m.given_is_point;
        info.prompts = m.prompts;
        info.help_lines = m.help;
        info.in_menu = m.in_menu;
        info.given_names = m.given_names;
        info.pattern = m.result_name + " " + m.pattern;
        out.push_back(std::move(info));
    }
    return out;
}

bool Figure::IsProtected(std::string_view name) const {
    return Listed(impl().d, Closing::Protected, name);
}
bool Figure::IsLimitedRecall(std::string_view name) const {
    return Listed(impl().d, Closing::LimitedRecall, name);
}
bool Figure::IsForbiddenAccess(std::string_view name) const {
    return IsForbiddenName(impl().d, name);
}

ViewFrame Figure::Frame() const {
    return impl().d.frame;
}

Scene Figure::BuildScene() const {
    return BuildSceneOf(impl().d);
}

std::optional<Shape> Figure::ShapeOf(std::string_view name) const {
    const int id = impl().d.Find(name);
    if (id < 0) return std::nullopt;
    // Hidden objects may have been left out of evaluation: everything, now.
    return ShapeOfObject(impl().EvaluatedEverything(), id);
}

bool Figure::IsTransformation(std::string_view name) const {
    const int id = impl().d.Find(name);
    return id >= 0 && impl().d.objects[id].type == ObjectKind::Transformation;
}

}  // namespace kfig

// The figure's operations: the component operations the window calls, keys,
// moving points, the validation tests and what the pupil may use.
#include "figure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "objects.h"

namespace kfig {

using namespace detail;

struct Figure::Impl {
    FigureData d;
    std::string saved;
};

namespace {

bool StartsWith(std::string_view s, std::string_view head) {
    return s.substr(0, head.size()) == head;
}

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool IsForbidden(const FigureData& d, std::string_view name) {
    return IsForbiddenName(d, name);
}

bool Listed(const FigureData& d, Closing kind, std::string_view name) {
    for (const auto& c : d.closing)
        if (c.kind == kind)
            for (const auto& item : c.items)
                if (item == name) return true;
    return false;
}

int StickOf(const FigureData& d, int id) {
    for (std::size_t i = 0; i < d.sticks.size(); ++i)
        if (d.sticks[i].point == id) return static_cast<int>(i);
    return -1;
}

// Whether object `a` is computed, directly or not, from object `b`.
bool DependsOn(const FigureData& d, int a, int b) {
    if (a <= b) return false;
    std::vector<char> mark(d.objects.size(), 0);
    mark[b] = 1;
    for (int i = b + 1; i <= a; ++i)
        for (int dep : d.objects[i].deps)
            if (dep >= 0 && mark[dep]) {
                mark[i] = 1;
                break;
            }
    return mark[a] != 0;
}

bool Movable(const FigureData& d, int id) {
    return IsMovablePoint(d, id);
}

// Moves a free point towards `target`, honouring its sticking rule, and brings
// up to date what depends on it.
bool Move(FigureData& d, int id, Vec2 target) {
    if (id < 0) return false;
    Object& o = d.objects[id];
    if (o.type != Type::Point || !IsFreePointKind(o.kind) || o.nparam == 0 || o.inner) return false;
    const int s = StickOf(d, id);
    int first = id;
    if (s >= 0) {
        const int t = d.sticks[s].target;
        Object& to = d.objects[t];
        if (IsFreePointKind(to.kind) && to.nparam > 0 && !DependsOn(d, t, id)) {
            // The target is free on its curve: it takes the place nearest the
            // pointer, and the glued point follows it.
            if (!PlaceFreePoint(d, t, target)) return false;
            EvaluateObject(d, t);
            if (!to.ok) return false;
            PlaceFreePoint(d, id, to.p);
            first = std::min(id, t);
        } else if (!PlaceFreePoint(d, id, target)) {
            return false;
        }
    } else if (!PlaceFreePoint(d, id, target)) {
        return false;
    }
    // The drag brings the picture up to date at once; hidden objects follow on demand.
    EvaluateShownFrom(d, first);
    HoldSticks(d);
    return true;
}

struct Snapshot {
    std::vector<std::array<double, 2>> params;
};

Snapshot Take(const FigureData& d) {
    Snapshot s;
    s.params.reserve(d.objects.size());
    for (const auto& o : d.objects) s.params.push_back({o.param[0], o.param[1]});
    return s;
}

void Restore(FigureData& d, const Snapshot& s) {
    for (std::size_t i = 0; i < d.objects.size() && i < s.params.size(); ++i) {
        d.objects[i].param[0] = s.params[i][0];
        d.objects[i].param[1] = s.params[i][1];
    }
    d.stale = false;
    EvaluateFrom(d, 0);
}

// The random moves of a validation: a fixed seed, so every test of a figure
// sees the same sample, and small moves, so a right construction stays sound.
constexpr unsigned kTestSeed = 20240521u;
constexpr int kTestSamples = 4;
constexpr double kTestMove = 0.3;
// Tolerance 1 means one millionth of the frame's unit.
constexpr double kToleranceUnit = 1e-6;

struct Sample {
    std::vector<std::pair<int, Vec2>> moves;
};

std::vector<Sample> MakeSamples(const FigureData& d) {
    std::vector<int> movable;
    for (int i = 0; i < static_cast<int>(d.objects.size()); ++i)
        if (Movable(d, i) && d.objects[i].ok) movable.push_back(i);
    std::mt19937 rng(kTestSeed);
    std::uniform_real_distribution<double> offset(-kTestMove, kTestMove);
    std::vector<Sample> out(kTestSamples);
    for (auto& s : out)
        for (int id : movable) {
            const double dx = offset(rng), dy = offset(rng);
            s.moves.emplace_back(id, Vec2{d.objects[id].p.x + dx, d.objects[id].p.y + dy});
        }
    return out;
}

bool Near(const Object& a, const Object& b, double tol) {
    const double dx = a.p.x - b.p.x, dy = a.p.y - b.p.y;
    return a.ok && b.ok && std::sqrt(dx * dx + dy * dy) <= tol;
}

bool ReadTolerance(std::string_view s, double& tol) {
    constexpr std::string_view head = " (tolérance: ";
    if (!StartsWith(s, head) || s.empty() || s.back() != ')') return false;
    double t;
    if (!ReadNumber(s.substr(head.size(), s.size() - head.size() - 1), t) || !(t > 0)) return false;
    tol = t * kToleranceUnit;
    return true;
}

}  // namespace

Figure::Figure() : impl_(std::make_unique<Impl>()) {
    AddPredefined(impl_->d);
}
Figure::~Figure() = default;
Figure::Figure(const Figure& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
Figure& Figure::operator=(const Figure& other) {
    if (this != &other) impl_ = std::make_unique<Impl>(*other.impl_);
    return *this;
}
Figure::Figure(Figure&&) noexcept = default;
Figure& Figure::operator=(Figure&&) noexcept = default;

bool Figure::Load(std::string_view text, std::string* error) {
    FigureData d;
    if (!ReadFigureText(text, d, error)) return false;
    impl_->d = std::move(d);
    return true;
}

bool Figure::ApplyFigureLines(std::string_view lines, std::string* error) {
    const auto all = SplitLines(lines);
    EnsureEvaluated(impl_->d);
    for (auto l : all) {
        if (l.empty()) continue;
        if (l == "Figure GP0") return Load(lines, error);
        break;
    }
    FigureData& d = impl_->d;
    bool ok = true;
    std::string first_error;
    for (auto l : all) {
        if (Trim(l).empty()) continue;
        std::string message;
        bool applied;
        bool added = false;
        if (StartsWith(l, "   Objet dessinable ") ||
            StartsWith(l, "Objet dessinable Roxy, particularités: ")) {
            applied = ReadAttributeLine(d, l, &message);
        } else if (StartsWith(l, "   Objet libre ")) {
            applied = ReadParameters(d, l, &message);
            if (applied) EvaluateFrom(d, 0);
        } else if (StartsWith(l, "Options interdites: ")) {
            ClosingLine c;
            applied = ReadClosing(l, c, &message);
            if (applied) {
                bool present = false;
                int last_options = -1, comment = -1;
                for (int i = 0; i < static_cast<int>(d.layout.size()); ++i) {
                    const Entry& e = d.layout[i];
                    if (e.type == Entry::Type::Closing &&
                        d.closing[e.index].kind == Closing::Options) {
                        last_options = i;
                        if (d.closing[e.index].text == c.text) present = true;
                    }
                    if ((e.type == Entry::Type::Line && e.text == "Commentaire") ||
                        (e.type == Entry::Type::End && comment < 0))
                        comment = i;
                }
                if (!present) {
                    d.closing.push_back(std::move(c));
                    Entry e;
                    e.type = Entry::Type::Closing;
                    e.index = static_cast<int>(d.closing.size() - 1);
                    if (last_options >= 0) {
                        d.layout.insert(d.layout.begin() + last_options + 1, e);
                    } else {
                        const int at = comment >= 0 ? comment : static_cast<int>(d.layout.size());
                        Entry blank;
                        blank.type = Entry::Type::Blank;
                        d.layout.insert(d.layout.begin() + at, {e, blank});
                    }
                }
            }
        } else {
            // New objects at the end: their masks are added when next needed.
            applied = AddDefinitionLine(d, l, true, &message);
            added = true;
        }
        if (!added) d.shown_valid = false;  // what is drawn or defined may have changed
        if (!applied) {
            ok = false;
            if (first_error.empty()) first_error = message;
        }
    }
    UpdateChanged(d);
    if (!ok) Fail(error, first_error);
    return ok;
}

void Figure::UpdateFigure() {
    UpdateAll(impl_->d);
}

std::string Figure::FigureText() const {
    return WriteFigureText(impl_->d);
}

std::int16_t Figure::EvaluateTest(std::string_view line) {
    FigureData& d = impl_->d;
    EnsureEvaluated(d);
    line = Trim(line);
    constexpr std::string_view equality = "Teste égalité de ";
    constexpr std::string_view existence = "Teste existence d'un objet égal à ";
    const std::size_t paren = line.rfind(" (tolérance: ");
    double tol = 0;
    if (paren == std::string_view::npos || !ReadTolerance(line.substr(paren), tol))
        return kTestUnreadable;
    const std::string_view body = line.substr(0, paren);
    int a = -1, b = -1;
    if (StartsWith(body, equality)) {
        const std::string_view names = body.substr(equality.size());
        const std::size_t et = names.find(" et ");
        if (et == std::string_view::npos) return kTestUnreadable;
        a = d.Find(names.substr(0, et));
        b = d.Find(names.substr(et + 4));
        if (a < 0 || b < 0 || d.objects[a].inner || d.objects[b].inner) return kTestUnknownObject;
        if (d.objects[a].type != Type::Point || d.objects[b].type != Type::Point)
            return kTestUndefined;
        if (!d.objects[a].ok || !d.objects[b].ok) return kTestUndefined;
        if (!Near(d.objects[a], d.objects[b], tol)) return kTestFails;
        const auto samples = MakeSamples(d);
        const Snapshot before = Take(d);
        bool holds = true;
        for (const auto& s : samples) {
            for (const auto& [id, to] : s.moves) Move(d, id, to);
            EnsureEvaluated(d);
            if (!Near(d.objects[a], d.objects[b], tol)) holds = false;
            Restore(d, before);
            if (!holds) break;
        }
        return holds ? kTestHolds : kTestFailsWhenMoved;
    }
    if (StartsWith(body, existence)) {
        a = d.Find(body.substr(existence.size()));
        if (a < 0 || d.objects[a].inner) return kTestUnknownObject;
        if (d.objects[a].type != Type::Point || !d.objects[a].ok) return kTestUndefined;
        std::vector<int> candidates;
        for (int i = 0; i < static_cast<int>(d.objects.size()); ++i) {
            const Object& o = d.objects[i];
            if (i == a || o.inner || o.kind == Kind::Predefined || o.type != Type::Point) continue;
            if (Near(o, d.objects[a], tol)) candidates.push_back(i);
        }
        if (candidates.empty()) return kTestFails;
        const auto samples = MakeSamples(d);
        const Snapshot before = Take(d);
        for (const auto& s : samples) {
            for (const auto& [id, to] : s.moves) Move(d, id, to);
            EnsureEvaluated(d);
            std::erase_if(candidates,
                          [&](int i) { return !Near(d.objects[i], d.objects[a], tol); });
            Restore(d, before);
            if (candidates.empty()) break;
        }
        return candidates.empty() ? kTestFailsWhenMoved : kTestHolds;
    }
    return kTestUnreadable;
}

void Figure::SetSavedFigureText(std::string text) {
    impl_->saved = std::move(text);
}
const std::string& Figure::SavedFigureText() const {
    return impl_->saved;
}

bool Figure::RunKey(char key) {
    FigureData& d = impl_->d;
    EnsureEvaluated(d);
    for (const auto& k : d.keys) {
        if (k.key != key) continue;
        if (k.recall) {
            std::size_t n = 0;
            for (int id : k.recall_ids) {
                if (id == d.roxy) {
                    n += 3;  // the view's framing: kept, not the engine's business
                    continue;
                }
                Object& o = d.objects[id];
                if (n + o.nparam > k.numbers.size()) break;
                if (o.kind == Kind::FreeInteger) {
                    const double v = o.lo + k.numbers[n] * (o.hi - o.lo);
                    o.param[0] = std::clamp(std::round(v), o.lo, o.hi);
                } else {
                    for (int j = 0; j < o.nparam; ++j) o.param[j] = k.numbers[n + j];
                }
                n += o.nparam;
            }
        } else if (k.target >= 0 && k.expr) {
            Object& o = d.objects[k.target];
            const Value v = k.expr->Evaluate(DataValues(d));
            if (o.kind == Kind::FreeInteger && v.is_number())
                o.param[0] = std::clamp(std::round(v.x), o.lo, o.hi);
        }
        UpdateAll(d);
        return true;
    }
    return false;
}

std::vector<char> Figure::Keys() const {
    std::vector<char> out;
    for (const auto& k : impl_->d.keys) out.push_back(k.key);
    return out;
}

bool Figure::IsMovable(std::string_view name) const {
    return Movable(impl_->d, impl_->d.Find(name));
}

bool Figure::MovePoint(std::string_view name, double x, double y) {
    return Move(impl_->d, impl_->d.Find(name), Vec2{x, y});
}

std::optional<Value> Figure::ValueOf(std::string_view name) const {
    const int id = impl_->d.Find(name);
    EnsureEvaluated(impl_->d, id);  // nothing to do when the last change computed it
    const FigureData& d = impl_->d;
    if (id < 0) return std::nullopt;
    return DataValues(d).ValueOf(id);
}

std::optional<Vec2> Figure::PointOf(std::string_view name) const {
    const int id = impl_->d.Find(name);
    EnsureEvaluated(impl_->d, id);  // nothing to do when the last change computed it
    const FigureData& d = impl_->d;
    if (id < 0 || d.objects[id].type != Type::Point || !d.objects[id].ok) return std::nullopt;
    return d.objects[id].p;
}

bool Figure::Exists(std::string_view name) const {
    return impl_->d.Find(name) >= 0;
}

bool Figure::IsPoint(std::string_view name) const {
    const int id = impl_->d.Find(name);
    return id >= 0 && impl_->d.objects[id].type == Type::Point;
}

bool Figure::IsUsable(std::string_view name) const {
    EnsureEvaluated(impl_->d);
    const FigureData& d = impl_->d;
    const int id = d.Find(name);
    if (id < 0) return false;
    const Object& o = d.objects[id];
    if (o.kind == Kind::Predefined || o.inner || IsForbidden(d, o.name)) return false;
    if (o.type == Type::Transformation || o.type == Type::Number) return o.ok;
    return !o.style.hidden;
}

std::vector<std::string> Figure::UsableNames() const {
    std::vector<std::string> out;
    for (const auto& o : impl_->d.objects)
        if (!o.name.empty() && IsUsable(o.name)) out.push_back(o.name);
    return out;
}

bool Figure::OptionAllowed(std::string_view position) const {
    for (const auto& c : impl_->d.closing) {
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
    for (const auto& m : impl_->d.macros) {
        MacroInfo info;
        info.name = m.name;
        info.given_is_point = m.given_is_point;
        info.prompts = m.prompts;
        info.help_lines = m.help;
        info.in_menu = m.in_menu;
        out.push_back(std::move(info));
    }
    return out;
}

bool Figure::IsProtected(std::string_view name) const {
    return Listed(impl_->d, Closing::Protected, name);
}
bool Figure::IsLimitedRecall(std::string_view name) const {
    return Listed(impl_->d, Closing::LimitedRecall, name);
}
bool Figure::IsForbiddenAccess(std::string_view name) const {
    return IsForbidden(impl_->d, name);
}

std::vector<std::string> Figure::PupilObjects() const {
    std::vector<std::string> out;
    for (const auto& o : impl_->d.objects)
        if (o.pupil && !o.inner && !o.name.empty()) out.push_back(o.name);
    return out;
}

bool Figure::IsPupilObject(std::string_view name) const {
    const int id = impl_->d.Find(name);
    return id >= 0 && impl_->d.objects[id].pupil && !impl_->d.objects[id].inner;
}

namespace {

// The objects that go with `id`: itself, what depends on it, and the inner
// objects of every macro instance among them.
std::vector<char> Dependents(const FigureData& d, int id) {
    std::vector<char> mark(d.objects.size(), 0);
    mark[id] = 1;
    for (std::size_t i = id + 1; i < d.objects.size(); ++i)
        for (int dep : d.objects[i].deps)
            if (dep >= 0 && mark[dep]) {
                mark[i] = 1;
                break;
            }
    for (std::size_t i = 0; i < d.objects.size(); ++i)
        if (mark[i] && d.objects[i].first_inner >= 0)
            for (std::size_t j = d.objects[i].first_inner; j < i; ++j) mark[j] = 1;
    return mark;
}

// Rebuilds the pupil's objects from their (possibly rewritten) lines, keeping
// their parameters and attributes; `keep[i]` false drops object i.
bool RebuildPupilObjects(FigureData& d, const std::vector<char>& keep,
                         const std::vector<std::string>& lines, std::string* error) {
    std::size_t first = d.objects.size();
    for (std::size_t i = 0; i < d.objects.size(); ++i)
        if (d.objects[i].pupil) {
            first = i;
            break;
        }
    EnsureEvaluated(d);
    FigureData n = d;
    n.shown_valid = false;
    std::vector<Object> old(std::make_move_iterator(n.objects.begin() + first),
                            std::make_move_iterator(n.objects.end()));
    n.objects.resize(first);
    for (auto it = n.names.begin(); it != n.names.end();)
        it = it->second >= static_cast<int>(first) ? n.names.erase(it) : std::next(it);
    for (std::size_t k = 0; k < old.size(); ++k) {
        const std::size_t i = first + k;
        const Object& o = old[k];
        if (o.inner || !keep[i]) continue;
        if (!AddDefinitionLine(n, lines[i], true, error)) return false;
        Object& made = n.objects.back();
        made.param[0] = o.param[0];
        made.param[1] = o.param[1];
        made.has_attributes = o.has_attributes;
        made.words = o.words;
        made.style = o.style;
        made.blank_lines_after = o.blank_lines_after;
    }
    UpdateAll(n);
    d = std::move(n);
    return true;
}

}  // namespace

std::vector<std::string> Figure::DependentsOf(std::string_view name) const {
    const FigureData& d = impl_->d;
    const int id = d.Find(name);
    if (id < 0 || !d.objects[id].pupil) return {};
    const auto mark = Dependents(d, id);
    std::vector<std::string> out{d.objects[id].name};
    for (std::size_t i = id + 1; i < d.objects.size(); ++i)
        if (mark[i] && !d.objects[i].inner && d.objects[i].pupil) out.push_back(d.objects[i].name);
    return out;
}

bool Figure::DeletePupilObject(std::string_view name, std::string* error) {
    FigureData& d = impl_->d;
    const int id = d.Find(name);
    if (id < 0) return Fail(error, "no object '" + std::string(name) + "'");
    if (!d.objects[id].pupil)
        return Fail(error, "'" + std::string(name) + "' is not the pupil's object");
    auto mark = Dependents(d, id);
    std::vector<char> keep(mark.size());
    std::vector<std::string> lines(mark.size());
    for (std::size_t i = 0; i < mark.size(); ++i) {
        keep[i] = !mark[i];
        lines[i] = d.objects[i].line;
    }
    return RebuildPupilObjects(d, keep, lines, error);
}

bool Figure::RenamePupilObject(std::string_view old_name, std::string_view new_name,
                               std::string* error) {
    FigureData& d = impl_->d;
    const int id = d.Find(old_name);
    if (id < 0) return Fail(error, "no object '" + std::string(old_name) + "'");
    if (!d.objects[id].pupil || d.objects[id].inner)
        return Fail(error, "'" + std::string(old_name) + "' is not the pupil's object");
    if (old_name == new_name) return true;
    if (!CheckNewName(new_name, error)) return false;
    const FigureScope scope(d);
    std::vector<char> keep(d.objects.size(), 1);
    std::vector<std::string> lines(d.objects.size());
    for (std::size_t i = 0; i < d.objects.size(); ++i) {
        const Object& o = d.objects[i];
        if (!o.pupil || o.inner) continue;
        lines[i] = o.macro >= 0 ? RenameInMacroInstance(d, o, old_name, new_name)
                                : RenameInConstruction(o, scope, d.objects, old_name, new_name);
    }
    // Lines are read again in order, so a rewritten line sees its new names.
    return RebuildPupilObjects(d, keep, lines, error);
}

bool Figure::CheckNewName(std::string_view name, std::string* error) const {
    const FigureData& d = impl_->d;
    if (name.empty() || name.size() > 40) return Fail(error, "a name has 1 to 40 characters");
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!letter(name[0])) return Fail(error, "a name begins with a letter");
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '\'' && c != '"')
            return Fail(error, "a name holds letters, digits, primes and double primes only");
    for (std::string_view reserved : {"vec", "dist", "abs", "int", "Roxy", "Uoxy", "time"})
        if (name == reserved) return Fail(error, "'" + std::string(name) + "' is reserved");
    if (d.Find(name) >= 0 || d.HasKey(name))
        return Fail(error, "the name '" + std::string(name) + "' is already used");
    const FigureScope scope(d);
    if (SplitJoinedNames(name, scope))
        return Fail(error, "'" + std::string(name) + "' would read as a list of names");
    // An existing name that the new one would let split otherwise ("B0" beside "B00" is
    // harmless; "A" beside an unsplittable "A1b" with a "1b" would not be).
    struct Extended : NameScope {
        const FigureScope& base;
        std::string_view extra, skip;
        Extended(const FigureScope& b, std::string_view e, std::string_view s)
            : base(b), extra(e), skip(s) {}
        int Lookup(std::string_view n) const override {
            if (n == skip) return -1;
            return n == extra ? 0 : base.Lookup(n);
        }
        bool IsPoint(int) const override { return true; }
    };
    for (const auto& o : d.objects) {
        if (o.name.empty() || o.name.find(name) == std::string::npos) continue;
        const Extended with(scope, name, o.name), without(scope, "", o.name);
        if (SplitJoinedNames(o.name, with) && !SplitJoinedNames(o.name, without))
            return Fail(error, "'" + std::string(name) + "' would make '" + o.name + "' ambiguous");
    }
    return true;
}

ViewFrame Figure::Frame() const {
    return impl_->d.frame;
}

Scene Figure::BuildScene() const {
    return BuildSceneOf(impl_->d);
}

std::optional<Shape> Figure::ShapeOf(std::string_view name) const {
    FigureData& d = impl_->d;
    const int id = d.Find(name);
    if (id < 0) return std::nullopt;
    // Hidden objects may have been left out of evaluation: everything, now.
    EvaluateEverything(d);
    d.stale = false;
    return ShapeOfObject(d, id);
}

bool Figure::IsTransformation(std::string_view name) const {
    const int id = impl_->d.Find(name);
    return id >= 0 && impl_->d.objects[id].type == Type::Transformation;
}

}  // namespace kfig

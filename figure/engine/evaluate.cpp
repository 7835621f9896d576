// Evaluation: each object computed from the ones above it, in definition order.
// A degenerate case (equal points, a zero radius, parallel lines, an undefined
// operand) leaves the object undefined, and everything computed from it too.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <numbers>
#include <string>
#include <unordered_map>

#include "expression_program.h"
#include "objects.h"
#include "transformation.h"

namespace kfig::detail {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180;
// Below this, two points are one, and a touching circle meets a line once.
constexpr double kEpsilon = 1e-12;
// How far past an end a meeting point may lie and still be on a segment or half-line.
constexpr double kRangeSlack = 1e-9;
// A glued point this near its target keeps its stored coordinates.
constexpr double kStickTolerance = 1e-9;

Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
Vec2 operator*(double k, Vec2 a) {
    return {k * a.x, k * a.y};
}
double Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
double Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
double Norm(Vec2 a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The parameter range of a line-like object, along its first point to its second.
bool InRange(ObjectKind t, double u) {
    if (t == ObjectKind::Segment) return u >= -kRangeSlack && u <= 1 + kRangeSlack;
    if (t == ObjectKind::HalfLine) return u >= -kRangeSlack;
    return true;
}

double NormalizeAngle(double a) {
    a = std::fmod(a, 2 * kPi);
    if (a < 0) a += 2 * kPi;
    return a;
}

// An object's value as an expression reads it.
Value ValueOfObject(const Object& o) {
    if (!o.ok) return Value::Undefined();
    if (o.type == ObjectKind::Point) return Value{Value::Kind::Vector, o.p.x, o.p.y};
    if (o.type == ObjectKind::Number) return o.value;
    return Value::Undefined();
}

// The objects' values as an expression reads them, without a virtual call.
struct ObjectValues {
    const Object* objects;
    int count;
    Value ValueOf(int id) const {
        if (id < 0 || id >= count) return Value::Undefined();
        return ValueOfObject(objects[id]);
    }
};

Value Run(const Expression& e, const ObjectValues& values) {
    using namespace expression_detail;
    const Program* program = e.program();
    if (!program) return Value::Undefined();
    // A program of one step (a constant, vec(P,Q) of an angle measure) is that step.
    if (program->ops.size() == 1) {
        const Op& op = program->ops[0];
        switch (op.code) {
            case Code::Const:
                return ToValue(NumberSlot(op.k));
            case Code::Load:
                return values.ValueOf(op.a);
            case Code::VecOf:
                return ToValue(
                    VecSlots(ToSlot(values.ValueOf(op.a)), ToSlot(values.ValueOf(op.b))));
            case Code::Distance:
                return ToValue(
                    DistanceSlots(ToSlot(values.ValueOf(op.a)), ToSlot(values.ValueOf(op.b))));
            default:
                break;
        }
    }
    return expression_detail::Run(*program, values);
}

// The turn of `degrees` (and `ratio`) about `centre`, its cosine and sine worked
// out again only when the angle is not, bit for bit, the one `o` last turned by.
Transformation TurnOf(Object& o, Vec2 centre, double degrees, double ratio) {
    std::uint64_t bits;
    std::memcpy(&bits, &degrees, sizeof bits);
    const double radians = degrees * Transformation::kDegree;
    if (!o.turn_known || o.turn_degrees != bits) {
        o.turn_cosine = std::cos(radians);
        o.turn_sine = std::sin(radians);
        o.turn_degrees = bits;
        o.turn_known = true;
    }
    return {centre, radians, ratio, o.turn_cosine, o.turn_sine};
}

}  // namespace

void ArcAngles(const Object& arc, double& a0, double& sweep) {
    a0 = std::atan2(arc.p.y, arc.p.x);
    sweep = NormalizeAngle(std::atan2(arc.q.y, arc.q.x) - a0);
}

Value DataValues::ValueOf(int id) const {
    if (id < 0 || id >= static_cast<int>(d_.objects.size())) return Value::Undefined();
    const Object& o = d_.objects[id];
    if (!o.ok) return Value::Undefined();
    if (o.type == ObjectKind::Point) return Value::Vector(o.p.x, o.p.y);
    if (o.type == ObjectKind::Number) return o.value;
    return Value::Undefined();
}

void EvaluateObject(FigureData& d, int id) {
    Object& o = d.objects[id];
    o.fresh = true;
    if (o.kind == Kind::Predefined) return;
    const auto& objs = d.objects;
    const ObjectValues values{objs.data(), static_cast<int>(objs.size())};
    auto ref = [&](int k) -> const Object& { return objs[o.refs[k]]; };
    auto refs_ok = [&] {
        for (int r : o.refs)
            if (!objs[r].ok) return false;
        return true;
    };
    auto number = [&](int k, double& out) {
        const Value v = Run(o.exprs[k], values);
        if (!v.is_number()) return false;
        out = v.x;
        return true;
    };
    auto set_point = [&](Vec2 p) { o.ok = Finite(p), o.p = p; };
    o.ok = false;
    if (!refs_ok()) return;
    switch (o.kind) {
        case Kind::Predefined:
        case Kind::GivenPoint:
            return;
        case Kind::FreeInteger:
            o.value = Value::Number(o.param[0]);
            o.ok = o.value.defined();
            return;
        case Kind::FreePoint:
            set_point({o.param[0], o.param[1]});
            return;
        case Kind::PointOnSegment: {
            const Vec2 a = ref(0).p, b = ref(1).p;
            set_point(a + o.param[0] * (b - a));
            return;
        }
        case Kind::PointOnCircle: {
            const Object& c = ref(0);
            set_point(c.c + c.r * Vec2{std::cos(o.param[0]), std::sin(o.param[0])});
            return;
        }
        case Kind::PointOnArc: {
            const Object& a = ref(0);
            double a0, sweep;
            ArcAngles(a, a0, sweep);
            const double angle = a0 + o.param[0] * sweep;
            set_point(a.c + a.r * Vec2{std::cos(angle), std::sin(angle)});
            return;
        }
        case Kind::FixedPoint: {
            double x, y;
            if (number(0, x) && number(1, y)) set_point({x, y});
            return;
        }
        case Kind::Rectangle:
        case Kind::Segment:
            o.p = ref(0).p;
            o.q = ref(1).p;
            o.ok = true;
            return;
        case Kind::HalfLine:
        case Kind::Line:
            o.p = ref(0).p;
            o.q = ref(1).p;
            o.ok = Norm(o.q - o.p) > kEpsilon;
            return;
        case Kind::Midpoint:
            set_point(0.5 * (ref(0).p + ref(1).p));
            return;
        case Kind::Polygon:
            o.ok = true;
            return;
        case Kind::CircleRadius: {
            double r;
            if (!number(0, r) || r < 0) return;
            o.c = ref(0).p;
            o.r = r;
            o.ok = true;
            return;
        }
        case Kind::CircleThrough:
            o.c = ref(0).p;
            o.r = Norm(ref(1).p - o.c);
            o.ok = std::isfinite(o.r);
            return;
        case Kind::Arc: {
            const Vec2 c = ref(2).p, from = ref(0).p - c, to = ref(1).p - c;
            const double r = Norm(from);
            if (!(r > kEpsilon) || !(Norm(to) > kEpsilon)) return;
            // The angles are worked out only where needed (ArcAngles): most arcs
            // are the marks', and only drawn ones need them.
            o.c = c;
            o.r = r;
            o.p = from;
            o.q = to;
            o.ok = true;
            return;
        }
        case Kind::RotationImage: {
            double angle;
            if (!number(0, angle)) return;
            set_point(TurnOf(o, ref(1).p, angle, 1).Image(ref(0).p));
            return;
        }
        case Kind::PointReflection:
            set_point(2.0 * ref(1).p - ref(0).p);
            return;
        case Kind::LineReflection: {
            const Vec2 a = ref(1).p, u = ref(2).p - a, v = ref(0).p - a;
            const double uu = Dot(u, u);
            if (!(uu > kEpsilon * kEpsilon)) return;
            const Vec2 foot = a + (Dot(v, u) / uu) * u;
            set_point(2.0 * foot - ref(0).p);
            return;
        }
        case Kind::Translation: {
            const Value v = Run(o.exprs[0], values);
            if (v.is_vector()) set_point(ref(0).p + Vec2{v.x, v.y});
            return;
        }
        case Kind::Similarity: {
            double angle, ratio;
            if (!number(0, angle) || !number(1, ratio)) return;
            set_point(TurnOf(o, ref(1).p, angle, ratio).Image(ref(0).p));
            return;
        }
        case Kind::Rotation: {
            double angle;
            if (!number(0, angle)) return;
            SetTransformation(o, TurnOf(o, ref(0).p, angle, 1));
            o.ok = true;
            return;
        }
        case Kind::TransformationImage: {
            set_point(TransformationOf(ref(1)).Image(ref(0).p));
            return;
        }
        case Kind::OnHalfLine: {
            double dist;
            if (!number(0, dist) || dist < 0) return;
            const Vec2 a = ref(0).p, u = ref(1).p - a;
            const double n = Norm(u);
            if (!(n > kEpsilon)) return;
            set_point(a + (dist / n) * u);
            return;
        }
        case Kind::ParallelProjection: {
            const Vec2 p = ref(0).p, a = ref(1).p, u = ref(2).p - a, w = ref(4).p - ref(3).p;
            const double den = Cross(u, w);
            if (!(std::fabs(den) > kEpsilon * std::max(1.0, Norm(u) * Norm(w)))) return;
            set_point(a + (Cross(p - a, w) / den) * u);
            return;
        }
        case Kind::OrthogonalProjection: {
            const Vec2 p = ref(0).p, a = ref(1).p, u = ref(2).p - a;
            const double uu = Dot(u, u);
            if (!(uu > kEpsilon * kEpsilon)) return;
            set_point(a + (Dot(p - a, u) / uu) * u);
            return;
        }
        case Kind::Length:
            o.value = Value::Number(Norm(ref(1).p - ref(0).p));
            o.ok = o.value.defined();
            return;
        case Kind::NumberExpression:
        case Kind::GivenReal:
            o.value = Run(o.exprs[0], values);
            o.ok = o.value.defined();
            return;
        case Kind::VectorAngle: {
            const Value u = Run(o.exprs[0], values), v = Run(o.exprs[1], values);
            if (!u.is_vector() || !v.is_vector()) return;
            o.value = SignedAngleDegrees({u.x, u.y}, {v.x, v.y});
            o.ok = o.value.defined();
            return;
        }
        case Kind::GeometricAngle: {
            const Vec2 b = ref(1).p, u = ref(0).p - b, v = ref(2).p - b;
            if (!(Norm(u) > kEpsilon) || !(Norm(v) > kEpsilon)) return;
            o.value = Value::Number(std::atan2(std::fabs(Cross(u, v)), Dot(u, v)) / kDegree);
            o.ok = o.value.defined();
            return;
        }
        case Kind::LineIntersection: {
            const Object& l1 = ref(0);
            const Object& l2 = ref(1);
            const Vec2 a = l1.p, u = l1.q - a, c = l2.p, w = l2.q - c;
            const double den = Cross(u, w);
            if (!(std::fabs(den) > kEpsilon * std::max(1.0, Norm(u) * Norm(w)))) return;
            const double t = Cross(c - a, w) / den, s = Cross(c - a, u) / den;
            if (!InRange(l1.type, t) || !InRange(l2.type, s)) return;
            set_point(a + t * u);
            return;
        }
        case Kind::LineCircleIntersection: {
            const Object& l = ref(0);
            const Object& circle = ref(1);
            const Vec2 a = l.p, u = l.q - a, f = a - circle.c;
            const double qa = Dot(u, u), qb = 2 * Dot(u, f), qc = Dot(f, f) - circle.r * circle.r;
            if (!(qa > kEpsilon * kEpsilon)) return;
            double disc = qb * qb - 4 * qa * qc;
            // A line that just touches the circle meets it once, within rounding.
            if (disc < 0) {
                if (disc < -1e-12 * std::max(1.0, qb * qb)) return;
                disc = 0;
            }
            const double root = std::sqrt(disc);
            const double t = o.number == 1 ? (-qb - root) / (2 * qa) : (-qb + root) / (2 * qa);
            if (!InRange(l.type, t)) return;
            set_point(a + t * u);
            return;
        }
    }
}

namespace {

// Which objects evaluation needs. `live`: everything that can be observed (named
// points, numbers and transformations, drawn objects, free objects, sticking,
// clipping and label values) and what these are computed from; a hidden mark or
// polygon that nothing uses is left alone until it is shown. `shown`: what the
// picture needs, for drags.
// An object's own part in the masks: drawn, free, or observable by itself.
void OwnMasks(FigureData& d, int i) {
    const Object& o = d.objects[i];
    if (o.inner) return;
    const bool drawable = o.type != ObjectKind::None && o.type != ObjectKind::Number &&
                          o.type != ObjectKind::Transformation;
    const bool drawn = drawable && !o.style.hidden;
    if (drawn || o.nparam > 0) d.shown[i] = 1;
    if (d.shown[i] || o.type == ObjectKind::Point || o.type == ObjectKind::Number ||
        o.type == ObjectKind::Transformation)
        d.live[i] = 1;
}

// What the closing lines make observable (clipping rectangles, labels' values),
// among the objects from `first` on.
void ClosingMasks(FigureData& d, int first) {
    auto mark = [&](std::string_view name) {
        const int id = d.Find(name);
        if (id >= first) d.live[id] = d.shown[id] = 1;
    };
    for (const auto& c : d.closing) {
        if (c.kind == Closing::Clip) mark(c.subject);
        if (c.kind == Closing::DisplayName) {
            const std::size_t at = c.target.find("\\val(");
            if (at != std::string::npos) {
                const std::size_t end = c.target.find(')', at);
                if (end != std::string::npos)
                    mark(std::string_view(c.target).substr(at + 5, end - at - 5));
            }
        }
    }
}

void ComputeMasks(FigureData& d) {
    ++d.edits;
    ++d.structure;
    const int n = static_cast<int>(d.objects.size());
    // What was not live was not kept up to date: out of date, whatever it becomes.
    for (int i = 0; i < n; ++i)
        if (i >= static_cast<int>(d.live.size()) || !d.live[i]) d.objects[i].fresh = false;
    d.live.assign(n, 0);
    d.shown.assign(n, 0);
    for (int i = 0; i < n; ++i) OwnMasks(d, i);
    for (const auto& st : d.sticks)
        d.live[st.target] = d.shown[st.target] = d.live[st.point] = d.shown[st.point] = 1;
    ClosingMasks(d, 0);
    for (int i = n - 1; i >= 0; --i)
        for (int dep : d.objects[i].deps) {
            if (dep < 0 || dep >= i) continue;
            if (d.live[i]) d.live[dep] = 1;
            if (d.shown[i]) d.shown[dep] = 1;
        }
    d.shown_valid = true;
    d.pending = 0;  // objects may have become live
}

// The masks of objects added at the end since they were last computed: their own,
// and what they are computed from, found by walking their inputs down.
void ExtendMasks(FigureData& d) {
    ++d.edits;
    ++d.structure;
    const int old = static_cast<int>(d.live.size());
    const int n = static_cast<int>(d.objects.size());
    if (old > n || d.shown.size() != d.live.size()) return ComputeMasks(d);
    d.live.resize(n, 0);
    d.shown.resize(n, 0);
    for (int i = old; i < n; ++i) OwnMasks(d, i);
    ClosingMasks(d, old);
    for (int i = old; i < n; ++i)
        if (!d.live[i]) d.objects[i].fresh = false;  // not live: not kept up to date
    std::vector<int> todo;
    int lowest = n;  // the first object made live here and out of date
    for (int i = old; i < n; ++i)
        if (d.live[i] && !d.objects[i].fresh) {
            lowest = i;
            break;
        }
    for (std::vector<char>* mask : {&d.live, &d.shown}) {
        std::vector<char>& m = *mask;
        for (int i = n - 1; i >= old; --i)
            if (m[i]) todo.push_back(i);
        while (!todo.empty()) {
            const int i = todo.back();
            todo.pop_back();
            for (int dep : d.objects[i].deps) {
                if (dep < 0 || dep >= i || m[dep]) continue;
                m[dep] = 1;
                if (mask == &d.live && dep < old) {
                    d.objects[dep].fresh = false;  // live from now on, not kept until now
                    lowest = std::min(lowest, dep);
                }
                todo.push_back(dep);
            }
        }
    }
    d.pending = std::min(d.pending, lowest);
}

void EnsureMasks(FigureData& d) {
    if (!d.shown_valid)
        ComputeMasks(d);
    else if (d.live.size() != d.objects.size())
        ExtendMasks(d);
}

// Starts a pass: the masks as the objects now are, and the pass's number.
std::uint32_t BeginPass(FigureData& d) {
    EnsureMasks(d);
    if (d.computed_in.size() != d.objects.size()) d.computed_in.assign(d.objects.size(), 0);
    if (++d.pass == 0) ++d.pass;  // 0 is no pass
    return d.pass;
}

// Whether live object `i` must be computed in pass `pass`: it is not fresh, its
// parameters changed since it was computed, or one of its inputs is not fresh or
// was computed in this pass.
bool OutOfDate(const FigureData& d, int i, std::uint32_t pass) {
    const Object* const objects = d.objects.data();
    const Object& o = objects[i];
    if (!o.fresh) return true;
    if (o.nparam > 0 && !(o.param[0] == o.evaluated_param[0] && o.param[1] == o.evaluated_param[1]))
        return true;
    const int n = static_cast<int>(d.objects.size());
    for (const int dep : o.deps)
        if (dep >= 0 && dep < n && (!objects[dep].fresh || d.computed_in[dep] == pass)) return true;
    return false;
}

void Compute(FigureData& d, int i, std::uint32_t pass) {
    Object& o = d.objects[i];
    EvaluateObject(d, i);
    o.evaluated_param[0] = o.param[0];
    o.evaluated_param[1] = o.param[1];
    d.computed_in[i] = pass;
}

// A drag moves the targets of glued points that are computed from what moved; the
// glued points would follow only after a first pass, and what depends on them be
// computed twice. Instead, the target of each glued free point is computed first
// (it and what it is computed from, in pass `pass`) and the point goes to it at
// once, as HoldSticks would put it; the pass that follows computes everything
// once. A target computed from its own glued point, or from a point glued before
// it here, is left to HoldSticks. `held`: a point the move itself put on its
// target (MoveFreePoint), or -1. Answers the first object whose parameters moved.
int PlaceGluedPoints(FigureData& d, std::uint32_t pass, int held) {
    const int n = static_cast<int>(d.objects.size());
    int first = n;
    // The point dragged along its target's curve is on it already; what its target
    // is computed from matters only to the sticks after it.
    if (d.sticks.empty() || (d.sticks.size() == 1 && d.sticks[0].point == held)) return first;
    if (d.cone_mark.size() != d.objects.size()) d.cone_mark.assign(n, 0);
    const std::uint32_t mark = ++d.cone_stamp;
    if (mark == 0) {  // the stamps wrapped: start again from clean marks
        d.cone_mark.assign(n, 0);
        d.cone_stamp = 1;
        return PlaceGluedPoints(d, pass, held);
    }
    std::uint32_t* const marks = d.cone_mark.data();
    std::vector<int>& cone = d.cone;
    std::vector<int>& placed = d.placed_points;
    placed.clear();
    for (const Stick& s : d.sticks) {
        if (s.point == held && &s == &d.sticks.back()) break;
        Object& point = d.objects[s.point];
        if (point.kind != Kind::FreePoint || point.inner || point.nparam == 0) continue;
        if (marks[s.point] == mark) continue;  // an earlier target is computed from it
        // The target's inputs, down to the free objects.
        cone.clear();
        cone.push_back(s.target);
        marks[s.target] = mark;
        bool feeds_back = false;
        for (std::size_t k = 0; k < cone.size(); ++k) {
            const int i = cone[k];
            for (const int dep : d.objects[i].deps) {
                if (dep < 0 || dep >= i || marks[dep] == mark) continue;
                marks[dep] = mark;
                cone.push_back(dep);
            }
        }
        for (const int p : placed)
            if (marks[p] == mark) feeds_back = true;
        if (feeds_back) break;  // the target moves with a point placed here: HoldSticks
        if (marks[s.point] == mark) continue;  // glued to what it makes
        std::sort(cone.begin(), cone.end());
        for (const int i : cone)
            if (d.live[i] && OutOfDate(d, i, pass)) Compute(d, i, pass);
        const Object& target = d.objects[s.target];
        if (!target.ok) continue;
        // Where the point stands once computed: a free point is its parameters.
        const Vec2 at{point.param[0], point.param[1]};
        if (Finite(at) && Norm(at - target.p) <= kStickTolerance) continue;
        if (!PlaceFreePoint(d, s.point, target.p)) continue;
        placed.push_back(s.point);
        first = std::min(first, s.point);
    }
    return first;
}

// One pass in definition order from `first` (or from the first live object out of
// date, if earlier): a free object whose parameters changed, and whatever is
// computed from an object out of date or computed again in this pass, is out of
// date too; the live objects out of date are computed, or with `shown_only` only
// those the picture needs, the others left stale.
// `pass`, when given, is a pass already begun (BeginPass).
void Bring(FigureData& d, int first, bool shown_only, int force_from = INT_MAX,
           std::uint32_t pass = 0) {
    if (pass == 0) pass = BeginPass(d);
    const int n = static_cast<int>(d.objects.size());
    Object* const objects = d.objects.data();
    std::uint32_t* const computed_in = d.computed_in.data();
    int left = n;
    const char* const live = d.live.data();
    for (int i = std::max(0, std::min(first, d.pending)); i < n; ++i) {
        // What is not live is never fresh (ComputeMasks) and is not looked at: only
        // live objects are computed from live objects.
        if (!live[i]) continue;
        Object& o = objects[i];
        if (i >= force_from) o.fresh = false;  // to be computed again whatever it reads
        if (o.fresh) {
            bool out = o.nparam > 0 &&
                       !(o.param[0] == o.evaluated_param[0] && o.param[1] == o.evaluated_param[1]);
            for (std::size_t k = 0; !out && k < o.deps.size(); ++k) {
                const int dep = o.deps[k];
                out = dep >= 0 && dep < n && (!objects[dep].fresh || computed_in[dep] == pass);
            }
            if (!out) continue;
            o.fresh = false;
        }
        if (shown_only && !d.shown[i]) {
            if (left == n) left = i;
            continue;
        }
        EvaluateObject(d, i);
        o.evaluated_param[0] = o.param[0];
        o.evaluated_param[1] = o.param[1];
        computed_in[i] = pass;
    }
    d.pending = left;
    d.stale = left < n;
}

// --- Plans: an evaluation as a list of resolved steps.

using Step = FigureData::PlanStep;

// An object's definition as bytes: two objects of the same kind, inputs, number
// and expressions' programs have the same values, bit for bit.
std::string DefinitionKey(const Object& o) {
    std::string key;
    auto put = [&key](const auto& v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(o.kind);
    put(o.number);
    put(o.refs.size());
    for (const int r : o.refs) put(r);
    put(o.exprs.size());
    for (const Expression& e : o.exprs) {
        const expression_detail::Program* program = e.program();
        const std::size_t ops = program ? program->ops.size() : SIZE_MAX;
        put(ops);
        if (!program) continue;
        for (const expression_detail::Op& op : program->ops) {
            put(op.code);
            put(op.a);
            put(op.b);
            put(op.c);
            put(op.e);
            std::uint64_t k;
            std::memcpy(&k, &op.k, sizeof k);
            put(k);
        }
    }
    return key;
}

// Kinds whose values come from their definition alone: no parameters, and no
// state kept across evaluations but a turn's cosine and sine, which only spare
// their working out.
bool Shareable(const Object& o) {
    return o.nparam == 0 && !IsFreeKind(o.kind) && o.kind != Kind::Predefined &&
           o.kind != Kind::GivenPoint;
}

// The step computing object `id`; `twins` holds the definitions of the objects the
// plan computes before it, one of which it may repeat.
Step MakeStep(const FigureData& d, int id, std::unordered_map<std::string, int>& twins) {
    using expression_detail::Code;
    const Object& o = d.objects[id];
    Step step;
    step.id = id;
    if (Shareable(o)) {
        auto [at, added] = twins.emplace(DefinitionKey(o), id);
        if (!added) {
            step.form = Step::Form::Twin;
            step.twin = at->second;
            return step;
        }
    }
    if (o.kind == Kind::Translation && o.refs.size() == 1 && o.exprs.size() == 1 &&
        o.exprs[0].program()) {
        const auto& ops = o.exprs[0].program()->ops;
        auto is = [&ops](std::initializer_list<Code> codes) {
            return std::equal(ops.begin(), ops.end(), codes.begin(), codes.end(),
                              [](const expression_detail::Op& op, Code c) { return op.code == c; });
        };
        if (is({Code::VecOf}) || is({Code::TimesUnitVec}) || is({Code::ScaledUnitVec}) ||
            is({Code::MuVecSum, Code::Operand}))
            step.form = Step::Form::Translate;
        else if (is({Code::ScaledVec, Code::Distance, Code::Load, Code::SubK, Code::Abs,
                     Code::CompareK, Code::Mu, Code::Mul, Code::Div}))
            step.form = Step::Form::TranslateMarked;
        else if (is({Code::ScaledVec, Code::ScaledUnitVec, Code::Sub}))
            step.form = Step::Form::TranslateDifference;
        // The ids the steps read (PlanValues): those of objects, every one.
        const int n = static_cast<int>(d.objects.size());
        auto in_range = [n](int k) { return k >= 0 && k < n; };
        for (const expression_detail::Op& op : ops) {
            const bool two =
                op.code == Code::VecOf || op.code == Code::ScaledVec || op.code == Code::Distance;
            const bool three = op.code == Code::TimesUnitVec || op.code == Code::MuVecSum ||
                               op.code == Code::Operand;
            if ((two && !(in_range(op.a) && in_range(op.b))) ||
                (op.code == Code::Load && !in_range(op.a)) ||
                ((three || op.code == Code::ScaledUnitVec) &&
                 !(in_range(op.c) && in_range(op.e))) ||
                (three && !in_range(op.a)))
                step.form = Step::Form::Object;
        }
        if (step.form != Step::Form::Object) {
            step.point = o.refs[0];
            step.ops = ops.data();
        }
        return step;
    }
    const int n = static_cast<int>(d.objects.size());
    auto is_vec_of = [n](const Expression& e) {
        const expression_detail::Program* program = e.program();
        return program && program->ops.size() == 1 && program->ops[0].code == Code::VecOf &&
               program->ops[0].a >= 0 && program->ops[0].a < n && program->ops[0].b >= 0 &&
               program->ops[0].b < n;
    };
    switch (o.kind) {
        case Kind::Polygon:
            step.form = Step::Form::Polygon;
            break;
        case Kind::PointReflection:
            if (o.refs.size() == 2) step.form = Step::Form::PointReflection;
            break;
        case Kind::Arc:
            if (o.refs.size() == 3) step.form = Step::Form::Arc;
            break;
        case Kind::GeometricAngle:
            if (o.refs.size() == 3) step.form = Step::Form::GeometricAngle;
            break;
        case Kind::VectorAngle:
            if (o.refs.empty() && o.exprs.size() == 2 && is_vec_of(o.exprs[0]) &&
                is_vec_of(o.exprs[1])) {
                step.form = Step::Form::VectorAngle;
                step.ops = o.exprs[0].program()->ops.data();
                step.ops2 = o.exprs[1].program()->ops.data();
            }
            break;
        default:
            break;
    }
    if (step.form != Step::Form::Polygon && step.form != Step::Form::VectorAngle)
        for (std::size_t k = 0; k < o.refs.size() && k < 3; ++k) step.refs[k] = o.refs[k];
    return step;
}

// The steps of the plans' translations, each as the program's loop runs it.
using expression_detail::Op;
using expression_detail::Slot;

// ObjectValues for the ids of a plan's steps, all of objects (MakeStep).
struct PlanValues {
    const Object* objects;
    Value ValueOf(int id) const { return ValueOfObject(objects[id]); }
};

Slot ScaledVecSlot(const Op& op, const PlanValues& values) {
    using namespace expression_detail;
    return MultiplySlots(NumberSlot(op.k),
                         VecSlots(ToSlot(values.ValueOf(op.a)), ToSlot(values.ValueOf(op.b))));
}

// VecOf, TimesUnitVec, ScaledUnitVec, MuVecSum (with its Operand).
[[gnu::always_inline]] inline Slot OneStep(const Op* ops, const PlanValues& values) {
    using namespace expression_detail;
    const Op& op = ops[0];
    switch (op.code) {
        case Code::VecOf:
            return VecSlots(ToSlot(values.ValueOf(op.a)), ToSlot(values.ValueOf(op.b)));
        case Code::MuVecSum:
            return AddSlots(MuVecSlot(op, values), MuVecSlot(ops[1], values), 1);
        default: {
            const Slot u = VecSlots(ToSlot(values.ValueOf(op.c)), ToSlot(values.ValueOf(op.e)));
            if (u.kind != Value::Kind::Vector) return UndefinedSlot();
            const Slot length = NumberSlot(std::sqrt(u.x * u.x + u.y * u.y));
            const Slot factor =
                op.code == Code::ScaledUnitVec ? NumberSlot(op.k) : ToSlot(values.ValueOf(op.a));
            return DivideSlots(MultiplySlots(factor, u), length);
        }
    }
}

// ScaledVec, Distance, Load, SubK, Abs, CompareK, Mu, Mul, Div.
Slot MarkedVector(const Op* ops, const PlanValues& values) {
    using namespace expression_detail;
    const Slot v = ScaledVecSlot(ops[0], values);
    const Slot length =
        DistanceSlots(ToSlot(values.ValueOf(ops[1].a)), ToSlot(values.ValueOf(ops[1].b)));
    Slot x = AddSlots(ToSlot(values.ValueOf(ops[2].a)), Slot{Value::Kind::Number, ops[3].k, 0}, -1);
    x = x.kind == Value::Kind::Number ? NumberSlot(std::fabs(x.x)) : UndefinedSlot();
    x = MuSlot(
        CompareSlots(static_cast<Code>(ops[5].b), x, Slot{Value::Kind::Number, ops[5].k, 0}));
    return DivideSlots(v, MultiplySlots(length, x));
}

// One step, as EvaluateObject computes its object: the same operations in the same
// order, so the same values.
[[gnu::always_inline]] inline void RunStep(FigureData& d, const Step& step) {
    using namespace expression_detail;
    Object* const objects = d.objects.data();
    Object& o = objects[step.id];
    switch (step.form) {
        case Step::Form::Object:
        case Step::Form::Stale:
            EvaluateObject(d, step.id);
            return;
        case Step::Form::Twin: {
            const Object& t = objects[step.twin];
            o.fresh = true;
            o.ok = t.ok;
            o.p = t.p;
            o.value = t.value;
            o.q = t.q;
            o.c = t.c;
            o.r = t.r;
            o.ratio = t.ratio;
            return;
        }
        case Step::Form::Translate:
        case Step::Form::TranslateMarked:
        case Step::Form::TranslateDifference: {
            o.fresh = true;
            o.ok = false;
            const Object& from = objects[step.point];
            if (!from.ok) return;
            const PlanValues values{objects};
            const Op* const ops = step.ops;
            const Slot v =
                step.form == Step::Form::Translate ? OneStep(ops, values)
                : step.form == Step::Form::TranslateMarked
                    ? MarkedVector(ops, values)
                    : AddSlots(ScaledVecSlot(ops[0], values), OneStep(ops + 1, values), -1);
            if (v.kind != Value::Kind::Vector) return;
            const Vec2 p = from.p + Vec2{v.x, v.y};
            o.ok = Finite(p), o.p = p;
            return;
        }
        case Step::Form::Polygon:
            o.fresh = true;
            o.ok = false;
            for (const int r : o.refs)
                if (!objects[r].ok) return;
            o.ok = true;
            return;
        case Step::Form::PointReflection: {
            o.fresh = true;
            o.ok = false;
            const Object &a = objects[step.refs[0]], &b = objects[step.refs[1]];
            if (!a.ok || !b.ok) return;
            const Vec2 p = 2.0 * b.p - a.p;
            o.ok = Finite(p), o.p = p;
            return;
        }
        case Step::Form::Arc: {
            o.fresh = true;
            o.ok = false;
            const Object &a = objects[step.refs[0]], &b = objects[step.refs[1]],
                         &centre = objects[step.refs[2]];
            if (!a.ok || !b.ok || !centre.ok) return;
            const Vec2 c = centre.p, from = a.p - c, to = b.p - c;
            const double r = Norm(from);
            if (!(r > kEpsilon) || !(Norm(to) > kEpsilon)) return;
            o.c = c;
            o.r = r;
            o.p = from;
            o.q = to;
            o.ok = true;
            return;
        }
        case Step::Form::GeometricAngle: {
            o.fresh = true;
            o.ok = false;
            const Object &a = objects[step.refs[0]], &vertex = objects[step.refs[1]],
                         &c = objects[step.refs[2]];
            if (!a.ok || !vertex.ok || !c.ok) return;
            const Vec2 b = vertex.p, u = a.p - b, v = c.p - b;
            if (!(Norm(u) > kEpsilon) || !(Norm(v) > kEpsilon)) return;
            o.value = Value::Number(std::atan2(std::fabs(Cross(u, v)), Dot(u, v)) / kDegree);
            o.ok = o.value.defined();
            return;
        }
        case Step::Form::VectorAngle: {
            o.fresh = true;
            o.ok = false;
            const PlanValues values{objects};
            const Slot u = VecSlots(ToSlot(values.ValueOf(step.ops[0].a)),
                                    ToSlot(values.ValueOf(step.ops[0].b)));
            const Slot v = VecSlots(ToSlot(values.ValueOf(step.ops2[0].a)),
                                    ToSlot(values.ValueOf(step.ops2[0].b)));
            if (u.kind != Value::Kind::Vector || v.kind != Value::Kind::Vector) return;
            o.value = SignedAngleDegrees({u.x, u.y}, {v.x, v.y});
            o.ok = o.value.defined();
            return;
        }
    }
}

// Puts the steps in an order that computes every object after what it is computed
// from, and the steps of one form together (a run of the same form is a run of the
// same branches): by depth (0 for what reads nothing the plan computes), then form,
// a repeated definition after the one it repeats, then definition order.
void GroupSteps(FigureData& d, std::vector<Step>& steps) {
    const int n = static_cast<int>(d.objects.size());
    std::vector<int>& depth = d.plan_depths;
    depth.assign(n, -1);
    for (const Step& step : steps) {
        int level = 0;
        for (const int dep : d.objects[step.id].deps) {
            if (dep < 0 || dep >= step.id) return;  // not in definition order: kept so
            if (depth[dep] >= 0) level = std::max(level, depth[dep] + 1);
        }
        depth[step.id] = level;
    }
    auto rank = [](const Step& s) {
        return s.form == Step::Form::Twin ? 255 : static_cast<int>(s.form);
    };
    std::stable_sort(steps.begin(), steps.end(), [&](const Step& a, const Step& b) {
        if (depth[a.id] != depth[b.id]) return depth[a.id] < depth[b.id];
        return rank(a) < rank(b);
    });
}

void MakeWholePlan(FigureData& d) {
    FigureData::Plan& plan = d.whole_plan;
    plan.structure = d.structure;
    plan.size = d.objects.size();
    plan.steps.clear();
    std::unordered_map<std::string, int> twins;
    for (int i = 0; i < static_cast<int>(d.objects.size()); ++i)
        if (d.live[i]) plan.steps.push_back(MakeStep(d, i, twins));
    GroupSteps(d, plan.steps);
}

// The plan of the drags of `point`: the live objects computed from it or from what
// a drag may move with it (glued points and their targets).
void MakeDragPlan(FigureData& d, int point) {
    const int n = static_cast<int>(d.objects.size());
    FigureData::Plan& plan = d.drag_plan;
    plan.point = point;
    plan.structure = d.structure;
    plan.edits = d.edits;
    plan.size = d.objects.size();
    plan.depends = -1;
    plan.steps.clear();
    std::vector<char>& in = d.plan_marks;
    in.assign(n, 0);
    in[point] = 1;
    for (const Stick& s : d.sticks) in[s.point] = in[s.target] = 1;
    std::unordered_map<std::string, int> twins;
    for (int i = 0; i < n; ++i) {
        if (!d.live[i]) continue;
        if (!in[i])
            for (const int dep : d.objects[i].deps)
                if (dep >= 0 && dep < i && in[dep]) {
                    in[i] = 1;
                    break;
                }
        if (!in[i]) continue;
        if (d.shown[i]) {
            plan.steps.push_back(MakeStep(d, i, twins));
        } else {
            Step step;
            step.id = i;
            step.form = Step::Form::Stale;
            plan.steps.push_back(step);
        }
    }
    GroupSteps(d, plan.steps);
}

// A plan holds while the figure is as it was made for.
bool PlanHolds(const FigureData& d, const FigureData::Plan& plan) {
    return plan.size != 0 && plan.structure == d.structure && plan.size == d.objects.size() &&
           d.shown_valid && d.live.size() == plan.size && d.shown.size() == plan.size &&
           d.computed_in.size() == plan.size;
}

// A drag's pass over its plan, in the state every operation leaves (every live
// object the picture needs is fresh): what is out of date now is computed from
// what the drag moved, and that is in the plan. Each drawn step from `first` on is
// computed (again, when nothing it reads changed: to the same values); what is not
// drawn is left stale when it is out of date, as Bring leaves it.
void BringPlanned(FigureData& d, int first, std::uint32_t pass) {
    const int n = static_cast<int>(d.objects.size());
    Object* const objects = d.objects.data();
    std::uint32_t* const computed_in = d.computed_in.data();
    int left = std::min(d.pending, n);  // the stale objects before stay so
    for (const Step& step : d.drag_plan.steps) {
        const int i = step.id;
        if (i < first) continue;  // not moved: as Bring, left as it is
        Object& o = objects[i];
        if (step.form == Step::Form::Stale) {
            if (o.fresh) {
                bool out = o.nparam > 0 && !(o.param[0] == o.evaluated_param[0] &&
                                             o.param[1] == o.evaluated_param[1]);
                for (std::size_t k = 0; !out && k < o.deps.size(); ++k) {
                    const int dep = o.deps[k];
                    out = dep >= 0 && dep < n && (!objects[dep].fresh || computed_in[dep] == pass);
                }
                if (!out) continue;
                o.fresh = false;
            }
            left = std::min(left, i);
            continue;
        }
        RunStep(d, step);
        o.evaluated_param[0] = o.param[0];
        o.evaluated_param[1] = o.param[1];
        computed_in[i] = pass;
    }
    d.pending = left;
    d.stale = left < n;
}

}  // namespace

void EvaluateFrom(FigureData& d, int first) {
    ++d.edits;
    // Everything live from `first` on is computed again (what is not live is never fresh).
    first = std::max(first, 0);
    if (first == 0 && use_plans) {
        // Every live object, in order, by the plan of the whole figure.
        const std::uint32_t pass = BeginPass(d);
        if (!PlanHolds(d, d.whole_plan)) MakeWholePlan(d);
        std::uint32_t* const computed_in = d.computed_in.data();
        for (const Step& step : d.whole_plan.steps) {
            RunStep(d, step);
            Object& o = d.objects[step.id];
            o.evaluated_param[0] = o.param[0];
            o.evaluated_param[1] = o.param[1];
            computed_in[step.id] = pass;
        }
        d.pending = static_cast<int>(d.objects.size());
        d.stale = false;
        return;
    }
    d.pending = std::min(d.pending, first);
    Bring(d, first, false, first);
}

void EvaluateEverything(FigureData& d) {
    ++d.edits;
    const int n = static_cast<int>(d.objects.size());
    for (int i = 0; i < n; ++i) {
        Object& o = d.objects[i];
        EvaluateObject(d, i);
        o.evaluated_param[0] = o.param[0];
        o.evaluated_param[1] = o.param[1];
    }
    d.pending = n;
}

void EvaluateShownFrom(FigureData& d, int first, int held, int point) {
    const std::uint32_t pass = BeginPass(d);
    first = std::min(first, PlaceGluedPoints(d, pass, held));
    if (DragPlanHolds(d, point)) {
        BringPlanned(d, first, pass);
        return;
    }
    Bring(d, first, true, INT_MAX, pass);
    // A plan for a point dragged twice in a row: moves of one point after another
    // (a validation's samples) are not worth one.
    if (point >= 0 && use_plans && point == d.last_drag && d.edits == d.last_drag_edits)
        MakeDragPlan(d, point);
    d.last_drag = point;
    d.last_drag_edits = d.edits;
}

bool DragPlanHolds(const FigureData& d, int point) {
    return use_plans && point >= 0 && d.drag_plan.point == point && d.drag_plan.edits == d.edits &&
           PlanHolds(d, d.drag_plan);
}

void EnsureEvaluated(FigureData& d) {
    if (!d.stale) return;
    Bring(d, d.pending, false);
}

void EnsureEvaluated(FigureData& d, int id) {
    if (d.shown_valid && id >= 0 && id < static_cast<int>(d.objects.size()) &&
        id < static_cast<int>(d.live.size()) && d.live[id] && d.objects[id].fresh)
        return;
    EnsureEvaluated(d);
}

bool PlaceFreePoint(FigureData& d, int id, Vec2 target) {
    Object& o = d.objects[id];
    if (o.inner || o.nparam == 0 || !Finite(target)) return false;
    switch (o.kind) {
        case Kind::FreePoint:
            o.param[0] = target.x;
            o.param[1] = target.y;
            return true;
        case Kind::PointOnSegment: {
            const Object& a = d.objects[o.refs[0]];
            const Object& b = d.objects[o.refs[1]];
            if (!a.ok || !b.ok) return false;
            const Vec2 u = b.p - a.p;
            const double uu = Dot(u, u);
            o.param[0] = uu > 0 ? std::clamp(Dot(target - a.p, u) / uu, 0.0, 1.0) : 0.0;
            return true;
        }
        case Kind::PointOnCircle: {
            const Object& c = d.objects[o.refs[0]];
            if (!c.ok) return false;
            const Vec2 v = target - c.c;
            if (Norm(v) > kEpsilon) o.param[0] = std::atan2(v.y, v.x);
            return true;
        }
        case Kind::PointOnArc: {
            const Object& a = d.objects[o.refs[0]];
            if (!a.ok) return false;
            const Vec2 v = target - a.c;
            if (!(Norm(v) > kEpsilon)) return true;
            double a0, sweep;
            ArcAngles(a, a0, sweep);
            const double rel = NormalizeAngle(std::atan2(v.y, v.x) - a0);
            if (sweep <= 0)
                o.param[0] = 0;
            else if (rel <= sweep)
                o.param[0] = rel / sweep;
            else  // beyond the arc: the nearer end
                o.param[0] = (rel - sweep) < (2 * kPi - rel) ? 1.0 : 0.0;
            return true;
        }
        default:
            return false;
    }
}

void UpdateAll(FigureData& d) {
    EvaluateFrom(d, 0);
    HoldSticks(d);
}

void UpdateChanged(FigureData& d) {
    ++d.edits;
    Bring(d, static_cast<int>(d.objects.size()), false);
    HoldSticks(d);
}

void HoldSticks(FigureData& d) {
    // A glued point goes to its target; one already there within a hair keeps its
    // stored coordinates, so an untouched figure is never rewritten.
    for (int round = 0; round < 4; ++round) {
        bool moved = false;
        for (const Stick& s : d.sticks) {
            const Object& target = d.objects[s.target];
            const Object& point = d.objects[s.point];
            if (!target.ok) continue;
            if (point.ok && Norm(point.p - target.p) <= kStickTolerance) continue;
            if (!PlaceFreePoint(d, s.point, target.p)) continue;
            // What depends on the point follows it: what is drawn at once during a
            // drag (the rest stays stale), everything otherwise.
            Bring(d, s.point, d.stale);
            moved = true;
        }
        if (!moved) break;
    }
}

}  // namespace kfig::detail

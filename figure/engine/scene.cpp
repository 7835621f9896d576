// The picture the view paints: every defined, drawn object as a shape, macro
// instances as their result only, with names, display labels and clipping.
#include "objects.h"

namespace kfig::detail {
namespace {

// Neighbouring pieces with the same subscript flag are merged, so a plain value followed by plain
// text ends up as one run. Empty text adds nothing, which lets LabelRuns pass in pieces without
// testing them first.
void AddRun(std::vector<LabelRun>& runs, std::string text, bool sub) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().subscript == sub) {
        runs.back().text += text;
        return;
    }
    runs.push_back({std::move(text), sub});
}

// "\F_1\" gives F then a subscript 1; "\val(xa)\°" gives xa's value then °.
std::vector<LabelRun> LabelRuns(const FigureData& d, std::string_view label) {
    std::vector<LabelRun> runs;
    std::size_t pos = 0;
    while (pos < label.size()) {
        const std::size_t open = label.find('\\', pos);
        // Backslashes work in pairs. With no opening one, or an opening one left unclosed, the
        // rest of the label becomes plain text, including the lone backslash, and the loop ends.
        const std::size_t close =
            open == std::string_view::npos ? open : label.find('\\', open + 1);
        if (close == std::string_view::npos) {
            AddRun(runs, std::string(label.substr(pos)), false);
            break;
        }
        AddRun(runs, std::string(label.substr(pos, open - pos)), false);
        const std::string_view part = label.substr(open + 1, close - open - 1);
        // The final ')' test also guards the length: "val(" alone ends in '(', so a match has at
        // least five characters and size() - 5 cannot wrap. For "val(xa)", seven characters, the
        // name taken is the two from index 4.
        if (part.substr(0, 4) == "val(" && !part.empty() && part.back() == ')') {
            const int id = d.Find(part.substr(4, part.size() - 5));
            const Value v = DataValues(d).ValueOf(id);
            // A value that is not a number adds nothing, and the text around it still shows.
            if (v.is_number()) AddRun(runs, FormatNumber(v.x), false);
        } else {
            // The first '_' splits the part and later ones are dropped: "A_1_2" gives a plain A,
            // then the subscript 12. Without '_', sub is npos and the whole part stays plain.
            const std::size_t sub = part.find('_');
            AddRun(runs, std::string(part.substr(0, sub)), false);
            if (sub != std::string_view::npos) {
                std::string rest(part.substr(sub + 1));
                std::erase(rest, '_');
                AddRun(runs, std::move(rest), true);
            }
        }
        pos = close + 1;
    }
    return runs;
}

}  // namespace

bool IsForbiddenName(const FigureData& d, std::string_view name) {
    for (const auto& c : d.closing)
        if (c.kind == Closing::Forbidden)
            for (const auto& item : c.items)
                if (item == name) return true;
    return false;
}

// The range check comes first, so a negative id gives false instead of indexing the objects. Being
// hidden or named in a Forbidden closing line is enough to make a free point not movable.
bool IsMovablePoint(const FigureData& d, int id) {
    if (id < 0 || id >= static_cast<int>(d.objects.size())) return false;
    const Object& o = d.objects[id];
    return o.type == ObjectKind::Point && IsFreePointKind(o.kind) && o.nparam > 0 && !o.inner &&
           !o.style.hidden && !IsForbiddenName(d, o.name);
}

namespace {

// What the closing lines say of the shapes: which rectangle clips each object, and the
// label each point shows instead of its name. Its names are views of the figure's own
// texts, which outlive it: building it takes no copy of a name.
struct ShapeClosings {
    std::unordered_map<std::string_view, int, NameHash, std::equal_to<>> clip_of;
    std::unordered_map<std::string_view, std::string_view, NameHash, std::equal_to<>> labels;

    explicit ShapeClosings(const FigureData& d) {
        std::size_t clipped = 0;
        for (const auto& c : d.closing)
            if (c.kind == Closing::Clip) clipped += c.items.size();
        // The count is an upper bound, since repeated names and lines whose rectangle is not found
        // add no entry.
        clip_of.reserve(clipped);
        for (const auto& c : d.closing) {
            if (c.kind == Closing::Clip) {
                const int rect = d.Find(c.subject);
                // emplace keeps an existing entry, so an object listed under two found rectangles
                // is clipped by the first. A line whose rectangle is not found claims no object,
                // leaving them to a later line.
                if (rect >= 0)
                    for (const auto& item : c.items) clip_of.emplace(item, rect);
            } else if (c.kind == Closing::DisplayName) {
                // Here too the first line for a given point wins.
                labels.emplace(c.subject, c.target);
            }
        }
    }
};

// The shape of object i, or false when it has none.
bool MakeShape(const FigureData& d, int i, const ShapeClosings& closings, Shape& s);

}  // namespace

// Unlike BuildSceneOf, this does not skip hidden objects. It also builds the closing tables anew
// on each call, so for many objects BuildSceneOf, which shares one set, costs less.
std::optional<Shape> ShapeOfObject(const FigureData& d, int id) {
    if (id < 0 || id >= static_cast<int>(d.objects.size())) return std::nullopt;
    Shape s;
    if (!MakeShape(d, id, ShapeClosings(d), s)) return std::nullopt;
    return s;
}

Scene BuildSceneOf(const FigureData& d) {
    Scene scene;
    scene.frame = d.frame;
    const ShapeClosings closings(d);
    // Shapes keep the order of the objects, but skipped ones leave no gap: an index in shapes is
    // not an object id.
    scene.shapes.reserve(d.objects.size());
    for (int i = 0; i < static_cast<int>(d.objects.size()); ++i) {
        if (d.objects[i].style.hidden) continue;
        Shape s;
        if (MakeShape(d, i, closings, s)) scene.shapes.push_back(std::move(s));
    }
    return scene;
}

namespace {

// Expects a fresh Shape, because polygon vertices are appended to s.points. When the result is
// false, s may be partly filled and must be dropped.
bool MakeShape(const FigureData& d, int i, const ShapeClosings& closings, Shape& s) {
    const Object& o = d.objects[i];
    if (o.kind == Kind::Predefined || o.inner || !o.ok) return false;
    switch (o.type) {
        case ObjectKind::Point:
            s.kind = ShapeKind::Point;
            s.points = {o.p};
            break;
        case ObjectKind::Segment:
        case ObjectKind::HalfLine:
        case ObjectKind::Line:
        case ObjectKind::Rectangle:
            s.kind = o.type == ObjectKind::Segment    ? ShapeKind::Segment
                     : o.type == ObjectKind::HalfLine ? ShapeKind::HalfLine
                     : o.type == ObjectKind::Line     ? ShapeKind::Line
                                                      : ShapeKind::Rectangle;
            // A rectangle is carried by two points, like the lines; the clip below is built from
            // the same p and q.
            s.points = {o.p, o.q};
            break;
        case ObjectKind::Circle:
            s.kind = ShapeKind::Circle;
            s.center = o.c;
            s.radius = o.r;
            break;
        case ObjectKind::Arc:
            s.kind = ShapeKind::Arc;
            s.center = o.c;
            s.radius = o.r;
            ArcAngles(o, s.start_angle, s.sweep);
            break;
        case ObjectKind::Polygon: {
            s.kind = ShapeKind::Polygon;
            bool all = true;
            // The refs are indices of the vertex objects. One undefined vertex rejects the whole
            // polygon, so it is not drawn with a corner missing.
            for (int r : o.refs) {
                if (!d.objects[r].ok) all = false;
                s.points.push_back(d.objects[r].p);
            }
            if (!all) return false;
            break;
        }
        default:
            return false;
    }
    s.name = o.name;
    s.pupil = o.pupil;
    s.movable = IsMovablePoint(d, i);
    s.style = o.style;
    // Other types, and points whose name is hidden, keep an empty label, though s.name is still
    // set.
    if (o.type == ObjectKind::Point && !o.style.name_hidden) {
        auto it = closings.labels.find(o.name);
        s.label = it != closings.labels.end() ? LabelRuns(d, it->second)
                                              : std::vector<LabelRun>{{o.name, false}};
    }
    if (auto it = closings.clip_of.find(o.name); it != closings.clip_of.end()) {
        const Object& rect = d.objects[it->second];
        // While the clipping rectangle is undefined, the object is kept and drawn unclipped.
        if (rect.ok) s.clip = ClipRect{rect.p, rect.q};
    }
    return true;
}

}  // namespace

}  // namespace kfig::detail

#pragma once
// The figure's inside: its objects, macros, key commands, closing lines and the
// layout of the text last read. Shared by the reader, the writer, the evaluation
// and the operations; not part of the engine's public interface.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "expression.h"
#include "expression_program.h"
#include "object_kind.h"
#include "scene.h"
#include "transformation.h"
#include "value.h"

namespace kfig::detail {

inline bool StartsWith(std::string_view s, std::string_view head) {
    return s.substr(0, head.size()) == head;
}
inline bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}
// Sets the message, if one is asked for, and answers false.
inline bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// How an object is built. One row of the constructions table per kind
// (constructions.cpp), except the predefined names and the macro-only forms.
enum class Kind : std::uint8_t {
    Predefined,
    FreeInteger,
    FreePoint,
    PointOnSegment,
    PointOnCircle,
    PointOnArc,
    FixedPoint,
    Rectangle,
    Midpoint,
    Segment,
    HalfLine,
    Line,
    Polygon,
    CircleRadius,
    CircleThrough,
    Arc,
    RotationImage,
    PointReflection,
    LineReflection,
    Translation,
    Similarity,
    Rotation,
    TransformationImage,
    OnHalfLine,
    ParallelProjection,
    OrthogonalProjection,
    Length,
    NumberExpression,
    GivenPoint,
    GivenReal,
    VectorAngle,
    GeometricAngle,
    LineIntersection,
    LineCircleIntersection,
};

// Free objects: what their parameter line holds.
inline bool IsFreeKind(Kind k) {
    return k == Kind::FreeInteger || k == Kind::FreePoint || k == Kind::PointOnSegment ||
           k == Kind::PointOnCircle || k == Kind::PointOnArc;
}
inline bool IsFreePointKind(Kind k) {
    return IsFreeKind(k) && k != Kind::FreeInteger;
}

struct Object {
    // Hot during evaluation, together at the front: what a value look-up reads
    // fits in one cache line.
    Kind kind = Kind::Predefined;
    ObjectKind type = ObjectKind::None;
    bool ok = false;     // the current value is defined
    bool fresh = false;  // computed since its inputs last changed (evaluate.cpp)
    int nparam = 0;
    Vec2 p{};                  // a point; the first point of a line-like object or rectangle;
                               // an arc's origin, from its centre
    Value value;               // a number or vector
    Vec2 q{};                  // the second point of a line-like object or rectangle; an arc's end;
                               // a rotation's cosine and sine
    Vec2 c{};                  // centre of a circle, arc or rotation
    double r = 0;              // radius; a rotation's angle (radians)
    double ratio = 1;          // a transformation's ratio (TransformationOf)
    double param[2] = {0, 0};  // parameters of a free object
    // A free object's parameters when it was last brought up to date: a change
    // since then puts it, and what is computed from it, out of date.
    double evaluated_param[2] = {std::nan(""), std::nan("")};
    std::vector<int> refs;          // objects named by the slots, in order
    std::vector<Expression> exprs;  // expressions of the slots, in order
    std::vector<int> deps;          // every object this one is computed from
    int number = 0;                 // "numéro" of a line-circle intersection
    double lo = 0, hi = 0;          // bounds of a free integer

    std::string name;                // "" for the inner objects of a macro instance
    std::string line;                // the definition line as written
    int construction = -1;           // row of the constructions table, -1 for macro instances
    std::vector<std::string> slots;  // the texts that filled the row's slots, for rewriting

    // Attributes, as last applied.
    bool has_attributes = false;
    std::vector<std::string> words;
    Style style;

    bool pupil = false;
    bool inner = false;  // inside a macro instance: anonymous, never drawn
    int macro = -1;      // for an instance: its macro
    int first_inner = -1;
    int blank_lines_after = 0;  // empty lines the text had after this object
    // A turn's angle in degrees, bit for bit, when its cosine and sine were last
    // worked out: an image by a constant angle (the marks' 45°) reuses them.
    bool turn_known = false;
    std::uint64_t turn_degrees = 0;
    double turn_cosine = 1, turn_sine = 0;
};

// A transformation object's value, kept in its centre, angle, ratio and, in q,
// the angle's cosine and sine.
inline Transformation TransformationOf(const Object& o) {
    return {o.c, o.r, o.ratio, o.q.x, o.q.y};
}
inline void SetTransformation(Object& o, const Transformation& t) {
    o.c = t.centre;
    o.r = t.angle;
    o.ratio = t.ratio;
    o.q = {t.cosine, t.sine};
}

struct Macro {
    std::string name;
    std::vector<std::string> lines;  // the block as written, "Début de [" to "Fin de [" lines
    std::vector<std::string> given_names;
    std::vector<bool> given_is_point;
    std::vector<std::string> construction;  // definition lines over the given objects
    bool in_menu = true;
    std::string result_name;
    std::string pattern;  // the instance pattern, after the result's name
    // The pattern split into literal text and runs of given names, once, when the
    // block is read: an instance line is matched against each macro's pieces.
    struct PatternPiece {
        std::size_t begin = 0, size = 0;  // in `pattern`
        std::vector<int> givens;          // the given objects of a run; empty for literal text
    };
    std::vector<PatternPiece> pieces;
    std::vector<std::string> prompts;
    std::vector<std::string> help;
};

struct KeyCommand {
    std::string name;  // "CmA"
    char key = 0;
    std::string line;
    bool recall = false;  // "position mémorisée de ..."
    int target = -1;      // "affectée(s) à NAME"
    std::optional<Expression> expr;
    std::vector<std::string> recall_names;
    std::vector<int> recall_ids;  // -1 for the frame
    bool has_numbers = false;
    std::vector<double> numbers;
};

enum class Closing : std::uint8_t {
    Clip,
    Degrees,
    FramingLocked,
    Protected,
    LimitedRecall,
    Forbidden,
    Stick,
    DisplayName,
    Options,
};

struct ClosingLine {
    Closing kind = Closing::Options;
    std::string text;                // the line as written
    std::string subject;             // clip: the rectangle; stick: the point; display: the object
    std::string target;              // stick: the target point; display: the label
    std::vector<std::string> items;  // listed names or option positions
};

struct Entry {
    enum class Type : std::uint8_t {
        Line,
        Blank,
        Macro,
        Frame,
        RoxyAttributes,
        Objects,
        Keys,
        Closing,
        End
    };
    Type type = Type::Line;
    int index = -1;    // macro or closing line
    std::string text;  // Line
};

struct Stick {
    int point = -1;
    int target = -1;
};

// Heterogeneous look-up by string_view.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
// The named objects, and a bound on the length of their names kept as names are
// added: splitting a run of joined names tries no piece longer than the longest
// name, and a figure's every line must not measure its names again.
class NameMap {
  public:
    using Map = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;
    std::pair<Map::iterator, bool> emplace(std::string name, int id) {
        longest_ = std::max(longest_, name.size());
        return map_.emplace(std::move(name), id);
    }
    // The bound stays as it was: still a bound, and a rebuild adds the names again.
    Map::iterator erase(Map::const_iterator it) { return map_.erase(it); }
    Map::const_iterator find(std::string_view name) const { return map_.find(name); }
    Map::const_iterator begin() const { return map_.begin(); }
    Map::const_iterator end() const { return map_.end(); }
    Map::iterator begin() { return map_.begin(); }
    Map::iterator end() { return map_.end(); }
    std::size_t size() const { return map_.size(); }
    // No name is longer than this, in bytes.
    std::size_t longest() const { return longest_; }

  private:
    Map map_;
    std::size_t longest_ = 0;
};

struct FigureData {
    std::vector<Object> objects;  // predefined names first, then in definition order
    NameMap names;                // named objects
    std::vector<Macro> macros;
    std::vector<KeyCommand> keys;
    std::vector<ClosingLine> closing;
    std::vector<Entry> layout;
    ViewFrame frame;
    int roxy = -1;
    std::vector<Stick> sticks;
    // Drags bring up to date what the picture shows (`shown`) and leave the rest
    // `stale` until something asks for it.
    std::vector<char> shown;
    std::vector<char> live;    // what can be observed at all; the rest waits until shown
    bool shown_valid = false;  // both masks
    bool stale = false;        // some live object is out of date
    int pending = 0;           // no live object before this one is out of date
    // Per object, the evaluation pass that last computed it (evaluate.cpp).
    std::vector<std::uint32_t> computed_in;
    std::uint32_t pass = 0;
    // Scratch for a drag's glued points (evaluate.cpp): the marks of the objects
    // their targets are computed from, and the points placed.
    std::vector<std::uint32_t> cone_mark;
    std::uint32_t cone_stamp = 0;
    std::vector<int> cone;
    std::vector<int> placed_points;
    // Bumped whenever the masks are made again (a line, an attribute that draws or
    // hides, the pupil's edits: every change of what the objects are computed from).
    std::uint64_t structure = 0;
    // Bumped, besides, by every change that can put an object out of date other than
    // a drag (keys, parameters put back or read, every evaluation of the whole).
    std::uint64_t edits = 0;
    // Plans (evaluate.cpp): the objects an evaluation computes, in definition order,
    // each as one resolved step, made once and used again while the figure stays as
    // it was. `whole`: every live object, for a full evaluation. `drag`: what a drag
    // of `point` may change: the live objects computed, directly or not, from the
    // point, from what it is glued to or from a glued point; used while `edits`
    // stays as it was when it was made.
    struct PlanStep {
        enum class Form : std::uint8_t {
            Object,  // EvaluateObject
            Twin,    // the values of `twin`, an earlier object of the same definition
            // A translation by a vector of one fused step (and its Operand), of
            // k*vec(P,Q)/(dist(R,S)*µ(abs(x-k)<k)) or of k*vec(P,Q)-k*vec(R,S)/dist(R,S),
            // the marks' programs: `ops`, its expression's steps.
            Translate,
            TranslateMarked,
            TranslateDifference,
            // Kinds of many objects in the marks and the solutions, each as its case
            // of EvaluateObject: over `refs`, or `ops` and `ops2` for an angle's vectors.
            Polygon,
            PointReflection,
            Arc,
            GeometricAngle,
            VectorAngle,
            Stale,  // not drawn: left out of date if it is, as the drag leaves it
        };
        Form form = Form::Object;
        int id = -1;
        int twin = -1;
        int point = -1;  // the point translated
        int refs[3] = {-1, -1, -1};
        const expression_detail::Op* ops = nullptr;
        const expression_detail::Op* ops2 = nullptr;
    };
    struct Plan {
        std::uint64_t structure = 0, edits = 0;
        std::size_t size = 0;  // the objects' count it was made for; 0: none
        int point = -1;        // a drag's point
        int depends = -1;      // a drag's: its glued target is computed from the point
        std::vector<PlanStep> steps;
    };
    Plan whole_plan, drag_plan;
    std::vector<char> plan_marks;  // scratch for making a plan

    int Find(std::string_view name) const {
        auto it = names.find(name);
        return it == names.end() ? -1 : it->second;
    }
    bool HasKey(std::string_view name) const {
        for (const auto& k : keys)
            if (k.name == name) return true;
        return false;
    }
};

// The figure's own names as an expression scope.
class FigureScope : public NameScope {
  public:
    explicit FigureScope(const FigureData& d) : d_(d) {}
    int Lookup(std::string_view name) const override { return d_.Find(name); }
    bool IsPoint(int id) const override {
        return id >= 0 && id < static_cast<int>(d_.objects.size()) &&
               d_.objects[id].type == ObjectKind::Point;
    }
    std::size_t MaxNameLength() const override { return d_.names.longest(); }

  private:
    const FigureData& d_;
};

// --- Predefined names (figure_reader.cpp).
void AddPredefined(FigureData& d);

// --- Constructions table (constructions.cpp).
// Reads a definition line into `out` against `scope`. `objects` gives the kinds of
// the ids the scope returns. false with a message when the line is of no known form.
bool ReadConstruction(std::string_view line, const NameScope& scope,
                      const std::vector<Object>& objects, Object& out, std::string* error);
// Writes the definition line back from the object's slots (after a rename).
std::string WriteConstruction(const Object& o);
// The definition line again, with the object `from` named `to`.
std::string RenameInConstruction(const Object& o, const NameScope& scope,
                                 const std::vector<Object>& objects, std::string_view from,
                                 std::string_view to);
std::string RenameInText(std::string_view text, const Expression& e,
                         const std::vector<Object>& objects, std::string_view from,
                         std::string_view to);
std::string RenameJoined(std::string_view text, const NameScope& scope, std::string_view from,
                         std::string_view to);
// The phrase of a table row, for the documentation and the tools.
std::string_view ConstructionPhrase(int row);

// --- Macros (macros.cpp).
bool ReadMacroBlock(const std::vector<std::string_view>& lines, Macro& out, std::string* error);
// Tries each macro of the figure on the instance line; on success appends the inner
// objects and the instance object to the figure. -1: no macro matches; 0: matched
// but the arguments do not read (error set); 1: added.
int ReadMacroInstance(FigureData& d, std::string_view line, std::string* error);
// The pattern split into literal pieces and runs of given names, once a block is read.
std::vector<Macro::PatternPiece> SplitPattern(const Macro& m);
// An instance line: the result named `name`, each given name replaced by its argument.
std::string WriteMacroInstance(const Macro& m, const std::vector<std::string>& arguments,
                               std::string_view name);
// The instance line again, with the object `from` named `to` in its arguments.
std::string RenameInMacroInstance(const FigureData& d, const Object& instance,
                                  std::string_view from, std::string_view to);

// --- Attributes (attributes.cpp).
// Splits and checks the words; false with a message on an unknown word.
bool ReadAttributes(std::string_view text, std::vector<std::string>& words, Style& style,
                    std::string* error);
std::string WriteAttributes(const std::vector<std::string>& words);

// --- Reading a whole text (figure_reader.cpp).
bool ReadFigureText(std::string_view text, FigureData& d, std::string* error);

// --- One object's lines (object_lines.cpp).
// Reads one definition line and appends the object (and a macro's inner objects).
bool AddDefinitionLine(FigureData& d, std::string_view line, bool pupil, std::string* error);
// "   Objet libre X, paramètre(s): ..." and "   Objet dessinable X, particularités: ...".
bool ReadParameters(FigureData& d, std::string_view line, std::string* error);
// `hidden_changed`, when given, tells whether the line drew or hid the object.
bool ReadAttributeLine(FigureData& d, std::string_view line, std::string* error,
                       bool* hidden_changed = nullptr);

// --- Closing lines (closing_lines.cpp).
// One closing line ("Options interdites: ..."): false, with no message, when the
// line is of no closing form; and what the closing lines name, once all is read.
bool ReadClosing(std::string_view line, ClosingLine& out, std::string* error);
// `failed`, when given, gets the index in `d.closing` of the line that does not
// resolve (-1 when all do).
bool ResolveClosingLines(FigureData& d, std::string* error, int* failed = nullptr);

// --- Key commands (key_lines.cpp).
// The command's name and key when `line` is a key command line.
bool IsKeyLine(std::string_view line, std::string_view& name, char& key);
// Reads the command against the figure's objects.
bool ReadKeyCommand(const FigureData& d, std::string_view line, std::string_view name, char key,
                    KeyCommand& out, std::string* error);

// --- Text helpers (text.cpp).
std::vector<std::string_view> SplitLines(std::string_view text);
std::vector<std::string_view> SplitList(std::string_view s, std::string_view sep);
bool ReadNumber(std::string_view text, double& out);
std::string_view Trim(std::string_view s);
// First place of `lit` in `s` from `from` that stands outside parentheses.
std::size_t FindAtDepth0(std::string_view s, std::string_view lit, std::size_t from);

// --- Writing (figure_writer.cpp).
std::string WriteFigureText(const FigureData& d);
std::string ParameterLine(const Object& o);
std::string AttributeLine(const Object& o);

// --- Evaluation (evaluate.cpp).
void EvaluateObject(FigureData& d, int id);
// An arc's start angle and counter-clockwise extent, in radians (sweep in [0, 2π)).
void ArcAngles(const Object& arc, double& a0, double& sweep);
void EvaluateFrom(FigureData& d, int first);
// Every object, observed or not (for the tests of the engine itself).
void EvaluateEverything(FigureData& d);
// After free objects from `first` on moved: only what the picture needs, of what
// depends on them; the rest of it is left stale. The points glued to what moved go
// to their targets first, so that what depends on them is computed once; `held` is
// a glued point the move already put on its target, or -1.
// `point`, when given, is the dragged point: the next drag of it computes only what
// can depend on it (DragPlan), with the same values.
void EvaluateShownFrom(FigureData& d, int first, int held = -1, int point = -1);
// Computes the stale objects, if any.
void EnsureEvaluated(FigureData& d);
// Computes what object `id`'s value needs, if it is out of date.
void EnsureEvaluated(FigureData& d, int id);
// Evaluates everything and holds the sticking rules.
void UpdateAll(FigureData& d);
// Brings up to date what is live and out of date (objects just added, objects made
// live, what depends on a changed free object) and holds the sticking rules.
void UpdateChanged(FigureData& d);
// Holds the sticking rules after a change, re-evaluating only from each moved point.
void HoldSticks(FigureData& d);
// Puts the free point `id` as near to `target` as its definition allows (its
// parameters only; nothing is re-evaluated).
bool PlaceFreePoint(FigureData& d, int id, Vec2 target);

// Whether the drag plan is that of `point` and the figure is as when it was made.
bool DragPlanHolds(const FigureData& d, int point);
// Off, evaluations go object by object and make no plan (the tests hold the plans'
// values to that path's).
inline bool use_plans = true;

// --- Moving a point by hand (moves.cpp).
// Moves a free point towards `target`, honouring its sticking rule, and brings
// up to date what the picture shows. false when `id` is no free point.
bool MoveFreePoint(FigureData& d, int id, Vec2 target);

// --- The view's picture (scene.cpp).
Scene BuildSceneOf(const FigureData& d);
std::optional<Shape> ShapeOfObject(const FigureData& d, int id);
bool IsForbiddenName(const FigureData& d, std::string_view name);
// A point the pupil can drag: free, drawn and not of forbidden access.
bool IsMovablePoint(const FigureData& d, int id);

class DataValues : public ValueSource {
  public:
    explicit DataValues(const FigureData& d) : d_(d) {}
    Value ValueOf(int id) const override;

  private:
    const FigureData& d_;
};

}  // namespace kfig::detail

// The lines that make or change one object: a definition line, its parameter line
// and its attribute line; and the predefined names every figure starts with.
#include <algorithm>
#include <cmath>

#include "objects.h"
#include "phrases.h"

namespace kfig::detail {

namespace {
// Turns single lines of text into changes of the figure's data: a definition line appends objects,
// a parameter or attribute line alters an object already there. The predefined names have to be
// added first, since definitions may refer to them and the frame's attribute line relies on the id
// kept in `d.roxy`. A definition is read against the names entered before it, so an object stands
// after those it is computed from. New objects are evaluated at once, while new parameters are
// only stored and their evaluation is left to the caller.
constexpr std::size_t kMaxDefinitionLine = 1000;
}

// The caller must have matched the opening phrase already: `substr` throws on a line shorter than
// it.
bool ReadParameters(FigureData& d, std::string_view line, std::string* error) {
    const std::string_view rest = line.substr(phrase::kParameters.size());
    std::size_t at = rest.find(phrase::kParametersMid);
    std::size_t skip = phrase::kParametersMid.size();
    bool plural = true;
    if (at == std::string_view::npos) {
        at = rest.find(phrase::kParameterMid);
        skip = phrase::kParameterMid.size();
        plural = false;
    }
    if (at == std::string_view::npos)
        return Fail(error, "bad parameter line '" + std::string(line) + "'");
    const std::string_view name = rest.substr(0, at);
    const int id = d.Find(name);
    if (id < 0) return Fail(error, "parameter line of unknown object '" + std::string(name) + "'");
    Object& o = d.objects[id];
    if (o.nparam == 0) return Fail(error, "'" + std::string(name) + "' is not a free object");
    const auto values = SplitList(rest.substr(at + skip), phrase::kListSeparator);
    // The count is checked before the loop writes into `v`, which has room for two. The wording
    // must agree too: two values after the singular phrase are refused even when the object takes
    // two.
    if (static_cast<int>(values.size()) != o.nparam || plural != (o.nparam == 2))
        return Fail(error, "'" + std::string(name) + "' takes " + std::to_string(o.nparam) +
                               " parameter(s)");
    // Numbers go to `v` first, so a bad second one leaves the object's parameters as they were.
    double v[2] = {0, 0};
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!ReadNumber(values[i], v[i]))
            return Fail(error, "bad number '" + std::string(values[i]) + "'");
    // Clamped, then rounded: with bounds 1 and 5, 7.6 becomes 5 and 2.6 becomes 3.
    if (o.kind == Kind::FreeInteger) v[0] = std::round(std::clamp(v[0], o.lo, o.hi));
    o.param[0] = v[0];
    o.param[1] = v[1];
    return true;
}

bool ReadAttributeLine(FigureData& d, std::string_view line, std::string* error,
                       bool* hidden_changed) {
    std::string_view rest;
    int id;
    if (StartsWith(line, phrase::kRoxyAttributes)) {
        id = d.roxy;
        rest = line.substr(phrase::kRoxyAttributes.size());
    } else {
        const std::string_view body = line.substr(phrase::kAttributes.size());
        const std::size_t at = body.find(phrase::kAttributesMid);
        if (at == std::string_view::npos)
            return Fail(error, "bad attribute line '" + std::string(line) + "'");
        const std::string_view name = body.substr(0, at);
        id = d.Find(name);
        if (id < 0)
            return Fail(error, "attribute line of unknown object '" + std::string(name) + "'");
        rest = body.substr(at + phrase::kAttributesMid.size());
    }
    // Read into locals, so that an unknown word leaves the object's old attributes whole.
    std::vector<std::string> words;
    Style style;
    if (!ReadAttributes(rest, words, style, error)) return false;
    Object& o = d.objects[id];
    // Compared before the new style replaces the old one. The masks of what is shown are not
    // touched here; this answer tells the caller that drawing or hiding changed.
    if (hidden_changed) *hidden_changed = o.style.hidden != style.hidden;
    o.has_attributes = true;
    o.words = std::move(words);
    o.style = style;
    return true;
}

void AddPredefined(FigureData& d) {
    // The reference returned points into `d.objects`, and the next `add` may move that storage, so
    // finish with one before adding another.
    auto add = [&](std::string_view name, ObjectKind type) -> Object& {
        Object o;
        o.name = std::string(name);
        o.kind = Kind::Predefined;
        o.type = type;
        o.ok = true;
        d.objects.push_back(std::move(o));
        d.names.emplace(std::string(name), static_cast<int>(d.objects.size() - 1));
        return d.objects.back();
    };
    add(names::kFrame, ObjectKind::None);
    d.roxy = static_cast<int>(d.objects.size() - 1);
    add(names::kUnit, ObjectKind::Number).value = Value::Number(1);
    Object& origin = add(names::kOrigin, ObjectKind::Point);
    origin.p = {0, 0};
    origin.value = Value::Vector(0, 0);
    Object& ox = add(names::kAxisX, ObjectKind::Line);
    ox.p = {0, 0};
    ox.q = {1, 0};
    Object& oy = add(names::kAxisY, ObjectKind::Line);
    oy.p = {0, 0};
    oy.q = {0, 1};
    // The parentheses are no name characters, so no new object can take this name.
    add("vec(i)", ObjectKind::Number).value = Value::Vector(1, 0);
    add("vec(j)", ObjectKind::Number).value = Value::Vector(0, 1);
    add(names::kTime, ObjectKind::Number).value = Value::Number(0);
}

bool AddDefinitionLine(FigureData& d, std::string_view line, bool pupil, std::string* error) {
    // Joined names split in quadratic time: a line far longer than any figure's
    // is refused before it is read.
    if (line.size() > kMaxDefinitionLine)
        return Fail(error, "a definition line has at most " + std::to_string(kMaxDefinitionLine) +
                               " characters");
    // A line whose name word is taken is refused before the rest is read (a whole
    // figure sent again line by line is all such lines). The unnamed forms
    // ("Segment [AB]") have a bracket after their first word.
    const std::size_t blank = line.find(' ');
    if (blank != std::string_view::npos && blank + 1 < line.size() && line[blank + 1] != '[' &&
        line[blank + 1] != '(') {
        const std::string_view name = line.substr(0, blank);
        // A name holds nothing but name characters (no control byte, no mark that turns
        // the text around it right to left).
        if (!names::IsNameText(name)) return Fail(error, names::NameTextProblem(name));
        if (d.Find(name) >= 0 || d.HasKey(name))
            return Fail(error, "the name '" + std::string(name) + "' is already used");
    }
    Object o;
    std::string message;
    const FigureScope scope(d);
    const std::size_t before = d.objects.size();
    if (ReadConstruction(line, scope, d.objects, o, &message)) {
        // Unnamed forms skip the early check above, so the name the reader gave the object is
        // tested here.
        if (d.Find(o.name) >= 0 || d.HasKey(o.name))
            return Fail(error, "the name '" + o.name + "' is already used");
        o.pupil = pupil;
        d.objects.push_back(std::move(o));
    } else {
        const std::string_view name = line.substr(0, blank);
        std::string macro_message;
        const int r = ReadMacroInstance(d, line, &macro_message);
        // When no macro matches either, the message of the constructions table is the one
        // reported; a macro that matched but could not read its arguments gives its own.
        if (r < 0) return Fail(error, message);
        if (r == 0) return Fail(error, macro_message);
        if (d.Find(name) >= 0 || d.HasKey(name)) {
            // Drops the instance together with its inner objects. The name map needs no undoing,
            // as the new name is entered only further down.
            d.objects.resize(before);
            return Fail(error, "the name '" + std::string(name) + "' is already used");
        }
        for (std::size_t i = before; i < d.objects.size(); ++i) d.objects[i].pupil = pupil;
    }
    // The last object is the one the line names: the construction itself, or a macro's instance
    // after its inner objects, which stay anonymous.
    d.names.emplace(d.objects.back().name, static_cast<int>(d.objects.size() - 1));
    // Rising order matters: inner objects get their values before the instance that is computed
    // from them. An object whose value comes out undefined is still added, and the answer is still
    // true.
    for (std::size_t i = before; i < d.objects.size(); ++i) EvaluateObject(d, static_cast<int>(i));
    return true;
}

}  // namespace kfig::detail

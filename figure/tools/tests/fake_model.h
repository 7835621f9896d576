/*
 * Answers what the tools ask about a figure from one ordered list of objects, searched from the
 * front. A test fills the list with Add and AddPoint and sets the public fields to force a refusal
 * or shape the menus; the tools then work on it through Apply, Rename and Delete. Dependence
 * between objects is not stored but found by looking for names in the definition lines, so those
 * lines have to follow every renaming. Geometry is only what a test supplies: objects made by
 * Apply have none.
 */
#pragma once
// A small stand-in for a figure, enough for the tools' state machines: named objects
// with a kind, a place and flags, the pupil's lines kept as given, and the options the
// figure forbids. It reads nothing of the figure language beyond the first word of a
// line and a few phrases.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "figure/tools/figure_model.h"
#include "figure/tools/names.h"

namespace ktools::testing {

class FakeModel : public FigureModel {
  public:
    struct Object {
        std::string name;
        ObjectKind kind = ObjectKind::Point;
        bool usable = true;
        // Set by Apply, not by Add: an object added by a test counts as prepared unless the test
        // sets this, and Delete and Rename refuse it.
        bool pupil = false;
        bool protected_ = false;
        bool limited = false;
        std::optional<kfig::Vec2> point;
        std::optional<LineGeometry> line;
        std::optional<CircleGeometry> circle;
        std::string text;  // the definition line
    };

    // The reference points into the vector and may dangle after the next Add or Apply, so use it
    // at once. A name added twice is not refused; Find then gives the first.
    Object& Add(std::string name, ObjectKind kind, bool usable = true) {
        Object o;
        o.name = name;
        o.kind = kind;
        o.usable = usable;
        // The same words whatever the kind; a test that needs a real definition sets `text`
        // itself.
        o.text = name + " point libre";
        objects_.push_back(o);
        return objects_.back();
    }
    Object& AddPoint(std::string name, double x, double y, bool usable = true) {
        Object& o = Add(std::move(name), ObjectKind::Point, usable);
        o.point = kfig::Vec2{x, y};
        return o;
    }
    Object* Find(std::string_view name) {
        for (auto& o : objects_)
            if (o.name == name) return &o;
        return nullptr;
    }
    const Object* Find(std::string_view name) const {
        for (auto& o : objects_)
            if (o.name == name) return &o;
        return nullptr;
    }

    std::vector<std::string> forbidden;  // positions named by "Options interdites"
    std::vector<MacroEntry> macros;
    std::vector<char> keys = {'A', 'D', 'R'};
    std::set<std::string> engine_refuses_names;  // names the engine's own check refuses
    // Empty refuses nothing.
    std::string refuse_lines_with;               // lines holding this text are refused
    // Counts the successful Apply calls; Delete and Rename leave it alone.
    int applied = 0;

    // FigureModel.
    bool Exists(std::string_view name) const override { return Find(name) != nullptr; }
    bool IsUsable(std::string_view name) const override {
        auto o = Find(name);
        return o && o->usable;
    }
    std::vector<std::string> UsableNames() const override {
        std::vector<std::string> out;
        for (auto& o : objects_) {
            if (o.usable) out.push_back(o.name);
        }
        return out;
    }
    ObjectKind KindOf(std::string_view name) const override {
        auto o = Find(name);
        return o ? o->kind : ObjectKind::None;
    }
    std::optional<kfig::Vec2> PointOf(std::string_view name) const override {
        auto o = Find(name);
        // Nullopt means either no such object or an object without a place.
        return o ? o->point : std::nullopt;
    }
    std::optional<LineGeometry> LineOf(std::string_view name) const override {
        auto o = Find(name);
        return o ? o->line : std::nullopt;
    }
    std::optional<CircleGeometry> CircleOf(std::string_view name) const override {
        auto o = Find(name);
        return o ? o->circle : std::nullopt;
    }
    bool IsProtected(std::string_view name) const override {
        auto o = Find(name);
        return o && o->protected_;
    }
    bool IsLimitedRecall(std::string_view name) const override {
        auto o = Find(name);
        return o && o->limited;
    }
    std::vector<std::string> PupilObjects() const override {
        std::vector<std::string> out;
        for (auto& o : objects_)
            if (o.pupil) out.push_back(o.name);
        return out;
    }
    bool IsPupilObject(std::string_view name) const override {
        auto o = Find(name);
        return o && o->pupil;
    }
    // One pass is enough as long as a line names only objects created before it. If D is built on
    // C and E on D, the list grows from {C} to {C, D} to {C, D, E}. The name itself comes first,
    // known or not, and prepared objects are left out.
    std::vector<std::string> DependentsOf(std::string_view name) const override {
        std::vector<std::string> out{std::string(name)};
        for (auto& o : objects_) {
            if (!o.pupil || o.name == name) continue;
            for (const std::string& d : out) {
                if (Mentions(o.text, d)) {
                    out.push_back(o.name);
                    // Has to follow the push_back at once: growing `out` may invalidate the loop
                    // running over it.
                    break;
                }
            }
        }
        return out;
    }
    bool CheckNewName(std::string_view name, std::string*) const override {
        // Only the names listed by the test are refused; the error text is left unset.
        return !engine_refuses_names.count(std::string(name));
    }
    ExpressionCheck CheckExpression(std::string_view text) const override {
        std::string t(text);
        char* end = nullptr;
        std::strtod(t.c_str(), &end);
        // The number must take up the whole text: "75" passes, "75x" does not. An empty text also
        // ends at once, hence the last condition.
        if (end && *end == '\0' && !t.empty()) return ExpressionCheck::Ok;
        if (t.rfind("vec(", 0) == 0) return ExpressionCheck::NotANumber;
        auto parts = SplitNames(t, [&](std::string_view n) { return IsUsable(n); });
        // Two usable names side by side, such as AB, read as a length; any other count does not
        // read.
        return parts && parts->size() == 2 ? ExpressionCheck::Ok : ExpressionCheck::DoesNotRead;
    }
    // Plain numbers only: a length such as AB passes CheckExpression but has no value here.
    std::optional<double> NumberValue(std::string_view text) const override {
        std::string t(text);
        char* end = nullptr;
        double v = std::strtod(t.c_str(), &end);
        if (end && *end == '\0' && !t.empty()) return v;
        return std::nullopt;
    }
    bool Apply(std::string_view lines, std::string* error) override {
        // Kept aside until each line has passed, so a refusal halfway leaves the figure as it was.
        std::vector<Object> added;
        std::size_t start = 0;
        std::string all(lines);
        while (start <= all.size()) {
            std::size_t end = all.find("\r\n", start);
            if (end == std::string::npos) end = all.size();
            std::string line = all.substr(start, end - start);
            // Past the last line this goes beyond the size, which ends the loop; a closing "\r\n"
            // just gives one more empty line, skipped below.
            start = end + 2;
            if (line.empty()) continue;
            if (!refuse_lines_with.empty() && line.find(refuse_lines_with) != std::string::npos) {
                if (error) *error = "refused";
                return false;
            }
            Object o;
            o.pupil = true;
            o.text = line;
            std::size_t space = line.find(' ');
            std::string first = line.substr(0, space);
            if (first == "Segment" || first == "Demi-droite") {
                // The name is all that follows the first word: "Segment [AB]" gives [AB].
                o.name = line.substr(space + 1);
                o.kind = first == "Segment" ? ObjectKind::Segment : ObjectKind::HalfLine;
            } else {
                o.name = first;
                // A rotation and an image by a rotation share the words " rotation de centre ", so
                // " image de " has to be ruled out: "r rotation de centre O" is a transformation,
                // "C image de A par la rotation de centre B" a point.
                o.kind = Has(line, " cercle de centre ") ? ObjectKind::Circle
                         : Has(line, " polygone ")       ? ObjectKind::Polygon
                         : Has(line, " rotation de centre ") && !Has(line, " image de ")
                             ? ObjectKind::Transformation
                             : ObjectKind::Point;
            }
            if (Exists(o.name)) {
                if (error) *error = "exists";
                return false;
            }
            added.push_back(o);
        }
        for (auto& o : added) objects_.push_back(o);
        ++applied;
        return true;
    }
    bool Delete(std::string_view name, std::string*) override {
        if (!IsPupilObject(name)) return false;
        // Gathered before anything is erased, because the search reads the lines of the objects
        // about to go.
        auto gone = DependentsOf(name);
        std::erase_if(objects_, [&](const Object& o) {
            return std::find(gone.begin(), gone.end(), o.name) != gone.end();
        });
        return true;
    }
    bool Rename(std::string_view old_name, std::string_view new_name, std::string*) override {
        // The new name must be free, so renaming an object to its present name fails too.
        if (!IsPupilObject(old_name) || Exists(new_name)) return false;
        for (auto& o : objects_) {
            // Rewrites each line, the prepared ones included, so that DependentsOf still finds the
            // links under the new name.
            o.text = ReplaceWord(o.text, old_name, new_name);
            if (o.name == old_name) o.name = new_name;
        }
        return true;
    }
    // A fixed head and tail around the definition lines. Names that stand only there, such as Roxy
    // or kCD, are not objects, and Exists does not know them.
    std::string FigureText() const override {
        std::string t =
            "Figure GP0\r\nNuméro de version: 2\r\n\r\nDébut de [M]\r\nA' point donné\r\n"
            "Fin de [M]\r\n\r\nPosition de Roxy: Xmin: -5, Xmax: 5, Ymax: 5\r\n"
            "Objet dessinable Roxy, particularités: rouge, non dessiné\r\n\r\n";
        for (auto& o : objects_) t += o.text + "\r\n";
        t += "\r\nCmA (touche A) valeur(s) de kCD+5 affectée(s) à kCD\r\nFin de la figure\r\n";
        return t;
    }
    bool OptionAllowed(std::string_view position) const override {
        std::string p(position);
        for (const std::string& f : forbidden) {
            // A forbidden position takes all below it. The added dash keeps whole numbers apart:
            // "2-1" forbids 2-1-4 but not 2-12-1.
            if (p == f || (p.size() > f.size() && p.rfind(f + "-", 0) == 0)) return false;
        }
        return true;
    }
    std::vector<MacroEntry> Macros() const override { return macros; }
    std::vector<char> Keys() const override { return keys; }

  private:
    static bool Has(const std::string& s, const char* part) {
        return s.find(part) != std::string::npos;
    }
    static bool IsNameChar(char c) {
        // The cast matters: isalnum is undefined for the negative values a plain char can hold in
        // accented text. Primes belong to names, so A is not found in A'.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '\'' || c == '"';
    }
    static bool Mentions(const std::string& text, std::string_view name) {
        // The replacement is a character that definition lines do not hold, so the text differs
        // exactly when the name was found.
        return ReplaceWord(text, name, "\x01") != text;
    }
    // Replaces `name` where it stands between non-name characters.
    static std::string ReplaceWord(const std::string& text, std::string_view name,
                                   std::string_view by) {
        std::string out;
        std::size_t i = 0;
        while (i < text.size()) {
            // Neighbours on both sides are checked: A is found in "image de A par" but not in
            // "[AB]" or "A1". `name` must not be empty, since an empty match would not move `i`
            // on.
            if (text.compare(i, name.size(), name) == 0 && (i == 0 || !IsNameChar(text[i - 1])) &&
                (i + name.size() >= text.size() || !IsNameChar(text[i + name.size()]))) {
                out += by;
                // Goes past the old name in the source text, so what was put in is not searched
                // again.
                i += name.size();
            } else {
                out += text[i++];
            }
        }
        return out;
    }

    // In order of creation, which DependentsOf relies on.
    std::vector<Object> objects_;
};

}  // namespace ktools::testing

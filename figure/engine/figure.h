#pragma once
// A figure of the figure language, with everything the program, the view, the
// pupil's tools and the command-line tool ask of it. Plain C++: no Qt here.
// Names and lines are UTF-8; figure texts have CR LF line ends.
// Nothing here throws: a line that does not read is refused with a message and
// changes nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "object_kind.h"
#include "scene.h"
#include "value.h"

namespace kfig {

// What EvaluateTest answers. Failures are small and positive, so that no sum of
// a validation's results (at most nine, in 16 bits) comes back to 0.
constexpr std::int16_t kTestHolds = 0;
constexpr std::int16_t kTestFails = 1;           // the relation does not hold here
constexpr std::int16_t kTestFailsWhenMoved = 2;  // holds here, but not once the figure moves
constexpr std::int16_t kTestUnknownObject = 3;   // a name the figure does not have
constexpr std::int16_t kTestUndefined = 4;       // an object undefined, or not a point
constexpr std::int16_t kTestUnreadable = 5;      // the line is of no test form

// A macro block, as the tools' menu offers it.
struct MacroInfo {
    std::string name;                      // "Angle de mesure donnée (3e point)"
    std::vector<bool> given_is_point;      // per given object: point, or number
    std::vector<std::string> prompts;      // one per given object, then the name's prompt
    std::vector<std::string> help_lines;   // free help lines, as written
    bool in_menu = true;                   // false with "Prototype non accessible par le menu"
    std::vector<std::string> given_names;  // "angl", "A", "S"
    std::string pattern;                   // the instance line as written: "A\"  3e point d'un ..."
};

class Figure {
  public:
    Figure();
    ~Figure();
    Figure(const Figure&);  // a deep copy (the tools' undo keeps copies)
    Figure& operator=(const Figure&);
    Figure(Figure&&) noexcept;
    Figure& operator=(Figure&&) noexcept;

    // Reads a whole figure text ("Figure GP0" to "Fin de la figure"). On failure
    // the figure is unchanged and `error` says why.
    bool Load(std::string_view text, std::string* error = nullptr);

    // --- The component operations the window uses.
    // An attribute line, a definition line of a new object, an "Options interdites"
    // line, several of these (CR LF or LF separated), or a whole text. Lines that do
    // not read are refused (message in `error`) and change nothing; the others apply.
    bool ApplyFigureLines(std::string_view lines, std::string* error = nullptr);
    void UpdateFigure();
    std::string FigureText() const;
    // "Teste égalité de X et Y (tolérance: t)" / "Teste existence d'un objet égal à X
    // (tolérance: t)": 0 when the relation holds; a small positive code otherwise.
    std::int16_t EvaluateTest(std::string_view line);
    void SetSavedFigureText(std::string text);
    const std::string& SavedFigureText() const;

    // --- Keys: runs the key command bound to `key` ('A', 'D', 'I', 'R', ...).
    // false when the figure defines none for it.
    bool RunKey(char key);
    std::vector<char> Keys() const;  // the keys the figure defines, in text order

    // --- Moving points.
    bool IsMovable(std::string_view name) const;
    // Moves the point as near to (x, y) as its definition allows (a point free on a
    // curve goes to the nearest place on it), then holds every sticking rule and
    // brings the figure up to date. false when the point cannot be moved.
    bool MovePoint(std::string_view name, double x, double y);

    // --- Values.
    std::optional<Value> ValueOf(std::string_view name) const;  // nullopt: no such object
    std::optional<Vec2> PointOf(std::string_view name) const;   // nullopt: not a defined point
    bool Exists(std::string_view name) const;
    bool IsPoint(std::string_view name) const;
    // What the object's value is; None for a name the figure does not have.
    ObjectKind KindOf(std::string_view name) const;

    // --- What the pupil may use and do.
    // Objects drawn and not of forbidden access, in definition order.
    std::vector<std::string> UsableNames() const;
    bool IsUsable(std::string_view name) const;
    // A menu position ("2-1-9-8") is allowed unless it, or a position above it, is
    // named by an "Options interdites" line.
    bool OptionAllowed(std::string_view position) const;
    std::vector<MacroInfo> Macros() const;
    bool IsProtected(std::string_view name) const;        // "Objets protégés"
    bool IsLimitedRecall(std::string_view name) const;    // "Objets protégés à rappel limité"
    bool IsForbiddenAccess(std::string_view name) const;  // "Objets d'accès interdit"

    // The pupil's own objects (added by definition lines since the last whole text).
    std::vector<std::string> PupilObjects() const;
    bool IsPupilObject(std::string_view name) const;
    // The pupil's objects that would go with `name` if it were deleted (itself first).
    std::vector<std::string> DependentsOf(std::string_view name) const;
    // Deletes a pupil object and every object that depends on it.
    bool DeletePupilObject(std::string_view name, std::string* error = nullptr);
    // Renames a pupil object; every line naming it is rewritten.
    bool RenamePupilObject(std::string_view old_name, std::string_view new_name,
                           std::string* error = nullptr);
    // Whether `name` can name a new object: of the name form, new in the whole figure
    // (hidden objects included), and not making a joined list or a distance ambiguous.
    bool CheckNewName(std::string_view name, std::string* error = nullptr) const;

    // --- For the view.
    Scene BuildScene() const;
    // One object's shape as BuildScene gives it, hidden or not (its style says);
    // nullopt for an unknown, undefined or undrawable object.
    std::optional<Shape> ShapeOf(std::string_view name) const;
    bool IsTransformation(std::string_view name) const;
    ViewFrame Frame() const;

  private:
    struct Impl;
    // Const operations read through this, so that only Impl's documented cache
    // (stale values computed on demand) changes under them.
    const Impl& impl() const { return *impl_; }
    std::unique_ptr<Impl> impl_;
};

}  // namespace kfig

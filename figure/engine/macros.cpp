// Construction macros: reading a block, and expanding an instance line by matching
// it against the block's instance pattern. A macro is data: nothing here knows the
// macros the shipped figures carry.
#include "figure.h"
#include "lines.h"
#include "objects.h"
#include "phrases.h"

namespace kfig::detail {
namespace {

using phrase::kGivenPoint;
using phrase::kGivenReal;
using phrase::kInterface;
using phrase::kNotInMenu;
// Both phrases end just before the macro's name, which is followed by a single ']'.
constexpr std::string_view kOpen = phrase::kMacroOpen;
constexpr std::string_view kClose = phrase::kMacroClose;

// The names a macro's own lines see: its given and inner objects, then the
// predefined names of the figure.
class MacroScope : public NameScope {
  public:
    // Starts the bound on name lengths with the predefined names. The loop stops at the first
    // object of another kind, so it relies on the predefined ones standing together at the front
    // of the list.
    explicit MacroScope(const FigureData& d) : d_(d) {
        for (const auto& o : d.objects) {  // the predefined names come first
            if (o.kind != Kind::Predefined) break;
            longest_ = std::max(longest_, o.name.size());
        }
    }
    // Local names win over predefined ones, and the latest added wins among equals. Another object
    // of the figure is found by d_.Find but refused, so a macro's line cannot reach an object that
    // was not given to it.
    int Lookup(std::string_view name) const override {
        for (auto it = local_.rbegin(); it != local_.rend(); ++it)
            if (it->first == name) return it->second;
        const int id = d_.Find(name);
        return id >= 0 && d_.objects[id].kind == Kind::Predefined ? id : -1;
    }
    // Reads the object list as it stands now, so it also answers for the objects that
    // ReadMacroInstance appends during an expansion. Ids are indices, which stay right when the
    // vector reallocates.
    bool IsPoint(int id) const override {
        return id >= 0 && id < static_cast<int>(d_.objects.size()) &&
               d_.objects[id].type == ObjectKind::Point;
    }
    std::size_t MaxNameLength() const override { return longest_; }
    // Keeps the length bound up to date with the name; a bound shorter than a known name could
    // hide that name when a joined run is split.
    void Add(std::string name, int id) {
        longest_ = std::max(longest_, name.size());
        local_.emplace_back(std::move(name), id);
    }

  private:
    const FigureData& d_;
    std::vector<std::pair<std::string, int>> local_;
    std::size_t longest_ = 0;
};

// Only the given names, for splitting the runs of the pattern.
class GivenScope : public NameScope {
  public:
    // Ids of this scope are positions in given_names, not object indices as in MacroScope;
    // SplitPattern stores them in the pieces. IsPoint does not test its id, so given_is_point must
    // be as long as given_names.
    explicit GivenScope(const Macro& m) : m_(m) {}
    int Lookup(std::string_view name) const override {
        for (std::size_t i = 0; i < m_.given_names.size(); ++i)
            if (m_.given_names[i] == name) return static_cast<int>(i);
        return -1;
    }
    bool IsPoint(int id) const override { return m_.given_is_point[id]; }

  private:
    const Macro& m_;
};

// Meant for pieces without givens. A piece holds offsets into m.pattern rather than a view, so it
// stays right when the Macro is copied or moved, but not when the pattern is changed without a new
// SplitPattern.
std::string_view Literal(const Macro& m, const Macro::PatternPiece& t) {
    return std::string_view(m.pattern).substr(t.begin, t.size);
}

// Matches the phrase; the argument text of each group on success.
bool MatchPattern(const Macro& m, std::string_view text, std::vector<std::string_view>& chunks) {
    chunks.clear();
    // Goes once from left to right, without going back to try another split. `pos` never passes
    // the end of the text, which the compare below needs. The chunks are views into `text`, one
    // per group in pattern order, and count only after a true result.
    const auto& tokens = m.pieces;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const auto& t = tokens[i];
        if (t.givens.empty()) {
            const std::string_view literal = Literal(m, t);
            if (text.compare(pos, literal.size(), literal) != 0) return false;
            pos += literal.size();
            continue;
        }
        std::size_t end = text.size();
        if (i + 1 < tokens.size()) {
            // The piece after a group is a literal: two runs of name characters have at least one
            // other character between them, and SplitPattern keeps it as text.
            const std::string_view next = Literal(m, tokens[i + 1]);
            // A closing literal is matched at the end of the text, so the argument before it may
            // contain the same characters. With the pieces "milieu de [", {A, B} and "]", the text
            // "milieu de [SO]" has 14 characters: pos is 11, end is 13 and the chunk is "SO".
            if (i + 2 == tokens.size()) {
                if (text.size() < pos + next.size() ||
                    text.compare(text.size() - next.size(), next.size(), next) != 0)
                    return false;
                end = text.size() - next.size();
            } else {
                end = FindAtDepth0(text, next, pos);
                if (end == std::string_view::npos) return false;
            }
        }
        // An argument cannot be empty.
        if (end <= pos) return false;
        chunks.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    // Text left over after the last piece makes the match fail.
    return pos == text.size();
}

}  // namespace

// A given name is replaced only where it stands as a whole name, or as a whole
// run of joined names ("[SA)"): "angl" inside "angle" stays literal. Done once,
// when the block is read.
std::vector<Macro::PatternPiece> SplitPattern(const Macro& m) {
    // Needs the pattern, given_names and given_is_point already set. Literals and groups come out
    // in pattern order and together cover the pattern: "milieu de [AB]" with A and B given makes
    // the literal at 0 of size 11, the group {0, 1} and the literal at 13 of size 1.
    std::vector<Macro::PatternPiece> out;
    const std::string_view p = m.pattern;
    const GivenScope scope(m);
    std::size_t literal_start = 0;
    std::size_t i = 0;
    while (i < p.size()) {
        if (!names::IsNameChar(p[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < p.size() && names::IsNameChar(p[end])) ++end;
        const std::string_view run = p.substr(i, end - i);
        auto parts = SplitJoinedNames(run, scope);
        // A run that does not split into given names leaves literal_start where it was, so it
        // joins the text around it in one literal piece.
        if (parts && !parts->empty()) {
            if (i > literal_start) out.push_back({literal_start, i - literal_start, {}});
            Macro::PatternPiece t;
            for (const auto& n : *parts) t.givens.push_back(scope.Lookup(n));
            out.push_back(std::move(t));
            literal_start = end;
        }
        i = end;
    }
    if (literal_start < p.size()) out.push_back({literal_start, p.size() - literal_start, {}});
    return out;
}

// Reads in a fixed order: opening line, given objects, construction lines, an optional menu line,
// the interface line, the pattern, the prompts, help, closing line. `m` is reset first and may be
// half filled on failure, so it is usable only after true. Construction lines are stored as text;
// a mistake in one shows when an instance is expanded.
bool ReadMacroBlock(const std::vector<std::string_view>& lines, Macro& m, std::string* error) {
    if (lines.size() < 2 || lines.front().substr(0, kOpen.size()) != kOpen ||
        !EndsWith(lines.front(), "]"))
        return Fail(error, "a macro block opens with \"Début de [name]\"");
    m = Macro{};
    m.name =
        std::string(lines.front().substr(kOpen.size(), lines.front().size() - kOpen.size() - 1));
    if (lines.back() != std::string(kClose) + m.name + "]")
        return Fail(error, "macro '" + m.name + "' does not close with its \"Fin de [\" line");
    for (auto l : lines) m.lines.emplace_back(l);
    std::size_t i = 1;
    // Index of the closing line. Each loop below stops before it, so it is not taken for a prompt
    // or for help.
    const std::size_t last = lines.size() - 1;
    // The ending of a line tells a point from a number; the first line with neither ending starts
    // the construction.
    for (; i < last; ++i) {
        const std::string_view l = lines[i];
        const bool point = EndsWith(l, kGivenPoint);
        if (!point && !EndsWith(l, kGivenReal)) break;
        const std::string_view name =
            l.substr(0, l.size() - (point ? kGivenPoint.size() : kGivenReal.size()));
        if (!names::IsNameText(name))
            return Fail(error, "macro '" + m.name + "': bad given object '" + std::string(l) + "'");
        m.given_names.emplace_back(name);
        m.given_is_point.push_back(point);
    }
    for (; i < last && lines[i] != kNotInMenu && lines[i] != kInterface; ++i)
        m.construction.emplace_back(lines[i]);
    if (i < last && lines[i] == kNotInMenu) {
        m.in_menu = false;
        ++i;
    }
    if (i >= last || lines[i] != kInterface)
        return Fail(error, "macro '" + m.name + "' has no \"Description de l'interface\" line");
    ++i;
    if (m.construction.empty()) return Fail(error, "macro '" + m.name + "' constructs nothing");
    if (i >= last) return Fail(error, "macro '" + m.name + "' has no instance pattern");
    const std::string_view pattern = lines[i++];
    const std::size_t blank = pattern.find(' ');
    if (blank == 0 || blank == std::string_view::npos)
        return Fail(error, "macro '" + m.name + "': bad instance pattern");
    m.result_name = std::string(pattern.substr(0, blank));
    m.pattern = std::string(pattern.substr(blank + 1));
    // One prompt per given object and one more: two given objects need three lines. What remains
    // before the closing line is help and may be empty.
    for (std::size_t k = 0; k <= m.given_names.size(); ++k, ++i) {
        if (i >= last) return Fail(error, "macro '" + m.name + "' lacks prompts");
        m.prompts.emplace_back(lines[i]);
    }
    for (; i < last; ++i) m.help.emplace_back(lines[i]);
    // ReadMacroInstance gives the instance's name to the last object constructed, so that object
    // must be the one the pattern names.
    const std::string& final_line = m.construction.back();
    if (final_line.substr(0, final_line.find(' ')) != m.result_name)
        return Fail(error, "macro '" + m.name + "': the pattern does not name the last object");
    // Comes last because the split needs the pattern and all the given names.
    m.pieces = SplitPattern(m);
    return true;
}

// Rebuilds the line from the pattern's literals and the argument texts kept in o.slots, renaming
// inside the arguments and in the result's own name. The literals are copied as they are, even
// where they hold the text of `from`. If the macro index or the slots do not fit, the old line
// comes back unchanged.
std::string RenameInMacroInstance(const FigureData& d, const Object& o, std::string_view from,
                                  std::string_view to) {
    if (o.macro < 0 || o.macro >= static_cast<int>(d.macros.size())) return o.line;
    const Macro& m = d.macros[o.macro];
    const auto& tokens = m.pieces;
    const FigureScope scope(d);
    std::string out = o.name == from ? std::string(to) : o.name;
    out += ' ';
    std::size_t k = 0;
    for (const auto& t : tokens) {
        if (t.givens.empty()) {
            out += Literal(m, t);
            continue;
        }
        if (k >= o.slots.size()) return o.line;
        const std::string& chunk = o.slots[k++];
        if (t.givens.size() == 1 && !m.given_is_point[t.givens[0]]) {
            // The argument's expression is held by the given number's inner object.
            std::string renamed = chunk;
            // Number arguments are the first inner objects, in given order, so the place is the
            // count of numbers before this one. With givens A (point), k and r (numbers) and
            // first_inner 40, r has one number before it and is object 41.
            int given_index = 0;
            for (std::size_t g = 0; g < static_cast<std::size_t>(t.givens[0]); ++g)
                if (!m.given_is_point[g]) ++given_index;
            const int inner = o.first_inner + given_index;
            if (inner >= 0 && inner < static_cast<int>(d.objects.size()) &&
                d.objects[inner].kind == Kind::GivenReal && !d.objects[inner].exprs.empty())
                renamed = RenameInText(chunk, d.objects[inner].exprs[0], d.objects, from, to);
            out += renamed;
        } else {
            out += RenameJoined(chunk, scope, from, to);
        }
    }
    return out;
}

// Returns -1 when no macro's pattern fits, 1 when the instance was added, and 0 when a pattern
// fits but its arguments or its construction fail, with the reason in `error`. The first macro
// that fits decides: after an error in it, later macros are not tried.
int ReadMacroInstance(FigureData& d, std::string_view line, std::string* error) {
    const std::size_t blank = line.find(' ');
    if (blank == 0 || blank == std::string_view::npos) return -1;
    const std::string_view name = line.substr(0, blank);
    const std::string_view phrase = line.substr(blank + 1);
    const FigureScope figure_scope(d);
    for (std::size_t mi = 0; mi < d.macros.size(); ++mi) {
        const Macro& m = d.macros[mi];
        const auto& tokens = m.pieces;
        std::vector<std::string_view> chunks;
        if (!MatchPattern(m, phrase, chunks)) continue;

        // Arguments, per given object.
        std::vector<int> point_args(m.given_names.size(), -1);
        std::vector<std::optional<Expression>> real_args(m.given_names.size());
        std::vector<std::string> slot_texts;
        std::size_t k = 0;
        for (const auto& t : tokens) {
            if (t.givens.empty()) continue;
            const std::string_view chunk = chunks[k++];
            slot_texts.emplace_back(chunk);
            // A number must stand alone in its group, where its whole chunk is read as an
            // expression. In a joined group each given must be a point, or the test further down
            // refuses the line.
            if (t.givens.size() == 1 && !m.given_is_point[t.givens[0]]) {
                std::string message;
                auto e = Expression::Parse(chunk, figure_scope, &message);
                if (!e) {
                    Fail(error, "'" + std::string(line) + "': " + message);
                    return 0;
                }
                real_args[t.givens[0]] = std::move(*e);
                continue;
            }
            auto parts = SplitJoinedNames(chunk, figure_scope);
            if (!parts || parts->size() != t.givens.size()) {
                Fail(error, "'" + std::string(line) + "': '" + std::string(chunk) +
                                "' does not name " + std::to_string(t.givens.size()) + " points");
                return 0;
            }
            for (std::size_t j = 0; j < parts->size(); ++j) {
                const int given = t.givens[j];
                const int id = d.Find((*parts)[j]);
                if (!m.given_is_point[given] || id < 0 || d.objects[id].type != ObjectKind::Point) {
                    Fail(error,
                         "'" + std::string(line) + "': '" + (*parts)[j] + "' is not a point");
                    return 0;
                }
                // A given that stands twice in the pattern, as A in "[AB] et [AC]", must get the
                // same object both times.
                if (point_args[given] >= 0 && point_args[given] != id) {
                    Fail(error, "'" + std::string(line) + "': two points for '" +
                                    m.given_names[given] + "'");
                    return 0;
                }
                point_args[given] = id;
            }
        }
        // Catches a given that the pattern never mentions. After this loop each number has its
        // expression, which the expansion dereferences without a test.
        for (std::size_t g = 0; g < m.given_names.size(); ++g)
            if (m.given_is_point[g] ? point_args[g] < 0 : !real_args[g]) {
                Fail(error,
                     "'" + std::string(line) + "': no argument for '" + m.given_names[g] + "'");
                return 0;
            }

        // Expansion: the inner objects, anonymous, then the result under the instance's name.
        const std::size_t first = d.objects.size();
        MacroScope scope(d);
        auto undo = [&] { d.objects.resize(first); };
        for (std::size_t g = 0; g < m.given_names.size(); ++g) {
            if (m.given_is_point[g]) {
                scope.Add(m.given_names[g], point_args[g]);
                continue;
            }
            Object o;
            o.kind = Kind::GivenReal;
            o.type = ObjectKind::Number;
            o.inner = true;
            // The dependencies are collected before the expression is moved away on the next step.
            for (const auto& n : real_args[g]->names()) o.deps.push_back(n.id);
            o.exprs.push_back(std::move(*real_args[g]));
            d.objects.push_back(std::move(o));
            scope.Add(m.given_names[g], static_cast<int>(d.objects.size() - 1));
        }
        // Each line sees the objects of the lines before it through `scope`, so the order of the
        // block counts. With `first` 40, one number and three lines, the number is 40, the inner
        // objects are 41 and 42, and the result is 43.
        for (std::size_t c = 0; c < m.construction.size(); ++c) {
            Object o;
            std::string message;
            if (!ReadConstruction(m.construction[c], scope, d.objects, o, &message)) {
                undo();
                Fail(error, "macro '" + m.name + "': " + message);
                return 0;
            }
            const bool result = c + 1 == m.construction.size();
            // Copied before the name is replaced or cleared: later lines of the macro still refer
            // to the object by its local name, which from then on lives in `scope` alone. Each
            // expansion has its own scope, so instances of one macro do not clash.
            const std::string local = o.name;
            if (result) {
                o.name = std::string(name);
                o.line = std::string(line);
                o.macro = static_cast<int>(mi);
                // Together with the slots, this lets RenameInMacroInstance find the number
                // arguments again.
                o.first_inner = static_cast<int>(first);
                o.construction = -1;
                o.slots = slot_texts;
                o.nparam = 0;  // a macro's result is never free
            } else {
                o.name.clear();
                o.inner = true;
                o.nparam = 0;
            }
            d.objects.push_back(std::move(o));
            scope.Add(local, static_cast<int>(d.objects.size() - 1));
        }
        return 1;
    }
    return -1;
}

// The reverse of MatchPattern: `arguments` is indexed by given position, a repeated given is
// written each time, and the names of a group are joined with nothing between them. A given
// without an argument is left out of the text.
std::string WriteMacroInstance(const Macro& m, const std::vector<std::string>& arguments,
                               std::string_view name) {
    std::string out(name);
    out += ' ';
    for (const auto& t : m.pieces) {
        if (t.givens.empty()) {
            out += Literal(m, t);
            continue;
        }
        for (int g : t.givens)
            if (g >= 0 && static_cast<std::size_t>(g) < arguments.size())
                out += arguments[static_cast<std::size_t>(g)];
    }
    return out;
}

}  // namespace kfig::detail

namespace kfig {

std::string MacroInstance(const MacroInfo& macro, const std::vector<std::string>& arguments,
                          std::string_view name) {
    // A temporary macro with just the fields that SplitPattern and WriteMacroInstance read.
    detail::Macro m;
    m.given_names = macro.given_names;
    m.given_is_point = macro.given_is_point;
    // Givens without a flag count as points, and the list gets the length that GivenScope::IsPoint
    // relies on.
    m.given_is_point.resize(m.given_names.size(), true);
    // MacroInfo's pattern still begins with the result's name, which ReadMacroBlock strips from
    // Macro's. Without a blank there is no phrase to fill, and the name alone is returned.
    const std::size_t blank = macro.pattern.find(' ');
    if (blank == std::string::npos) return std::string(name);
    m.pattern = macro.pattern.substr(blank + 1);  // after the result's name
    m.pieces = detail::SplitPattern(m);
    return detail::WriteMacroInstance(m, arguments, name);
}

}  // namespace kfig

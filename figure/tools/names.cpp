/*
 * Checks, splits and generates object names, leaning on the engine's own rules for reserved words
 * and joined names. RefuseNewName() is the central test: the search for a free name puts each
 * candidate through it, so a proposed name meets the same conditions as a typed one.
 */
#include "figure/tools/names.h"

#include <cctype>

#include "figure/engine/expression.h"
#include "figure/engine/lines.h"

namespace ktools {

namespace {

using kfig::names::IsDigit;

// The names `known` accepts, as the figure's joined-name splitting sees them.
class KnownScope : public kfig::NameScope {
  public:
    // Keeps a reference to the predicate, so a scope must not outlive it; SplitNames() uses one
    // only as a temporary. Every accepted name gets index 0 and counts as a point.
    explicit KnownScope(const std::function<bool(std::string_view)>& known) : known_(known) {}
    int Lookup(std::string_view name) const override { return known_(name) ? 0 : -1; }
    bool IsPoint(int) const override { return true; }

  private:
    const std::function<bool(std::string_view)>& known_;
};

}  // namespace

std::string Trimmed(std::string_view text) {
    // The cast matters: isspace() is undefined for negative values, which the bytes of accented
    // letters can be where char is signed.
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return std::string(text.substr(b, e - b));
}

std::optional<std::vector<std::string>> SplitNames(
    std::string_view text, const std::function<bool(std::string_view)>& known) {
    return kfig::SplitJoinedNames(text, KnownScope(known));
}

std::optional<std::string> RefuseNewName(const FigureModel& model, std::string_view raw) {
    std::string name = Trimmed(raw);
    if (name.empty()) return "Tape un nom.";
    if (!HasNameForm(name)) {
        return "Un nom commence par une lettre, suivie de lettres, de chiffres ou de "
               "primes (').";
    }
    if (kfig::names::IsReserved(name)) {
        return "« " + name + " » est un mot de la figure : choisis un autre nom.";
    }
    if (model.Exists(name)) return "Le nom « " + name + " » est déjà pris dans la figure.";
    // With A, B and C in the figure, "ABC" would read as a list of the three and is refused,
    // naming "A, B et C". A single part is no list, hence the test for more than one.
    auto parts = SplitNames(name, [&](std::string_view n) { return model.Exists(n); });
    if (parts && parts->size() > 1) {
        std::string list;
        for (std::size_t i = 0; i < parts->size(); ++i) {
            if (i > 0) list += (i + 1 == parts->size()) ? " et " : ", ";
            list += (*parts)[i];
        }
        return "« " + name + " » se confondrait avec " + list + " : choisis un autre nom.";
    }
    std::string error;
    if (!model.CheckNewName(name, &error)) {
        return "« " + name + " » se confondrait avec d'autres noms : choisis un autre nom.";
    }
    return std::nullopt;
}

std::optional<std::string> NextInChain(std::string_view name) {
    std::size_t end = name.size();
    std::size_t begin = end;
    while (begin > 0 && IsDigit(name[begin - 1])) --begin;
    // Refuses a name without final digits, one made of digits alone, and a run of more than six,
    // which keeps stol() and the + 1 well within a long.
    if (begin == end || begin == 0 || end - begin > 6) return std::nullopt;
    long number = std::stol(std::string(name.substr(begin)));
    return std::string(name.substr(0, begin)) + std::to_string(number + 1);
}

std::string FirstFreeName(const FigureModel& model, std::string_view prefix, bool bare_first) {
    if (bare_first && !RefuseNewName(model, prefix)) return std::string(prefix);
    // Tries 1 to 999 and returns an empty string if all are refused, which callers must expect.
    for (int i = 1; i < 1000; ++i) {
        std::string candidate = std::string(prefix) + std::to_string(i);
        if (!RefuseNewName(model, candidate)) return candidate;
    }
    return {};
}

std::string FillPattern(const MacroEntry& macro, const std::vector<std::string>& arguments,
                        std::string_view name) {
    // Works on a copy, so the macro entry stays as it was; its own given names and pattern replace
    // those in `info`.
    kfig::MacroInfo info = macro.info;
    info.given_names = macro.given_names;
    info.pattern = macro.pattern;
    return kfig::MacroInstance(info, arguments, name);
}

}  // namespace ktools

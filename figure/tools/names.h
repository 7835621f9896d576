#pragma once
// Names as the pupil gives them: the name form, the checks a new name must pass,
// joined lists of names, and the filling of a macro's instance pattern.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figure/engine/names.h"
#include "figure/tools/figure_model.h"

namespace ktools {

// The figure's own rule: a letter, then letters, digits, primes (') and double
// primes ("), kfig::names::kMaxLength in all.
using kfig::names::HasNameForm;

// Splits `text` into names that `known` accepts, longest first with backtracking, so
// that the whole text splits; nullopt when it cannot.
std::optional<std::vector<std::string>> SplitNames(
    std::string_view text, const std::function<bool(std::string_view)>& known);

// The French message that refuses `name` for a new object, or nullopt when it may be
// used: the name form, not a word of the figure language, new in the whole figure
// (hidden objects included), not a joined list of existing names, and the engine agrees.
std::optional<std::string> RefuseNewName(const FigureModel& model, std::string_view name);

// The next name of a chain: "A2" gives "A3", "A9" gives "A10"; nullopt without digits.
std::optional<std::string> NextInChain(std::string_view name);

// The first of prefix1, prefix2, ... (or the bare prefix first when bare_first) that a
// new object may take.
std::string FirstFreeName(const FigureModel& model, std::string_view prefix, bool bare_first);

// An instance line from a macro's pattern: the result's name (the pattern's first
// word) becomes `name`, and each given name, where it stands as a whole name or
// inside a joined list of given names ("[SA)"), becomes its argument.
std::string FillPattern(const MacroEntry& macro, const std::vector<std::string>& arguments,
                        std::string_view name);

std::string Trimmed(std::string_view text);

}  // namespace ktools

// ApplyFigureLines: each line sent to a figure goes to what reads it (an attribute
// line, a parameter line, an "Options interdites" line, or a definition line).
#include <algorithm>

#include "escape.h"
#include "figure.h"
#include "figure_impl.h"
#include "objects.h"
#include "phrases.h"

namespace kfig {

using namespace detail;

namespace {

// An "Options interdites" line is added after the last such line, once; with none,
// before the comment (or the end) with an empty line after it.
bool AddOptionsLine(FigureData& d, std::string_view l, std::string* error) {
    ClosingLine c;
    if (!ReadClosing(l, c, error)) return false;
    int last_options = -1, comment = -1;
    for (int i = 0; i < static_cast<int>(d.layout.size()); ++i) {
        const Entry& e = d.layout[i];
        if (e.type == Entry::Type::Closing && d.closing[e.index].kind == Closing::Options) {
            last_options = i;
            if (d.closing[e.index].text == c.text) return true;
        }
        if ((e.type == Entry::Type::Line && e.text == phrase::kComment) ||
            (e.type == Entry::Type::End && comment < 0))
            comment = i;
    }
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
    return true;
}

// `masks_changed`: the line drew or hid an object, so what must be kept up to date
// is to be found again.
bool ApplyLine(FigureData& d, std::string_view l, std::string* message, bool& masks_changed) {
    masks_changed = false;
    if (StartsWith(l, phrase::kAttributes) || StartsWith(l, phrase::kRoxyAttributes))
        return ReadAttributeLine(d, l, message, &masks_changed);
    if (StartsWith(l, phrase::kParameters)) {
        if (!ReadParameters(d, l, message)) return false;
        // The free object whose parameters changed is out of date (its parameters
        // differ from those it was computed with), and so is what is computed from
        // it: the pass after the lines finds them, from the first object on.
        d.pending = 0;
        d.stale = true;
        return true;
    }
    if (StartsWith(l, phrase::kOptions)) return AddOptionsLine(d, l, message);
    return AddDefinitionLine(d, l, true, message);
}

}  // namespace

bool Figure::ApplyFigureLines(std::string_view lines, std::string* error) {
    const auto all = SplitLines(lines);
    EnsureEvaluated(impl_->d);
    for (auto l : all) {
        if (l.empty()) continue;
        if (l == phrase::kHeader) return Load(lines, error);
        break;
    }
    FigureData& d = impl_->d;
    bool ok = true, any = false;
    std::string first_error;
    // Among several lines, a message names its line ("... (line 2)").
    const bool several = std::count_if(all.begin(), all.end(),
                                       [](std::string_view l) { return !Trim(l).empty(); }) > 1;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string_view l = all[i];
        if (Trim(l).empty()) continue;
        std::string message;
        const auto bad = FindBadByte(l);
        if (bad) message = DescribeBadByte(*bad) + " (line " + std::to_string(i + 1) + ")";
        bool masks_changed = false;
        const bool applied = !bad && ApplyLine(d, l, &message, masks_changed);
        if (!applied && !bad && several) message += " (line " + std::to_string(i + 1) + ")";
        // New objects at the end get their masks when next needed; a line that drew
        // or hid an object changes them, and a refused one changes nothing.
        if (applied && masks_changed) d.shown_valid = false;
        any = any || applied;
        if (!applied) {
            ok = false;
            if (first_error.empty()) first_error = message;
        }
    }
    if (any) UpdateChanged(d);  // what the lines added or changed; a refusal changes nothing
    if (!ok && error) *error = Escaped(first_error);  // the message may quote the line
    return ok;
}

}  // namespace kfig

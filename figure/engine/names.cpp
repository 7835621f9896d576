// The name rule for a new object: its form, the language's reserved words, and
// no ambiguity with the figure's names when they are joined.
#include "names.h"

#include <algorithm>

#include "escape.h"
#include "expression.h"
#include "figure.h"
#include "figure_impl.h"
#include "objects.h"

namespace kfig {

namespace names {

// Judges names byte by byte and splits runs of joined names; the check of a new object's name
// rests on both. Names written in figure lines may hold two-byte accented letters, so their text
// is walked by letter length, while a new name is held to ASCII. A new name passes three gates in
// turn: its form and the reserved words, the names and key commands already in the figure, then
// the splits it would bring about. The splitter knows names through the scope it is given, so the
// check can try a name that is not yet added.
std::size_t LetterAt(std::string_view s, std::size_t at) {
    if (at >= s.size()) return 0;
    if (IsLetter(s[at])) return 1;
    // At the last byte of the text `substr` comes out shorter than the letter, so a cut-off
    // accented letter matches none.
    for (const std::string_view letter : kAccentedLetters)
        if (s.substr(at, letter.size()) == letter) return letter.size();
    return 0;
}

std::size_t NameCharAt(std::string_view s, std::size_t at) {
    if (at < s.size() && IsNameChar(s[at])) return 1;
    return LetterAt(s, at);
}

bool IsNameText(std::string_view name) {
    if (LetterAt(name, 0) == 0) return false;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t n = NameCharAt(name, i);
        // A step of 0 has to end the loop, or `i` would stand still for ever.
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string NameTextProblem(std::string_view name) {
    if (IsNameText(name)) return {};
    const std::string quoted = "'" + Escaped(name) + "'";
    if (LetterAt(name, 0) == 0) return "the name " + quoted + " does not begin with a letter";
    return "the name " + quoted +
           " holds other characters than letters, digits, primes and double primes";
}

// Tests single bytes, so the size in bytes is also the count of characters: "é1" passes IsNameText
// but fails here.
bool HasNameForm(std::string_view name) {
    if (name.empty() || name.size() > kMaxLength || !IsLetter(name[0])) return false;
    return std::all_of(name.begin(), name.end(), IsNameChar);
}

bool IsReserved(std::string_view name) {
    return std::find(kFunctions.begin(), kFunctions.end(), name) != kFunctions.end() ||
           std::find(kPredefined.begin(), kPredefined.end(), name) != kPredefined.end();
}

std::string FormProblem(std::string_view name) {
    if (!HasNameForm(name)) {
        // The length comes first, since `name[0]` below needs a name that is not empty.
        if (name.empty() || name.size() > kMaxLength)
            return "a name has 1 to " + std::to_string(kMaxLength) + " characters";
        if (!IsLetter(name[0])) return "a name begins with a letter";
        return "a name holds letters, digits, primes and double primes only";
    }
    if (IsReserved(name)) return "'" + std::string(name) + "' is reserved";
    return {};
}

bool SplitRun(std::string_view run, const NameScope& scope,
              std::vector<std::pair<std::size_t, int>>& pieces) {
    pieces.clear();
    std::vector<bool> failed(run.size() + 1, false);
    std::vector<std::size_t> lengths;  // the length of each piece in `pieces`
    std::size_t pos = 0;
    const std::size_t longest = scope.MaxNameLength();
    std::size_t len = std::min(run.size(), longest);  // the next length to try at pos
    while (pos < run.size()) {
        int id = -1;
        // A place known to fail is not searched again: `id` stays -1 and the search backs up at
        // once.
        if (!failed[pos]) {
            for (; len > 0; --len) {
                id = scope.Lookup(run.substr(pos, len));
                if (id >= 0) break;
            }
        }
        if (id >= 0) {
            pieces.emplace_back(pos, id);
            lengths.push_back(len);
            pos += len;
            len = std::min(run.size() - pos, longest);
            continue;
        }
        failed[pos] = true;
        if (pieces.empty()) return false;
        // Back to the last piece, to try shorter ones in its place. With the names A, AB and BC,
        // "ABC" first takes AB, finds nothing at C, returns to offset 0 with length 1, then takes
        // A and BC.
        pos = pieces.back().first;
        len = lengths.back() - 1;
        pieces.pop_back();
        lengths.pop_back();
    }
    return true;
}

}  // namespace names

std::optional<std::vector<std::string>> SplitJoinedNames(std::string_view text,
                                                         const NameScope& scope) {
    // SplitRun answers true, with no pieces, for an empty run, so empty text is refused here.
    if (text.empty()) return std::nullopt;
    std::vector<std::pair<std::size_t, int>> pieces;
    if (!names::SplitRun(text, scope, pieces)) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::size_t end = i + 1 < pieces.size() ? pieces[i + 1].first : text.size();
        out.emplace_back(text.substr(pieces[i].first, end - pieces[i].first));
    }
    return out;
}

using namespace detail;

bool Figure::CheckNewName(std::string_view name, std::string* error) const {
    const FigureData& d = impl().d;
    if (std::string problem = names::FormProblem(name); !problem.empty())
        return Fail(error, std::move(problem));
    if (d.Find(name) >= 0 || d.HasKey(name))
        return Fail(error, "the name '" + std::string(name) + "' is already used");
    const FigureScope scope(d);
    // The whole name is unknown by now, so a split has at least two pieces: with A and B in the
    // figure, "AB" is refused.
    if (SplitJoinedNames(name, scope))
        return Fail(error, "'" + std::string(name) + "' would read as a list of names");
    // An existing name that the new one would let split otherwise ("B0" beside "B00" is
    // harmless; "A" beside an unsplittable "A1b" with a "1b" would not be).
    struct Extended : NameScope {
        const FigureScope& base;
        std::string_view extra, skip;
        Extended(const FigureScope& b, std::string_view e, std::string_view s)
            : base(b), extra(e), skip(s) {}
        int Lookup(std::string_view n) const override {
            // The existing name is hidden from its own split, or it would be found whole in both
            // scopes and no difference would show.
            if (n == skip) return -1;
            return n == extra ? 0 : base.Lookup(n);
        }
        bool IsPoint(int) const override { return true; }
    };
    for (const auto& o : d.objects) {
        if (o.name.empty() || o.name.find(name) == std::string::npos) continue;
        const Extended with(scope, name, o.name), without(scope, "", o.name);
        if (SplitJoinedNames(o.name, with) && !SplitJoinedNames(o.name, without))
            return Fail(error, "'" + std::string(name) + "' would make '" + o.name + "' ambiguous");
    }
    return true;
}

}  // namespace kfig

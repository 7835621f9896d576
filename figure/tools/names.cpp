#include "figure/tools/names.h"

#include <cctype>

#include "figure/engine/expression.h"

namespace ktools {

namespace {

using kfig::names::IsDigit;

// The names `known` accepts, as the figure's joined-name splitting sees them.
class KnownScope : public kfig::NameScope {
  public:
    explicit KnownScope(const std::function<bool(std::string_view)>& known) : known_(known) {}
    int Lookup(std::string_view name) const override { return known_(name) ? 0 : -1; }
    bool IsPoint(int) const override { return true; }

  private:
    const std::function<bool(std::string_view)>& known_;
};

// One character of a pattern, as a UTF-8 code point, and whether it may stand in a name
// or a word (letters, accented letters, digits, primes); "°" and "µ" end a word.
struct Piece {
    std::size_t length;
    bool word;
};

Piece PieceAt(std::string_view s, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        bool word = kfig::names::IsNameChar(s[i]);
        return {1, word};
    }
    std::size_t len = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : (c >= 0xC0) ? 2 : 1;
    if (i + len > s.size()) len = s.size() - i;
    bool word = false;
    if (len == 2 && c == 0xC3) {
        unsigned char d = static_cast<unsigned char>(s[i + 1]);
        word = d != 0x97 && d != 0xB7;  // U+00C0..U+00FF but the signs × and ÷
    }
    return {len, word};
}

}  // namespace

std::string Trimmed(std::string_view text) {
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
    if (begin == end || begin == 0 || end - begin > 6) return std::nullopt;
    long number = std::stol(std::string(name.substr(begin)));
    return std::string(name.substr(0, begin)) + std::to_string(number + 1);
}

std::string FirstFreeName(const FigureModel& model, std::string_view prefix, bool bare_first) {
    if (bare_first && !RefuseNewName(model, prefix)) return std::string(prefix);
    for (int i = 1; i < 1000; ++i) {
        std::string candidate = std::string(prefix) + std::to_string(i);
        if (!RefuseNewName(model, candidate)) return candidate;
    }
    return {};
}

std::string FillPattern(const MacroEntry& macro, const std::vector<std::string>& arguments,
                        std::string_view name) {
    const std::string& pattern = macro.pattern;
    auto argument_of = [&](std::string_view word) -> const std::string* {
        for (std::size_t i = 0; i < macro.given_names.size() && i < arguments.size(); ++i) {
            if (macro.given_names[i] == word) return &arguments[i];
        }
        return nullptr;
    };
    std::string out;
    std::size_t i = 0;
    bool first_word = true;
    while (i < pattern.size()) {
        Piece p = PieceAt(pattern, i);
        if (!p.word) {
            out.append(pattern, i, p.length);
            i += p.length;
            continue;
        }
        std::size_t j = i;
        while (j < pattern.size()) {
            Piece q = PieceAt(pattern, j);
            if (!q.word) break;
            j += q.length;
        }
        std::string_view word(pattern.data() + i, j - i);
        if (first_word) {
            out += name;  // the result's name
            first_word = false;
        } else if (const std::string* arg = argument_of(word)) {
            out += *arg;
        } else if (auto parts = SplitNames(
                       word, [&](std::string_view n) { return argument_of(n) != nullptr; });
                   parts && parts->size() > 1) {
            for (const std::string& part : *parts) out += *argument_of(part);
        } else {
            out += word;
        }
        i = j;
    }
    return out;
}

}  // namespace ktools

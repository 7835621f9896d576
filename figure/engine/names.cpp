// The name rule for a new object: its form, the language's reserved words, and
// no ambiguity with the figure's names when they are joined.
#include "figure.h"
#include "figure_impl.h"
#include "objects.h"

namespace kfig {

using namespace detail;

bool Figure::CheckNewName(std::string_view name, std::string* error) const {
    const FigureData& d = impl().d;
    if (name.empty() || name.size() > 40) return Fail(error, "a name has 1 to 40 characters");
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!letter(name[0])) return Fail(error, "a name begins with a letter");
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '\'' && c != '"')
            return Fail(error, "a name holds letters, digits, primes and double primes only");
    for (std::string_view reserved : {"vec", "dist", "abs", "int", "Roxy", "Uoxy", "time"})
        if (name == reserved) return Fail(error, "'" + std::string(name) + "' is reserved");
    if (d.Find(name) >= 0 || d.HasKey(name))
        return Fail(error, "the name '" + std::string(name) + "' is already used");
    const FigureScope scope(d);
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

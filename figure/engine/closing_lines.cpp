// The closing lines of a figure text (clipping, protections, sticking, display
// names, forbidden options), and what they name once every object is known.
#include "objects.h"
#include "phrases.h"

namespace kfig::detail {
namespace {

// One row of the table that ReadClosing tries in order, taking the first head that matches.
// Reading a line only cuts it into texts; ResolveClosingLines looks up the sticking names later,
// when the objects are there.
struct ClosingHead {
    std::string_view head;
    Closing kind;
    bool exact;  // the whole line
};
constexpr ClosingHead kClosingHeads[] = {
    {phrase::kClip, Closing::Clip, false},
    {phrase::kDegrees, Closing::Degrees, true},
    {phrase::kFramingLocked, Closing::FramingLocked, true},
    {phrase::kProtected, Closing::Protected, false},
    {phrase::kLimitedRecall, Closing::LimitedRecall, false},
    {phrase::kForbidden, Closing::Forbidden, false},
    {phrase::kStick, Closing::Stick, false},
    {phrase::kDisplayName, Closing::DisplayName, false},
    {phrase::kOptions, Closing::Options, false},
};

}  // namespace

// Ends with false both when no head matches, leaving out and error untouched, and through Fail
// when a head matches but the rest is malformed. In the second case out has already been
// overwritten, so it must not be used.
bool ReadClosing(std::string_view line, ClosingLine& out, std::string* error) {
    for (const auto& h : kClosingHeads) {
        if (h.exact ? line != h.head : !StartsWith(line, h.head)) continue;
        out = ClosingLine{};
        out.kind = h.kind;
        out.text = std::string(line);
        const std::string_view rest = line.substr(h.head.size());
        switch (h.kind) {
            case Closing::Clip: {
                // The first ": " separates the subject from its list: a rest of "F: A, B" has the
                // subject F and the list "A, B". An empty subject is refused.
                const std::size_t colon = rest.find(": ");
                if (colon == std::string_view::npos || colon == 0)
                    return Fail(error, "bad clipping line '" + std::string(line) + "'");
                out.subject = std::string(rest.substr(0, colon));
                for (auto item : SplitList(rest.substr(colon + 2), ", "))
                    out.items.emplace_back(item);
                break;
            }
            case Closing::Protected:
            case Closing::LimitedRecall:
            case Closing::Forbidden:
                for (auto item : SplitList(rest, ", ")) out.items.emplace_back(item);
                break;
            case Closing::Options:
                for (auto item : SplitList(rest, ",")) out.items.emplace_back(item);
                break;
            case Closing::Stick: {
                constexpr std::string_view mid = phrase::kStickMid;
                const std::size_t at = rest.find(mid);
                // Both sides of the middle phrase must be non-empty, since each has to name a
                // point later.
                if (at == std::string_view::npos || at == 0 || at + mid.size() >= rest.size())
                    return Fail(error, "bad sticking line '" + std::string(line) + "'");
                out.subject = std::string(rest.substr(0, at));
                out.target = std::string(rest.substr(at + mid.size()));
                break;
            }
            case Closing::DisplayName: {
                constexpr std::string_view mid = phrase::kDisplayNameMid;
                const std::size_t at = rest.find(mid);
                // Unlike a sticking line, this one may have an empty target. The first occurrence
                // of the middle phrase splits the line, so a later one stays part of the displayed
                // text.
                if (at == std::string_view::npos || at == 0)
                    return Fail(error, "bad display-name line '" + std::string(line) + "'");
                out.subject = std::string(rest.substr(0, at));
                out.target = std::string(rest.substr(at + mid.size()));
                break;
            }
            default:
                break;
        }
        return true;
    }
    return false;
}

// Rebuilds the sticking pairs and the framing lock from d.closing, clearing the old ones first, so
// it can be called again after the lines change. When it fails, the pairs found before the bad
// line remain in d.sticks.
bool ResolveClosingLines(FigureData& d, std::string* error, int* failed) {
    d.sticks.clear();
    d.frame.framing_locked = false;
    for (std::size_t i = 0; i < d.closing.size(); ++i) {
        const ClosingLine& c = d.closing[i];
        if (c.kind == Closing::FramingLocked) d.frame.framing_locked = true;
        if (c.kind != Closing::Stick) continue;
        // Set before the checks so that whichever one fails, the caller has the index of the
        // offending line. Success puts it back to -1.
        if (failed) *failed = static_cast<int>(i);
        const int p = d.Find(c.subject), t = d.Find(c.target);
        if (p < 0 || t < 0 || d.objects[p].type != ObjectKind::Point ||
            d.objects[t].type != ObjectKind::Point)
            return Fail(error, "sticking line names no points: '" + c.text + "'");
        // Just the sticking point must be free and not inner; the target may be a point of another
        // kind.
        if (!IsFreePointKind(d.objects[p].kind) || d.objects[p].inner)
            return Fail(error, "'" + c.subject + "' cannot stick: it is not a free point");
        d.sticks.push_back({p, t});
    }
    if (failed) *failed = -1;
    return true;
}

}  // namespace kfig::detail

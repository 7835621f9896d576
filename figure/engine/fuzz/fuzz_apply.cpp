// Arbitrary lines sent to a shipped figure: applied, tested, dragged and keyed.
// The first byte picks the figure; then each line is a request. Each input starts
// from a copy of the figure, read once; the text it ends with must read back into
// itself.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "figure/engine/figure.h"
#include "figures/shipped.h"

namespace {

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const std::size_t nl = text.find("\r\n");
        out.push_back(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 2);
    }
    return out;
}

struct Shipped {
    kfig::Figure figure;
    // The figures the inputs work on, assigned from `figure` and never built anew:
    // one per shipped figure, so that an assignment finds the storage of the same
    // figure (its names, lines and lists of the same sizes) and allocates nearly
    // nothing.
    mutable kfig::Figure work, quick;
    std::string text;
    std::unordered_map<std::string_view, int> line_index;  // each line of `text` (into it)
    std::vector<int> counts;                               // how often `text` holds each
};

// The round trip, cheaply: the lines that the input changed or added, sent to a fresh
// copy of the shipped figure, give the same text again. When they do not (a change of
// place, a line that reads only among the others), the whole text is read again.
bool ReadsBackNow(const Shipped& s, const std::string& written) {
    std::string changed;
    // A line the text holds more often than the shipped one is new.
    std::vector<int> left = s.counts;
    for (std::string_view line : Lines(written)) {
        const auto it = s.line_index.find(line);
        if (it != s.line_index.end() && left[it->second] > 0)
            --left[it->second];
        else if (!line.empty())
            changed.append(line).append("\r\n");
    }
    kfig::Figure& quick = s.quick;
    quick = s.figure;
    if (quick.ApplyFigureLines(changed) && quick.FigureText() == written) return true;
    kfig::Figure again;
    return again.Load(written) && again.FigureText() == written;
}

bool ReadsBack(const Shipped& s, const std::string& written) {
    if (written == s.text) return true;
    // Most inputs end in a text that an input before them ended in, and a text that
    // read back once reads back again. The texts verified are remembered by their
    // hash in a table that never allocates (libFuzzer takes an input that leaves
    // more memory than it found for a leak, and runs it again to see).
    static std::vector<std::size_t> verified(std::size_t{1} << 18);
    const std::size_t hash = std::hash<std::string>{}(written);
    std::size_t& slot = verified[hash & (verified.size() - 1)];
    if (slot == hash) return true;
    if (!ReadsBackNow(s, written)) return false;
    slot = hash;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const std::vector<Shipped> shipped = [] {
        std::vector<Shipped> v(8);
        for (int k = 0; k < 8; ++k) {
            if (!v[k].figure.Load(figures::ShippedFigureText(k + 1))) std::abort();
            v[k].text = v[k].figure.FigureText();
            for (std::string_view line : Lines(v[k].text)) {
                const auto at = v[k].line_index.emplace(line, v[k].counts.size()).first;
                if (static_cast<std::size_t>(at->second) == v[k].counts.size())
                    v[k].counts.push_back(0);
                ++v[k].counts[at->second];
            }
        }
        return v;
    }();
    const Shipped& s = shipped[data[0] % 8];
    kfig::Figure& f = s.work;
    f = s.figure;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    int count = 0;
    while (!rest.empty() && count++ < 64) {
        const std::size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        if (line.size() > 1 && line[0] == '?') {
            const std::int16_t r = f.EvaluateTest(line.substr(1));
            if (r < 0 || r == 53) std::abort();
        } else if (line.size() > 1 && line[0] == '!') {
            f.RunKey(line[1]);
        } else if (line.size() > 1 && line[0] == '~') {
            f.MovePoint(line.substr(1), static_cast<double>(line.size()) / 7 - 3, 1.5);
            f.DeletePupilObject(line.substr(1));
        } else {
            f.ApplyFigureLines(line);
        }
    }
    f.UpdateFigure();
    if (!ReadsBack(s, f.FigureText())) std::abort();
    f.BuildScene();
    return 0;
}

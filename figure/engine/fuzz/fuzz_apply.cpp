// Arbitrary lines sent to a shipped figure: applied, tested, dragged and keyed.
// The first byte picks the figure; then each line is a request.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "figure/engine/figure.h"
#include "figures/shipped.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const std::vector<kfig::Figure> shipped = [] {
        std::vector<kfig::Figure> v(8);
        for (int k = 0; k < 8; ++k)
            if (!v[k].Load(figures::ShippedFigureText(k + 1))) std::abort();
        return v;
    }();
    kfig::Figure f = shipped[data[0] % 8];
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
            const std::string text = f.FigureText();
            f.MovePoint(line.substr(1), static_cast<double>(line.size()) / 7 - 3, 1.5);
            f.DeletePupilObject(line.substr(1));
            (void)text;
        } else {
            f.ApplyFigureLines(line);
        }
    }
    f.UpdateFigure();
    const std::string written = f.FigureText();
    kfig::Figure again;
    if (!again.Load(written) || again.FigureText() != written) std::abort();
    f.BuildScene();
    return 0;
}

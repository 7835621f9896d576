// Reading and writing figure texts: any input either does not read, or reads
// into a figure whose text reads again into the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "figure/engine/figure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kfig::Figure f;
    if (!f.Load(text)) return 0;
    const std::string written = f.FigureText();
    kfig::Figure again;
    if (!again.Load(written) || again.FigureText() != written) std::abort();
    f.BuildScene();
    f.UpdateFigure();
    return 0;
}

// The eight figure texts shipped with the program, one per activity, and the
// properties stored with each activity's figure. The texts are the files
// figures/figure1.txt .. figure8.txt, embedded byte for byte (CR LF, UTF-8).
// Reading them into a figure is the engine's business, not this library's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace figures {

// The figure text of activity k (1..8); empty for any other k.
std::string_view ShippedFigureText(int k);

// The same text with every hidden object shown: ", non dessiné" dropped from the
// attribute lines, and an attribute line holding nothing else made "noir". The
// worst case of the tests and benchmarks (a completed figure shows its marks).
std::string AllShownFigureText(int k);

struct StoredProperties {
    std::uint32_t backcolor;  // RGB with red in the low byte
    std::string_view numero_provisoire_pour_imprimer;
    std::string_view version;
    int width_hundredths_mm;
    int height_hundredths_mm;
    std::string_view tooltip;
    bool affecter_textedelafigure;
};

// The properties stored with the figure of activity k (1..8); for any other k,
// all zero and empty.
StoredProperties Stored(int k);

}  // namespace figures

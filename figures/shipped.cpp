/*
 * Hands out the embedded figure texts, a variant with the hidden objects shown, and the fixed
 * properties of each activity. The variant is edited in a copy, so the embedded text stays as it
 * was.
 */
#include "figures/shipped.h"

namespace figures {

namespace detail {
// Defined in the source generated from the figure texts at build time.
std::string_view EmbeddedFigureText(int k);
}  // namespace detail

std::string_view ShippedFigureText(int k) {
    return detail::EmbeddedFigureText(k);
}

std::string AllShownFigureText(int k) {
    std::string text(ShippedFigureText(k));
    // The line end in both patterns limits the match to the last attribute of a line: ": rouge,
    // non dessiné" becomes ": rouge", and ": non dessiné" becomes ": noir".
    for (const std::string hidden : {", non dessiné\r\n", ": non dessiné\r\n"})
        for (std::size_t at = text.find(hidden); at != std::string::npos;
             at = text.find(hidden, at))
            text.replace(at, hidden.size(), hidden[0] == ':' ? ": noir\r\n" : "\r\n");
    return text;
}

StoredProperties Stored(int k) {
    static constexpr std::string_view kNumeros[] = {"01", "02", "03", "04", "05", "06", "07", "08"};
    struct Size {
        int width, height;
    };
    static constexpr Size kSizes[] = {{1614, 979}, {1614, 979}, {1296, 873}, {1296, 873},
                                      {1402, 767}, {1614, 979}, {1402, 979}, {1508, 1085}};
    // Checked before k - 1 indexes the tables.
    if (k < 1 || k > 8) return {0, {}, {}, 0, 0, {}, false};
    const Size size = kSizes[k - 1];
    // The first figure's tooltip really ends with two blanks.
    const std::string_view tooltip =
        k == 1 ? " Clique ici pour activer la figure  " : " Clique sur la figure pour l'activer ";
    return {15066597, kNumeros[k - 1], "1.3.3", size.width, size.height, tooltip, false};
}

}  // namespace figures

// Attribute words ("rouge, nom au-dessous, marque épaisse"): their meaning and
// their rank. The words are kept as applied (a trailing blank included) and
// written back in rank order.
#include <algorithm>
#include <cstdio>

#include "objects.h"

namespace kfig::detail {
namespace {

// Words are compared whole, so "bleu" does not catch "bleu foncé" and the order of the table is
// free.
struct NamedColor {
    std::string_view word;
    Rgb rgb;
};
constexpr NamedColor kColors[] = {
    {"rouge", {255, 0, 0}},    {"bleu", {0, 0, 255}},        {"bleu foncé", {0, 0, 128}},
    {"gris", {128, 128, 128}}, {"gris foncé", {64, 64, 64}}, {"vert foncé", {0, 128, 0}},
    {"noir", {0, 0, 0}},
};

// Reads "couleur RVB(r,g,b)" with three numbers from 0 to 255. No blank may follow a comma:
// ReadAttributes would already have split the word there. `out` is written only on success.
bool ReadRgb(std::string_view w, Rgb& out) {
    constexpr std::string_view head = "couleur RVB(";
    if (w.substr(0, head.size()) != head || w.empty() || w.back() != ')') return false;
    // Cannot go below zero: a word that starts with `head`, which ends in '(', and itself ends in
    // ')' is at least one byte longer than `head`.
    std::string_view rest = w.substr(head.size(), w.size() - head.size() - 1);
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = rest.find(',');
        std::string_view piece = i < 2 ? rest.substr(0, comma) : rest;
        // At most three digits keep `v` at 999 or less, so it cannot overflow before the test
        // against 255. The third piece takes all that is left, so a fourth number brings in a
        // comma and is refused.
        if ((i < 2 && comma == std::string_view::npos) || piece.empty() || piece.size() > 3)
            return false;
        int v = 0;
        for (char ch : piece) {
            if (ch < '0' || ch > '9') return false;
            v = v * 10 + (ch - '0');
        }
        if (v > 255) return false;
        parts[i] = v;
        if (i < 2) rest = rest.substr(comma + 1);
    }
    out = Rgb{static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
              static_cast<std::uint8_t>(parts[2])};
    return true;
}

// The rank of a word (1..6, with 3 split in two), or 0 for an unknown word; applies it.
int ApplyWord(std::string_view w, Style& s) {
    for (const auto& c : kColors)
        if (w == c.word) {
            s.color = c.rgb;
            return 10;
        }
    Rgb rgb;
    if (ReadRgb(w, rgb)) {
        s.color = rgb;
        return 10;
    }
    if (w == "tireté") {
        s.dashed = true;
        return 20;
    }
    if (w == "rempli avec la couleur du bord") {
        s.filled = true;
        return 20;
    }
    // The vertical and horizontal places have separate fields and ranks, so "nom à droite, nom
    // au-dessous" keeps both and is written with the vertical word first.
    if (w == "nom au-dessus" || w == "nom au-dessous") {
        s.name_vertical = w == "nom au-dessus" ? NameVertical::Above : NameVertical::Below;
        return 30;
    }
    if (w == "nom à droite" || w == "nom à gauche") {
        s.name_horizontal = w == "nom à droite" ? NameHorizontal::Right : NameHorizontal::Left;
        return 31;
    }
    if (w == "marque épaisse" || w == "marque fine" || w == "marque non dessinée") {
        s.mark = w == "marque épaisse" ? MarkSize::Thick
                 : w == "marque fine"  ? MarkSize::Thin
                                       : MarkSize::None;
        return 40;
    }
    if (w == "nom non dessiné") {
        s.name_hidden = true;
        return 50;
    }
    if (w == "non dessiné") {
        s.hidden = true;
        return 60;
    }
    return 0;
}

}  // namespace

// Works on local copies, so an unknown word leaves `words` and `style` as they were. The new style
// starts from the defaults and not from the old one; an empty text therefore clears every
// attribute.
bool ReadAttributes(std::string_view text, std::vector<std::string>& words, Style& style,
                    std::string* error) {
    std::vector<std::pair<int, std::string>> ranked;
    Style s;
    if (!text.empty()) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t sep = text.find(", ", start);
            const std::string_view w =
                text.substr(start, sep == std::string_view::npos ? sep : sep - start);
            // The trimmed word gives the meaning, but the untrimmed one is stored. A separator at
            // the end leaves an empty last word, which has rank 0 and is refused.
            const int rank = ApplyWord(Trim(w), s);
            if (rank == 0) {
                if (error) *error = "unknown attribute word '" + std::string(w) + "'";
                return false;
            }
            ranked.emplace_back(rank, std::string(w));
            if (sep == std::string_view::npos) break;
            start = sep + 2;
        }
    }
    // "nom à droite, bleu, tireté" has ranks 31, 10, 20 and becomes "bleu, tireté, nom à droite".
    // The sort must be stable: of two colours the last one applied wins, so swapping them would
    // change the colour when the text is read again.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    words.clear();
    for (auto& r : ranked) words.push_back(std::move(r.second));
    style = s;
    return true;
}

// Joins with the separator that ReadAttributes splits at. It does not sort: the words must already
// be in rank order.
std::string WriteAttributes(const std::vector<std::string>& words) {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i) out += ", ";
        out += words[i];
    }
    return out;
}

}  // namespace kfig::detail

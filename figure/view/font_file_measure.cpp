/*
 * Measures text from TrueType files with no font engine. A measuring call asks FaceOf() for the
 * face, which is read from its file the first time and kept; Face::Read() fills the advances, the
 * character map and the kerning from the file's tables. It sets ok as its last step, so a file
 * that fails on the way leaves a face that measures zero. Widths are added up in whole 64ths of a
 * pixel and turned into pixels on return.
 */
#include "figure/view/font_file_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "figure/engine/escape.h"

namespace kview {
namespace {

// Big-endian reads within the file; out of range reads give 0 (a truncated file then
// measures nothing rather than reading past its end).
struct Bytes {
    // Held by reference, so the file's contents must outlive the reader.
    const std::string& data;
    std::uint32_t U16(std::size_t at) const {
        if (at + 2 > data.size()) return 0;
        // The casts to 8 unsigned bits matter where char is signed: bytes 0x01 0x90 must give 400,
        // with no sign spread from the second.
        return (std::uint32_t(std::uint8_t(data[at])) << 8) | std::uint8_t(data[at + 1]);
    }
    // Narrowing to 16 bits brings the sign back: 0xFF38 reads as -200.
    std::int32_t S16(std::size_t at) const { return std::int16_t(std::uint16_t(U16(at))); }
    std::uint32_t U32(std::size_t at) const { return (U16(at) << 16) | U16(at + 2); }
};

std::string FileName(const Font& font) {
    std::string name;
    for (char c : font.family.empty() ? std::string("Liberation Sans") : font.family)
        if (c != ' ') name += c;
    name += font.bold && font.italic ? "-BoldItalic"
            : font.bold              ? "-Bold"
            : font.italic            ? "-Italic"
                                     : "-Regular";
    return name + ".ttf";
}

}  // namespace

struct FontFileMeasure::Face {
    Font font;
    std::string path;
    // Tested before any measure, since a face that failed may have no advances, or 0 units per em
    // to divide by.
    bool ok = false;
    std::uint32_t units_per_em = 2048;
    std::int32_t ascender = 0, descender = 0;  // font units, the descender negative
    std::vector<std::uint16_t> advances;       // font units, by glyph
    std::unordered_map<char32_t, std::uint32_t> glyphs;
    // The order of the pair counts: glyph 36 before glyph 57 has the key 2359353, the reverse pair
    // another.
    std::unordered_map<std::uint32_t, std::int32_t> kerning;  // (left << 16 | right)

    // A character the font lacks gives glyph 0, TrueType's missing glyph, and is measured with
    // that glyph's advance.
    std::uint32_t GlyphOf(char32_t c) const {
        const auto it = glyphs.find(c);
        return it == glyphs.end() ? 0 : it->second;
    }
    void Read(const std::string& data);
    void ReadCmap(const Bytes& b, std::size_t at, std::size_t end);
};

void FontFileMeasure::Face::Read(const std::string& data) {
    const Bytes b{data};
    std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> tables;
    const std::uint32_t count = b.U16(4);
    for (std::uint32_t i = 0; i < count; ++i) {
        // The table directory follows a 12-byte header with 16 bytes an entry, so the third entry
        // starts at 44.
        const std::size_t entry = 12 + 16 * std::size_t(i);
        if (entry + 16 > data.size()) return;
        const std::size_t at = b.U32(entry + 8), length = b.U32(entry + 12);
        // Written as a subtraction because at + length could wrap where size_t has 32 bits; the
        // first test keeps the difference from going below zero.
        if (at > data.size() || length > data.size() - at) return;
        tables[data.substr(entry, 4)] = {at, at + length};
    }
    for (const char* needed : {"head", "hhea", "hmtx", "cmap"})
        if (!tables.count(needed)) return;
    units_per_em = b.U16(tables["head"].first + 18);
    if (units_per_em == 0) return;
    const std::size_t hhea = tables["hhea"].first;
    ascender = b.S16(hhea + 4);
    descender = b.S16(hhea + 6);
    const std::uint32_t metrics = b.U16(hhea + 34);
    const auto [hmtx, hmtx_end] = tables["hmtx"];
    // Each entry is 4 bytes, the advance and then a side bearing that is not needed here. Glyphs
    // past the last entry share its advance, which Advance() sees to.
    for (std::uint32_t g = 0; g < metrics && hmtx + 4 * std::size_t(g) + 2 <= hmtx_end; ++g)
        advances.push_back(std::uint16_t(b.U16(hmtx + 4 * std::size_t(g))));
    if (advances.empty()) return;

    // The Unicode map: the full one (3, 10) when there is one, else the BMP's (3, 1),
    // else the first Unicode one.
    const std::size_t cmap = tables["cmap"].first;
    std::size_t best = 0;
    int best_rank = 0;
    for (std::uint32_t i = 0, n = b.U16(cmap + 2); i < n; ++i) {
        const std::size_t entry = cmap + 4 + 8 * std::size_t(i);
        const std::uint32_t platform = b.U16(entry), encoding = b.U16(entry + 2);
        const int rank = platform == 3 && encoding == 10  ? 3
                         : platform == 3 && encoding == 1 ? 2
                         : platform == 0                  ? 1
                                                          : 0;
        // The strict comparison keeps the first of equally ranked maps. Offsets count from the
        // start of the cmap table.
        if (rank > best_rank) best_rank = rank, best = cmap + b.U32(entry + 4);
    }
    if (best_rank == 0) return;
    ReadCmap(b, best, tables["cmap"].second);

    if (tables.count("kern")) {
        const auto [kern, kern_end] = tables["kern"];
        std::size_t at = kern + 4;
        for (std::uint32_t t = 0, n = b.U16(kern + 2); t < n && at + 6 <= kern_end; ++t) {
            const std::uint32_t length = b.U16(at + 2), coverage = b.U16(at + 4);
            // Format 0, horizontal, kerning values (not minima), not across the stream.
            if ((coverage >> 8) == 0 && (coverage & 0x7) == 0x1) {
                const std::uint32_t pairs = b.U16(at + 6);
                for (std::uint32_t p = 0; p < pairs; ++p) {
                    const std::size_t pair = at + 14 + 6 * std::size_t(p);
                    if (pair + 6 > kern_end) break;
                    // A pair met again in a later subtable replaces the earlier value.
                    kerning[(b.U16(pair) << 16) | b.U16(pair + 2)] = b.S16(pair + 4);
                }
            }
            // A zero length would leave `at` on the same subtable for the rest of the count.
            if (length == 0) break;
            at += length;
        }
    }
    ok = true;
}

// Fills glyphs from a subtable of format 4 (16-bit segments) or 12 (32-bit groups); another format
// adds nothing.
void FontFileMeasure::Face::ReadCmap(const Bytes& b, std::size_t at, std::size_t end) {
    const std::uint32_t format = b.U16(at);
    if (format == 4) {
        const std::uint32_t segments = b.U16(at + 6) / 2;
        // The file stores twice the segment count, and 2 bytes of padding follow the ends. With 3
        // segments, the starts are at +22, the deltas at +28 and the offsets at +34.
        const std::size_t ends = at + 14, starts = ends + 2 * segments + 2,
                          deltas = starts + 2 * segments, offsets = deltas + 2 * segments;
        if (offsets + 2 * segments > end) return;
        for (std::uint32_t s = 0; s < segments; ++s) {
            const std::uint32_t first = b.U16(starts + 2 * s), last = b.U16(ends + 2 * s);
            const std::uint32_t delta = b.U16(deltas + 2 * s), offset = b.U16(offsets + 2 * s);
            // 0xFFFF belongs to the segment that closes the table and is no character.
            for (std::uint32_t c = first; c <= last && c != 0xFFFF; ++c) {
                std::uint32_t glyph;
                if (offset == 0) {
                    // The delta works modulo 65536: character 65 with delta 65507 gives glyph 36.
                    glyph = (c + delta) & 0xFFFF;
                } else {
                    // The format counts this offset from the place where the offset itself is
                    // stored, hence the 2 * s.
                    const std::size_t where = offsets + 2 * s + offset + 2 * (c - first);
                    glyph = b.U16(where);
                    if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
                }
                if (glyph != 0) glyphs[c] = glyph;
            }
        }
    } else if (format == 12) {
        const std::uint32_t groups = b.U32(at + 12);
        for (std::uint32_t g = 0; g < groups; ++g) {
            const std::size_t group = at + 16 + 12 * std::size_t(g);
            if (group + 12 > end) break;
            // The cap at the last Unicode code point also lets the loop end: with a last of
            // 0xFFFFFFFF, c <= last would hold for every 32-bit c.
            const std::uint32_t first = b.U32(group), last = std::min(b.U32(group + 4), 0x10FFFFu);
            for (std::uint32_t c = first; c <= last; ++c)
                glyphs[c] = b.U32(group + 8) + (c - first);
        }
    }
}

FontFileMeasure::FontFileMeasure(std::string folder) : folder_(std::move(folder)) {}
FontFileMeasure::~FontFileMeasure() = default;

const FontFileMeasure::Face& FontFileMeasure::FaceOf(const Font& font) const {
    for (const auto& face : faces_)
        if (face->font == font) return *face;
    auto face = std::make_unique<Face>();
    face->font = font;
    face->path = folder_ + "/" + FileName(font);
    std::ifstream in(face->path, std::ios::binary);
    if (in) {
        const std::string data((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        face->Read(data);
    }
    // Kept even when the file did not read, so a missing font is not looked for at each measure.
    // The vector holds pointers, so references returned earlier stay valid as it grows.
    faces_.push_back(std::move(face));
    return *faces_.back();
}

bool FontFileMeasure::CanMeasure(const Font& font, std::string* error) const {
    const Face& face = FaceOf(font);
    if (!face.ok && error) *error = "cannot read the font file '" + kfig::Escaped(face.path) + "'";
    return face.ok;
}

FontMetrics FontFileMeasure::Metrics(const Font& font) const {
    const Face& face = FaceOf(font);
    if (!face.ok) return {};
    // Font units to 64ths of a pixel: at size 16 with 2048 units per em, k is 0.5, and an ascender
    // of 1854 gives 927 / 64, about 14.48 pixels.
    const double k = 64.0 * font.pixel_size / face.units_per_em;
    return {std::round(face.ascender * k) / 64.0, std::round(-face.descender * k) / 64.0};
}

double FontFileMeasure::Advance(const Font& font, std::string_view utf8) const {
    const Face& face = FaceOf(font);
    if (!face.ok) return 0;
    const std::int64_t scale = std::int64_t(64) * font.pixel_size;
    std::int64_t width = 0;  // 64ths of a pixel
    std::uint32_t previous = 0;
    bool first = true;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0xFFFD;
        const std::size_t len = kfig::Utf8SequenceAt(utf8, i, c);
        if (len == 0) c = 0xFFFD;
        // A malformed byte counts as one U+FFFD and is stepped over alone, so the loop moves on
        // whatever the input.
        i += std::max<std::size_t>(len, 1);
        const std::uint32_t glyph = face.GlyphOf(c);
        const std::uint32_t advance =
            face.advances[std::min<std::size_t>(glyph, face.advances.size() - 1)];
        // Integer division cuts each glyph by itself: at size 16 and 2048 units per em, an advance
        // of 1139 gives 569, and two of them 1138 rather than 1139.
        width += advance * scale / face.units_per_em;
        if (!first) {
            const auto kern = face.kerning.find((previous << 16) | glyph);
            // Kerning is rounded to the nearest 64th instead of cut, with halves going up: -76.5
            // becomes -76.
            if (kern != face.kerning.end())
                width += std::int64_t(
                    std::floor(double(kern->second) * double(scale) / face.units_per_em + 0.5));
        }
        previous = glyph;
        first = false;
    }
    return double(width) / 64.0;
}

}  // namespace kview

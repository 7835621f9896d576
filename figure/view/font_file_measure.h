#pragma once
// Text measures read from the fonts' own TrueType files, for a host with no font
// engine (kalvero0-figure's SVG pictures on Node): the same measures as the desktop's
// platform takes from the same files, in 64ths of a pixel (each glyph's advance cut
// down to a 64th, the pair kerning of the font's kern table added, the ascent and
// descent rounded to a 64th), without hinting.
//
// A family "Liberation Sans" is read from <folder>/LiberationSans-Regular.ttf (-Bold,
// -Italic, -BoldItalic); the host's interface face (an empty family) stands for
// "Liberation Sans". A face whose file cannot be read measures nothing (zero).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "figure/view/canvas.h"

namespace kview {

// Where Debian's fonts-liberation2 puts its files.
inline constexpr std::string_view kDebianLiberationFolder = "/usr/share/fonts/truetype/liberation2";

class FontFileMeasure : public TextMeasure {
  public:
    explicit FontFileMeasure(std::string folder = std::string(kDebianLiberationFolder));
    ~FontFileMeasure() override;

    // Whether the file of `font`'s face reads as a TrueType font; false, with a message
    // naming the file, otherwise.
    bool CanMeasure(const Font& font, std::string* error) const;

    FontMetrics Metrics(const Font& font) const override;
    double Advance(const Font& font, std::string_view utf8) const override;

  private:
    struct Face;
    const Face& FaceOf(const Font& font) const;

    std::string folder_;
    mutable std::vector<std::unique_ptr<Face>> faces_;
};

}  // namespace kview

#pragma once
// The faces the page draws in, and their vertical metrics as the desktop's picture
// box reads them. The window names the faces of its design ("Comic Sans MS", "Times
// New Roman", "MS Sans Serif"); the page serves the faces the desktop draws them in
// (Comic Neue, Liberation Serif) and measures widths with the browser, but takes the
// heights from the faces' own tables, rounded as the desktop's font engine rounds
// them, so that a box holds the lines the layout made it for. Plain C++.
#include <string>
#include <string_view>

namespace webhost {

// A face's vertical metrics, in font units, from its file's tables (hhea's ascender,
// descender and line gap; post's underline position and thickness).
struct FaceTable {
    const char* file;  // under the page's fonts/
    double unitsPerEm;
    double ascender;
    double descender;  // below the baseline, positive
    double lineGap;
    double underlinePosition;  // below the baseline, positive
    double underlineThickness;
};

// What a face name of the window is drawn in.
struct Face {
    const char* family;  // the CSS family the page registers
    // Set when the window named "Comic Sans MS": the box keeps that face's lines
    // (1.39 em, its ascent 1.10 em), much higher than its substitute's.
    bool originalComicLines;
    const FaceTable& regular;
    const FaceTable& bold;
    const FaceTable& italic;
    const FaceTable& boldItalic;

    const FaceTable& Table(bool isBold, bool isItalic) const {
        return isBold ? (isItalic ? boldItalic : bold) : (isItalic ? italic : regular);
    }
};

// The face for a window's face name; a name the page does not serve is drawn in the
// browser's sans-serif with Liberation Sans's heights.
const Face& FaceFor(std::u16string_view name);

// Every face file the page's loader loads before the program starts, for the tests.
struct ServedFile {
    const char* family;
    bool bold;
    bool italic;
    const FaceTable* table;
};
inline constexpr int kServedFiles = 8;
extern const ServedFile kServed[kServedFiles];

// A face at a size, in CSS pixels (96 a inch, as the desktop's 96 dots per inch).
struct LineMetrics {
    double pixelSize = 0;
    double ascent = 0;           // the baseline's offset from the top of a line
    double lineHeight = 0;       // from one line to the next
    double underlineOffset = 0;  // the underline's top, below the baseline
    double underlineThickness = 0;
};
LineMetrics MetricsFor(std::u16string_view name, float points, bool bold, bool italic);

// The canvas font for a face, e.g. `italic bold 16px "Liberation Serif"`.
std::string CssFont(std::u16string_view name, float points, bool bold, bool italic);

}  // namespace webhost

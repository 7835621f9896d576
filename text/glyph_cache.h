#pragma once
// The advances and glyphs of single characters, per face and size. The renderers
// draw a text one character at a time and measure it word by word, over and over:
// a character is measured and looked up in its face once, then drawn from its glyph,
// which skips the text layout that QPainter::drawText runs.
#include <QByteArray>
#include <QChar>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QStringView>
#include <map>
#include <memory>
#include <optional>

class QPainter;

// The font engine's pixel size for a font of `points` on a device of `dpi`: Qt rounds
// the size to a hundredth of a pixel, then to a whole pixel, before it loads a face.
int EnginePixelSize(double points, int dpi);

// An advance of `units` (in a face of `unitsPerEm` design units) at `pixelSize`, in
// pixels, exactly as the engine scales it without hinting: FreeType's 16.16 scale
// from the 26.6 size, its linear advance, and Qt's 1/64 pixel.
double ScaledAdvance(long long units, long long unitsPerEm, int pixelSize);

// The advances of one face (family, weight, slant) in its design units, so that a
// size measured for the first time needs no font engine of its own: the layout tries
// many sizes and keeps one. Used only where it gives what the engine gives: it checks
// itself against the face's engine (text/face_sizes.h) at the size it is made at, and a
// font configuration that hints advances to whole pixels turns it off; characters
// outside the face, marks, controls and other scripts are measured by the engine.
class DesignAdvances {
  public:
    // `font` is the face at some size, on the measuring device of `dpi`.
    DesignAdvances(const QFont& font, int dpi);

    bool Usable() const { return usable_; }
    // The advance of `c` at `pixelSize`, or nothing when the engine must measure it.
    std::optional<double> Advance(QChar c, int pixelSize);

  private:
    std::optional<long long> Units(QChar c);
    std::optional<double> Scaled(QChar c, int pixelSize);

    QRawFont raw_;
    QByteArray hmtx_;  // the face's horizontal metrics
    qsizetype metricCount_ = 0;
    long long unitsPerEm_ = 0;
    QHash<char16_t, long long> units_;  // -1: measured by the engine
    bool usable_ = false;
};

// One face at one size, as a box measures and draws it: every glyph, advance and line
// metric comes from the face's one engine (text/face_sizes.h), and only what it cannot
// give (characters not its own, a font configuration that hints advances) from the
// font's own engine, through `metrics`.
class GlyphFace {
  public:
    // `font` is the face at `points` on the measuring device.
    GlyphFace(DesignAdvances* design, const QFont& font, float points, int dpi);

    // Width in pixels of a text without carriage returns, as the sum of its characters.
    double Advance(QStringView text, const QFontMetricsF& metrics);
    // The engine's ascent and line spacing (leading, ascent and descent), in pixels.
    double Ascent(const QFontMetricsF& metrics);
    double LineSpacing(const QFontMetricsF& metrics);
    // One character drawn from its glyph at `baseline`; false when it must be drawn as
    // text (a character the face lacks, an underlined face, a surrogate).
    bool DrawGlyph(QPainter& p, QChar c, QPointF baseline, bool underline);
    // A text drawn from its glyphs, and its underline, as QPainter::drawText draws it
    // unkerned; false, having drawn nothing, when a character is not the face's own.
    bool DrawGlyphs(QPainter& p, QStringView text, QPointF baseline, bool underline);

  private:
    std::optional<quint32> Glyph(const QRawFont& face, QChar c);

    DesignAdvances* design_;  // may be null
    QFont font_;
    float points_;
    int pixelSize_;
    QHash<char16_t, double> advances_;
    QHash<char16_t, quint32> glyphs_;  // 0: not the face's own, drawn as text
    std::optional<QRawFont> drawn_;    // at the size in points, to the fraction of a pixel
    std::optional<QRawFont> sized_;    // at the engine's whole pixel size
};

class GlyphCache {
  public:
    // `font` is the face at `points` on the measuring device of `dpi`.
    GlyphFace& Face(const QString& name, float points, bool bold, bool italic, const QFont& font,
                    int dpi);

  private:
    std::map<QString, GlyphFace> faces_;
};

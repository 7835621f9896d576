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
// itself against the engine at the size it is made at, and a font configuration that
// hints advances to whole pixels turns it off; characters outside the face, marks,
// controls and other scripts are measured by the engine.
class DesignAdvances {
  public:
    // `font` is the face at some size, `metrics` its metrics on the measuring device.
    DesignAdvances(const QFont& font, const QFontMetricsF& metrics, int dpi);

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

class GlyphFace {
  public:
    GlyphFace(DesignAdvances* design, int pixelSize) : design_(design), pixelSize_(pixelSize) {}

    // Width in pixels of a text without carriage returns, as the sum of its characters.
    double Advance(QStringView text, const QFontMetricsF& metrics);
    // One character drawn from its glyph at `baseline`; false when it must be drawn as
    // text (a character the face lacks, an underlined face, a surrogate).
    bool DrawGlyph(QPainter& p, QChar c, QPointF baseline, const QFont& font, float points,
                   bool underline);

  private:
    DesignAdvances* design_;  // may be null
    int pixelSize_;
    QHash<char16_t, double> advances_;
    QHash<char16_t, quint32> glyphs_;  // 0: not in the face, drawn as text
    std::optional<QRawFont> raw_;
};

class GlyphCache {
  public:
    // `font` is the face at `points`, `metrics` its metrics on the device of `dpi`.
    GlyphFace& Face(const QString& name, float points, bool bold, bool italic, const QFont& font,
                    const QFontMetricsF& metrics, int dpi);

  private:
    std::map<QString, GlyphFace> faces_;
};

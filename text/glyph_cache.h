#pragma once
// The advances and glyphs of single characters, per face and size. The renderers
// draw a text one character at a time and measure it word by word, over and over:
// a character is measured and looked up in its face once, then drawn from its glyph,
// which skips the text layout that QPainter::drawText runs.
#include <QChar>
#include <QFontMetricsF>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QStringView>
#include <map>
#include <optional>

class QFont;
class QPainter;

class GlyphFace {
  public:
    // Width in pixels of a text without carriage returns, as the sum of its characters.
    double Advance(QStringView text, const QFontMetricsF& metrics);
    // One character drawn from its glyph at `baseline`; false when it must be drawn as
    // text (a character the face lacks, an underlined face, a surrogate).
    bool DrawGlyph(QPainter& p, QChar c, QPointF baseline, const QFont& font, float points,
                   bool underline);

  private:
    QHash<char16_t, double> advances_;
    QHash<char16_t, quint32> glyphs_;  // 0: not in the face, drawn as text
    std::optional<QRawFont> raw_;
};

class GlyphCache {
  public:
    GlyphFace& Face(const QString& name, float points, bool bold, bool italic);

  private:
    std::map<QString, GlyphFace> faces_;
};

#include "text/glyph_cache.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <algorithm>

double GlyphFace::Advance(QStringView text, const QFontMetricsF& metrics) {
    double width = 0;
    for (const QChar c : text) {
        if (c.isSurrogate()) return metrics.horizontalAdvance(text.toString());
        auto it = advances_.constFind(c.unicode());
        if (it == advances_.constEnd())
            it = advances_.insert(c.unicode(), metrics.horizontalAdvance(c));
        width += *it;
    }
    return width;
}

bool GlyphFace::DrawGlyph(QPainter& p, QChar c, QPointF baseline, const QFont& font, float points,
                          bool underline) {
    if (!raw_) {
        raw_ = QRawFont::fromFont(font);
        raw_->setPixelSize(std::max(0.1f, points) * 96.0 / 72.0);
    }
    // Glyph runs place their underline wrongly under a scaled (high-dpi) painter.
    if (underline || !raw_->isValid() || c.isSurrogate()) return false;
    auto it = glyphs_.constFind(c.unicode());
    if (it == glyphs_.constEnd()) {
        const QList<quint32> indexes = raw_->glyphIndexesForString(QString(c));
        it = glyphs_.insert(c.unicode(), indexes.size() == 1 ? indexes[0] : 0);
    }
    if (*it == 0) return false;
    QGlyphRun run;
    run.setRawFont(*raw_);
    run.setGlyphIndexes({*it});
    run.setPositions({QPointF(0, 0)});
    p.drawGlyphRun(baseline, run);
    return true;
}

GlyphFace& GlyphCache::Face(const QString& name, float points, bool bold, bool italic) {
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(name).arg(points).arg(bold).arg(italic);
    return faces_[key];
}

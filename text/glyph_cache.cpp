#include "text/glyph_cache.h"

#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <algorithm>
#include <cmath>

int EnginePixelSize(double points, int dpi) {
    return qRound(std::floor(points * dpi / 72.0 * 100 + 0.5) / 100);
}

double ScaledAdvance(long long units, long long unitsPerEm, int pixelSize) {
    const long long size = static_cast<long long>(pixelSize) * 64;         // 26.6
    const long long scale = ((size << 16) + unitsPerEm / 2) / unitsPerEm;  // 16.16
    const long long linear = (units * scale + 32) / 64;                    // 16.16 pixels
    return static_cast<double>(linear >> 10) / 64.0;
}

namespace {

// Characters to tell design advances from advances hinted to whole pixels, in the order
// they are tried: only those whose design advance is not a whole pixel tell anything.
constexpr char16_t kProbe[] = u"aesonrtiAEMS0123456789";
constexpr int kProbesCompared = 4;

// Characters whose advance the engine gives as the face's own: the others (marks,
// controls, surrogates, other scripts) may come from elsewhere or measure otherwise.
bool OwnAdvance(QChar c) {
    if (c.isSurrogate()) return false;
    switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
            return false;
        default:
            break;
    }
    return c.script() == QChar::Script_Common || c.script() == QChar::Script_Latin;
}

quint16 BigEndian16(const QByteArray& table, qsizetype at) {
    return static_cast<quint16>((static_cast<quint8>(table[at]) << 8) |
                                static_cast<quint8>(table[at + 1]));
}

}  // namespace

DesignAdvances::DesignAdvances(const QFont& font, const QFontMetricsF& metrics, int dpi) {
    raw_ = QRawFont::fromFont(font);
    if (!raw_.isValid() || raw_.unitsPerEm() < 1) return;
    // The advances in design units, read from the face's horizontal metrics: no glyph
    // is loaded for them.
    const QByteArray hhea = raw_.fontTable("hhea");
    hmtx_ = raw_.fontTable("hmtx");
    if (hhea.size() < 36) return;
    metricCount_ = BigEndian16(hhea, 34);
    if (metricCount_ < 1 || hmtx_.size() < 4 * metricCount_) return;
    unitsPerEm_ = std::llround(raw_.unitsPerEm());
    const int pixelSize = EnginePixelSize(font.pointSizeF(), dpi);
    int compared = 0;
    for (const char16_t c : std::u16string_view(kProbe)) {
        const std::optional<double> scaled = Scaled(QChar(c), pixelSize);
        if (!scaled || *scaled == std::floor(*scaled)) continue;
        if (*scaled != metrics.horizontalAdvance(QChar(c))) return;
        if (++compared == kProbesCompared) break;
    }
    usable_ = compared == kProbesCompared;
}

std::optional<long long> DesignAdvances::Units(QChar c) {
    auto it = units_.constFind(c.unicode());
    if (it == units_.constEnd()) {
        long long units = -1;
        if (OwnAdvance(c)) {
            const QList<quint32> glyphs = raw_.glyphIndexesForString(QString(c));
            if (glyphs.size() == 1 && glyphs[0] != 0) {
                // Glyphs past the last full metric share its advance.
                const qsizetype metric = std::min<qsizetype>(glyphs[0], metricCount_ - 1);
                units = BigEndian16(hmtx_, 4 * metric);
            }
        }
        it = units_.insert(c.unicode(), units);
    }
    if (*it < 0) return std::nullopt;
    return *it;
}

std::optional<double> DesignAdvances::Scaled(QChar c, int pixelSize) {
    const std::optional<long long> units = Units(c);
    if (!units) return std::nullopt;
    return ScaledAdvance(*units, unitsPerEm_, pixelSize);
}

std::optional<double> DesignAdvances::Advance(QChar c, int pixelSize) {
    if (!usable_) return std::nullopt;
    return Scaled(c, pixelSize);
}

double GlyphFace::Advance(QStringView text, const QFontMetricsF& metrics) {
    double width = 0;
    for (const QChar c : text) {
        if (c.isSurrogate()) return metrics.horizontalAdvance(text.toString());
        auto it = advances_.constFind(c.unicode());
        if (it == advances_.constEnd()) {
            std::optional<double> advance;
            if (design_ && design_->Usable()) advance = design_->Advance(c, pixelSize_);
            it = advances_.insert(c.unicode(), advance ? *advance : metrics.horizontalAdvance(c));
        }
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

GlyphFace& GlyphCache::Face(const QString& name, float points, bool bold, bool italic,
                            const QFont& font, const QFontMetricsF& metrics, int dpi) {
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(name).arg(points).arg(bold).arg(italic);
    auto face = faces_.find(key);
    if (face != faces_.end()) return face->second;
    // One for every box: a face made for one box measures new sizes in all of them.
    // Never destroyed, as its raw font must not outlive the application's fonts.
    static auto* const designs = new std::map<QString, std::unique_ptr<DesignAdvances>>;
    const QString faceKey = QStringLiteral("%1|%2|%3").arg(name).arg(bold).arg(italic);
    std::unique_ptr<DesignAdvances>& design = (*designs)[faceKey];
    if (!design) design = std::make_unique<DesignAdvances>(font, metrics, dpi);
    return faces_.try_emplace(key, design.get(), EnginePixelSize(std::max(0.1f, points), dpi))
        .first->second;
}

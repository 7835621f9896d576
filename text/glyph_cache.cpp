#include "text/glyph_cache.h"

#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "text/face_sizes.h"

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

quint16 BigEndian16(const QByteArray& table, qsizetype at) {
    return static_cast<quint16>((static_cast<quint8>(table[at]) << 8) |
                                static_cast<quint8>(table[at + 1]));
}

// The underline of a text `width` long from `baseline` in `face`, as the text layout
// draws it: a line of the face's thickness, below the baseline by the face's underline
// position rounded up to the middle of a pixel (within the descent), from and to whole
// pixels, smoothed under a scaled painter.
void DrawUnderline(QPainter& p, QPointF baseline, qreal width, const QRawFont& face) {
    const qreal x = baseline.x();
    const qreal offset = face.underlinePosition();
    qreal below = std::ceil(offset) + 0.5;
    if (offset <= face.descent()) below = std::min(below, face.descent() - 0.5);
    const qreal y = baseline.y() + below;
    p.save();
    QPen pen = p.pen();
    pen.setStyle(Qt::SolidLine);
    pen.setWidthF(face.lineThickness());
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The boxes' painters only ever scale (by the device pixel ratio).
    if (p.deviceTransform().type() >= QTransform::TxScale)
        p.setRenderHint(QPainter::Antialiasing, true);
    p.drawLine(QLineF(std::floor(x), y, std::floor(x + width), y));
    p.restore();
}

}  // namespace

DesignAdvances::DesignAdvances(const QFont& font, int dpi) {
    const int pixelSize = EnginePixelSize(font.pointSizeF(), dpi);
    raw_ = FaceAtSize(font, pixelSize);
    if (!raw_.isValid() || raw_.unitsPerEm() < 1) return;
    // The advances in design units, read from the face's horizontal metrics: no glyph
    // is loaded for them.
    const QByteArray hhea = raw_.fontTable("hhea");
    hmtx_ = raw_.fontTable("hmtx");
    if (hhea.size() < 36) return;
    metricCount_ = BigEndian16(hhea, 34);
    if (metricCount_ < 1 || hmtx_.size() < 4 * metricCount_) return;
    unitsPerEm_ = std::llround(raw_.unitsPerEm());
    int compared = 0;
    for (const char16_t c : std::u16string_view(kProbe)) {
        const std::optional<double> scaled = Scaled(QChar(c), pixelSize);
        if (!scaled || *scaled == std::floor(*scaled)) continue;
        const QList<quint32> glyphs = raw_.glyphIndexesForString(QString(QChar(c)));
        const QList<QPointF> advances = raw_.advancesForGlyphIndexes(glyphs);
        if (advances.size() != 1 || *scaled != advances[0].x()) return;
        if (++compared == kProbesCompared) break;
    }
    usable_ = compared == kProbesCompared;
}

std::optional<long long> DesignAdvances::Units(QChar c) {
    auto it = units_.constFind(c.unicode());
    if (it == units_.constEnd()) {
        long long units = -1;
        if (FaceOwnCharacter(c)) {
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

GlyphFace::GlyphFace(DesignAdvances* design, const QFont& font, float points, int dpi)
    : design_(design),
      font_(font),
      points_(std::max(0.1f, points)),
      pixelSize_(EnginePixelSize(points_, dpi)) {}

double GlyphFace::Ascent(const QFontMetricsF& metrics) {
    if (!sized_) sized_ = FaceAtSize(font_, pixelSize_);
    return sized_->isValid() ? sized_->ascent() : metrics.ascent();
}

double GlyphFace::LineSpacing(const QFontMetricsF& metrics) {
    if (!sized_) sized_ = FaceAtSize(font_, pixelSize_);
    // As the engine adds them, in 1/64 pixel: the sum of the three is exact.
    return sized_->isValid() ? sized_->leading() + sized_->ascent() + sized_->descent()
                             : metrics.lineSpacing();
}

std::optional<quint32> GlyphFace::Glyph(const QRawFont& face, QChar c) {
    auto it = glyphs_.constFind(c.unicode());
    if (it == glyphs_.constEnd()) {
        const QList<quint32> indexes = face.glyphIndexesForString(QString(c));
        it = glyphs_.insert(c.unicode(), indexes.size() == 1 ? indexes[0] : 0);
    }
    if (*it == 0) return std::nullopt;
    return *it;
}

bool GlyphFace::DrawGlyph(QPainter& p, QChar c, QPointF baseline, bool underline) {
    // Drawn at the size in points to the fraction of a pixel.
    if (!drawn_) drawn_ = FaceAtSize(font_, points_ * 96.0 / 72.0);
    // Glyph runs place their underline wrongly under a scaled (high-dpi) painter.
    if (underline || !drawn_->isValid() || c.isSurrogate()) return false;
    const std::optional<quint32> glyph = Glyph(*drawn_, c);
    if (!glyph) return false;
    QGlyphRun run;
    run.setRawFont(*drawn_);
    run.setGlyphIndexes({*glyph});
    run.setPositions({QPointF(0, 0)});
    p.drawGlyphRun(baseline, run);
    return true;
}

bool GlyphFace::DrawGlyphs(QPainter& p, QStringView text, QPointF baseline, bool underline) {
    if (!sized_) sized_ = FaceAtSize(font_, pixelSize_);
    if (!sized_->isValid()) return false;
    QList<quint32> glyphs;
    glyphs.reserve(text.size());
    for (const QChar c : text) {
        const std::optional<quint32> glyph = OwnGlyph(*sized_, c);
        if (!glyph) return false;
        glyphs.push_back(*glyph);
    }
    // The text layout's positions: each glyph after the advances before it, unkerned.
    const QList<QPointF> advances = sized_->advancesForGlyphIndexes(glyphs);
    if (advances.size() != glyphs.size()) return false;
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    qreal x = 0;
    for (const QPointF& advance : advances) {
        positions.push_back(QPointF(x, 0));
        x += advance.x();
    }
    QGlyphRun run;
    run.setRawFont(*sized_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    // The text layout starts its line at a whole 1/64 pixel, and places the glyphs on
    // the device from there (at a device pixel ratio of 2, between those 64ths).
    const QPointF origin(LayoutPosition(baseline.x()), baseline.y());
    p.drawGlyphRun(origin, run);
    if (underline) DrawUnderline(p, origin, x, *sized_);
    return true;
}

GlyphFace& GlyphCache::Face(const QString& name, float points, bool bold, bool italic,
                            const QFont& font, int dpi) {
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(name).arg(points).arg(bold).arg(italic);
    auto face = faces_.find(key);
    if (face != faces_.end()) return face->second;
    // One for every box: a face made for one box measures new sizes in all of them.
    // Never destroyed, as its raw font must not outlive the application's fonts.
    static auto* const designs = new std::map<QString, std::unique_ptr<DesignAdvances>>;
    const QString faceKey = QStringLiteral("%1|%2|%3").arg(name).arg(bold).arg(italic);
    std::unique_ptr<DesignAdvances>& design = (*designs)[faceKey];
    if (!design) design = std::make_unique<DesignAdvances>(font, dpi);
    return faces_.try_emplace(key, design.get(), font, points, dpi).first->second;
}

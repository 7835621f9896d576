#include "text/face_sizes.h"

#include <QGlyphRun>
#include <QList>
#include <QString>
#include <cmath>
#include <map>
#include <utility>

#include "text/retained_image.h"

namespace {

// What makes two fonts the same face with the same rendering options, size apart.
QString FaceKey(const QFont& font) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(font.family())
        .arg(font.styleName())
        .arg(font.weight())
        .arg(static_cast<int>(font.style()))
        .arg(font.stretch())
        .arg(static_cast<int>(font.styleStrategy()))
        .arg(static_cast<int>(font.hintingPreference()));
}

bool PlainFont(const QFont& font) {
    if (font.underline() || font.overline() || font.strikeOut()) return false;
    if (font.capitalization() != QFont::MixedCase) return false;
    const qreal spacing = font.letterSpacing();
    return font.letterSpacingType() == QFont::PercentageSpacing ? spacing == 0 || spacing == 100
                                                                : spacing == 0;
}

}  // namespace

QRawFont FaceAtSize(const QFont& font, qreal pixelSize) {
    // Never destroyed: the engines must not outlive the application's fonts.
    static auto* const faces = new std::map<QString, QRawFont>;
    static auto* const sizes = new std::map<std::pair<QString, qreal>, QRawFont>;
    // Below a pixel Qt loads no face (its engine draws nothing useful), nor does this.
    if (pixelSize < 1) return QRawFont();
    const QString key = FaceKey(font);
    const auto known = sizes->find({key, pixelSize});
    if (known != sizes->end()) return known->second;
    auto face = faces->find(key);
    if (face == faces->end()) {
        const QRawFont first = QRawFont::fromFont(QFont(font, &RetainedImage::MeasureDevice()));
        // A font of less than a pixel gives no face to make the others from: a later
        // size will.
        if (!first.isValid() || first.pixelSize() < 1) return QRawFont();
        face = faces->emplace(key, first).first;
    }
    QRawFont sized = face->second;
    if (sized.isValid()) sized.setPixelSize(pixelSize);
    sizes->emplace(std::make_pair(key, pixelSize), sized);
    return sized;
}

qreal LayoutPosition(qreal v) {
    return static_cast<qreal>(static_cast<int>(v * 64)) / 64;
}

int FacePixelSize(const QFont& font, int dpi) {
    if (font.pixelSize() > 0) return font.pixelSize();
    return qRound(std::floor(font.pointSizeF() * dpi / 72.0 * 100 + 0.5) / 100);
}

bool FaceOwnCharacter(QChar c) {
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

std::optional<quint32> OwnGlyph(const QRawFont& face, QChar c) {
    if (!face.isValid() || !FaceOwnCharacter(c)) return std::nullopt;
    const QList<quint32> glyphs = face.glyphIndexesForString(QString(c));
    if (glyphs.size() != 1 || glyphs[0] == 0) return std::nullopt;
    return glyphs[0];
}

bool DrawAlignedGlyph(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, QChar c,
                      const QFont& font, int dpi) {
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if ((alignment & Qt::AlignVertical_Mask) != Qt::AlignVCenter ||
        (horizontal != Qt::AlignHCenter && horizontal != Qt::AlignLeft) || !PlainFont(font))
        return false;
    const QRawFont face = FaceAtSize(font, FacePixelSize(font, dpi));
    const std::optional<quint32> glyph = OwnGlyph(face, c);
    if (!glyph) return false;
    const QList<QPointF> advances = face.advancesForGlyphIndexes(QList<quint32>{*glyph});
    if (advances.size() != 1) return false;
    // The line's box is its advance by its ascent and descent, centred in the
    // rectangle; the glyph sits on its baseline. A box that does not fit is clipped, or
    // broken, by the layout.
    const qreal advance = advances[0].x();
    const qreal height = face.ascent() + face.descent();
    if (advance > rect.width() || height > rect.height()) return false;
    const qreal xoff = horizontal == Qt::AlignHCenter ? (rect.width() - advance) / 2 : 0;
    const qreal yoff = (rect.height() - height) / 2;
    QGlyphRun run;
    run.setRawFont(face);
    run.setGlyphIndexes({*glyph});
    run.setPositions({QPointF(0, 0)});
    painter.drawGlyphRun(
        QPointF(LayoutPosition(rect.x() + xoff), LayoutPosition(rect.y() + yoff) + face.ascent()),
        run);
    return true;
}

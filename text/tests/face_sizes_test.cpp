// One engine per face: every size made from it measures and draws as the engine Qt
// loads for that size.
#include "text/face_sizes.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "text/fonts.h"
#include "text/glyph_cache.h"

namespace {

QImage Blank(QSize size, qreal dpr) {
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.setDotsPerMeterX(3780);  // 96 dots per inch
    image.setDotsPerMeterY(3780);
    image.fill(QColor(229, 229, 229));
    return image;
}

QFont Face(const QString& family, double points, bool bold = false, bool italic = false) {
    QFont font(InstalledFamily(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

}  // namespace

// The metrics and advances of a size made from another size's engine are those of the
// engine Qt loads for it, in every face the window draws, largest size first and from
// the smallest up (the first size asked is the face's engine), in the steps of the
// text boxes' sizes and of the other controls'.
TEST(FaceSizes, EverySizeMeasuresAsItsOwnEngine) {
    struct Case {
        QString family;
        bool bold, italic;
        double from, to, step;
    };
    const Case cases[] = {
        {"Comic Sans MS", false, false, 30, 4, -0.75},
        {"Comic Sans MS", false, false, 4.5, 24, 0.15},
        {"Comic Sans MS", true, false, 6, 24, 1.35},
        {"Times New Roman", false, true, 24, 6, -0.6},
        {"Times New Roman", false, false, 7, 21, 0.9},
        {"MS Sans Serif", false, false, 20, 5, -0.45},
    };
    const QImage device = Blank(QSize(1, 1), 1);
    const QString chars = QString::fromUtf8("AaMmWwil1024 ,.'()-=/Ééèàçùœ’«»º°×");
    for (const Case& c : cases) {
        for (double points = c.from; c.step < 0 ? points >= c.to : points <= c.to;
             points += c.step) {
            SCOPED_TRACE(c.family.toStdString() + " " + std::to_string(points));
            const QFont font = Face(c.family, points, c.bold, c.italic);
            const QFontMetricsF engine(font, &device);
            const QRawFont face = FaceAtSize(font, FacePixelSize(font, 96));
            ASSERT_TRUE(face.isValid());
            EXPECT_EQ(face.ascent(), engine.ascent());
            EXPECT_EQ(face.descent(), engine.descent());
            EXPECT_EQ(face.leading() + face.ascent() + face.descent(), engine.lineSpacing());
            for (const QChar ch : chars) {
                const std::optional<quint32> glyph = OwnGlyph(face, ch);
                ASSERT_TRUE(glyph) << static_cast<int>(ch.unicode());
                EXPECT_EQ(face.advancesForGlyphIndexes(QList<quint32>{*glyph}).value(0).x(),
                          engine.horizontalAdvance(ch))
                    << static_cast<int>(ch.unicode());
            }
        }
    }
}

// Qt gives a font of less than a pixel an engine of no face: the face's sizes are made
// from the first font of a pixel or more.
TEST(FaceSizes, AFontBelowAPixelIsNoFaceToMakeTheOthersFrom) {
    QFont tiny = Face("MS Sans Serif", 0.15);
    tiny.setStyleStrategy(QFont::PreferQuality);  // a face no other test has asked for
    EXPECT_FALSE(FaceAtSize(tiny, 0.2).isValid());
    EXPECT_FALSE(FaceAtSize(tiny, 20).isValid());
    QFont font = tiny;
    font.setPointSizeF(15);
    const QRawFont face = FaceAtSize(font, 20);
    ASSERT_TRUE(face.isValid());
    const QImage device = Blank(QSize(1, 1), 1);
    EXPECT_EQ(face.ascent(), QFontMetricsF(font, &device).ascent());
    EXPECT_EQ(FaceAtSize(tiny, 20).ascent(), face.ascent());
}

TEST(FaceSizes, OwnGlyphsAreTheFacesDrawnAlone) {
    const QRawFont face = FaceAtSize(Face("Comic Sans MS", 12), 16);
    EXPECT_TRUE(OwnGlyph(face, u'A'));
    EXPECT_TRUE(OwnGlyph(face, u'\u00E9'));
    EXPECT_FALSE(OwnGlyph(face, u'\u0301'));      // a combining mark
    EXPECT_FALSE(OwnGlyph(face, u'\u03B1'));      // Greek
    EXPECT_FALSE(OwnGlyph(face, QChar(0xD83D)));  // half a surrogate pair
    EXPECT_FALSE(OwnGlyph(face, u'\t'));
    EXPECT_FALSE(OwnGlyph(QRawFont(), u'A'));
}

// A label's one character drawn as a glyph gives the pixels the text layout gives, at
// every size the activity labels take, in rectangles of either parity, at 1, 1.5 and 2
// device pixels per pixel.
TEST(FaceSizes, AnAlignedGlyphLooksAsTheTextLayoutDrawsIt) {
    const QSize sizes[] = {{15, 14}, {16, 15}, {30, 27}, {31, 28}, {45, 41}, {60, 56}};
    int cases = 0;
    for (const qreal dpr : {1.0, 1.5, 2.0}) {
        for (int step = 20; step <= 150; step += 7) {
            const QFont font = Face("Comic Sans MS", step * 0.15);
            for (const Qt::Alignment alignment :
                 {Qt::Alignment(Qt::AlignCenter), Qt::AlignLeft | Qt::AlignVCenter}) {
                for (const QSize size : sizes) {
                    for (const QChar c : QString("18")) {
                        SCOPED_TRACE(testing::Message()
                                     << "dpr " << dpr << ", " << step * 0.15 << " pt, "
                                     << size.width() << "x" << size.height() << ", '"
                                     << char(c.unicode()) << "', alignment " << alignment);
                        const QRect rect(QPoint(3, 2), size);
                        QImage drawn = Blank(QSize(70, 64), dpr);
                        QImage expected = drawn.copy();
                        bool glyph = false;
                        {
                            QPainter p(&drawn);
                            p.setPen(QColor(0, 0, 64));
                            glyph = DrawAlignedGlyph(p, rect, alignment, c, font, 96);
                        }
                        {
                            QPainter p(&expected);
                            p.setPen(QColor(0, 0, 64));
                            p.setFont(font);
                            p.drawText(rect, static_cast<int>(alignment) | Qt::TextWordWrap,
                                       QString(c));
                        }
                        const QFontMetricsF metrics(font, &expected);
                        const bool fits = metrics.horizontalAdvance(c) <= size.width() &&
                                          metrics.ascent() + metrics.descent() <= size.height();
                        ASSERT_EQ(glyph, fits);
                        if (!glyph) continue;
                        ++cases;
                        ASSERT_TRUE(drawn == expected);
                    }
                }
            }
        }
    }
    EXPECT_GT(cases, 200);
}

TEST(FaceSizes, OtherAlignmentsAndDecoratedFontsAreLeftToTheTextLayout) {
    QImage image = Blank(QSize(40, 40), 1);
    QPainter p(&image);
    const QRect rect(0, 0, 40, 40);
    const QFont plain = Face("Comic Sans MS", 12);
    EXPECT_FALSE(DrawAlignedGlyph(p, rect, Qt::AlignTop | Qt::AlignHCenter, u'1', plain, 96));
    EXPECT_FALSE(DrawAlignedGlyph(p, rect, Qt::AlignRight | Qt::AlignVCenter, u'1', plain, 96));
    QFont underlined = plain;
    underlined.setUnderline(true);
    EXPECT_FALSE(DrawAlignedGlyph(p, rect, Qt::AlignCenter, u'1', underlined, 96));
    QFont spaced = plain;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    EXPECT_FALSE(DrawAlignedGlyph(p, rect, Qt::AlignCenter, u'1', spaced, 96));
    EXPECT_FALSE(DrawAlignedGlyph(p, rect, Qt::AlignCenter, u'\u0301', plain, 96));
    EXPECT_TRUE(DrawAlignedGlyph(p, rect, Qt::AlignCenter, u'1', plain, 96));
}

// A box's pieces drawn from their glyphs, underlined or not, give the text layout's
// pixels on a picture of 1, 1.5 and 2 device pixels per pixel.
TEST(FaceSizes, ABoxsGlyphsLookAsTheTextLayoutDrawsThemAtEveryScale) {
    struct Case {
        float points;
        bool underline;
        QString text;
    };
    const Case cases[] = {
        {15, false, "Rotations : 1"}, {15, true, "Rotations"}, {9.9f, true, "kv"},
        {4.95f, false, " kv 2005"},   {13.65f, true, "A"},     {20.4f, false, "AOB"},
    };
    for (const qreal dpr : {1.0, 1.5, 2.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "dpr " << dpr << ", " << c.points << " pt, " << c.text.toStdString());
            QFont font = Face("Comic Sans MS", c.points);
            font.setKerning(false);
            const QImage device = Blank(QSize(1, 1), 1);
            GlyphFace face(nullptr, QFont(font, &device), c.points, 96);
            font.setUnderline(c.underline);
            // Baselines a little apart, across the text layout's 64ths of a pixel.
            for (int i = 0; i < 24; ++i) {
                const QPointF baseline(7 + 0.0071 * i, 21.7 + 0.013 * i);
                QImage drawn = Blank(QSize(160, 40), dpr);
                QImage expected = drawn.copy();
                {
                    QPainter p(&drawn);
                    p.setPen(QColor(0, 0, 64));
                    ASSERT_TRUE(face.DrawGlyphs(p, c.text, baseline, c.underline));
                }
                {
                    QPainter p(&expected);
                    p.setPen(QColor(0, 0, 64));
                    p.setFont(font);
                    p.drawText(baseline, c.text);
                }
                ASSERT_TRUE(drawn == expected) << "baseline " << baseline.x();
            }
        }
    }
}

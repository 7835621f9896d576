// The window's picture box: retained drawing, what it records, metrics, key codes.
#include "text/picture_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <set>

#include "base/units.h"
#include "text/glyph_cache.h"
#include "text/retained_image.h"
#include "text/tests/child_process.h"

namespace {

// A light grey, well above the lightness of 128 below which Dark counts a pixel, so cleared
// background never counts as ink; it also differs from the default white, so a box that ignored
// SetBackColor would show.
const QColor kBack(229, 229, 229);

// Walks the image's real pixels, not device-independent ones, so the same drawing gives a higher
// count at a larger screen scale. Compare counts taken at one scale.
int CountPixels(const QImage& image, const std::function<bool(QColor)>& test) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += test(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

// Takes the darker half of the range as ink. The pale edge pixels of smoothed glyphs are left out,
// so a count serves to compare drawings, not to measure a glyph's area.
bool Dark(QColor c) {
    return c.lightness() < 128;
}

// Goes through the widget's own painting, which works without showing the box. Image() hands over
// the retained picture instead, so tests of repainting need this one.
QImage Shown(PictureBox& box) {
    return box.grab().toImage();
}

}  // namespace

TEST(PictureBox, StartsInTheWindowFontBlackOnWhiteAndTakesTheFocus) {
    PictureBox box;
    EXPECT_EQ(box.FontName(), u"Comic Sans MS");
    // 8.25 points at 96 dots per inch are 8.25 * 96 / 72 = 11 whole pixels.
    EXPECT_FLOAT_EQ(box.FontSize(), 8.25f);
    EXPECT_EQ(box.ForeColor(), ToSurfaceColor(QColor(Qt::black)));
    EXPECT_EQ(box.BackColor(), QColor(Qt::white));
    EXPECT_EQ(box.focusPolicy(), Qt::StrongFocus);
}

TEST(PictureBox, RetainedDrawingSurvivesRepaintsUntilCls) {
    PictureBox box;
    box.resize(300, 60);
    box.SetBackColor(kBack);
    box.Print("Rotation");
    const int first = CountPixels(Shown(box), Dark);
    // Without this floor, a box that drew nothing would pass the next comparison with zero on both
    // sides.
    EXPECT_GT(first, 20);
    EXPECT_EQ(CountPixels(Shown(box), Dark), first);  // painted again from the picture
    box.Cls();
    // Counts whatever differs from the background at all, not just dark pixels, so faint remains
    // of smoothed glyph edges would fail too.
    EXPECT_EQ(CountPixels(Shown(box), [](QColor c) { return c != kBack; }), 0);
    EXPECT_FLOAT_EQ(box.CurrentX(), 0);
    EXPECT_FLOAT_EQ(box.CurrentY(), 0);
}

TEST(PictureBox, PrintDrawsGlyphsOnlyAndUnderlineWhenOn) {
    PictureBox box;
    box.resize(200, 40);
    // Coordinates are in 1/1440 inch, 15 to a pixel at 96 dots per inch: this line runs 3000 / 15
    // = 200 pixels along row 150 / 15 = 10. A text line at the starting size is about 15 pixels
    // high, so text printed from the top crosses it.
    box.Line(0, 150, 3000, 150, QColor(Qt::red));
    const auto red = [](QColor c) { return c.red() > 200 && c.green() < 60; };
    const int line = CountPixels(box.Image(), red);
    EXPECT_GE(line, 190);
    // Line leaves the pen at its end point. Without going back to the origin, the spaces would be
    // printed at the right edge, away from most of the line, and the check would prove little.
    box.SetCurrentX(0);
    box.SetCurrentY(0);
    box.Print("     ");  // spaces: nothing covers the line
    EXPECT_EQ(CountPixels(box.Image(), red), line);

    // Two fresh boxes differ in the underline alone, so extra dark pixels can come from nothing
    // else.
    const auto inked = [](bool underline) {
        PictureBox b;
        b.resize(200, 40);
        b.SetFontUnderline(underline);
        b.Print("ab");
        return CountPixels(b.Image(), Dark);
    };
    EXPECT_GT(inked(true), inked(false));
}

TEST(PictureBox, LineIsOnePixelWideInItsColourOrTheForeColour) {
    PictureBox box;
    box.resize(100, 40);
    box.SetForeColor(QColor(0, 0, 128));
    box.Line(0, 150, 1500, 150);
    const QImage image = box.Image();
    // Collects the distinct rows that hold the exact colour. A line two pixels thick would give
    // two rows, and one blended across rows would give too few exact matches, so one row with at
    // least 1500 / 15 = 100 pixels means a sharp line over the full width.
    std::set<int> rows;
    int pixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(0, 0, 128)) {
                rows.insert(y);
                ++pixels;
            }
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_GE(pixels, 100);
    EXPECT_FLOAT_EQ(box.CurrentX(), 1500);
    EXPECT_FLOAT_EQ(box.CurrentY(), 150);
}

TEST(PictureBox, PrintedRecordsEachPieceSinceTheLastCls) {
    PictureBox box;
    box.Print("a");
    box.Print("");
    box.Print("b\r");
    box.Line(0, 0, 10, 10);
    // An empty piece leaves no entry, a carriage return stays in the entry it was printed with,
    // and lines are not recorded.
    EXPECT_EQ(box.Printed(), (QStringList{"a", "b\r"}));
    box.Cls();
    EXPECT_TRUE(box.Printed().isEmpty());
    box.Print("c");
    EXPECT_EQ(box.Printed(), QStringList{"c"});
}

TEST(PictureBox, MetricsAreThoseOfTheFontAt96DotsPerInch) {
    PictureBox box;
    const float h = box.TextHeight("|");
    const float w = box.TextWidth("Rotation de 75º");
    EXPECT_GT(h, 0);
    EXPECT_GT(w, 0);
    // Twice the starting 8.25 points, so both measures should about double; the tolerance leaves
    // room for rounding at either size.
    box.SetFontSize(16.5f);
    EXPECT_NEAR(box.TextHeight("|") / h, 2.0, 0.2);
    EXPECT_NEAR(box.TextWidth("Rotation de 75º") / w, 2.0, 0.2);
    // 72 points are one inch, 1440 units: a line is a little more than that.
    box.SetFontSize(72);
    EXPECT_GT(box.TextHeight("|"), 1300);
    EXPECT_LT(box.TextHeight("|"), 2400);
    // Text with carriage returns is as wide as its widest line and as high as its number of lines,
    // so the shorter first line adds nothing to the width.
    EXPECT_FLOAT_EQ(box.TextWidth("ab\rabcd"), box.TextWidth("abcd"));
    EXPECT_FLOAT_EQ(box.TextHeight("a\rb"), 2 * box.TextHeight("|"));
    // Italic Times is another face with other widths.
    const float comic = box.TextWidth("abcdef");
    box.SetFontName("Times New Roman");
    box.SetFontItalic(true);
    EXPECT_NE(box.TextWidth("abcdef"), comic);
}

// The box measures a size it has not seen from the face's design advances, loading no
// font engine for it: every width must still be the engine's own at that size. The
// sizes are those the layout tries for the text boxes (steps of 0.75 point) and gives
// the other controls (steps of 0.15), largest first as the text-size search goes, in
// each face and style the renderers use; the characters are French text's, with some
// the face lacks or that are not its own (measured by the engine).
TEST(PictureBox, EverySizeMeasuresAsTheFontEngineDoes) {
    // Sizes are kept as whole hundredths so that stepping down gathers no floating-point error:
    // from 4500, a step of 15 gives 300 sizes and a step of 75 gives 60.
    struct Face {
        QString name;
        bool bold, italic;
        int step;  // in hundredths of a point
    };
    const Face faces[] = {
        {"Comic Sans MS", false, false, 15}, {"Comic Sans MS", true, false, 75},
        {"Comic Sans MS", false, true, 75},  {"Times New Roman", false, false, 15},
        {"Times New Roman", true, true, 75}, {"MS Sans Serif", false, false, 75},
    };
    const QString chars =
        QString::fromUtf8("AaMmWwiIl1024579 ,.;:!?'()-=+/ÉéèêàâçùûôîœŒ’«»º°×\u00A0\u202F\u0301α→");
    // A long run magnifies small errors: 0.01 pixel too much per character would be 0.84 pixel
    // over 84 characters, over 12 units of 1/1440 inch.
    const QString line(84, u'A');
    for (const Face& f : faces) {
        SCOPED_TRACE(f.name.toStdString() + (f.bold ? " bold" : "") + (f.italic ? " italic" : ""));
        PictureBox box;
        box.SetFontName(f.name);
        box.SetFontBold(f.bold);
        box.SetFontItalic(f.italic);
        for (int hundredths = 4500; hundredths >= f.step; hundredths -= f.step) {
            const float points = static_cast<float>(hundredths / 100.0);
            box.SetFontSize(points);
            QFont font(f.name);
            font.setPointSizeF(points);
            font.setBold(f.bold);
            font.setItalic(f.italic);
            // Kerning would shift characters by their neighbours, and a line's width would no
            // longer be the sum of its single advances, which the comparison of the long line
            // relies on.
            font.setKerning(false);
            // Points become pixels by the resolution of the paint device, so the reference metrics
            // must name the measuring device; metrics for the screen could use another resolution.
            const QFontMetricsF engine(font, &RetainedImage::MeasureDevice());
            if (hundredths == 4500) {
                // With this system's font configuration the box takes the design advances
                // (advances hinted to whole pixels would turn them off).
                const DesignAdvances design(QFont(font, &RetainedImage::MeasureDevice()),
                                            RetainedImage::MeasureDevice().logicalDpiY());
                ASSERT_TRUE(design.Usable());
            }
            // An assertion ends the test at the first wrong width, which keeps one fault from
            // being reported again for hundreds of sizes and characters.
            for (const QChar c : chars)
                ASSERT_EQ(box.TextWidth(QString(c)), units::ToTwips(engine.horizontalAdvance(c)))
                    << points << " points, U+" << std::hex << static_cast<int>(c.unicode());
            ASSERT_EQ(box.TextWidth(line), units::ToTwips(84 * engine.horizontalAdvance(u'A')))
                << points << " points";
            if (f.name != "Comic Sans MS") {  // which keeps its original's lines (below)
                ASSERT_EQ(box.TextHeight("A"),
                          static_cast<float>(units::ToTwips(engine.lineSpacing())))
                    << points << " points";
            }
        }
    }
}

// Where the font configuration hints advances to whole pixels, the design advances
// would be wrong at every size: the box sees it and measures with the engine. The
// sizes made from a face's one engine still measure and draw as their own engines
// there (the faces' tests, run again in the child).
TEST(PictureBox, AdvancesHintedToWholePixelsAreTheEngines) {
    // The variable marks the process as the child; starting a further child from there could go on
    // without end.
    if (qEnvironmentVariableIsSet("KALVERO0_HINTED_CHILD")) GTEST_SKIP() << "in the child";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile conf(dir.filePath("fonts.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    // The system's configuration is included first, so the same fonts are found, and the hinting
    // rules follow it so that they have the last word.
    conf.write(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
        "  <include ignore_missing=\"no\">/etc/fonts/fonts.conf</include>\n"
        "  <match target=\"font\">\n"
        "    <edit name=\"hinting\" mode=\"assign\"><bool>true</bool></edit>\n"
        "    <edit name=\"hintstyle\" mode=\"assign\"><const>hintfull</const></edit>\n"
        "  </match>\n</fontconfig>\n");
    // Closing writes out what is still buffered; the child could otherwise read an empty or
    // partial file. The temporary directory must also live until the child has ended, since its
    // destructor deletes the file.
    conf.close();
    // Fontconfig loads its configuration once per process, so the setting needs a new process and
    // cannot be switched on in this one.
    const ChildRun run = RunThisBinary(
        "PictureBoxHintedChild.*:FaceSizes.*:PictureBox.CharactersLookAsTheFontDrawsThem:"
        "PictureBox.PiecesLookAsTheFontDrawsThem",
        {{"FONTCONFIG_FILE", conf.fileName()}, {"KALVERO0_HINTED_CHILD", "1"}});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    // The exit code is also zero when tests are skipped or the filter matches none. Skipped tests
    // don't count as passed, so this line proves they ran; adding or removing a test that the
    // filter matches changes the 9.
    EXPECT_TRUE(run.output.contains("[  PASSED  ] 9 tests")) << run.output.toStdString();
}

TEST(PictureBoxHintedChild, UnderFullHinting) {
    if (!qEnvironmentVariableIsSet("KALVERO0_HINTED_CHILD"))
        GTEST_SKIP() << "run by PictureBox.AdvancesHintedToWholePixelsAreTheEngines";
    PictureBox box;
    // Stays true while every advance seen is a whole number of pixels. If the child ignored the
    // configuration, the widths could still agree with the engine's, and this flag is what would
    // reveal it.
    bool wholePixels = true;
    for (const float points : {17.25f, 16.5f, 15.75f, 15.0f}) {
        box.SetFontSize(points);
        QFont font("Comic Sans MS");
        font.setPointSizeF(points);
        font.setKerning(false);
        const QFontMetricsF engine(font, &RetainedImage::MeasureDevice());
        if (points == 17.25f) {
            EXPECT_FALSE(DesignAdvances(QFont(font, &RetainedImage::MeasureDevice()),
                                        RetainedImage::MeasureDevice().logicalDpiY())
                             .Usable());
        }
        for (const QChar c : QString("Aaesorn0")) {
            const double advance = engine.horizontalAdvance(c);
            wholePixels = wholePixels && advance == std::floor(advance);
            EXPECT_EQ(box.TextWidth(QString(c)), units::ToTwips(advance)) << points;
        }
    }
    EXPECT_TRUE(wholePixels);  // the configuration took
}

TEST(PictureBox, PrintMovesThePenByTheWidthAndACarriageReturnBreaksTheLine) {
    PictureBox box;
    box.resize(400, 100);
    // Starting away from zero tells two rules apart: printing goes on from the pen, but a carriage
    // return goes back to 0, not to the 30 where printing began.
    box.SetCurrentX(30);
    box.Print("ab");
    EXPECT_FLOAT_EQ(box.CurrentX(), 30 + box.TextWidth("ab"));
    EXPECT_FLOAT_EQ(box.CurrentY(), 0);
    box.Print("c\rde");
    EXPECT_FLOAT_EQ(box.CurrentX(), box.TextWidth("de"));
    EXPECT_FLOAT_EQ(box.CurrentY(), box.TextHeight("|"));
    box.PrintLine();
    EXPECT_FLOAT_EQ(box.CurrentX(), 0);
    EXPECT_FLOAT_EQ(box.CurrentY(), 2 * box.TextHeight("|"));
    EXPECT_FLOAT_EQ(box.ScaleWidth(), 400 * 15);
}

TEST(PictureBox, ResizingKeepsWhatStillFits) {
    PictureBox box;
    box.SetBackColor(kBack);
    box.resize(100, 30);
    box.Print("Hi");
    const int ink = CountPixels(box.Image(), Dark);
    ASSERT_GT(ink, 0);
    box.resize(200, 60);
    const QImage grown = box.Image();
    // Compared in device-independent pixels, so the check holds at other screen scales as well.
    EXPECT_EQ(grown.deviceIndependentSize().toSize(), QSize(200, 60));
    EXPECT_EQ(CountPixels(grown, Dark), ink);
    // The last pixel lies in the area gained by growing, which must take the background colour
    // too.
    EXPECT_EQ(grown.pixelColor(grown.width() - 1, grown.height() - 1), kBack);

    // Drawing goes on at the new size at once, hidden or not.
    box.SetCurrentX(150 * 15);
    // This spot, 150 pixels across and 30 down, lies outside the first size of 100 by 30, and the
    // next, at 220 and 60, lies outside 200 by 60. Text clipped to an earlier size would go
    // missing. Multiples of 15 are whole pixels, so each copy has the same ink and the total is
    // exactly three times the first.
    box.SetCurrentY(30 * 15);
    box.Print("Hi");
    box.resize(300, 90);
    box.SetCurrentX(220 * 15);
    box.SetCurrentY(60 * 15);
    box.Print("Hi");
    EXPECT_EQ(CountPixels(box.Image(), Dark), 3 * ink);
}

TEST(PictureBox, KeyReleaseGivesTheVirtualKeyCodeAndTheShiftState) {
    // The shift state adds 1 for Shift, 2 for Control and 4 for Alt, so Shift with Alt is 5. The
    // keypad and Meta modifiers add nothing, and a key without a code gives 0.
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int code, shift;
    };
    const Case cases[] = {
        {Qt::Key_End, Qt::ControlModifier, 35, 2},
        {Qt::Key_End, Qt::ControlModifier | Qt::KeypadModifier, 35, 2},  // the keypad's End
        {Qt::Key_End, Qt::ShiftModifier | Qt::AltModifier, 35, 5},
        {Qt::Key_A, Qt::NoModifier, 65, 0},
        {Qt::Key_R, Qt::ShiftModifier | Qt::MetaModifier, 82, 1},
        {Qt::Key_7, Qt::NoModifier, 55, 0},
        {Qt::Key_F1, Qt::NoModifier, 112, 0},
        {Qt::Key_Home, Qt::NoModifier, 36, 0},
        {Qt::Key_Eacute, Qt::NoModifier, 0, 0},
    };
    PictureBox box;
    // No case expects -1, so it shows that the handler did not run. Zero could not do that, as it
    // is what the accented key reports.
    int code = -1, shift = -1;
    box.onKeyUp = [&](int k, int s) {
        code = k;
        shift = s;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        code = shift = -1;
        QKeyEvent release(QEvent::KeyRelease, c.key, c.mods);
        // Delivered directly and handled before the call returns, so the box needs neither to be
        // shown nor to have the focus, and the results can be read at once.
        QApplication::sendEvent(&box, &release);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(shift, c.shift);
    }
    code = -1;
    // The last argument marks the event as an automatic repeat of a key held down.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&box, &repeat);
    EXPECT_EQ(code, -1);  // only the real release counts
}

TEST(PictureBox, CharactersLookAsTheFontDrawsThem) {
    struct Case {
        QString name;
        bool italic, bold, underline;
    };
    const Case cases[] = {
        {"Comic Sans MS", false, false, false},
        {"Comic Sans MS", false, true, true},
        {"Times New Roman", true, false, false},
    };
    const QString text = "Ag,º×°";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        PictureBox box;
        box.resize(200, 40);
        box.SetFontName(c.name);
        box.SetFontSize(14.25f);
        box.SetFontItalic(c.italic);
        box.SetFontBold(c.bold);
        box.SetFontUnderline(c.underline);
        // 150 and 90 units are 10 and 6 pixels, where the reference drawing below starts.
        box.SetCurrentX(150);
        box.SetCurrentY(90);
        // Printing character by character tests the pen as well: a position that strays from the
        // sum of the advances would shift later glyphs and change pixels.
        for (const QChar ch : text) box.Print(QString(ch));
        const QImage drawn = box.Image();

        // The reference must share the picture's size, format, scale and resolution. The dots per
        // metre decide how many pixels a point size becomes, so without them the glyphs could come
        // out at another size.
        QImage expected(drawn.size(), drawn.format());
        expected.setDevicePixelRatio(drawn.devicePixelRatio());
        expected.setDotsPerMeterX(drawn.dotsPerMeterX());
        expected.setDotsPerMeterY(drawn.dotsPerMeterY());
        expected.fill(Qt::white);
        QFont font(c.name);
        font.setPointSizeF(14.25);
        font.setItalic(c.italic);
        font.setBold(c.bold);
        font.setUnderline(c.underline);
        font.setKerning(false);
        {
            QPainter p(&expected);
            p.setFont(font);
            p.setPen(Qt::black);
            const QFontMetricsF fm(font, &expected);
            // The box keeps the line metrics of the original Comic face (below).
            const double ascent =
                c.name == "Comic Sans MS" ? 14.25 * 96 / 72 * 2257 / 2048 : fm.ascent();
            double x = 10;
            for (const QChar ch : text) {
                // drawText takes the baseline, while the box's pen is at the top of the line,
                // hence the ascent. For Comic Sans MS, 14.25 points are 19 pixels and the ascent
                // 19 * 2257 / 2048, about 20.9, which puts the baseline near 26.9.
                p.drawText(QPointF(x, 6 + ascent), QString(ch));
                x += fm.horizontalAdvance(ch);
            }
        }
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differing += drawn.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
        // Two blank images would be equal as well, so some ink is required.
        EXPECT_GT(CountPixels(drawn, Dark), 30);
    }
}

// A piece of several characters (the logo's text, an arrow's two letters) is drawn as
// the font draws it unkerned, at sizes of whole pixels and between them.
TEST(PictureBox, PiecesLookAsTheFontDrawsThem) {
    struct Case {
        QString name;
        bool italic, bold, underline;
        float points;
        QString piece;
    };
    // At 96 dots per inch 15 points are 20 whole pixels and 12.75 are 17, while 9.9 points are
    // 13.2 and 11.1 are 14.8.
    const Case cases[] = {
        {"Comic Sans MS", false, false, false, 9.9f, " kv 2005"},
        {"Comic Sans MS", false, false, false, 15, "AB"},
        {"Comic Sans MS", false, true, false, 12.75f, QString::fromUtf8("Activité 1, 2 ; 3 (×)")},
        {"Comic Sans MS", false, false, true, 15, "R"},
        {"Comic Sans MS", false, false, true, 13.65f, "Rotations"},
        {"Times New Roman", true, false, false, 15, "OA'"},
        {"Times New Roman", false, false, true, 11.1f, QString::fromUtf8("Rotation de 75º")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + " " + c.piece).toStdString());
        PictureBox box;
        box.resize(300, 40);
        box.SetFontName(c.name);
        box.SetFontSize(c.points);
        box.SetFontItalic(c.italic);
        box.SetFontBold(c.bold);
        box.SetFontUnderline(c.underline);
        box.SetCurrentX(150);
        box.SetCurrentY(90);
        // Printed in one call and drawn below in one call, so the spacing inside a piece is
        // compared, not the pen's movement between pieces.
        box.Print(c.piece);
        const QImage drawn = box.Image();

        QImage expected(drawn.size(), drawn.format());
        expected.setDevicePixelRatio(drawn.devicePixelRatio());
        expected.setDotsPerMeterX(drawn.dotsPerMeterX());
        expected.setDotsPerMeterY(drawn.dotsPerMeterY());
        expected.fill(Qt::white);
        QFont font(c.name);
        font.setPointSizeF(c.points);
        font.setItalic(c.italic);
        font.setBold(c.bold);
        font.setUnderline(c.underline);
        font.setKerning(false);
        {
            QPainter p(&expected);
            p.setFont(font);
            p.setPen(Qt::black);
            const QFontMetricsF fm(font, &expected);
            const double ascent =
                c.name == "Comic Sans MS" ? c.points * 96.0 / 72 * 2257 / 2048 : fm.ascent();
            p.drawText(QPointF(10, 6 + ascent), c.piece);
        }
        EXPECT_TRUE(drawn == expected);
        EXPECT_GT(CountPixels(drawn, Dark), 20);
    }
}

// At twice the screen scale the picture has twice the pixels, and every measure
// stays what it is at 96 dots per inch.
TEST(PictureBox, MetricsDoNotDependOnTheScreenScale) {
    if (qEnvironmentVariableIsSet("KALVERO0_SCALE_CHILD")) GTEST_SKIP() << "in the child";
    PictureBox box;
    box.SetFontSize(14.25f);
    // Qt reads the scale factor when the application starts, so another scale needs another
    // process.
    const ChildRun run = RunThisBinary("PictureBoxChild.*",
                                       {{"QT_SCALE_FACTOR", "2"}, {"KALVERO0_SCALE_CHILD", "1"}});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    ASSERT_TRUE(run.output.contains("[  PASSED  ] 1 test")) << run.output.toStdString();
    // Nine significant digits tell any two floats apart, so equal text means equal values. The
    // closing word keeps a number from matching the beginning of a longer one.
    const QString expected = QString("metrics %1 %2 end")
                                 .arg(QString::number(box.TextWidth("Rotation de 75º"), 'g', 9),
                                      QString::number(box.TextHeight("|"), 'g', 9));
    EXPECT_TRUE(run.output.contains(expected)) << expected.toStdString() << "\n"
                                               << run.output.toStdString();
}

TEST(PictureBoxChild, AtTwiceTheScale) {
    if (!qEnvironmentVariableIsSet("KALVERO0_SCALE_CHILD"))
        GTEST_SKIP() << "run by PictureBox.MetricsDoNotDependOnTheScreenScale";
    PictureBox box;
    box.resize(200, 40);
    box.SetFontSize(14.25f);
    // Ends the test at once if the scale did not take effect, since the checks below would then
    // say nothing about it.
    ASSERT_DOUBLE_EQ(box.devicePixelRatioF(), 2.0);
    box.Print("Rotation");
    const QImage image = box.Image();
    EXPECT_EQ(image.size(), QSize(400, 80));
    EXPECT_DOUBLE_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_FLOAT_EQ(box.ScaleWidth(), 3000);
    EXPECT_GT(CountPixels(image, Dark), 100);
    // The underline stays within the line's cell.
    PictureBox underlined;
    underlined.resize(200, 40);
    underlined.SetFontSize(14.25f);
    underlined.SetFontUnderline(true);
    for (const QChar c : QString("Rotation")) underlined.Print(QString(c));
    const QImage drawn = underlined.Image();
    // Height divided by 15 gives pixels at 96 dots per inch, and doubling gives rows at this
    // scale: about 26.5 pixels become 53 rows. Rounding up keeps a partly covered last row inside
    // the cell.
    const int cellRows = qCeil(2 * underlined.TextHeight("|") / 15);
    int inside = 0, below = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (Dark(drawn.pixelColor(x, y))) ++(y < cellRows ? inside : below);
    EXPECT_GT(inside, 100);
    EXPECT_EQ(below, 0);
    // The parent test searches the child's output for this exact text, so the wording, the number
    // format, the font size and the measured strings must match there.
    printf("metrics %s %s end\n",
           QString::number(box.TextWidth("Rotation de 75º"), 'g', 9).toUtf8().constData(),
           QString::number(box.TextHeight("|"), 'g', 9).toUtf8().constData());
}

TEST(PictureBox, ComicLinesKeepTheOriginalFacesHeight) {
    // Its substitute's lines are lower; the layout sizes the boxes in lines of the
    // original face, 2854/2048 of an em high with an ascent of 2257/2048 em.
    PictureBox box;
    box.SetFontSize(12);
    // 12 points are 16 pixels or 240 units, so a line is 240 * 2854 / 2048, about 334.4; the
    // tolerance of 0.5 allows rounding to a whole unit.
    const double em = 12.0 * 96 / 72 * 15;  // in 1/1440 inch
    EXPECT_NEAR(box.TextHeight("|"), em * 2854 / 2048, 0.5);
    box.PrintLine();
    EXPECT_NEAR(box.CurrentY(), em * 2854 / 2048, 0.5);
    box.SetFontName("Times New Roman");  // its own lines, 1.15 em
    // At 1.15 em a Times line is about 276 units, below the limit of about 294, so a box that kept
    // the Comic height for other faces would fail.
    EXPECT_LT(box.TextHeight("|"), em * 2854 / 2048 - 40);
}

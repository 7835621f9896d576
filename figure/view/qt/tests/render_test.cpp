// Writing a figure to a picture file.
#include "figure/view/qt/render.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "figure/view/qt/qt_canvas.h"
#include "figure/view/view_mapping.h"
#include "figures/shipped.h"

namespace {

// Writes shipped figures to picture files in a temporary folder and reads them back, as pixels for
// PNG and as bytes or parsed XML for SVG. The later tests cover refused paths and sizes, the
// parsing of a size and the command that joins path and size. Shipped supplies the figures; its
// load check is an EXPECT, so a failed load marks the test as failed but still returns the figure.
// SvgTexts does the round trip for the SVG tests that look at texts.
kfig::Figure Shipped(int k) {
    kfig::Figure figure;
    std::string error;
    EXPECT_TRUE(figure.Load(figures::ShippedFigureText(k), &error)) << error;
    return figure;
}

TEST(Render, PngAtTheGivenSizeShowsTheFigure) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("figure4.png").toStdString();
    const kfig::Figure figure = Shipped(4);
    std::string error;
    ASSERT_TRUE(kview::RenderFigureToFile(figure, path, 600, 400, &error)) << error;
    const QImage image(QString::fromStdString(path));
    ASSERT_EQ(image.size(), QSize(600, 400));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(229, 229, 229));
    // A is drawn red where the engine puts it.
    const kview::ViewMapping map(figure.Frame(), kview::FromQt(QSizeF(600, 400)));
    // The expected pixel is computed from the figure's frame and the picture's size, so it follows
    // the shipped figure if A is moved there. PointOf is dereferenced unchecked: figure 4 must
    // have a point A.
    const QPointF a = kview::ToQt(map.ToWidget(*figure.PointOf("A")));
    EXPECT_EQ(image.pixelColor(a.toPoint()), QColor(255, 0, 0));
}

TEST(Render, SvgWhenTheNameSaysSo) {
    QTemporaryDir dir;
    // The suffix is in capitals on purpose: the choice of format must ignore case.
    const std::string path = dir.filePath("figure2.SVG").toStdString();
    std::string error;
    ASSERT_TRUE(kview::RenderFigureToFile(Shipped(2), path, 900, 600, &error)) << error;
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 900 600\""));
}

// The texts of an SVG file, or the XML reader's complaint.
std::string SvgTexts(const kfig::Figure& figure, std::string* complaint) {
    // The folder and its contents are deleted when this goes out of scope, so the texts are
    // collected before returning.
    QTemporaryDir dir;
    const std::string path = dir.filePath("f.svg").toStdString();
    std::string error;
    if (!kview::RenderFigureToFile(figure, path, 900, 600, &error)) {
        *complaint = error;
        return {};
    }
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    QString texts;
    // atEnd also turns true after a parse error, so a malformed file ends the loop and hasError
    // tells the two endings apart. Each run of characters gets a bar after it: A followed by B
    // gives "A|B|".
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::Characters)
            texts += xml.text().toString() + QLatin1Char('|');
    if (xml.hasError())
        *complaint =
            xml.errorString().toStdString() + " at line " + std::to_string(xml.lineNumber());
    return texts.toStdString();
}

TEST(Render, SvgReadsAsXmlWhateverTheNamesAndLabels) {
    for (int k = 1; k <= 8; ++k) {
        // Fresh for each figure, because SvgTexts writes to it only on failure.
        std::string complaint;
        SvgTexts(Shipped(k), &complaint);
        EXPECT_EQ(complaint, "") << "figure " << k;
    }
    // Every character a name may hold, and labels full of markup characters and of
    // characters XML allows nowhere (drawn as U+FFFD, in a text of its own: the font
    // changes).
    std::string text(figures::ShippedFigureText(2));
    // ASSERT_NE returns from the lambda alone, and compiles here only because the lambda returns
    // void.
    const auto replace = [&](std::string_view from, std::string_view to) {
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace("A la place de S, afficher: C", "A la place de A, afficher: <&>\"' ]]> --");
    replace("A la place de T, afficher: D", "A la place de B, afficher: x\xEF\xBF\xBEy");
    kfig::Figure figure;
    std::string error;
    ASSERT_TRUE(figure.Load(text, &error)) << error;
    ASSERT_TRUE(
        figure.ApplyFigureLines("Aa'\"09 point libre\r\n"
                                "Zz\xC3\xA9\xC3\xA8\xC3\xA0\xC3\xB4 point libre",
                                &error))
        << error;
    std::string complaint;
    const std::string texts = SvgTexts(figure, &complaint);
    EXPECT_EQ(complaint, "");
    // The bars on both sides make each match a whole text, not part of a longer one. The reader
    // has already resolved the entities, so the markup characters are searched for as themselves.
    for (const char* shown :
         {"|<&>\"' ]]> --|", "|\xEF\xBF\xBD|", "|Aa'\"09|", "|Zz\xC3\xA9\xC3\xA8\xC3\xA0\xC3\xB4|"})
        EXPECT_NE(texts.find(shown), std::string::npos) << shown << " in " << texts;
}

TEST(Render, RefusesWhatItCannotWrite) {
    const kfig::Figure figure = Shipped(2);
    std::string error;
    EXPECT_FALSE(kview::RenderFigureToFile(figure, "/no/such/folder/f.png", 900, 600, &error));
    EXPECT_NE(error.find("/no/such/folder/f.png"), std::string::npos);
    EXPECT_FALSE(kview::RenderFigureToFile(figure, "/no/such/folder/f.svg", 900, 600, &error));
    EXPECT_FALSE(kview::RenderFigureToFile(figure, "f.png", 0, 600, &error));
    EXPECT_NE(error.find("0x600"), std::string::npos);
}

// Both ends of the accepted range are tried: 1 and 10000 pass, 0 and 10001 are refused.
TEST(Render, SizeOption) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    } cases[] = {
        {"900x600", true, 900, 600}, {"1x1", true, 1, 1},     {"10000x20", true, 10000, 20},
        {"900", false, 0, 0},        {"x600", false, 0, 0},   {"900x", false, 0, 0},
        {"0x600", false, 0, 0},      {"-9x600", false, 0, 0}, {"900x600px", false, 0, 0},
        {"10001x5", false, 0, 0},    {"", false, 0, 0},       {"9 x6", false, 0, 0},
    };
    for (const Case& c : cases) {
        // No accepted size is negative, so -1 shows whether a refused text left the outputs alone.
        int w = -1, h = -1;
        std::string error;
        EXPECT_EQ(kview::ParseRenderSize(c.text, &w, &h, &error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        } else {
            EXPECT_FALSE(error.empty()) << c.text;
            EXPECT_EQ(w, -1);  // untouched
        }
    }
}

TEST(Render, CommandArguments) {
    const kfig::Figure figure = Shipped(1);
    QTemporaryDir dir;
    const std::string path = dir.filePath("f1.png").toStdString();
    // Status 2 means arguments that cannot be understood, 1 a picture that could not be written, 0
    // success. The size may be left out: the path alone gets as far as writing and fails with 1.
    struct Case {
        std::string args;
        int status;
    } cases[] = {
        {"", 2},
        {"   ", 2},
        {path + " 900x600 extra", 2},  // the last word must be the size
        {path + " big", 2},
        {"/no/such/folder/f.png", 1},
        {"  " + path + "   300x200 ", 0},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(kview::RunRenderCommand(figure, c.args, &message), c.status) << message;
        EXPECT_FALSE(message.empty());
    }
    // Only the last case writes this file, so its size shows that the extra spaces around path and
    // size were skipped.
    EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(300, 200));
}

}  // namespace

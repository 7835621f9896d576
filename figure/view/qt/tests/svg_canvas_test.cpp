// The view's own SVG writer against the desktop's (Qt's SVG writer over the same
// painter): the same shapes, in the same order, with the names where Qt puts them,
// for every shipped figure as shipped and with everything shown.
#include "figure/view/svg_canvas.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>

#include "figure/view/font_file_measure.h"
#include "figure/view/qt/qt_canvas.h"
#include "figure/view/qt/render.h"
#include "figure/view/render_request.h"
#include "figures/shipped.h"

namespace {

// Kinds other than circle and text keep values empty, so for them the comparison covers only the
// kind and the place in the order.
struct Element {
    std::string kind;            // polyline, path, circle, ellipse, rect, text
    std::vector<double> values;  // circle: cx cy r; text: x y
    std::string text;
};

// The drawing elements of an SVG document in order (clip rectangles left out), or
// the XML reader's complaint.
std::vector<Element> Elements(const QByteArray& svg, std::string* complaint) {
    std::vector<Element> out;
    QXmlStreamReader xml(svg);
    // Shapes inside a clipPath element set the bounds of a clip and paint nothing. Counting the
    // depth keeps them out until the matching end tag, which is why end tags are looked at before
    // everything but start tags is skipped.
    int in_clip = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        const std::string name = xml.name().toString().toStdString();
        if (token == QXmlStreamReader::EndElement && name == "clipPath") --in_clip;
        if (token != QXmlStreamReader::StartElement) continue;
        if (name == "clipPath") ++in_clip;
        if (in_clip || (name != "polyline" && name != "path" && name != "circle" &&
                        name != "ellipse" && name != "rect" && name != "text"))
            continue;
        Element e{name, {}, {}};
        const auto number = [&](const char* attribute) {
            e.values.push_back(xml.attributes().value(QLatin1String(attribute)).toDouble());
        };
        if (name == "circle") number("cx"), number("cy"), number("r");
        if (name == "text") {
            number("x"), number("y");
            // The attributes have to be read first: readElementText moves the reader on to the end
            // tag, and the start tag's attributes are gone by then.
            e.text = xml.readElementText().toStdString();
        }
        out.push_back(std::move(e));
    }
    // On success the complaint is left as it was, so callers pass an empty string and compare it
    // with "" afterwards.
    if (xml.hasError())
        *complaint =
            xml.errorString().toStdString() + " at line " + std::to_string(xml.lineNumber());
    return out;
}

kfig::Figure Shipped(int k, bool revealed) {
    kfig::Figure figure;
    std::string error;
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value, which does not
    // compile in a function that returns a figure.
    EXPECT_TRUE(figure.Load(figures::ShippedFigureText(k), &error)) << error;
    if (!revealed) return figure;
    // Every hidden object shown.
    const std::string text = figure.FigureText(), hidden = ", non dessiné";
    // Collects only the lines that change, each without its ending that hides the object, and
    // hands them to the engine together.
    std::string lines;
    for (std::size_t start = 0; start < text.size();) {
        // For a last line without a line break, find gives npos and the minimum makes it the end
        // of the text. The start then moves past the size and ends the loop.
        std::size_t end = std::min(text.find("\r\n", start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 2;
        // rfind with position 0 tests for the prefix only. The length test has to come before the
        // compare, whose start would wrap round below zero on a line shorter than the ending.
        if (line.rfind("   Objet dessinable ", 0) == 0 && line.size() > hidden.size() &&
            line.compare(line.size() - hidden.size(), hidden.size(), hidden) == 0)
            lines += line.substr(0, line.size() - hidden.size()) + "\r\n";
    }
    EXPECT_TRUE(figure.ApplyFigureLines(lines, &error)) << error;
    return figure;
}

// The temporary folder goes away with its object on return, so the whole file is read into memory
// first. A file that cannot be opened gives an empty array.
QByteArray QtSvg(const kfig::Figure& figure, int width, int height) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("f.svg").toStdString();
    std::string error;
    EXPECT_TRUE(kview::RenderFigureToFile(figure, path, width, height, &error)) << error;
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SvgCanvas, DrawsWhatQtsSvgWriterDrawsForEveryFigure) {
    const kview::FontFileMeasure measure;
    std::string error;
    // Names are placed by the measured widths of this font, so without it the comparison could
    // only fail in confusing ways; the test stops here with the reason.
    ASSERT_TRUE(measure.CanMeasure(kview::Font{"Liberation Sans", 17}, &error)) << error;
    for (const bool revealed : {false, true}) {
        for (int k = 1; k <= 8; ++k) {
            // One size in the 3:2 shape of the design area and one that is taller. With the
            // default frame, 500x420 gives 500 / 15 = 33.3 pixels a unit, so places fall between
            // whole pixels and there is spare room above and below.
            for (const auto& [w, h] : {std::pair{900, 600}, std::pair{500, 420}}) {
                SCOPED_TRACE("figure " + std::to_string(k) + (revealed ? ", revealed, " : ", ") +
                             std::to_string(w) + "x" + std::to_string(h));
                const kfig::Figure figure = Shipped(k, revealed);
                std::string qt_complaint, complaint;
                const auto want = Elements(QtSvg(figure, w, h), &qt_complaint);
                const std::string ours = kview::FigureSvg(figure, w, h, measure);
                const auto got = Elements(QByteArray::fromStdString(ours), &complaint);
                ASSERT_EQ(qt_complaint, "");
                ASSERT_EQ(complaint, "");
                // ASSERT here and on the values below, because the loops index both lists by the
                // length of one.
                ASSERT_EQ(got.size(), want.size());
                for (std::size_t i = 0; i < got.size(); ++i) {
                    EXPECT_EQ(got[i].kind, want[i].kind) << "element " << i;
                    EXPECT_EQ(got[i].text, want[i].text) << "element " << i;
                    ASSERT_EQ(got[i].values.size(), want[i].values.size());
                    for (std::size_t v = 0; v < got[i].values.size(); ++v)
                        // Qt's writer places a text on 64ths of a pixel.
                        EXPECT_NEAR(got[i].values[v], want[i].values[v], 1.0 / 64 + 0.001)
                            << got[i].kind << " " << i << " " << got[i].text;
                }
            }
        }
    }
}

TEST(SvgCanvas, ReadsAsXmlWhateverTheNames) {
    std::string text(figures::ShippedFigureText(2));
    const std::string from = "A la place de S, afficher: C";
    // The figure's text must contain this line: otherwise find gives npos and replace throws
    // std::out_of_range.
    text.replace(text.find(from), from.size(),
                 "A la place de A, afficher: <&>\"' ]]> x\xEF\xBF\xBEy");
    kfig::Figure figure;
    std::string error;
    ASSERT_TRUE(figure.Load(text, &error)) << error;
    const kview::FontFileMeasure measure;
    std::string complaint;
    const auto elements = Elements(
        QByteArray::fromStdString(kview::FigureSvg(figure, 900, 600, measure)), &complaint);
    EXPECT_EQ(complaint, "");
    std::string texts;
    for (const auto& e : elements) texts += e.text + "|";
    // The new name holds XML's special characters and U+FFFE, which XML 1.0 does not allow even
    // when escaped. It must read back unchanged but for U+FFFD in that one's place. The bars on
    // both sides show that it is the whole of one text element.
    EXPECT_NE(texts.find("|<&>\"' ]]> x\xEF\xBF\xBDy|"), std::string::npos) << texts;
}

// A clip, an arc, a dashed and a translucent stroke: what no shipped figure holds
// as shipped.
TEST(SvgCanvas, ClipsArcsAndPens) {
    const kview::FontFileMeasure measure;
    kview::SvgCanvas canvas(kview::Size{100, 80}, measure);
    // Two clips, one inside the other, each opened by Save and ended by its Restore. The arc is
    // drawn under both, the ellipse only under the outer one.
    canvas.Save();
    canvas.ClipRect(kview::Rect(10, 10, 50, 40));
    canvas.Save();
    canvas.ClipRect(kview::Rect(0, 0, 30, 30));
    kview::Pen pen{kview::Color{0, 0, 255, 128}, 2};
    pen.dash = 4, pen.gap = 2;
    canvas.StrokeArc(kview::Rect(0, 0, 40, 40), 0, 90, pen);
    canvas.Restore();
    canvas.SetAntialiasing(false);
    canvas.FillEllipse(kview::Rect(0, 0, 40, 20), kview::Color{255, 0, 0, 255});
    canvas.Restore();
    const std::string svg = canvas.Document();
    // A quarter counter-clockwise on the screen from 3 o'clock: from (40, 20) up to (20, 0).
    EXPECT_NE(svg.find("d=\"M40,20 A20,20 0 0,0 20,0\""), std::string::npos) << svg;
    // An alpha of 128 is written as 128 / 255 = 0.502.
    EXPECT_NE(svg.find("stroke=\"#0000ff\" stroke-opacity=\"0.502\" stroke-width=\"2\""),
              std::string::npos);
    // The lengths come out as given to the pen and are not multiplied by its width of 2.
    EXPECT_NE(svg.find("stroke-dasharray=\"4,2\""), std::string::npos);
    // A single closing group between the ellipse and the end of the document shows that the inner
    // clip's group was closed before it. The rectangle 40 by 20 at the origin gives the centre
    // (20, 10) and the radii 20 and 10.
    EXPECT_NE(svg.find("<ellipse cx=\"20\" cy=\"10\" rx=\"20\" ry=\"10\" fill=\"#ff0000\" "
                       "stroke=\"none\" shape-rendering=\"crispEdges\"/>\n</g>\n</svg>"),
              std::string::npos)
        << "the ellipse in the first clip only: " << svg;
    std::string complaint;
    Elements(QByteArray::fromStdString(svg), &complaint);
    EXPECT_EQ(complaint, "");
}

TEST(SvgCanvas, TheNodeRenderCommand) {
    kfig::Figure figure;
    std::string error;
    ASSERT_TRUE(figure.Load(figures::ShippedFigureText(3), &error)) << error;
    QTemporaryDir dir;
    // Capitals in the ending, so the last case also shows that the case of the letters does not
    // matter.
    const std::string svg = dir.filePath("f.SVG").toStdString();
    // Status 2 stands for a request that cannot be read, 1 for one that is refused or cannot be
    // written, 0 for a written picture. The message is matched by a part of it.
    const struct {
        std::string args;
        int status;
        const char* message;
    } cases[] = {
        {"", 2, "usage: render PATH"},
        {svg + " 0x600", 2, "WIDTHxHEIGHT"},
        {dir.filePath("f.png").toStdString(), 1, "SVG pictures only"},
        {"/no/such/folder/f.svg", 1, "cannot write /no/such/folder/f.svg"},
        {svg + " 300x200", 0, "wrote "},
    };
    for (const auto& c : cases) {
        std::string message;
        EXPECT_EQ(kview::RunSvgRenderCommand(figure, c.args, &message), c.status) << c.args;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    // The refusal has to come before the file is opened, or an empty one would be left behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("f.png")));
    QFile file(QString::fromStdString(svg));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("viewBox=\"0 0 300 200\""));
}

}  // namespace

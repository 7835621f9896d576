#include "figure/view/qt/render.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <charconv>
#include <memory>

#include "figure/engine/escape.h"
#include "figure/view/qt/qt_canvas.h"
#include "figure/view/qt/scene_image.h"
#include "figure/view/scene_painter.h"

namespace kview {
namespace {

constexpr int kMaxRenderSide = 10000;

bool EndsWithSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return tail == ".svg";
}

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// The SVG writer escapes the markup characters of the texts it writes ("<", "&", ...)
// but not the characters XML allows nowhere (control bytes, U+FFFE, U+FFFF): those
// are drawn as U+FFFD, as a byte that is not UTF-8 is, so that the file always reads.
std::string XmlText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t len = kfig::Utf8SequenceAt(text, i, c);
        const bool allowed = len > 0 && (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') &&
                             c != 0xFFFE && c != 0xFFFF;
        if (allowed)
            out.append(text.substr(i, len));
        else
            out += "\xEF\xBF\xBD";
        i += std::max<std::size_t>(len, 1);
    }
    return out;
}

kfig::Scene XmlSafe(kfig::Scene scene) {
    for (auto& shape : scene.shapes)
        for (auto& run : shape.label) run.text = XmlText(run.text);
    return scene;
}

}  // namespace

bool RenderFigureToFile(const kfig::Figure& figure, const std::string& path, int width, int height,
                        std::string* error, QColor background) {
    if (!QGuiApplication::instance()) {
        SetError(error, "drawing a figure needs a QGuiApplication");
        return false;
    }
    if (width < 1 || height < 1 || width > kMaxRenderSide || height > kMaxRenderSide) {
        SetError(error, "the picture size must be 1 to " + std::to_string(kMaxRenderSide) +
                            " pixels each way, not " + std::to_string(width) + "x" +
                            std::to_string(height));
        return false;
    }
    if (path.empty()) {
        SetError(error, "no file name given");
        return false;
    }
    const kfig::Scene scene = figure.BuildScene();
    const QString file = QString::fromStdString(path);
    if (EndsWithSvg(path)) {
        // Opened here, so that a file that cannot be written is refused with the
        // message below rather than a warning of the SVG writer.
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            SetError(error, "cannot write " + path);
            return false;
        }
        QSvgGenerator svg;
        svg.setOutputDevice(&out);
        svg.setSize(QSize(width, height));
        svg.setViewBox(QRect(0, 0, width, height));
        svg.setResolution(96);
        svg.setTitle(QStringLiteral("Figure"));
        QPainter painter;
        if (!painter.begin(&svg)) {
            SetError(error, "cannot write " + path);
            return false;
        }
        painter.fillRect(QRect(0, 0, width, height), background);
        QtCanvas canvas(painter, 1.0, &SharedTextMeasure());
        PaintScene(canvas, XmlSafe(scene),
                   ViewMapping(figure.Frame(), Size{1.0 * width, 1.0 * height}));
        painter.end();
        return true;
    }
    kfig::Scene framed = scene;
    framed.frame = figure.Frame();
    const QImage image = RenderSceneImage(framed, QSize(width, height), background);
    if (!image.save(file, "PNG")) {
        SetError(error, "cannot write " + path);
        return false;
    }
    return true;
}

bool ParseRenderSize(std::string_view text, int* width, int* height, std::string* error) {
    const auto x = text.find('x');
    int w = 0, h = 0;
    bool ok = x != std::string_view::npos && x > 0 && x + 1 < text.size();
    if (ok) {
        const char* begin = text.data();
        const auto rw = std::from_chars(begin, begin + x, w);
        const auto rh = std::from_chars(begin + x + 1, begin + text.size(), h);
        ok = rw.ec == std::errc() && rw.ptr == begin + x && rh.ec == std::errc() &&
             rh.ptr == begin + text.size() && w >= 1 && h >= 1 && w <= kMaxRenderSide &&
             h <= kMaxRenderSide;
    }
    if (!ok) {
        SetError(error, "a picture size reads WIDTHxHEIGHT, 1 to " +
                            std::to_string(kMaxRenderSide) +
                            " pixels each way (as 900x600), not '" + std::string(text) + "'");
        return false;
    }
    *width = w;
    *height = h;
    return true;
}

int RunRenderCommand(const kfig::Figure& figure, std::string_view args, std::string* message) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!args.empty() && blank(args.front())) args.remove_prefix(1);
    while (!args.empty() && blank(args.back())) args.remove_suffix(1);
    if (args.empty()) {
        SetError(message,
                 "usage: render PATH [WIDTHxHEIGHT] (PATH ending in .svg for SVG, else PNG)");
        return 2;
    }
    std::string_view path = args;
    int width = kDefaultRenderWidth, height = kDefaultRenderHeight;
    const auto last = std::find_if(args.rbegin(), args.rend(), blank);
    if (last != args.rend()) {
        const std::size_t at = static_cast<std::size_t>(args.rend() - last) - 1;
        if (!ParseRenderSize(args.substr(at + 1), &width, &height, message)) return 2;
        path = args.substr(0, at);
        while (!path.empty() && blank(path.back())) path.remove_suffix(1);
    }
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "kalvero0-figure";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    const std::string file(path);
    if (!RenderFigureToFile(figure, file, width, height, message)) return 1;
    SetError(message,
             "wrote " + file + " (" + std::to_string(width) + "x" + std::to_string(height) + ")");
    return 0;
}

}  // namespace kview

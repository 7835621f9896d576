/*
 * Refuses a request it cannot draw, then writes the figure along one of two paths: an SVG path
 * paints the scene on a QPainter over a QSvgGenerator, any other path gets a PNG saved from an
 * image. The command entry reads its arguments, makes sure an application object exists for the
 * fonts, and hands over to the file writer. Failures travel back as a message in the caller's
 * string beside the return value. The application must exist before any drawing, and one made here
 * lives until the command returns.
 */
#include "figure/view/qt/render.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <memory>

#include "figure/view/qt/qt_canvas.h"
#include "figure/view/qt/scene_image.h"
#include "figure/view/scene_painter.h"
#include "figure/view/svg_canvas.h"

namespace kview {
namespace {

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

}  // namespace

bool RenderFigureToFile(const kfig::Figure& figure, const std::string& path, int width, int height,
                        std::string* error, QColor background) {
    if (!QGuiApplication::instance()) {
        SetError(error, "drawing a figure needs a QGuiApplication");
        return false;
    }
    // Both bounds are included: 1 and kMaxRenderSide pass, while 0 is refused before a scene is
    // built or a file opened.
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
    if (IsSvgPath(path)) {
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
        // The generator states its size in millimetres from this resolution: 900 units at 96 to
        // the inch are about 238 mm, or 900 CSS pixels.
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
        // The SVG text is written out when painting ends, so this comes while `svg` and `out`
        // still exist.
        painter.end();
        return true;
    }
    kfig::Scene framed = scene;
    // RenderSceneImage maps by the scene's own frame, so the figure's frame is put there to match
    // the mapping of the SVG path.
    framed.frame = figure.Frame();
    const QImage image = RenderSceneImage(framed, QSize(width, height), background);
    if (!image.save(file, "PNG")) {
        SetError(error, "cannot write " + path);
        return false;
    }
    return true;
}

int RunRenderCommand(const kfig::Figure& figure, std::string_view args, std::string* message) {
    RenderRequest request;
    if (!ReadRenderRequest(args, &request, message)) return 2;
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps references to argc and argv for its whole life, hence the static
        // storage.
        static int argc = 1;
        static char name[] = "kalvero0-figure";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    const std::string& file = request.path;
    const int width = request.width, height = request.height;
    if (!RenderFigureToFile(figure, file, width, height, message)) return 1;
    SetError(message,
             "wrote " + file + " (" + std::to_string(width) + "x" + std::to_string(height) + ")");
    return 0;
}

}  // namespace kview

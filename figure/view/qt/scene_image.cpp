/*
 * Paints a scene over a plain background in an image, fitting the scene's own frame to the logical
 * size; a ratio of zero or less counts as 1.
 */
#include "figure/view/qt/scene_image.h"

#include <QPainter>
#include <cmath>

#include "figure/view/qt/qt_canvas.h"
#include "figure/view/scene_painter.h"
#include "figure/view/view_mapping.h"

namespace kview {

QImage RenderSceneImage(const kfig::Scene& scene, QSize size, QColor background,
                        double devicePixelRatio) {
    const double dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage image(QSize(static_cast<int>(std::lround(size.width() * dpr)),
                       static_cast<int>(std::lround(size.height() * dpr))),
                 QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, so that it works in logical pixels: 900x600 at 1.25 gives
    // 1125x750 device pixels.
    image.setDevicePixelRatio(dpr);
    image.fill(background);
    QPainter painter(&image);
    QtCanvas canvas(painter, dpr, &SharedTextMeasure());
    PaintScene(canvas, scene, ViewMapping(scene.frame, FromQt(QSizeF(size))));
    return image;
}

}  // namespace kview

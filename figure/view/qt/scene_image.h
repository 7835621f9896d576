#pragma once
// A scene drawn into a QImage by the view's painter, through the Qt canvas: the
// picture files of the command line and the tests' reference pictures.
#include <QColor>
#include <QImage>
#include <QSize>

#include "figure/engine/scene.h"

namespace kview {

// The scene drawn over `background` into an image of `size` logical pixels.
QImage RenderSceneImage(const kfig::Scene& scene, QSize size, QColor background,
                        double devicePixelRatio = 1.0);

}  // namespace kview

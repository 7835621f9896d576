#pragma once
// Writing a figure to a picture file, for the command-line tool's `render` command
// (the README's pictures, tests): the figure as it stands, drawn by the same
// painter as the widget, over the figures' background colour.
// Needs a QGuiApplication (the offscreen platform will do) for the fonts.
#include <QColor>
#include <string>
#include <string_view>

#include "figure/engine/figure.h"
#include "figure/view/render_request.h"  // the size and the arguments, as they read

namespace kview {

// SVG when `path` ends in ".svg" (any case), PNG otherwise; `width` × `height`
// pixels. false, with a message in `error`, when it cannot be written.
bool RenderFigureToFile(const kfig::Figure& figure, const std::string& path, int width, int height,
                        std::string* error, QColor background = QColor(229, 229, 229));

// The command-line tool's "render PATH [WIDTHxHEIGHT]": writes `figure` to PATH,
// 900x600 unless a size is given. `args` is the text after the command's name;
// when it has more than one word, the last is the size. Starts an offscreen
// QGuiApplication when there is none, so that only this command needs one.
// Returns 0 when written, 1 when it could not be, 2 on wrong arguments, with a
// message for the user in `message` (the file written, or what went wrong).
int RunRenderCommand(const kfig::Figure& figure, std::string_view args, std::string* message);

}  // namespace kview

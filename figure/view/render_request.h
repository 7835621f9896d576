#pragma once
// kalvero0-figure's "render PATH [WIDTHxHEIGHT]" as it reads, for every host that
// writes picture files (the desktop's through Qt, qt/render.h; Node's as SVG,
// svg_canvas.h).
#include <string>
#include <string_view>

#include "figure/engine/figure.h"

namespace kview {

inline constexpr int kDefaultRenderWidth = 900;  // a figure's size in a 1920×1080 window
inline constexpr int kDefaultRenderHeight = 600;
inline constexpr int kMaxRenderSide = 10000;

struct RenderRequest {
    std::string path;
    int width = kDefaultRenderWidth;
    int height = kDefaultRenderHeight;
};

// Reads a size written "900x600" (1 to 10000 pixels each way); false, with a
// message in `error`, otherwise.
bool ParseRenderSize(std::string_view text, int* width, int* height, std::string* error);

// `args` is the text after the command's name; when it has more than one word, the
// last is the size. false, with the message for the user, on wrong arguments.
bool ReadRenderRequest(std::string_view args, RenderRequest* request, std::string* error);

// Whether `path` names an SVG file (it ends in ".svg", any case).
bool IsSvgPath(std::string_view path);

// Node's "render": SVG through SvgCanvas, with the names measured from Debian's
// Liberation files. Returns 0 when written, 1 when it could not be (a PNG asked for
// included: only the desktop writes those), 2 on wrong arguments, with a message in
// `message` (the file written, or what went wrong).
int RunSvgRenderCommand(const kfig::Figure& figure, std::string_view args, std::string* message);

}  // namespace kview

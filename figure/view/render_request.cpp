/*
 * Turns the argument text of a render command into a path and a size, and writes the figure there
 * as SVG. RunSvgRenderCommand lets ReadRenderRequest split the text, which passes a size at the
 * end to ParseRenderSize. It then checks the path's ending and the font before it opens the file,
 * so a request refused by these checks leaves an existing picture untouched. Results are handed
 * out only on success.
 */
#include "figure/view/render_request.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "figure/view/font_file_measure.h"
#include "figure/view/label_placement.h"
#include "figure/view/svg_canvas.h"

namespace kview {
namespace {

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

}  // namespace

bool ParseRenderSize(std::string_view text, int* width, int* height, std::string* error) {
    const auto x = text.find('x');
    int w = 0, h = 0;
    // The x needs something on both sides, so "x600" and "900x" are turned away before any number
    // is read.
    bool ok = x != std::string_view::npos && x > 0 && x + 1 < text.size();
    if (ok) {
        const char* begin = text.data();
        const auto rw = std::from_chars(begin, begin + x, w);
        const auto rh = std::from_chars(begin + x + 1, begin + text.size(), h);
        // Each number must use up its side completely: "900x600px" fails because reading stops at
        // the p. A number too large for an int fails through its error code.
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

bool ReadRenderRequest(std::string_view args, RenderRequest* request, std::string* error) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!args.empty() && blank(args.front())) args.remove_prefix(1);
    while (!args.empty() && blank(args.back())) args.remove_suffix(1);
    if (args.empty()) {
        SetError(error,
                 "usage: render PATH [WIDTHxHEIGHT] (PATH ending in .svg for SVG, else PNG)");
        return false;
    }
    // Its own defaults give the size when none is written, and the caller's request stays
    // unchanged if reading fails.
    RenderRequest r;
    std::string_view path = args;
    const auto last = std::find_if(args.rbegin(), args.rend(), blank);
    if (last != args.rend()) {
        // The index of the last blank: in "a.svg 9x9" the distance is 6, so it is 5. What follows
        // is always read as a size, so a path with blanks in it needs a size after it.
        const std::size_t at = static_cast<std::size_t>(args.rend() - last) - 1;
        if (!ParseRenderSize(args.substr(at + 1), &r.width, &r.height, error)) return false;
        path = args.substr(0, at);
        while (!path.empty() && blank(path.back())) path.remove_suffix(1);
    }
    r.path = std::string(path);
    *request = std::move(r);
    return true;
}

bool IsSvgPath(std::string_view path) {
    if (path.size() < 4) return false;
    std::string tail(path.substr(path.size() - 4));
    for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return tail == ".svg";
}

int RunSvgRenderCommand(const kfig::Figure& figure, std::string_view args, std::string* message) {
    RenderRequest r;
    if (!ReadRenderRequest(args, &r, message)) return 2;
    if (!IsSvgPath(r.path)) {
        SetError(message,
                 "this kalvero0-figure writes SVG pictures only (a PATH ending in .svg): '" +
                     r.path + "' would be a PNG, which the desktop's kalvero0-figure writes");
        return 1;
    }
    // Made on the first request that gets this far and kept for later ones.
    static const FontFileMeasure measure;
    if (!measure.CanMeasure(NameFont(1, 1), message)) return 1;
    std::ofstream out(r.path, std::ios::binary | std::ios::trunc);
    if (!out) {
        SetError(message, "cannot write " + r.path);
        return 1;
    }
    out << FigureSvg(figure, r.width, r.height, measure);
    // Closing writes out what is still buffered, so a failure such as a full disk shows in the
    // check that follows and is not reported as written.
    out.close();
    if (!out) {
        SetError(message, "cannot write " + r.path);
        return 1;
    }
    SetError(message, "wrote " + r.path + " (" + std::to_string(r.width) + "x" +
                          std::to_string(r.height) + ")");
    return 0;
}

}  // namespace kview

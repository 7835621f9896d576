/*
 * Draws a tool's marks, its preview and its numbered candidates on a canvas. Places come from the
 * tool in figure coordinates and are converted by the host; radii and offsets are added afterwards
 * in pixels, so the marks keep their size whatever the figure's scale. Save and Restore enclose it
 * all, so the antialiasing switch does not leak into later drawing.
 */
#include "figure/tools/tool_overlay.h"

#include <string>

#include "figure/tools/tool.h"
#include "figure/view/canvas.h"
#include "figure/view/tool_host.h"

namespace ktools {
namespace {

constexpr kview::Color kMarkColor{255, 128, 0};
constexpr kview::Color kCandidateColor{0, 96, 224};

kview::Pen MarkPen(kview::Color color, double width) {
    kview::Pen pen;
    pen.color = color;
    pen.width = width;
    pen.cap = kview::LineCap::Square;
    pen.join = kview::LineJoin::Bevel;
    return pen;
}

// The circle of `radius` pixels around `at`.
kview::Rect Ring(kview::Point at, double radius) {
    return {at.x - radius, at.y - radius, 2 * radius, 2 * radius};
}

}  // namespace

void PaintToolOverlay(kview::Canvas& canvas, const Tool& tool, const ToolHost& host) {
    canvas.Save();
    canvas.SetAntialiasing(true);
    const kview::Pen mark = MarkPen(kMarkColor, 2.5);
    for (const kfig::Vec2& p : tool.Marks()) canvas.StrokeEllipse(Ring(host.ToWidget(p), 8), mark);
    if (auto preview = tool.Preview()) {
        // Where the new point will be: a dashed ring and a cross.
        const kview::Point at = host.ToWidget(*preview);
        kview::Pen dashed = MarkPen(kMarkColor, 1.5);
        // Pen takes dash and gap as lengths in pixels, not as multiples of the width: a width of
        // 1.5 gives 6 drawn and 3 left.
        dashed.dash = 4 * dashed.width;
        dashed.gap = 2 * dashed.width;
        canvas.StrokeEllipse(Ring(at, 8), dashed);
        canvas.StrokeLine(at + kview::Point{-4, -4}, at + kview::Point{4, 4}, dashed);
        canvas.StrokeLine(at + kview::Point{-4, 4}, at + kview::Point{4, -4}, dashed);
    }
    const auto candidates = tool.Candidates();
    const kview::Pen candidate = MarkPen(kCandidateColor, 2);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const kview::Point at = host.ToWidget(candidates[i]);
        canvas.StrokeEllipse(Ring(at, 9), candidate);
        // In the host's own interface face.
        canvas.DrawText(at + kview::Point{10, -10}, std::to_string(i + 1), kview::Font{},
                        kCandidateColor);
    }
    canvas.Restore();
}

}  // namespace ktools

#include "figure/tools/tool_overlay.h"

#include <string>

#include "figure/tools/tool.h"
#include "figure/view/canvas.h"
#include "figure/view/tool_host.h"

namespace {

constexpr kview::Color kInputColor{255, 128, 0};
constexpr kview::Color kChoiceColor{0, 96, 224};

kview::Rect Around(kview::Point c, double r) {
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

kview::Pen PenOf(kview::Color color, double width) {
    kview::Pen pen;
    pen.color = color;
    pen.width = width;
    pen.cap = kview::LineCap::Square;
    pen.join = kview::LineJoin::Bevel;
    return pen;
}

}  // namespace

void PaintToolOverlay(kview::Canvas& canvas, const ktools::Tool& tool, const ToolHost& host) {
    canvas.Save();
    canvas.SetAntialiasing(true);
    const kview::Pen ring = PenOf(kInputColor, 2.5);
    for (const kfig::Vec2& p : tool.Marks())
        canvas.StrokeEllipse(Around(host.ToWidget(p), 8), ring);
    if (auto preview = tool.Preview()) {
        // Where the new point will be: a dashed ring and a cross.
        const kview::Point at = host.ToWidget(*preview);
        kview::Pen dashed = PenOf(kInputColor, 1.5);
        dashed.dash = 4 * 1.5;
        dashed.gap = 2 * 1.5;
        canvas.StrokeEllipse(Around(at, 8), dashed);
        canvas.StrokeLine(at + kview::Point{-4, -4}, at + kview::Point{4, 4}, dashed);
        canvas.StrokeLine(at + kview::Point{-4, 4}, at + kview::Point{4, -4}, dashed);
    }
    auto candidates = tool.Candidates();
    const kview::Pen choice = PenOf(kChoiceColor, 2);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const kview::Point at = host.ToWidget(candidates[i]);
        canvas.StrokeEllipse(Around(at, 9), choice);
        canvas.DrawText(at + kview::Point{10, -10}, std::to_string(i + 1), kview::Font{},
                        kChoiceColor);
    }
    canvas.Restore();
}

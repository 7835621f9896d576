/*
 * Keeps one figure's engine, cached scene, tool layer and drag state in step with the events a
 * host sends. Work on the figure goes through Fig() or Tools(), which load it on first use. A
 * change marks the cached scene out of date and asks for a repaint, and the next CurrentScene()
 * builds it again, for painting and hit tests alike. A drag lives in drag_point_, set by a primary
 * press and cleared by EndDrag(); its steps replace the scene at once so that the repaint can be
 * kept to what moved.
 */
#include "figure/view/figure_box_core.h"

#include <algorithm>

#include "figure/view/hit_test.h"
#include "figure/view/read_ahead.h"
#include "figures/shipped.h"

namespace kview {
namespace {

// Pixels around an object that the tools take as on it.
constexpr double kGrabTolerance = FigureBoxCore::kMouseGrabTolerance;
constexpr Color kActiveFrame{0, 120, 215};  // the sign that the figure has the keys
constexpr int kActiveFrameWidth = 2;

// Leading spaces and line ends are skipped, tabs are not. Blank text, or text shorter than the ten
// characters compared, gives false.
bool IsWholeFigure(const std::string& lines) {
    const auto start = lines.find_first_not_of(" \r\n");
    return start != std::string::npos && lines.compare(start, 10, "Figure GP0") == 0;
}

}  // namespace

FigureBoxCore::FigureBoxCore(int k, FigureSurface& surface, ToolLayerFactory tools,
                             ToolHost* toolsHost)
    : k_(k), surface_(surface), make_tools_(std::move(tools)), tools_host_(toolsHost) {
    const figures::StoredProperties stored = figures::Stored(k);
    // A zero colour with an empty tooltip keeps the default grey. Otherwise the colour is taken as
    // it stands: 0x0080FF gives red 255, green 128, blue 0.
    if (stored.backcolor != 0 || !stored.tooltip.empty()) {
        // "BackColor" holds red in its low byte.
        background_ = {static_cast<std::uint8_t>(stored.backcolor & 0xFF),
                       static_cast<std::uint8_t>((stored.backcolor >> 8) & 0xFF),
                       static_cast<std::uint8_t>((stored.backcolor >> 16) & 0xFF)};
        tooltip_ = std::string(stored.tooltip);
    }
}

FigureBoxCore::~FigureBoxCore() = default;

// The shipped text is read, and the tools built, the first time the figure is used
// or shown: the window starts without waiting for the seven figures behind the first.
void FigureBoxCore::EnsureLoaded() const {
    if (loaded_) return;
    // Set before the work below, because the tools are handed a host whose Engine() comes back
    // here through Fig(); that inner call must return at once.
    loaded_ = true;
    const std::string_view text = figures::ShippedFigureText(k_);
    // A figure already read ahead is moved in and spares the parsing. Failing that, an empty text
    // leaves the figure as constructed, with no warning.
    if (std::optional<kfig::Figure> ahead = TakeReadAhead(k_)) {
        figure_ = std::move(*ahead);
    } else if (!text.empty()) {
        std::string error;
        if (!figure_.Load(text, &error))
            surface_.Warn("figure " + std::to_string(k_) +
                          ": its shipped text does not read: " + error);
    }
    surface_.FigureLoaded();
    // This method is const so that reading calls can load the figure too, but the tools need a
    // host they can change.
    auto* self = const_cast<FigureBoxCore*>(this);
    if (make_tools_) tools_ = make_tools_(tools_host_ ? *tools_host_ : *self);
    if (tools_) {
        // Resized() passes over a layer not yet made, so a new one is given the present area here,
        // and the active state if the focus is already inside.
        tools_->Relayout(Area());
        if (surface_.FocusInside()) tools_->ActiveChanged(true);
    }
}

IntRect FigureBoxCore::Area() const {
    const Size size = surface_.AreaSize();
    return {0, 0, static_cast<int>(size.width), static_cast<int>(size.height)};
}

// --- Component operations.

void FigureBoxCore::ApplyFigureLines(const std::string& lines) {
    std::string error;
    // A refusal is only reported: the steps below run all the same.
    if (!Fig().ApplyFigureLines(lines, &error))
        surface_.Warn("figure " + std::to_string(k_) + ": lines refused: " + error);
    // The drag holds its point by name, which the new lines may no longer define.
    EndDrag();
    SceneChanged();
    surface_.ObjectsChanged();
    // The tools are told last, when the scene is already marked out of date, so an ObjectAt() they
    // call in answer sees the new figure.
    if (Tools()) {
        if (IsWholeFigure(lines))
            Tools()->FigureReplaced();
        else
            Tools()->OptionsChanged();
    }
}

void FigureBoxCore::UpdateFigure() {
    Fig().UpdateFigure();
    SceneChanged();
}

std::string FigureBoxCore::FigureText() {
    return Fig().FigureText();
}

std::int16_t FigureBoxCore::EvaluateTest(const std::string& line) {
    return Fig().EvaluateTest(line);
}

void FigureBoxCore::SetSavedFigureText(const std::string& text) {
    Fig().SetSavedFigureText(text);
}

// --- ToolHost.

void FigureBoxCore::FigureChanged() {
    // Must come before UpdatePointer(), which keeps the closed hand as long as drag_point_ is set.
    EndDrag();
    SceneChanged();
    surface_.ObjectsChanged();
    // A point may have come or gone under the pointer.
    if (const auto at = surface_.PointerPosition()) UpdatePointer(*at);
}

std::optional<std::string> FigureBoxCore::ObjectAt(Point pos, bool pointsOnly) const {
    // The tolerance here is the fixed one for a mouse, whatever SetGrabTolerance() was given.
    return ShapeAt(CurrentScene(), Mapping(), pos, kGrabTolerance, pointsOnly, false);
}

// --- Drawing.

ViewMapping FigureBoxCore::Mapping() const {
    // Made anew at each call from the present frame and area, so a resize leaves no stale mapping
    // behind.
    return ViewMapping(Fig().Frame(), surface_.AreaSize());
}

const kfig::Scene& FigureBoxCore::CurrentScene() const {
    if (scene_dirty_) {
        scene_ = Fig().BuildScene();
        scene_dirty_ = false;
    }
    // The reference is to the cache itself: a later rebuild or drag step assigns over it, so
    // pointers to its shapes must not be kept across a change.
    return scene_;
}

void FigureBoxCore::SceneChanged() {
    scene_dirty_ = true;
    surface_.RequestRepaint();
}

void FigureBoxCore::PointDragged() {
    if (scene_dirty_) return SceneChanged();  // no scene to tell what moved from
    // The old scene is moved out for the comparison and the new one put in its place, so
    // scene_dirty_ stays false and the coming paint needs no second build.
    kfig::Scene before = std::move(scene_);
    scene_ = Fig().BuildScene();
    const auto moved = ChangedRegion(before, scene_, Mapping(), surface_.Measure());
    // No region means repainting the whole area; an empty one asks for no repaint at all.
    if (!moved)
        surface_.RequestRepaint();
    else if (!moved->IsEmpty())
        surface_.RequestRepaint(*moved);
}

void FigureBoxCore::Resized() {
    if (ToolLayer* tools = ToolsIfMade())
        tools->Relayout(Area());  // a figure not yet used lays out when made
}

void FigureBoxCore::Paint(Canvas& canvas, const std::vector<IntRect>& region) {
    // The same pixels as the background and the whole scene painted anew, with the
    // shapes that did not move taken from the cached picture.
    paint_cache_.Paint(canvas, CurrentScene(), Mapping(), background_, surface_.AreaSize(), region);
    // Drawn after the scene so that the marks lie over it; the active frame then goes over both.
    if (Tools()) Tools()->Paint(canvas);
    if (surface_.FocusInside()) {
        canvas.SetAntialiasing(false);
        const int w = kActiveFrameWidth;
        const IntRect area = Area();
        canvas.FillRect({0, 0, area.width, w}, kActiveFrame);
        // In an area 400 by 300, this bar starts at y = 298 and the right one at x = 398, both
        // inside the area.
        canvas.FillRect({0, area.height - w, area.width, w}, kActiveFrame);
        canvas.FillRect({0, 0, w, area.height}, kActiveFrame);
        canvas.FillRect({area.width - w, 0, w, area.height}, kActiveFrame);
    }
}

// --- Dragging.

std::optional<std::string> FigureBoxCore::MovablePointAt(Point pos, double tolerance) const {
    auto name = ShapeAt(CurrentScene(), Mapping(), pos, tolerance, true, true);
    // There is one search and no second try: if the point it finds cannot be moved, the answer is
    // none.
    if (name && !Fig().IsMovable(*name)) return std::nullopt;
    return name;
}

void FigureBoxCore::UpdatePointer(Point pos) {
    if (!drag_point_.empty())
        surface_.SetPointer(PointerShape::ClosedHand);
    else if (MovablePointAt(pos))
        surface_.SetPointer(PointerShape::OpenHand);
    else
        surface_.SetPointer(PointerShape::Arrow);
}

void FigureBoxCore::EndDrag() {
    // Without a drag the pointer's look is left alone. With one, the point stays where the last
    // step put it, and a caller that knows the position calls UpdatePointer() afterwards.
    if (drag_point_.empty()) return;
    drag_point_.clear();
    surface_.SetPointer(PointerShape::Arrow);
}

bool FigureBoxCore::PointerPressed(Point pos, PointerButton button) {
    if (button == PointerButton::Secondary) {
        EndDrag();
        if (Tools()) Tools()->ContextMenu(pos);
        return true;
    }
    if (button != PointerButton::Primary) return false;
    // A tool layer already made has the first say: a click it takes starts no drag.
    if (ToolsIfMade() && Tools()->FigureClicked(pos)) return true;
    const auto name = MovablePointAt(pos);
    // A primary press counts as taken even when it grabs nothing.
    if (!name) return true;
    const auto at = Fig().PointOf(*name);
    if (!at) return true;
    const kfig::Vec2 pointer = ToFigure(pos);
    drag_point_ = *name;
    // With the point at (2, 3) and the pointer at (2.5, 2), the offset is (-0.5, 1); moving the
    // pointer to (5, 5) then puts the point at (4.5, 6).
    drag_offset_ = {at->x - pointer.x, at->y - pointer.y};
    surface_.SetPointer(PointerShape::ClosedHand);
    return true;
}

bool FigureBoxCore::PointerMoved(Point pos, bool primaryHeld) {
    if (!drag_point_.empty()) {
        if (!primaryHeld) {
            EndDrag();  // the release went elsewhere
        } else {
            // The point stays in the view: dropped outside it, the pupil could not
            // see it nor grab it again.
            const IntRect area = Area();
            // In an area 400 wide, x is held to 0..399, so 450 becomes 399. The inner max keeps
            // the upper bound from falling below 0 in an empty area, as std::clamp requires.
            const Point inside{std::clamp(pos.x, 0.0, std::max(0.0, area.width - 1.0)),
                               std::clamp(pos.y, 0.0, std::max(0.0, area.height - 1.0))};
            const kfig::Vec2 p = ToFigure(inside);
            Fig().MovePoint(drag_point_, p.x + drag_offset_.x, p.y + drag_offset_.y);
            PointDragged();
            return true;
        }
    }
    UpdatePointer(pos);
    return false;
}

bool FigureBoxCore::PointerReleased(Point pos, PointerButton button) {
    if (button != PointerButton::Primary || drag_point_.empty()) return false;
    // Ending the drag shows the arrow; the update after it brings back the open hand if a movable
    // point is under the pointer.
    EndDrag();
    UpdatePointer(pos);
    return true;
}

void FigureBoxCore::PointerLeft() {
    // During a drag the closed hand stays, since the moves go on arriving from outside the area.
    if (drag_point_.empty()) surface_.SetPointer(PointerShape::Arrow);
}

// --- Keys and activation.

bool FigureBoxCore::KeyPressed(char letter) {
    // Capitals alone are accepted, so the host has to pass 'A' for the key a.
    if (letter < 'A' || letter > 'Z') return false;
    const std::vector<char> keys = Fig().Keys();
    if (std::find(keys.begin(), keys.end(), letter) == keys.end()) return false;
    // The key is reported as the figure's own even when RunKey() returns false; only the refresh
    // is skipped then.
    if (Fig().RunKey(letter)) FigureChanged();
    return true;
}

void FigureBoxCore::FocusChanged(bool in) {
    if (!in) EndDrag();
    surface_.RequestRepaint();
    if (in) {
        // Gaining the focus loads the figure if need be; losing it does not, hence ToolsIfMade()
        // below.
        if (Tools()) Tools()->ActiveChanged(true);
    } else if (ToolLayer* tools = ToolsIfMade()) {
        tools->ActiveChanged(false);
    }
}

}  // namespace kview

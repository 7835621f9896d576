#pragma once
// FigureBoxCore: one activity's figure as the pupil handles it, with no platform in
// it. It holds the figure engine loaded with the activity's shipped text, draws the
// figure on a Canvas (the drag's repaint over a cached picture, the tools' marks, the
// frame of the active figure), grabs and drags the movable points, runs the figure's
// keys and carries the pupil's tools (a ToolLayer), for which it is the ToolHost.
//
// A host (the Qt widget, figure/view/qt/figure_view.h; the web page's figure
// element) owns one, implements FigureSurface for it and forwards its events:
//
//   size        Resized() whenever the figure's area changes (FigureSurface::AreaSize
//               is read whenever it is needed); positions are logical pixels from the
//               area's top left corner.
//   paint       Paint(canvas, region) when the platform repaints: `region` is what
//               it repaints (rectangles of whole pixels, not overlapping), the
//               canvas already clipped to it. A repaint is asked for through
//               FigureSurface::RequestRepaint, and the host coalesces those into one
//               paint a frame.
//   pointer     PointerPressed / PointerMoved / PointerReleased with the primary
//               (left) or secondary (right) button, PointerLeft when the pointer
//               leaves the area. A touch or a pen is the primary button. The host
//               keeps sending the moves of a press that started inside, even outside
//               the area (a pointer capture).
//   keys        KeyPressed(letter) for a letter key pressed without Ctrl, Alt or
//               Meta, while the figure has the keys; the figure keeps every key
//               while active (the host lets none of them reach the window's
//               shortcuts). It says whether the letter is one of the figure's keys.
//   focus       FocusChanged(true) when the figure gains the keys, (false) when it
//               loses them.
//
// Calls come one at a time, from the host's event loop, never from inside one of
// the FigureSurface calls.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "figure/engine/figure.h"
#include "figure/view/canvas.h"
#include "figure/view/points.h"
#include "figure/view/scene_cache.h"
#include "figure/view/tool_host.h"
#include "figure/view/view_mapping.h"

namespace kview {

// The pointer's look over the figure.
enum class PointerShape {
    Arrow,       // the platform's usual one
    OpenHand,    // over a point the pupil may drag
    ClosedHand,  // while a point is dragged
};

enum class PointerButton { Primary, Secondary, Other };

// What the figure needs of its host.
class FigureSurface {
  public:
    virtual ~FigureSurface() = default;
    // The figure's area, in logical pixels.
    virtual Size AreaSize() const = 0;
    // Paint the whole area again, or only `area`, soon (one paint however many come
    // before it).
    virtual void RequestRepaint() = 0;
    virtual void RequestRepaint(const IntRect& area) = 0;
    virtual void SetPointer(PointerShape shape) = 0;
    // The figure itself has the keyboard focus.
    virtual bool HasKeyFocus() const = 0;
    // The focus is on the figure or on one of its own controls (the tools' strip,
    // prompt and menus): the figure is active and shows its frame.
    virtual bool FocusInside() const = 0;
    // Gives the keyboard focus to the figure itself.
    virtual void TakeKeyFocus() = 0;
    // Where the pointer is, when it is over the figure's area.
    virtual std::optional<Point> PointerPosition() const = 0;
    // Measures texts as the host's canvases draw them (names are laid out between
    // paints, to know what a drag step repaints).
    virtual const TextMeasure& Measure() const = 0;
    // The figure has read its text (first use); its drawn objects may have changed
    // (for assistive technology).
    virtual void FigureLoaded() {}
    virtual void ObjectsChanged() {}
    // A message for the figures' authors (a line refused), never shown to the pupil.
    virtual void Warn(const std::string& message) = 0;
};

class FigureBoxCore : public ToolHost {
  public:
    // Figure element k (1..8) with its stored text and properties; any other k gives
    // an empty figure. `tools` makes its tool layer on first use (none when empty),
    // for `toolsHost` (this core itself when null: a host may stand in front of it
    // to give the tools more than ToolHost says).
    FigureBoxCore(int k, FigureSurface& surface, ToolLayerFactory tools = {},
                  ToolHost* toolsHost = nullptr);
    ~FigureBoxCore() override;
    FigureBoxCore(const FigureBoxCore&) = delete;
    FigureBoxCore& operator=(const FigureBoxCore&) = delete;

    // The figure's component operations (FigureControl).
    void ApplyFigureLines(const std::string& lines);
    void UpdateFigure();
    std::string FigureText();
    std::int16_t EvaluateTest(const std::string& line);
    void SetSavedFigureText(const std::string& text);

    // Events from the host.
    void Resized();
    void Paint(Canvas& canvas, const std::vector<IntRect>& region);
    // true when the figure took the event (a host passes the others on).
    bool PointerPressed(Point pos, PointerButton button);
    bool PointerMoved(Point pos, bool primaryHeld);
    bool PointerReleased(Point pos, PointerButton button);
    void PointerLeft();
    bool KeyPressed(char letter);
    void FocusChanged(bool in);
    // The point dragged, if any, is let go where it is (the figure hidden or resized).
    void CancelDrag() { EndDrag(); }
    // The next paint draws everything anew, with no cached picture (the names' face
    // has come, say).
    void ForgetPicture() { paint_cache_ = {}; }

    // How far from a movable point, in pixels, a press grabs it (and the pointer shows
    // the hand): a host whose pointer covers more than a mouse's hot spot (a finger, a
    // pen's tip) widens it for that pointer's events.
    static constexpr double kMouseGrabTolerance = 6.0;
    void SetGrabTolerance(double pixels) { grab_tolerance_ = pixels; }

    // ToolHost.
    kfig::Figure& Engine() override { return Fig(); }
    void FigureChanged() override;
    std::optional<std::string> ObjectAt(Point pos, bool pointsOnly) const override;
    kfig::Vec2 ToFigure(Point pos) const override { return Mapping().ToFigure(pos); }
    Point ToWidget(kfig::Vec2 figurePos) const override { return Mapping().ToWidget(figurePos); }
    bool IsActive() const override { return surface_.HasKeyFocus(); }
    void RepaintTools() override { surface_.RequestRepaint(); }
    void FocusFigure() override { surface_.TakeKeyFocus(); }

    // The stored properties: the background ("BackColor") and the tooltip (UTF-8).
    Color Background() const { return background_; }
    const std::string& Tooltip() const { return tooltip_; }

    // What hosts, tests and benchmarks read.
    int Number() const { return k_; }
    bool IsLoaded() const { return loaded_; }  // the figure read (on first use)
    ViewMapping Mapping() const;
    const kfig::Scene& CurrentScene() const;  // the figure as it is drawn now
    const std::string& DraggedPoint() const { return drag_point_; }  // empty: no drag
    // The movable point under a position, if any (what a press would grab), within
    // the grab tolerance or within `tolerance` pixels.
    std::optional<std::string> MovablePointAt(Point pos) const {
        return MovablePointAt(pos, grab_tolerance_);
    }
    std::optional<std::string> MovablePointAt(Point pos, double tolerance) const;
    ToolLayer* Tools() const {
        EnsureLoaded();
        return tools_.get();
    }
    ToolLayer* ToolsIfMade() const { return loaded_ ? tools_.get() : nullptr; }

  private:
    void SceneChanged();  // the drawing is out of date
    void PointDragged();  // the same, after a drag step: only what moved is repainted
    void UpdatePointer(Point pos);
    void EndDrag();
    void EnsureLoaded() const;
    kfig::Figure& Fig() const {
        EnsureLoaded();
        return figure_;
    }
    IntRect Area() const;

    int k_;
    FigureSurface& surface_;
    ToolLayerFactory make_tools_;
    ToolHost* tools_host_;
    mutable bool loaded_ = false;
    mutable kfig::Figure figure_;
    mutable std::unique_ptr<ToolLayer> tools_;
    mutable kfig::Scene scene_;
    mutable bool scene_dirty_ = true;
    ScenePaintCache paint_cache_;
    Color background_{229, 229, 229};
    std::string tooltip_;
    std::string drag_point_;
    kfig::Vec2 drag_offset_;  // from the pointer to the point, so it does not jump
    double grab_tolerance_ = kMouseGrabTolerance;
};

}  // namespace kview

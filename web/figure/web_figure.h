#pragma once
// The figure element of one activity in the page: <div data-control="FigureN"> holding
// its <canvas>, and while it is active its menu strip and prompt panel. It holds the
// figure engine loaded with the activity's shipped text, paints the figure through the
// figure view's painter into the canvas (at the screen's device pixel ratio, a drag
// repainting only what moved, over the cached picture), takes Pointer Events (mouse,
// touch, pen: a press grabs a movable point, the pointer is captured until it is
// released) and the figure's keys, and answers the window as its FigureControl.
//
// Activation as on the desktop: a press in the figure, or the keyboard's focus coming
// to it, makes it active (a thin blue frame, its tools shown); it stays active while
// the focus is on it or inside its menus and panel, and every key pressed there stays
// with it (Ctrl+End included), but Tab, which moves on, and Escape when the tools did
// not take it, which goes on to the window to leave the figure.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dom.h"
#include "figure/engine/figure.h"
#include "figure/figure_control.h"
#include "figure/view/scene_cache.h"
#include "figure/view/tool_host.h"
#include "figure/view/view_mapping.h"
#include "html_2d.h"
#include "html_canvas.h"

namespace kweb {

// The web figure as its tools' host: the element that holds their strip and panel.
class WebToolHost : public ToolHost {
  public:
    virtual val Element() = 0;
};

// The tools of a web figure: the keys pressed on the figure itself reach them first.
class WebToolLayer : public ToolLayer {
  public:
    // A keydown on the figure's element: true when the tools took it.
    virtual bool KeyPressed(const val& event) = 0;
};

// How the pointer that pressed is used: a finger covers more than a mouse's hot spot.
enum class PointerKind { Mouse, Touch, Pen };
PointerKind PointerKindOf(const std::string& pointerType);

class WebFigure : public FigureControl, public WebToolHost {
  public:
    // Figure element k (1..8) with its stored text and properties, appended to `parent`
    // (left alone when `parent` is null or undefined: a figure off the page). `tools`
    // makes its tool layer on first use (none when empty).
    WebFigure(int k, val parent, ToolLayerFactory tools = {});
    ~WebFigure() override;
    WebFigure(const WebFigure&) = delete;
    WebFigure& operator=(const WebFigure&) = delete;

    // FigureControl: component operations.
    void ApplyFigureLines(const std::string& lines) override;
    void UpdateFigure() override;
    std::string FigureText() override;
    std::int16_t EvaluateTest(const std::string& line) override;
    void SetSavedFigureText(const std::string& text) override;

    // FigureControl: container properties.
    std::string Tag() const override { return tag_; }
    void SetTag(const std::string& tag) override { tag_ = tag; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override;
    void ZOrder() override;
    float Left() const override { return left_; }
    float Top() const override { return top_; }
    float Width() const override { return width_; }
    float Height() const override { return height_; }
    void Move(float left, float top, float width, float height) override;

    // ToolHost.
    kfig::Figure& Engine() override { return Fig(); }
    void FigureChanged() override;
    std::optional<std::string> ObjectAt(kview::Point pos, bool pointsOnly) const override;
    kfig::Vec2 ToFigure(kview::Point pos) const override { return Mapping().ToFigure(pos); }
    kview::Point ToWidget(kfig::Vec2 figurePos) const override {
        return Mapping().ToWidget(figurePos);
    }
    bool IsActive() const override;
    void RepaintTools() override { RequestRepaint(); }
    void FocusFigure() override;
    val Element() override { return element_; }
    // The canvas's entry in the table of 2D contexts (html_2d.h).
    int CanvasId() const { return context_.id(); }

    // What the window may set: how Escape leaves the figure, when its tools did not take
    // it (by default the key goes on to the window's own handlers).
    void SetLeave(std::function<void()> leave) { leave_ = std::move(leave); }

    // The pupil's gestures as the element's events give them (positions in the
    // element's CSS pixels, `button` as PointerEvent.button, `buttons` as its buttons).
    void PointerDown(kview::Point pos, int button, int pointerId, PointerKind kind);
    void PointerMove(kview::Point pos, int buttons, int pointerId, PointerKind kind);
    void PointerUp(int pointerId);
    // A keydown on the element; true when the figure or its tools took it.
    bool KeyDown(const val& event);
    // The focus came in or went out: the figure is active while it is within.
    void FocusChanged(bool within);

    // Paints what is waiting to be painted now, rather than at the next frame.
    void PaintNow();
    // The next paint draws everything anew, with no cached picture.
    void ForgetPicture();

    // For tests and benchmarks.
    int Number() const { return k_; }
    bool IsLoaded() const { return loaded_; }
    bool Active() const { return active_; }
    kview::Size CssSize() const { return size_; }
    kview::ViewMapping Mapping() const;
    const kfig::Scene& CurrentScene() const;
    const std::string& DraggedPoint() const { return drag_point_; }
    ToolLayer* Tools() const {
        EnsureLoaded();
        return tools_.get();
    }
    std::optional<std::string> MovablePointAt(kview::Point pos, PointerKind kind) const;

    // The page's figure element k, if one was made on the page (not off it).
    static WebFigure* OnPage(int k);

  private:
    void EnsureLoaded() const;
    kfig::Figure& Fig() const {
        EnsureLoaded();
        return figure_;
    }
    void SceneChanged();
    void PointDragged();
    void EndDrag();
    void SetCursor(const char* cursor);
    void RequestRepaint();                  // the whole figure
    void RequestRepaint(kview::IntRect r);  // that part of it
    void Paint();
    void Listen();
    void UpdateObjectList();

    int k_;
    bool on_page_ = false;
    ToolLayerFactory make_tools_;
    mutable bool loaded_ = false;
    mutable kfig::Figure figure_;
    mutable std::unique_ptr<ToolLayer> tools_;
    mutable kfig::Scene scene_;
    mutable bool scene_dirty_ = true;
    bool objects_dirty_ = true;  // the screen readers' list of objects is out of date
    kview::ScenePaintCache paint_cache_;
    HtmlTextMeasure measure_;

    val element_ = val::undefined();
    val canvas_element_ = val::undefined();
    val objects_ = val::undefined();  // the drawn objects, for screen readers
    Html2D context_;
    FrameCallback frame_;
    std::vector<Listener> listeners_;

    std::string tag_;
    bool visible_ = true;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;  // as last set, in 1/1440 inch
    kview::Size size_;                                   // in CSS pixels
    double ratio_ = 0;                                   // of the backing store
    kview::Color background_{229, 229, 229, 255};
    bool active_ = false;

    // What waits to be painted: everything, or the union of the parts that changed.
    bool repaint_all_ = true;
    std::optional<kview::IntRect> repaint_part_;

    std::string drag_point_;
    int drag_pointer_ = -1;
    kfig::Vec2 drag_offset_;
    std::function<void()> leave_;
    std::string cursor_;
    int face_watch_ = -1;
};

}  // namespace kweb

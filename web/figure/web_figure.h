#pragma once
// The figure element of one activity in the page: <div data-control="FigureN"> holding
// its <canvas>, and while it is active its menu strip and prompt panel. It is the page's
// host of the figure's core (figure/view/figure_box_core.h), which holds the engine,
// draws, grabs and drags the movable points, runs the figure's keys and decides what
// activation shows, as it does for the desktop's widget: the element paints it into the
// canvas (at the screen's device pixel ratio, a drag repainting only what moved),
// forwards its Pointer Events (mouse, touch, pen: the pointer is captured while a point
// is dragged, a finger or a pen grabs from farther than the mouse, other fingers are
// ignored), its keys and its focus, keeps the list of drawn objects that screen readers
// read, and answers the window as its FigureControl.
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
#include "figure/view/figure_box_core.h"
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

class WebFigure : public FigureControl, public WebToolHost, private kview::FigureSurface {
  public:
    // Figure element k (1..8) with its stored text and properties, appended to `parent`
    // (left alone when `parent` is null or undefined: a figure off the page). `tools`
    // makes its tool layer on first use (none when empty).
    WebFigure(int k, val parent, ToolLayerFactory tools = {});
    ~WebFigure() override;
    WebFigure(const WebFigure&) = delete;
    WebFigure& operator=(const WebFigure&) = delete;

    // FigureControl: component operations.
    void ApplyFigureLines(const std::string& lines) override { core_->ApplyFigureLines(lines); }
    void UpdateFigure() override;
    std::string FigureText() override { return core_->FigureText(); }
    std::int16_t EvaluateTest(const std::string& line) override {
        return core_->EvaluateTest(line);
    }
    void SetSavedFigureText(const std::string& text) override { core_->SetSavedFigureText(text); }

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

    // ToolHost, as the core answers it.
    kfig::Figure& Engine() override { return core_->Engine(); }
    void FigureChanged() override { core_->FigureChanged(); }
    std::optional<std::string> ObjectAt(kview::Point pos, bool pointsOnly) const override {
        return core_->ObjectAt(pos, pointsOnly);
    }
    kfig::Vec2 ToFigure(kview::Point pos) const override { return core_->ToFigure(pos); }
    kview::Point ToWidget(kfig::Vec2 figurePos) const override {
        return core_->ToWidget(figurePos);
    }
    bool IsActive() const override { return HasKeyFocus(); }
    void RepaintTools() override { RequestRepaint(); }
    void FocusFigure() override { TakeKeyFocus(); }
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
    void PointerUp(kview::Point pos, int pointerId);
    // A keydown on the element; true when the figure or its tools took it.
    bool KeyDown(const val& event);
    // The focus came in or went out: the figure is active while it is within.
    void FocusChanged(bool within);

    // Paints what is waiting to be painted now, rather than at the next frame.
    void PaintNow();
    // The next paint draws everything anew, with no cached picture.
    void ForgetPicture();

    // For tests and benchmarks.
    int Number() const { return core_->Number(); }
    bool IsLoaded() const { return core_->IsLoaded(); }
    bool Active() const { return active_; }
    kview::Size CssSize() const { return size_; }
    kview::ViewMapping Mapping() const { return core_->Mapping(); }
    const kfig::Scene& CurrentScene() const { return core_->CurrentScene(); }
    const std::string& DraggedPoint() const { return core_->DraggedPoint(); }
    ToolLayer* Tools() const { return core_->Tools(); }
    std::optional<std::string> MovablePointAt(kview::Point pos, PointerKind kind) const;

    // The page's figure element k, if one was made on the page (not off it).
    static WebFigure* OnPage(int k);

  private:
    // FigureSurface.
    kview::Size AreaSize() const override { return size_; }
    void RequestRepaint() override;                            // the whole figure
    void RequestRepaint(const kview::IntRect& area) override;  // that part of it
    void SetPointer(kview::PointerShape shape) override;
    bool HasKeyFocus() const override;
    bool FocusInside() const override { return active_; }
    void TakeKeyFocus() override;
    std::optional<kview::Point> PointerPosition() const override { return hover_; }
    const kview::TextMeasure& Measure() const override { return measure_; }
    void FigureLoaded() override { objects_dirty_ = true; }
    void ObjectsChanged() override { objects_dirty_ = true; }
    void Warn(const std::string& message) override;

    void SetCursor(const char* cursor);
    void Paint();
    // Another figure of the page lies in front of all of it: it waits to be painted.
    bool Covered() const;
    // A figure of the page came to the front, moved or went: those waiting behind
    // others look again at their next frame, and only those seen are for screen
    // readers and the pointer.
    static void PlacesChanged();
    void SetCoveredState(bool covered);
    void Listen();
    void UpdateObjectList();

    bool on_page_ = false;
    val parent_ = val::undefined();
    int z_ = 0;                   // the last ZOrder, the higher the more in front (0: never called)
    int seq_ = 0;                 // among those of the same z, the later appended lies in front
    kview::IntRect place_;        // in CSS pixels, in the parent
    bool objects_dirty_ = true;   // the screen readers' list of objects is out of date
    bool covered_state_ = false;  // marked as behind another figure (aria-hidden, inert)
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
    bool active_ = false;

    // What waits to be painted: everything, or the union of the parts that changed.
    bool repaint_all_ = true;
    std::optional<kview::IntRect> repaint_part_;

    int drag_pointer_ = -1;              // the pointer that holds the dragged point
    std::optional<kview::Point> hover_;  // where the mouse is, over the figure
    std::function<void()> leave_;
    std::string cursor_;
    int face_watch_ = -1;
    // Made last, gone first: its tools' elements go before the figure's.
    std::unique_ptr<kview::FigureBoxCore> core_;
};

}  // namespace kweb

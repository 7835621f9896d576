#pragma once
// FigureView: the widget of one activity's figure. It holds the figure engine
// loaded with the activity's shipped text, paints the figure, lets the pupil
// activate it with a click, drag its movable points and use its keys, carries the
// pupil's tools (a ToolLayer) and answers the window as its FigureControl: the
// component operations and the container properties (Tag, visibility, place and
// size in 1/1440 inch).
//
// Not its business: the figure language and geometry (the engine), how each form
// looks (scene_painter), the construction tools (figure/tools).
#include <QColor>
#include <QWidget>
#include <memory>
#include <string>

#include "figure/engine/figure.h"
#include "figure/figure_control.h"
#include "figure/view/qt/qt_canvas.h"
#include "figure/view/qt/qt_tool_host.h"
#include "figure/view/scene_cache.h"
#include "figure/view/view_mapping.h"

class FigureView : public QWidget, public FigureControl, public QtToolHost {
    Q_OBJECT
  public:
    // Figure element k (1..8) with its stored text and properties; any other k
    // gives an empty figure. `tools` makes its tool layer on first use (none when empty).
    FigureView(int k, QWidget* parent, ToolLayerFactory tools = {});
    ~FigureView() override;

    // FigureControl: component operations.
    void ApplyFigureLines(const std::string& lines) override;
    void UpdateFigure() override;
    std::string FigureText() override;
    std::int16_t EvaluateTest(const std::string& line) override;
    void SetSavedFigureText(const std::string& text) override;

    // FigureControl: container properties.
    std::string Tag() const override { return tag_; }
    void SetTag(const std::string& tag) override { tag_ = tag; }
    // Whether it shows once its window does, as a child's Visible property means.
    bool Visible() const override {
        return parentWidget() ? isVisibleTo(parentWidget()) : !isHidden();
    }
    void SetVisible(bool visible) override { setVisible(visible); }
    void ZOrder() override { raise(); }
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
    bool IsActive() const override { return hasFocus(); }
    void RepaintTools() override { update(); }
    void FocusFigure() override { setFocus(Qt::OtherFocusReason); }
    QWidget* Widget() override { return this; }

    // For tests and benchmarks.
    int Number() const { return k_; }
    bool IsLoaded() const { return loaded_; }  // the figure read (on first use)
    QColor BackgroundColor() const { return background_; }
    kview::ViewMapping Mapping() const;
    const kfig::Scene& CurrentScene() const;  // the figure as it is drawn now
    const std::string& DraggedPoint() const { return drag_point_; }  // empty: no drag
    const std::string& SavedFigureText() const { return Fig().SavedFigureText(); }
    // The movable point under a widget position, if any (what a press would grab).
    std::optional<std::string> MovablePointAt(QPointF widgetPos) const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void SceneChanged();  // the drawing is out of date
    void PointDragged();  // the same, after a drag step: only what moved is repainted
    void UpdateCursor(QPointF widgetPos);
    void EndDrag();
    // The figure or one of the tools' widgets in it has the keyboard focus.
    bool FocusInside() const;

    // The engine and the tools, made on first use.
    void EnsureLoaded() const;
    kfig::Figure& Fig() const {
        EnsureLoaded();
        return figure_;
    }
    ToolLayer* Tools() const {
        EnsureLoaded();
        return tools_.get();
    }

    int k_;
    ToolLayerFactory make_tools_;
    mutable bool loaded_ = false;
    mutable kfig::Figure figure_;
    mutable std::unique_ptr<ToolLayer> tools_;
    mutable kfig::Scene scene_;
    mutable bool scene_dirty_ = true;
    kview::ScenePaintCache paint_cache_;
    std::string tag_;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;  // as last set, in 1/1440 inch
    QColor background_{229, 229, 229};
    std::string drag_point_;
    kfig::Vec2 drag_offset_;  // from the pointer to the point, so it does not jump
};

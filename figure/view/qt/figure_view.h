#pragma once
// FigureView: the widget of one activity's figure. It is the Qt host of the figure's
// core (figure/view/figure_box_core.h), which holds the engine, draws, drags and
// runs the keys: the widget paints it through a QtCanvas, forwards its mouse, key and
// focus events, and answers the window as its FigureControl (the component
// operations and the container properties: Tag, visibility, place and size in
// 1/1440 inch), the tools as their QtToolHost and assistive technology.
//
// Not its business: the figure language and geometry (the engine), how each form
// looks (scene_painter), the construction tools (figure/tools).
#include <QColor>
#include <QWidget>
#include <memory>
#include <string>

#include "figure/engine/figure.h"
#include "figure/figure_control.h"
#include "figure/view/figure_box_core.h"
#include "figure/view/qt/qt_canvas.h"
#include "figure/view/qt/qt_tool_host.h"
#include "figure/view/view_mapping.h"

class FigureView : public QWidget,
                   public FigureControl,
                   public QtToolHost,
                   private kview::FigureSurface {
    Q_OBJECT
  public:
    // Figure element k (1..8) with its stored text and properties; any other k
    // gives an empty figure. `tools` makes its tool layer on first use (none when empty).
    FigureView(int k, QWidget* parent, ToolLayerFactory tools = {});
    ~FigureView() override;

    // FigureControl: component operations.
    void ApplyFigureLines(const std::string& lines) override { core_.ApplyFigureLines(lines); }
    void UpdateFigure() override { core_.UpdateFigure(); }
    std::string FigureText() override { return core_.FigureText(); }
    std::int16_t EvaluateTest(const std::string& line) override { return core_.EvaluateTest(line); }
    void SetSavedFigureText(const std::string& text) override { core_.SetSavedFigureText(text); }

    // FigureControl: container properties.
    std::string Tag() const override { return tag_; }
    void SetTag(const std::string& tag) override { tag_ = tag; }
    // Whether it shows once its window does, as a child's Visible property means.
    bool Visible() const override {
        return parentWidget() ? isVisibleTo(parentWidget()) : !isHidden();
    }
    void SetVisible(bool visible) override { setVisible(visible); }
    void ZOrder() override;
    float Left() const override { return left_; }
    float Top() const override { return top_; }
    float Width() const override { return width_; }
    float Height() const override { return height_; }
    void Move(float left, float top, float width, float height) override;

    // ToolHost, as the core answers it.
    kfig::Figure& Engine() override { return core_.Engine(); }
    void FigureChanged() override { core_.FigureChanged(); }
    std::optional<std::string> ObjectAt(kview::Point pos, bool pointsOnly) const override {
        return core_.ObjectAt(pos, pointsOnly);
    }
    kfig::Vec2 ToFigure(kview::Point pos) const override { return core_.ToFigure(pos); }
    kview::Point ToWidget(kfig::Vec2 figurePos) const override { return core_.ToWidget(figurePos); }
    bool IsActive() const override { return hasFocus(); }
    void RepaintTools() override { update(); }
    void FocusFigure() override { setFocus(Qt::OtherFocusReason); }
    QWidget* Widget() override { return this; }

    // For tests and benchmarks.
    int Number() const { return core_.Number(); }
    bool IsLoaded() const { return core_.IsLoaded(); }  // the figure read (on first use)
    QColor BackgroundColor() const { return kview::ToQt(core_.Background()); }
    kview::ViewMapping Mapping() const { return core_.Mapping(); }
    const kfig::Scene& CurrentScene() const { return core_.CurrentScene(); }
    const std::string& DraggedPoint() const { return core_.DraggedPoint(); }  // empty: no drag
    const std::string& SavedFigureText() const { return core_.Engine().SavedFigureText(); }
    // The movable point under a widget position, if any (what a press would grab).
    std::optional<std::string> MovablePointAt(QPointF widgetPos) const {
        return core_.MovablePointAt(kview::FromQt(widgetPos));
    }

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
    // FigureSurface.
    kview::Size AreaSize() const override { return kview::FromQt(QSizeF(size())); }
    void RequestRepaint() override { update(); }
    void RequestRepaint(const kview::IntRect& area) override { update(kview::ToQt(area)); }
    void SetPointer(kview::PointerShape shape) override;
    bool HasKeyFocus() const override { return hasFocus(); }
    bool FocusInside() const override;
    void TakeKeyFocus() override { setFocus(Qt::OtherFocusReason); }
    std::optional<kview::Point> PointerPosition() const override;
    const kview::TextMeasure& Measure() const override;
    void FigureLoaded() override;
    void ObjectsChanged() override;
    void Warn(const std::string& message) override;

    mutable kview::FigureBoxCore core_;
    std::string tag_;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;  // as last set, in 1/1440 inch
};

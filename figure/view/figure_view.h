#pragma once
// FigureView: the widget of one activity's figure. It paints the figure, keeps the
// container properties the window sets (Tag, visibility, place and size in 1/1440
// inch) and answers the component operations. Exposed so that tests can reach it.
#include <QColor>
#include <QWidget>
#include <string>

#include "figure/figure_control.h"

class FigureView : public QWidget, public FigureControl {
    Q_OBJECT
public:
    FigureView(int k, QWidget* parent);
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
    bool Visible() const override { return !isHidden(); }
    void SetVisible(bool visible) override { setVisible(visible); }
    void ZOrder() override { raise(); }
    float Left() const override { return left_; }
    float Top() const override { return top_; }
    float Width() const override { return width_; }
    float Height() const override { return height_; }
    void Move(float left, float top, float width, float height) override;

    int Number() const { return k_; }
    QColor BackgroundColor() const { return background_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int k_;
    std::string tag_;
    std::string saved_text_;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;  // as last set, in 1/1440 inch
    QColor background_{229, 229, 229};
};

#pragma once
// A recording figure that is also a widget of the window, so that the stacking
// (which figure is in front) and visibility can be read from Qt, and the order in
// which figures are hidden is logged.
#include <QWidget>
#include <memory>
#include <vector>

#include "app/form1.h"
#include "base/units.h"
#include "testsupport/recording_figure.h"

class WidgetFigure : public QWidget, public RecordingFigure {
  public:
    WidgetFigure(int k, QWidget* parent, std::vector<int>* hiddenLog)
        : QWidget(parent), k_(k), log_(hiddenLog) {}

    int k() const { return k_; }

    bool Visible() const override { return !isHidden(); }
    void SetVisible(bool visible) override {
        if (!visible && log_) log_->push_back(k_);
        setVisible(visible);
    }
    void ZOrder() override {
        RecordingFigure::ZOrder();
        raise();
    }
    void Move(float left, float top, float width, float height) override {
        RecordingFigure::Move(left, top, width, height);
        setGeometry(units::ToPixelsRounded(left), units::ToPixelsRounded(top),
                    units::ToPixelsRounded(width), units::ToPixelsRounded(height));
    }

  private:
    int k_;
    std::vector<int>* log_;
};

// The figure in front: the last figure among the window's children.
inline int FrontFigure(const Form1& form) {
    int front = 0;
    for (QObject* child : form.children())
        if (auto* f = dynamic_cast<WidgetFigure*>(child)) front = f->k();
    return front;
}

inline FigureFactory WidgetFigures(std::vector<int>* hiddenLog = nullptr) {
    return [hiddenLog](int k, QWidget* parent) -> std::unique_ptr<FigureControl> {
        return std::make_unique<WidgetFigure>(k, parent, hiddenLog);
    };
}

inline WidgetFigure& Fig(Form1& form, int k) {
    return static_cast<WidgetFigure&>(*form.Figure[k]);
}

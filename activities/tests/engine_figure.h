#pragma once
// A FigureControl over the figure engine itself, holding the shipped figure text of
// its activity: the real geometry, tests and figure texts, without the widget.
#include <string>

#include "figure/engine/figure.h"
#include "figure/figure_control.h"
#include "figures/shipped.h"

class EngineFigure : public FigureControl {
  public:
    explicit EngineFigure(int k) {
        std::string error;
        loaded = figure.Load(figures::ShippedFigureText(k), &error);
        loadError = error;
    }

    void ApplyFigureLines(const std::string& lines) override {
        std::string error;
        if (!figure.ApplyFigureLines(lines, &error)) refused.push_back(lines + " -> " + error);
    }
    void UpdateFigure() override { figure.UpdateFigure(); }
    std::string FigureText() override { return figure.FigureText(); }
    std::int16_t EvaluateTest(const std::string& line) override {
        return figure.EvaluateTest(line);
    }
    void SetSavedFigureText(const std::string& text) override { figure.SetSavedFigureText(text); }

    std::string Tag() const override { return tag_; }
    void SetTag(const std::string& tag) override { tag_ = tag; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    void ZOrder() override {}
    float Left() const override { return 0; }
    float Top() const override { return 0; }
    float Width() const override { return 0; }
    float Height() const override { return 0; }
    void Move(float, float, float, float) override {}

    kfig::Figure figure;
    bool loaded = false;
    std::string loadError;
    std::vector<std::string> refused;  // lines the engine did not take, with its message

  private:
    std::string tag_;
    bool visible_ = false;
};

/*
 * Declares the FigureModel that sits in front of a real kfig::Figure. Questions and changes alike
 * go through the private figure() accessor, which calls the stored function each time, so the
 * model itself holds no state of the figure.
 */
#pragma once
// The tools' questions answered by the figure engine itself. The figure is reached
// through a function at each question, so that whoever owns it may replace it.
#include <functional>

#include "figure/engine/figure.h"
#include "figure/tools/figure_model.h"

namespace ktools {

class EngineModel : public FigureModel {
  public:
    // Only a reference is captured, so the figure must outlive this model and stay at the same
    // address.
    explicit EngineModel(kfig::Figure& figure)
        : figure_of_([&figure]() -> kfig::Figure& { return figure; }) {}
    // For an owner that may swap its figure: the function is called again at each access and must
    // return a figure that is alive then. An empty function would throw on the first question.
    explicit EngineModel(std::function<kfig::Figure&()> figure_of)
        : figure_of_(std::move(figure_of)) {}

    bool Exists(std::string_view name) const override;
    bool IsUsable(std::string_view name) const override;
    std::vector<std::string> UsableNames() const override;
    ObjectKind KindOf(std::string_view name) const override;
    std::optional<kfig::Vec2> PointOf(std::string_view name) const override;
    std::optional<LineGeometry> LineOf(std::string_view name) const override;
    std::optional<CircleGeometry> CircleOf(std::string_view name) const override;
    bool IsProtected(std::string_view name) const override;
    bool IsLimitedRecall(std::string_view name) const override;
    std::vector<std::string> PupilObjects() const override;
    bool IsPupilObject(std::string_view name) const override;
    std::vector<std::string> DependentsOf(std::string_view name) const override;
    bool CheckNewName(std::string_view name, std::string* error) const override;
    ExpressionCheck CheckExpression(std::string_view text) const override;
    std::optional<double> NumberValue(std::string_view text) const override;
    bool Apply(std::string_view lines, std::string* error) override;
    bool Delete(std::string_view name, std::string* error) override;
    bool Rename(std::string_view old_name, std::string_view new_name, std::string* error) override;
    std::string FigureText() const override;
    bool OptionAllowed(std::string_view position) const override;
    std::vector<MacroEntry> Macros() const override;
    std::vector<char> Keys() const override;

  private:
    const kfig::Shape* ShapeOf(const kfig::Scene& scene, std::string_view name) const;
    bool IsTransformation(std::string_view name) const;

    // Const here covers the stored function and not the figure, which is why Apply, Delete and
    // Rename can change the figure through the same accessor. Do not keep the reference from one
    // call to the next, as the owner may have replaced the figure.
    kfig::Figure& figure() const { return figure_of_(); }

    std::function<kfig::Figure&()> figure_of_;
};

}  // namespace ktools

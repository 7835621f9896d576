// The image of a point by a transformation already created. After each image the
// tool stays open for the image of the point just created, so that a chain of points
// (the vertices of a regular polygon) is built name after name.
#include "figure/tools/definitions.h"
#include "figure/tools/names.h"
#include "figure/tools/tools.h"

namespace ktools {

namespace {

class TransformationImageTool : public StepTool {
  public:
    explicit TransformationImageTool(FigureModel& model)
        : StepTool(model, TitleOf(kForm), StepsOf(kForm)) {}

    std::vector<std::string> HelpLines() const override {
        return {
            "Après chaque point créé, tu peux créer aussitôt son image par la même "
            "transformation : tape son nom, ou Échap pour finir."};
    }

    std::string Prompt() const override {
        if (chained_ && step() == 2) {
            return "Nom de l'image de " + values()[1] + " (ou Échap pour finir) :";
        }
        return StepTool::Prompt();
    }

    std::string Suggestion() const override {
        if (step() == 0) {
            // The transformation the pupil created last.
            auto own = model_.PupilObjects();
            for (auto it = own.rbegin(); it != own.rend(); ++it) {
                if (model_.KindOf(*it) == ObjectKind::Transformation) return *it;
            }
            return {};
        }
        return StepTool::Suggestion();
    }

    void CommandDone(bool ok) override {
        if (!ok) {
            StepTool::CommandDone(ok);
            return;
        }
        // Go on with the image of the point just made.
        std::string made = last_name_;
        auto& v = mutable_values();
        v.resize(1);
        v.push_back(made);
        chained_ = true;
    }

  protected:
    std::string SuggestName() const override {
        if (!chained_) return {};
        auto next = NextInChain(values()[1]);
        if (next && !RefuseNewName(model_, *next)) return *next;
        return {};
    }

    Command Build() const override {
        const auto& v = values();
        last_name_ = v[2];
        return DefinitionCommand(kForm, v);
    }

  private:
    static constexpr kfig::Construction kForm = kfig::Construction::TransformationImage;
    bool chained_ = false;
    mutable std::string last_name_;
};

}  // namespace

std::unique_ptr<Tool> MakeTransformationImageTool(FigureModel& model) {
    return std::make_unique<TransformationImageTool>(model);
}

}  // namespace ktools

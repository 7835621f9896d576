// Renaming one of the pupil's points; the figure rewrites every line that names it.
#include "figure/tools/tools.h"

namespace ktools {

namespace {

class RenameTool : public StepTool {
  public:
    explicit RenameTool(FigureModel& model)
        : StepTool(model, "Nommer ou renommer un de mes points",
                   {{InputKind::PupilPoint, "Point à renommer :"},
                    {InputKind::NewName, "Nouveau nom :"}}) {}

  protected:
    Command Build() const override { return {Command::Kind::Rename, {}, values()[0], values()[1]}; }
};

}  // namespace

std::unique_ptr<Tool> MakeRenameTool(FigureModel& model) {
    return std::make_unique<RenameTool>(model);
}

}  // namespace ktools

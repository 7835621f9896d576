// A macro of the figure used as a tool: it asks with the macro's own prompts, shows
// the macro's own help lines, and writes an instance by the macro's pattern.
#include "figure/tools/names.h"
#include "figure/tools/tools.h"

namespace ktools {

namespace {

std::vector<StepTool::Step> StepsOf(const MacroEntry& macro) {
    std::vector<StepTool::Step> steps;
    const auto& info = macro.info;
    for (std::size_t i = 0; i < info.given_is_point.size(); ++i) {
        std::string prompt = i < info.prompts.size() ? info.prompts[i] : std::string();
        steps.push_back({info.given_is_point[i] ? InputKind::Point : InputKind::Number, prompt});
    }
    std::string last = info.prompts.size() > info.given_is_point.size()
                           ? info.prompts.back()
                           : "Nom de l'objet à créer :";
    steps.push_back({InputKind::NewName, last});
    return steps;
}

class MacroTool : public StepTool {
  public:
    MacroTool(FigureModel& model, MacroEntry macro)
        : StepTool(model, macro.info.name, StepsOf(macro)), macro_(std::move(macro)) {}

    std::vector<std::string> HelpLines() const override {
        std::vector<std::string> out;
        for (const std::string& line : macro_.info.help_lines) {
            std::string t = Trimmed(line);
            if (!t.empty()) out.push_back(t);
        }
        return out;
    }

  protected:
    Command Build() const override {
        const auto& v = values();
        std::vector<std::string> arguments(v.begin(), v.end() - 1);
        return {Command::Kind::Apply, FillPattern(macro_, arguments, v.back()), v.back(), {}};
    }

  private:
    MacroEntry macro_;
};

}  // namespace

std::unique_ptr<Tool> MakeMacroTool(FigureModel& model, const MacroEntry& macro) {
    return std::make_unique<MacroTool>(model, macro);
}

}  // namespace ktools

// Deleting one of the pupil's objects, and with it what is built on it, once the
// pupil has been told what goes; and clearing all the pupil's constructions.
#include "figure/tools/tools.h"

namespace ktools {

namespace {

// Joins names as a French sentence does: A, B, C gives "A, B et C", a single name stands alone,
// and an empty list gives an empty string.
std::string ListOf(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += (i + 1 == names.size()) ? " et " : ", ";
        out += names[i];
    }
    return out;
}

// Step 0 picks the object and step 1 waits for the confirmation; the name stays in values()[0] for
// both the question and the command.
class DeleteTool : public StepTool {
  public:
    explicit DeleteTool(FigureModel& model)
        : StepTool(model, "Supprimer un de mes objets",
                   {{InputKind::PupilObject, "Objet à supprimer :"}, {InputKind::Confirm, ""}}) {}

    std::string Prompt() const override {
        // values()[0] is filled only once the first step is answered, so the question about
        // dependents can be put at step 1 only. It replaces the empty prompt given to the Confirm
        // step.
        if (step() != 1) return StepTool::Prompt();
        const std::string& name = values()[0];
        std::vector<std::string> others;
        for (const std::string& d : model_.DependentsOf(name)) {
            // The object itself is kept out of the list of what goes with it, whether or not the
            // model reports it among its dependents.
            if (d != name) others.push_back(d);
        }
        std::string what = others.empty()
                               ? "Supprimer " + name
                               : "Supprimer " + name + ", et avec lui " + ListOf(others) +
                                     " qui en dépend" + (others.size() > 1 ? "ent" : "");
        return what + " ? (Entrée pour confirmer, Échap pour renoncer)";
    }

  protected:
    Command Build() const override { return {Command::Kind::Delete, {}, values()[0], {}}; }
};

class ClearTool : public Tool {
  public:
    // The list is taken once, when the tool opens, and then decides both the wording and what
    // Enter does.
    explicit ClearTool(FigureModel& model)
        : Tool(model, "Effacer toutes mes constructions"), own_(model.PupilObjects()) {}

    InputKind Expecting() const override {
        return own_.empty() ? InputKind::Info : InputKind::Confirm;
    }
    std::string Prompt() const override {
        if (own_.empty()) return "Tu n'as encore rien construit.";
        return "Effacer " + ListOf(own_) + " ? (Entrée pour confirmer, Échap pour renoncer)";
    }
    void Click(kfig::Vec2, const std::optional<std::string>&) override {}
    void Text(std::string_view) override {
        // With nothing to clear the tool just closes and sends no command, in step with the Info
        // kind that Expecting gives in that case.
        if (own_.empty())
            Finish();
        else
            Emit({Command::Kind::ClearAll, {}, {}, {}});
    }

  private:
    std::vector<std::string> own_;
};

}  // namespace

std::unique_ptr<Tool> MakeDeleteTool(FigureModel& model) {
    return std::make_unique<DeleteTool>(model);
}

std::unique_ptr<Tool> MakeClearTool(FigureModel& model) {
    return std::make_unique<ClearTool>(model);
}

}  // namespace ktools

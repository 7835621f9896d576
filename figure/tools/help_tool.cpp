// The figure's help: what its keys do and which tools it allows, read from the figure
// itself, so that each activity's help tells exactly what that figure offers.
#include "figure/tools/menu_tree.h"
#include "figure/tools/tools.h"

namespace ktools {

namespace {

// Gives one help line per key. A letter without a case of its own still gets a general line, so no
// key the figure reports is left out of the help.
std::string KeyLine(char key) {
    switch (key) {
        case 'A':
            return "Touche A : agrandir la figure.";
        case 'D':
            return "Touche D : réduire la figure.";
        case 'I':
            return "Touche I : retourner la figure.";
        case 'R':
            return "Touche R : replacer les points comme au début.";
        default:
            return std::string("Touche ") + key + " : une commande de la figure.";
    }
}

class HelpTool : public Tool {
  public:
    // The whole text is put together when the tool opens: the keys first, under a heading shown
    // only if there are some, then the menu's tools. Later changes to the figure do not alter a
    // help already open.
    explicit HelpTool(FigureModel& model)
        : Tool(model, "Aide : ce que tu peux faire dans cette figure") {
        auto keys = model.Keys();
        if (!keys.empty())
            lines_.push_back("Les touches de la figure (une fois la figure activée) :");
        for (char k : keys) lines_.push_back("   " + KeyLine(k));
        std::vector<std::string> tools;
        for (const auto& [position, path] : ShownLeaves(VisibleMenu(model))) {
            // The entry at 1-1 is not listed and does not count as a tool. A menu that shows
            // nothing else therefore gets the sentence saying that the pupil can only move points.
            if (position != "1-1") tools.push_back("   " + path);
        }
        if (tools.empty()) {
            lines_.push_back("Tu peux déplacer les points, mais pas construire dans cette figure.");
        } else {
            lines_.push_back("Les outils du menu de la figure :");
            lines_.insert(lines_.end(), tools.begin(), tools.end());
        }
    }

    std::vector<std::string> HelpLines() const override { return lines_; }
    InputKind Expecting() const override { return InputKind::Info; }
    std::string Prompt() const override { return "Appuie sur Entrée pour fermer l'aide."; }
    void Click(kfig::Vec2, const std::optional<std::string>&) override {}
    // Whatever text arrives closes the help; clicks do nothing, and no command is sent.
    void Text(std::string_view) override { Finish(); }

  private:
    std::vector<std::string> lines_;
};

}  // namespace

std::unique_ptr<Tool> MakeHelpTool(FigureModel& model) {
    return std::make_unique<HelpTool>(model);
}

}  // namespace ktools

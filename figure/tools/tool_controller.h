#pragma once
// The pupil's tools over one figure, with no platform in them: the ToolLayer that a
// figure (ToolHost) drives, showing its ToolSession through two presenters of the host
// (presenters.h): the menu strip and the prompt panel. It decides everything the pupil
// sees of the tools: when the strip and the panel are shown, what they say, which field
// gets the keyboard, what a click picks, which keys it takes; it draws the tool's marks
// over the figure (tool_overlay.h). A host adds only its widgets: the desktop's are in
// figure/tools/qt/, the web page's are DOM elements.
//
// A host makes the menu presenter with the layer and the prompt presenter when the
// controller first asks for it (the window paints sooner without it), and reports to
// the controller what the pupil does in them: ChooseEntry, Submit, Cancel, and the keys
// pressed in the figure or in the panel (KeyPressed). Both presenters outlive the
// controller, which calls neither while it is being destroyed.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "figure/tools/figure_model.h"
#include "figure/tools/presenters.h"
#include "figure/tools/tool_session.h"
#include "figure/view/points.h"
#include "figure/view/tool_host.h"

namespace ktools {

// A key as the tools read it. A host gives the key's meaning, not its place on the
// keyboard: Ctrl+Z is the key that types "z" with Ctrl held.
struct ToolKey {
    enum class Code { Other, Escape, Enter, F10, Letter };
    Code code = Code::Other;
    char32_t letter = 0;  // Letter: the key's letter, upper case (U'Z', U'É')
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool other_modifier = false;  // any modifier besides: a key the tools do not take
};

// Where a key was pressed: in the figure itself, or in the prompt panel.
enum class KeyTarget { Figure, Panel };

class ToolController : public ToolLayer {
  public:
    // The prompt presenter of the host, made on the first call.
    using PromptMaker = std::function<PromptPresenter&()>;

    ToolController(ToolHost& host, std::unique_ptr<FigureModel> model, MenuPresenter& menu,
                   PromptMaker prompt);
    ~ToolController() override;
    ToolController(const ToolController&) = delete;
    ToolController& operator=(const ToolController&) = delete;

    // The figure's calls (tool_host.h). ActiveChanged takes whether the keyboard is on
    // the figure or inside its tools (strip, pop-ups, panel): the host tells.
    bool FigureClicked(kview::Point pos) override;
    void ContextMenu(kview::Point pos) override;
    void Paint(kview::Canvas& canvas) override;
    void ActiveChanged(bool active) override;
    void Relayout(const kview::IntRect& area) override;
    void FigureReplaced() override;
    void OptionsChanged() override;

    // The presenters' reports: an entry of the menu chosen (its position), OK or Enter
    // with the field's text, Annuler.
    void ChooseEntry(const std::string& position);
    void Submit(std::string_view typed);
    void Cancel();
    // A key pressed: true when the tools took it (Escape ends the tool at work; in the
    // figure, F10 and the Alt letters open the strip's menus, Ctrl+Z undoes, Ctrl+Y and
    // Ctrl+Shift+Z redo).
    bool KeyPressed(const ToolKey& key, KeyTarget target);

    // The prompt presenter, made now if it was not.
    PromptPresenter& Prompt();

    ToolSession& Session() { return session_; }
    bool Active() const { return active_; }

  private:
    void AfterInput();
    void Refresh();
    void ShowPrompt();
    void ShowMenu();
    void UpdateEnabled(std::vector<MenuItemView>& items, const std::string& position, bool enabled);
    void CancelTool();
    std::optional<std::string> ObjectUnder(kview::Point pos, InputKind kind) const;

    ToolHost& host_;
    std::unique_ptr<FigureModel> model_;
    ToolSession session_;
    MenuPresenter& menu_;
    PromptMaker make_prompt_;
    PromptPresenter* prompt_ = nullptr;
    std::vector<MenuItemView> shown_menu_;
    bool menu_shown_ = false;
    bool prompt_shown_ = false;
    // The tool and prompt whose suggestion the field last took: a refused input stays
    // in the field to be mended, a new prompt puts its suggestion there.
    const Tool* filled_tool_ = nullptr;
    std::string filled_prompt_;
    std::optional<double> text_points_;
    kview::IntRect area_;
    bool active_ = false;
};

// The controller of the figure engine of `host` (ToolHost::Engine).
std::unique_ptr<ToolController> MakeToolController(ToolHost& host, MenuPresenter& menu,
                                                   ToolController::PromptMaker prompt);

}  // namespace ktools

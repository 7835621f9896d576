#pragma once
// The pupil's tools of one figure, without any widget: the menu the figure allows,
// the tool at work, the events it is fed (the calls the prompts make), the commands
// it ends with and their undo history. The controller (tool_controller.h) only shows
// this and passes the pupil's clicks and keys on.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figure/tools/figure_model.h"
#include "figure/tools/history.h"
#include "figure/tools/menu_tree.h"
#include "figure/tools/tool.h"

namespace ktools {

class ToolSession {
  public:
    explicit ToolSession(FigureModel& model);

    FigureModel& model() { return model_; }
    const std::vector<MenuNode>& Menu() const { return menu_; }
    // Reads the allowed options and the macros again; ends a tool that is no longer allowed.
    void OptionsChanged();
    // A whole text replaced the figure: ends any tool and forgets the history.
    void FigureReplaced();

    // Runs the shown entry at `position`: starts its tool, or undoes or redoes.
    // false when the figure does not show that entry.
    bool Run(std::string_view position);

    // The tool at work, or null.
    const Tool* Current() const { return tool_.get(); }
    std::string CurrentPosition() const { return tool_ ? position_ : std::string(); }
    // Events for the tool at work; ignored when none.
    void Click(kfig::Vec2 at, const std::optional<std::string>& object);
    void Text(std::string_view text);
    void Cancel();

    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    bool Undo();
    bool Redo();

    // A note outside any tool ("Rien à annuler."), cleared by the next action.
    const std::string& Notice() const { return notice_; }

    // Called after each change of the figure made here.
    std::function<void()> on_figure_changed;

  private:
    void RunPendingCommand();
    bool Execute(const Command& command, std::string* error);
    void Changed();

    FigureModel& model_;
    std::vector<MenuNode> menu_;
    std::unique_ptr<Tool> tool_;
    std::string position_;
    History history_;
    std::string notice_;
};

}  // namespace ktools

/*
 * Turns menu choices, clicks and texts into changes of the figure that can be undone. Run makes a
 * tool from a menu entry; Click and Text feed it, and after each input RunPendingCommand collects
 * the command the tool may have ready, executes it on the model and records it. Undo and Redo go
 * through the same history, and all of them report through Changed.
 */
#include "figure/tools/tool_session.h"

namespace ktools {

ToolSession::ToolSession(FigureModel& model) : model_(model) {
    menu_ = VisibleMenu(model_);
}

void ToolSession::OptionsChanged() {
    menu_ = VisibleMenu(model_);
    // A tool goes on only if its entry is still in the new menu, looked up by the position it was
    // started from.
    if (tool_ && !FindEntry(menu_, position_)) tool_.reset();
}

void ToolSession::FigureReplaced() {
    tool_.reset();
    // The recorded states belong to the figure that has gone.
    history_.Clear();
    notice_.clear();
    menu_ = VisibleMenu(model_);
}

bool ToolSession::Run(std::string_view position) {
    auto entry = FindEntry(menu_, position);
    // An entry with children is a submenu, which has nothing to run.
    if (!entry || !entry->children.empty()) return false;
    notice_.clear();
    switch (entry->action) {
        case EntryAction::Undo:
            // The tool goes first, so that it is not left working on objects the undo changes.
            tool_.reset();
            Undo();
            return true;
        case EntryAction::Redo:
            tool_.reset();
            Redo();
            return true;
        case EntryAction::Tool:
            if (entry->macro)
                tool_ = MakeMacroTool(model_, *entry->macro);
            else if (entry->tool)
                tool_ = entry->tool(model_);
            else
                return false;
            position_ = std::string(position);
            return true;
        default:
            return false;
    }
}

void ToolSession::Click(kfig::Vec2 at, const std::optional<std::string>& object) {
    if (!tool_) return;
    notice_.clear();
    tool_->Click(at, object);
    RunPendingCommand();
}

void ToolSession::Text(std::string_view text) {
    if (!tool_) return;
    notice_.clear();
    tool_->Text(text);
    RunPendingCommand();
}

void ToolSession::Cancel() {
    tool_.reset();
    notice_.clear();
}

bool ToolSession::Undo() {
    std::string error;
    if (!history_.CanUndo()) {
        notice_ = "Rien à annuler.";
        return false;
    }
    bool ok = history_.Undo(model_, &error);
    if (!ok) notice_ = "L'annulation n'a pas pu se faire.";
    // Told even after a failure, so the view follows whatever the model now holds.
    Changed();
    return ok;
}

bool ToolSession::Redo() {
    std::string error;
    if (!history_.CanRedo()) {
        notice_ = "Rien à rétablir.";
        return false;
    }
    bool ok = history_.Redo(model_, &error);
    if (!ok) notice_ = "Le rétablissement n'a pas pu se faire.";
    Changed();
    return ok;
}

void ToolSession::RunPendingCommand() {
    auto command = tool_->TakeCommand();
    if (command) {
        // Must be taken before Execute changes the model: history keeps the pupil's groups from
        // both sides of the command.
        std::vector<PupilGroup> before = PupilGroups(model_);
        std::string error;
        bool ok = Execute(*command, &error);
        if (ok) {
            history_.Record(std::move(before), PupilGroups(model_));
            Changed();
        }
        // The tool hears of failure too, though nothing was recorded. Finished is asked only
        // afterwards, since a tool may use this call to go on with another input.
        tool_->CommandDone(ok);
    }
    if (tool_ && tool_->Finished()) tool_.reset();
}

bool ToolSession::Execute(const Command& command, std::string* error) {
    switch (command.kind) {
        case Command::Kind::Apply:
            return model_.Apply(command.lines, error);
        case Command::Kind::Delete:
            return model_.Delete(command.name, error);
        case Command::Kind::Rename:
            return model_.Rename(command.name, command.new_name, error);
        case Command::Kind::ClearAll:
            // Clearing is restoring an empty set of pupil objects, and it is recorded like the
            // other commands.
            return RestorePupilObjects(model_, {}, error);
    }
    return false;
}

void ToolSession::Changed() {
    if (on_figure_changed) on_figure_changed();
}

}  // namespace ktools

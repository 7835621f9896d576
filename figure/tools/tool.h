#pragma once
// A construction tool: a small state machine fed with logical events (a click on an
// object or a place, in figure coordinates; a text typed in its prompt). It asks for
// one input at a time with a French prompt, refuses a wrong input with a short
// message and changes nothing then, and ends with one command that the session runs
// and records for undo. A tool never touches the figure itself.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figure/tools/figure_model.h"
#include "figure/tools/inputs.h"

namespace ktools {

// One undoable change of the pupil's objects.
struct Command {
    enum class Kind { Apply, Delete, Rename, ClearAll };
    Kind kind = Kind::Apply;
    std::string lines;     // Apply: the definition line
    std::string name;      // Apply: the object created; Delete, Rename: the object
    std::string new_name;  // Rename
};

class Tool {
  public:
    Tool(FigureModel& model, std::string title) : model_(model), title_(std::move(title)) {}
    virtual ~Tool() = default;
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    const std::string& Title() const { return title_; }
    virtual std::vector<std::string> HelpLines() const { return {}; }
    virtual InputKind Expecting() const = 0;
    virtual std::string Prompt() const = 0;
    // A text to offer in the input field (a chained name, a free circle name).
    virtual std::string Suggestion() const { return {}; }

    // A click in the figure: the object under it (already the nearest one), if any.
    virtual void Click(kfig::Vec2 at, const std::optional<std::string>& object) = 0;
    // A text typed in the prompt and sent with Enter (possibly empty).
    virtual void Text(std::string_view text) = 0;

    // The last refusal, or a note; empty when none.
    const std::string& Message() const { return message_; }

    // The command the tool ended with, handed over once.
    std::optional<Command> TakeCommand();
    // The session ran it: by default the tool is finished when it succeeded, and keeps
    // its last input otherwise, with the message.
    virtual void CommandDone(bool ok);
    bool Finished() const { return finished_; }

    // Points to mark in the figure: the inputs given so far, and places to choose from.
    virtual std::vector<kfig::Vec2> Marks() const { return {}; }
    virtual std::vector<kfig::Vec2> Candidates() const { return {}; }
    // Where the object about to be named will stand, when the tool can tell.
    virtual std::optional<kfig::Vec2> Preview() const { return std::nullopt; }

  protected:
    void Refuse(std::string message) { message_ = std::move(message); }
    void ClearMessage() { message_.clear(); }
    void Emit(Command command) { pending_ = std::move(command); }
    void Finish() { finished_ = true; }

    FigureModel& model_;

  private:
    std::string title_;
    std::string message_;
    std::optional<Command> pending_;
    bool finished_ = false;
};

// A tool that asks for a fixed list of inputs, in order, then builds its command.
class StepTool : public Tool {
  public:
    struct Step {
        InputKind kind;
        std::string prompt;
    };

    StepTool(FigureModel& model, std::string title, std::vector<Step> steps);

    InputKind Expecting() const override;
    std::string Prompt() const override;
    std::string Suggestion() const override;
    void Click(kfig::Vec2 at, const std::optional<std::string>& object) override;
    void Text(std::string_view text) override;
    std::vector<kfig::Vec2> Marks() const override;

  protected:
    // A refusal that concerns the inputs together (two equal points, an existing
    // segment), or nullopt; `value` is the input about to be taken at `step`.
    virtual std::optional<std::string> Check(std::size_t step, const std::string& value) const;
    // Called once every input is taken.
    virtual Command Build() const = 0;
    // A suggestion for a name input.
    virtual std::string SuggestName() const { return {}; }
    // A click at a Choice step: the value it stands for, or nullopt.
    virtual std::optional<std::string> ChoiceAt(kfig::Vec2) const { return std::nullopt; }

    void Take(std::string value);
    std::size_t step() const { return values_.size(); }
    const std::vector<Step>& steps() const { return steps_; }
    const std::vector<std::string>& values() const { return values_; }
    std::vector<std::string>& mutable_values() { return values_; }

  private:
    std::vector<Step> steps_;
    std::vector<std::string> values_;
};

}  // namespace ktools

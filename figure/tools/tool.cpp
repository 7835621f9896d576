/*
 * Collects a tool's inputs one by one and turns the full list into a single pending command. Click
 * and Text both reduce their event to a value or a refusal; accepted values go through Take, which
 * stores them and, on the last one, emits what Build returns. The caller then fetches it with
 * TakeCommand and reports back through CommandDone, which finishes the tool or leaves its last
 * step open.
 */
#include "figure/tools/tool.h"

#include "figure/tools/names.h"

namespace ktools {

std::optional<Command> Tool::TakeCommand() {
    std::optional<Command> out = std::move(pending_);
    // Moving from an optional leaves it engaged, so without this reset a second call would hand
    // over a hollow command.
    pending_.reset();
    return out;
}

void Tool::CommandDone(bool ok) {
    if (ok) {
        // A more precise message already set is kept.
        Finish();
    } else if (message_.empty()) {
        message_ = "La figure refuse cette construction.";
    }
}

StepTool::StepTool(FigureModel& model, std::string title, std::vector<Step> steps)
    : Tool(model, std::move(title)), steps_(std::move(steps)) {}

InputKind StepTool::Expecting() const {
    return step() < steps_.size() ? steps_[step()].kind : InputKind::Info;
}

std::string StepTool::Prompt() const {
    return step() < steps_.size() ? steps_[step()].prompt : std::string();
}

std::string StepTool::Suggestion() const {
    return Expecting() == InputKind::NewName ? SuggestName() : std::string();
}

void StepTool::Take(std::string value) {
    if (step() >= steps_.size()) return;
    // Check runs before the value is stored, so a refusal leaves the step and the earlier values
    // as they were.
    if (auto refusal = Check(step(), value)) {
        Refuse(*refusal);
        return;
    }
    ClearMessage();
    values_.push_back(std::move(value));
    // With two steps, the second value brings step() to 2: Build sees both values, then the pop
    // returns step() to 1, so a failed command asks for the second input again.
    if (step() == steps_.size()) {
        Emit(Build());
        // The last input stays open until the session says how the command went.
        values_.pop_back();
    }
}

void StepTool::Click(kfig::Vec2 at, const std::optional<std::string>& object) {
    InputKind kind = Expecting();
    if (kind == InputKind::Choice) {
        if (auto value = ChoiceAt(at))
            Take(*value);
        else
            Refuse("Clique plus près d'un des points proposés.");
        return;
    }
    if (!TakesClicks(kind)) return;
    if (!object) {
        // The empty name is passed just to get the refusal worded for this kind.
        Refuse(TakeObject(model_, kind, "").refusal);
        return;
    }
    Taken taken = TakeObject(model_, kind, *object);
    if (taken.ok())
        Take(taken.value);
    else
        Refuse(taken.refusal);
}

void StepTool::Text(std::string_view text) {
    InputKind kind = Expecting();
    Taken taken;
    switch (kind) {
        case InputKind::Number:
            taken = TakeNumber(model_, text);
            break;
        case InputKind::NewName: {
            std::string name = Trimmed(text);
            if (auto refusal = RefuseNewName(model_, name))
                taken = {{}, *refusal};
            else
                taken = {name, {}};
            break;
        }
        case InputKind::Confirm:
        case InputKind::Info:
            // Whatever was typed, even nothing, counts as yes.
            taken = {"oui", {}};
            break;
        case InputKind::Choice: {
            std::string t = Trimmed(text);
            if (t == "1" || t == "2")
                taken = {t, {}};
            else
                taken = {{}, "Clique près du point voulu, ou tape 1 ou 2."};
            break;
        }
        default:
            taken = TakeObject(model_, kind, text);
            break;
    }
    if (taken.ok())
        Take(taken.value);
    else
        Refuse(taken.refusal);
}

std::vector<kfig::Vec2> StepTool::Marks() const {
    std::vector<kfig::Vec2> marks;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        // Relies on values_ never being longer than steps_.
        if (!TakesPointsOnly(steps_[i].kind)) continue;
        if (auto p = model_.PointOf(values_[i])) marks.push_back(*p);
    }
    return marks;
}

std::optional<std::string> StepTool::Check(std::size_t, const std::string&) const {
    return std::nullopt;
}

}  // namespace ktools

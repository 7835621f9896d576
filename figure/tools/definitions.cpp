/*
 * Turns what kfig::Describe says of a construction into tool steps, a title and the command that
 * writes the definition. StepsOf fixes the order in which answers are collected, and
 * DefinitionCommand reads them back in that same order, so the two must change together.
 */
#include "figure/tools/definitions.h"

namespace ktools {

namespace {

InputKind InputKindOf(kfig::InputSlot slot) {
    switch (slot) {
        case kfig::InputSlot::Point:
        case kfig::InputSlot::Points:
            return InputKind::Point;
        case kfig::InputSlot::LineLike:
            return InputKind::LineLike;
        case kfig::InputSlot::Circle:
            return InputKind::Circle;
        case kfig::InputSlot::Transformation:
            return InputKind::Transformation;
        case kfig::InputSlot::Integer:
            return InputKind::Choice;  // the rank of a meeting point, chosen by a click
        case kfig::InputSlot::Arc:
        // These slots leave the switch for the Number below, so an arc is typed as an expression
        // and not clicked.
        case kfig::InputSlot::Number:
            break;
    }
    return InputKind::Number;
}

}  // namespace

std::vector<StepTool::Step> StepsOf(kfig::Construction form) {
    const kfig::ConstructionInfo info = kfig::Describe(form);
    std::vector<StepTool::Step> steps;
    for (const kfig::ConstructionInput& in : info.inputs)
        steps.push_back({InputKindOf(in.slot), std::string(in.prompt)});
    if (info.named) steps.push_back({InputKind::NewName, std::string(info.name_prompt)});
    return steps;
}

std::string TitleOf(kfig::Construction form) {
    return std::string(kfig::Describe(form).title);
}

Command DefinitionCommand(kfig::Construction form, std::vector<std::string> inputs) {
    std::string name;
    if (kfig::Describe(form).named) {
        // StepsOf asks for the new name last, so it is taken off before the rest go in as the
        // form's inputs. A named form therefore needs at least one entry here.
        name = inputs.back();
        inputs.pop_back();
    } else {
        name = kfig::DefinitionName(form, inputs);
    }
    std::string line = kfig::Definition(form, name, inputs);
    return Command{Command::Kind::Apply, std::move(line), std::move(name), {}};
}

}  // namespace ktools

#pragma once
// A definition form of the engine's constructions table as a tool uses it: the
// steps it asks for (the table's prompts) and the command that writes its line.
#include <string>
#include <vector>

#include "figure/engine/lines.h"
#include "figure/tools/tool.h"

namespace ktools {

// The tool's inputs, in order, then the new name when the form has a name word.
std::vector<StepTool::Step> StepsOf(kfig::Construction form);
// The title the table gives the form's tool.
std::string TitleOf(kfig::Construction form);

// The command that adds the object of `form` from `inputs` (in the order of the
// steps, the new name last when the form has one).
Command DefinitionCommand(kfig::Construction form, std::vector<std::string> inputs);

}  // namespace ktools

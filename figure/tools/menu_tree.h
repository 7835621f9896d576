#pragma once
// The figure's menu: one table declares every entry by its position (the numbering
// that "Options interdites" lines use, "2-1-9-8"), its French caption and what it
// runs. A forbidden position hides its entry and everything under it; an entry whose
// every child is hidden is not shown either.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figure/tools/figure_model.h"
#include "figure/tools/tools.h"

namespace ktools {

enum class EntryAction { Submenu, Tool, Macros, Undo, Redo };

struct MenuDecl {
    std::string_view position;
    std::string_view caption;
    EntryAction action;
    ToolFactory tool;  // for EntryAction::Tool
};

// The whole declared tree, parents before their children.
const std::vector<MenuDecl>& MenuTable();

struct MenuNode {
    std::string position;
    std::string caption;
    EntryAction action = EntryAction::Submenu;
    ToolFactory tool = nullptr;
    std::optional<MacroEntry> macro;  // an entry of the macros' menu
    std::vector<MenuNode> children;
};

// What the figure allows of the tree, top entries first. The macros' entry lists, as
// "2-12-k", the figure's k-th macro when it is reachable from the menu.
std::vector<MenuNode> VisibleMenu(const FigureModel& model);

// The shown entry at `position`, or nullopt.
std::optional<MenuNode> FindEntry(const std::vector<MenuNode>& menu, std::string_view position);

// Every shown entry that runs something, as its path of captions ("Créer › Point › ...").
std::vector<std::pair<std::string, std::string>> ShownLeaves(const std::vector<MenuNode>& menu);

}  // namespace ktools

/*
 * Keeps the menu as a flat table and builds from it the nested tree that one figure allows. Parent
 * and child are linked by their position strings alone: each level of the tree is found by
 * scanning the table for positions one dash longer. Building drops forbidden entries and menus
 * left empty, so the lookup and the list of leaves work on a tree where a node without children is
 * an entry that runs something.
 */
#include "figure/tools/menu_tree.h"

namespace ktools {

const std::vector<MenuDecl>& MenuTable() {
    using A = EntryAction;
    // Order here is the order shown among siblings. An entry is reached only through its parent,
    // so "2-1-9-8" needs "2-1-9", "2-1" and "2" declared too; without one of them it would
    // silently never appear. The Alt letters of the top menus also depend on this order.
    static const std::vector<MenuDecl> table = {
        {"1", "Figure", A::Submenu, nullptr},
        {"1-1", "Aide : ce que tu peux faire dans cette figure", A::Tool, MakeHelpTool},
        {"2", "Créer", A::Submenu, nullptr},
        {"2-1", "Point", A::Submenu, nullptr},
        {"2-1-2", "Point sur une ligne", A::Submenu, nullptr},
        {"2-1-2-3", "… sur une demi-droite, à une distance donnée de son origine", A::Tool,
         MakeHalfLinePointTool},
        {"2-1-3", "Point d'intersection de deux droites", A::Tool, MakeLinesIntersectionTool},
        {"2-1-4", "Point d'intersection d'une droite et d'un cercle", A::Tool,
         MakeCircleLineIntersectionTool},
        {"2-1-9", "Image d'un point par…", A::Submenu, nullptr},
        {"2-1-9-1", "… une transformation déjà créée", A::Tool, MakeTransformationImageTool},
        {"2-1-9-8", "… une rotation", A::Tool, MakeRotationImageTool},
        {"2-2", "Ligne", A::Submenu, nullptr},
        {"2-2-2", "Demi-droite", A::Submenu, nullptr},
        {"2-2-2-1", "… définie par son origine et un autre point", A::Tool, MakeHalfLineTool},
        {"2-2-3", "Segment", A::Submenu, nullptr},
        {"2-2-3-1", "… défini par ses extrémités", A::Tool, MakeSegmentTool},
        {"2-2-4", "Cercle", A::Submenu, nullptr},
        {"2-2-4-2", "… défini par son centre et un de ses points", A::Tool, MakeCircleTool},
        {"2-2-7", "Polygone", A::Submenu, nullptr},
        {"2-2-7-1", "… défini par ses sommets", A::Tool, MakePolygonTool},
        {"2-3", "Transformation", A::Submenu, nullptr},
        {"2-3-5", "… rotation", A::Tool, MakeRotationTool},
        {"2-12", "Macros", A::Macros, nullptr},
        {"4", "Afficher", A::Submenu, nullptr},
        {"4-4", "Nommer ou renommer un de mes points", A::Tool, MakeRenameTool},
        {"5", "Modifier", A::Submenu, nullptr},
        {"5-1", "Supprimer un de mes objets", A::Tool, MakeDeleteTool},
        {"5-5", "Annuler", A::Undo, nullptr},
        {"5-6", "Rétablir", A::Redo, nullptr},
        {"5-7", "Effacer toutes mes constructions", A::Tool, MakeClearTool},
    };
    return table;
}

namespace {

// True for a direct child only. "2-1-9" is a child of "2-1"; "2-1-9-8" is not, because a dash
// remains after the first one, and "2-12" is not, because the character after "2-1" is a digit.
bool IsChildOf(std::string_view child, std::string_view parent) {
    return child.size() > parent.size() + 1 && child.substr(0, parent.size()) == parent &&
           child[parent.size()] == '-' &&
           child.substr(parent.size() + 1).find('-') == std::string_view::npos;
}

// Returns nullopt for an entry that must not be shown. A forbidden position returns before its
// children are looked at, which hides the whole branch.
std::optional<MenuNode> Build(const FigureModel& model, const MenuDecl& decl) {
    // The figure's own menu is always there.
    if (decl.position != "1" && !model.OptionAllowed(decl.position)) return std::nullopt;
    MenuNode node{std::string(decl.position),
                  std::string(decl.caption),
                  decl.action,
                  decl.tool,
                  std::nullopt,
                  {}};
    if (decl.action == EntryAction::Macros) {
        auto macros = model.Macros();
        for (std::size_t k = 0; k < macros.size(); ++k) {
            if (!macros[k].info.in_menu) continue;
            // Numbered by the macro's place among all the figure's macros, before any is skipped.
            // If the first is not in the menu, the second is still "2-12-2", so a position keeps
            // naming the same macro whatever is hidden.
            std::string position = node.position + "-" + std::to_string(k + 1);
            if (!model.OptionAllowed(position)) continue;
            // The macro's entry has no tool factory; it carries a copy of the macro itself, and
            // code that runs a Tool entry must look at `macro` when `tool` is null.
            node.children.push_back(
                {position, macros[k].info.name, EntryAction::Tool, nullptr, macros[k], {}});
        }
        if (node.children.empty()) return std::nullopt;
        return node;
    }
    if (decl.action != EntryAction::Submenu) return node;
    // Scans the whole table at each level; the recursion ends because a child's position is longer
    // than its parent's.
    for (const MenuDecl& d : MenuTable()) {
        if (!IsChildOf(d.position, decl.position)) continue;
        if (auto child = Build(model, d)) node.children.push_back(std::move(*child));
    }
    // Checked after the children are built, so emptiness climbs: when the last leaf of "2-1-9" is
    // hidden, "2-1-9" goes, then perhaps "2-1".
    if (node.children.empty()) return std::nullopt;
    return node;
}

}  // namespace

std::vector<MenuNode> VisibleMenu(const FigureModel& model) {
    std::vector<MenuNode> out;
    for (const MenuDecl& d : MenuTable()) {
        // Top entries only; Build() fetches the rest.
        if (d.position.find('-') != std::string_view::npos) continue;
        if (auto node = Build(model, d)) out.push_back(std::move(*node));
    }
    return out;
}

std::optional<MenuNode> FindEntry(const std::vector<MenuNode>& menu, std::string_view position) {
    for (const MenuNode& node : menu) {
        if (node.position == position) return node;
        // Goes down only when a dash follows the matching part. Looking for "2-12-3", the node
        // "2-1" matches three characters but is followed by "2", so it is passed over and "2-12"
        // is entered.
        if (position.substr(0, node.position.size()) == node.position &&
            position.size() > node.position.size() && position[node.position.size()] == '-') {
            // Returning here is enough: positions are unique, so no later sibling can hold this
            // one.
            return FindEntry(node.children, position);
        }
    }
    return std::nullopt;
}

namespace {

void CollectLeaves(const std::vector<MenuNode>& nodes, const std::string& path,
                   std::vector<std::pair<std::string, std::string>>& out) {
    for (const MenuNode& node : nodes) {
        // The path grows on the way down: "2-1-3" comes out as "Créer › Point › Point
        // d'intersection de deux droites".
        std::string here = path.empty() ? node.caption : path + " › " + node.caption;
        if (node.children.empty())
            out.emplace_back(node.position, here);
        else
            CollectLeaves(node.children, here, out);
    }
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ShownLeaves(const std::vector<MenuNode>& menu) {
    std::vector<std::pair<std::string, std::string>> out;
    CollectLeaves(menu, "", out);
    return out;
}

}  // namespace ktools

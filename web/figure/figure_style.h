#pragma once
// The look of the figure element, its menus and its prompt panel: one style sheet,
// added to the page's head the first time a figure is made.
namespace kweb {

void InstallFigureStyle();

}  // namespace kweb

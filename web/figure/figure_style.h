#pragma once
// The look of the figure element, its menus and its prompt panel: one style sheet,
// added to the page's head the first time a figure is made.
#include <functional>

namespace kweb {

// Also asks for the names' face, which the browser loads only once a text uses it.
void InstallFigureStyle();

// `watcher` runs when the names' face has loaded (the text measures taken before then
// are forgotten first); UnwatchFaceLoaded with what WatchFaceLoaded gave stops it.
int WatchFaceLoaded(std::function<void()> watcher);
void UnwatchFaceLoaded(int id);

}  // namespace kweb

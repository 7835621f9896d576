/*
 * Holds the style sheet of the figure, adds it to the page once, and tells registered watchers
 * when the text face has loaded. InstallFigureStyle adds the sheet and starts the font request;
 * once the browser returns a face, the script calls the exported kvFigureFaceLoaded, which drops
 * the cached text measures and then runs the watchers. A watcher's id is its index in one shared
 * list, so slots are emptied and reused but not erased.
 */
#include "figure_style.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>

#include <functional>
#include <vector>

#include "dom.h"
#include "html_2d.h"

namespace kweb {
namespace {

// The desktop's light menus and the panel's pale yellow; the tools' texts in the
// window's own face, sized by the figure (font-size is set on each part).
constexpr char kStyle[] = R"css(
.kv-figure { position: absolute; box-sizing: border-box; overflow: visible; outline: none;
  font-family: 'Liberation Sans', sans-serif; }
.kv-figure > canvas { display: block; width: 100%; height: 100%; touch-action: none; }
.kv-figure [hidden] { display: none !important; }
.kv-menubar { position: absolute; z-index: 2; display: flex; transform: translateX(-100%);
  overflow: hidden; white-space: nowrap; background: #f0f0f0; border: 1px solid #b4b4b4;
  user-select: none; -webkit-user-select: none; }
.kv-menubar > [role=menuitem] { padding: 0.15em 0.6em; cursor: default; }
.kv-menu { position: absolute; z-index: 3; min-width: 8em; padding: 2px 0; white-space: nowrap;
  background: #f8f8f8; border: 1px solid #8c8c8c; box-shadow: 2px 2px 4px rgba(0, 0, 0, 0.3);
  user-select: none; -webkit-user-select: none; }
.kv-menu > [role^=menuitem] { display: flex; padding: 0.25em 1.6em 0.25em 1em; cursor: default; }
.kv-menu > [data-shortcut]::after { content: attr(data-shortcut); margin-left: auto;
  padding-left: 2em; }
.kv-menu > [aria-haspopup]::after { content: '\25B8'; margin-left: auto; padding-left: 1.5em; }
.kv-figure [role^=menuitem]:focus, .kv-figure [role^=menuitem][aria-expanded=true] {
  outline: none; background: #0078d7; color: #ffffff; }
.kv-figure [role^=menuitem][aria-disabled=true] { color: #a0a0a0; }
.kv-figure [role^=menuitem][aria-disabled=true]:focus { background: #e0e0e0; color: #a0a0a0; }
.kv-prompt { position: absolute; z-index: 1; box-sizing: border-box; overflow: auto; margin: 0;
  transform: translateY(-100%); padding: 4px 6px; background: #ffffec; border: 1px solid #b4b4b4; }
.kv-prompt .kv-title { font-weight: bold; }
.kv-prompt .kv-help { white-space: pre-wrap; }
.kv-prompt .kv-row { display: flex; align-items: center; gap: 6px; margin-top: 3px; }
.kv-prompt .kv-question { flex: 3 1 0; }
.kv-prompt input { flex: 2 1 0; min-width: 8em; font: inherit; }
.kv-prompt button { font: inherit; }
.kv-prompt .kv-message { color: #b00000; margin-top: 3px; }
.kv-objects { position: absolute; width: 1px; height: 1px; overflow: hidden;
  clip-path: inset(50%); white-space: nowrap; }
)css";

// Built at the first call, so a watcher can be registered whatever the order in which static
// objects are initialised.
std::vector<std::function<void()>>& Watchers() {
    static std::vector<std::function<void()>> watchers;
    return watchers;
}

// The names' face has come (the page declares it, from fonts/sans/): what was measured
// in a fallback face is measured again.
void FaceLoaded() {
    // Done before the watchers run: a layout made by one of them would otherwise find the fallback
    // face's widths in the cache.
    Html2D::ForgetMeasures();
    // A watcher may add or remove watchers while it runs. The size is therefore read again at each
    // turn, and the function is copied before its call, so that neither a reallocation nor an
    // emptied slot destroys it while it runs.
    for (std::size_t i = 0; i < Watchers().size(); ++i)
        if (const auto watcher = Watchers()[i]) watcher();
}

// clang-format off
EM_JS(void, kvfig_load_face, (), {
    if (typeof document === 'undefined' || !document.fonts || !document.fonts.load) return;
    document.fonts.load("16px 'Liberation Sans'").then(function(faces) {
        // An empty list means that no declared face matched, so there is nothing to measure again.
        // A failed load ends in the empty callback below.
        if (faces.length) Module.kvFigureFaceLoaded();
    }, function() {});
});
// clang-format on

}  // namespace

// Fills the first empty slot before growing the list: with three watchers and id 1 removed, the
// next one gets id 1. An id must therefore not be used again after UnwatchFaceLoaded, as it may
// belong to another watcher.
int WatchFaceLoaded(std::function<void()> watcher) {
    auto& all = Watchers();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (!all[i]) {
            all[i] = std::move(watcher);
            return static_cast<int>(i);
        }
    all.push_back(std::move(watcher));
    return static_cast<int>(all.size()) - 1;
}

void UnwatchFaceLoaded(int id) {
    // The slot is emptied, not erased, as erasing would shift the ids after it. Ids out of range
    // are ignored.
    if (id >= 0 && id < static_cast<int>(Watchers().size())) Watchers()[id] = nullptr;
}

void InstallFigureStyle() {
    val document = Document();
    if (document.isUndefined()) return;
    // The element's id marks the sheet as installed, so later figures neither add it again nor
    // repeat the font request.
    if (!document.call<val>("getElementById", std::string("kv-figure-style")).isNull()) return;
    val style = NewElement("style");
    SetAttribute(style, "id", "kv-figure-style");
    SetText(style, kStyle);
    document["head"].call<void>("appendChild", style);
    kvfig_load_face();
}

}  // namespace kweb

EMSCRIPTEN_BINDINGS(kalvero0_figure_style) {
    emscripten::function("kvFigureFaceLoaded", &kweb::FaceLoaded);
}

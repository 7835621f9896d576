// The page's program: the window built in the page's <main id="kv-window"> with the
// page's figure elements, started as the desktop program starts its window; the page
// says it is ready once the first frame with the window in it is painted.
#include <emscripten.h>
#include <emscripten/val.h>

#include "web/host/web_window.h"
#include "web_tools.h"

int main() {
    emscripten::val root = emscripten::val::global("document")
                               .call<emscripten::val>("getElementById", std::string("kv-window"));
    // The window lives as long as the page.
    auto* window = new webhost::WebWindow(root, kweb::CreateWebFigure);
    window->Start();
    // A frame's callbacks run before it is painted; a task they queue, after.
    EM_ASM({
        requestAnimationFrame(function() {
            setTimeout(
                function() {
                    performance.mark("kalvero0-first-paint");
                    document.body.dataset.ready = "1";
                },
                0);
        });
    });
    return 0;
}

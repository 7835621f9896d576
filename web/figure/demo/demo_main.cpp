// A page of its own for trying the figure element in a browser, apart from the
// program's page: figures 4 and 7 side by side with their tools. Not shipped.
//   ?active=4 activates figure 4; ?menu=1 opens its second top menu; ?drag=1 drags
//   its point A a little, as a pointer would.
#include <emscripten/val.h>

#include <memory>
#include <string>

#include "base/units.h"
#include "web_figure.h"
#include "web_tools.h"

namespace {

std::unique_ptr<kweb::WebFigure> four, seven;

bool Asked(const std::string& query, const std::string& what) {
    return query.find(what) != std::string::npos;
}

}  // namespace

int main() {
    using emscripten::val;
    val root = kweb::Document().call<val>("getElementById", std::string("demo"));
    four = std::make_unique<kweb::WebFigure>(4, root, kweb::WebToolLayerFactory());
    seven = std::make_unique<kweb::WebFigure>(7, root, kweb::WebToolLayerFactory());
    four->Move(0, 0, units::ToTwips(600), units::ToTwips(400));
    seven->Move(units::ToTwips(620), 0, units::ToTwips(600), units::ToTwips(400));
    const std::string query = val::global("location")["search"].as<std::string>();
    if (Asked(query, "active=4")) four->FocusFigure();
    if (Asked(query, "drag=1")) {
        const kview::Point at = four->ToWidget(*four->Engine().PointOf("A"));
        four->PointerDown(at, 0, 1, kweb::PointerKind::Mouse);
        four->PointerMove({at.x + 30, at.y + 20}, 1, 1, kweb::PointerKind::Mouse);
        four->PointerUp({at.x + 30, at.y + 20}, 1);
    }
    if (Asked(query, "menu=1"))
        if (auto* tools = dynamic_cast<kweb::WebTools*>(four->Tools()))
            tools->Menu().OpenTopMenu(1);
    val::global("document")["body"]["dataset"].set("ready", std::string("1"));
    return 0;
}

#include "activities/reveal.h"

#include "figure/engine/lines.h"
#include "figure/figure_control.h"

namespace activities {

void RevealObject(FigureControl& fig, const std::string& name, const std::string& words) {
    fig.ApplyFigureLines(kfig::AttributeLine(name, words));
}

void TrimFigure(FigureControl& fig, const std::string& startMarker, const std::string& endMarker) {
    fig.UpdateFigure();
    const std::string t = fig.FigureText();
    const auto p = t.find(startMarker);
    const auto q = t.find(endMarker);
    // Without both markers, in their order, a cut would send a broken figure: keep it whole.
    if (p == std::string::npos || q == std::string::npos) return;
    const auto keep = p + startMarker.size() + 2;  // the marker's line with its CR LF
    if (q < keep) return;
    fig.ApplyFigureLines(t.substr(0, keep) + t.substr(q));
}

void CloseCompletion(FigureControl& fig) {
    // Nothing more to build: every menu but the figure's own.
    fig.ApplyFigureLines(kfig::ForbiddenOptions({"2", "3", "4", "5", "6"}));
    fig.SetSavedFigureText(fig.FigureText());
}

}  // namespace activities

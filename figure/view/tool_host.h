#pragma once
// The meeting point of the figure and the pupil's construction tools, with no
// platform in it. The figure (the Qt widget, or the web page's figure element) is
// the ToolHost; the tools are one ToolLayer per figure, made by the
// ToolLayerFactory that the window gives the figure, once, on the figure's first use.
// The figure never names the tools.
//
// Positions are in the figure's logical pixels (kview::Point, points.h); figure
// coordinates are kfig::Vec2.
//
// Who calls what: the figure calls the layer's methods from its own event handling,
// in this order of a gesture: FigureClicked on a left press (before it would grab a
// point), ContextMenu on a right press, Paint at the end of each repaint (over the
// figure, before the figure's own active frame), ActiveChanged when the figure gains
// or loses the keys, Relayout when its size changes (and once after the layer is
// made), FigureReplaced / OptionsChanged after lines came from the window. The layer
// calls the host back at any time while it lives.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "figure/engine/figure.h"
#include "figure/view/points.h"

namespace kview {
class Canvas;
}

class ToolHost {
  public:
    virtual ~ToolHost() = default;
    virtual kfig::Figure& Engine() = 0;
    // The figure changed through the engine: draw it again (and forget any drag).
    virtual void FigureChanged() = 0;
    // The nearest drawn object under a position, within a few pixels; points win over
    // lines; only points when pointsOnly.
    virtual std::optional<std::string> ObjectAt(kview::Point pos, bool pointsOnly) const = 0;
    virtual kfig::Vec2 ToFigure(kview::Point pos) const = 0;
    virtual kview::Point ToWidget(kfig::Vec2 figurePos) const = 0;
    // The figure has the keyboard focus.
    virtual bool IsActive() const = 0;
    // The tools' marks changed: paint the figure again (coalesced with other repaints).
    virtual void RepaintTools() = 0;
    // Gives the keys back to the figure itself (after a tool was cancelled from its prompt).
    virtual void FocusFigure() = 0;
};

class ToolLayer {
  public:
    virtual ~ToolLayer() = default;
    // A left press in the figure area. true when a waiting tool took it as an input
    // (the press then starts no drag).
    virtual bool FigureClicked(kview::Point pos) = 0;
    // A right press: offer the menu as a pop-up at that place.
    virtual void ContextMenu(kview::Point pos) = 0;
    // Draws the tool's preview and highlights over the figure.
    virtual void Paint(kview::Canvas& canvas) = 0;
    // The figure was activated or left: show or hide the menu strip.
    virtual void ActiveChanged(bool active) = 0;
    // The figure's area (0, 0, width, height) changed: place the strip and the prompt
    // panel inside it.
    virtual void Relayout(const kview::IntRect& area) = 0;
    // A whole text replaced the figure (the completion): end any tool, empty the undo
    // history, read the allowed options again.
    virtual void FigureReplaced() = 0;
    // Lines were applied from outside (attribute lines, "Options interdites"): read the
    // allowed options again.
    virtual void OptionsChanged() = 0;
};

// Makes the tool layer of one figure, once, the first time the figure is used; an
// empty factory, or a null layer, leaves the figure without tools.
using ToolLayerFactory = std::function<std::unique_ptr<ToolLayer>(ToolHost& host)>;

#pragma once
// The meeting point of the figure widget and the pupil's construction tools.
// The widget (figure/view) is the ToolHost; the tools (figure/tools) are one
// ToolLayer per figure, made by the ToolLayerFactory that the window gives the
// widget (figure/tools/tool_layer.h has the real one). The view never names the tools.
#include <QPointF>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "figure/engine/figure.h"

class QPainter;
class QWidget;

// The keyboard focus is on `figure` or on one of its own widgets: the strip, the
// prompt's fields, and the pop-ups of its menus, which are windows of their own
// parented to the strip or to the figure.
bool FocusWithin(const QWidget* figure);

class ToolHost {
  public:
    virtual ~ToolHost() = default;
    virtual kfig::Figure& Engine() = 0;
    // The figure changed through the engine: repaint (and forget any drag).
    virtual void FigureChanged() = 0;
    // The nearest drawn object under a widget position, within a few pixels;
    // points win over lines; only points when pointsOnly.
    virtual std::optional<std::string> ObjectAt(QPointF widgetPos, bool pointsOnly) const = 0;
    virtual kfig::Vec2 ToFigure(QPointF widgetPos) const = 0;
    virtual QPointF ToWidget(kfig::Vec2 figurePos) const = 0;
    virtual QWidget* Widget() = 0;      // the figure widget, parent of the tools' own widgets
    virtual bool IsActive() const = 0;  // the figure has the keyboard focus
};

class ToolLayer {
  public:
    virtual ~ToolLayer() = default;
    // A left click in the figure area. true when a waiting tool took it as an input
    // (the click then starts no drag).
    virtual bool FigureClicked(QPointF widgetPos) = 0;
    // A right click: offer the menu as a pop-up.
    virtual void ContextMenu(QPointF widgetPos) = 0;
    // Draws the tool's preview and highlights over the figure.
    virtual void Paint(QPainter& painter) = 0;
    // The figure was activated or left: show or hide the menu strip.
    virtual void ActiveChanged(bool active) = 0;
    // The widget was resized: place the strip and the prompt panel inside `area`.
    virtual void Relayout(const QRect& area) = 0;
    // A whole text replaced the figure (the completion): end any tool, empty the undo
    // history, read the allowed options again.
    virtual void FigureReplaced() = 0;
    // Lines were applied from outside (attribute lines, "Options interdites"): read the
    // allowed options again.
    virtual void OptionsChanged() = 0;
};

// Makes the tool layer of one figure widget, once, the first time the figure is used;
// an empty factory, or a null layer, leaves the figure without tools.
using ToolLayerFactory = std::function<std::unique_ptr<ToolLayer>(ToolHost& host)>;

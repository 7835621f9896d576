#pragma once
// The Qt figure widget as its tools' host: what the Qt tool layer needs beyond the
// plain ToolHost, the widget itself (the parent of the menu strip and the prompt
// panel, the place menus pop up from, the face of the tools' texts).
#include "figure/view/tool_host.h"

class QWidget;

class QtToolHost : public ToolHost {
  public:
    virtual QWidget* Widget() = 0;
};

// The keyboard focus is on `figure` or on one of its own widgets: the strip, the
// prompt's fields, and the pop-ups of its menus, which are windows of their own
// parented to the strip or to the figure.
bool FocusWithin(const QWidget* figure);

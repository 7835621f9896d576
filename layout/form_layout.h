#pragma once
// The layout's procedures of the window: Form_Resize (the window within its limits,
// every control placed from the scale factor, the logo, the texts rewritten), the
// window buttons and the pointer feedback over the background. The numbers come from
// layout.h; this layer applies them to the controls of the window's base, and ends
// each pass with the activities' ChargeExo, which is why it stands on them.
#include <QSize>

#include "activities/form_activities.h"

class FormLayout : public FormActivities {
  public:
    using FormActivities::FormActivities;

    void Form_Resize();
    void Form_MouseMove(int Button, int Shift, float X, float Y);
    void Frame1_MouseMove(int Button, int Shift, float X, float Y);
    void CmdTest_MouseMove(int Button, int Shift, float X, float Y);
    void CommandAgrandir_Click();
    void CommandRéduire_Click();

    // How the layout ran: passes that got past the guard, and the deepest nesting
    // (a pass that resizes the window runs a nested pass at once).
    struct LayoutTrace {
        int passes = 0;
        int deepest = 0;
    };
    LayoutTrace Trace() const { return trace_; }

  protected:
    // The window's resize notification: runs Form_Resize, a nested pass included,
    // within a bound on the nesting. IfChanged: only when the size is another than the
    // one last notified (Qt sends no resize event to a hidden window, and may send one
    // for a size already notified).
    void NotifyResize();
    void NotifyResizeIfChanged();
    // The size as it is now counts as notified.
    void TakeSizeAsNotified() { notifiedSize_ = size(); }

  private:
    void LayOut();  // a pass after the limits, from the window as it stands
    void DrawLogo();

    // What a layout pass reads, to know a pass that would repeat the last one.
    struct LayOutInputs {
        float width = -1, height = -1, scaleWidth = -1, scaleHeight = -1;
        int tabHeight = -1;
        int activity = -1;
        bool operator==(const LayOutInputs&) const = default;
    };
    LayOutInputs LayOutKey() const;

    QSize notifiedSize_;
    int resizeDepth_ = 0;
    int layOuts_ = 0;  // LayOut calls so far
    LayOutInputs lastLayOut_;
    LayoutTrace trace_;
};

#pragma once
// The layout's procedures of the window: Form_Resize (the window within its limits,
// every control placed from the scale factor, the logo, the texts rewritten), the
// window buttons and the pointer feedback over the background; and the procedures
// around them: start-up (Form_Load), the activity selector, quitting. The numbers come
// from layout.h; this layer applies them to the controls of the window's base, and ends
// each pass with the activities' ChargeExo, which is why it stands on them.
// Plain C++: the host (app/form1.h, the tests' headless window) gives the primitives.
#include <functional>

#include "activities/form_activities.h"

class FormLayout : public FormActivities {
  public:
    // --- Start-up, selector, quitting (form_selector.cpp).
    // The Load event: called once after the host has built the controls, before the
    // pupil can act.
    void Form_Load();
    void LblNumAct_Click(std::int16_t Index);
    void ChangeExo();
    void CommandFin_Click();
    // Called by CommandFin_Click after hiding the figures; tests replace it. Empty:
    // the host's Quit.
    std::function<void()> EndProgram;
    // CommandFin_Click has run: the program is ending.
    bool Quitting() const { return quitting_; }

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
    // one last notified (a host may send no resize event to a hidden window, and may
    // send one for a size already notified).
    void NotifyResize();
    void NotifyResizeIfChanged();
    // The size as it is now counts as notified.
    void TakeSizeAsNotified() { notifiedSize_ = ClientPixels(); }

  private:
    void LayOut();  // a pass after the limits, from the window as it stands
    void DrawLogo();

    // What a layout pass reads, to know a pass that would repeat the last one.
    struct LayOutInputs {
        float width = -1, height = -1, scaleWidth = -1, scaleHeight = -1;
        float tabHeight = -1;
        int activity = -1;
        bool operator==(const LayOutInputs&) const = default;
    };
    LayOutInputs LayOutKey() const;

    PixelSize notifiedSize_;
    bool quitting_ = false;
    int resizeDepth_ = 0;
    int layOuts_ = 0;  // LayOut calls so far
    LayOutInputs lastLayOut_;
    LayoutTrace trace_;
};

// Pointer feedback: moves over the window's background and the selector frame bring
// the hover highlights back to rest; the validation button lights up under the pointer.
#include "base/colors.h"
#include "layout/form_layout.h"
#include "layout/layout.h"

namespace {

// Only highlighted labels go back to neutral: completed and pending ones keep their colour.
void RestLabels(const std::array<LabelControl*, 8>& labels) {
    for (LabelControl* label : labels)
        if (colors::Same(label->BackColor(), colors::kHover)) label->SetBackColor(colors::kNeutral);
}

}  // namespace

void FormLayout::CmdTest_MouseMove(int, int, float, float) {
    CmdTest->SetBackColor(colors::kHover);
}

void FormLayout::Frame1_MouseMove(int, int, float, float) {
    RestLabels(LblNumAct);
}

void FormLayout::Form_MouseMove(int, int, float, float) {
    RestLabels(LblNumAct);
    Label1->SetForeColor(Frame1->ForeColor());
    CmdTest->SetBackColor(colors::kWhite);
    if (WindowState() != vbNormal) {
        CommandAgrandir->SetToolTipText(u" Restaurer ");
        CommandAgrandir->SetCaption(u"2");
        return;
    }
    const ScreenSize s = Screen();
    const layout::Window now{WinWidth(), WinHeight(), WinLeft(), WinTop()};
    const layout::Window kept = layout::KeepOnScreen(now, {s.width, s.height});
    if (kept.left != now.left) SetWinLeft(kept.left);
    if (kept.top != now.top) SetWinTop(kept.top);
    CommandAgrandir->SetToolTipText(u" Agrandir ");
    CommandAgrandir->SetCaption(u"1");
}

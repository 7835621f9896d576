// The window's own procedures around the layout: start-up, the activity selector,
// quitting.
#include "base/colors.h"
#include "layout/form_layout.h"

// ---------------------------------------------------------------- start-up

void FormLayout::Form_Load() {
    SetWinLeft(0);
    SetWinTop(0);
    CurrentActivity = 1;
    LoadedActivity = 1;
    LblNumAct[0]->SetBackColor(colors::kCompleted);
    Label1->SetCaption(u" S.O.S.\r(en dernier recours)");
    // PictLogo's design border: the picture box has none.
    const ScreenSize screen = Screen();
    ResizeEnabled = 0;
    SetWinHeight(screen.height - 15);
    ResizeEnabled = 1;
    SetWinWidth(screen.width);  // lays everything out and writes activity 1's texts
    Show();
    PictTab->SetFocus();
    Refresh();
    for (int k = 2; k <= 8; ++k) Figure[k]->SetVisible(true);
}

// ---------------------------------------------------------------- selector

void FormLayout::LblNumAct_Click(std::int16_t Index) {
    if (Index < 0 || Index > 7) return;
    if (Index + 1 == CurrentActivity) {
        PictTab->SetFocus();
        return;
    }
    LabelControl* left = LblNumAct[CurrentActivity - 1];
    const std::int16_t used = AssistanceUsed[CurrentActivity - 1];
    left->SetForeColor(used == 0   ? colors::kNoAssistance
                       : used == 2 ? colors::kSolutionAsked
                                   : colors::kSosAsked);
    left->SetBorderStyle(0);
    // A failed validation still pending on the activity being left.
    if (CmdTest->Visible() && CmdTest->Caption().find(u"nouveau") != std::u16string::npos)
        left->SetBackColor(colors::kPending);
    LabelControl* clicked = LblNumAct[Index];
    clicked->SetForeColor(colors::kSolutionAsked);
    clicked->SetBorderStyle(1);
    CurrentActivity = static_cast<std::int16_t>(Index + 1);
    ChangeExo();
    PictTab->SetFocus();
}

void FormLayout::ChangeExo() {
    if (CurrentActivity == LoadedActivity) return;
    LoadedActivity = CurrentActivity;
    Figure[CurrentActivity]->ZOrder();
    ChargeExo();
    // ChargeExo lets events run: another click may have changed the current activity.
    const std::int16_t used = AssistanceUsed[CurrentActivity - 1];
    if (used == 0)
        LblNumAct[CurrentActivity - 1]->SetForeColor(colors::kNoAssistance);
    else if (used != 2)
        LblNumAct[CurrentActivity - 1]->SetForeColor(colors::kSosAsked);
}

// ---------------------------------------------------------------- quitting

void FormLayout::CommandFin_Click() {
    quitting_ = true;
    for (int k = 1; k <= 8; ++k) Figure[k]->SetVisible(false);
    if (EndProgram)
        EndProgram();
    else
        Quit();
}

// Form1's own procedures: start-up, the activity selector, quitting.
#include "app/form1.h"

#include <QCoreApplication>

#include "base/colors.h"
#include "form/controls.h"
#include "text/picture_box.h"

// ---------------------------------------------------------------- start-up

void Form1::Form_Load() {
    SetWinLeft(0);
    SetWinTop(0);
    CurrentActivity = 1;
    LoadedActivity = 1;
    LblNumAct[0]->SetBackColor(colors::kCompleted);
    Label1->SetCaption(QStringLiteral(" S.O.S.") + QChar(u'\r') +
                       QStringLiteral("(en dernier recours)"));
    // PictLogo's design border: the picture box has none.
    const ScreenSize screen = Screen();
    ResizeEnabled = 0;
    SetWinHeight(screen.height - 15);
    ResizeEnabled = 1;
    SetWinWidth(screen.width);  // lays everything out and writes activity 1's texts
    show();
    activateWindow();
    PictTab->setFocus();
    Refresh();
    for (int k = 2; k <= 8; ++k) Figure[k]->SetVisible(true);
}

// ---------------------------------------------------------------- selector

void Form1::LblNumAct_Click(std::int16_t Index) {
    if (Index < 0 || Index > 7) return;
    if (Index + 1 == CurrentActivity) {
        PictTab->setFocus();
        return;
    }
    VbLabel* left = LblNumAct[CurrentActivity - 1];
    const std::int16_t used = AssistanceUsed[CurrentActivity - 1];
    left->SetForeColor(used == 0   ? colors::kNoAssistance
                       : used == 2 ? colors::kSolutionAsked
                                   : colors::kSosAsked);
    left->SetBorderStyle(0);
    // A failed validation still pending on the activity being left.
    if (CmdTest->isVisible() && CmdTest->Caption().contains(QStringLiteral("nouveau")))
        left->SetBackColor(colors::kPending);
    VbLabel* clicked = LblNumAct[Index];
    clicked->SetForeColor(colors::kSolutionAsked);
    clicked->SetBorderStyle(1);
    CurrentActivity = static_cast<std::int16_t>(Index + 1);
    ChangeExo();
    PictTab->setFocus();
}

void Form1::ChangeExo() {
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

void Form1::CommandFin_Click() {
    quitting_ = true;
    for (int k = 1; k <= 8; ++k) Figure[k]->SetVisible(false);
    if (EndProgram)
        EndProgram();
    else
        QCoreApplication::exit(0);
}

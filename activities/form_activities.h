#pragma once
// The activities' procedures of the window: each activity's texts (ChargeExo), the
// validation of the pupil's construction, the completion of a validated activity, and
// the S.O.S., help and solution requests. They act on the current activity through the
// window's base alone (form/form_base.h); the window (app/form1.h) is built on them.
#include <cstdint>

#include "form/form_base.h"

class FormActivities : public FormBase {
  public:
    void ChargeExo();
    void AfficheAide();
    void CmdTest_Click();
    void CompleteExo();
    void Label1_Click();
    void Label1_MouseMove(int Button, int Shift, float X, float Y);
    void LblNumAct_MouseMove(std::int16_t Index, int Button, int Shift, float X, float Y);
    void PictTab_KeyUp(int KeyCode, int Shift);

  private:
    void SpacingStep(double factor);
    void CompleteSquare();
    void CompleteRhombus();
    void CompleteTriangle();
    void CompletePentagon();
};

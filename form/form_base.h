#pragma once
// The window as its procedures see it: the state shared by every part of the program,
// the controls, and the window's primitives (form/window.h). The activities
// (activities/) and the layout (layout/form_layout.h) are written against this base
// alone. A host builds the controls (form/control.h) and gives the primitives: Form1
// (app/form1.h) over Qt's widgets, the tests' headless window over recording ones.
// Members are public so that tests can drive the window as the pupil would.
// Plain C++: no Qt here.
#include <array>
#include <cstdint>
#include <memory>

#include "figure/figure_control.h"
#include "form/control.h"
#include "form/window.h"

class FormBase : public WindowPrimitives {
  public:
    // --- Shared state (16-bit, as documented).
    std::int16_t CurrentActivity = 1;
    std::int16_t LoadedActivity = 1;
    std::int16_t ResizeEnabled = 0;
    std::array<std::int16_t, 8> AssistanceUsed{};
    std::int16_t AlternateAnswer = 0;
    std::int16_t SquareMethod = 0;
    std::int16_t RhombusMethod = 0;
    std::int16_t PentagonMethod = 0;

    // --- Controls, built by the host, which owns them.
    std::array<std::unique_ptr<FigureControl>, 9> Figure;  // elements 1..8; [0] unused
    ButtonControl* CommandFin = nullptr;
    ButtonControl* CommandAgrandir = nullptr;
    ButtonControl* CommandRéduire = nullptr;
    PictureControl* PictLogo = nullptr;
    FrameControl* Frame1 = nullptr;
    std::array<LabelControl*, 8> LblNumAct{};  // in Frame1
    PictureControl* PictTab = nullptr;         // the keyboard sink
    PictureControl* PictDonc = nullptr;
    PictureControl* PictHypo = nullptr;
    ButtonControl* CmdTest = nullptr;
    LabelControl* Label1 = nullptr;
};

#pragma once
// The window as its procedures see it: the state shared by every part of the program,
// the controls, and the window's primitives (its size and place in 1/1440 inch, its
// state, the screen, repaint, pending events). The activities (activities/) and the
// layout (layout/form_layout.h) are written against this base alone; Form1
// (app/form1.h) builds the controls and gives the primitives.
// Members are public so that tests can drive the window as the pupil would.
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

#include "figure/figure_control.h"

class VbLabel;
class VbButton;
class VbFrame;
class PictureBox;

// The screen, in 1/1440 inch. Tests give any size; the program reads the real screen.
struct ScreenSize {
    float width = 0;
    float height = 0;
};

class FormBase : public QWidget {
  public:
    using QWidget::QWidget;

    // --- Shared state (16-bit, as documented).
    std::int16_t CurrentActivity = 1;
    std::int16_t LoadedActivity = 1;
    std::int16_t ResizeEnabled = 0;
    std::array<std::int16_t, 8> AssistanceUsed{};
    std::int16_t AlternateAnswer = 0;
    std::int16_t SquareMethod = 0;
    std::int16_t RhombusMethod = 0;
    std::int16_t PentagonMethod = 0;

    // --- Controls, built by Form1.
    std::array<std::unique_ptr<FigureControl>, 9> Figure;  // elements 1..8; [0] unused
    VbButton* CommandFin = nullptr;
    VbButton* CommandAgrandir = nullptr;
    VbButton* CommandRéduire = nullptr;
    PictureBox* PictLogo = nullptr;
    VbFrame* Frame1 = nullptr;
    std::array<VbLabel*, 8> LblNumAct{};
    PictureBox* PictTab = nullptr;
    PictureBox* PictDonc = nullptr;
    PictureBox* PictHypo = nullptr;
    VbButton* CmdTest = nullptr;
    VbLabel* Label1 = nullptr;

    // --- Window, in 1/1440 inch: outer size and place, inner size, state.
    virtual float WinWidth() const = 0;
    virtual float WinHeight() const = 0;
    virtual float WinLeft() const = 0;
    virtual float WinTop() const = 0;
    // Setting the width or height runs the layout (Form_Resize) when the size changes.
    virtual void SetWinWidth(float w) = 0;
    virtual void SetWinHeight(float h) = 0;
    virtual void SetWinLeft(float x) = 0;
    virtual void SetWinTop(float y) = 0;
    virtual float ScaleWidth() const = 0;
    virtual float ScaleHeight() const = 0;
    enum WindowStateValue : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
    virtual int WindowState() const = 0;
    virtual void SetWindowState(int state) = 0;
    virtual ScreenSize Screen() const = 0;
    virtual void Refresh() = 0;   // repaints the window at once
    virtual void DoEvents() = 0;  // lets pending window events run
};

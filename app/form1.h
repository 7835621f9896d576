#pragma once
// Form1, the program's one window: its controls, the state shared by every part of
// the program, and every procedure and event handler under the names the program's
// documentation gives them. The procedures are spread over the folders of their
// subsystem: app/ (start-up, selector, quitting), layout/ (Form_Resize, window
// buttons, hover), activities/ (texts, validation, completion, help).
// Members are public so that tests can drive the window as the pupil would.
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "figure/figure_control.h"

class VbLabel;
class VbButton;
class VbFrame;
class PictureBox;

// Makes the figure element k (1..8); tests give a recording stand-in instead.
using FigureFactory = std::function<std::unique_ptr<FigureControl>(int k, QWidget* parent)>;

// The screen, in 1/1440 inch. Tests give any size; the program reads the real screen.
struct ScreenSize {
    float width = 0;
    float height = 0;
};

// A frameless top-level window: it has no system control box and draws its own
// window buttons, so its outer size is its inner size (Width == ScaleWidth).
// Construction builds the controls with their design values; Form_Load is the Load
// event and is called once after construction (main does), before the event loop.
class Form1 : public QWidget {
    Q_OBJECT
public:
    // An empty factory builds the real figures; a zero screen means the real screen.
    explicit Form1(FigureFactory factory = {}, ScreenSize screen = {});
    ~Form1() override;

    // --- Shared state (16-bit, as documented).
    std::int16_t CurrentActivity = 1;
    std::int16_t LoadedActivity = 1;
    std::int16_t ResizeEnabled = 0;
    std::array<std::int16_t, 8> AssistanceUsed{};
    std::int16_t AlternateAnswer = 0;
    std::int16_t SquareMethod = 0;
    std::int16_t RhombusMethod = 0;
    std::int16_t PentagonMethod = 0;

    // --- Controls.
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
    float WinWidth() const;
    float WinHeight() const;
    float WinLeft() const;
    float WinTop() const;
    void SetWinWidth(float w);
    void SetWinHeight(float h);
    void SetWinLeft(float x);
    void SetWinTop(float y);
    float ScaleWidth() const;
    float ScaleHeight() const;
    enum WindowStateValue : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
    int WindowState() const;
    void SetWindowState(int state);
    ScreenSize Screen() const;
    void Refresh();   // repaints the window at once
    void DoEvents();  // lets pending window events run

    // --- app/: start-up, selector, quitting.
    void Form_Load();
    void LblNumAct_Click(std::int16_t Index);
    void ChangeExo();
    void CommandFin_Click();

    // --- layout/: layout, window buttons, hover.
    void Form_Resize();
    void Form_MouseMove(int Button, int Shift, float X, float Y);
    void Frame1_MouseMove(int Button, int Shift, float X, float Y);
    void CmdTest_MouseMove(int Button, int Shift, float X, float Y);
    void CommandAgrandir_Click();
    void CommandRéduire_Click();

    // --- activities/: texts, validation, completion, help.
    void ChargeExo();
    void AfficheAide();
    void CmdTest_Click();
    void CompleteExo();
    void Label1_Click();
    void Label1_MouseMove(int Button, int Shift, float X, float Y);
    void LblNumAct_MouseMove(std::int16_t Index, int Button, int Shift, float X, float Y);
    void PictTab_KeyUp(int KeyCode, int Shift);

    // Called by CommandFin_Click after hiding the figures; tests replace it.
    std::function<void()> EndProgram;

    // How the layout ran: passes that got past the guard, and the deepest nesting
    // (a pass that resizes the window runs a nested pass at once).
    struct LayoutTrace {
        int passes = 0;
        int deepest = 0;
    };
    LayoutTrace Trace() const { return trace_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // activities/ helpers
    void SpacingStep(double factor);
    void SendReveal(const std::string& name, const std::string& words);
    void TrimFigure(const std::string& startMarker, const std::string& endMarker);
    void CloseCompletion();
    void CompleteSquare();
    void CompleteRhombus();
    void CompleteTriangle();
    void CompletePentagon();

    // --- app/ and layout/ helpers
    void NotifyResize();      // the window's resize notification: runs Form_Resize
    void LayOut();            // a pass after the limits, from the window as it stands
    void DrawLogo();

    ScreenSize screen_;
    bool quitting_ = false;
    // The twips last given to the window, kept while the window's pixels still match
    // them, so that a size set to a fraction of a pixel reads back as set.
    float widthTwips_ = 0, heightTwips_ = 0, leftTwips_ = 0, topTwips_ = 0;
    QSize notifiedSize_;  // the size the last resize notification was given for
    int resizeDepth_ = 0;
    LayoutTrace trace_;
};

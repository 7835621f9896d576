#pragma once
// Form1, the program's one window: a Qt top-level widget that is also the procedures'
// window. The procedures are spread over the layers it is built on, each in the folder
// of its subsystem, all plain C++: the window's base (form/form_base.h: shared state,
// the controls' and the window's interfaces), the activities
// (activities/form_activities.h: texts, validation, completion, help), the layout
// (layout/form_layout.h: Form_Resize, window buttons, hover, start-up, selector,
// quitting). Form1 itself builds the Qt controls (form/qt/controls.h) and binds their
// events (form1_controls.cpp), and gives the window's primitives over Qt
// (form1_window.cpp, form1.cpp).
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "figure/figure_control.h"
#include "layout/form_layout.h"

class VbButton;
class VbFrame;
class VbLabel;
class PictureBoxControl;

// The window's controls as the Qt widgets they are, for the Qt host's own code (the
// keyboard, accessibility) and its tests: the same objects as the procedures' controls
// of the same names.
struct WindowWidgets {
    VbButton* CommandFin = nullptr;
    VbButton* CommandAgrandir = nullptr;
    VbButton* CommandRéduire = nullptr;
    PictureBoxControl* PictLogo = nullptr;
    VbFrame* Frame1 = nullptr;
    std::array<VbLabel*, 8> LblNumAct{};
    PictureBoxControl* PictTab = nullptr;
    PictureBoxControl* PictDonc = nullptr;
    PictureBoxControl* PictHypo = nullptr;
    VbButton* CmdTest = nullptr;
    VbLabel* Label1 = nullptr;
};

// Makes the figure element k (1..8); tests give a recording stand-in instead.
using FigureFactory = std::function<std::unique_ptr<FigureControl>(int k, QWidget* parent)>;

// A top-level window with a title bar for its caption and no system control box: it
// draws its own window buttons. Its outer size and place are the frame's, its inner
// size (ScaleWidth, ScaleHeight) the client area's, as the platform reports them; the
// frame is known once the window manager has framed the shown window.
// Construction builds the controls with their design values; Form_Load is the Load
// event and is called once after construction (main does), before the event loop.
class Form1 : public QWidget, public FormLayout {
    Q_OBJECT
  public:
    // An empty factory builds the real figures; a zero screen means the real screen.
    explicit Form1(FigureFactory factory = {}, ScreenSize screen = {});
    ~Form1() override;

    // --- Window primitives.
    float WinWidth() const override;
    float WinHeight() const override;
    float WinLeft() const override;
    float WinTop() const override;
    void SetWinWidth(float w) override;
    void SetWinHeight(float h) override;
    void SetWinLeft(float x) override;
    void SetWinTop(float y) override;
    float ScaleWidth() const override;
    float ScaleHeight() const override;
    int WindowState() const override;
    void SetWindowState(int state) override;
    PixelSize ClientPixels() const override;
    ScreenSize Screen() const override;
    bool Shown() const override;
    void Show() override;
    void Refresh() override;
    void DoEvents() override;
    void ResetPointer() override;
    void Quit() override;

    WindowWidgets Widgets;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void BuildControls(FigureFactory factory);
    void BindEvents();

    // After a change of the window state that will resize the window (maximise,
    // restore from maximised), the layout waits for that resize, so that one change
    // is one pass; the timer gives the pass anyway if the resize never comes.
    void StatePassDone();
    bool statePassPending_ = false;
    QTimer statePassTimer_;
    QSize restoredSize_;  // the size before the window was maximised

    QSize FrameExtra() const;  // the frame's size around the client area, in pixels
    void FrameChanged();
    QSize notifiedFrame_;  // the frame the window was last laid out in

    ScreenSize screen_;
    // The twips last given to the window, kept while the window's pixels still match
    // them, so that a size set to a fraction of a pixel reads back as set.
    float widthTwips_ = 0, heightTwips_ = 0, leftTwips_ = 0, topTwips_ = 0;
};

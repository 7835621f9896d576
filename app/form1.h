#pragma once
// Form1, the program's one window. Its procedures are spread over the layers it is
// built on, each in the folder of its subsystem: the window's base (form/form_base.h:
// shared state, controls, primitives), the activities (activities/form_activities.h:
// texts, validation, completion, help), the layout (layout/form_layout.h: Form_Resize,
// window buttons, hover). Form1 itself builds the controls and binds their events
// (form1_controls.cpp), gives the window's primitives over Qt (form1_window.cpp), and
// holds start-up, the selector and quitting (form1.cpp).
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "figure/figure_control.h"
#include "layout/form_layout.h"

// Makes the figure element k (1..8); tests give a recording stand-in instead.
using FigureFactory = std::function<std::unique_ptr<FigureControl>(int k, QWidget* parent)>;

// A top-level window with a title bar for its caption and no system control box: it
// draws its own window buttons. Its outer size and place are the frame's, its inner
// size (ScaleWidth, ScaleHeight) the client area's, as the platform reports them; the
// frame is known once the window manager has framed the shown window.
// Construction builds the controls with their design values; Form_Load is the Load
// event and is called once after construction (main does), before the event loop.
class Form1 : public FormLayout {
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
    ScreenSize Screen() const override;
    void Refresh() override;
    void DoEvents() override;

    // --- Start-up, selector, quitting.
    void Form_Load();
    void LblNumAct_Click(std::int16_t Index);
    void ChangeExo();
    void CommandFin_Click();

    // Called by CommandFin_Click after hiding the figures; tests replace it.
    std::function<void()> EndProgram;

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
    bool quitting_ = false;
    // The twips last given to the window, kept while the window's pixels still match
    // them, so that a size set to a fraction of a pixel reads back as set.
    float widthTwips_ = 0, heightTwips_ = 0, leftTwips_ = 0, topTwips_ = 0;
};

#pragma once
// The few control kinds the window needs that Qt does not have as such: a label
// that reports clicks and pointer moves and shows a border on demand, a
// "graphical style" push button with its own back colour, and the selector frame.
// Events are plain callbacks, so handlers keep the window's own names.
// Captions keep the carriage return (character 13) of the window's texts; the
// label shows it as a line break.
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <functional>

class QPainter;

// Button, Shift, X, Y of a mouse event: Shift 1 Shift, 2 Ctrl, 4 Alt; X, Y in 1/1440 inch.
using MouseMoveHandler = std::function<void(int button, int shift, float x, float y)>;

class VbLabel : public QLabel {
    Q_OBJECT
  public:
    explicit VbLabel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QColor BackColor() const { return back_; }
    void SetBackColor(const QColor& color);
    QColor ForeColor() const { return fore_; }
    void SetForeColor(const QColor& color);
    QString ToolTipText() const { return toolTip(); }
    void SetToolTipText(const QString& text) { setToolTip(text); }
    int BorderStyle() const { return border_; }  // 0 none, 1 single line
    void SetBorderStyle(int style);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);

    // The height an automatically sized label takes for `caption`, one line per
    // carriage return, border included, in pixels.
    static int FittedHeight(const QFont& font, const QString& caption);

    // The keyboard's focus frame, drawn at the device's pixel ratio.
    bool FocusFrame() const { return focusFrame_; }
    void SetFocusFrame(bool on);

    // Click: the left button pressed and released over the label, or Enter or Space
    // while it has the keyboard focus.
    std::function<void()> onClick;
    MouseMoveHandler onMouseMove;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void StateShown();
    template <class Step>
    void WithoutTextDocument(Step step);
    QString caption_;
    QColor back_{240, 240, 240};
    QColor fore_{0, 0, 64};
    int border_ = 0;
    bool transparent_ = false;
    bool pressed_ = false;
    bool focusFrame_ = false;
};

class VbButton : public QPushButton {
    Q_OBJECT
  public:
    explicit VbButton(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    QColor BackColor() const { return back_; }
    void SetBackColor(const QColor& color);
    QString ToolTipText() const { return toolTip(); }
    void SetToolTipText(const QString& text) { setToolTip(text); }
    // The window buttons draw the usual symbols for their captions "0", "1", "2", "r",
    // and are named by what they do.
    void SetSymbolCaptions(bool on);
    bool FocusFrame() const { return focusFrame_; }
    void SetFocusFrame(bool on);

    // Click: a click, or Space, Enter or Return while the button has the keyboard focus.
    std::function<void()> onClick;
    MouseMoveHandler onMouseMove;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void DrawSymbol(QPainter& painter, const QRect& area) const;
    void NameBySymbol();
    QColor back_{224, 224, 224};
    bool symbols_ = false;
    bool focusFrame_ = false;
};

class VbFrame : public QFrame {
    Q_OBJECT
  public:
    explicit VbFrame(QWidget* parent = nullptr);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QColor ForeColor() const { return fore_; }
    MouseMoveHandler onMouseMove;

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QString caption_;
    QColor back_{229, 229, 229};
    QColor fore_{128, 128, 128};
};

#pragma once
// The window from the keyboard alone. Tab and Shift+Tab go through the selector
// labels 1 to 8, the S.O.S. label, the figure in front (and the fields of its prompt)
// and the validation button, in reading order; the arrow keys move within the
// selector. The handlers give the keyboard sink the focus, so the chain goes on from
// the control last used. Escape leaves the figure when no tool is at work in it. A key
// released on any control but the figure reaches the sink's KeyUp handler, as if the
// sink had the focus. A focus frame shows where the keyboard is, only when it came
// there by the keyboard: a mouse pupil sees the window as it always was.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

class Form1;

class KeyboardAccess : public QObject {
  public:
    // Made by the window at the end of its construction, before any figure has
    // made its tools (whose own key handling must come before this one's).
    explicit KeyboardAccess(Form1& form);
    ~KeyboardAccess() override;

    // The control the Tab chain goes on from while the focus is elsewhere.
    QWidget* LastUsed() const { return last_; }
    // Whether the keyboard, not the mouse, moved the focus last.
    bool KeyboardMode() const { return keyboard_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Stop {
        int slot;  // reading order: 0..7 labels, 8 S.O.S., 9 figure, 10 validation
        QWidget* widget;
    };
    std::vector<Stop> Chain() const;
    QWidget* FrontFigure() const;
    bool InWindow(const QObject* object) const;
    bool InFigure(const QWidget* widget) const;  // any figure, or a widget inside it
    int SelectorIndex(const QObject* object) const;
    void Step(bool forward);
    void MoveInSelector(int from, int key);
    void FocusChanged(QWidget* now);
    void Used(QWidget* widget, bool byKeyboard);
    void UpdateFrames();
    void LeaveFigure();

    class EscapeFilter;
    Form1& form_;
    EscapeFilter* escape_ = nullptr;
    QPointer<QWidget> last_;
    bool keyboard_ = false;
};

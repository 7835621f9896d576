#pragma once
// The window's keyboard (layout/form_keyboard.h) over Qt: the application's key and
// mouse events translated into the window's keyboard calls, its widgets into places,
// and the focus and the frames moved on the widgets.
#include <QObject>
#include <QWidget>
#include <vector>

#include "layout/form_keyboard.h"

class Form1;

class KeyboardAccess : public QObject, private keyboard::KeyboardHost {
  public:
    // Made by the window at the end of its construction, before any figure has
    // made its tools (whose own key handling must come before this one's).
    explicit KeyboardAccess(Form1& form);
    ~KeyboardAccess() override;

    // The control the Tab chain goes on from while the focus is elsewhere.
    QWidget* LastUsed() const { return WidgetOf(keys_.LastUsed()); }
    // Whether the keyboard, not the mouse, moved the focus last.
    bool KeyboardMode() const { return keys_.KeyboardMode(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* FrontFigure() const;
    bool InWindow(const QObject* object) const;
    std::vector<QWidget*> PromptWidgets() const;  // the front figure's, in Tab order
    keyboard::Place PlaceOf(const QWidget* widget) const;
    QWidget* WidgetOf(keyboard::Place place) const;

    // keyboard::KeyboardHost
    keyboard::Place Focused() const override;
    int PromptFields() const override;
    bool Usable(keyboard::Place stop) const override;
    void Focus(keyboard::Place stop, keyboard::FocusReason reason) override;
    void SetFocusFrame(keyboard::Place control, bool on) override;

    class EscapeFilter;
    Form1& form_;
    EscapeFilter* escape_ = nullptr;
    keyboard::WindowKeyboard keys_;
};

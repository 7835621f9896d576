#pragma once
// The panel along the bottom of the figure where the tool at work asks for its
// inputs: the tool's title and help, the prompt, a field with its suggestion, OK and
// Cancel, and the message of a refused input; outside any tool, a note of the
// session. It shows what it is given and reports OK and Cancel; it decides nothing.
#include <QFrame>
#include <QPointer>
#include <QRect>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ktools {
class Tool;
}

class PromptPanel {
  public:
    explicit PromptPanel(QWidget* figure);
    ~PromptPanel();
    PromptPanel(const PromptPanel&) = delete;
    PromptPanel& operator=(const PromptPanel&) = delete;

    // OK, Enter in the field, and Cancel.
    std::function<void()> onSubmit;
    std::function<void()> onCancel;

    // Shows the tool at work; its suggestion fills the field when the tool or its
    // prompt changed since it was last shown (a refused input stays to be mended).
    void ShowTool(const ktools::Tool& tool);
    // Shows a note outside any tool.
    void ShowNotice(const std::string& notice);
    // The next ShowTool fills the field again, even for the same prompt.
    void ForgetShown() { shown_tool_ = nullptr; }
    // Gives the field, or OK when the tool takes no text, the keyboard focus.
    void FocusInput();
    // Across the bottom of `area`, as tall as its lines within three fifths of it.
    void Place(const QRect& area);
    void SetFontPoints(const QFont& font);

    QFrame* Frame() const { return frame_; }
    QLineEdit* Input() const { return input_; }
    QLabel* Prompt() const { return prompt_; }
    QLabel* Message() const { return message_; }
    QPushButton* Ok() const { return ok_; }

  private:
    QPointer<QFrame> frame_;
    QLabel* title_ = nullptr;
    QLabel* help_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLabel* message_ = nullptr;
    QLineEdit* input_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    const ktools::Tool* shown_tool_ = nullptr;
    std::string shown_prompt_;
};

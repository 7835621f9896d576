#pragma once
// The prompt panel as Qt widgets, along the bottom of the figure: the tool's title and
// help, the prompt, a field, OK and Annuler, and the message of a refused input; or a
// note outside any tool. It shows what the tool controller gives it (presenters.h) and
// reports OK (and Enter in the field) and Annuler; it decides nothing.
#include <QFrame>
#include <QPointer>
#include <functional>
#include <string>

#include "figure/tools/presenters.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class PromptPanel : public ktools::PromptPresenter {
  public:
    explicit PromptPanel(QWidget* figure);
    ~PromptPanel() override;
    PromptPanel(const PromptPanel&) = delete;
    PromptPanel& operator=(const PromptPanel&) = delete;

    // OK, Enter in the field, and Annuler.
    std::function<void()> onSubmit;
    std::function<void()> onCancel;

    void Show(const ktools::PromptView& view) override;
    void SetValue(const std::string& text) override;
    void SetShown(bool shown) override;
    void Focus() override;
    bool HasFocus() const override;
    void Place(const kview::IntRect& area) override;
    void SetTextSize(double points) override;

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
};

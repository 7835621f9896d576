#pragma once
// The tools' prompt panel as a DOM form across the bottom of the figure: the tool's
// title (which names the form) and help, the question beside its field (which names
// the field), OK and Annuler, and the last refusal in red; for a note outside any tool,
// the note and OK. Submitting the form (OK, Enter) hands the field's text to `submit`;
// Annuler calls `cancel`; every key pressed in the panel goes to `key` first, and what
// it takes goes no further. The panel's keys never reach the figure's own.
#include <functional>
#include <string>
#include <vector>

#include "dom.h"
#include "figure/tools/presenters.h"

namespace kweb {

class DomPrompt : public ktools::PromptPresenter {
  public:
    struct Handlers {
        std::function<void(const std::string& typed)> submit;
        std::function<void()> cancel;
        // A key pressed in the panel: true when it was taken.
        std::function<bool(const val& event)> key;
    };
    DomPrompt(val figure, Handlers handlers);
    ~DomPrompt() override;

    void Show(const ktools::PromptView& view) override;
    void SetValue(const std::string& text) override;
    void SetShown(bool shown) override;
    void Focus() override;
    bool HasFocus() const override;
    void Place(const kview::IntRect& area) override;
    void SetTextSize(double points) override;

    val Form() const { return form_; }
    val Input() const { return input_; }

  private:
    val figure_;
    val form_ = NewElement("form");
    val title_ = NewElement("div");
    val help_ = NewElement("div");
    val question_ = NewElement("span");
    val input_ = NewElement("input");
    val buttons_ = NewElement("span");
    val message_ = NewElement("div");
    val ok_ = val::null();
    std::string id_;  // the start of its parts' ids
    Handlers handlers_;
    std::vector<Listener> listeners_;
    std::vector<Listener> button_listeners_;
    ktools::PromptView shown_;
};

}  // namespace kweb

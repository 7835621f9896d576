/*
 * Builds the prompt panel once, as a hidden form inside the figure's element, then rewrites that
 * same form for each view it is given. Show fills in the texts, hides the parts that are empty and
 * keeps the view in shown_, so that the next call can tell whether the buttons changed. Input goes
 * the other way: the form's submit and keydown listeners and the buttons' click listeners pass it
 * to the handlers given at construction. Show leaves the visibility of the whole form to SetShown,
 * and Focus does nothing while the form is hidden.
 */
#include "dom_prompt.h"

#include <algorithm>

#include "figure_style.h"

namespace kweb {
namespace {

// Gives each panel its own id prefix (kv-prompt-1 for the first), since the aria-describedby
// references find their targets by ids that must be unique on the page.
int next_panel = 1;

}  // namespace

DomPrompt::DomPrompt(val figure, Handlers handlers)
    : figure_(std::move(figure)), handlers_(std::move(handlers)) {
    InstallFigureStyle();
    id_ = "kv-prompt-" + std::to_string(next_panel++);
    const std::string& id = id_;
    SetAttribute(form_, "class", "kv-prompt");
    SetAttribute(form_, "autocomplete", "off");
    SetAttribute(form_, "novalidate", "");
    SetAttribute(title_, "class", "kv-title");
    SetAttribute(title_, "id", id + "-title");
    SetAttribute(help_, "class", "kv-help");
    SetAttribute(help_, "id", id + "-help");
    SetAttribute(question_, "class", "kv-question");
    SetAttribute(question_, "id", id + "-question");
    SetAttribute(input_, "type", "text");
    SetAttribute(input_, "autocomplete", "off");
    SetAttribute(input_, "autocapitalize", "off");
    SetAttribute(input_, "spellcheck", "false");
    SetAttribute(input_, "aria-describedby", id + "-message");
    SetAttribute(message_, "class", "kv-message");
    SetAttribute(message_, "id", id + "-message");
    SetAttribute(message_, "aria-live", "assertive");
    val row = NewElement("div");
    SetAttribute(row, "class", "kv-row");
    row.call<void>("append", question_, input_, buttons_);
    form_.call<void>("append", title_, help_, row, message_);
    SetHidden(form_, true);
    figure_.call<void>("appendChild", form_);

    // Comes both from the Ok button, which Show makes of type submit, and from Enter in the field.
    listeners_.emplace_back(form_, "submit", [this](val event) {
        Consume(event);
        if (handlers_.submit) handlers_.submit(input_["value"].as<std::string>());
    });
    listeners_.emplace_back(form_, "keydown", [this](val event) {
        // Enter on a button is the button's own click (the browser's), not the form's.
        if (handlers_.key && handlers_.key(event)) {
            Consume(event);
            return;
        }
        // Typed letters are the field's, not the figure's keys.
        event.call<void>("stopPropagation");
    });
}

DomPrompt::~DomPrompt() {
    // The callbacks capture this, so the listeners go before the form and the members they use.
    listeners_.clear();
    button_listeners_.clear();
    figure_.call<void>("removeChild", form_);
}

void DomPrompt::Show(const ktools::PromptView& view) {
    SetText(title_, view.title);
    SetHidden(title_, view.title.empty());
    SetText(help_, view.help);
    SetHidden(help_, view.help.empty());
    SetText(question_, view.prompt);
    SetHidden(input_, !view.field);
    SetAttribute(input_, "aria-label", view.prompt);
    SetAttribute(input_, "placeholder", view.placeholder);
    SetAttribute(input_, "aria-description", view.field_description);
    SetText(message_, view.message);
    SetHidden(message_, view.message.empty());
    // The form is named by the tool's title, or by the note.
    SetAttribute(form_, "aria-label", view.title.empty() ? view.prompt : view.title);
    if (view.help.empty())
        RemoveAttribute(form_, "aria-describedby");
    else
        SetAttribute(form_, "aria-describedby", id_ + "-help");

    // An unchanged list keeps its elements, and so its focus. A list with only Ok registers no
    // click listener, so it is built again at each Show.
    if (view.buttons != shown_.buttons || button_listeners_.empty()) {
        // Removing a focused button loses the focus, so it is noted before Clear and given back
        // below, to the field if it is shown, else to the new Ok button.
        const bool had_focus = HasFocusWithin(buttons_);
        button_listeners_.clear();
        Clear(buttons_);
        ok_ = val::null();
        for (const auto& b : view.buttons) {
            val button = NewElement("button");
            SetText(button, b.caption);
            if (b.role == ktools::PromptButton::Ok) {
                SetAttribute(button, "type", "submit");
                ok_ = button;
            } else {
                SetAttribute(button, "type", "button");
                button_listeners_.emplace_back(button, "click", [this](val event) {
                    Consume(event);
                    if (handlers_.cancel) handlers_.cancel();
                });
            }
            buttons_.call<void>("appendChild", button);
        }
        if (had_focus) Focus();
    }
    shown_ = view;
}

void DomPrompt::SetValue(const std::string& text) {
    input_.set("value", text);
    // Selected so that typing replaces the proposed text.
    input_.call<void>("select");
}

void DomPrompt::SetShown(bool shown) {
    SetHidden(form_, !shown);
}

void DomPrompt::Focus() {
    if (IsHidden(form_)) return;
    if (!IsHidden(input_))
        kweb::Focus(input_);
    else if (!ok_.isNull())
        kweb::Focus(ok_);
}

bool DomPrompt::HasFocus() const {
    return HasFocusWithin(form_);
}

void DomPrompt::Place(const kview::IntRect& area) {
    val style = form_["style"];
    style.set("left", std::to_string(area.x) + "px");
    // This is the area's bottom edge; the style sheet's translateY(-100%) lifts the panel by its
    // own height, so longer texts make it grow upwards. An area at y 10 and 200 high gives a top
    // of 210px and a maxHeight of 120px.
    style.set("top", std::to_string(area.y + area.height) + "px");
    style.set("width", std::to_string(std::max(0, area.width)) + "px");
    style.set("maxHeight", std::to_string(std::max(area.height * 3 / 5, 40)) + "px");
}

void DomPrompt::SetTextSize(double points) {
    form_["style"].set("fontSize", Pt(points));
}

}  // namespace kweb

// The window's keyboard: the Tab chain, the selector's arrows, Enter and Space, Escape
// out of the figure, and the focus frame.
#include "layout/form_keyboard.h"

#include "form/form_base.h"

namespace keyboard {
namespace {

constexpr int kSelectorSlots = 8;
constexpr int kSosSlot = 8;
constexpr int kFigureSlot = 9;
constexpr int kValidationSlot = 10;

using Kind = Place::Kind;

}  // namespace

Place WindowKeyboard::FrontFigure() const {
    const int k = form_.CurrentActivity;
    return k >= 1 && k <= 8 ? Place{Kind::Figure, k} : Place{};
}

// Every stop in reading order, shown or not; the figure's stop is followed by the
// fields of its prompt.
std::vector<WindowKeyboard::Stop> WindowKeyboard::Chain() const {
    std::vector<Stop> chain;
    for (int i = 0; i < kSelectorSlots; ++i) chain.push_back({i, {Kind::Selector, i}});
    chain.push_back({kSosSlot, {Kind::Sos}});
    if (const Place figure = FrontFigure(); figure.kind == Kind::Figure) {
        chain.push_back({kFigureSlot, figure});
        for (int i = 0, n = host_.PromptFields(); i < n; ++i)
            chain.push_back({kFigureSlot, {Kind::Field, i}});
    }
    chain.push_back({kValidationSlot, {Kind::Validation}});
    return chain;
}

bool WindowKeyboard::IsStop(Place place) const {
    for (const Stop& stop : Chain())
        if (stop.place == place) return true;
    return false;
}

void WindowKeyboard::Step(bool forward) {
    const std::vector<Stop> chain = Chain();
    const auto n = static_cast<int>(chain.size());
    const Place focus = host_.Focused();
    // Where the chain stands: the focused stop, else the control last used.
    int at = -1;
    for (int i = 0; i < n && at < 0; ++i)
        if (chain[i].place == focus) at = i;
    if (at < 0 && focus.InFigure())
        for (int i = 0; i < n && at < 0; ++i)
            if (chain[i].slot == kFigureSlot) at = i;
    if (at < 0 && last_.kind != Kind::None) {
        // A figure left behind another one stands for the figure's stop.
        const int slot = last_.InFigure() ? kFigureSlot : -1;
        for (int i = 0; i < n && at < 0; ++i)
            if (chain[i].place == last_ || chain[i].slot == slot) at = i;
    }
    for (int step = 1; step <= n; ++step) {
        const int i = at < 0 ? (forward ? step - 1 : n - step)
                             : ((at + (forward ? step : -step)) % n + n) % n;
        if (host_.Usable(chain[i].place)) {
            keyboard_ = true;
            last_ = chain[i].slot == kFigureSlot ? FrontFigure() : chain[i].place;
            host_.Focus(chain[i].place, forward ? FocusReason::Forward : FocusReason::Backward);
            UpdateFrames();
            return;
        }
    }
}

void WindowKeyboard::MoveInSelector(int from, Key key) {
    // Two rows of four: Left and Right go along the eight, Up and Down change rows.
    int to = from;
    switch (key) {
        case Key::Left:
            to = (from + kSelectorSlots - 1) % kSelectorSlots;
            break;
        case Key::Right:
            to = (from + 1) % kSelectorSlots;
            break;
        case Key::Up:
            to = from >= 4 ? from - 4 : from;
            break;
        case Key::Down:
            to = from < 4 ? from + 4 : from;
            break;
        case Key::Home:
            to = 0;
            break;
        case Key::End:
            to = kSelectorSlots - 1;
            break;
        default:
            break;
    }
    keyboard_ = true;
    last_ = {Kind::Selector, to};
    host_.Focus(last_, FocusReason::Forward);
    UpdateFrames();
}

void WindowKeyboard::LeaveFigure() {
    last_ = FrontFigure();
    keyboard_ = true;
    host_.Focus({Kind::Sink}, FocusReason::Other);
    UpdateFrames();
}

void WindowKeyboard::Used(Place place, bool byKeyboard) {
    last_ = place;
    keyboard_ = byKeyboard;
    UpdateFrames();
}

// The frame goes on the control that has the focus, or, while the sink holds it for a
// handler, on the control the chain goes on from; only in keyboard use.
void WindowKeyboard::UpdateFrames() {
    const Place focus = host_.Focused();
    Place framed;
    if (keyboard_) framed = focus.kind == Kind::Sink ? last_ : focus;
    for (int i = 0; i < kSelectorSlots; ++i) {
        const Place label{Kind::Selector, i};
        host_.SetFocusFrame(label, label == framed);
    }
    host_.SetFocusFrame({Kind::Sos}, framed == Place{Kind::Sos});
    host_.SetFocusFrame({Kind::Validation}, framed == Place{Kind::Validation});
}

bool WindowKeyboard::KeyPressed(Place target, KeyPress key) {
    if (key.key == Key::Tab && !key.other) {
        Step(!key.shift);
        return true;
    }
    if (target.InFigure()) return false;
    if (target.kind == Kind::Selector && key.Plain() &&
        (key.key == Key::Left || key.key == Key::Right || key.key == Key::Up ||
         key.key == Key::Down || key.key == Key::Home || key.key == Key::End)) {
        MoveInSelector(target.index, key.key);
        return true;
    }
    // Enter or Space on a control: its click handler follows (the controls' own keys);
    // the chain goes on from it.
    if ((key.key == Key::Enter || key.key == Key::Space) && key.Plain() && IsStop(target))
        Used(target, true);
    return false;
}

bool WindowKeyboard::KeyLeftByFigure(Place target, KeyPress key) {
    if (!target.InFigure() || key.key != Key::Escape || !key.Plain()) return false;
    LeaveFigure();
    return true;
}

// The pointer says where the keyboard goes on from, and ends keyboard use.
void WindowKeyboard::PointerPressed(Place control) {
    if (keyboard_) {
        keyboard_ = false;
        UpdateFrames();
    }
    if (control.InFigure())
        Used(FrontFigure(), false);
    else if (IsStop(control))
        Used(control, false);
}

}  // namespace keyboard

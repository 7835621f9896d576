#include "app/keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "app/form1.h"
#include "form/qt/controls.h"
#include "text/picture_box.h"

namespace {

constexpr int kSelectorSlots = 8;
constexpr int kSosSlot = 8;
constexpr int kFigureSlot = 9;
constexpr int kValidationSlot = 10;

QWidget* WidgetOf(FigureControl* figure) {
    return dynamic_cast<QWidget*>(figure);
}

bool Usable(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled();
}

bool Plain(const QKeyEvent* e) {
    return (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

// Escape pressed in a figure whose tools left it alone.
class KeyboardAccess::EscapeFilter : public QObject {
  public:
    explicit EscapeFilter(KeyboardAccess& owner) : QObject(&owner), owner_(owner) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || !Plain(key)) return false;
        owner_.LeaveFigure();
        return true;
    }

  private:
    KeyboardAccess& owner_;
};

KeyboardAccess::KeyboardAccess(Form1& form) : QObject(&form), form_(form) {
    // The boxes that only show something never take the focus from the sink.
    for (QWidget* box : {static_cast<QWidget*>(form_.Widgets.PictHypo),
                         static_cast<QWidget*>(form_.Widgets.PictDonc),
                         static_cast<QWidget*>(form_.Widgets.PictLogo)})
        box->setFocusPolicy(Qt::NoFocus);
    form_.Widgets.CmdTest->setFocusPolicy(Qt::TabFocus);
    // Before the figures' tools, which come later and so see the figure's keys first:
    // Escape reaches this filter only when no tool took it.
    escape_ = new EscapeFilter(*this);
    for (int k = 1; k <= 8; ++k)
        if (QWidget* figure = WidgetOf(form_.Figure[k].get())) figure->installEventFilter(escape_);
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { FocusChanged(now); });
    // The window's controls go one by one when it is destroyed, the selector's with
    // their frame: from then on the keys and the focus are no business of this.
    connect(form_.Widgets.Frame1, &QObject::destroyed, this, [this] {
        qApp->removeEventFilter(this);
        disconnect(qApp, nullptr, this, nullptr);
    });
}

KeyboardAccess::~KeyboardAccess() {
    qApp->removeEventFilter(this);
}

QWidget* KeyboardAccess::FrontFigure() const {
    const int k = form_.CurrentActivity;
    return k >= 1 && k <= 8 ? WidgetOf(form_.Figure[k].get()) : nullptr;
}

bool KeyboardAccess::InWindow(const QObject* object) const {
    const auto* w = qobject_cast<const QWidget*>(object);
    return w && (w == &form_ || form_.isAncestorOf(w));
}

bool KeyboardAccess::InFigure(const QWidget* widget) const {
    if (!widget) return false;
    for (int k = 1; k <= 8; ++k) {
        const QWidget* figure = WidgetOf(form_.Figure[k].get());
        if (figure && (widget == figure || figure->isAncestorOf(widget))) return true;
    }
    return false;
}

int KeyboardAccess::SelectorIndex(const QObject* object) const {
    for (int i = 0; i < kSelectorSlots; ++i)
        if (object == form_.Widgets.LblNumAct[i]) return i;
    return -1;
}

// Every stop in reading order, shown or not; the figure's stop is followed by the
// fields and buttons of its prompt.
std::vector<KeyboardAccess::Stop> KeyboardAccess::Chain() const {
    std::vector<Stop> chain;
    for (int i = 0; i < kSelectorSlots; ++i) chain.push_back({i, form_.Widgets.LblNumAct[i]});
    chain.push_back({kSosSlot, form_.Widgets.Label1});
    if (QWidget* figure = FrontFigure()) {
        chain.push_back({kFigureSlot, figure});
        for (QWidget* w : figure->findChildren<QWidget*>())
            if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
                chain.push_back({kFigureSlot, w});
    }
    chain.push_back({kValidationSlot, form_.Widgets.CmdTest});
    return chain;
}

void KeyboardAccess::Step(bool forward) {
    const std::vector<Stop> chain = Chain();
    const auto n = static_cast<int>(chain.size());
    QWidget* focus = QApplication::focusWidget();
    // Where the chain stands: the focused stop, else the control last used.
    int at = -1;
    for (int i = 0; i < n && at < 0; ++i)
        if (chain[i].widget == focus) at = i;
    if (at < 0 && InFigure(focus))
        for (int i = 0; i < n && at < 0; ++i)
            if (chain[i].slot == kFigureSlot) at = i;
    if (at < 0 && last_) {
        // A figure left behind another one stands for the figure's stop.
        const int slot = InFigure(last_) ? kFigureSlot : -1;
        for (int i = 0; i < n && at < 0; ++i)
            if (chain[i].widget == last_ || chain[i].slot == slot) at = i;
    }
    for (int step = 1; step <= n; ++step) {
        const int i = at < 0 ? (forward ? step - 1 : n - step)
                             : ((at + (forward ? step : -step)) % n + n) % n;
        if (Usable(chain[i].widget)) {
            keyboard_ = true;
            last_ = chain[i].slot == kFigureSlot ? FrontFigure() : chain[i].widget;
            chain[i].widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            UpdateFrames();
            return;
        }
    }
}

void KeyboardAccess::MoveInSelector(int from, int key) {
    // Two rows of four: Left and Right go along the eight, Up and Down change rows.
    int to = from;
    switch (key) {
        case Qt::Key_Left:
            to = (from + kSelectorSlots - 1) % kSelectorSlots;
            break;
        case Qt::Key_Right:
            to = (from + 1) % kSelectorSlots;
            break;
        case Qt::Key_Up:
            to = from >= 4 ? from - 4 : from;
            break;
        case Qt::Key_Down:
            to = from < 4 ? from + 4 : from;
            break;
        case Qt::Key_Home:
            to = 0;
            break;
        case Qt::Key_End:
            to = kSelectorSlots - 1;
            break;
        default:
            break;
    }
    keyboard_ = true;
    last_ = form_.Widgets.LblNumAct[to];
    form_.Widgets.LblNumAct[to]->setFocus(Qt::TabFocusReason);
    UpdateFrames();
}

void KeyboardAccess::LeaveFigure() {
    last_ = FrontFigure();
    keyboard_ = true;
    form_.Widgets.PictTab->setFocus(Qt::OtherFocusReason);
    UpdateFrames();
}

void KeyboardAccess::Used(QWidget* widget, bool byKeyboard) {
    last_ = widget;
    keyboard_ = byKeyboard;
    UpdateFrames();
}

// Only the keyboard's moves and the pupil's clicks say where the chain goes on: the
// focus also moves by itself, as when the focused validation button hides.
void KeyboardAccess::FocusChanged(QWidget* now) {
    if (now && InWindow(now)) UpdateFrames();
}

// The frame goes on the control that has the focus, or, while the sink holds it for
// a handler, on the control the chain goes on from; only in keyboard use.
void KeyboardAccess::UpdateFrames() {
    QWidget* focus = QApplication::focusWidget();
    QWidget* framed = nullptr;
    if (keyboard_) framed = focus == form_.Widgets.PictTab ? last_.data() : focus;
    for (VbLabel* label : form_.Widgets.LblNumAct) label->SetFocusFrame(label == framed);
    form_.Widgets.Label1->SetFocusFrame(form_.Widgets.Label1 == framed);
    form_.Widgets.CmdTest->SetFocusFrame(form_.Widgets.CmdTest == framed);
}

bool KeyboardAccess::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        if (InWindow(watched) && keyboard_) {
            keyboard_ = false;
            UpdateFrames();
        }
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && InWindow(w)) {
            if (InFigure(w)) {
                Used(FrontFigure(), false);
            } else {
                for (const Stop& stop : Chain())
                    if (stop.widget == w) Used(w, false);
            }
        }
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target) return false;

    // The rest is for the event's first receiver, the focused control of this window.
    const bool first =
        target == QApplication::focusWidget() || (!QApplication::focusWidget() && target == &form_);
    if (!first || !InWindow(target)) return false;

    if (type == QEvent::KeyRelease) {
        // Released anywhere but on the figure and the sink itself: the sink's handler.
        if (target != form_.Widgets.PictTab && !InFigure(target)) {
            QKeyEvent copy(QEvent::KeyRelease, key->key(), key->modifiers(), key->nativeScanCode(),
                           key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                           key->isAutoRepeat(), static_cast<quint16>(key->count()));
            QApplication::sendEvent(form_.Widgets.PictTab, &copy);
        }
        return false;
    }

    const int code = key->key();
    const bool tab = code == Qt::Key_Tab && Plain(key);
    const bool backtab =
        code == Qt::Key_Backtab || (code == Qt::Key_Tab && key->modifiers() == Qt::ShiftModifier);
    if (tab || backtab) {
        Step(tab);
        return true;
    }
    const int selector = SelectorIndex(target);
    if (selector >= 0 && Plain(key) &&
        (code == Qt::Key_Left || code == Qt::Key_Right || code == Qt::Key_Up ||
         code == Qt::Key_Down || code == Qt::Key_Home || code == Qt::Key_End)) {
        MoveInSelector(selector, code);
        return true;
    }
    // Enter or Space on a control: its click handler follows (the controls' own keys);
    // the chain goes on from it.
    if ((code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Space) && Plain(key) &&
        !InFigure(target)) {
        for (const Stop& stop : Chain())
            if (stop.widget == target) Used(target, true);
    }
    return false;
}

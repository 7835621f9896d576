/*
 * Stands between Qt and the keyboard logic in keys_: it turns widgets into places and key events
 * into key presses, hands them over, and answers the logic's questions about the focus and its
 * stops. Two event filters feed it. The one on the application sees a press before its widget does
 * and may swallow it; the one on the figures gets what their later filters left. Places are worked
 * out from the form's widgets at each call, so the controls must exist before this object is made.
 */
#include "app/keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "app/form1.h"
#include "form/qt/controls.h"
#include "text/picture_box.h"

using keyboard::Place;
using Kind = keyboard::Place::Kind;

namespace {

// A cast across to another base: null for an empty pointer or a figure that is no widget, so the
// result must be tested.
QWidget* WidgetOf(FigureControl* figure) {
    return dynamic_cast<QWidget*>(figure);
}

bool Usable(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled();
}

// A key press as the window's keyboard reads it. Backtab is Shift+Tab, whatever else
// is held; the keypad's modifier is no modifier.
keyboard::KeyPress Read(const QKeyEvent* e) {
    using keyboard::Key;
    // Left in place, the keypad's bit would set `other` for the keypad's Enter. Ctrl+Shift+Left
    // gives both shift and other, Shift+Left only shift.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    keyboard::KeyPress press;
    press.shift = mods & Qt::ShiftModifier;
    press.other = (mods & ~Qt::ShiftModifier) != Qt::NoModifier;
    switch (e->key()) {
        case Qt::Key_Tab:
            press.key = Key::Tab;
            break;
        case Qt::Key_Backtab:
            press = {Key::Tab, true, false};
            break;
        case Qt::Key_Left:
            press.key = Key::Left;
            break;
        case Qt::Key_Right:
            press.key = Key::Right;
            break;
        case Qt::Key_Up:
            press.key = Key::Up;
            break;
        case Qt::Key_Down:
            press.key = Key::Down;
            break;
        case Qt::Key_Home:
            press.key = Key::Home;
            break;
        case Qt::Key_End:
            press.key = Key::End;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            press.key = Key::Enter;
            break;
        case Qt::Key_Space:
            press.key = Key::Space;
            break;
        case Qt::Key_Escape:
            press.key = Key::Escape;
            break;
        default:
            break;
    }
    return press;
}

Qt::FocusReason QtReason(keyboard::FocusReason reason) {
    switch (reason) {
        case keyboard::FocusReason::Forward:
            return Qt::TabFocusReason;
        case keyboard::FocusReason::Backward:
            return Qt::BacktabFocusReason;
        default:
            return Qt::OtherFocusReason;
    }
}

}  // namespace

// A key pressed in a figure whose tools left it alone.
class KeyboardAccess::EscapeFilter : public QObject {
  public:
    explicit EscapeFilter(KeyboardAccess& owner) : QObject(&owner), owner_(owner) {}

  protected:
    // True ends the key's journey. A key that a prompt field ignored climbs to the figure, so
    // `watched` is then the figure, not the field.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        return owner_.keys_.KeyLeftByFigure(owner_.PlaceOf(qobject_cast<QWidget*>(watched)),
                                            Read(static_cast<QKeyEvent*>(event)));
    }

  private:
    KeyboardAccess& owner_;
};

KeyboardAccess::KeyboardAccess(Form1& form) : QObject(&form), form_(form), keys_(form, *this) {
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
        if (QWidget* figure = ::WidgetOf(form_.Figure[k].get()))
            figure->installEventFilter(escape_);
    // On the application, the filter sees events before the widgets' own filters do, those for
    // other windows included; hence the InWindow() tests.
    qApp->installEventFilter(this);
    // Only the keyboard's moves and the pupil's clicks say where the chain goes on:
    // the focus also moves by itself, as when the focused validation button hides.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && InWindow(now)) keys_.FocusMoved();
    });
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
    return k >= 1 && k <= 8 ? ::WidgetOf(form_.Figure[k].get()) : nullptr;
}

bool KeyboardAccess::InWindow(const QObject* object) const {
    const auto* w = qobject_cast<const QWidget*>(object);
    return w && (w == &form_ || form_.isAncestorOf(w));
}

// A field's index is its position in this list, built anew at each call, so it holds only while
// the front figure and its children stay the same. Hidden fields count too; Usable() turns them
// down. The mask lets through TabFocus and StrongFocus, which contains it, but not ClickFocus.
std::vector<QWidget*> KeyboardAccess::PromptWidgets() const {
    std::vector<QWidget*> fields;
    if (QWidget* figure = FrontFigure())
        for (QWidget* w : figure->findChildren<QWidget*>())
            if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) fields.push_back(w);
    return fields;
}

// The order matters: a field lies inside its figure, so fields are tested before figures, or they
// would read as Kind::Figure. Selector places count from 0 and figures from 1: the third label is
// {Selector, 2}, the third figure {Figure, 3}. No widget, or one of another window, gives the
// default place, not Elsewhere.
Place KeyboardAccess::PlaceOf(const QWidget* widget) const {
    if (!widget || !InWindow(widget)) return {};
    for (int i = 0; i < 8; ++i)
        if (widget == form_.Widgets.LblNumAct[i]) return {Kind::Selector, i};
    if (widget == form_.Widgets.Label1) return {Kind::Sos};
    if (widget == form_.Widgets.CmdTest) return {Kind::Validation};
    if (widget == form_.Widgets.PictTab) return {Kind::Sink};
    const std::vector<QWidget*> fields = PromptWidgets();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (widget == fields[i]) return {Kind::Field, static_cast<int>(i)};
    for (int k = 1; k <= 8; ++k) {
        const QWidget* figure = ::WidgetOf(form_.Figure[k].get());
        if (figure && (widget == figure || figure->isAncestorOf(widget))) return {Kind::Figure, k};
    }
    return {Kind::Elsewhere};
}

// The way back from PlaceOf(), except that a widget inside a figure that is no field comes back as
// the figure itself.
QWidget* KeyboardAccess::WidgetOf(Place place) const {
    switch (place.kind) {
        case Kind::Selector:
            return form_.Widgets.LblNumAct[place.index];
        case Kind::Sos:
            return form_.Widgets.Label1;
        case Kind::Validation:
            return form_.Widgets.CmdTest;
        case Kind::Sink:
            return form_.Widgets.PictTab;
        case Kind::Figure:
            return ::WidgetOf(form_.Figure[place.index].get());
        case Kind::Field: {
            const std::vector<QWidget*> fields = PromptWidgets();
            const auto i = static_cast<std::size_t>(place.index);
            // A place can outlive its field when the front figure changes; an index past the end
            // is then null, not a wrong read.
            return i < fields.size() ? fields[i] : nullptr;
        }
        default:
            return nullptr;
    }
}

Place KeyboardAccess::Focused() const {
    return PlaceOf(QApplication::focusWidget());
}

int KeyboardAccess::PromptFields() const {
    return static_cast<int>(PromptWidgets().size());
}

bool KeyboardAccess::Usable(Place stop) const {
    return ::Usable(WidgetOf(stop));
}

void KeyboardAccess::Focus(Place stop, keyboard::FocusReason reason) {
    if (QWidget* w = WidgetOf(stop)) w->setFocus(QtReason(reason));
}

void KeyboardAccess::SetFocusFrame(Place control, bool on) {
    switch (control.kind) {
        case Kind::Selector:
            form_.Widgets.LblNumAct[control.index]->SetFocusFrame(on);
            break;
        case Kind::Sos:
            form_.Widgets.Label1->SetFocusFrame(on);
            break;
        case Kind::Validation:
            form_.Widgets.CmdTest->SetFocusFrame(on);
            break;
        default:
            break;
    }
}

bool KeyboardAccess::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        if (InWindow(watched)) keys_.PointerPressed(PlaceOf(qobject_cast<QWidget*>(watched)));
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* target = qobject_cast<QWidget*>(watched);
    // Qt also delivers keys to the QWindow, which is no QWidget.
    if (!target) return false;

    // The rest is for the event's first receiver, the focused control of this window.
    const bool first =
        target == QApplication::focusWidget() || (!QApplication::focusWidget() && target == &form_);
    // A key its receiver ignores climbs from parent to parent, and this filter sees it again at
    // each; without the test one press could be acted on several times.
    if (!first || !InWindow(target)) return false;

    if (type == QEvent::KeyRelease) {
        // The sink hears its own releases.
        if (target != form_.Widgets.PictTab &&
            keyboard::WindowKeyboard::ReachesSink(PlaceOf(target))) {
            // A copy, so that the original still goes to the focused control. It passes through
            // this filter in turn but stops at the test above, since PictTab does not have the
            // focus, and so is not sent on again.
            QKeyEvent copy(QEvent::KeyRelease, key->key(), key->modifiers(), key->nativeScanCode(),
                           key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                           key->isAutoRepeat(), static_cast<quint16>(key->count()));
            QApplication::sendEvent(form_.Widgets.PictTab, &copy);
        }
        return false;
    }
    // True keeps the press from the control; false lets it go on, and in a figure it may then
    // reach EscapeFilter.
    return keys_.KeyPressed(PlaceOf(target), Read(key));
}

#include "app/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPointer>
#include <algorithm>
#include <string>
#include <vector>

#include "activities/accessible_texts.h"
#include "app/form1.h"
#include "form/qt/controls.h"
#include "text/markup/plain_text.h"
#include "text/picture_box.h"

namespace accessibility {

namespace {

QString ActivityName(int k) {
    return QString::fromStdU16String(accessible::ActivityName(k));
}

QString ActivityState(const Form1& form, int k) {
    return QString::fromStdU16String(accessible::ActivityState(form, k));
}

// What a text box shows, from the pieces it printed.
QString PlainText(const QStringList& printed) {
    std::vector<std::u16string> pieces;
    pieces.reserve(static_cast<std::size_t>(printed.size()));
    for (const QString& piece : printed) pieces.push_back(piece.toStdU16String());
    return QString::fromStdU16String(markup::PlainText(pieces));
}

Form1* FormOf(const QWidget* w) {
    return w ? dynamic_cast<Form1*>(w->window()) : nullptr;
}

// A caption on one line: its carriage returns and runs of blanks as one blank.
QString OneLine(const QString& caption) {
    return caption.simplified();
}

// A label the pupil clicks: a push button for assistive technology, pressed by its
// click handler.
class ClickableLabel : public QAccessibleWidget {
  public:
    ClickableLabel(VbLabel* label, QAccessible::Role role) : QAccessibleWidget(label, role) {}

    VbLabel* Label() const { return static_cast<VbLabel*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString own = Label()->accessibleName();
            return own.isEmpty() ? OneLine(Label()->CaptionText()) : own;
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            if (Label()->onClick) Label()->onClick();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction()) return {QStringLiteral("Space"), QStringLiteral("Return")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }
};

// A selector label: a page tab named after its activity, its state as description,
// selected while its activity is the current one.
class SelectorLabel : public ClickableLabel {
  public:
    explicit SelectorLabel(VbLabel* label) : ClickableLabel(label, QAccessible::PageTab) {}

    int Activity() const {
        const Form1* form = FormOf(Label());
        if (!form) return 0;
        for (int i = 0; i < 8; ++i)
            if (form->Widgets.LblNumAct[i] == Label()) return i + 1;
        return 0;
    }
    QString text(QAccessible::Text t) const override {
        const int k = Activity();
        if (k == 0) return ClickableLabel::text(t);
        if (t == QAccessible::Name) return ActivityName(k);
        if (t == QAccessible::Description) return ActivityState(*FormOf(Label()), k);
        return ClickableLabel::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = ClickableLabel::state();
        s.selectable = true;
        const Form1* form = FormOf(Label());
        s.selected = form && Activity() == form->CurrentActivity;
        return s;
    }
};

// The instruction or summary box: static text whose text is what it shows.
class TextBox : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit TextBox(PictureBox* box) : QAccessibleWidget(box, QAccessible::StaticText) {}

    QString Text() const { return PlainText(static_cast<PictureBox*>(widget())->Printed()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Text();
        return QAccessibleWidget::text(t);
    }

    // QAccessibleTextInterface: read-only, no selection, no caret.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        const QString all = Text();
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = end < 0 ? static_cast<int>(all.size())
                      : std::clamp(end, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }
};

// The keyboard sink: named after the current activity, so that a screen reader
// says which activity the pupil is in each time a handler gives the sink the focus.
class KeyboardSink : public QAccessibleWidget {
  public:
    explicit KeyboardSink(PictureBox* box) : QAccessibleWidget(box, QAccessible::Client) {}
    QString text(QAccessible::Text t) const override {
        const Form1* form = FormOf(widget());
        if (!form) return QAccessibleWidget::text(t);
        const int k = form->CurrentActivity;
        if (t == QAccessible::Name) return ActivityName(k);
        if (t == QAccessible::Description)
            return QString::fromStdU16String(accessible::SinkDescription(*form));
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("VbLabel")) {
        auto* label = static_cast<VbLabel*>(object);
        if (qobject_cast<VbFrame*>(label->parentWidget())) return new SelectorLabel(label);
        return new ClickableLabel(label, QAccessible::Button);
    }
    if (className == QLatin1String("PictureBox")) {
        auto* box = static_cast<PictureBox*>(object);
        const Form1* form = FormOf(box);
        if (form && box == form->Widgets.PictTab) return new KeyboardSink(box);
        if (form && box == form->Widgets.PictLogo)
            return new QAccessibleWidget(box, QAccessible::Graphic);
        return new TextBox(box);
    }
    if (className == QLatin1String("VbFrame")) {
        auto* frame = static_cast<VbFrame*>(object);
        return new QAccessibleWidget(frame, QAccessible::PageTabList, frame->CaptionText());
    }
    return nullptr;
}

AnnouncementWatcher& Watcher() {
    static AnnouncementWatcher watcher;
    return watcher;
}

// Announces each rewrite of a text box: the window hides the boxes while it writes
// its texts and shows them again, and the help rewrites the instructions in place;
// either way the box is painted once its new text is complete.
class TextWatcher : public QObject {
  public:
    TextWatcher(QObject* parent, PictureBox* box) : QObject(parent), box_(box) {
        box->installEventFilter(this);
        announced_ = PlainText(box->Printed());
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Paint || type == QEvent::Show) && box_) Announce();
        return false;
    }

  private:
    void Announce() {
        const QString now = PlainText(box_->Printed());
        if (now == announced_) return;
        const QString before = announced_;
        announced_ = now;
        if (Watcher()) Watcher()(box_, now);
        QAccessibleTextUpdateEvent update(box_, 0, before, now);
        QAccessible::updateAccessibility(&update);
    }

    QPointer<PictureBox> box_;
    QString announced_;
};

// Installed as the program starts: Qt makes a control's interface as soon as the
// control is built (and keeps it), before the window could install anything.
const bool kFactoryInstalled = [] {
    QAccessible::installFactory(Factory);
    return true;
}();

// The keyboard sink holds the focus through every handler: what it tells (the
// current activity and its state) is announced when it changes, so that the result
// of a validation or a request is heard where the focus is.
class SinkWatcher : public QObject {
  public:
    explicit SinkWatcher(Form1& form) : QObject(&form), form_(form) {
        for (QWidget* w : {static_cast<QWidget*>(form.Widgets.CmdTest),
                           static_cast<QWidget*>(form.Widgets.PictHypo),
                           static_cast<QWidget*>(form.Widgets.PictDonc),
                           static_cast<QWidget*>(form.Widgets.Label1)})
            w->installEventFilter(this);
        name_ = ActivityName(form.CurrentActivity);
        state_ = ActivityState(form, form.CurrentActivity);
        // The window's controls go one by one when it is destroyed; the selector's go
        // with their frame, and from then on nothing is told.
        connect(form.Widgets.Frame1, &QObject::destroyed, this, [this] { closing_ = true; });
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        // Not on hiding: the window hides its controls as it is destroyed.
        if (!closing_ && (type == QEvent::Show || type == QEvent::Paint)) Check();
        return false;
    }

  private:
    void Check() {
        const QString name = ActivityName(form_.CurrentActivity);
        const QString state = ActivityState(form_, form_.CurrentActivity);
        if (name != name_) {
            name_ = name;
            QAccessibleEvent changed(form_.Widgets.PictTab, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
        }
        if (state != state_) {
            state_ = state;
            if (Watcher()) Watcher()(form_.Widgets.PictTab, state);
            QAccessibleEvent changed(form_.Widgets.PictTab, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&changed);
        }
    }

    Form1& form_;
    QString name_, state_;
    bool closing_ = false;
};

}  // namespace

void Attach(Form1& form) {
    (void)kFactoryInstalled;
    auto name = [](std::u16string_view text) {
        return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    };
    form.Widgets.PictHypo->setAccessibleName(name(accessible::kInstructionName));
    form.Widgets.PictDonc->setAccessibleName(name(accessible::kSummaryName));
    form.Widgets.PictLogo->setAccessibleName(name(accessible::kLogoName));
    new TextWatcher(&form, form.Widgets.PictHypo);
    new TextWatcher(&form, form.Widgets.PictDonc);
    new SinkWatcher(form);
}

void WatchAnnouncements(AnnouncementWatcher watcher) {
    Watcher() = std::move(watcher);
}

}  // namespace accessibility

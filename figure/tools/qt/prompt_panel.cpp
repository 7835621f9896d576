/*
 * Shows a ready-made PromptView in a set of widgets built once, and reports the pupil's answer
 * through onSubmit and onCancel. Show sets the texts and the visible parts but leaves the field's
 * content alone; SetValue alone changes that. The callbacks carry no text, which is reached
 * through Input(). SetShown(true) must come before Place and Focus, which test visibility, and
 * Place must follow Show whenever the texts change, since they decide the height.
 */
#include "figure/tools/qt/prompt_panel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

PromptPanel::PromptPanel(QWidget* figure) {
    frame_ = new QFrame(figure);
    frame_->setFrameShape(QFrame::StyledPanel);
    // A child widget otherwise lets the figure show through, and the Window colour chosen below
    // would not be painted.
    frame_->setAutoFillBackground(true);
    QPalette palette = frame_->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 236));
    frame_->setPalette(palette);

    title_ = new QLabel(frame_);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    help_ = new QLabel(frame_);
    help_->setWordWrap(true);
    prompt_ = new QLabel(frame_);
    prompt_->setWordWrap(true);
    input_ = new QLineEdit(frame_);
    input_->setMinimumWidth(input_->fontMetrics().averageCharWidth() * 16);
    ok_ = new QPushButton("OK", frame_);
    cancel_ = new QPushButton("Annuler", frame_);
    // Inside a dialog, Enter in the field would also press an auto-default button and so submit a
    // second time.
    ok_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    message_ = new QLabel(frame_);
    message_->setWordWrap(true);
    QPalette warn = message_->palette();
    warn.setColor(QPalette::WindowText, QColor(176, 0, 0));
    message_->setPalette(warn);

    // A labelled form for assistive technology: the field is named by its prompt.
    prompt_->setBuddy(input_);

    auto* row = new QHBoxLayout;
    row->addWidget(prompt_, 3);
    row->addWidget(input_, 2);
    row->addWidget(ok_);
    row->addWidget(cancel_);
    auto* column = new QVBoxLayout(frame_);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(3);
    column->addWidget(title_);
    column->addWidget(help_);
    column->addLayout(row);
    column->addWidget(message_);

    // Enter and OK run the same code. onSubmit is read when the signal arrives, so it can be
    // assigned after construction, and an empty one is skipped.
    auto submit = [this] {
        if (onSubmit) onSubmit();
    };
    QObject::connect(input_, &QLineEdit::returnPressed, frame_, submit);
    QObject::connect(ok_, &QPushButton::clicked, frame_, submit);
    QObject::connect(cancel_, &QPushButton::clicked, frame_, [this] {
        if (onCancel) onCancel();
    });
    frame_->hide();
}

PromptPanel::~PromptPanel() {
    // The figure is the frame's parent and may delete it first; the QPointer is then null and this
    // does nothing. Deleting the frame also ends the connections whose lambdas hold this object.
    delete frame_.data();
}

void PromptPanel::Show(const ktools::PromptView& view) {
    using ktools::PromptButton;
    title_->setText(Q(view.title));
    help_->setText(Q(view.help));
    help_->setVisible(!view.help.empty());
    prompt_->setText(Q(view.prompt));
    message_->setText(Q(view.message));
    message_->setVisible(!view.message.empty());
    input_->setVisible(view.field);
    input_->setPlaceholderText(Q(view.placeholder));
    // The two buttons keep their places; a view shows the ones it names, with its captions.
    for (auto [button, role] :
         {std::pair{ok_, PromptButton::Ok}, {cancel_, PromptButton::Cancel}}) {
        // Each button is matched by role, not by its position in the view. For a view with only
        // Ok, Cancel finds no match and is hidden, keeping its old caption unseen.
        const auto it = std::find_if(view.buttons.begin(), view.buttons.end(),
                                     [role = role](const auto& b) { return b.role == role; });
        if (it != view.buttons.end()) button->setText(Q(it->caption));
        button->setVisible(it != view.buttons.end());
    }
    // A tool names the panel by its title; a note by itself.
    frame_->setAccessibleName(view.title.empty() ? prompt_->text() : title_->text());
    // Both texts come from the labels, so they must be read after the labels are set above. A view
    // without help clears the description left by the previous one.
    frame_->setAccessibleDescription(help_->text());
    input_->setAccessibleDescription(Q(view.field_description));
}

void PromptPanel::SetValue(const std::string& text) {
    input_->setText(Q(text));
    // Selected whole, so the first key typed replaces a suggestion while Enter accepts it as it
    // stands.
    input_->selectAll();
}

void PromptPanel::SetShown(bool shown) {
    frame_->setVisible(shown);
    // Sibling widgets created later under the figure are stacked above the frame unless it is
    // raised.
    if (shown) frame_->raise();
}

void PromptPanel::Focus() {
    // While the frame is hidden the field counts as not visible too, and the focus would go to OK.
    if (input_->isVisible())
        input_->setFocus(Qt::OtherFocusReason);
    else
        ok_->setFocus(Qt::OtherFocusReason);
}

bool PromptPanel::HasFocus() const {
    const QWidget* focused = QApplication::focusWidget();
    // focusWidget() is null when no widget of the application has the focus. The frame is not its
    // own ancestor, so only the widgets inside it count.
    return focused && frame_->isAncestorOf(focused);
}

void PromptPanel::Place(const kview::IntRect& area) {
    if (!frame_->isVisible()) return;
    int height = frame_->hasHeightForWidth() ? frame_->heightForWidth(area.width)
                                             : frame_->sizeHint().height();
    // The limit is three fifths of the area, or 40 if that is more: 360 for a height of 600, 40
    // for a height of 50.
    height = std::min(height, std::max(area.height * 3 / 5, 40));
    // Sets the bottom edge on the area's own: with y 0, height 600 and a panel 100 high, the top
    // is at 500.
    frame_->setGeometry(area.x, area.y + area.height - height, area.width, height);
}

void PromptPanel::SetTextSize(double points) {
    // Starts from the figure's font so that only the size differs. The points must be above zero,
    // as setPointSizeF requires.
    QFont font = frame_->parentWidget()->font();
    font.setPointSizeF(points);
    frame_->setFont(font);
    QFont bold = font;
    bold.setBold(true);
    // The title's bold font is its own, so the new size has to be set on it separately.
    title_->setFont(bold);
}

/*
 * Builds the panel's widgets once, then refills them from a tool (ShowTool) or from a plain note
 * (ShowNotice). ShowTool reads the texts from the tool itself and remembers the tool's address and
 * prompt, to tell a new question from the same one asked again. OK and Enter share one callback
 * and Cancel has another; neither carries the text, which is reached through Input(). Showing the
 * frame is left to the caller through Frame(), and this must come before Place and FocusInput,
 * since both depend on visibility.
 */
#include "figure/tools/prompt_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "figure/tools/tool.h"

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// What the empty field says the pupil may do.
QString Placeholder(ktools::InputKind kind) {
    using K = ktools::InputKind;
    switch (kind) {
        case K::Point:
        case K::PupilPoint:
            return "clique sur le point ou tape son nom";
        case K::LineLike:
        case K::Circle:
        case K::PupilObject:
            return "clique dessus ou tape son nom";
        case K::Transformation:
            return "tape son nom";
        case K::Number:
            return "un nombre (75, -135) ou une longueur (OA)";
        case K::NewName:
            return "tape le nom";
        case K::Choice:
            return "clique près du point voulu";
        default:
            return {};
    }
}

// Confirm and Info are answered without the field. Other kinds keep it, even Choice, whose
// placeholder asks for a click.
bool TakesText(ktools::InputKind kind) {
    using K = ktools::InputKind;
    return kind != K::Confirm && kind != K::Info;
}

}  // namespace

PromptPanel::PromptPanel(QWidget* figure) {
    frame_ = new QFrame(figure);
    frame_->setFrameShape(QFrame::StyledPanel);
    // Without this a child widget lets its parent show through, and the pale Window colour set
    // below would not be painted.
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
    // In a dialog, an auto-default button is also pressed by Enter in the field, which would
    // submit twice alongside returnPressed.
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
    // The prompt and the field share the spare width 3 to 2; the buttons keep their own size.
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

    // The callback is looked up at each signal, so it may be set or replaced after construction,
    // and nothing happens while it is empty.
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
    // The figure owns the frame as its child and may be destroyed first. The QPointer is then null
    // and the delete does nothing; otherwise the child widgets and their connections go with the
    // frame.
    delete frame_.data();
}

void PromptPanel::ShowTool(const ktools::Tool& tool) {
    title_->setText(Q(tool.Title()));
    std::string help;
    for (const std::string& line : tool.HelpLines()) help += (help.empty() ? "" : "\n") + line;
    help_->setText(Q(help));
    help_->setVisible(!help.empty());
    prompt_->setText(Q(tool.Prompt()));
    message_->setText(Q(tool.Message()));
    message_->setVisible(!tool.Message().empty());
    input_->setVisible(TakesText(tool.Expecting()));
    input_->setPlaceholderText(Placeholder(tool.Expecting()));
    cancel_->setVisible(true);
    // After a refusal the tool and prompt are unchanged, so the typed text stays to be corrected.
    // An accepted answer can also leave the prompt unchanged, as with a polygon's vertices after
    // the third; the field is then refilled only if ForgetShown was called first.
    if (&tool != shown_tool_ || tool.Prompt() != shown_prompt_) {
        input_->setText(Q(tool.Suggestion()));
        input_->selectAll();
    }
    // Kept only to compare addresses, never dereferenced, so it may outlive the tool.
    shown_tool_ = &tool;
    shown_prompt_ = tool.Prompt();
    frame_->setAccessibleName(title_->text());
    frame_->setAccessibleDescription(help_->text());
    // A refusal is what the field tells next; otherwise what it takes.
    input_->setAccessibleDescription(tool.Message().empty() ? input_->placeholderText()
                                                            : message_->text());
}

void PromptPanel::ShowNotice(const std::string& notice) {
    title_->clear();
    help_->hide();
    prompt_->setText(Q(notice));
    message_->hide();
    input_->hide();
    cancel_->hide();
    // Forgetting the tool makes the next ShowTool fill the field again, even if the same tool
    // returns with the same prompt.
    shown_tool_ = nullptr;
    shown_prompt_.clear();
    frame_->setAccessibleName(prompt_->text());
    frame_->setAccessibleDescription(QString());
}

void PromptPanel::FocusInput() {
    // isVisible is also false while a parent is hidden, so calling this before the frame is shown
    // sends the focus to OK.
    if (input_->isVisible())
        input_->setFocus(Qt::OtherFocusReason);
    else
        ok_->setFocus(Qt::OtherFocusReason);
}

void PromptPanel::Place(const QRect& area) {
    if (!frame_->isVisible()) return;
    // The labels wrap, so the height depends on the width given.
    int height = frame_->hasHeightForWidth() ? frame_->heightForWidth(area.width())
                                             : frame_->sizeHint().height();
    // At most three fifths of the area, but that limit never drops below 40: an area 600 high
    // allows 360, one 50 high allows 40 rather than 30.
    height = std::min(height, std::max(area.height() * 3 / 5, 40));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: for rows 0 to 599 and a
    // height of 100, the top is 500.
    frame_->setGeometry(area.left(), area.bottom() + 1 - height, area.width(), height);
}

void PromptPanel::SetFontPoints(const QFont& font) {
    frame_->setFont(font);
    QFont bold = font;
    bold.setBold(true);
    // The title has a font of its own for its weight, so it must be given the new face and size as
    // well.
    title_->setFont(bold);
}

/*
 * Ties the tool controller to Qt. Strip choices, the panel's answers and key presses caught by the
 * event filter end in calls on controller_, which in turn works on the strip and asks for the
 * panel through MakePanel. Changes of focus come in through UpdateActive. The strip has to exist
 * before the controller, and the controller has to go before the strip and the panel.
 */
#include "figure/tools/qt/tool_layer_widget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

ktools::ToolKey ToolKeyOf(const QKeyEvent& event) {
    using Code = ktools::ToolKey::Code;
    ktools::ToolKey key;
    const int k = event.key();
    if (k == Qt::Key_Escape) key.code = Code::Escape;
    if (k == Qt::Key_Return || k == Qt::Key_Enter) key.code = Code::Enter;
    if (k == Qt::Key_F10) key.code = Code::F10;
    // Qt names a letter's key by its upper-case code point (Key_A, Key_Eacute).
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_Agrave && k <= Qt::Key_ydiaeresis &&
                                               k != Qt::Key_multiply && k != Qt::Key_division)) {
        // Key_Agrave to Key_ydiaeresis also spans the multiply and divide signs, which are no
        // letters, hence their exclusion.
        key.code = Code::Letter;
        key.letter = static_cast<char32_t>(k);
    }
    const Qt::KeyboardModifiers mods = event.modifiers();
    key.shift = mods.testFlag(Qt::ShiftModifier);
    key.ctrl = mods.testFlag(Qt::ControlModifier);
    key.alt = mods.testFlag(Qt::AltModifier);
    key.other_modifier =
        (mods & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != Qt::NoModifier;
    return key;
}

}  // namespace

ToolLayerWidget::ToolLayerWidget(QtToolHost& host, std::unique_ptr<ktools::FigureModel> model)
    : host_(host), figure_(host.Widget()) {
    QWidget* figure = figure_;
    strip_ = std::make_unique<MenuStrip>(
        figure, [this](const std::string& position) { controller_->ChooseEntry(position); });
    controller_ = std::make_unique<ktools::ToolController>(
        host, std::move(model), *strip_,
        [this]() -> ktools::PromptPresenter& { return MakePanel(); });
    figure->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget*) { UpdateActive(); });
    UpdateActive();
}

ToolLayerWidget::~ToolLayerWidget() {
    // Deleting the widgets moves the focus, which must not reach this half-gone layer.
    disconnect(qApp, nullptr, this, nullptr);
    // With controller_ null, eventFilter and UpdateActive leave the tools alone while the strip
    // and the panel are deleted.
    controller_.reset();
    strip_.reset();
    panel_.reset();
}

PromptPanel& ToolLayerWidget::MakePanel() {
    if (!panel_) {
        panel_ = std::make_unique<PromptPanel>(figure_);
        panel_->onSubmit = [this] { controller_->Submit(panel_->Input()->text().toStdString()); };
        panel_->onCancel = [this] { controller_->Cancel(); };
        panel_->Input()->installEventFilter(this);
        panel_->Ok()->installEventFilter(this);
    }
    return *panel_;
}

PromptPanel& ToolLayerWidget::BuiltPanel() {
    // Prompt makes the controller call MakePanel if it has no panel yet, so panel_ is set before
    // it is read.
    controller_->Prompt();
    return *panel_;
}

void ToolLayerWidget::UpdateActive() {
    // The focus may be on the figure or on a widget inside it, such as the panel's field; the
    // layer is active in both cases.
    if (controller_) controller_->ActiveChanged(host_.IsActive() || FocusWithin(figure_));
}

// The argument is dropped: going from the figure to the panel's field reports false, though the
// tools are still in use.
void ToolLayerWidget::ActiveChanged(bool) {
    UpdateActive();
}

bool ToolLayerWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !controller_)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const ktools::ToolKey tool_key = ToolKeyOf(*key);
    const auto target = watched == figure_ ? ktools::KeyTarget::Figure : ktools::KeyTarget::Panel;
    // The controller comes first, so OK and the widget's own handling get just the keys it does
    // not take.
    if (controller_->KeyPressed(tool_key, target)) return true;
    // OK takes Enter as a click: the panel's buttons are no dialog's defaults.
    if (panel_ && watched == panel_->Ok() && tool_key.code == ktools::ToolKey::Code::Enter) {
        controller_->Submit(panel_->Input()->text().toStdString());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

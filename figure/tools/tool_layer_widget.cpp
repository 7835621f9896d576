#include "figure/tools/tool_layer_widget.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLine>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// How near a click must be to a point to take it, in pixels.
constexpr double kPointTolerance = 8;
constexpr int kFrameInset = 2;
constexpr double kLineTolerance = 6;

// How far a widget position is from a segment, a half-line or a line through a and b.
double DistanceToLine(QPointF p, QPointF a, QPointF b, ktools::ObjectKind kind) {
    QPointF d = b - a;
    double length2 = QPointF::dotProduct(d, d);
    if (length2 <= 0) return QLineF(p, a).length();
    double t = QPointF::dotProduct(p - a, d) / length2;
    if (kind == ktools::ObjectKind::Segment) t = std::clamp(t, 0.0, 1.0);
    if (kind == ktools::ObjectKind::HalfLine) t = std::max(t, 0.0);
    return QLineF(p, a + t * d).length();
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Menu captions show "&" as such; the top menus get their Alt letters, none of
// which is a key the figures use (A, D, I, R).
QString Caption(const ktools::MenuNode& node) {
    QString text = Q(node.caption).replace("&", "&&");
    if (node.position == "1") return "&Figure";
    if (node.position == "2") return "&Créer";
    if (node.position == "4") return "Affic&her";
    if (node.position == "5") return "&Modifier";
    if (node.position == "5-5") return text + "\tCtrl+Z";
    if (node.position == "5-6") return text + "\tCtrl+Y";
    return text;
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

bool TakesText(ktools::InputKind kind) {
    using K = ktools::InputKind;
    return kind != K::Confirm && kind != K::Info;
}

}  // namespace

ToolLayerWidget::ToolLayerWidget(ToolHost& host, std::unique_ptr<ktools::FigureModel> model)
    : host_(host), model_(std::move(model)), session_(*model_) {
    session_.on_figure_changed = [this] { host_.FigureChanged(); };
    QWidget* figure = host_.Widget();
    strip_ = new QMenuBar(figure);
    strip_->setNativeMenuBar(false);
    strip_->setAutoFillBackground(true);
    strip_->hide();
    BuildPanel();
    RebuildMenus();
    figure->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget*) { UpdateActive(); });
    active_ = host_.IsActive();
    Refresh();
}

ToolLayerWidget::~ToolLayerWidget() {
    // Deleting the widgets moves the focus, which must not reach this half-gone layer.
    disconnect(qApp, nullptr, this, nullptr);
    delete strip_.data();
    delete panel_.data();
}

void ToolLayerWidget::BuildPanel() {
    panel_ = new QFrame(host_.Widget());
    panel_->setFrameShape(QFrame::StyledPanel);
    panel_->setAutoFillBackground(true);
    QPalette palette = panel_->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 236));
    panel_->setPalette(palette);

    title_ = new QLabel(panel_);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    help_ = new QLabel(panel_);
    help_->setWordWrap(true);
    prompt_ = new QLabel(panel_);
    prompt_->setWordWrap(true);
    input_ = new QLineEdit(panel_);
    input_->installEventFilter(this);
    input_->setMinimumWidth(input_->fontMetrics().averageCharWidth() * 16);
    ok_ = new QPushButton("OK", panel_);
    cancel_ = new QPushButton("Annuler", panel_);
    ok_->setAutoDefault(false);
    ok_->installEventFilter(this);
    cancel_->setAutoDefault(false);
    message_ = new QLabel(panel_);
    message_->setWordWrap(true);
    QPalette warn = message_->palette();
    warn.setColor(QPalette::WindowText, QColor(176, 0, 0));
    message_->setPalette(warn);

    auto* row = new QHBoxLayout;
    row->addWidget(prompt_, 3);
    row->addWidget(input_, 2);
    row->addWidget(ok_);
    row->addWidget(cancel_);
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(3);
    column->addWidget(title_);
    column->addWidget(help_);
    column->addLayout(row);
    column->addWidget(message_);

    connect(input_, &QLineEdit::returnPressed, this, [this] { Submit(); });
    connect(ok_, &QPushButton::clicked, this, [this] { Submit(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { CancelTool(); });
    panel_->hide();
}

void ToolLayerWidget::FillMenu(QMenu* menu, const std::vector<ktools::MenuNode>& nodes) {
    for (const ktools::MenuNode& node : nodes) {
        if (!node.children.empty()) {
            FillMenu(menu->addMenu(Caption(node)), node.children);
            continue;
        }
        QAction* action = menu->addAction(Caption(node));
        action->setData(Q(node.position));
        if (node.action == ktools::EntryAction::Undo) {
            action->setEnabled(session_.CanUndo());
            if (menu_is_strip_) undo_action_ = action;
        }
        if (node.action == ktools::EntryAction::Redo) {
            action->setEnabled(session_.CanRedo());
            if (menu_is_strip_) redo_action_ = action;
        }
        std::string position = node.position;
        connect(action, &QAction::triggered, this, [this, position] { RunEntry(position); });
    }
}

void ToolLayerWidget::RebuildMenus() {
    strip_->clear();
    // clear() leaves the menus themselves to their parent; they go later, since this may
    // run from one of their own actions.
    for (QPointer<QMenu>& menu : strip_menus_) {
        if (menu) menu->deleteLater();
    }
    strip_menus_.clear();
    menu_is_strip_ = true;
    for (const ktools::MenuNode& top : session_.Menu()) {
        QMenu* menu = strip_->addMenu(Caption(top));
        strip_menus_.emplace_back(menu);
        FillMenu(menu, top.children);
    }
    menu_is_strip_ = false;
}

void ToolLayerWidget::RunEntry(const std::string& position) {
    session_.Run(position);
    shown_tool_ = nullptr;  // a new tool: its first prompt starts with its suggestion
    Refresh();
}

void ToolLayerWidget::Submit() {
    if (!session_.Current()) {
        session_.Cancel();  // closes a note
        Refresh();
        return;
    }
    session_.Text(input_->text().toStdString());
    AfterInput();
}

void ToolLayerWidget::CancelTool() {
    session_.Cancel();
    Refresh();
    if (QWidget* figure = host_.Widget()) figure->setFocus(Qt::OtherFocusReason);
}

void ToolLayerWidget::AfterInput() {
    const ktools::Tool* tool = session_.Current();
    // An input taken clears the field for the next one; a refused one stays to be mended.
    if (!tool || tool->Message().empty()) shown_tool_ = nullptr;
    Refresh();
}

std::optional<std::string> ToolLayerWidget::ObjectUnder(QPointF widgetPos,
                                                        ktools::InputKind kind) const {
    using K = ktools::InputKind;
    // Points first, and only those the pupil may use: a hidden or forbidden point drawn
    // on top of a usable one (B00 on B) must not hide it.
    if (kind == K::Point || kind == K::PupilPoint || kind == K::PupilObject) {
        std::optional<std::string> best;
        double best_distance = kPointTolerance;
        for (const std::string& name : model_->UsableNames()) {
            if (kind != K::Point && !model_->IsPupilObject(name)) continue;
            auto at = model_->PointOf(name);
            if (!at) continue;
            double d = QLineF(host_.ToWidget(*at), widgetPos).length();
            if (d <= best_distance) best = name, best_distance = d;
        }
        if (best || kind != K::PupilObject) return best;
    }
    auto object = host_.ObjectAt(widgetPos, ktools::TakesPointsOnly(kind));
    if (object && !model_->IsUsable(*object)) object.reset();
    if (kind != K::LineLike && kind != K::Circle) return object;
    // Near a point, the widget gives the point: look for the line or circle meant.
    if (object && (kind == K::Circle ? model_->KindOf(*object) == ktools::ObjectKind::Circle
                                     : ktools::IsLineLike(model_->KindOf(*object)))) {
        return object;
    }
    std::optional<std::string> best;
    double best_distance = kLineTolerance;
    for (const std::string& name : model_->UsableNames()) {
        double d = best_distance + 1;
        if (kind == K::LineLike) {
            if (auto line = model_->LineOf(name)) {
                d = DistanceToLine(widgetPos, host_.ToWidget(line->first),
                                   host_.ToWidget(line->second), model_->KindOf(name));
            }
        } else if (auto circle = model_->CircleOf(name)) {
            QPointF center = host_.ToWidget(circle->center);
            double radius =
                QLineF(center,
                       host_.ToWidget({circle->center.x + circle->radius, circle->center.y}))
                    .length();
            d = std::abs(QLineF(center, widgetPos).length() - radius);
        }
        if (d <= best_distance) best = name, best_distance = d;
    }
    return best;
}

bool ToolLayerWidget::FigureClicked(QPointF widgetPos) {
    const ktools::Tool* tool = session_.Current();
    if (!tool || !ktools::TakesClicks(tool->Expecting())) return false;
    auto object = ObjectUnder(widgetPos, tool->Expecting());
    session_.Click(host_.ToFigure(widgetPos), object);
    AfterInput();
    return true;
}

void ToolLayerWidget::ContextMenu(QPointF widgetPos) {
    if (session_.Menu().empty()) return;
    auto* menu = new QMenu(host_.Widget());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const ktools::MenuNode& top : session_.Menu()) {
        FillMenu(menu->addMenu(Caption(top)), top.children);
    }
    menu->popup(host_.Widget()->mapToGlobal(widgetPos.toPoint()));
}

void ToolLayerWidget::Paint(QPainter& painter) {
    const ktools::Tool* tool = session_.Current();
    if (!tool) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 128, 0), 2.5));
    for (const kfig::Vec2& p : tool->Marks()) {
        painter.drawEllipse(host_.ToWidget(p), 8, 8);
    }
    if (auto preview = tool->Preview()) {
        // Where the new point will be: a dashed ring and a cross.
        QPointF at = host_.ToWidget(*preview);
        painter.setPen(QPen(QColor(255, 128, 0), 1.5, Qt::DashLine));
        painter.drawEllipse(at, 8, 8);
        painter.drawLine(at + QPointF(-4, -4), at + QPointF(4, 4));
        painter.drawLine(at + QPointF(-4, 4), at + QPointF(4, -4));
    }
    auto candidates = tool->Candidates();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        QPointF at = host_.ToWidget(candidates[i]);
        painter.setPen(QPen(QColor(0, 96, 224), 2));
        painter.drawEllipse(at, 9, 9);
        painter.drawText(at + QPointF(10, -10), QString::number(i + 1));
    }
    painter.restore();
}

bool ToolLayerWidget::FocusInside() const {
    QWidget* figure = host_.Widget();
    QWidget* focus = QApplication::focusWidget();
    return figure && focus && (focus == figure || figure->isAncestorOf(focus));
}

void ToolLayerWidget::UpdateActive() {
    bool active = host_.IsActive() || FocusInside();
    if (active == active_) return;
    active_ = active;
    Refresh();
}

void ToolLayerWidget::ActiveChanged(bool) {
    UpdateActive();
}

void ToolLayerWidget::Relayout(const QRect& figure_area) {
    // Inside the frame the figure draws around itself while active.
    const QRect area = figure_area.adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset);
    area_ = figure_area;
    // The window's own font is small; menus and prompts a pupil reads grow with the figure.
    const double points = std::clamp(figure_area.height() / 55.0, 9.0, 14.0);
    if (std::abs(strip_->font().pointSizeF() - points) > 0.01) {
        QFont font = host_.Widget()->font();
        font.setPointSizeF(points);
        strip_->setFont(font);
        panel_->setFont(font);
        font.setBold(true);
        title_->setFont(font);
    }
    if (strip_->isVisible()) {
        // As narrow as its titles and in the top right corner, where the shipped figures
        // keep nothing the pupil must see or grab (the top left holds B in figures 2, 3).
        const QSize hint = strip_->sizeHint();
        const int width = std::min(area.width(), hint.width() + 8);
        strip_->setGeometry(area.right() + 1 - width, area.top(), width, hint.height());
    }
    if (panel_->isVisible()) {
        int height = panel_->hasHeightForWidth() ? panel_->heightForWidth(area.width())
                                                 : panel_->sizeHint().height();
        height = std::min(height, std::max(area.height() * 3 / 5, 40));
        panel_->setGeometry(area.left(), area.bottom() + 1 - height, area.width(), height);
    }
}

void ToolLayerWidget::FigureReplaced() {
    session_.FigureReplaced();
    RebuildMenus();
    Refresh();
}

void ToolLayerWidget::OptionsChanged() {
    session_.OptionsChanged();
    RebuildMenus();
    Refresh();
}

void ToolLayerWidget::Refresh() {
    const ktools::Tool* tool = session_.Current();
    bool show_strip = active_ && !session_.Menu().empty();
    bool show_panel = active_ && (tool || !session_.Notice().empty());
    if (tool) {
        title_->setText(Q(tool->Title()));
        std::string help;
        for (const std::string& line : tool->HelpLines()) help += (help.empty() ? "" : "\n") + line;
        help_->setText(Q(help));
        help_->setVisible(!help.empty());
        prompt_->setText(Q(tool->Prompt()));
        message_->setText(Q(tool->Message()));
        message_->setVisible(!tool->Message().empty());
        bool text = TakesText(tool->Expecting());
        input_->setVisible(text);
        input_->setPlaceholderText(Placeholder(tool->Expecting()));
        cancel_->setVisible(true);
        if (tool != shown_tool_ || tool->Prompt() != shown_prompt_) {
            input_->setText(Q(tool->Suggestion()));
            input_->selectAll();
        }
        shown_tool_ = tool;
        shown_prompt_ = tool->Prompt();
    } else {
        title_->clear();
        help_->hide();
        prompt_->setText(Q(session_.Notice()));
        message_->hide();
        input_->hide();
        cancel_->hide();
        shown_tool_ = nullptr;
        shown_prompt_.clear();
    }
    if (undo_action_) undo_action_->setEnabled(session_.CanUndo());
    if (redo_action_) redo_action_->setEnabled(session_.CanRedo());
    // Hiding the panel while its field has the focus would send the focus on to the
    // window's next control and end the figure's activation: keep it on the figure.
    if (!show_panel && panel_->isVisible()) {
        QWidget* focused = QApplication::focusWidget();
        QWidget* figure = host_.Widget();
        if (figure && focused && panel_->isAncestorOf(focused)) figure->setFocus(Qt::OtherFocusReason);
    }
    strip_->setVisible(show_strip);
    panel_->setVisible(show_panel);
    if (show_strip) strip_->raise();
    if (show_panel) {
        panel_->raise();
        if (input_->isVisible())
            input_->setFocus(Qt::OtherFocusReason);
        else
            ok_->setFocus(Qt::OtherFocusReason);
    }
    Relayout(area_);
    if (QWidget* figure = host_.Widget()) figure->update();
}

bool ToolLayerWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && (session_.Current() || !session_.Notice().empty())) {
        CancelTool();
        return true;
    }
    if (watched == ok_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        Submit();
        return true;
    }
    if (watched != host_.Widget()) return QObject::eventFilter(watched, event);
    // The figure keeps every key from the window's shortcuts, so the strip's keys are
    // taken here: F10 and the Alt letters open its menus.
    if (strip_->isVisible() && !strip_->actions().isEmpty()) {
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier) {
            strip_->setActiveAction(strip_->actions().first());
            return true;
        }
        if (key->modifiers() == Qt::AltModifier) {
            for (QAction* action : strip_->actions()) {
                QString text = action->text();
                const qsizetype amp = text.indexOf('&');
                if (amp >= 0 && amp + 1 < text.size() &&
                    QKeySequence(text.at(amp + 1).toUpper())[0].key() == key->key()) {
                    strip_->setActiveAction(action);
                    return true;
                }
            }
        }
    }
    bool ctrl = key->modifiers() == Qt::ControlModifier;
    bool ctrl_shift = key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    if (ctrl && key->key() == Qt::Key_Z) {
        RunEntry("5-5");
        return true;
    }
    if ((ctrl && key->key() == Qt::Key_Y) || (ctrl_shift && key->key() == Qt::Key_Z)) {
        RunEntry("5-6");
        return true;
    }
    return QObject::eventFilter(watched, event);
}

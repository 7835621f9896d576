#include "figure/tools/tool_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "figure/tools/engine_model.h"
#include "figure/tools/menu_view.h"
#include "figure/tools/tool_overlay.h"
#include "figure/view/hit_test.h"

namespace ktools {
namespace {

// How near a click must be to a point to take it, in pixels.
constexpr double kPointTolerance = 8;
constexpr double kLineTolerance = 6;
// The frame the figure draws around itself while active, which the strip and the panel
// stay inside.
constexpr int kFrameInset = 2;

kview::LineReach ReachOf(ObjectKind kind) {
    if (kind == ObjectKind::Segment) return kview::LineReach::Segment;
    if (kind == ObjectKind::HalfLine) return kview::LineReach::HalfLine;
    return kview::LineReach::Line;
}

// What the empty field says the pupil may do.
std::string Placeholder(InputKind kind) {
    using K = InputKind;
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

bool TakesText(InputKind kind) {
    return kind != InputKind::Confirm && kind != InputKind::Info;
}

PromptView ToolView(const Tool& tool) {
    PromptView view;
    view.title = tool.Title();
    for (const std::string& line : tool.HelpLines())
        view.help += (view.help.empty() ? "" : "\n") + line;
    view.prompt = tool.Prompt();
    view.field = TakesText(tool.Expecting());
    view.placeholder = Placeholder(tool.Expecting());
    view.message = tool.Message();
    // A refusal is what the field tells next; otherwise what it takes.
    view.field_description = view.message.empty() ? view.placeholder : view.message;
    view.buttons = {{PromptButton::Ok, "OK"}, {PromptButton::Cancel, "Annuler"}};
    return view;
}

PromptView NoticeView(const std::string& notice) {
    PromptView view;
    view.prompt = notice;
    view.buttons = {{PromptButton::Ok, "OK"}};
    return view;
}

}  // namespace

ToolController::ToolController(ToolHost& host, std::unique_ptr<FigureModel> model,
                               MenuPresenter& menu, PromptMaker prompt)
    : host_(host),
      model_(std::move(model)),
      session_(*model_),
      menu_(menu),
      make_prompt_(std::move(prompt)) {
    session_.on_figure_changed = [this] { host_.FigureChanged(); };
    ShowMenu();
    active_ = host_.IsActive();
    Refresh();
}

ToolController::~ToolController() = default;

PromptPresenter& ToolController::Prompt() {
    if (!prompt_) {
        prompt_ = &make_prompt_();
        filled_tool_ = nullptr;
        filled_prompt_.clear();
        if (text_points_) prompt_->SetTextSize(*text_points_);
        Refresh();
    }
    return *prompt_;
}

void ToolController::ShowMenu() {
    shown_menu_ = MenuItems(session_.Menu(), session_.CanUndo(), session_.CanRedo());
    menu_.SetMenu(shown_menu_);
}

void ToolController::ChooseEntry(const std::string& position) {
    session_.Run(position);
    filled_tool_ = nullptr;  // a new tool: its first prompt starts with its suggestion
    Refresh();
}

void ToolController::Submit(std::string_view typed) {
    if (!session_.Current()) {
        session_.Cancel();  // closes a note
        Refresh();
        return;
    }
    session_.Text(typed);
    AfterInput();
}

void ToolController::Cancel() {
    CancelTool();
}

void ToolController::CancelTool() {
    session_.Cancel();
    Refresh();
    host_.FocusFigure();
}

void ToolController::AfterInput() {
    const Tool* tool = session_.Current();
    // An input taken clears the field for the next one; a refused one stays to be mended.
    if (!tool || tool->Message().empty()) filled_tool_ = nullptr;
    Refresh();
}

std::optional<std::string> ToolController::ObjectUnder(kview::Point pos, InputKind kind) const {
    using K = InputKind;
    // Points first, and only those the pupil may use: a hidden or forbidden point drawn
    // on top of a usable one (B00 on B) must not hide it.
    if (kind == K::Point || kind == K::PupilPoint || kind == K::PupilObject) {
        const std::vector<std::string> usable = model_->UsableNames();
        const std::string* point =
            kview::NearestWithin(usable, kPointTolerance, [&](const std::string& name) {
                if (kind != K::Point && !model_->IsPupilObject(name)) return kview::kOutOfReach;
                auto at = model_->PointOf(name);
                if (!at) return kview::kOutOfReach;
                return kview::DistanceBetween(host_.ToWidget(*at), pos);
            });
        if (point || kind != K::PupilObject) {
            if (point) return *point;
            return std::nullopt;
        }
    }
    auto object = host_.ObjectAt(pos, TakesPointsOnly(kind));
    if (object && !model_->IsUsable(*object)) object.reset();
    if (kind != K::LineLike && kind != K::Circle) return object;
    // Near a point, the figure gives the point: look for the line or circle meant.
    if (object && (kind == K::Circle ? model_->KindOf(*object) == ObjectKind::Circle
                                     : IsLineLike(model_->KindOf(*object)))) {
        return object;
    }
    const std::vector<std::string> usable = model_->UsableNames();
    const std::string* line =
        kview::NearestWithin(usable, kLineTolerance, [&](const std::string& name) {
            if (kind == K::LineLike) {
                if (auto l = model_->LineOf(name))
                    return kview::DistanceToLine(pos, host_.ToWidget(l->first),
                                                 host_.ToWidget(l->second),
                                                 ReachOf(model_->KindOf(name)));
            } else if (auto circle = model_->CircleOf(name)) {
                const kview::Point center = host_.ToWidget(circle->center);
                const double radius = kview::DistanceBetween(
                    center, host_.ToWidget({circle->center.x + circle->radius, circle->center.y}));
                return kview::DistanceToCircle(pos, center, radius);
            }
            return kview::kOutOfReach;
        });
    if (line) return *line;
    return std::nullopt;
}

bool ToolController::FigureClicked(kview::Point pos) {
    const Tool* tool = session_.Current();
    if (!tool || !TakesClicks(tool->Expecting())) return false;
    auto object = ObjectUnder(pos, tool->Expecting());
    session_.Click(host_.ToFigure(pos), object);
    AfterInput();
    return true;
}

void ToolController::ContextMenu(kview::Point pos) {
    if (session_.Menu().empty()) return;
    menu_.PopUp(pos);
}

void ToolController::Paint(kview::Canvas& canvas) {
    if (const Tool* tool = session_.Current()) PaintToolOverlay(canvas, *tool, host_);
}

void ToolController::ActiveChanged(bool active) {
    if (active == active_) return;
    active_ = active;
    Refresh();
}

void ToolController::Relayout(const kview::IntRect& figure_area) {
    area_ = figure_area;
    // The window's own font is small; menus and prompts a pupil reads grow with the figure.
    const double points = std::clamp(figure_area.height / 55.0, 9.0, 14.0);
    if (!text_points_ || std::abs(*text_points_ - points) > 0.01) {
        text_points_ = points;
        menu_.SetTextSize(points);
        if (prompt_) prompt_->SetTextSize(points);
    }
    const kview::IntRect inside{figure_area.x + kFrameInset, figure_area.y + kFrameInset,
                                figure_area.width - 2 * kFrameInset,
                                figure_area.height - 2 * kFrameInset};
    if (menu_shown_) menu_.Place(inside);
    if (prompt_ && prompt_shown_) prompt_->Place(inside);
}

void ToolController::FigureReplaced() {
    session_.FigureReplaced();
    ShowMenu();
    Refresh();
}

void ToolController::OptionsChanged() {
    session_.OptionsChanged();
    ShowMenu();
    Refresh();
}

void ToolController::ShowPrompt() {
    const Tool* tool = session_.Current();
    if (!tool) {
        prompt_->Show(NoticeView(session_.Notice()));
        filled_tool_ = nullptr;
        filled_prompt_.clear();
        return;
    }
    prompt_->Show(ToolView(*tool));
    if (tool != filled_tool_ || tool->Prompt() != filled_prompt_)
        prompt_->SetValue(tool->Suggestion());
    filled_tool_ = tool;
    filled_prompt_ = tool->Prompt();
}

void ToolController::UpdateEnabled(std::vector<MenuItemView>& items, const std::string& position,
                                   bool enabled) {
    for (MenuItemView& item : items) {
        if (item.position == position && item.enabled != enabled) {
            item.enabled = enabled;
            menu_.SetEnabled(position, enabled);
        }
        UpdateEnabled(item.children, position, enabled);
    }
}

void ToolController::Refresh() {
    const Tool* tool = session_.Current();
    const bool show_strip = active_ && !session_.Menu().empty();
    const bool show_panel = active_ && (tool || !session_.Notice().empty());
    if (!prompt_ && active_) {
        Prompt();  // refreshes again, with the panel
        return;
    }
    if (prompt_) ShowPrompt();
    // Undo and redo enabled as the history allows.
    UpdateEnabled(shown_menu_, UndoPosition(), session_.CanUndo());
    UpdateEnabled(shown_menu_, RedoPosition(), session_.CanRedo());
    // Hiding the panel while its field has the focus would send the focus on to the
    // window's next control and end the figure's activation: keep it on the figure.
    if (prompt_ && !show_panel && prompt_shown_ && prompt_->HasFocus()) host_.FocusFigure();
    menu_shown_ = show_strip;
    menu_.SetShown(show_strip);
    if (prompt_) {
        prompt_shown_ = show_panel;
        prompt_->SetShown(show_panel);
        if (show_panel) prompt_->Focus();
    }
    Relayout(area_);
    host_.RepaintTools();
}

bool ToolController::KeyPressed(const ToolKey& key, KeyTarget target) {
    using Code = ToolKey::Code;
    if (key.code == Code::Escape && (session_.Current() || !session_.Notice().empty())) {
        CancelTool();
        return true;
    }
    if (target != KeyTarget::Figure || key.other_modifier) return false;
    // The figure keeps every key from the window's shortcuts, so the strip's keys are
    // taken here: F10 and the Alt letters open its menus.
    if (menu_shown_ && !shown_menu_.empty()) {
        if (key.code == Code::F10 && !key.shift && !key.ctrl && !key.alt) {
            menu_.OpenTopMenu(0);
            return true;
        }
        if (key.code == Code::Letter && key.alt && !key.shift && !key.ctrl) {
            for (std::size_t i = 0; i < shown_menu_.size(); ++i) {
                if (MnemonicLetter(shown_menu_[i]) == key.letter) {
                    menu_.OpenTopMenu(i);
                    return true;
                }
            }
        }
    }
    if (key.code != Code::Letter || !key.ctrl || key.alt) return false;
    if (!key.shift && key.letter == U'Z') {
        ChooseEntry(UndoPosition());
        return true;
    }
    if ((!key.shift && key.letter == U'Y') || (key.shift && key.letter == U'Z')) {
        ChooseEntry(RedoPosition());
        return true;
    }
    return false;
}

std::unique_ptr<ToolController> MakeToolController(ToolHost& host, MenuPresenter& menu,
                                                   ToolController::PromptMaker prompt) {
    auto model =
        std::make_unique<EngineModel>([&host]() -> kfig::Figure& { return host.Engine(); });
    return std::make_unique<ToolController>(host, std::move(model), menu, std::move(prompt));
}

}  // namespace ktools

#pragma once
// The pupil's tools inside the figure widget: the menu strip along the top of the
// figure (menu_strip.h), the prompt panel along the bottom (prompt_panel.h) and the
// tool's marks over the figure (tool_overlay.h), shown while the figure is active.
// All it does is show a ToolSession and pass the pupil's clicks and keys on to it.
#include <QFont>
#include <QObject>
#include <QRect>
#include <memory>
#include <optional>
#include <string>

#include "figure/tools/figure_model.h"
#include "figure/tools/menu_strip.h"
#include "figure/tools/prompt_panel.h"
#include "figure/tools/tool_session.h"
#include "figure/view/qt/qt_tool_host.h"

class QFrame;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

class ToolLayerWidget : public QObject, public ToolLayer {
  public:
    ToolLayerWidget(QtToolHost& host, std::unique_ptr<ktools::FigureModel> model);
    ~ToolLayerWidget() override;

    bool FigureClicked(kview::Point widgetPos) override;
    void ContextMenu(kview::Point widgetPos) override;
    void Paint(kview::Canvas& canvas) override;
    void ActiveChanged(bool active) override;
    void Relayout(const kview::IntRect& area) override;
    void FigureReplaced() override;
    void OptionsChanged() override;

    // What tests reach.
    ktools::ToolSession& Session() { return session_; }
    QMenuBar* Strip() const { return strip_->Bar(); }
    QFrame* Panel() { return BuiltPanel().Frame(); }
    QLineEdit* Input() { return BuiltPanel().Input(); }
    QLabel* PromptLabel() { return BuiltPanel().Prompt(); }
    QLabel* MessageLabel() { return BuiltPanel().Message(); }
    QPushButton* OkButton() { return BuiltPanel().Ok(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The prompt panel is built the first time the figure is active or the panel is
    // reached: the window paints sooner without it.
    PromptPanel& BuiltPanel();
    void BuildPanel();
    void RunEntry(const std::string& position);
    void Submit();
    void CancelTool();
    void AfterInput();
    void Refresh();
    void UpdateActive();
    void Place(const QRect& area);
    bool FocusInside() const;
    std::optional<std::string> ObjectUnder(kview::Point widgetPos, ktools::InputKind kind) const;

    QtToolHost& host_;
    std::unique_ptr<ktools::FigureModel> model_;
    ktools::ToolSession session_;
    std::unique_ptr<MenuStrip> strip_;
    std::unique_ptr<PromptPanel> panel_;
    std::optional<QFont> panel_font_;  // the size the figure gave the panel's texts
    QRect area_;
    bool active_ = false;
};

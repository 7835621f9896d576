#pragma once
// The pupil's tools inside the Qt figure widget: the tool controller (its logic) over
// a menu strip along the top of the figure (menu_strip.h) and a prompt panel along the
// bottom (prompt_panel.h). All this adds is Qt's: the widgets, the keys pressed in the
// figure and the panel, and where the keyboard focus is.
#include <QObject>
#include <memory>

#include "figure/tools/figure_model.h"
#include "figure/tools/qt/menu_strip.h"
#include "figure/tools/qt/prompt_panel.h"
#include "figure/tools/tool_controller.h"
#include "figure/view/qt/qt_tool_host.h"

class QFrame;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QWidget;

class ToolLayerWidget : public QObject, public ToolLayer {
  public:
    // The strip and the panel are children of the host's widget.
    ToolLayerWidget(QtToolHost& host, std::unique_ptr<ktools::FigureModel> model);
    ~ToolLayerWidget() override;

    bool FigureClicked(kview::Point pos) override { return controller_->FigureClicked(pos); }
    void ContextMenu(kview::Point pos) override { controller_->ContextMenu(pos); }
    void Paint(kview::Canvas& canvas) override { controller_->Paint(canvas); }
    void ActiveChanged(bool active) override;
    void Relayout(const kview::IntRect& area) override { controller_->Relayout(area); }
    void FigureReplaced() override { controller_->FigureReplaced(); }
    void OptionsChanged() override { controller_->OptionsChanged(); }

    // What tests reach.
    ktools::ToolSession& Session() { return controller_->Session(); }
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
    PromptPanel& MakePanel();
    void UpdateActive();

    QtToolHost& host_;
    QWidget* figure_;
    std::unique_ptr<MenuStrip> strip_;
    std::unique_ptr<PromptPanel> panel_;
    std::unique_ptr<ktools::ToolController> controller_;
};

#pragma once
// The pupil's tools inside the figure widget: a menu strip along the top of the
// figure (shown while the figure is active, reachable with F10 and Alt+letter), the
// same menu on a right click, and a prompt panel along the bottom where the tool at
// work asks for its inputs. All it does is show a ToolSession and pass the pupil's
// clicks and keys on to it.
#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <memory>
#include <string>
#include <vector>

#include "figure/tools/figure_model.h"
#include "figure/tools/tool_session.h"
#include "figure/view/tool_host.h"

class QLabel;
class QLineEdit;
class QPushButton;

class ToolLayerWidget : public QObject, public ToolLayer {
  public:
    ToolLayerWidget(ToolHost& host, std::unique_ptr<ktools::FigureModel> model);
    ~ToolLayerWidget() override;

    bool FigureClicked(QPointF widgetPos) override;
    void ContextMenu(QPointF widgetPos) override;
    void Paint(QPainter& painter) override;
    void ActiveChanged(bool active) override;
    void Relayout(const QRect& area) override;
    void FigureReplaced() override;
    void OptionsChanged() override;

    // What tests reach.
    ktools::ToolSession& Session() { return session_; }
    QMenuBar* Strip() const { return strip_; }
    QFrame* Panel() const { return panel_; }
    QLineEdit* Input() const { return input_; }
    QLabel* PromptLabel() const { return prompt_; }
    QLabel* MessageLabel() const { return message_; }
    QPushButton* OkButton() const { return ok_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildPanel();
    void RebuildMenus();
    void FillMenu(QMenu* menu, const std::vector<ktools::MenuNode>& nodes);
    void RunEntry(const std::string& position);
    void Submit();
    void CancelTool();
    void AfterInput();
    void Refresh();
    void UpdateActive();
    bool FocusInside() const;
    std::optional<std::string> ObjectUnder(QPointF widgetPos, ktools::InputKind kind) const;

    ToolHost& host_;
    std::unique_ptr<ktools::FigureModel> model_;
    ktools::ToolSession session_;
    QPointer<QMenuBar> strip_;
    QPointer<QFrame> panel_;
    QLabel* title_ = nullptr;
    QLabel* help_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLabel* message_ = nullptr;
    QLineEdit* input_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::vector<QPointer<QMenu>> strip_menus_;
    QPointer<QAction> undo_action_, redo_action_;
    bool menu_is_strip_ = false;  // FillMenu is filling the strip, not a pop-up
    QRect area_;
    bool active_ = false;
    const ktools::Tool* shown_tool_ = nullptr;
    std::string shown_prompt_;
};

#pragma once
// The pupil's tools in a web figure: the tools' controller (figure/tools) shown
// through the DOM menu strip and prompt panel, the keys pressed on the figure and in
// the panel handed to it as the tools read keys.
#include <memory>

#include "dom_menu.h"
#include "dom_prompt.h"
#include "figure/tools/tool_controller.h"
#include "web_figure.h"

namespace kweb {

// A key event as the tools read it.
ktools::ToolKey ToolKeyOf(const val& event);

class WebTools : public WebToolLayer {
  public:
    explicit WebTools(WebToolHost& host);
    ~WebTools() override;

    bool FigureClicked(kview::Point pos) override { return controller_->FigureClicked(pos); }
    void ContextMenu(kview::Point pos) override { controller_->ContextMenu(pos); }
    void Paint(kview::Canvas& canvas) override { controller_->Paint(canvas); }
    void ActiveChanged(bool active) override { controller_->ActiveChanged(active); }
    void Relayout(const kview::IntRect& area) override { controller_->Relayout(area); }
    void FigureReplaced() override { controller_->FigureReplaced(); }
    void OptionsChanged() override { controller_->OptionsChanged(); }
    bool KeyPressed(const val& event) override;

    ktools::ToolController& Controller() { return *controller_; }
    DomMenu& Menu() { return *menu_; }
    DomPrompt& Prompt();

  private:
    WebToolHost& host_;
    std::unique_ptr<DomMenu> menu_;
    std::unique_ptr<DomPrompt> prompt_;
    std::unique_ptr<ktools::ToolController> controller_;
};

// The factory a web figure is given: its tools, made on its first use.
ToolLayerFactory WebToolLayerFactory();

// The page's figure element k (1..8) with the pupil's tools, inside `parent` (the
// window's element): what the web window makes for each of its figures.
std::unique_ptr<FigureControl> CreateWebFigure(int k, val parent);

}  // namespace kweb

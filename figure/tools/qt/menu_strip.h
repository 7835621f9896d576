#pragma once
// The figure's menu as a Qt strip: a QMenuBar in the figure's top right corner, and
// the same menus as a QMenu pop-up on a right click. It shows what the tool controller
// gives it (presenters.h) and hands the position of the entry chosen to `run`; Qt's
// own menus move with the arrows, Enter and Escape.
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "figure/tools/presenters.h"

class QAction;
class QMenu;
class QWidget;

class MenuStrip : public QObject, public ktools::MenuPresenter {
  public:
    using RunEntry = std::function<void(const std::string& position)>;
    MenuStrip(QWidget* figure, RunEntry run);
    ~MenuStrip() override;

    QMenuBar* Bar() const { return bar_; }

    void SetMenu(const std::vector<ktools::MenuItemView>& top) override;
    void SetEnabled(const std::string& position, bool enabled) override;
    void SetShown(bool shown) override;
    void OpenTopMenu(std::size_t index) override;
    void PopUp(kview::Point at) override;
    void Place(const kview::IntRect& area) override;
    void SetTextSize(double points) override;

  private:
    void Fill(QMenu* menu, const std::vector<ktools::MenuItemView>& items, bool strip);
    void ApplyTextSize();

    QWidget* figure_;
    RunEntry run_;
    QPointer<QMenuBar> bar_;
    std::vector<ktools::MenuItemView> top_;
    std::vector<QPointer<QMenu>> menus_;
    // The strip's entries that change their enabled state, by position.
    std::vector<std::pair<std::string, QPointer<QAction>>> actions_;
    std::optional<double> text_points_;  // the size given, set on the strip once shown
};

// The application's style, with one difference for the strips: a strip's extension
// button (the arrow that opens the titles that do not fit) takes its icon when it is
// first shown, not when the strip is made. The style reads that icon from image files,
// which loads every image format plugin on the system, and the strips are made at the
// figure's first paint while the button is seldom shown. Install once, after the
// application exists and before the first window.
void InstallMenuStripStyle();

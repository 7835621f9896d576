#pragma once
// The figure's menu as the pupil sees it: the strip along the top of the figure, the
// same menus as a pop-up on a right click, and the keys that reach them (F10, the Alt
// letters of the top menus, Ctrl+Z and Ctrl+Y for undo and redo). Captions, letters
// and shortcuts come from the menu tree (menu_tree.h): no position is written here.
// Choosing an entry hands its position to `run`; the strip runs nothing itself.
#include <QMenuBar>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

#include "figure/tools/menu_tree.h"

class QAction;
class QKeyEvent;
class QMenu;
class QWidget;

namespace ktools {
class ToolSession;
}

class MenuStrip : public QObject {
  public:
    using RunEntry = std::function<void(const std::string& position)>;
    MenuStrip(QWidget* figure, const ktools::ToolSession& session, RunEntry run);
    ~MenuStrip() override;

    QMenuBar* Bar() const { return bar_; }

    // The strip's menus again from the session's menu (the allowed options changed).
    void Rebuild();
    // Undo and redo enabled as the session allows.
    void UpdateHistory();
    // The session's menu as a pop-up at `globalPos`, deleted when closed.
    void PopUp(QWidget* parent, QPoint globalPos);
    // A key pressed in the figure: true when the strip took it.
    bool KeyPressed(const QKeyEvent& key);
    // As narrow as its titles, in the top right corner of `area`.
    void Place(const QRect& area);

  private:
    void Fill(QMenu* menu, const std::vector<ktools::MenuNode>& nodes, bool strip);

    QWidget* figure_;
    const ktools::ToolSession& session_;
    RunEntry run_;
    QPointer<QMenuBar> bar_;
    std::vector<QPointer<QMenu>> menus_;
    QPointer<QAction> undo_action_, redo_action_;
};

namespace ktools {

// What a menu entry shows: its caption with "&" doubled; a top menu its Alt letter
// marked (the first letter of its caption that no earlier top menu took and that is
// none of the figures' keys A, D, I, R); undo and redo their shortcuts.
std::string MenuCaption(const MenuNode& node);

// The positions of the tree's undo and redo entries.
std::string UndoPosition();
std::string RedoPosition();

}  // namespace ktools

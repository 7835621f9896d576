#pragma once
// Opening the figure's menus with real clicks, for the tests of the tools' Qt side.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTest>

inline QAction* ActionNamed(const QList<QAction*>& actions, const QString& text) {
    for (QAction* a : actions) {
        if (a->text().remove('&').split('\t').first() == text) return a;
    }
    return nullptr;
}

// Opens the strip's menus with clicks, down to the entry, and clicks it.
inline bool ClickMenuPath(QMenuBar* strip, const QStringList& path) {
    QAction* top = ActionNamed(strip->actions(), path.first());
    if (!top) return false;
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->actionGeometry(top).center());
    for (int i = 1; i < path.size(); ++i) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return false;
        QAction* a = ActionNamed(menu->actions(), path[i]);
        if (!a) return false;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        // A submenu opens on its own time, later still on a loaded machine.
        if (a->menu() &&
            !QTest::qWaitFor([&] { return QApplication::activePopupWidget() == a->menu(); }, 5000))
            return false;
    }
    return true;
}

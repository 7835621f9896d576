// What assistive technology reads of the real window, offscreen: the tree of
// accessible interfaces walked from the window, after start-up, an activity change,
// a validation and a solution request; the announcements of rewritten texts.
#include "app/accessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <map>

#include "app/tests/window_fixture.h"

namespace {

// What one interface said at the moment of the walk. The values are copies, so a later change in
// the window shows only in a new walk; `object` alone still points at something live.
struct Node {
    QAccessible::Role role;
    QString description;
    QAccessible::State state;
    QString text;  // through the text interface, when it has one
    QObject* object;
};

// Every interface under the window, by name (the first of a name wins).
std::multimap<QString, Node> Tree(Form1& f) {
    std::multimap<QString, Node> out;
    // A std::function because the lambda calls itself, which it could not do through an `auto`
    // variable.
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* iface,
                                                               int depth) {
        // The window is depth 0, so nine levels are read at most; a null interface, from the first
        // query or from a child, just ends its branch.
        if (!iface || depth > 8) return;
        QString text;
        if (QAccessibleTextInterface* t = iface->textInterface())
            text = t->text(0, t->characterCount());
        // Entered before its children, and hidden interfaces too: the tests look at
        // `state.invisible` rather than at absence.
        out.insert({iface->text(QAccessible::Name),
                    {iface->role(), iface->text(QAccessible::Description), iface->state(), text,
                     iface->object()}});
        for (int i = 0; i < iface->childCount(); ++i) walk(iface->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(&f), 0);
    return out;
}

// A missing name fails the test without stopping it, and the empty node lets the caller's next
// checks run. That node is static because a reference is returned; any other result points into
// `tree` and lasts only until the tree is assigned again.
const Node& At(const std::multimap<QString, Node>& tree, const QString& name) {
    static const Node none{QAccessible::NoRole, {}, {}, {}, nullptr};
    auto it = tree.find(name);
    EXPECT_NE(it, tree.end()) << name.toStdString();
    return it == tree.end() ? none : it->second;
}

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// `k` is the activity's number, 1 to 8, while the table starts at 0: Label(4) takes titles[3] and
// gives "Activité 4 : Construction d'un carré".
QString Label(int k) {
    static const char* titles[] = {
        "Rotations : présentation",
        "Rotation de 75º dans le sens inverse des aiguilles d'une montre autour du point O",
        "Rotation de 135º dans le sens des aiguilles d'une montre autour du point O",
        "Construction d'un carré",
        "Construction d'un triangle équilatéral",
        "Construction d'un losange",
        "Construction d'un polygone régulier à partir de son centre",
        "Construction d'un polygone régulier à partir d'un de ses côtés"};
    return U("Activité %1 : %2").arg(k).arg(U(titles[k - 1]));
}

TEST(Accessibility, TheWindowsTreeNamesDescribesAndReadsEveryControl) {
    // The announcements of rewritten texts (offscreen, no screen reader listens).
    std::vector<std::pair<const QWidget*, QString>> updates;
    // Set before the window is made, so that announcements during its loading are collected too.
    accessibility::WatchAnnouncements([&updates](const QWidget* box, const QString& text) {
        updates.push_back({box, text});
    });
    LoadedWindow w;
    Form1& f = w.form;

    // After start-up.
    auto tree = Tree(f);
    for (const char* name : {"Réduire", "Agrandir", "Quitter"})
        EXPECT_EQ(At(tree, U(name)).role, QAccessible::Button);
    // The buttons' captions are symbols; none of them may come through as a name.
    for (const char* symbol : {"0", "1", "2", "r"}) EXPECT_EQ(tree.count(U(symbol)), 0u) << symbol;
    f.Widgets.CommandAgrandir->SetCaption(u"2");  // as while the window is maximised
    // Asked of the widget directly, since `tree` was copied before the caption changed.
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(f.Widgets.CommandAgrandir)->text(QAccessible::Name),
        U("Restaurer"));
    f.Widgets.CommandAgrandir->SetCaption(u"1");
    EXPECT_EQ(At(tree, U("Activité")).role, QAccessible::PageTabList);
    for (int k = 1; k <= 8; ++k) {
        const Node& label = At(tree, Label(k));
        EXPECT_EQ(label.role, QAccessible::PageTab) << k;
        // Activity 1 is the one open at the start and already counts as done; the other seven have
        // no state to tell yet.
        EXPECT_EQ(label.description, k == 1 ? U("terminée") : QString()) << k;
        EXPECT_EQ(bool(label.state.selected), k == 1) << k;
        EXPECT_TRUE(label.state.focusable) << k;
    }
    const Node& hypo = At(tree, U("Consigne"));
    EXPECT_EQ(hypo.role, QAccessible::StaticText);
    EXPECT_TRUE(hypo.text.startsWith(
        U("Rotations : présentation\nUne fois la figure activée, tu peux déplacer "
          "les points A ou O, modifier la mesure de l'angle")))
        << hypo.text.toStdString();
    const Node& donc = At(tree, U("Résumé"));
    EXPECT_TRUE(donc.text.contains(U("si OB=OA, A")));  // the widened sign read as one "="
    EXPECT_TRUE(donc.text.endsWith(U("\nQuand tu as compris, choisis une autre activité.")));
    // The button is in the tree although it is not shown: At() finds it, and only its state says
    // it is hidden.
    EXPECT_TRUE(At(tree, U("Valider la construction")).state.invisible);

    // After an activity change.
    f.LblNumAct_Click(3);
    // The click takes an index from 0, so 3 opened activity 4. Assigning the tree ends the nodes
    // that `hypo` and `donc` refer to; they must not be read below.
    tree = Tree(f);
    EXPECT_TRUE(At(tree, Label(4)).state.selected);
    EXPECT_FALSE(At(tree, Label(1)).state.selected);
    EXPECT_EQ(At(tree, U("Consigne")).text, U("Construction d'un carré\nConstruis deux points C et "
                                              "D pour obtenir un carré ABCD, en utilisant "
                                              "des rotations.\nUne fois la figure activée, tu peux "
                                              "déplacer les points A et B, utiliser les "
                                              "touches A ou D pour agrandir ou réduire la figure "
                                              "et la touche R pour replacer les points A et B "
                                              "comme au début."));
    EXPECT_TRUE(At(tree, U("Résumé")).state.invisible);
    EXPECT_EQ(At(tree, U("S.O.S. (en dernier recours)")).role, QAccessible::Button);
    EXPECT_EQ(At(tree, U("S.O.S. (en dernier recours)")).description,
              U("Montre que tu es capable de répondre sans faire appel à l'assistance !"));
    EXPECT_EQ(At(tree, U("Valider la réponse")).role, QAccessible::Button);
    EXPECT_EQ(At(tree, Label(4)).object, f.Widgets.LblNumAct[3]);  // the sink is named alike
    // Two entries share this name, the label in the strip and PictTab, the sink that holds the
    // focus.
    EXPECT_EQ(tree.count(Label(4)), 2u);

    // After a validation, refused then accepted: the new texts are announced.
    Fig(f, 4).defaultAnswer = 1;
    f.CmdTest_Click();
    tree = Tree(f);
    EXPECT_EQ(At(tree, U("Valider à nouveau la réponse")).role, QAccessible::Button);
    EXPECT_EQ(At(tree, Label(4)).description, U("réponse à revoir"));
    // The sink has the focus through the validation: its new state is announced.
    QApplication::processEvents();
    // An assertion that stops the test, because back() on an empty vector is undefined.
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(updates.back(),
              (std::pair<const QWidget*, QString>{f.Widgets.PictTab, U("réponse à revoir")}));
    Fig(f, 4).defaultAnswer = 0;
    // Drops what the refused validation announced, so that the search below can only find texts of
    // the accepted one.
    updates.clear();
    f.CmdTest_Click();
    QApplication::processEvents();
    tree = Tree(f);
    EXPECT_EQ(At(tree, Label(4)).description, U("terminée"));
    // A copy of the text, not a reference into the tree, to compare with what was announced.
    const QString conclusion = At(tree, U("Consigne")).text;
    EXPECT_TRUE(conclusion.startsWith(U("Construction d'un carré\n"))) << conclusion.toStdString();
    // The title line stays in place while the instruction under it gives way to the conclusion.
    EXPECT_FALSE(conclusion.contains(U("Construis deux points")));
    // Both texts are looked for anywhere in the list, since neither their order nor the absence of
    // other announcements is part of the check.
    bool announced = false, heard = false;
    for (const auto& [object, text] : updates) {
        announced |= object == f.Widgets.PictHypo && text == conclusion;
        heard |= object == f.Widgets.PictTab && text == U("terminée");
    }
    EXPECT_TRUE(announced);
    EXPECT_TRUE(heard);

    // After S.O.S. and a solution request.
    f.LblNumAct_Click(4);
    f.Label1_Click();
    QApplication::processEvents();
    tree = Tree(f);
    // Label1 is the S.O.S. button; its click marks the current activity, 5 after the index 4
    // above.
    EXPECT_EQ(At(tree, Label(5)).description, U("S.O.S. demandé"));
    EXPECT_TRUE(At(tree, U("Consigne"))
                    .text.startsWith(U("Construction d'un triangle équilatéral\nPour placer "
                                       "le point C, utilise une des deux rotations de 60°")));
    updates.clear();
    // The solution is requested through the sink's key handler, not a button. The activity then
    // counts as done, and its description joins both facts: "terminée, solution demandée".
    f.PictTab_KeyUp(35, 2);
    QApplication::processEvents();
    tree = Tree(f);
    EXPECT_EQ(At(tree, Label(5)).description, U("terminée, solution demandée"));
    EXPECT_EQ(At(tree, U("Solution demandée")).role, QAccessible::Button);
    EXPECT_FALSE(updates.empty());

    // The callback holds a reference to the local `updates`, so it is replaced by an empty one
    // before the vector goes.
    accessibility::WatchAnnouncements({});
}

// The figures lie on one another: a screen reader finds the one in front only.
TEST(Accessibility, OnlyTheFigureInFrontIsSeen) {
    Form1 f({}, kScreen1024);  // the real figures
    f.Form_Load();
    QApplication::processEvents();
    // Ends on activity 1, so the figure in front at the start is also checked when it comes back
    // over others.
    for (const int k : {7, 3, 1}) {
        f.LblNumAct_Click(static_cast<std::int16_t>(k - 1));
        QApplication::processEvents();
        QStringList seen;
        for (const auto& [name, node] : Tree(f))
            if (node.role == QAccessible::Canvas && !node.state.invisible) seen << name;
        // Comparing with a list of one name checks two things at once: the right figure is
        // visible, and no second canvas is.
        EXPECT_EQ(seen, QStringList{U("Figure de l'activité %1").arg(k)}) << k;
    }
}

TEST(Accessibility, PressingALabelIsItsClick) {
    LoadedWindow w;
    Form1& f = w.form;
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(f.Widgets.LblNumAct[6]);
    // Both pointers are used next, so a null one has to stop the test here.
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->actionInterface(), nullptr);
    label->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The label at index 6 opens activity 7: CurrentActivity counts from 1, the arrays from 0.
    EXPECT_EQ(f.CurrentActivity, 7);
    QAccessible::queryAccessibleInterface(f.Widgets.Label1)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // The S.O.S. button pressed the same way is counted for the activity just opened, at index 6.
    EXPECT_EQ(f.AssistanceUsed[6], 1);
}

}  // namespace

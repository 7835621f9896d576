"""The running window as a screen reader reads it, over the accessibility bus (AT-SPI):
the activity tabs, the figure in front and its objects, the task's text; a tab and
the quit button pressed through their actions, as a screen reader's user does.
Run by screen_reader.sh, which starts the program on a bus of its own."""
import sys
import time

import pyatspi

DEADLINE = 60  # seconds, for a loaded machine


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def wait_for(what, probe):
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        try:
            found = probe()
        except Exception:  # the tree changes under us while the program works
            found = None
        if found:
            return found
        time.sleep(0.1)
    fail("no " + what)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def press(node, action):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        fail(f"{node.name!r} has no {action} action, only {names}")
    actions.doAction(names.index(action))


def window():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.name == "kalvero0":
            for w in children(app):
                if w.name == "Kalvero (0)":
                    return w
    return None


def named(parent, name):
    for node in children(parent):
        if node.name == name:
            return node
    return None


def figures_seen(win):
    return [n.name for n in children(win)
            if n.getRole() == pyatspi.ROLE_CANVAS and showing(n)]


def objects(figure):
    return [n.name for n in children(figure) if n.getRole() == pyatspi.ROLE_IMAGE]


win = wait_for("window 'Kalvero (0)' on the bus", window)
tabs = wait_for("tab list 'Activité'", lambda: named(win, "Activité"))
titles = [t.name for t in children(tabs)]
if len(titles) != 8 or not all(t.startswith(f"Activité {k} : ") for k, t in
                               enumerate(titles, 1)):
    fail(f"activity tabs {titles}")
if any(t.getRole() != pyatspi.ROLE_PAGE_TAB for t in children(tabs)):
    fail("an activity is not a page tab")
if not children(tabs)[0].getState().contains(pyatspi.STATE_SELECTED):
    fail("activity 1 is not the selected tab at start")
seen = wait_for("figure in front", lambda: figures_seen(win) or None)
if seen != ["Figure de l'activité 1"]:
    fail(f"figures seen at start: {seen}")

# Activity 4 chosen through its tab's action: its figure alone is seen, with the
# square's first objects, and the task says what to build.
fourth = named(tabs, "Activité 4 : Construction d'un carré") or fail(f"no activity 4 in {titles}")
press(fourth, "Press")
wait_for("figure 4 in front", lambda: figures_seen(win) == ["Figure de l'activité 4"])
figure = named(win, "Figure de l'activité 4")
wanted = ["point A", "point B", "segment [AB]"]
if objects(figure) != wanted:
    fail(f"figure 4's objects {objects(figure)}, not {wanted}")
hidden = [n.name for n in children(win)
          if n.getRole() == pyatspi.ROLE_CANVAS and not showing(n) and n.childCount > 0
          and objects(n)]
if hidden:
    fail(f"figures behind offer their objects: {hidden}")
task = named(win, "Consigne") or fail("no 'Consigne'")
wait_for("the square's task", lambda: text_of(task).startswith("Construction d'un carré"))
if not fourth.getState().contains(pyatspi.STATE_SELECTED):
    fail("activity 4's tab is not selected")

# The quit button's action ends the program (the shell checks how).
press(named(win, "Quitter") or fail("no 'Quitter'"), "Press")
print("screen reader: ok")

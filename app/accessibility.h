#pragma once
// What assistive technology reads of the window: French names and descriptions of
// the controls, the selector labels as "Activité N : <title>" with their state, the
// instruction and summary boxes as plain text, announced each time it is rewritten.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

class Form1;

namespace accessibility {

// Gives the window's controls their accessible interfaces and names, and starts
// watching its two text boxes. Called once by the window's construction.
void Attach(Form1& form);

// The title of activity k (1..8), without its markup.
QString ActivityTitle(int k);
// "Activité N : <title>".
QString ActivityName(int k);
// The state of activity k as its selector label shows it by colour: "terminée",
// "réponse à revoir", "S.O.S. demandé", "solution demandée", joined by ", "; empty
// when none holds.
QString ActivityState(const Form1& form, int k);

// Each rewrite of a text box is announced to assistive technology with its new
// text; the watcher, when set, sees every announcement, also when none listens.
using AnnouncementWatcher = std::function<void(const QWidget* box, const QString& text)>;
void WatchAnnouncements(AnnouncementWatcher watcher);

// A markup text without its codes ("$x", "!", "&", "_", "^").
QString PlainMarkup(const QString& markup);
// What a text box shows, from the pieces it printed: one line per paragraph, the
// widened equals sign as one "=", runs of blanks as one.
QString PlainText(const QStringList& printed);

}  // namespace accessibility

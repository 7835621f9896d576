#pragma once
// What assistive technology reads of the window, over Qt's accessibility: the texts
// themselves (activities/accessible_texts.h, markup::PlainText) are the same for every
// host. The selector labels are page tabs named "Activité N : <title>" with their state,
// the instruction and summary boxes plain text, announced each time it is rewritten.
#include <QString>
#include <functional>

class QWidget;

class Form1;

namespace accessibility {

// Gives the window's controls their accessible interfaces and names, and starts
// watching its two text boxes. Called once by the window's construction.
void Attach(Form1& form);

// Each rewrite of a text box is announced to assistive technology with its new
// text; the watcher, when set, sees every announcement, also when none listens.
using AnnouncementWatcher = std::function<void(const QWidget* box, const QString& text)>;
void WatchAnnouncements(AnnouncementWatcher watcher);

}  // namespace accessibility

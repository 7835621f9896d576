#include "fonts.h"

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QFontDatabase>
#include <QHash>

void InstallFontSubstitutions() {
    QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
    // The keyboard sink's face.
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
}

namespace {

// Asks for the one family only (the list of all families reads every family's styles).
bool Installed(const QString& family) {
    return !QFontDatabase::styles(family).isEmpty();
}

}  // namespace

QString InstalledFamily(const QString& family) {
    static QHash<QString, QString> installed;
    const auto known = installed.constFind(family);
    if (known != installed.constEnd()) return *known;
    QString drawn = family;
    if (!Installed(family)) {
        for (const QString& substitute : QFont::substitutes(family)) {
            if (Installed(substitute)) {
                drawn = substitute;
                break;
            }
        }
    }
    installed.insert(family, drawn);
    return drawn;
}

FontConfigurationReading::FontConfigurationReading() : thread_([] { FcInit(); }) {}

FontConfigurationReading::~FontConfigurationReading() {
    Wait();
}

void FontConfigurationReading::Wait() {
    if (thread_.joinable()) thread_.join();
}

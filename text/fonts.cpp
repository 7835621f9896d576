#include "fonts.h"

#include <fontconfig/fontconfig.h>

#include <QFont>

void InstallFontSubstitutions() {
    QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
    // The keyboard sink's face.
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
}

FontConfigurationReading::FontConfigurationReading() : thread_([] { FcInit(); }) {}

FontConfigurationReading::~FontConfigurationReading() {
    Wait();
}

void FontConfigurationReading::Wait() {
    if (thread_.joinable()) thread_.join();
}

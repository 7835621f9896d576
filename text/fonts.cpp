#include "fonts.h"

#include <QFont>

void InstallFontSubstitutions() {
    QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
    // The keyboard sink's face.
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
}

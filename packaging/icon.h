#pragma once
// The program's icon, from the PNG sizes rendered from its SVG at build time and
// built into the program. The files are read when a window first needs them.
#include <QIcon>

QIcon ProgramIcon();

/*
 * Builds a QIcon from resource PNGs, one per listed size.
 */
#include "packaging/icon.h"

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icon/%1.png").arg(size), QSize(size, size));
    return icon;
}

#include "app/identity.h"

#include <QGuiApplication>

#include "packaging/icon.h"

namespace identity {

void SetApplicationIdentity() {
    QCoreApplication::setApplicationName(kApplicationName);
    QCoreApplication::setApplicationVersion(kVersion);
    QCoreApplication::setOrganizationDomain(kOrganisationDomain);
    // The window titles keep the caption alone: Qt adds the display name to a
    // title that does not already end with it.
    QGuiApplication::setApplicationDisplayName(kDisplayName);
    QGuiApplication::setDesktopFileName(kAppId);
}

void SetApplicationIcon() {
    QGuiApplication::setWindowIcon(ProgramIcon());
}

}  // namespace identity

#pragma once
// Who the program is to the desktop: its name, the name shown, its version, its
// organisation's domain and its desktop entry (the application id), all from the
// build's one definition. The name is the executable's, which the single-instance
// lock also records.
#include <QString>

namespace identity {

inline const QString kApplicationName = QStringLiteral("kalvero0");
inline const QString kDisplayName = QStringLiteral("Kalvero (0)");
inline const QString kVersion = QStringLiteral(KALVERO0_VERSION);
inline const QString kAppId = QStringLiteral(KALVERO0_APP_ID);
inline const QString kOrganisationDomain = QStringLiteral(KALVERO0_ORG_DOMAIN);

// Sets the names, the version and the desktop entry; callable before the
// application exists.
void SetApplicationIdentity();

// The window icon, once the application exists.
void SetApplicationIcon();

}  // namespace identity

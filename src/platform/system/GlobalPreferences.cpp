/*
 * Looks up one key in an INI-format QSettings, opened afresh on each call.
 */
#include "platform/system/GlobalPreferences.h"

#include <QSettings>

namespace platform {

std::optional<QString> globalPreference(const QString& key) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kelvara"),
                       QStringLiteral("GlobalPreferences"));
    // A key present with an empty value gives an empty string, not nullopt.
    if (!settings.contains(key)) return std::nullopt;
    return settings.value(key).toString();
}

}  // namespace platform

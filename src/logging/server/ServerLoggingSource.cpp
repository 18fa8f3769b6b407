/*
 * Answers the sender from the stored settings, which are read afresh on each call, so a changed
 * setting counts from the next tick. The passwords field stays empty in settings(); passwords()
 * hands over the main thread's copy of the keyring instead.
 */
#include "logging/server/ServerLoggingSource.h"

#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "logging/server/ServerPasswords.h"

using encodedecode::resRead;

serverlog::ServerLoggingSettings ServerLoggingSourceDefaults::settings() {
    serverlog::ServerLoggingSettings s;
    s.on = resRead(SettingsIds::ServerMetadataOn) == QLatin1String("1");
    s.templateText = resRead(SettingsIds::ServerRequestTemplate);
    s.users = resRead(SettingsIds::ServerUserName);
    s.modeIndex = resRead(SettingsIds::SendToUrlMode).toInt();
    // An index outside kModes, such as -1 or 9, becomes 0, which keeps the array access below in
    // range. Text that is no number is already 0 from toInt.
    if (s.modeIndex < 0 || s.modeIndex >= int(std::size(serverlog::kModes))) s.modeIndex = 0;
    s.modeText = QString::fromLatin1(serverlog::kModes[s.modeIndex]);
    // The Logging page stores the method's index ("1" is Post); older versions its name.
    const QString method = resRead(SettingsIds::SendToUrlMethod);
    s.method = method == QLatin1String("1") ||
                       method.compare(QLatin1String("POST"), Qt::CaseInsensitive) == 0
                   ? QStringLiteral("Post")
                   : QStringLiteral("Get");
    return s;
}

std::optional<QString> ServerLoggingSourceDefaults::passwords() {
    return serverlog::knownServerPasswords();
}

void ServerLoggingSourceDefaults::switchOff() {
    encodedecode::resWrite(QStringLiteral("0"), SettingsIds::ServerMetadataOn, {}, true);
}

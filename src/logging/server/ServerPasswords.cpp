#include "logging/server/ServerPasswords.h"

#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_hash.h"
#include "core/encodedecode_settings.h"
#include "platform/Seam.h"
#include "platform/secrets/SecretStore.h"

namespace serverlog {

namespace {

const platform::SecretStore::Attributes kAttributes{
    {QStringLiteral("application"), QStringLiteral("kelvara")},
    {QStringLiteral("purpose"), QStringLiteral("server-logging")},
};

// The passwords an older version kept in the settings; empty when there are none.
QString legacyPasswords() {
    // The scrambled value's characters are its bytes.
    const QString scrambled = encodedecode::resRead(SettingsIds::ServerPassword);
    if (!scrambled.isEmpty()) return encodedecode::decode(scrambled.toLatin1());
    return encodedecode::resRead(SettingsIds::LegacyServerPassword);
}

void clearLegacyPasswords() {
    encodedecode::resWrite(QString(), SettingsIds::ServerPassword, {}, false);
    encodedecode::resWrite(QString(), SettingsIds::LegacyServerPassword, {}, true);
}

}  // namespace

QString serverPasswords() {
    platform::SecretStore store;
    QString error;
    if (const std::optional<QByteArray> stored = store.lookup(kAttributes, &error))
        return QString::fromUtf8(*stored);
    const QString legacy = legacyPasswords();
    if (legacy.isEmpty()) return {};
    if (setServerPasswords(legacy, &error)) {
        clearLegacyPasswords();
    } else {
        static bool told = false;
        if (!told)
            Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(
                QStringLiteral("Server logging passwords stay in the old settings until the "
                               "keyring can take them: ") +
                error);
        told = true;
    }
    return legacy;
}

bool setServerPasswords(const QString& passwords, QString* error) {
    platform::SecretStore store;
    if (passwords.isEmpty()) return store.remove(kAttributes, error);
    return store.store(QStringLiteral("Kelvara server logging"), kAttributes, passwords.toUtf8(),
                       error);
}

}  // namespace serverlog

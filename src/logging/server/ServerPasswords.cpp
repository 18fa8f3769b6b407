/*
 * Keeps the server passwords in the keyring and a copy of them for the main thread.
 * serverPasswords() and setServerPasswords() wait for the keyring and run on its thread; the
 * functions ending in Later wrap them and bring the result back to the copy in known(). The sender
 * polls that copy through knownServerPasswords() and so never waits.
 */
#include "logging/server/ServerPasswords.h"

#include <QCoreApplication>
#include <atomic>

#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_hash.h"
#include "core/encodedecode_settings.h"
#include "platform/Seam.h"
#include "platform/secrets/KeyringThread.h"
#include "platform/secrets/SecretStore.h"

namespace serverlog {

namespace {

// These attributes are the key under which the entry is stored, found and removed. If one is
// changed, passwords stored before are no longer found.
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

// The report window belongs to the main thread, whichever thread read the keyring.
void tellOnce(const QString& error) {
    static std::atomic<bool> told = false;
    // exchange returns the previous value in one step, so only the first caller goes on to report,
    // even if two threads come here together.
    if (told.exchange(true)) return;
    platform::keyringthread::toMain([error] {
        Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(
            QStringLiteral("Server logging passwords stay in the old settings until the "
                           "keyring can take them: ") +
            error);
    });
}

// The main thread's copy of what the keyring holds.
struct Known {
    std::optional<QString> passwords;
    bool asked = false;
};
// There is no lock, so this may be touched on the main thread only. The background tasks below get
// copies of the passwords and leave this alone.
Known& known() {
    static Known k;
    return k;
}

}  // namespace

QString serverPasswords() {
    platform::SecretStore store;
    QString error;
    if (const std::optional<QByteArray> stored = store.lookup(kAttributes, &error))
        return QString::fromUtf8(*stored);
    const QString legacy = legacyPasswords();
    if (legacy.isEmpty()) return {};
    // The old settings are cleared only after the keyring has taken the passwords. If it refuses,
    // they stay, the caller still gets them, and the next read tries the move again.
    if (setServerPasswords(legacy, &error))
        clearLegacyPasswords();
    else
        tellOnce(error);
    return legacy;
}

bool setServerPasswords(const QString& passwords, QString* error) {
    platform::SecretStore store;
    // An empty text removes the entry, so the next lookup does not find an empty one.
    if (passwords.isEmpty()) return store.remove(kAttributes, error);
    return store.store(QStringLiteral("Kelvara server logging"), kAttributes, passwords.toUtf8(),
                       error);
}

std::optional<QString> knownServerPasswords() {
    Known& k = known();
    // readServerPasswordsLater sets asked at once, so the sender's repeated questions start only
    // one read. Until the answer comes, passwords stays nullopt, which differs from an empty
    // string: that is an answer and means there are none.
    if (!k.asked) readServerPasswordsLater(QCoreApplication::instance(), [](const QString&) {});
    return k.passwords;
}

void readServerPasswordsLater(QObject* context, std::function<void(const QString&)> done) {
    known().asked = true;
    platform::keyringthread::later<QString>(
        context,
        [] { return catchAll("serverlog.serverPasswords", [] { return serverPasswords(); }); },
        [done = std::move(done)](const QString& passwords) {
            known().passwords = passwords;
            done(passwords);
        });
}

void storeServerPasswordsLater(const QString& passwords, QObject* context,
                               std::function<void(bool stored, const QString& error)> done) {
    struct Stored {
        bool ok = false;
        QString error;
    };
    const std::optional<QString> before = known().passwords;
    known().passwords = passwords;
    platform::keyringthread::later<Stored>(
        context,
        [passwords] {
            Stored s;
            catchAll("serverlog.setServerPasswords",
                     [&] { s.ok = setServerPasswords(passwords, &s.error); });
            return s;
        },
        [passwords, before, done = std::move(done)](const Stored& s) {
            // The old value comes back only if the copy still holds what this call put there. If A
            // is stored, then B, and A is refused, the copy keeps B.
            if (!s.ok && known().passwords == passwords) known().passwords = before;
            done(s.ok, s.error);
        });
}

}  // namespace serverlog

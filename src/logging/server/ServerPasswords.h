#pragma once
// The passwords of the server logging (comma-separated, one per destination) live in the
// desktop's Secret Service, never in the settings. Passwords an older version left in the
// settings (scrambled in 3335, plain in 3069) are moved there once and cleared.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace serverlog {

// These two wait for the Secret Service: the program calls them on the keyring's thread
// (platform/secrets/KeyringThread.h), never on the main thread.
// The passwords; empty when none are stored or the Secret Service cannot be reached (the
// reason is reported once).
QString serverPasswords();
// Stores the passwords; false with the reason when the Secret Service refused.
bool setServerPasswords(const QString& passwords, QString* error = nullptr);

// The main thread's side, which never waits for the keyring.
// The passwords as the keyring last gave them; nullopt until its first answer has come. The
// first call asks for them, in the background.
std::optional<QString> knownServerPasswords();
// Reads them again in the background and hands them to `done`, unless `context` has gone.
void readServerPasswordsLater(QObject* context, std::function<void(const QString&)> done);
// Stores them in the background; they are the known passwords from now on unless the keyring
// refuses them. `done` (unless `context` has gone) is told whether the keyring took them.
void storeServerPasswordsLater(const QString& passwords, QObject* context,
                               std::function<void(bool stored, const QString& error)> done);

}  // namespace serverlog

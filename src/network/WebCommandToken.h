#pragma once
// The web command token: a random text of its own (not the admin password), kept by the
// desktop's Secret Service and made on first need. Shown in the network window so the
// operator can give it to the remote tools that send commands. Each call waits for the Secret
// Service: the program makes them on the keyring's thread (platform/secrets/KeyringThread.h).
#include <QByteArray>
#include <QString>
#include <optional>

namespace network {

// The stored token; nullopt when none is stored or the service cannot be reached.
std::optional<QByteArray> webCommandToken(QString* error = nullptr);
// The stored token, or a new one stored now; empty when the service refused (`error` says why).
QByteArray ensureWebCommandToken(QString* error = nullptr);
// Replaces the token with a new one; empty when the service refused.
QByteArray renewWebCommandToken(QString* error = nullptr);

}  // namespace network

#pragma once
// Secrets (server passwords) kept by the desktop's Secret Service (org.freedesktop.secrets on
// the session bus: GNOME Keyring, KWallet) in its default collection, found again by their
// attributes. Nothing is kept in the program's settings. Every call waits for the service, at
// most kTimeoutMs for each of the two or three messages it sends: the program makes them on
// the keyring's thread (KeyringThread.h). No call opens a bus the desktop session does not
// name (SessionBus.h). Without a running, unlocked service the calls fail and say why.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

namespace platform {

class SecretStore {
  public:
    using Attributes = QMap<QString, QString>;

    // Stores (or replaces) the secret under the attributes; false with `error` on failure.
    bool store(const QString& label, const Attributes& attributes, const QByteArray& secret,
               QString* error = nullptr);
    // The secret stored under the attributes; nullopt when there is none or the service
    // cannot be reached (then `error` says why).
    std::optional<QByteArray> lookup(const Attributes& attributes, QString* error = nullptr);
    // Removes every secret stored under the attributes.
    bool remove(const Attributes& attributes, QString* error = nullptr);

    static constexpr int kTimeoutMs = 3000;
};

}  // namespace platform

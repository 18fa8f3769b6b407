/*
 * Keeps one group secret in the secret store and makes it when none is there. Both ways of storing
 * go through storeSyncSecret, so the length rule holds for a typed secret and a generated one.
 */
#include "network/SyncSecret.h"

#include "network/WebCommandServer.h"
#include "platform/secrets/SecretStore.h"

namespace network {
namespace {

// Lookup and storing share these attributes; with changed ones the old secret is no longer found
// and ensureSyncSecret makes a new one.
const platform::SecretStore::Attributes kAttributes{
    {QStringLiteral("application"), QStringLiteral("kelvara")},
    {QStringLiteral("purpose"), QStringLiteral("library-sync-secret")},
};

constexpr int kShortest = 16;

}  // namespace

bool syncSecretFits(const QByteArray& secret, QString* error) {
    if (secret.trimmed().size() >= kShortest) return true;
    if (error) *error = QStringLiteral("a group secret has at least 16 characters");
    return false;
}

bool storeSyncSecret(const QByteArray& secret, QString* error) {
    if (!syncSecretFits(secret, error)) return false;
    platform::SecretStore store;
    return store.store(QStringLiteral("Kelvara library sync secret"), kAttributes, secret.trimmed(),
                       error);
}

QByteArray ensureSyncSecret(QString* error) {
    platform::SecretStore store;
    // A stored secret under 16 bytes counts as absent and is replaced by a new one of 64 hex
    // characters.
    if (std::optional<QByteArray> secret = store.lookup(kAttributes);
        secret && secret->size() >= kShortest)
        return *secret;
    const QByteArray secret = newCommandToken();
    if (!storeSyncSecret(secret, error)) return {};
    return secret;
}

}  // namespace network

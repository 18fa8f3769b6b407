/*
 * Keeps the web command token in the desktop's secret store under one fixed pair of attributes, so
 * reading and renewing reach the same entry. The ensuring call reads first and makes a new token
 * only when the read gives none.
 */
#include "network/WebCommandToken.h"

#include "network/WebCommandServer.h"
#include "platform/secrets/SecretStore.h"

namespace network {
namespace {

const platform::SecretStore::Attributes kAttributes{
    {QStringLiteral("application"), QStringLiteral("kelvara")},
    {QStringLiteral("purpose"), QStringLiteral("web-command-token")},
};

}  // namespace

std::optional<QByteArray> webCommandToken(QString* error) {
    platform::SecretStore store;
    std::optional<QByteArray> token = store.lookup(kAttributes, error);
    // An empty stored value counts as no token, so ensureWebCommandToken replaces it.
    if (token && token->isEmpty()) return std::nullopt;
    return token;
}

QByteArray renewWebCommandToken(QString* error) {
    const QByteArray token = newCommandToken();
    platform::SecretStore store;
    if (!store.store(QStringLiteral("Kelvara web command token"), kAttributes, token, error))
        return {};
    return token;
}

QByteArray ensureWebCommandToken(QString* error) {
    if (std::optional<QByteArray> token = webCommandToken()) return *token;
    return renewWebCommandToken(error);
}

}  // namespace network

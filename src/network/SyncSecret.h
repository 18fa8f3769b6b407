#pragma once
// The station group's secret for the library sync: a random text kept by the desktop's
// Secret Service, made on first need. Every station of one group holds the same secret (the
// network window shows it and takes the one another station shows); datagrams signed with
// any other are dropped.
#include <QByteArray>
#include <QString>

namespace network {

// The stored secret, or a new one stored now; empty when the service refused. It waits for the
// Secret Service: the keyring's thread calls it.
QByteArray ensureSyncSecret(QString* error = nullptr);
// Whether `secret` may be the group's secret (long enough); false with the reason.
bool syncSecretFits(const QByteArray& secret, QString* error = nullptr);
// Stores `secret` as the group's secret; false when it is too short or the service refused.
// It waits for the Secret Service: the keyring's thread calls it (KeyringThread.h).
bool storeSyncSecret(const QByteArray& secret, QString* error = nullptr);

}  // namespace network

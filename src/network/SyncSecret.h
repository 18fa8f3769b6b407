#pragma once
// The station group's secret for the library sync: a random text kept by the desktop's
// Secret Service, made on first need. Every station of one group holds the same secret (the
// network window shows it and takes the one another station shows); datagrams signed with
// any other are dropped.
#include <QByteArray>
#include <QString>

namespace network {

// The stored secret, or a new one stored now; empty when the service refused.
QByteArray ensureSyncSecret(QString* error = nullptr);
// Stores `secret` as the group's secret; false when it is too short or the service refused.
bool storeSyncSecret(const QByteArray& secret, QString* error = nullptr);

}  // namespace network

#pragma once
// The machine's identity: the computer's name as the network knows it and a stable
// machine ID (the systemd/D-Bus machine ID), both read fresh at each call.
#include <QByteArray>
#include <QString>

namespace platform {

// The host name; "localhost" when the system gives none.
QString computerName();

// The 32 hex digits of /etc/machine-id (or D-Bus's copy); empty when neither exists.
QByteArray machineId();

}  // namespace platform

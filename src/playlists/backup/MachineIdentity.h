#pragma once
// This machine's name for its own files in a data folder that several machines may share:
// a digest of the machine's identity, the same on every run and different from machine to
// machine.
#include <QByteArray>
#include <QString>

namespace machineidentity {

// The machine's identity text: the system's machine ID ("/etc/machine-id", else
// "/var/lib/dbus/machine-id"), else the hardware address of the first network interface
// that is up and not the loopback, as upper-case hexadecimal digits; empty when none.
QString identityText();

// The MD5 digest of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
QString digest(const QString& identity);

// base, one space and the digest of this machine's identity (".Playlist Backup 3f2a...").
QString fileName(const QString& base);

}  // namespace machineidentity

#pragma once
// A session bus of the test's own, for tests of the desktop services the program calls on
// D-Bus: an empty address when dbus-daemon is not installed. A test points this process's
// session bus at it (DBUS_SESSION_BUS_ADDRESS, before the session bus is first used) and
// registers its fake service on a second connection.
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include "support/WaitUntil.h"

struct PrivateBus {
    QProcess daemon;
    QString address;
    PrivateBus() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty()) return;
        daemon.start(program, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                               QStringLiteral("--print-address")});
        if (!daemon.waitForStarted(5000)) return;
        waitUntil([&] { return daemon.canReadLine(); }, 5000);
        address = QString::fromUtf8(daemon.readLine()).trimmed();
    }
    ~PrivateBus() {
        daemon.kill();
        daemon.waitForFinished(2000);
    }
};

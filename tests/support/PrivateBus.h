#pragma once
// A session bus of the test's own, for tests of the desktop services the program calls on
// D-Bus: an empty address when dbus-daemon is not installed. A test points this process's
// session bus at it (DBUS_SESSION_BUS_ADDRESS, before the session bus is first used) and
// registers its fake service on a second connection.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QObject>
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
    // Points this process's session bus here. Empty when it did; otherwise why the test
    // cannot run (no dbus-daemon, or the session bus was opened before).
    QString useAsSessionBus() const {
        if (address.isEmpty()) return QStringLiteral("no dbus-daemon here");
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        if (!QDBusConnection::sessionBus().isConnected() ||
            QDBusConnection::sessionBus().interface() == nullptr)
            return QStringLiteral("this process's session bus was opened elsewhere");
        return {};
    }
    // Offers `object`'s slots at `path` under the bus name `service`, on a second connection.
    bool serve(QObject* object, const QString& path, const QString& service) const {
        QDBusConnection fake = QDBusConnection::connectToBus(address, QStringLiteral("fake"));
        return fake.isConnected() &&
               fake.registerObject(path, object, QDBusConnection::ExportAllSlots) &&
               fake.registerService(service);
    }
    ~PrivateBus() {
        daemon.kill();
        daemon.waitForFinished(2000);
    }
};

#pragma once
// A session bus of the test's own, for tests of the desktop services the program calls on
// D-Bus: an empty address when dbus-daemon is not installed. A test points this process's
// session bus at it (DBUS_SESSION_BUS_ADDRESS, before the session bus is first used) and
// registers its fake service on a second connection.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include "support/SignalChild.h"
#include "support/WaitUntil.h"

struct PrivateBus {
    // Who may connect: this user alone (a session bus), or every user of the machine (for a
    // program the test runs as another user, or in a user namespace of its own, where it
    // cannot name its user and connects anonymously).
    enum class Users { Own, Everyone };

    QProcess daemon;
    QString address;
    QTemporaryDir configDir;
    explicit PrivateBus(Users users = Users::Own) {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty()) return;
        QStringList args{QStringLiteral("--session")};
        if (users == Users::Everyone) {
            const QString config = configDir.filePath(QStringLiteral("bus.conf"));
            QFile f(config);
            if (!f.open(QIODevice::WriteOnly)) return;
            f.write(
                "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/"
                "busconfig.dtd\">\n<busconfig><type>session</type>"
                "<listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth><auth>ANONYMOUS</auth>"
                "<allow_anonymous/>"
                "<policy context=\"default\">"
                "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                "<allow eavesdrop=\"true\"/>"
                "<allow own=\"*\"/><allow user=\"*\"/></policy></busconfig>\n");
            f.close();
            args = {QStringLiteral("--config-file=") + config};
        }
        inOwnProcessGroup(daemon);
        daemon.start(program, args + QStringList{QStringLiteral("--nofork"),
                                                 QStringLiteral("--print-address")});
        if (!daemon.waitForStarted(5000)) return;
        waitUntil([&] { return daemon.canReadLine(); }, 30000);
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

#pragma once
// GNOME Keyring serving a test's private session bus (PrivateBus), its login keyring unlocked
// with a test password: a real Secret Service for the server logging passwords. `why` says
// why it could not start (the test then skips).
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/PrivateBus.h"
#include "support/WaitUntil.h"

struct TestKeyring {
    QTemporaryDir home;
    QProcess daemon;
    QString why;
    explicit TestKeyring(const PrivateBus& bus) {
        const QString program =
            QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (program.isEmpty()) {
            why = QStringLiteral("gnome-keyring-daemon is not installed");
            return;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address);
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        daemon.setProcessEnvironment(env);
        daemon.start(program, {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                               QStringLiteral("--components=secrets")});
        if (!daemon.waitForStarted(5000)) {
            why = QStringLiteral("gnome-keyring-daemon did not start");
            return;
        }
        daemon.write("test-password");
        daemon.closeWriteChannel();
        waitUntil(
            [] {
                QDBusConnectionInterface* names = QDBusConnection::sessionBus().interface();
                return names &&
                       names->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
            },
            10000);
    }
    ~TestKeyring() {
        daemon.kill();
        daemon.waitForFinished(2000);
    }
};

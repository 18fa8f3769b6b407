#pragma once
// GNOME Keyring serving a test's private session bus (PrivateBus), its login keyring unlocked
// with a test password: a real Secret Service for the server logging passwords. `why` says
// why it could not start (the test then skips).
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>

#include "platform/secrets/SecretStore.h"
#include "support/PrivateBus.h"
#include "support/SignalChild.h"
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
        inOwnProcessGroup(daemon);  // a test holds it still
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
    // The operator's login for a server volume, where MountServer looks for it. The keyring
    // makes its login collection a moment after it answers. Empty when stored; else why not.
    static QString storeServerLogin(const QString& server, const QByteArray& secret) {
        platform::SecretStore store;
        QString error;
        const bool stored = waitUntil(
            [&] {
                return store.store(QStringLiteral("server login"),
                                   {{QStringLiteral("application"), QStringLiteral("kelvara")},
                                    {QStringLiteral("purpose"), QStringLiteral("server-volume")},
                                    {QStringLiteral("server"), server}},
                                   secret, &error);
            },
            10000);
        return stored ? QString() : (error.isEmpty() ? QStringLiteral("not stored") : error);
    }
};

// The keyring on a session bus of the test's own, as the tests of stored logins and passwords
// need them both; `why` says why either could not start (the test then skips).
struct PrivateKeyring {
    PrivateBus bus;
    std::optional<TestKeyring> keyring;
    QString why;
    PrivateKeyring() {
        why = bus.useAsSessionBus();
        if (!why.isEmpty()) return;
        keyring.emplace(bus);
        why = keyring->why;
    }
};

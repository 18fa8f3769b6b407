/*
 * The constructor does the work in a fixed order: it finds the two programs, picks a port, writes
 * the configuration, makes the account with it, starts the server and waits until the port takes a
 * connection. A step that fails fills `why` and returns, so an empty `why` after construction
 * means the server answered. The share folders, the account file and the server's own directories
 * all lie under `dir`.
 */
#pragma once
// A Samba server of the test's own on the loopback (127.0.0.1, a free port), serving folders
// of a temporary directory as shares to one account: this user with a test password, kept in
// the server's own password file. `why` says why it could not start (the test then skips).
// The server ends with the object.
#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "support/WaitUntil.h"

struct SambaShare {
    // Declared before `server`, so destroyed after it: the folders go only once the process object
    // is gone.
    QTemporaryDir dir;
    QProcess server;
    QString user;
    QString password = QStringLiteral("share-secret");
    quint16 port = 0;
    QString why;

    explicit SambaShare(const QStringList& shares) {
        // Given a list of directories, findExecutable looks in those alone and not in PATH, which
        // often lacks /usr/sbin for an ordinary user.
        const QString smbd =
            QStandardPaths::findExecutable(QStringLiteral("smbd"), {"/usr/sbin", "/usr/bin"});
        const QString smbpasswd = QStandardPaths::findExecutable(QStringLiteral("smbpasswd"));
        if (smbd.isEmpty() || smbpasswd.isEmpty()) {
            why = QStringLiteral("Samba is not installed (Debian package samba)");
            return;
        }
        // smbpasswd adds an account only for a name the system already knows, hence the effective
        // user's.
        if (const passwd* pw = getpwuid(geteuid())) user = QString::fromLocal8Bit(pw->pw_name);
        port = freePort();
        if (user.isEmpty() || port == 0 || !writeConfig(shares)) {
            why = QStringLiteral("the Samba server could not be set up");
            return;
        }
        QProcess add;
        add.start(smbpasswd, {"-c", config(), "-s", "-a", user});
        add.waitForStarted(5000);
        // With -s the password is read from standard input, twice: the new one and its repetition.
        add.write((password + u'\n' + password + u'\n').toUtf8());
        add.closeWriteChannel();
        if (!add.waitForFinished(15000) || add.exitCode() != 0) {
            why = QStringLiteral("the Samba account could not be made: ") +
                  QString::fromLocal8Bit(add.readAllStandardError()).trimmed();
            return;
        }
        // Error output joins standard output, so that the readAll() below carries both into `why`.
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start(smbd, {"-s", config(), "--foreground"});
        // A started process may not be listening yet, so the port is tried until it accepts.
        if (!server.waitForStarted(5000) || !waitUntil([&] { return answers(); }, 15000)) {
            why = QStringLiteral("smbd did not start: ") +
                  QString::fromLocal8Bit(server.readAll()).trimmed().right(400);
            return;
        }
    }
    ~SambaShare() {
        // After an early return no server runs, and these calls then do nothing.
        server.terminate();
        if (!server.waitForFinished(5000)) server.kill();
        server.waitForFinished(2000);
    }

    QString folder(const QString& share) const { return dir.filePath(share); }
    QString url(const QString& share) const {
        return QStringLiteral("smb://127.0.0.1:%1/%2").arg(port).arg(share);
    }
    QString config() const { return dir.filePath(QStringLiteral("smb.conf")); }

  private:
    static quint16 freePort() {
        QTcpServer probe;
        // Port 0 lets the system choose a free one; the probe closes on return, which frees the
        // number for smbd.
        if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
        return probe.serverPort();
    }
    bool answers() const {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        return socket.waitForConnected(200);
    }
    bool writeConfig(const QStringList& shares) {
        QString text = QStringLiteral(
                           "[global]\n"
                           "server role = standalone server\n"
                           "interfaces = lo\n"
                           "bind interfaces only = yes\n"
                           "smb ports = %1\n"
                           "disable netbios = yes\n"
                           "server services = -nbt\n"
                           "server min protocol = SMB2\n"
                           "load printers = no\n"
                           "printing = bsd\n"
                           "printcap name = /dev/null\n"
                           "disable spoolss = yes\n"
                           "passdb backend = tdbsam:%2/passdb.tdb\n"
                           "log file = %2/smbd.log\n")
                           .arg(port)
                           .arg(dir.path());
        for (const char* place : {"private dir", "lock directory", "state directory",
                                  "cache directory", "pid directory", "ncalrpc dir"}) {
            // "lock directory" becomes the folder lock-directory under `dir`, in place of a system
            // default that may need root to write.
            const QString sub = dir.filePath(QString::fromLatin1(place).replace(u' ', u'-'));
            if (!QDir().mkpath(sub)) return false;
            text += QString::fromLatin1(place) + QStringLiteral(" = ") + sub + u'\n';
        }
        for (const QString& share : shares) {
            if (!QDir().mkpath(folder(share))) return false;
            // One arg() call fills all three places at once, so a % in a folder's path is not
            // taken for a marker.
            text += QStringLiteral("[%1]\npath = %2\nread only = no\nvalid users = %3\n")
                        .arg(share, folder(share), user);
        }
        QFile file(config());
        // The file is closed, and so flushed, as it leaves scope, before smbpasswd reads it.
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
    }
};

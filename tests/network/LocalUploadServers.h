#pragma once
// Real upload servers for the transfer tests, on 127.0.0.1 and a free port, in their own
// temporary folder: Debian's vsftpd (anonymous uploads into "up/") and OpenSSH's sshd with
// its internal sftp (key authentication for the user running the test, its own host key).
// Both need root (vsftpd's chroot, sshd's privilege separation); `why` says why a server
// could not start, and the test then skips.
#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "support/WaitUntil.h"

namespace uploadservers {

inline int freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

inline bool listening(int port) {
    return waitUntil(
        [port] {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, quint16(port));
            return s.waitForConnected(200);
        },
        10000);
}

struct Base {
    QTemporaryDir dir;
    QProcess process;
    int port = freePort();
    QString why;
    ~Base() {
        process.kill();
        process.waitForFinished(3000);
    }
    bool need(const QString& program) {
        if (!QFile::exists(program)) {
            why = program + QStringLiteral(" is not installed");
            return false;
        }
        if (geteuid() != 0) {
            why = program + QStringLiteral(" needs root to run here");
            return false;
        }
        return true;
    }
    void start(const QString& program, const QStringList& args) {
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, args);
        if (!process.waitForStarted(5000) || !listening(port))
            why = program + QStringLiteral(" did not start: ") +
                  QString::fromLocal8Bit(process.readAll());
    }
};

struct Vsftpd : Base {
    QString uploads() const { return dir.filePath(QStringLiteral("root/up")); }
    QString url() const { return QStringLiteral("ftp://127.0.0.1:%1/up").arg(port); }
    Vsftpd() {
        if (!need(QStringLiteral("/usr/sbin/vsftpd"))) return;
        QDir().mkpath(uploads());
        QFile::setPermissions(
            dir.filePath(QStringLiteral("root")),
            QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        const passwd* ftp = getpwnam("ftp");
        if (ftp == nullptr || !QDir(QStringLiteral("/var/run/vsftpd/empty")).exists()) {
            why = QStringLiteral("vsftpd's ftp user or its empty folder is missing");
            return;
        }
        if (chown(QFile::encodeName(uploads()).constData(), ftp->pw_uid, ftp->pw_gid) != 0) {
            why = QStringLiteral("cannot hand the upload folder to the ftp user");
            return;
        }
        const QString conf = dir.filePath(QStringLiteral("vsftpd.conf"));
        writeFile(conf, QStringLiteral("listen=YES\nlisten_address=127.0.0.1\nlisten_port=%1\n"
                                       "anonymous_enable=YES\nno_anon_password=YES\n"
                                       "anon_upload_enable=YES\nanon_mkdir_write_enable=YES\n"
                                       "anon_other_write_enable=YES\nwrite_enable=YES\n"
                                       "anon_root=%2\nlocal_enable=NO\n"
                                       "secure_chroot_dir=/var/run/vsftpd/empty\n"
                                       "seccomp_sandbox=NO\nbackground=NO\nxferlog_enable=NO\n")
                            .arg(port)
                            .arg(dir.filePath(QStringLiteral("root")))
                            .toUtf8());
        start(QStringLiteral("/usr/sbin/vsftpd"), {conf});
    }
};

struct Sshd : Base {
    QString clientKey, knownHosts, wrongKnownHosts, user;
    QString uploads() const { return dir.filePath(QStringLiteral("up")); }
    QString url() const { return QStringLiteral("sftp://127.0.0.1:%1%2").arg(port).arg(uploads()); }
    bool keygen(const QString& name) {
        QProcess k;
        k.start(QStringLiteral("ssh-keygen"),
                {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ecdsa"),
                 QStringLiteral("-N"), QString(), QStringLiteral("-f"), dir.filePath(name)});
        return k.waitForFinished(20000) && k.exitCode() == 0;
    }
    QByteArray hostLine(const QString& pub) const {
        QFile f(dir.filePath(pub));
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QList<QByteArray> parts = f.readAll().split(' ');
        return "[127.0.0.1]:" + QByteArray::number(port) + ' ' + parts.value(0) + ' ' +
               parts.value(1).trimmed() + '\n';
    }
    Sshd() {
        if (!need(QStringLiteral("/usr/sbin/sshd"))) return;
        if (!keygen(QStringLiteral("host")) || !keygen(QStringLiteral("client")) ||
            !keygen(QStringLiteral("other"))) {
            why = QStringLiteral("ssh-keygen could not make keys");
            return;
        }
        QDir().mkpath(QStringLiteral("/run/sshd"));
        QDir().mkpath(uploads());
        user = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
        clientKey = dir.filePath(QStringLiteral("client"));
        QFile::copy(dir.filePath(QStringLiteral("client.pub")),
                    dir.filePath(QStringLiteral("authorized_keys")));
        knownHosts = dir.filePath(QStringLiteral("known_hosts"));
        wrongKnownHosts = dir.filePath(QStringLiteral("wrong_known_hosts"));
        writeFile(knownHosts, hostLine(QStringLiteral("host.pub")));
        writeFile(wrongKnownHosts, hostLine(QStringLiteral("other.pub")));
        const QString conf = dir.filePath(QStringLiteral("sshd_config"));
        writeFile(conf,
                  QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2/host\n"
                                 "PidFile %2/sshd.pid\nAuthorizedKeysFile %2/authorized_keys\n"
                                 "PasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                                 "PubkeyAuthentication yes\nPermitRootLogin prohibit-password\n"
                                 "StrictModes no\nUsePAM no\nSubsystem sftp internal-sftp\n")
                      .arg(port)
                      .arg(dir.path())
                      .toUtf8());
        start(QStringLiteral("/usr/sbin/sshd"),
              {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), conf});
    }
};

}  // namespace uploadservers

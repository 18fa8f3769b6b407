#pragma once
// GVfs, the desktop's mount service, on a session bus of the test's own (PrivateBus), its FUSE
// folder in a runtime folder of the test's own: server shares mounted through GIO appear
// under gvfsFolder(). Set up before anything in the process uses the session bus; `why` says
// why it could not start (the test then skips).
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include "support/PrivateBus.h"

struct GvfsSession {
    QTemporaryDir runtime;
    std::unique_ptr<PrivateBus> bus;
    QString why;
    GvfsSession() {
        if (QStandardPaths::findExecutable(QStringLiteral("gvfsd"), {"/usr/libexec"}).isEmpty() ||
            !QFile::exists(QStringLiteral("/usr/libexec/gvfsd-fuse")) ||
            !QFile::exists(QStringLiteral("/usr/libexec/gvfsd-smb"))) {
            why = QStringLiteral("GVfs is not installed (gvfs, gvfs-backends, gvfs-fuse)");
            return;
        }
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The bus starts the GVfs daemons with its own environment.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        bus = std::make_unique<PrivateBus>();
        why = bus->useAsSessionBus();
    }
    QString gvfsFolder() const { return runtime.filePath(QStringLiteral("gvfs")); }
    // The share unmounted through the service, as the operator's desktop would. The service
    // refuses while it is still busy with the share (on a slow machine, with an earlier
    // request): the unmount is asked again, as an operator would, for up to 20 s. `why` holds
    // the service's last answer when it never succeeded.
    bool unmount(const QString& url, QString* why = nullptr) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus->address);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QElapsedTimer trying;
        trying.start();
        for (;;) {
            QProcess gio;
            gio.setProcessEnvironment(env);
            gio.start(QStringLiteral("gio"), {QStringLiteral("mount"), QStringLiteral("-u"), url});
            if (gio.waitForFinished(20000) && gio.exitStatus() == QProcess::NormalExit &&
                gio.exitCode() == 0)
                return true;
            if (why) *why = QString::fromLocal8Bit(gio.readAllStandardError()).trimmed();
            if (trying.elapsed() > 20000) return false;
            QThread::msleep(250);
        }
    }
    ~GvfsSession() {
        // The FUSE folder goes before the daemons do.
        QProcess fusermount;
        fusermount.start(QStringLiteral("fusermount3"), {"-u", "-z", gvfsFolder()});
        fusermount.waitForFinished(5000);
        qputenv("XDG_RUNTIME_DIR", previousRuntime);
    }
    const QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");
};

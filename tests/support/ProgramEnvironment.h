#pragma once
// The environment for tests that run the program itself: no display (Qt's offscreen platform),
// no session bus, and a home of the test's own with its config, data, cache, state and runtime
// folders, so the program finds only the station the test wrote there.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <functional>

inline QProcessEnvironment programEnvironment(
    const QString& home, QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) {
    // No desktop session either: a program sharing the test's session bus would find another
    // test's program holding its name and hand over to it.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_MUSIC_DIR", "XDG_DOCUMENTS_DIR",
                             "DBUS_SESSION_BUS_ADDRESS"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// The same for a station on the null audio device that tells how its opening went (the
// "kelvara.startup" lines), which a test can wait for.
inline QProcessEnvironment nullDeviceEnvironment(const QString& home) {
    QProcessEnvironment env = programEnvironment(home);
    env.insert(QStringLiteral("KELVARA_AUDIO"), QStringLiteral("null"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kelvara.startup.info=true"));
    return env;
}

// Starts `path` with `env` and gathers what it writes, both outputs, in `output` until `done`
// holds of it, the program has ended, or `ms` have passed; true when `done` held.
inline bool startUntil(QProcess& program, const QString& path, const QProcessEnvironment& env,
                       QByteArray& output, const std::function<bool(const QByteArray&)>& done,
                       int ms = 120000) {
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(path, {});
    if (!program.waitForStarted(30000)) return false;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms && program.state() == QProcess::Running) {
        program.waitForReadyRead(200);
        output += program.readAll();
        if (done(output)) return true;
    }
    output += program.readAll();
    return done(output);
}

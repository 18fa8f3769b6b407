#pragma once
// VLC as the scripted player's program while this lives: its bus control on, its sound to
// its own silent output (it plays in real time), and a loaded machine's slowness allowed for
// (no test but a refusal's waits for the limits). Run as root (as in CI) VLC refuses to
// start, so it then runs as the user "nobody", with a home of its own in `folder`, which must
// be open to others (AsUnprivilegedUser::openToOthers), as must the files it is to play.
// `whyNot` says why VLC cannot be used here (not installed).
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "playback/ASSPlayerScript.h"

struct VlcScriptPlayers {
    explicit VlcScriptPlayers(const QString& folder) {
        const QString vlc = QStandardPaths::findExecutable(QStringLiteral("vlc"));
        if (vlc.isEmpty()) {
            whyNot = QStringLiteral("VLC is not installed");
            return;
        }
        saved = MprisPlayerScript::program();
        MprisPlayerScript::Program program;
        program.arguments << QStringLiteral("--aout=dummy");
        program.startLimitMs = 60000;
        program.loadLimitMs = 60000;
        if (::geteuid() == 0) {
            const QString home = QDir(folder).filePath(QStringLiteral("vlc-home"));
            QDir().mkpath(home);
            QFile::setPermissions(home, QFileDevice::Permissions(0x7777));
            program.arguments.prepend(vlc);
            program.arguments = QStringList{QStringLiteral("--reuid=nobody"),
                                            QStringLiteral("--regid=nogroup"),
                                            QStringLiteral("--clear-groups"),
                                            QStringLiteral("env"),
                                            QStringLiteral("HOME=") + home,
                                            QStringLiteral("XDG_CONFIG_HOME=") + home,
                                            QStringLiteral("XDG_CACHE_HOME=") + home,
                                            QStringLiteral("XDG_DATA_HOME=") + home} +
                                program.arguments;
            program.program = QStringLiteral("setpriv");
        } else {
            program.program = vlc;
        }
        // In a session and process group of its own (setsid runs it in place, with the same
        // process id), for a test that holds the player still (SIGSTOP): the kernel continues
        // every stopped process of a group that loses its last link to a parent outside it,
        // as the test's own group does when the shell that started the test ends.
        program.arguments.prepend(program.program);
        program.program = QStringLiteral("setsid");
        MprisPlayerScript::setProgramForTesting(program);
        installed = true;
    }
    ~VlcScriptPlayers() {
        if (installed) MprisPlayerScript::setProgramForTesting(saved);
    }
    VlcScriptPlayers(const VlcScriptPlayers&) = delete;
    VlcScriptPlayers& operator=(const VlcScriptPlayers&) = delete;

    QString whyNot;
    MprisPlayerScript::Program saved;
    bool installed = false;
};

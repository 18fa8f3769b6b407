#pragma once
// A signal for a test's child process, never for the test's own process group: QProcess gives
// 0 for the id of a process that has ended or never started, and kill(0, ...) signals every
// process of the caller's group, the test itself and, under a runner that keeps its tests in
// its own group, the tests beside it.
#include <sys/types.h>
#include <unistd.h>

#include <QProcess>
#include <csignal>

// Sends `signal` to the process `pid` when it names one; true when it was sent.
inline bool signalChild(qint64 pid, int signal) {
    return pid > 0 && ::kill(static_cast<pid_t>(pid), signal) == 0;
}

// Sends `signal` to `process` while it runs; true when it was sent.
inline bool signalChild(const QProcess& process, int signal) {
    return signalChild(process.processId(), signal);
}

// Ends `process` by SIGTERM, as a session's log-out does, what it wrote added to `output`;
// true when it ended within `ms` (one that did not is killed).
inline bool endsOnSigterm(QProcess& process, QByteArray& output, int ms) {
    signalChild(process, SIGTERM);
    const bool ended = process.waitForFinished(ms);
    output += process.readAll();
    if (!ended) process.kill();
    return ended;
}

// Starts `process`'s program in a process group of its own, for a child that a test stops
// (SIGSTOP). The kernel continues every stopped process of a group that loses its last link
// to a parent outside it in the session (SIGHUP, then SIGCONT): in the test's own group that
// happens when the shell that started the test in the background ends, and a server the test
// held still went on in the middle of the stall.
inline void inOwnProcessGroup(QProcess& process) {
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
}

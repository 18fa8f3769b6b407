#pragma once
// Runs the event loop until `done` answers true or `ms` milliseconds have passed; returns
// whether `done` answered true. For tests of threads, timers and sockets. The default limit is
// an outer one that a busy machine under the sanitizers stays well inside: a state that comes
// ends the wait at once, so only a failing test waits it out.
//
// A true answer is kept: the loop's quit takes effect only once the pass that asked it is
// over, and the other events of that pass (a blink's next phase, say) may already have
// changed the state again.
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <functional>

inline bool waitUntil(const std::function<bool()>& done, int ms = 30000) {
    if (done()) return true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    bool seen = false;
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (seen) return;
        seen = done();
        if (seen || std::chrono::steady_clock::now() > until) loop.quit();
    });
    tick.start(2);
    loop.exec();
    return seen || done();
}

// Reads `value` every `everyMs` milliseconds until it has stood within `tolerance` of one
// reading for `standMs`, or `ms` have passed; returns whether it stood, with the value it
// stood at (or the last one read) in `at`. For a position that a pause reaches some time
// after it was asked for: a player in another process, a page.
inline bool waitUntilStill(const std::function<double()>& value, double& at,
                           double tolerance = 0.01, int standMs = 500, int everyMs = 100,
                           int ms = 15000) {
    at = value();
    auto stoodSince = std::chrono::steady_clock::now();
    auto lastRead = stoodSince;
    bool stood = false;
    waitUntil(
        [&] {
            const auto now = std::chrono::steady_clock::now();
            if (stood || now - lastRead < std::chrono::milliseconds(everyMs)) return stood;
            lastRead = now;
            const double read = value();
            if (std::abs(read - at) > tolerance) {
                at = read;
                stoodSince = now;
            }
            stood = now - stoodSince >= std::chrono::milliseconds(standMs);
            return stood;
        },
        ms);
    return stood;
}

#pragma once
// Runs the event loop until `done` answers true or `ms` milliseconds have passed; returns
// what `done` answers last. For tests of threads, timers and sockets.
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <functional>

inline bool waitUntil(const std::function<bool()>& done, int ms = 10000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || std::chrono::steady_clock::now() > until) loop.quit();
    });
    tick.start(2);
    if (!done()) loop.exec();
    return done();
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

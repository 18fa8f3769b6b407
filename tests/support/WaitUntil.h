#pragma once
// Runs the event loop until `done` answers true or `ms` milliseconds have passed; returns
// what `done` answers last. For tests of threads, timers and sockets.
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <chrono>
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

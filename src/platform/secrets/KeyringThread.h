#pragma once
// The one thread that talks to the desktop's Secret Service (SecretStore): its calls wait for
// the session bus, so the main thread hands them here and takes their outcome when it comes.
// Work runs one job after the other, in the order it was asked, so that a secret stored and
// then read back reads what was stored.
#include <QObject>
#include <QPointer>
#include <functional>

namespace platform::keyringthread {

// Runs `job` on the keyring's thread after the jobs posted before it.
void post(std::function<void()> job);
// Runs `job` on the main thread, from its event loop.
void toMain(std::function<void()> job);
// Waits at most `ms` for the jobs posted so far (the quit: what the operator typed reaches
// the keyring before the program ends); false when some were still running.
bool settle(int ms);

// Runs `work` on the keyring's thread and hands its result to `done` on the main thread,
// unless `context` has gone by then.
template <class Result>
void later(QObject* context, std::function<Result()> work,
           std::function<void(const Result&)> done) {
    post([guard = QPointer<QObject>(context), work = std::move(work), done = std::move(done)] {
        Result result = work();
        toMain([guard, result = std::move(result), done] {
            if (guard) done(result);
        });
    });
}

}  // namespace platform::keyringthread

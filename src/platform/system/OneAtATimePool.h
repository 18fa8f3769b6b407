#pragma once
// A thread pool that runs its jobs one after the other, in the order they were given, on a
// thread that ends after `idleMs` without work: for the services whose calls must keep their
// order (a secret stored and then read back, the sound server's moves). Made for the run.
#include <QThreadPool>

namespace platform {

inline QThreadPool* makeOneAtATimePool(int idleMs = 5000) {
    auto* pool = new QThreadPool;
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(idleMs);
    return pool;
}

}  // namespace platform

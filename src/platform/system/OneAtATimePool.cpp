/*
 * Gives each pool a single thread, which keeps its jobs in order, and lists the pools made under a
 * mutex for the wait at the end.
 */
#include "platform/system/OneAtATimePool.h"

#include <QMutex>
#include <vector>

namespace platform {
namespace {

struct Pools {
    QMutex mutex;
    std::vector<QThreadPool*> made;
};

Pools& pools() {
    static Pools* p = new Pools;  // as the pools themselves: kept to the process's very end
    return *p;
}

}  // namespace

QThreadPool* makeOneAtATimePool(int idleMs) {
    auto* pool = new QThreadPool;
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(idleMs);
    Pools& p = pools();
    const QMutexLocker lock(&p.mutex);
    p.made.push_back(pool);
    return pool;
}

void endOneAtATimePools() {
    Pools& p = pools();
    std::vector<QThreadPool*> made;
    {
        // Copied so the mutex is free during the waits: a job may make a pool meanwhile.
        const QMutexLocker lock(&p.mutex);
        made = p.made;
    }
    for (QThreadPool* pool : made) pool->waitForDone();
}

}  // namespace platform

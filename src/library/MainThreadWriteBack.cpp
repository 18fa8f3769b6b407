/*
 * Queues a worker's write to the main thread and decides there, at delivery, whether it still
 * applies.
 */
#include "library/MainThreadWriteBack.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "core/CatchAll.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"

namespace writeback {

void postToMain(const char* name, const zuDbData* store,
                std::shared_ptr<const std::atomic<bool>> live, std::function<void()> apply) {
    QObject* app = QCoreApplication::instance();
    if (!app) return;
    QMetaObject::invokeMethod(
        app,
        [name, store, live = std::move(live), apply = std::move(apply)] {
            catchAll(name, [&] {
                // Tested when the event runs, since the run may end while the write waits in the
                // queue.
                if (live && !live->load()) return;
                // The store is only compared by address, never dereferenced here.
                if (!zuDbMod::hasZuData() ||
                    static_cast<const zuDbData*>(&zuDbMod::zuData()) != store)
                    return;
                apply();
            });
        },
        Qt::QueuedConnection);
}

}  // namespace writeback

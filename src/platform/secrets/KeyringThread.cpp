#include "platform/secrets/KeyringThread.h"

#include <QCoreApplication>
#include <QThreadPool>

#include "platform/system/OneAtATimePool.h"

namespace platform::keyringthread {
namespace {

QThreadPool& pool() {
    static QThreadPool* p = makeOneAtATimePool();
    return *p;
}

}  // namespace

void post(std::function<void()> job) { pool().start(std::move(job)); }

void toMain(std::function<void()> job) {
    // The application object lives on the main thread for the whole run.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(job), Qt::QueuedConnection);
}

bool settle(int ms) { return pool().waitForDone(ms); }

}  // namespace platform::keyringthread

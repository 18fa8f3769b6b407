#include "platform/secrets/KeyringThread.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace platform::keyringthread {
namespace {

QThreadPool& pool() {
    static QThreadPool* p = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(1);  // one call after the other, in the order asked
        made->setExpiryTimeout(5000);
        return made;
    }();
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

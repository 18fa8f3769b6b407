/*
 * Supplies the default clock, main-thread calls, report lines and alerts; report lines go through
 * postToMain, so a worker may send them.
 */
#include "library/seams/LibraryHost.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "platform/TimeSource.h"

namespace {

bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no queue to post to, so the call counts as being on
    // the main thread.
    return app == nullptr || QThread::currentThread() == app->thread();
}

}  // namespace

QDateTime LibraryHostDefaults::now() { return platform::currentDateTime(); }

void LibraryHostDefaults::postToMain(std::function<void()> call) {
    if (onMainThread()) {
        catchAll("LibraryHost.postToMain", call);
        return;
    }
    // The caller goes on before the call has run, so the lambda owns it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [call = std::move(call)] { catchAll("LibraryHost.postToMain", call); },
        Qt::QueuedConnection);
}

void LibraryHostDefaults::reportLine(const QString& text) {
    postToMain(
        [text] { Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(text); });
}

void LibraryHostDefaults::messageBox(const QString& text) {
    Seam<encodedecode::AlertService>::get().dialog(text);
}

#include "logging/LoggingServices.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <functional>

#include "core/CatchAll.h"
#include "logging/ErrorReport.h"
#include "logging/report1.h"

void LoggingServices::Dialog(const QString& line, const QString& stackText,
                             std::int64_t secondsSinceLaunch) {
    ErrorReport::instance().Dialog(line, stackText, secondsSinceLaunch);
}

namespace {

// Any thread may report a line; the report window is written on the main thread only, so a
// line from another thread is posted there (lines keep their order: one queue).
void onTheMainThread(const char* name, const std::function<void()>& write) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(
            app, [name, write] { catchAll(name, write); }, Qt::QueuedConnection);
        return;
    }
    write();
}

}  // namespace

void LoggingServices::logLineWithTimeStamp(const QString& text) {
    onTheMainThread("AutoImportMod.reportLogLineWithTimeStampThreadSafe",
                    [text] { report1::instance().logLineWithTimeStamp(text); });
}

void LoggingServices::logLine(const QString& text) {
    onTheMainThread("report1.logline",
                    [text] { report1::instance().logline(text, false, false, false); });
}

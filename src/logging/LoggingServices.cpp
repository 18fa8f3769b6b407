#include "logging/LoggingServices.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "core/CatchAll.h"
#include "logging/ErrorReport.h"
#include "logging/report1.h"

void LoggingServices::Dialog(const QString& line, const QString& stackText,
                             std::int64_t secondsSinceLaunch) {
    ErrorReport::instance().Dialog(line, stackText, secondsSinceLaunch);
}

// Any thread may report a line; the report window is written on the main thread only, so a
// line from another thread is posted there (lines keep their order: one queue).
void LoggingServices::logLineWithTimeStamp(const QString& text) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(
            app,
            [text] {
                catchAll("AutoImportMod.reportLogLineWithTimeStampThreadSafe",
                         [&] { report1::instance().logLineWithTimeStamp(text); });
            },
            Qt::QueuedConnection);
        return;
    }
    report1::instance().logLineWithTimeStamp(text);
}

void LoggingServices::logLine(const QString& text) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(
            app,
            [text] {
                catchAll("report1.logline",
                         [&] { report1::instance().logline(text, false, false, false); });
            },
            Qt::QueuedConnection);
        return;
    }
    report1::instance().logline(text, false, false, false);
}

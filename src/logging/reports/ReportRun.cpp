/*
 * Builds and saves one report on a worker thread, then posts the result back to the owner's
 * thread, where `done` joins the worker before it emits the signal.
 */
#include "logging/reports/ReportRun.h"

#include <QMetaObject>

#include "core/CatchAll.h"

namespace reports {

ReportRun::ReportRun(std::vector<logwindow::LogRow> rows, ReportOptions options,
                     ReportContext context, QString path, QObject* parent)
    : QObject(parent),
      rows_(std::move(rows)),
      options_(std::move(options)),
      context_(std::move(context)),
      path_(std::move(path)) {
    // The writer polls this object's own flag, so the destructor must join before the flag goes.
    context_.cancel = &cancel_;
}

ReportRun::~ReportRun() {
    cancel();
    if (worker_.joinable()) worker_.join();
}

void ReportRun::start() {
    if (running_ || worker_.joinable()) return;
    running_ = true;
    worker_ = std::thread([this] { work(); });
}

// Always ends by posting `done`, also after a failure, so the wait window comes down.
void ReportRun::work() {
    QString error = QStringLiteral("The report could not be written.");
    bool saved = false;
    catchAll("log1.SaveAsButt.MouseUp", [&] {
        const QByteArray report = writeReport(rows_, options_, context_, &lastProgram_);
        // A cancelled build gives an empty array, which must not replace an existing file.
        if (!cancel_.load()) saved = saveReport(path_, report, error);
    });
    QMetaObject::invokeMethod(
        this,
        [this, saved, error] { catchAll("log1.SaveAsButt.MouseUp", [&] { done(saved, error); }); },
        Qt::QueuedConnection);
}

void ReportRun::done(bool saved, const QString& error) {
    if (worker_.joinable()) worker_.join();
    running_ = false;
    // A cancel that comes after the save still counts as saved.
    emit finished(saved, !saved && cancel_.load(), error);
}

}  // namespace reports

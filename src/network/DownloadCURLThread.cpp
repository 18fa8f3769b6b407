/*
 * Runs a download on a worker thread and hands its outcome back to the object's own thread. Run
 * gives the worker copies of the address, target and limits, so changing the public fields later
 * leaves a running download alone. The worker touches only the atomic flags directly; error_ is
 * written in finish, which arrives as a queued call, so it needs an event loop on the object's
 * thread.
 */
#include "network/DownloadCURLThread.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

#include "core/CatchAll.h"
#include "platform/media/MediaProbe.h"

namespace network {

void clearDeleteLeftovers(const QString& folder) {
    QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("(delete)*")}, QDir::Files))
        dir.remove(name);
}

QString unplayableReason(const QString& file, const QString& contentType) {
    // "Text/HTML; charset=utf-8" becomes "text/html" here and is refused without probing the file.
    const QString type = contentType.section(u';', 0, 0).trimmed().toLower();
    if (type.startsWith(QLatin1String("text/")) || type.contains(QLatin1String("html")))
        return QStringLiteral("the server sent %1, not audio").arg(type);
    const auto facts = platform::media::probe(file);
    if (!facts.opened || (!facts.hasAudio && !facts.hasVideo))
        return QStringLiteral("what arrived is not a playable media file");
    return {};
}

DownloadCURLThread::DownloadCURLThread(QObject* parent) : QObject(parent) {}

DownloadCURLThread::~DownloadCURLThread() { Kill(); }

void DownloadCURLThread::Run() {
    if (running_.load()) return;
    // Assigning to a std::thread that is still joinable would end the program.
    if (thread_.joinable()) thread_.join();
    running_ = true;
    cancel_ = false;
    error_.clear();
    thread_ = std::thread(&DownloadCURLThread::work, this, URL, Target, Limits);
}

// Blocks until the worker returns. running_ stays set until the queued finish has run, so a Run
// before that does nothing.
void DownloadCURLThread::Kill() {
    cancel_ = true;
    if (thread_.joinable()) thread_.join();
}

void DownloadCURLThread::work(QString url, QString target, TransferLimits limits) {
    QString error;
    catchAll("DownloadCURLThread.Run", [&] {
        if (target.isEmpty()) {
            error = QStringLiteral("No download file for %1").arg(addressForMessages(url));
            return;
        }
        clearDeleteLeftovers(QFileInfo(target).absolutePath());
        for (int attempt = 0; attempt < 3 && !cancel_.load(); ++attempt) {
            // Only the last attempt's error is reported.
            error.clear();
            if (downloadToFile(url, target, limits, &error, unplayableReason, &cancel_)) return;
        }
    });
    if (cancel_.load() && error.isEmpty()) error = QStringLiteral("cancelled");
    QMetaObject::invokeMethod(
        this, [this, error] { finish(error); }, Qt::QueuedConnection);
}

void DownloadCURLThread::finish(const QString& error) {
    catchAll("DownloadCURLThread.done", [&] {
        error_ = error;
        running_ = false;
        if (thread_.joinable()) thread_.join();
        emit done();
    });
}

}  // namespace network

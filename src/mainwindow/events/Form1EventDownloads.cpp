/*
 * Runs one download job per slot: an optional feed lookup on the thread pool, then the transfer.
 * Each start raises the slot's generation, and callbacks that carry an older number return without
 * reporting.
 */
#include "mainwindow/events/Form1EventDownloads.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QThreadPool>

#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "network/DownloadCURLThread.h"
#include "network/FeedResolver.h"
#include "network/StreamURLs.h"

Form1EventDownloads::Form1EventDownloads() : context_(std::make_unique<QObject>()) {}

Form1EventDownloads::~Form1EventDownloads() {
    // The threads are stopped and joined before their objects go.
    for (auto& [slot, job] : jobs_)
        if (job.thread) job.thread->Kill();
}

bool Form1EventDownloads::isStreamingURL(const QString& url) {
    return network::isStreamingURL(url);
}

QString Form1EventDownloads::downloadFile(const QString& url) {
    const QFileInfo file =
        network::ConvertURLToDownloadFolderItem(url, encodedecode::DownloadsFolder());
    return file.filePath().isEmpty() ? QString() : file.absoluteFilePath();
}

bool Form1EventDownloads::running(int slot) {
    const auto it = jobs_.find(slot);
    if (it == jobs_.end()) return false;
    // Covers both phases, since during the lookup the slot has no thread yet.
    return it->second.resolving || (it->second.thread && it->second.thread->isRunning());
}

QString Form1EventDownloads::feedTexts(const QString& url) {
    return network::GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput(QStringLiteral("meta:") + url);
}

void Form1EventDownloads::start(int slot, const QString& url, bool resolveFeed, Done done) {
    // Entries stay in jobs_ after a job ends, so the generation keeps counting. If a second start
    // raises it from 1 to 2 during a lookup, the first lookup's result still carries 1 and is
    // dropped.
    Job& job = jobs_[slot];
    const std::uint64_t generation = ++job.generation;
    // The slot's running download is cancelled; its object goes with its pending report.
    if (job.thread) {
        job.thread->Kill();
        job.thread.reset();
    }
    // A replaced lookup returns before it clears this flag, so it is cleared here; otherwise
    // running() would stay true after a direct fetch.
    job.resolving = false;
    if (!resolveFeed) {
        fetch(slot, generation, url, std::move(done));
        return;
    }
    job.resolving = true;
    QObject* context = context_.get();
    QThreadPool::globalInstance()->start([this, context, slot, generation, url, done] {
        // Starts as the given URL, so a lookup that throws still leaves an address to fetch.
        QString resolved = url;
        catchAll("DownloadCURLThread.resolve",
                 [&] { resolved = network::GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput(url); });
        QMetaObject::invokeMethod(
            context,
            [this, slot, generation, resolved, done] {
                catchAll("DownloadCURLThread.resolved", [&] {
                    Job& job = jobs_[slot];
                    if (job.generation != generation) return;
                    job.resolving = false;
                    fetch(slot, generation, resolved, done);
                });
            },
            Qt::QueuedConnection);
    });
}

void Form1EventDownloads::fetch(int slot, std::uint64_t generation, const QString& url, Done done) {
    Job& job = jobs_[slot];
    job.thread = std::make_unique<network::DownloadCURLThread>();
    network::DownloadCURLThread* thread = job.thread.get();
    thread->URL = url;
    thread->Target = downloadFile(url);
    thread->Limits = limits_;
    QObject::connect(thread, &network::DownloadCURLThread::done, context_.get(),
                     [this, slot, generation, url, done, thread] {
                         // The callback gets the URL that was fetched, which after a lookup can
                         // differ from the one given to start.
                         if (jobs_[slot].generation != generation) return;
                         if (done) done(url, thread->Error());
                     });
    thread->Run();
}

/*
 * Asks a stream's server for its text on a worker and hands a changed answer to the display and
 * the song log. A request started by update ends in the watcher's finished signal, whose handler
 * passes the result to take only if the requested record is still on air.
 */
#include "mainwindow/onair/StreamTitle.h"

#include <QtConcurrent/QtConcurrentRun>

#include "core/CatchAll.h"
#include "library/zuDbData.h"

namespace onair {

StreamTitle::StreamTitle(StreamTitleSink& sink, std::function<QString(const QString&)> fetch)
    : sink_(sink), fetch_(std::move(fetch)) {
    QObject::connect(&watcher_, &QFutureWatcher<QString>::finished, &watcher_, [this] {
        catchAll("form1.updateStreamMetadata", [this] {
            if (sink_.streamOnAir(requestedRecord_))
                take(requestedRecord_, watcher_.future().result());
        });
    });
}

StreamTitle::~StreamTitle() {
    // Disconnected first, so that no answer reaches the sink during destruction; the wait then
    // lasts until a running fetch returns.
    watcher_.disconnect();
    watcher_.waitForFinished();
}

void StreamTitle::update(std::int64_t now, std::int64_t record, const QString& url) {
    // Without firstRequest_ a first call at tick 500 would be held back, as 500 - 0 is below 1800.
    if (!firstRequest_ && now - limitdelay_ < kInterval) return;
    // A server that is slower than the interval is not asked twice at once.
    if (watcher_.isRunning()) return;
    firstRequest_ = false;
    limitdelay_ = now;
    requestedRecord_ = record;
    // The worker gets copies of fetch and url, so it reads no member.
    auto fetch = fetch_;
    watcher_.setFuture(QtConcurrent::run([fetch, url] {
        return catchAll(
            "form1.updateStreamMetadata", [&] { return fetch(url); }, QString());
    }));
}

void StreamTitle::take(std::int64_t record, const QString& text) {
    if (text == lastmeta_) return;
    lastmeta_ = text;
    zuDbData& db = sink_.library();
    db.album(record, 0, text);
    sink_.displayCurrent();
    // Absent parts come out empty: "A - B" gives artist A, title B and no album.
    const QStringList fields = text.split(QStringLiteral(" - "));
    db.title(0, 0, fields.value(1));
    db.artist(0, 0, fields.value(0));
    db.album(0, 0, fields.value(2));
    db.categories(0, 0, QStringLiteral("URLevents"));
    db.segueTime(0, 0, QStringLiteral("04:00.00"));
    sink_.logSong(0);
}

}  // namespace onair

/*
 * Hands a playlist row's address to the download service and, when the job reports back, rewrites
 * the row's path and either inserts the track or cues on. The remembered row and address only
 * serve to recognise a repeated request.
 */
#include "mainwindow/onair/CueRowDownload.h"

#include <QFileInfo>

#include "core/encodedecode_paths.h"
#include "events/EventScheduler.h"
#include "events/url/EventDownloads.h"
#include "events/url/UrlEvents.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"

namespace onair {

bool CueRowDownload::downloadRow(std::int64_t record, const QString& url) {
    if (!Seam<events::EventDownloads>::isInstalled()) return false;
    events::EventDownloads& downloads = Seam<events::EventDownloads>::get();
    // Cueing the same row again while its job runs keeps that job instead of starting it over.
    if (record == record_ && url == url_ && downloads.running(kSlot)) return true;
    record_ = record;
    url_ = url;
    // The callback carries its own record and address, because the members change when another row
    // takes the slot.
    downloads.start(kSlot, url, true,
                    [this, record, url](const QString& fetched, const QString& error) {
                        finished(record, url, fetched, error);
                    });
    return true;
}

void CueRowDownload::finished(std::int64_t record, const QString& url, const QString& fetched,
                              const QString& error) {
    record_ = 0;
    url_.clear();
    if (!zuDbMod::hasZuData()) return;
    // If the row is gone or its address changed, the result is dropped, and a failure goes
    // unreported too.
    zuDb& db = zuDbMod::zuData();
    // A record edited meanwhile keeps what it was given.
    if (record > db.recordCount() || db.filepath(record, 0) != url) return;
    const QString file = Seam<events::EventDownloads>::get().downloadFile(fetched);
    // The path is replaced on failure as well, before cueNext runs, so the row no longer holds the
    // address.
    db.filepath(record, 0, file.isEmpty() ? QString() : encodedecode::ClassicPath(QFileInfo(file)));
    db.libraryChanged(true);
    events::UrlEvents& urls = w_.eventEngine().scheduler().urls();
    if (!error.isEmpty()) {
        urls.reportDownloadError(url, error);
        w_.cueNext(true);
        return;
    }
    urls.insertDownloadedNow(fetched, false, true, 1, {}, {});
}

}  // namespace onair

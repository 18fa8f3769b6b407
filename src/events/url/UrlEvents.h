#pragma once
// URL events: the Insert URL action (a stream inserted at once, any other item played from
// its downloaded copy), the turning of a downloaded file into a library track in the
// category "URLevents" that goes into the playlist, and the pre-download pass that fetches
// the items of upcoming Insert URL rows ahead of their time. Downloads run in the jobs of
// EventDownloads; a failed one is reported and passed over, never stopping the events or
// the playlist. Main thread.
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>

#include "events/EventPorts.h"
#include "events/PassRequests.h"
#include "library/events/EventFlags.h"
#include "library/events/EventsList.h"

namespace events {

inline const QString kUrlEventsCategory = QStringLiteral("URLevents");

class UrlEvents {
  public:
    using Clock = std::function<QDateTime()>;
    // Slots 0-4 are the pre-download pool; the action's own download has the last.
    static constexpr int kPoolSlots = 5;
    static constexpr int kInsertSlot = 5;

    UrlEvents(EventsList& list, EventPlayout& playout, EventControls& controls);
    void setClockForTesting(Clock clock) { clock_ = std::move(clock); }

    // The row's address ("http://" put in front when it has no scheme) and lead time.
    static QString urlOf(const QString& eventText);
    static int leadMinutesOf(const QString& eventText);

    // The Insert URL action; what the pass's end step is to do.
    PassRequests insertUrl(const QString& eventText, const PassFlag& flag);

    // The downloaded file of the address as a library track, inserted at the position (from
    // the cue point) with the row meta, cued, then segued to or the playlist started. A
    // failure is reported under this operation's name, from the pass and from a finished
    // download alike.
    void insertDownloadedNow(const QString& url, bool interrupt, bool replaceNext, int position,
                             const QString& metaKey, const QString& metaValue);

    // One pass of the pre-download timer: starts the download of every enabled Insert URL
    // row whose lead time reaches its trigger now, at most once a row and minute.
    void preDownloadPass();
    // Whether the Time cell names the moment's minute (the five clock forms).
    static bool dueAt(const QString& timeCell, const QDateTime& moment);

    // "URL track download error:" with the error and the address, reported and logged.
    void reportDownloadError(const QString& url, const QString& error);

  private:
    void insertDownloaded(const QString& url, bool interrupt, bool replaceNext, int position,
                          const QString& metaKey, const QString& metaValue);
    void startPreDownload(const QString& url);

    EventsList& list_;
    EventPlayout& playout_;
    EventControls& controls_;
    Clock clock_;
    // The address each pre-downloaded row address resolved to, and the addresses whose
    // pre-download is still running (their file is not yet the new one).
    QHash<QString, QString> resolved_;
    QSet<QString> fetching_;
};

// An address as messages show it: without the login and password it may carry.
QString addressForReports(const QString& url);

}  // namespace events

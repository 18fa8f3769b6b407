/*
 * Turns Insert URL rows of the events list into playlist tracks. A stream becomes a record at
 * once, and the returned requests leave cueing and the segue to the pass; any other address must
 * first exist as a file, which insertDownloaded makes into a record, inserts and cues itself. The
 * pre-download pass runs ahead of that: it notes in fetching_ what is under way and in resolved_
 * what each row address led to, and insertUrl reads both to choose between the waiting copy and a
 * fresh download. Download results come back through callbacks on the main thread, so this state
 * needs no locking.
 */
#include "events/url/UrlEvents.h"

#include <QFileInfo>
#include <QUrl>
#include <algorithm>

#include "controls/ZuListModel.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_date.h"
#include "core/encodedecode_time.h"
#include "events/url/EventDownloads.h"
#include "import/ImportState.h"
#include "library/seams/LibraryHost.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "platform/TimeSource.h"

namespace events {

namespace {

const QString kPriorityKey = QStringLiteral("priority");

EventDownloads& downloads() { return Seam<EventDownloads>::get(); }

// The whole-number part of the number a text begins with; 0 when it begins with none.
int leadingWhole(const QString& text) {
    // The fraction is cut off: a text that begins with 2.5 gives 2.
    return static_cast<int>(encodedecode::leadingNumber(text.trimmed()));
}

// The categories with "URLevents" as one of their "/" parts.
QString withUrlCategory(const QString& categories) {
    if (categories.isEmpty()) return kUrlEventsCategory;
    // Slashes around both sides make the test match whole parts only: "News/urlevents" already
    // counts, while "MyURLevents" does not and becomes "MyURLevents/URLevents".
    const QString parts = QLatin1Char('/') + categories + QLatin1Char('/');
    if (parts.contains(QLatin1Char('/') + kUrlEventsCategory + QLatin1Char('/'),
                       Qt::CaseInsensitive))
        return categories;
    return categories + QLatin1Char('/') + kUrlEventsCategory;
}

// The rotation refreshed and the library's orders rebuilt after a record came or changed,
// the wait sheet up while they sort.
void libraryChanged(zuDb& db) {
    db.shoeboxRefresh();
    db.libraryChanged(true);
    auto& wait = Seam<encodedecode::DialogService>::get();
    wait.showme(false);
    db.sortDatabase(-1);
    wait.hideme();
}

bool sameMinute(const QString& cell, const QDateTime& moment) {
    return encodedecode::compareTimeString(cell.trimmed(),
                                           moment.time().toString(QStringLiteral("HH:mm")), true);
}

}  // namespace

QString addressForReports(const QString& url) {
    const QUrl parsed(url);
    // Text without a login is returned as it came, so QUrl does not rewrite its encoding.
    if (!parsed.isValid() || parsed.userInfo().isEmpty()) return url;
    return parsed.toDisplayString(QUrl::RemoveUserInfo);
}

UrlEvents::UrlEvents(EventsList& list, EventPlayout& playout, EventControls& controls)
    : list_(list),
      playout_(playout),
      controls_(controls),
      clock_([] { return platform::currentDateTime(); }) {}

QString UrlEvents::urlOf(const QString& eventText) {
    // The first colon ends the action's name, and the 2 skips it and the blank after it; later
    // colons belong to the address. "Insert URL: host/a.mp3 [5 min." gives "host/a.mp3", which
    // then gets its scheme.
    const qsizetype colon = eventText.indexOf(QLatin1Char(':'));
    QString url = colon < 0 ? QString() : eventText.mid(colon + 2);
    const qsizetype bracket = url.indexOf(QLatin1String(" ["));
    if (bracket >= 0) url.truncate(bracket);
    url = url.trimmed();
    if (!url.contains(QLatin1String("://"))) url.prepend(QLatin1String("http://"));
    return url;
}

int UrlEvents::leadMinutesOf(const QString& eventText) {
    const qsizetype bracket = eventText.indexOf(QLatin1String(" ["));
    if (bracket < 0) return 0;
    // Only the text up to a further " [" is read, so " [5 min. [x" gives 5. No number or a
    // negative one gives 0, which means no pre-download.
    return std::max(0, leadingWhole(eventText.mid(bracket + 2).section(QLatin1String(" ["), 0, 0)));
}

PassRequests UrlEvents::insertUrl(const QString& eventText, const PassFlag& flag) {
    PassRequests requests;
    const QString url = urlOf(eventText);
    ZuListModel* list = playout_.playlist();
    const bool interrupt = flag.glyph == kInterruptGlyph;
    if (downloads().isStreamingURL(url)) {
        if (!zuDbMod::hasZuData() || !list) return requests;
        zuDb& db = zuDbMod::zuData();
        // Only a negative result goes on to resetOrNewURLRecord; 0 skips it and ends in the
        // failure report.
        auto record = db.resolvePlaylistRecord({}, url, {}, false, false, false);
        if (record < 0) record = db.resetOrNewURLRecord(url, record);
        if (record < 1) {
            playout_.reportLine(TR::TREventInsertURLFailed_col() + QLatin1Char(' ') +
                                addressForReports(url));
            return requests;
        }
        // A stream gets the category only when it has none, unlike a downloaded file, where it is
        // added to the categories already there.
        if (db.categories(record, 0).isEmpty()) {
            db.categories(record, 0, kUrlEventsCategory);
            db.addCategory(kUrlEventsCategory);
        }
        libraryChanged(db);
        controls_.refreshLibraryPane();
        // The new row goes behind the leading rows that carry the priority key, and never before
        // row 1. An interrupting event passes those rows too and takes row 1.
        int position = std::max(list->firstRowWithoutMetaKey(kPriorityKey), 1);
        if (interrupt) {
            position = 1;
            requests.segue = true;
        }
        list->insertRow(record, position, true, flag.metaKey, flag.metaValue, false);
        requests.cueNext = true;
        requests.playlistChanged = true;
        return requests;
    }

    // A pre-downloaded copy is used only when its download finished: the address it resolved
    // to is known and no download of it still runs.
    const QString fetched = resolved_.value(url, url);
    const QString file = downloads().downloadFile(fetched);
    int lead = leadMinutesOf(eventText);
    // Setting lead to 0 sends the row to the fresh download below. A file alone proves nothing
    // while fetching_ holds the address, since it may be left from an earlier download. An empty
    // file name keeps the lead, so insertDownloaded reports the failure.
    if (!file.isEmpty() && (!QFileInfo::exists(file) || fetching_.contains(url))) lead = 0;
    if (lead != 0) {
        int position = list ? std::max(list->firstRowWithoutMetaKey(kPriorityKey), 1) : 1;
        if (interrupt) position = 1;
        insertDownloadedNow(fetched, interrupt, false, position, flag.metaKey, flag.metaValue);
        requests.cueNext = true;
        return requests;
    }
    // Download now; the track comes when the download ends (a later download of this action
    // cancels one that still runs).
    downloads().start(kInsertSlot, url, true,
                      [this, url, interrupt](const QString& got, const QString& error) {
                          if (!error.isEmpty()) {
                              reportDownloadError(url, error);
                              return;
                          }
                          // The file is looked up by the address the job ended at, because a
                          // feed's own address would give another name.
                          insertDownloadedNow(got, interrupt, false, 1, {}, {});
                      });
    return requests;
}

// The report window only: a download that failed is the operator's business, not the air's.
void UrlEvents::reportDownloadError(const QString& url, const QString& error) {
    playout_.reportLine(TR::TRURLTrackDownloadError_col() + u' ' + error + QLatin1Char('\n') +
                        addressForReports(url));
}

void UrlEvents::insertDownloadedNow(const QString& url, bool interrupt, bool replaceNext,
                                    int position, const QString& metaKey,
                                    const QString& metaValue) {
    catchAll("zaRorur.EventsInsertDownloadedURLTrackNow",
             [&] { insertDownloaded(url, interrupt, replaceNext, position, metaKey, metaValue); });
}

void UrlEvents::insertDownloaded(const QString& url, bool interrupt, bool replaceNext, int position,
                                 const QString& metaKey, const QString& metaValue) {
    if (!zuDbMod::hasZuData()) return;
    zuDb& db = zuDbMod::zuData();
    const QString file = downloads().downloadFile(url);

    // The Import window's category choice must not reach this track.
    QString& chosen = autoimport::Import().ImportCategories;
    // The choice is put back before the failure return below, so an address that gives no record
    // does not cost the operator the selection.
    const QString heldCategories = chosen;
    chosen.clear();
    controls_.hideImportWindows();
    const auto before = db.recordCount();
    std::int64_t record = -1;
    if (!file.isEmpty()) record = db.resolvePlaylistRecord({}, file, {}, true, false, false);
    controls_.hideImportWindows();
    chosen = heldCategories;
    // A changed record count is the only sign here that the file was new to the library.
    const bool isNew = db.recordCount() != before;
    if (record <= 0) {
        playout_.reportLine(TR::TREventInsertURLFailed_col() + QLatin1Char(' ') +
                            addressForReports(url));
        return;
    }

    // A title equal to this name is taken to mean that the tags held none; "ep.12.mp3" gives
    // "ep.12".
    const QString base = QFileInfo(file).completeBaseName();
    if (!isNew) {
        // The tags are read again; what the operator set on the record stays.
        const auto fade = db.fadeOverride(record, 0);
        const QString categories = db.categories(record, 0);
        const auto volume = db.volumeLevelRaw(record, 0);
        const QString title = db.title(record, 0), artist = db.artist(record, 0);
        const QString count = db.playcount(record, 0);
        Seam<LibraryHost>::get().importAndAssignTags(record, QFileInfo(file), -69);
        db.fadeOverride(record, 0, fade);
        db.categories(record, 0, categories);
        db.volumeLevelRaw(record, 0, volume);
        db.playcount(record, 0, count);
        // Title and artist come back only when the fresh tags gave no title; otherwise the new
        // tags win.
        if (db.title(record, 0) == base) {
            db.title(record, 0, title);
            db.artist(record, 0, artist);
        }
    }
    if (db.title(record, 0) == base) {
        // The tags gave no title: the feed's item texts, when the address came from one.
        const QStringList texts = downloads().feedTexts(url).split(QLatin1Char('\t'));
        // value() gives an empty string for a missing part, so a short or empty text is harmless.
        // Once there is a title, artist and notes are overwritten even with empty parts.
        if (!texts.value(0).isEmpty()) {
            db.title(record, 0, texts.value(0));
            db.artist(record, 0, texts.value(1));
            db.notes(record, 0, texts.value(2));
        }
    }
    const QString categories = withUrlCategory(db.categories(record, 0));
    if (categories != db.categories(record, 0)) db.categories(record, 0, categories);
    db.addCategory(kUrlEventsCategory);
    const double segue = db.segueTimeSeconds(record, 0);
    // The segue point moves half a second earlier but not below the start: 180.0 becomes 179.5,
    // and 0.3 becomes 0.
    db.segueTime(record, 0, encodedecode::convertTimeSecondsToDisplay(std::max(0.0, segue - 0.5)));
    libraryChanged(db);
    controls_.refreshLibraryPane();

    ZuListModel* list = playout_.playlist();
    if (!list) return;
    if (!replaceNext) {
        // The playlist may have changed since the position was chosen. With a cueCount() of 3,
        // position 9 becomes 4 and 0 becomes 1.
        position = std::clamp(position, 1, list->cueCount() + 1);
        list->insertRow(record, position, true, metaKey, metaValue, false);
    }
    // Cueing comes before the choice below, which segues to or starts what is cued; with nothing
    // cued, neither happens.
    playout_.cueNext();
    if (list->cueCount() < 1) return;
    if (interrupt)
        playout_.segue();
    else if (!controls_.playlistStarted() && list->CuedRecord(0) != -1)
        controls_.playstartClick();
}

bool UrlEvents::dueAt(const QString& timeCell, const QDateTime& moment) {
    const QString cell = timeCell.trimmed();
    bool due = false;
    if (cell.startsWith(QLatin1String("every"), Qt::CaseInsensitive) &&
        cell.endsWith(QLatin1String("min."), Qt::CaseInsensitive)) {
        // The period is the number after "Every "; wall-clock minutes since 1 January 1904
        // are counted, as the scheduler counts them.
        const int period = leadingWhole(cell.mid(6));
        // Counting from a fixed day lets periods run across midnight. With 50, the second day
        // begins at minute 1440, so its first hit is 1450, at 00:10.
        const qint64 minutes = QDate(1904, 1, 1).daysTo(moment.date()) * 1440 +
                               moment.time().hour() * 60 + moment.time().minute();
        due = due || (period > 0 ? minutes % period == 0 : minutes == 0);
    }
    if (cell.contains(QLatin1String("Past the hour"), Qt::CaseInsensitive)) {
        // The number starts at the second character: ":15 Past the hour" gives 15. A value of 75
        // also matches minute 15, through the subtraction of 60.
        const int minute = leadingWhole(cell.mid(1));
        due = due || moment.time().minute() == minute || moment.time().minute() == minute - 60;
        return due;
    }
    // Without a comma the cell is a plain time, valid on any day; an "every" cell was settled
    // above.
    if (!cell.contains(QLatin1Char(','))) {
        if (!cell.startsWith(QLatin1String("every"), Qt::CaseInsensitive))
            due = due || sameMinute(cell, moment);
        return due;
    }
    const QString clock = cell.section(QLatin1Char(','), 0, 0);
    const QString when = cell.section(QLatin1Char(','), 1, 1).trimmed();
    if (!sameMinute(clock, moment)) return due;
    QDateTime date;
    // The part after the comma is tried as a date first, then as weekdays separated by slashes.
    if (encodedecode::ZuParseDate(when, date) && date.date() == moment.date()) return true;
    // Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1 and Monday 2.
    const int weekday = moment.date().dayOfWeek() % 7 + 1;  // 1 Sunday to 7 Saturday
    for (const QString& day : when.split(QLatin1Char('/')))
        if (encodedecode::convertDayToValue(day.trimmed()) == weekday) return true;
    return due;
}

void UrlEvents::preDownloadPass() {
    // The clock is read once, so all rows are judged by the same minute.
    const QDateTime now = clock_();
    const QString mark = now.toString(QStringLiteral("HH:mm"));
    std::vector<EventRow>& rows = list_.rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EventRow& row = rows[i];
        const int lead = leadMinutesOf(row.event);
        if (lead <= 0 || !row.event.startsWith(QLatin1String("Insert URL"), Qt::CaseInsensitive))
            continue;
        // The trigger is tested as seen from the future: with a lead of 10, a pass at 09:50 asks
        // whether the row is due at 10:00.
        const bool due = dueAt(row.time, now.addSecs(qint64{lead} * 60));
        if (!due) {
            // The mark holds no date, so it is cleared here; otherwise the same minute on the next
            // day would look already handled.
            row.predownload.clear();
            continue;
        }
        if (row.predownload == mark) continue;
        // A disabled row is marked too, so enabling it within that minute starts no download.
        row.predownload = mark;
        if (row.enabled) startPreDownload(urlOf(row.event));
    }
}

void UrlEvents::startPreDownload(const QString& url) {
    // After the highest running job of slots 0-3; slot 4 is cancelled only when 3 runs.
    int slot = 0;
    // With jobs in slots 0 and 2 the new one gets 3, not the free 1.
    for (int k = 0; k < kPoolSlots - 1; ++k)
        if (downloads().running(k)) slot = k + 1;
    // Entered before the start, so insertUrl does not take an older file for the finished copy.
    fetching_.insert(url);
    downloads().start(slot, url, true, [this, url](const QString& got, const QString& error) {
        fetching_.remove(url);
        if (!error.isEmpty()) {
            // Dropping the earlier result makes insertUrl fall back to the row's own address.
            resolved_.remove(url);
            reportDownloadError(url, error);
            return;
        }
        resolved_.insert(url, got);
    });
}

}  // namespace events

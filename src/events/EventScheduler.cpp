#include "events/EventScheduler.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "controls/ZuListModel.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_paths.h"
#include "platform/TimeSource.h"

namespace events {

namespace {

bool begins(const QString& text, const char* word) {
    return text.startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

// The first occurrence of a word in the text replaced.
QString replaceFirst(QString text, const QString& word, const QString& by) {
    const qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive);
    if (at >= 0) text.replace(at, word.size(), by);
    return text;
}

// Runs one stage of the pass inside the catch-all, reported under the method text of its
// phase and the row it works on; false when it failed. The text is made only on failure:
// the row loop runs over every row twice a second.
template <class F, class Context>
bool guardedWith(int phase, Context&& context, F&& body) {
    try {
        body();
        return true;
    } catch (const EndException&) {
        throw;
    } catch (const ThreadEndException&) {
        throw;
    } catch (...) {
        QString name = QStringLiteral("zaRorur.EventsRun Part %1").arg(phase);
        const QString text = context();
        if (!text.isEmpty()) name += QStringLiteral(": ") + text;
        catchall::reportCurrent(name.toUtf8().constData());
    }
    return false;
}

template <class F>
bool guarded(int phase, const QString& context, F&& body) {
    return guardedWith(
        phase, [&] { return context; }, std::forward<F>(body));
}

constexpr qint64 kFileWatchSeconds = 15;

}  // namespace

EventScheduler::EventScheduler(EventsList& list, EventDueTest& due, EventPlayout& playout,
                               EventLibrary& library, ResumeDecks& decks, EventControls& controls)
    : list_(list),
      due_(due),
      playout_(playout),
      library_(library),
      resume_(playout, decks),
      urls_(list, playout, controls),
      controls_(controls),
      backtime_(controls),
      clock_([] { return platform::currentDateTime(); }) {}

void EventScheduler::startUp(bool eventsOn) {
    semaphore_ = !eventsOn;
    atStartup_ = true;
}

void EventScheduler::eventsSwitched(bool on) {
    if (!on) {
        semaphore_ = true;
        return;
    }
    // A pass that waits for a load ends with the switch: its load goes on alone.
    pending_.reset();
    semaphore_ = false;
    EventsRun(kSwitchOnPass);
}

DueConditions EventScheduler::conditions() {
    ZuListModel* list = playout_.playlist();
    DueConditions conditions;
    conditions.atStartup = atStartup_;
    conditions.playlistEnded = list && list->cueCount() < 1;
    conditions.sources = &playout_;
    return conditions;
}

bool EventScheduler::mustWait() { return playout_.passMustWait(); }

void EventScheduler::watchFile() {
    if (list_.blockAutoSync()) return;
    const QDateTime now = clock_();
    if (fileCheckedAt_ && fileCheckedAt_->secsTo(now) <= kFileWatchSeconds &&
        fileCheckedAt_->secsTo(now) >= 0)
        return;
    fileCheckedAt_ = now;
    // The file the list was read from or written to, wherever it lies; not the current
    // file's look-up, which gives the default file once a named file has gone, and that file
    // changing is no change of this list.
    const QString path = list_.stampedFile();
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists()) return;
    const QDateTime modified = file.lastModified();
    const QDateTime stamp = list_.fileStamp();
    if (!stamp.isValid() || !modified.isValid()) return;
    // Another program changed the file and has left it alone for a while: read it again.
    if (qAbs(stamp.msecsTo(modified)) > 1000 && modified.secsTo(now) > kFileWatchSeconds)
        guarded(13, {}, [&] { list_.eventsLoad(path, false); });
}

void EventScheduler::switchOnForStartupRow() {
    if (checkedForAtStartupEvent_ || list_.rows().empty()) return;
    checkedForAtStartupEvent_ = true;
    if (playout_.eventsEnabled()) return;
    for (const EventRow& row : list_.rows()) {
        if (row.enabled &&
            row.time.compare(QLatin1String("At Startup"), Qt::CaseInsensitive) == 0) {
            // The switch's handler runs the pass that fires the row.
            playout_.setEventsEnabled(true);
            return;
        }
    }
}

bool EventScheduler::catchUp(double when, const QDateTime& passTime) {
    const qint64 seconds = passTime.toSecsSinceEpoch();
    if (!lastTime_) lastTime_ = clock_().toSecsSinceEpoch();
    const qint64 gap = seconds - *lastTime_;
    if (gap > 1 && gap < kCatchUpLimitSeconds && when != kSwitchOnPass) {
        replaying_ = true;
        for (qint64 j = 1; j <= gap && !pending_; ++j)
            EventsRun(static_cast<double>(*lastTime_ + 1));
        replaying_ = false;
        if (!pending_) semaphore_ = false;
        return true;
    }
    lastTime_ = seconds;
    return false;
}

EventScheduler::SwitchScan EventScheduler::runSwitchRows(const QDateTime& passTime) {
    std::vector<EventRow>& rows = list_.rows();
    const std::size_t count = rows.size();
    for (std::size_t i = 0; i < count && i < rows.size(); ++i) {
        EventRow& row = rows[i];
        if (!row.enabled) continue;
        if (!begins(row.event, "Load Events List") && !begins(row.event, "Switch Events")) continue;
        bool switched = false;
        const QString text = row.event;
        const bool ran = guarded(3, text, [&] {
            if (!due_.due(passTime, row, conditions())) return;
            switched = true;
            switchEvents(text);
        });
        if (!ran) {
            halted(text);
            return SwitchScan::failed;
        }
        if (switched) return SwitchScan::switched;
    }
    return SwitchScan::none;
}

// The file a switch row names: a full path (POSIX, or an older list's colon path), found in
// the "Events" folder by its file name when it has moved there; or a name in that folder,
// with or without ".evn", whose "/" the file system holds as ":". A name never leaves its
// folder.
static QFileInfo switchTarget(const QString& target) {
    const QDir folder = namedEventsFolder();
    const auto inFolder = [&](const QString& name) {
        QFileInfo file(folder.filePath(name));
        if (!file.exists()) file = QFileInfo(folder.filePath(name + QStringLiteral(".evn")));
        return file;
    };
    if (target.startsWith(QLatin1Char('/')) || target.contains(QLatin1Char(':'))) {
        const QFileInfo stored = target.startsWith(QLatin1Char('/'))
                                     ? QFileInfo(target)
                                     : encodedecode::ZuGetFolderItem(target);
        if (!stored.filePath().isEmpty() && stored.exists()) return stored;
        // A name that holds ":" is a name too; else the path's last part.
        if (!target.startsWith(QLatin1Char('/')) && inFolder(target).exists())
            return inFolder(target);
        const QString last = target.section(QRegularExpression(QStringLiteral("[:/]")), -1);
        return last.isEmpty() || last == QLatin1String("..") ? stored : inFolder(last);
    }
    if (target == QLatin1String("..")) return {};
    return inFolder(QString(target).replace(QLatin1Char('/'), QLatin1Char(':')));
}

void EventScheduler::switchEvents(const QString& text) {
    // The target is cut by position: the ": " after the action's name is assumed, so a row
    // "Switch Events:Weekend" names "eekend".
    const qsizetype start =
        text.startsWith(QLatin1String("Load"), Qt::CaseInsensitive)                 ? 18
        : text.startsWith(QLatin1String("Switch Events List"), Qt::CaseInsensitive) ? 20
                                                                                    : 15;
    const QString target = text.mid(start);
    // A target that names no file reads the current list again; a missing file is the
    // loader's to report, and the list stays as it was.
    const QFileInfo file = target.isEmpty() ? QFileInfo() : switchTarget(target);
    list_.eventsLoad(file.filePath().isEmpty() ? QString() : file.absoluteFilePath(), false);
}

void EventScheduler::trackBreak() {
    ZuListModel* list = playout_.playlist();
    if (!list) return;
    const auto record = list->CuedRecord(0);
    if (record == -1)
        breakActive_ = true;
    else if (record > 0 && playout_.currentDeckRecord() != 0)
        breakActive_ = false;
}

void EventScheduler::EventsRun(double when) {
    if (mustWait()) return;
    if (when == kHeartbeatPass && pending_ && !playout_.playlistLoadBusy()) continueAfterLoad();
    guarded(1, {}, [&] { watchFile(); });
    guarded(12, {}, [&] { switchOnForStartupRow(); });
    if (semaphore_ && when == kHeartbeatPass) return;
    semaphore_ = true;

    QDateTime passTime = clock_();
    if (when > kHeartbeatPass) passTime = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(when));
    if (catchUp(when, passTime)) return;
    // A failure ends the pass and leaves the guard set: the events stay halted, after the
    // error's report, until the Events switch is turned on again.
    switch (runSwitchRows(passTime)) {
        case SwitchScan::switched:
            semaphore_ = false;
            return;
        case SwitchScan::failed:
            return;
        case SwitchScan::none:
            break;
    }
    if (!guarded(4, {}, [&] { trackBreak(); })) return halted();
    runRows({passTime, {}, 0});
}

void EventScheduler::runRows(Pass pass) {
    std::vector<EventRow>& rows = list_.rows();
    // A reload of the list during an action may shorten it: the count is checked each row.
    for (std::size_t i = static_cast<std::size_t>(pass.nextRow); i < rows.size(); ++i) {
        pass.nextRow = static_cast<int>(i) + 1;
        const RowEnd end = runRow(pass, rows[i]);
        if (end == RowEnd::EndPass) {
            semaphore_ = false;
            return;
        }
        if (end == RowEnd::WaitForLoad) return;  // the guard stays set until the load ends
        if (end == RowEnd::Failed) return;       // reported; the events stay halted
    }
    if (!guarded(5, {}, [&] { endStep(pass.requests); })) return halted();
    atStartup_ = false;
    semaphore_ = false;
}

EventScheduler::RowEnd EventScheduler::runRow(Pass& pass, EventRow& row) {
    const PassFlag flag = passFlag(row.options);
    RowEnd end = RowEnd::Next;
    const auto context = [&] { return row.event + QLatin1Char(' ') + flag.glyph; };
    const bool ran = guardedWith(4, context, [&] {
        if (!row.enabled || !due_.due(pass.time, row, conditions())) return;
        QString text = row.event;
        ZuListModel* list = playout_.playlist();
        const bool blocked =
            list && list->cueOffset > 0 &&
            list->rowMeta(list->cueOffset, QStringLiteral("blockEvents")) == kBlockGlyph;
        if (blocked && !flag.runsWhileBlocked()) return;
        if (begins(text, "Load"))
            text = replaceFirst(text, QStringLiteral("Load"), QStringLiteral("Open"));
        if (begins(text, "Insert Media"))
            text = replaceFirst(text, QStringLiteral("Media"), QStringLiteral("Track"));
        // Older import rows name the library by its search.
        if (text.contains(QLatin1String("iTunes Spotlight"), Qt::CaseInsensitive))
            text = replaceFirst(text, QStringLiteral("Spotlight"), QStringLiteral("Library"));
        end = dispatch(pass, text, flag, row.spare5);
    });
    if (ran) return end;
    halted(row.event);
    return RowEnd::Failed;
}

EventScheduler::RowEnd EventScheduler::dispatch(Pass& pass, const QString& text,
                                                const PassFlag& flag, const QString& key) {
    // By the leading verb: a track title that holds " Playlist: " is still a track.
    if (begins(text, "Insert Track")) return insertTrack(pass, text, flag, key);
    if (begins(text, "Insert URL")) {
        const PassRequests asked = urls_.insertUrl(text, flag);
        pass.requests.cueNext |= asked.cueNext;
        pass.requests.playlistChanged |= asked.playlistChanged;
        pass.requests.segue |= asked.segue;
        return RowEnd::Next;
    }
    if (begins(text, "Insert Break")) return insertBreak(pass, text, flag);
    if (begins(text, "Insert Category")) return insertCategory(pass, text, flag);
    if (text.contains(QLatin1String(" Playlist: "), Qt::CaseInsensitive) &&
        (begins(text, "Open ") || begins(text, "Insert ") || begins(text, "Start Ambient ")))
        return playlistAction(pass, text, flag);
    if (begins(text, "Adjust Volume")) {
        controls_.adjustVolume(text);
    } else if (begins(text, "Mic Play-Thru")) {
        controls_.micPlayThru(text);
    } else if (begins(text, "Net Logging")) {
        controls_.netLogging(text);
    } else if (begins(text, "Rules")) {
        controls_.rules(text);
    } else if (begins(text, "Import")) {
        controls_.import(text);
    } else if (begins(text, "Backtime")) {
        if (ZuListModel* list = playout_.playlist()) backtime_.run(text, *list, clock_());
    }
    // Switch rows ran before the loop.
    return RowEnd::Next;
}

void EventScheduler::endStep(const Requests& requests) {
    if (requests.cueNext) playout_.cueNext();
    ZuListModel* list = playout_.playlist();
    if (!requests.playlistChanged || !list || list->cueCount() < 1) return;
    if (playout_.rulesEnabled()) playout_.rulesRunCheck();
    if (requests.segue) {
        playout_.segue();
        return;
    }
    if (playout_.playbackStopped() && !breakActive_ && list->CuedRecord(0) != -1)
        playout_.startPlaylist();
}

void EventScheduler::halted(const QString& row) {
    if (replaying_) return;
    const QString text =
        row.isEmpty() ? TR::TREventsHaltedAfterAnError_()
                      : TR::TREventsHaltedAfterAnErrorIn_X_().replace(QStringLiteral("%@"), row);
    playout_.reportAndLog(TR::TREvents() + QStringLiteral(": ") + text);
}

void EventScheduler::continueAfterLoad() {
    Pending pending = std::move(*pending_);
    pending_.reset();
    ZuListModel* list = playout_.playlist();
    if (pending.resumeAfterLoad && list && list->CuedRecord(0) >= 1) {
        bool interrupted = false;
        if (!guarded(4, {}, [&] { interrupted = resume_.interrupt(); })) return halted();
        if (interrupted) {
            semaphore_ = false;
            return;
        }
        // Too near its end to interrupt: the rows are cued to follow the track and the pass
        // goes on, as for an inserted track.
    }
    runRows(std::move(pending.pass));
}

}  // namespace events

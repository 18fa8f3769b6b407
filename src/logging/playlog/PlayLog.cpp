#include "logging/playlog/PlayLog.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QThread>
#include <algorithm>
#include <utility>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_logging.h"
#include "core/encodedecode_quitreport.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/CoverExport.h"
#include "logging/playlog/PlayLogArchive.h"
#include "logging/playlog/PlayLogLine.h"
#include "logging/playlog/RulesHistory.h"
#include "logging/server/ServerLoggingSource.h"
#include "logging/server/ServerMetadataSender.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "platform/TimeSource.h"
#include "platform/files/FileWriting.h"
#include "platform/files/FolderTrouble.h"
#include "playback/AVEngineServices.h"

namespace {

void report(const QString& line) {
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(line);
}

}  // namespace

QDateTime PlayLogClock::now() const { return platform::currentDateTime(); }

PlayLog::PlayLog(const PlayLogClock& clock) : clock_(clock) {
    delay_.setSingleShot(true);
    delay_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&delay_, &QTimer::timeout, [this] { saveAll(); });
}

PlayLog::~PlayLog() = default;

PlayLog& PlayLog::instance() {
    static const PlayLogClock systemClock;
    // Kept for the whole run (never destroyed after the application object).
    static PlayLog* log = new PlayLog(systemClock);
    return *log;
}

// ---- queueing ----

void PlayLog::writeLine(const QString& text) {
    catchAll("Logging.writeLine", [&] { enqueue({clock_.now(), -1, text, {}, {}, {}}); });
}

void PlayLog::queueSong(std::int64_t record, const QDateTime& heardAt, double soundEnd,
                        SoundOut soundOut) {
    catchAll("Logging.logSong", [&] {
        if (record < 0) return;
        QStringList values;
        QString artist;
        if (zuDbMod::hasZuData()) {
            values = playlog::trackValues(zuDbMod::zuData(), record, soundEnd);
            artist = zuDbMod::zuData().artist(record, 0);
        }
        while (values.size() < 16) values << QString();
        enqueue({heardAt.isValid() ? heardAt : clock_.now(),
                 record,
                 {},
                 values,
                 artist,
                 std::move(soundOut)});
    });
}

namespace {

// The server queue's part of a play: its values now, and the cover when the request asks
// for one (an HTTP POST whose template holds %CoverArt%).
void queueForServers(std::int64_t record) {
    const serverlog::ServerLoggingSettings s = Seam<ServerLoggingSource>::get().settings();
    if (!s.on || !zuDbMod::hasZuData()) return;
    PlayLogHost& host = Seam<PlayLogHost>::get();
    QByteArray artwork;
    const bool post = s.modeText == QLatin1String("HTTP") && s.method == QLatin1String("Post");
    if (post && s.templateText.contains(QLatin1String("%CoverArt%"), Qt::CaseInsensitive)) {
        QImage picture = host.nowPlayingArtwork();
        if (picture.width() > 600)
            picture = picture.scaled(600, 600, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!picture.isNull()) {
            QBuffer buffer(&artwork);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "JPG", 75);
        }
    }
    const auto isStream = [](const QString& title) {
        return Seam<AVEngineServices>::get().isStreamingURL(title);
    };
    ServerMetadataSender::instance().queue(
        {record, platform::ticks(), artwork,
         serverlog::serverItemValues(zuDbMod::zuData(), record, host.playingDeckHoldsLiveStream(),
                                     isStream)});
}

}  // namespace

void PlayLog::logSong(std::int64_t record, const QDateTime& heardAt, double soundEnd,
                      SoundOut soundOut) {
    catchAll("Logging.logSong", [&] {
        queueForServers(record);
        if (record < 0) {
            outputs_.writeBreak(record);
            return;
        }
        if (zuDbMod::hasZuData()) zuDbMod::zuData().shoeboxReconcilePlayedTrack(record);
        queueSong(record, heardAt, soundEnd, std::move(soundOut));
    });
}

void PlayLog::soundStopped(std::int64_t record, double soundEnd) {
    catchAll("Logging.soundStopped", [&] {
        if (!zuDbMod::hasZuData()) return;
        const auto played = std::find_if(queue_.rbegin(), queue_.rend(),
                                         [&](const Entry& e) { return e.record == record; });
        if (played == queue_.rend() || played->values.size() <= playlog::kLengthValue) return;
        played->values[playlog::kLengthValue] =
            playlog::lengthColumn(zuDbMod::zuData(), record, soundEnd);
    });
}

void PlayLog::withdrawPlay(std::int64_t record) {
    catchAll("Logging.withdrawPlay", [&] {
        ServerMetadataSender::instance().withdraw(record);
        const auto played = std::find_if(queue_.rbegin(), queue_.rend(), [&](const Entry& e) {
            return e.record == record && !e.isText();
        });
        if (played != queue_.rend()) queue_.erase(std::next(played).base());
    });
}

void PlayLog::enqueue(Entry entry) {
    if (QThread::currentThread() != delay_.thread()) {
        QMetaObject::invokeMethod(
            &delay_, [this, entry = std::move(entry)]() mutable { enqueue(std::move(entry)); },
            Qt::QueuedConnection);
        return;
    }
    queue_.push_back(std::move(entry));
    restartDelay();
}

// Each entry restarts the 4 s countdown, but the first entry waiting is written within
// kMaxWaitMs even while entries keep coming less than 4 s apart.
void PlayLog::restartDelay() {
    if (quitting_) return;
    if (!firstWaitingAt_.isValid()) firstWaitingAt_ = queue_.front().queuedAt;
    const qint64 left = kMaxWaitMs - firstWaitingAt_.msecsTo(clock_.now());
    delay_.start(static_cast<int>(std::clamp<qint64>(left, 0, kDelayMs)));
}

// ---- the day's file ----

void PlayLog::createLogFile() {
    // The log outlives a program's quit (a second program in the same process opens it
    // again): the opening's call makes the writer run again, or nothing after it is written.
    // The opening and a data folder switch both come here.
    quitting_ = false;
    outputs_.clearRecentlyPlayed();
    catchAll("Logging.createLogFile", [&] { settleFiles(); });
}

void PlayLog::resetLogFiles() {
    logFile_.clear();
    logFileYesterday_.clear();
}

void PlayLog::fail(const QString& sentence) {
    // The last entries are written as the program ends, when nobody need be there to answer.
    if (quitting_) {
        encodedecode::reportFailureAtQuit(sentence);
        return;
    }
    // The retries of a folder that stays missing are told once, in one line and one notice.
    if (!folderFailures_.isNew(sentence)) return;
    troubleTold_ = true;
    report(sentence);
    const QString notice =
        QStringLiteral("The play log cannot be written right now.\n\n") + sentence +
        QStringLiteral("\n\nKelvara keeps the entries and writes them as soon as it can.");
    troubleNotices_ << notice;
    Seam<encodedecode::AlertService>::get().dialog(notice);
}

bool PlayLog::settleFiles() {
    const QDateTime now = clock_.now();
    const QString folder = encodedecode::logsFolder();
    const QFileInfo logs(folder);
    if (!folder.isEmpty() && logs.isDir()) {
        // A long pass at start-up says so on the splash window.
        const auto listed = [](qsizetype entries) {
            if (encodedecode::startingup() && entries > playlog::kArchiveNoticeEntries)
                Seam<encodedecode::DialogService>::get().updateProgressTask(
                    TR::TRArchivingLogs_ell());
        };
        catchAll("Logging.archiveLogs", [&] {
            playlog::archiveLogs(
                folder, now,
                [this] {
                    if (!quitting_) Seam<PlayLogHost>::get().mainLoopTick();
                },
                listed);
        });
    }

    const QString today = playlog::dayFileName(now.date());
    const bool firstLookUp = logFile_.isEmpty();
    if (!firstLookUp && QFileInfo(logFile_).fileName() != today) {
        // A new day: the file just left becomes yesterday's.
        logFileYesterday_ = logFile_;
        rulesLogDataYesterday_.clear();
    }
    if (folder.isEmpty() || !logs.exists()) {
        fail(firstLookUp ? QStringLiteral("The Kelvara Logs folder could not be found or created.")
                         : QStringLiteral("The Logs folder could not be found or created."));
        return false;
    }
    if (!logs.isDir()) {
        fail(QStringLiteral(
            "A file named “Logs” is located where the Kelvara Logs folder should be."));
        return false;
    }
    if (firstLookUp) {
        rulesLogDataYesterday_.clear();
        const QString yesterday =
            QDir(folder).filePath(playlog::dayFileName(now.date().addDays(-1)));
        logFileYesterday_ = QFileInfo::exists(yesterday) ? yesterday : QString();
    }
    logFile_ = QDir(folder).filePath(today);
    keepDayFileOwn();
    if (QFileInfo::exists(logFile_)) {
        folderFailures_.succeeded();
        return true;
    }
    if (!platform::createNewFile(logFile_).ok()) {
        fail(QStringLiteral(
            "Could not create the log file due to improper read/write permissions."));
        return false;
    }
    encodedecode::setTypeAndCreator(QFileInfo(logFile_), "TEXT", "ttxt");
    folderFailures_.succeeded();
    return true;
}

namespace {

// What became of a day file that was no file of our own, for the report window.
QString repairReport(const QString& name, const platform::OwnFileRepair& repair) {
    const QString what =
        repair.linkTarget.isEmpty()
            ? QStringLiteral(
                  "The play log \u201C%1\u201D was another\u2019s file or had a "
                  "second name; ")
                  .arg(name)
            : QStringLiteral("The play log \u201C%1\u201D was a link to \u201C%2\u201D; ")
                  .arg(name, repair.linkTarget);
    return platform::describeOwnFileRepair(
        repair, what,
        QStringLiteral("Kelvara made it a file of its own with the lines it held and logs there."),
        QStringLiteral("Kelvara did not read through it (what it leads to is not a file of yours "
                       "in the data folder), made it a new empty file of its own and logs there."));
}

}  // namespace

// A link (or another's file, or a second name) put under the day's name by someone else
// would leave every play unwritten: the name becomes a file of the program's own again, and
// the report window says so. It is never read through: it starts empty unless what it led to
// is a file of this user inside the data folder, whose text it then keeps. On a data folder
// shared between stations, anyone who can write the Logs folder could otherwise have a
// private file of ours copied into a log everyone may read.
void PlayLog::keepDayFileOwn() {
    if (logFile_.isEmpty()) return;
    const platform::OwnFileRepair repair = platform::makeOwnFile(logFile_, encodedecode::libpath());
    if (repair.replaced) report(repairReport(QFileInfo(logFile_).fileName(), repair));
}

// ---- the writer ----

void PlayLog::saveAll() {
    // What waits for this run; what comes during it (a tick of the run starts the next track)
    // waits for the next run, unless this one wrote its entries too.
    std::vector<std::function<void()>> waiting;
    waiting.swap(afterWrites_);
    catchAll("Logging.saveAll", [&] {
        if (logFile_.isEmpty() &&
            !settleOrTell(QStringLiteral(
                "Error logging track to log file. The Logs folder may have improper permissions.")))
            return;
        const QDateTime now = clock_.now();
        if (QFileInfo(logFile_).fileName() != playlog::dayFileName(now.date())) settleFiles();
        keepDayFileOwn();
        if (!QFileInfo(logFile_).isFile() &&
            !settleOrTell(
                QStringLiteral("Error logging track to log file. The Log file does not exist.")))
            return;
        std::int64_t lastLogged = -1;
        platform::WriteResult why;
        if (writeQueue(lastLogged, why))
            tellWrittenAgain();
        else
            tellWriteFailure(writeFailure(why), writeFailures_.beginTry());
        writeOutputs(lastLogged);
    });
    // What could not be written is tried again, also when no further entry comes.
    if (!queue_.empty() && !quitting_ && !delay_.isActive())
        delay_.start(waitsForSound_ ? kSoundOutRetryMs : kRetryMs);
    if (quitting_) {
        afterWrites_.clear();
        return;
    }
    if (queue_.empty()) {
        for (auto& then : afterWrites_) waiting.push_back(std::move(then));
        afterWrites_.clear();
    }
    for (const auto& then : waiting) catchAll("Logging.saveAll", then);
}

void PlayLog::afterQueuedWrites(std::function<void()> then) {
    if (quitting_) return;
    if (queue_.empty()) {
        then();
        return;
    }
    afterWrites_.push_back(std::move(then));
}

// Settling the day's file may wait in the notice of its failure, whose event loop runs the
// writer's timer: a run there that wrote the log told the trouble's end, and the failure this
// run found before the wait is over and not told.
bool PlayLog::settleOrTell(const QString& failure) {
    const RepeatedFailure::Try attempt = writeFailures_.beginTry();
    if (settleFiles()) return true;
    tellWriteFailure(failure, attempt);
    return false;
}

// The retries of a log that stays unwritable (once a minute, and at every track) are told once.
void PlayLog::tellWriteFailure(const QString& line, const RepeatedFailure::Try& found) {
    if (!writeFailures_.isNew(line, found)) return;
    troubleTold_ = true;
    report(line);
}

// The first write that goes through after a failure was told says so: the entries kept
// meanwhile are in the file now. The trouble's notices go: one still up (this run may be one
// its wait runs) or waiting behind another alert would tell the trouble after its end.
void PlayLog::tellWrittenAgain() {
    writeFailures_.succeeded();
    if (!std::exchange(troubleTold_, false)) return;
    report(
        QStringLiteral("The play log is written again: the plays kept while it could not be "
                       "written are in it."));
    for (const QString& notice : std::exchange(troubleNotices_, {}))
        Seam<encodedecode::AlertService>::get().withdrawNotice(notice);
}

// Writes the queue oldest first; an entry leaves the queue only once its line is written.
// False, with the reason, when the file could not be opened or written (the rest of the
// queue waits). Only a regular file of our own is appended to: a link or another user's
// file under the day's name is not written through.
// The report of a write the log file refused, with the system's reason; a full disk is
// told as such, not as a matter of the folder's permissions.
QString PlayLog::writeFailure(const platform::WriteResult& why) const {
    const QString trouble = platform::folderTrouble(why.code, QFileInfo(logFile_).absolutePath());
    return QStringLiteral("Error logging track to log file. The Log file could not be written. ") +
           (trouble.isEmpty() ? QStringLiteral("(Check Log folder permissions.) ") + why.message
                              : why.message + u' ' + trouble);
}

bool PlayLog::writeQueue(std::int64_t& lastLogged, platform::WriteResult& why) {
    platform::AppendFile file(logFile_);
    if (!file.isOpen()) {
        why = file.result();
        return false;
    }
    waitsForSound_ = false;
    while (!queue_.empty()) {
        if (!settleFront()) {
            waitsForSound_ = true;
            return true;
        }
        const Entry entry = queue_.front();
        const QString line = entry.isText() ? playlog::textLine(entry.queuedAt, entry.text)
                                            : playlog::trackLine(entry.queuedAt, entry.values);
        const QByteArray bytes = line.toUtf8() + '\n';
        if (!file.append(bytes)) {
            why = file.result();
            return false;
        }
        queue_.pop_front();
        if (entry.isText()) continue;
        if (!encodedecode::inLoggingExcludeCategoriesList(entry.record)) {
            outputs_.recentlyPlayedAdd(entry.record, entry.values.value(0), entry.artist,
                                       entry.values.value(2));
            lastLogged = entry.record;
        }
        stampLastPlay(entry);
        playlog::appendToRulesHistory(rulesLogData_, line, clock_.now());
        // A tick can start the next track, whose entry is then written in this run too.
        if (!quitting_) Seam<PlayLogHost>::get().mainLoopTick();
    }
    firstWaitingAt_ = QDateTime();
    return true;
}

// A play at the front of the queue whose sound may have waited in an output that stood
// still takes the moment its sound went out, and the lines queued before that moment go
// ahead of it. False while its sound is still held: its line waits, and those behind it. At
// the quit it is written as it stands.
bool PlayLog::settleFront() {
    for (;;) {
        Entry& front = queue_.front();
        if (!front.soundOut) return true;
        const std::optional<QDateTime> out = front.soundOut(front.queuedAt);
        if (!out && !quitting_) return false;
        front.soundOut = {};
        if (!out || *out <= front.queuedAt) return true;
        front.queuedAt = *out;
        const auto later = std::find_if(queue_.begin() + 1, queue_.end(),
                                        [&](const Entry& e) { return e.queuedAt > *out; });
        std::rotate(queue_.begin(), queue_.begin() + 1, later);
    }
}

void PlayLog::stampLastPlay(const Entry& entry) {
    if (!zuDbMod::hasZuData()) return;
    zuDb& db = zuDbMod::zuData();
    if (entry.record < 0 || entry.record > db.recordCount()) return;
    const QLocale locale;
    db.lastPlay(entry.record, 0,
                locale.toString(entry.queuedAt.date(), QLocale::ShortFormat) + u' ' +
                    locale.toString(entry.queuedAt.time(), QLocale::ShortFormat));
    db.libraryChanged(true);
}

void PlayLog::writeOutputs(std::int64_t lastLogged) {
    if (quitting_ || !zuDbMod::hasZuData()) return;
    zuDb& db = zuDbMod::zuData();
    Logging::coverExport().artworkPathForNotification.clear();
    if (lastLogged >= 0) outputs_.writeNowPlaying(db, lastLogged);
    Seam<PlayLogHost>::get().mainLoopTick();
    outputs_.writeRecentlyPlayed(db);
}

void PlayLog::flushAtQuit() {
    quitting_ = true;
    delay_.stop();
    if (!queue_.empty()) saveAll();
}

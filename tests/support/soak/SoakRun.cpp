#include "support/soak/SoakRun.h"

#include <signal.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <map>

#include "playlists/backup/PlaylistBackup.h"
#include "playlists/backup/PlaylistBackupFormat.h"
#include "support/ProgramEnvironment.h"
#include "support/SignalChild.h"
#include "support/soak/SoakRecord.h"
#include "support/soak/SoakStation.h"
#include "support/soak/StationRun.h"

namespace soak {

namespace {

constexpr double kRate = 48000;
constexpr double kTickFrames = kRate / 60;
constexpr qint64 kRestartGapSeconds = 60;
constexpr double kFlatWithin = 0.05;
// Open files are few, so a share of them means nothing: a worker that keeps a file or a
// watch open through a whole hour (a log being written, a pool thread's) adds one or two
// and gives them back later, where a leak grows with every hour or play.
constexpr int kFlatFilesWithin = 2;
constexpr double kLongestCueWaitMs = 2000;
// The tracks' files open at once at most: the deck on air and the cued deck, each a decoder
// and a reader of its tags or waveform, and one more being loaded.
constexpr int kMostTrackFiles = 5;

struct LoggedPlay {
    QDateTime at;
    QString uniqueID;
};

// The track lines of every day log, in day order and line order.
std::vector<LoggedPlay> loggedPlays(const QString& logsFolder) {
    std::map<QString, QString> days;  // file name ("Log yyyy-MM-dd") to path
    QDirIterator it(logsFolder, {QStringLiteral("Log *")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        days[QFileInfo(path).fileName()] = path;
    }
    std::vector<LoggedPlay> plays;
    for (const auto& [name, path] : days) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& bytes : file.readAll().split('\n')) {
            const QStringList f = QString::fromUtf8(bytes).split(u'\t');
            if (f.size() < 17 || f[2].startsWith(QLatin1String("> "))) continue;
            plays.push_back(
                {QDateTime::fromString(f[0] + u' ' + f[1], QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                 f[16]});
        }
    }
    return plays;
}

struct Child {
    QProcess process;
    qint64 lastClock = 0;  // the last "clock" line, seconds since the epoch
};

// Runs one station process until it ends, or kills it once its clock has passed `killAt`
// (seconds since the epoch; 0: never). What went wrong, or nothing: a program that does not
// start, or whose clock gives no minute for `plan.stillSeconds` of real time, is hung (on the
// busiest machine a virtual minute takes seconds) and is killed.
QString runChild(Child& child, const SoakPlan& plan, const QString& home, const RunOptions& run,
                 qint64 killAt, const QString& errorsFile,
                 const std::function<void(const QString&)>& progress) {
    QProcessEnvironment env = programEnvironment(home);
    env.insert(QStringLiteral("KELVARA_AUDIO"), QStringLiteral("null"));
    child.process.setProcessEnvironment(env);
    child.process.setStandardErrorFile(errorsFile, QIODevice::Append);
    child.process.start(plan.stationProgram, runArguments(run));
    if (!child.process.waitForStarted(60000)) return QStringLiteral("did not start");
    QElapsedTimer real, still;
    real.start();
    still.start();
    qint64 reported = 0;
    while (child.process.state() == QProcess::Running) {
        if (plan.stillSeconds > 0 && still.elapsed() > plan.stillSeconds * 1000LL) {
            child.process.kill();
            child.process.waitForFinished(30000);
            return QStringLiteral("stood still for %1 s of real time after %2")
                .arg(plan.stillSeconds)
                .arg(child.lastClock > 0
                         ? QDateTime::fromSecsSinceEpoch(child.lastClock).toString(Qt::ISODate)
                         : QStringLiteral("its start"));
        }
        child.process.waitForReadyRead(500);
        while (child.process.canReadLine()) {
            const QByteArray line = child.process.readLine().trimmed();
            if (!line.startsWith("clock ")) continue;
            child.lastClock = line.mid(6).toLongLong();
            still.restart();
        }
        if (killAt > 0 && child.lastClock >= killAt) {
            signalChild(child.process, SIGKILL);
            child.process.waitForFinished(30000);
            return {};
        }
        if (progress && child.lastClock - reported >= 6 * 3600) {
            reported = child.lastClock;
            progress(QStringLiteral("  %1 (%2 s real)")
                         .arg(QDateTime::fromSecsSinceEpoch(child.lastClock)
                                  .toString(QStringLiteral("ddd yyyy-MM-dd HH:mm")))
                         .arg(real.elapsed() / 1000));
        }
    }
    child.process.waitForFinished(30000);
    return {};
}

// The first hour's reading is the start's, taken while the program warms up (its caches,
// its workers' first files); the reading of the hour after it is what the later hours must
// stay flat against.
SoakResult::RunMemory memoryOf(const RunRecord& run, qint64 startMs) {
    SoakResult::RunMemory m;
    for (const RecordedHour& h : run.hours) {
        if (h.ms < startMs + 3600 * 1000 - 1000) continue;
        const MemorySample s{h.rssKb, h.fds, h.trackFds, h.heapKb};
        if (m.firstHour.rssKb == 0) {
            m.firstHour = s;
            continue;
        }
        if (m.hours == 0) m.baseline = m.highest = m.lowest = s;
        m.end = s;
        m.highest = {std::max(m.highest.rssKb, s.rssKb), std::max(m.highest.fds, s.fds),
                     std::max(m.highest.trackFds, s.trackFds),
                     std::max(m.highest.heapKb, s.heapKb)};
        m.lowest = {std::min(m.lowest.rssKb, s.rssKb), std::min(m.lowest.fds, s.fds),
                    std::min(m.lowest.trackFds, s.trackFds), std::min(m.lowest.heapKb, s.heapKb)};
        m.highestWakesOverThreads = std::max(m.highestWakesOverThreads, h.wakesOverThreads);
        ++m.hours;
    }
    return m;
}

// Flat: no later hour's lowest reading above the second hour's by more than kFlatWithin (what a
// leak does); memory given back is no fault.
bool flat(qint64 from, qint64 high) { return from > 0 && high <= from * (1 + kFlatWithin); }
bool flatFiles(int from, int high) { return from > 0 && high <= from + kFlatFilesWithin; }

// One run's plays against the day logs' plays of the same span: each recorded play must be
// the next logged play of its track after the one before. Plays of a killed run's last ten
// seconds may be missing (the log writer holds plays up to ten seconds before it writes
// them); a play that started as the last run was ended is logged by its quit, unseen.
struct RunSpan {
    qint64 fromMs = 0, toMs = 0;
    bool killed = false;
};

void checkPlaysLogged(SoakResult& result, const std::vector<RecordedPlay>& plays,
                      const std::vector<LoggedPlay>& allLogged, const RunSpan& span) {
    std::vector<LoggedPlay> logged;
    for (const LoggedPlay& l : allLogged) {
        const qint64 at = l.at.toMSecsSinceEpoch();
        if (at >= span.fromMs - 1000 && at < span.toMs + 1000) logged.push_back(l);
    }
    result.plays += static_cast<int>(plays.size());
    result.logged += static_cast<int>(logged.size());
    std::size_t cursor = 0;
    int lost = 0, skipped = 0;
    for (const RecordedPlay& p : plays) {
        std::size_t j = cursor;
        while (j < logged.size() && logged[j].uniqueID != p.uniqueID) ++j;
        if (j == logged.size()) {
            if (span.killed && p.ms > span.toMs - 10'000)
                ++result.lostAtKill;
            else
                ++lost;
            continue;
        }
        skipped += static_cast<int>(j - cursor);
        const qint64 apart = std::llabs(logged[j].at.toMSecsSinceEpoch() - p.ms);
        if (apart > 5000)
            result.faults << QStringLiteral("%1 was logged at %2, %3 s from its start")
                                 .arg(p.uniqueID, logged[j].at.toString(Qt::ISODate))
                                 .arg(apart / 1000.0);
        cursor = j + 1;
    }
    for (std::size_t j = cursor; j < logged.size(); ++j)
        if (span.killed || logged[j].at.toMSecsSinceEpoch() < span.toMs - 5000) ++skipped;
    if (lost > 0) result.faults << QStringLiteral("%1 plays are not in the play log").arg(lost);
    if (skipped > 0)
        result.faults
            << QStringLiteral("%1 logged plays were not on air, or out of order").arg(skipped);
}

// Gaps between plays longer than the longest track (bar the restart) are stalls.
void checkGaps(SoakResult& result, const std::vector<RecordedPlay>& plays, qint64 restartMs) {
    for (std::size_t i = 1; i < plays.size(); ++i) {
        const qint64 gap = plays[i].ms - plays[i - 1].ms;
        const bool acrossRestart = plays[i - 1].ms < restartMs && plays[i].ms >= restartMs;
        if (gap > 40'000 && !acrossRestart)
            result.faults
                << QStringLiteral("nothing went on air for %1 s before %2")
                       .arg(gap / 1000)
                       .arg(QDateTime::fromMSecsSinceEpoch(plays[i].ms).toString(Qt::ISODate));
    }
}

// The queue the restarted program opened with against the backup's: the same rows in the
// same order and the same cue, except that the rules check of its opening may have replaced
// or removed tracks among the three rows after the cue (the track that was on air at the
// kill is cued again, and has just played). A replacement is any track of the row's
// category, even one queued further down: the rotation's places since the last library save
// went with the kill, so it can draw again a track it drew before. Each changed row is tried
// as replaced and as removed; the fewest changes that match are counted.
struct QueueMatch {
    const QStringList& opened;
    const QStringList& backup;
    int cue;
    const QHash<QString, QString>& category;

    // The fewest changes that turn backup[i..] into opened[j..]; -1 when none do.
    int changes(qsizetype i, qsizetype j) const {
        if (i == backup.size()) return j == opened.size() ? 0 : -1;
        int best = -1;
        auto consider = [&best](int rest, int cost) {
            if (rest >= 0 && (best < 0 || rest + cost < best)) best = rest + cost;
        };
        if (j < opened.size() && opened[j] == backup[i]) consider(changes(i + 1, j + 1), 0);
        if (i < cue || i >= cue + 3) return best;  // not a row the rules check
        const QString wanted = category.value(backup[i]);
        if (j < opened.size() && !wanted.isEmpty() && opened[j] != backup[i] &&
            category.value(opened[j]) == wanted)
            consider(changes(i + 1, j + 1), 1);  // replaced
        consider(changes(i + 1, j), 1);          // removed
        return best;
    }
};

QStringList backupQueue(const QString& path, int* cueOffset) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const playlistbackup::Read read = playlistbackup::read(file.readAll());
    QStringList ids;
    for (const playlistbackup::Entry& e : read.entries)
        ids << (e.kind == playlistbackup::Entry::Kind::Track ? e.uniqueID : QStringLiteral("-1"));
    *cueOffset = read.cueOffset;
    return ids;
}

}  // namespace

bool sameQueue(const QStringList& opened, int openedCue, const QStringList& backup, int backupCue,
               const QHash<QString, QString>& categoryOf, int* changed) {
    *changed = 0;
    if (openedCue != backupCue) return false;
    const int found = QueueMatch{opened, backup, backupCue, categoryOf}.changes(0, 0);
    if (found < 0) return false;
    *changed = found;
    return true;
}

// A segue that waited for the idle deck to be cued again is late by the cueing's time, which
// the program spends by design: it is counted apart, and is a fault only when it waited
// longer than kLongestCueWait.
void checkSegues(SoakResult& result, const std::vector<RecordedPlay>& plays) {
    double sum = 0;
    int reported = 0;
    auto fault = [&](const RecordedPlay& p, double ms, const char* what) {
        if (++reported <= 5)
            result.faults << QStringLiteral("the segue to %1 at %2 was %3 ms from its point%4%5")
                                 .arg(p.uniqueID,
                                      QDateTime::fromMSecsSinceEpoch(p.ms).toString(Qt::ISODate))
                                 .arg(ms, 0, 'f', 1)
                                 .arg(QString::fromLatin1(what),
                                      p.lapses.isEmpty()
                                          ? QString()
                                          : QStringLiteral("; the clock went on while the main "
                                                           "thread ran: ") +
                                                p.lapses);
    };
    for (const RecordedPlay& p : plays) {
        if (!p.hasSegue) continue;
        const double ms = p.segueErrorFrames * 1000.0 / kRate;
        const bool outside = std::abs(static_cast<double>(p.segueErrorFrames)) > kTickFrames;
        if (outside && p.waitedForCue && ms > 0) {  // a wait makes a segue late, never early
            ++result.cueWaits.count;
            result.cueWaits.worst = std::max(result.cueWaits.worst, ms);
            result.cueWaits.mean += ms;
            if (ms > kLongestCueWaitMs) fault(p, ms, " (waiting for the idle deck's cueing)");
            continue;
        }
        if (result.segues.count == 0) result.segues.worst = result.segues.best = ms;
        if (std::abs(ms) > std::abs(result.segues.worst)) result.segues.worst = ms;
        if (std::abs(ms) < std::abs(result.segues.best)) result.segues.best = ms;
        sum += ms;
        ++result.segues.count;
        if (outside) {
            ++result.seguesOutsideATick;
            fault(p, ms, "");
        }
    }
    if (result.segues.count > 0) result.segues.mean = sum / result.segues.count;
    if (result.cueWaits.count > 0) result.cueWaits.mean /= result.cueWaits.count;
    if (reported > 5)
        result.faults << QStringLiteral("%1 segues in all were off their points").arg(reported);
}

SoakResult runSoak(const SoakPlan& plan, const std::function<void(const QString&)>& progress) {
    SoakResult result;
    auto say = [&](const QString& text) {
        if (progress) progress(text);
    };
    QString error;
    say(QStringLiteral("tracks: %1").arg(plan.cacheFolder));
    const std::vector<Track> tracks = ensureTracks(plan.cacheFolder, plan.tracks, &error);
    if (tracks.empty()) {
        result.faults << QStringLiteral("the tracks could not be made: ") + error;
        return result;
    }
    const QString home = QDir(plan.workFolder).filePath(QStringLiteral("home"));
    const Station station = writeStation(home, tracks);
    const QDateTime until = plan.start.addSecs(plan.seconds);
    const QString backup = QDir(station.playlistsFolder()).filePath(PlaylistBackup::defaultName());
    const QString errors = QDir(plan.workFolder).filePath(QStringLiteral("station-errors.txt"));

    // The first run, killed at its moment (or played to the end).
    const QString record1 = QDir(plan.workFolder).filePath(QStringLiteral("run-1.tsv"));
    const qint64 killAt =
        plan.killAfter >= 0 ? plan.start.addSecs(plan.killAfter).toSecsSinceEpoch() : 0;
    say(QStringLiteral("run 1 from %1").arg(plan.start.toString(Qt::ISODate)));
    QElapsedTimer real;  // the runs' own time, from here
    real.start();
    Child first;
    const QString firstFailed = runChild(
        first, plan, home, {record1, plan.start, until, plan.factor}, killAt, errors, progress);
    if (!firstFailed.isEmpty()) {
        result.faults << QStringLiteral("the first run ") + firstFailed;
        return result;
    }
    RunRecord run1 = readRecord(record1);
    std::vector<RunRecord> runs{run1};
    qint64 killedAtMs = 0, restartMs = 0;
    int backupCueOffset = 0;
    QStringList backupIDs;
    if (killAt > 0 && !run1.ended) {
        result.killed = true;
        // It went on a little after its last clock line, until the signal came.
        killedAtMs = std::max(first.lastClock * 1000, run1.lastMs);
        result.killedAt = QDateTime::fromMSecsSinceEpoch(killedAtMs).toString(Qt::ISODate);
        QFile::copy(backup, QDir(plan.workFolder).filePath(QStringLiteral("backup-at-kill")));
        backupIDs = backupQueue(backup, &backupCueOffset);
        const QDateTime restart =
            QDateTime::fromSecsSinceEpoch(killedAtMs / 1000 + 1 + kRestartGapSeconds);
        restartMs = restart.toMSecsSinceEpoch();
        say(QStringLiteral("killed at %1; run 2 from %2")
                .arg(result.killedAt, restart.toString(Qt::ISODate)));
        const QString record2 = QDir(plan.workFolder).filePath(QStringLiteral("run-2.tsv"));
        Child second;
        const QString secondFailed = runChild(
            second, plan, home, {record2, restart, until, plan.factor}, 0, errors, progress);
        if (!secondFailed.isEmpty()) {
            result.faults << QStringLiteral("the restarted run ") + secondFailed;
            return result;
        }
        if (second.process.exitStatus() != QProcess::NormalExit || second.process.exitCode() != 0)
            result.faults << QStringLiteral("the restarted program ended with status %1")
                                 .arg(second.process.exitCode());
        runs.push_back(readRecord(record2));
    } else if (first.process.exitStatus() != QProcess::NormalExit ||
               first.process.exitCode() != 0) {
        result.faults
            << QStringLiteral("the program ended with status %1").arg(first.process.exitCode());
    }
    result.realSeconds = real.elapsed() / 1000.0;
    result.virtualSeconds = plan.seconds;

    // What each run found as it played.
    std::vector<RecordedPlay> plays;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const RunRecord& run = runs[i];
        if (!run.opened) result.faults << QStringLiteral("run %1 never opened").arg(i + 1);
        for (const QString& s : run.stuck) result.faults << QStringLiteral("stuck deck: ") + s;
        for (const QString& s : run.stalls) result.faults << QStringLiteral("stall: ") + s;
        for (const RecordedHour& h : run.hours)
            if (!h.saved)
                result.faults << QStringLiteral("the library save at %1 failed")
                                     .arg(QDateTime::fromMSecsSinceEpoch(h.ms).toString(
                                         Qt::ISODate));
        plays.insert(plays.end(), run.plays.begin(), run.plays.end());
        const qint64 runStart = i == 0 ? plan.start.toMSecsSinceEpoch() : restartMs;
        result.memory.push_back(memoryOf(run, runStart));
        const SoakResult::RunMemory& m = result.memory.back();
        if (m.hours >= 2 && !flat(m.baseline.rssKb, m.highest.rssKb))
            result.faults << QStringLiteral(
                                 "run %1: resident memory went from %2 kB at its second "
                                 "hour to %3..%4 kB (the heap's blocks in use from %5 to "
                                 "%6..%7 kB)")
                                 .arg(i + 1)
                                 .arg(m.baseline.rssKb)
                                 .arg(m.lowest.rssKb)
                                 .arg(m.highest.rssKb)
                                 .arg(m.baseline.heapKb)
                                 .arg(m.lowest.heapKb)
                                 .arg(m.highest.heapKb);
        if (m.hours >= 2 && !flatFiles(m.baseline.fds, m.highest.fds))
            result.faults << QStringLiteral(
                                 "run %1: open files went from %2 at its second hour to "
                                 "%3..%4")
                                 .arg(i + 1)
                                 .arg(m.baseline.fds)
                                 .arg(m.lowest.fds)
                                 .arg(m.highest.fds);
        if (m.highestWakesOverThreads > 0)
            result.faults << QStringLiteral(
                                 "run %1: %2 more wake-up descriptors than threads "
                                 "for an hour")
                                 .arg(i + 1)
                                 .arg(m.highestWakesOverThreads);
        if (m.highest.trackFds > kMostTrackFiles)
            result.faults << QStringLiteral(
                                 "run %1: %2 of the tracks' files stayed open for an "
                                 "hour")
                                 .arg(i + 1)
                                 .arg(m.highest.trackFds);
    }
    if (!runs.back().ended) result.faults << QStringLiteral("the last run did not reach its end");
    const std::vector<LoggedPlay> logged = loggedPlays(station.logsFolder());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const bool killedRun = result.killed && i == 0;
        const RunSpan span{i == 0 ? plan.start.toMSecsSinceEpoch() : restartMs,
                           killedRun ? killedAtMs : until.toMSecsSinceEpoch(), killedRun};
        checkPlaysLogged(result, runs[i].plays, logged, span);
    }
    checkSegues(result, plays);
    checkGaps(result, plays, restartMs);
    if (plays.empty()) result.faults << QStringLiteral("nothing went on air");

    // Across the kill: the queue as the backup held it, the library whole.
    if (result.killed) {
        const RunRecord& again = runs.back();
        result.restoredRows = static_cast<int>(again.openQueue.size());
        QHash<QString, QString> categoryOf;
        for (const StationTrack& t : station.tracks) categoryOf.insert(t.uniqueID, t.category);
        if (!sameQueue(again.openQueue, again.openCueOffset, backupIDs, backupCueOffset, categoryOf,
                       &result.rowsChangedByRules))
            result.faults << QStringLiteral(
                                 "the restarted program's queue (cue %1: %2) is not "
                                 "the backup's (cue %3: %4)")
                                 .arg(again.openCueOffset)
                                 .arg(again.openQueue.join(u' '))
                                 .arg(backupCueOffset)
                                 .arg(backupIDs.join(u' '));
        if (backupIDs.isEmpty()) result.faults << QStringLiteral("the backup held no queue");
        if (again.openRecords != plan.tracks || !again.openWhole)
            result.faults << QStringLiteral("the restarted program's library holds %1 records%2")
                                 .arg(again.openRecords)
                                 .arg(again.openWhole ? QString() : QStringLiteral(", not whole"));
        if (!again.plays.empty())
            result.restartToAirSeconds = (again.plays.front().ms - again.openMs) / 1000.0;
    }
    return result;
}

QString describe(const SoakResult& r) {
    QString text;
    auto line = [&](const QString& s) { text += s + u'\n'; };
    line(QStringLiteral("virtual time  %1 h in %2 s real: %3 times real time")
             .arg(r.virtualSeconds / 3600.0, 0, 'f', 1)
             .arg(r.realSeconds, 0, 'f', 0)
             .arg(r.factor(), 0, 'f', 0));
    line(QStringLiteral(
             "plays         %1 on air, %2 in the play logs, %3 not yet written at the kill")
             .arg(r.plays)
             .arg(r.logged)
             .arg(r.lostAtKill));
    line(QStringLiteral("segues        %1: error mean %2 ms (%3 ticks), worst %4 ms (%5 ticks), "
                        "%6 outside a tick")
             .arg(r.segues.count)
             .arg(r.segues.mean, 0, 'f', 2)
             .arg(r.segues.mean * 60 / 1000, 0, 'f', 3)
             .arg(r.segues.worst, 0, 'f', 2)
             .arg(r.segues.worst * 60 / 1000, 0, 'f', 3)
             .arg(r.seguesOutsideATick));
    line(QStringLiteral("re-cue waits  %1 segues waited for the idle deck to be cued again (an "
                        "event put a track next just before the point): mean %2 ms, worst %3 ms")
             .arg(r.cueWaits.count)
             .arg(r.cueWaits.mean, 0, 'f', 1)
             .arg(r.cueWaits.worst, 0, 'f', 1));
    for (std::size_t i = 0; i < r.memory.size(); ++i) {
        const SoakResult::RunMemory& m = r.memory[i];
        line(QStringLiteral("run %1 memory  hour 1: %2 kB, %3 fds; hour 2: %11 kB, %12 fds; end: "
                            "%4 kB, %5 fds; each later hour's lowest %6..%7 kB, %8..%9 fds "
                            "(and %13 tracks' files at most) over %10 hours; the heap's blocks "
                            "in use %14..%15 kB")
                 .arg(i + 1)
                 .arg(m.firstHour.rssKb)
                 .arg(m.firstHour.fds)
                 .arg(m.end.rssKb)
                 .arg(m.end.fds)
                 .arg(m.lowest.rssKb)
                 .arg(m.highest.rssKb)
                 .arg(m.lowest.fds)
                 .arg(m.highest.fds)
                 .arg(m.hours)
                 .arg(m.baseline.rssKb)
                 .arg(m.baseline.fds)
                 .arg(m.highest.trackFds)
                 .arg(m.lowest.heapKb)
                 .arg(m.highest.heapKb));
    }
    if (r.killed)
        line(QStringLiteral("kill -9       at %1; %2 rows restored from the backup (%3 changed by "
                            "the rules); on air again %4 s after the restarted program opened")
                 .arg(r.killedAt)
                 .arg(r.restoredRows)
                 .arg(r.rowsChangedByRules)
                 .arg(r.restartToAirSeconds, 0, 'f', 1));
    line(r.faults.isEmpty()
             ? QStringLiteral("every check passed")
             : QStringLiteral("faults:\n  ") + r.faults.join(QStringLiteral("\n  ")));
    return text;
}

}  // namespace soak

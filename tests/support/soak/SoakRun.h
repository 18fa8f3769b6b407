#pragma once
// The soak: a station's days played in accelerated time by the station program, killed with
// SIGKILL at a moment of the run and started again a virtual minute later, and what it did
// checked afterwards against its record, its play logs, its playlist backup and its
// library:
//
// - no hang (a run whose clock gives no virtual minute for ten minutes of real time is
//   killed), no stuck deck and no stall (the record's own findings, and no gap between plays
//   longer than the longest track but the restart's);
// - every play in the day logs once and in order (plays the deferred log writer still held
//   when the program was killed are counted apart);
// - every segue within one tick of its point in stream time, but those that waited for the
//   idle deck to be cued again because the next row changed just before the point (an
//   event's insert): those are counted apart, and must not wait longer than 2 s;
// - resident memory and open files flat after each run's first hour (its warming up): no
//   later hour's lowest reading (sampled each virtual minute) above the second hour's by
//   more than 5 %; the tracks' files the players hold are counted apart, and no hour's
//   lowest count of them is above the players' and readers' share; the threads' eventfds
//   too (a pool's worker holds one while it lives), never more than the threads;
// - after the kill: the queue restored as the playlist backup held it then (bar the tracks
//   the rules check of the opening replaced or removed), the library whole with every track,
//   and every hourly save done.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace soak {

struct RecordedPlay;

struct SoakPlan {
    QString stationProgram;  // kelvara-soak-station
    QString cacheFolder;     // the tracks, made once
    QString workFolder;      // the station's home and the records go here
    int tracks = 2000;
    QDateTime start;
    qint64 seconds = 7 * 86400;  // virtual
    qint64 killAfter = -1;       // virtual seconds after the start; below 0: none
    double factor = 0;           // the clock's pace limit (0: none)
    // A run whose clock gives no virtual minute for this long in real time is hung (0: never).
    int stillSeconds = 600;
};

struct Figures {
    double mean = 0, worst = 0, best = 0;  // segue error, ms
    int count = 0;
};

struct MemorySample {
    qint64 rssKb = 0;
    int fds = 0;        // but the tracks' files
    int trackFds = 0;   // the tracks' files the players and readers hold
    qint64 heapKb = 0;  // the allocator's blocks in use
};

struct SoakResult {
    QStringList faults;  // empty: every check passed
    double realSeconds = 0;
    qint64 virtualSeconds = 0;
    int plays = 0, logged = 0;
    int lostAtKill = 0;  // plays the log writer had not written when the program was killed
    Figures segues;      // all but the re-cue waits
    int seguesOutsideATick = 0;
    Figures cueWaits;  // segues that waited for the idle deck to be cued again
    struct RunMemory {
        MemorySample firstHour;                       // the start's reading
        MemorySample baseline, end, highest, lowest;  // from the second hour on
        int hours = 0;                                // from the second hour on
        int highestWakesOverThreads = -1000;          // eventfds less threads (a leak: above 0)
    };
    std::vector<RunMemory> memory;  // one per run
    bool killed = false;
    QString killedAt;
    int restoredRows = 0;
    int rowsChangedByRules = 0;       // of the restored queue, by the opening's rules check
    double restartToAirSeconds = -1;  // virtual, from the restarted program's opening
    double factor() const { return realSeconds > 0 ? virtualSeconds / realSeconds : 0; }
};

SoakResult runSoak(const SoakPlan& plan, const std::function<void(const QString&)>& progress);

// The figures and the faults, for people.
QString describe(const SoakResult& result);

// The restarted program's queue against the backup's (unique IDs, cue offsets): the same
// rows bar those the opening's rules check replaced by a track of the same category or
// removed, among the three after the cue; `changed` gets how many.
bool sameQueue(const QStringList& opened, int openedCue, const QStringList& backup, int backupCue,
               const QHash<QString, QString>& categoryOf, int* changed);

// The recorded segues against their points in stream time: each within a tick of its point,
// bar the waits for the idle deck's re-cue (counted apart, at most 2 s each). The figures
// and the faults go into `result`.
void checkSegues(SoakResult& result, const std::vector<RecordedPlay>& plays);

}  // namespace soak

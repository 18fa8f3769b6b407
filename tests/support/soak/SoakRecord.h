#pragma once
// What a station run of the soak writes down as it plays, one TAB-separated line each,
// written through at once (a run killed with SIGKILL keeps every line it wrote):
//
//   open   ms  cue-offset  queue-IDs(,)  records  whole     the program has opened
//   play   ms  unique-ID   first-frame   (segue error frames, or "-")   ("cue" when the segue
//          waited for the idle deck to be cued again)  (the clock's lapses of the second
//          before: time that went by while the main thread ran)         a track went on air
//   stuck  ms  unique-ID   text          a deck on air whose position stood still
//   stall  ms  text                      nothing on air, or a device that stopped
//   hour   ms  rss-kB      fds           saved(0/1, "-" when none was due: the program
//                                         was quitting)  highest-rss-kB  highest-fds
//          track-fds  highest-track-fds  wakes-over-threads  heap-kB (the allocator's blocks
//                            in use at the hour's end)
//                            (the hour's lowest and highest, sampled each minute; "fds" leaves
//                            out the tracks' files the players hold and the threads' eventfds,
//                            counted apart as so many more than the threads alive)
//   end    ms  real-seconds
//
// "ms" is the virtual time since the epoch; frames count the null device's output stream.
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace soak {

class RecordWriter {
  public:
    explicit RecordWriter(const QString& path);
    void line(const QStringList& fields);

  private:
    QFile file_;
};

struct RecordedPlay {
    qint64 ms = 0;
    QString uniqueID;
    qint64 firstFrame = 0;
    bool hasSegue = false;
    qint64 segueErrorFrames = 0;
    bool waitedForCue = false;
    QString lapses;
};

struct RecordedHour {
    qint64 ms = 0;
    qint64 rssKb = 0;  // the hour's lowest
    int fds = 0;
    bool saved = false;
    qint64 highestRssKb = 0;
    int highestFds = 0;
    int trackFds = 0;          // the hour's lowest count of the tracks' own files open
    int wakesOverThreads = 0;  // the hour's lowest count of eventfds less the threads alive
    qint64 heapKb = 0;         // the allocator's blocks in use at the hour's end
};

// One station run's lines.
struct RunRecord {
    bool opened = false;
    qint64 openMs = 0;
    int openCueOffset = 0;
    QStringList openQueue;
    qint64 openRecords = 0;
    bool openWhole = false;
    std::vector<RecordedPlay> plays;
    QStringList stuck, stalls;
    std::vector<RecordedHour> hours;
    bool ended = false;
    qint64 endMs = 0;
    qint64 lastMs = 0;  // the latest moment of any line
    double realSeconds = 0;
};

RunRecord readRecord(const QString& path);

}  // namespace soak

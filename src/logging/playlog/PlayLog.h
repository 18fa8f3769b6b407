#pragma once
// The play log of the run: a queue of event lines and played tracks, written to the day's
// log file "Log yyyy-MM-dd" in the Logs folder by one deferred run of the writer, 4 s after
// the last entry and never more than 10 s after the first one waiting, however steady the
// stream of entries. Nothing queued is lost: a run that cannot write keeps the queue for the
// next run, a log file that cannot be made is tried again at the next run (and reported),
// and the quit sequence writes what is still queued. Main thread, except writeLine.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "core/RepeatedFailure.h"
#include "logging/playlog/ComingUpPage.h"
#include "logging/playlog/NowPlayingOutputs.h"
#include "logging/playlog/PlayLogHost.h"

namespace platform {
struct WriteResult;
}

class PlayLog {
  public:
    // When the sound of a play started at the moment given went out of its output: that
    // moment, or a later one when the output stood still before the sound was heard; none
    // while the sound is still held there, or until that is known.
    using SoundOut = std::function<std::optional<QDateTime>(const QDateTime& started)>;

    struct Entry {
        QDateTime queuedAt;        // the line's time
        std::int64_t record = -1;  // a played record; -1 with `text` for an event line
        QString text;
        QStringList values;  // the record's line values, taken when it was queued
        QString artist;      // its plain artist then, for the recently-played list
        SoundOut soundOut;   // asked as the line is due, for a play whose output may stand
        bool isText() const { return record < 0 && values.isEmpty(); }
    };

    explicit PlayLog(const PlayLogClock& clock);
    ~PlayLog();
    PlayLog(const PlayLog&) = delete;
    PlayLog& operator=(const PlayLog&) = delete;

    // The run's log (made on first use with the system clock).
    static PlayLog& instance();

    // Queues an event line with the time of the call. Any thread: from another thread the
    // line reaches the queue through the main thread's event loop.
    void writeLine(const QString& text);
    // Queues a played record with its values as they are now (record 0 included), logged at
    // the moment it was heard: `heardAt`, or now when that is not given. `soundEnd`, above 0,
    // is where the track's sound ends in a file cut short: its length is logged as what plays.
    // With `soundOut`, the line waits for the play's sound to go out of its output and is
    // logged at the moment it did (the lines queued before that moment go ahead of it).
    void queueSong(std::int64_t record, const QDateTime& heardAt = {}, double soundEnd = 0,
                   SoundOut soundOut = {});
    // Something started playing: a record (0 and up) moves in its rotation and is queued;
    // a break (negative) writes the now-playing outputs' break texts at once.
    void logSong(std::int64_t record, const QDateTime& heardAt = {}, double soundEnd = 0,
                 SoundOut soundOut = {});
    // The file of the record playing stopped decoding at `soundEnd`: its play still queued
    // (the newest) gives the length heard. A line written already keeps what it gave.
    void soundStopped(std::int64_t record, double soundEnd);
    // The play of the record logged last was never heard (its file gave no sound from where
    // it started): its line, and its notice to the streaming servers, leave their queues while
    // they are still there. A line written already stays.
    void withdrawPlay(std::int64_t record);

    // Settles yesterday's and today's files, creating today's when it is missing, after the
    // archive pass. A failure is shown (a modal message at start-up, a report line later)
    // and tried again at the next writer run; logging is never switched off. Ends the quit
    // state of an earlier run, whose flushAtQuit had stopped the writer.
    void createLogFile();
    // The data folder changed: the next createLogFile starts as at start-up.
    void resetLogFiles();
    // The deferred writer: the timer's action.
    void saveAll();
    // The quit sequence: the timer stops and what is queued is written now.
    void flushAtQuit();
    // Runs `then` once the entries queued now are written and the now-playing outputs
    // rewritten after them (the writer's next run, also one that could not write the log),
    // or at once when no entry waits. A track's outputs are written seconds after it
    // started: what reads them for that track waits here. Dropped by the quit.
    void afterQueuedWrites(std::function<void()> then);

    bool writePending() const { return delay_.isActive(); }
    int remainingDelayMs() const { return delay_.remainingTime(); }
    const std::deque<Entry>& queue() const { return queue_; }
    const QString& logFile() const { return logFile_; }
    const QString& logFileYesterday() const { return logFileYesterday_; }
    QStringList& rulesLogData() { return rulesLogData_; }
    QStringList& rulesLogDataYesterday() { return rulesLogDataYesterday_; }
    NowPlayingOutputs& outputs() { return outputs_; }
    ComingUpPage& comingUp() { return comingUp_; }

    static constexpr int kDelayMs = 4000;
    static constexpr int kMaxWaitMs = 10000;
    static constexpr int kRetryMs = 60000;
    // How often a line waiting for its play's sound to go out asks again.
    static constexpr int kSoundOutRetryMs = 1000;

  private:
    void enqueue(Entry entry);
    void restartDelay();
    bool settleFiles();  // false after a failure (already reported)
    void keepDayFileOwn();
    void fail(const QString& sentence);
    bool writeQueue(std::int64_t& lastLogged, platform::WriteResult& why);
    bool settleFront();
    QString writeFailure(const platform::WriteResult& why) const;
    bool settleOrTell(const QString& failure);
    void tellWriteFailure(const QString& line, const RepeatedFailure::Try& found);
    void tellWrittenAgain();
    void stampLastPlay(const Entry& entry);
    void writeOutputs(std::int64_t lastLogged);

    const PlayLogClock& clock_;
    NowPlayingOutputs outputs_;
    ComingUpPage comingUp_;
    std::deque<Entry> queue_;
    QTimer delay_;
    QDateTime firstWaitingAt_;  // when the oldest entry not yet written was queued
    QString logFile_;
    QString logFileYesterday_;
    QStringList rulesLogData_;
    QStringList rulesLogDataYesterday_;
    // Told once per cause: the day's file that cannot be found or made, and the entries that
    // cannot be written.
    RepeatedFailure folderFailures_, writeFailures_;
    // A failure of either was told: the next write that goes through says the log is written
    // again, so that the operator knows the trouble is over.
    bool troubleTold_ = false;
    QStringList troubleNotices_;  // the notices of the trouble told, withdrawn at its end
    bool quitting_ = false;
    bool waitsForSound_ = false;  // the last run stopped at a play whose sound was held
    std::vector<std::function<void()>> afterWrites_;
};

// The module's entry points, on the run's log.
namespace Logging {
inline void writeLine(const QString& text) { PlayLog::instance().writeLine(text); }
inline void createLogFile() { PlayLog::instance().createLogFile(); }
}  // namespace Logging

#pragma once
// Following a data folder that a file-sharing service keeps in step between several
// computers. Each tick of the main window's sync timer (after the playlist backup reload)
// does, in order:
// - the category log replay: when "Library/Changelogs/Category.log" inside a synchronised
//   folder changed since this machine last wrote or replayed it, every line of it (new
//   categories, unique ID, path) is applied to the library, so a category change made on one
//   computer reaches the others; the other copies of the log the service left are removed;
// - the conflicted-copy sweep: every 300th tick, the duplicates the service leaves beside a
//   file two computers changed at once ("conflicted copy" in the name) are deleted from the
//   data folder's main folders, at most 200 a folder a sweep;
// - the nightly save: once a day, at a time of night drawn at random, the library is saved
//   when automatic saving is on.
// Nothing runs for a data folder without "Library/Changelogs". Main thread.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class zuDb;

// What a replay asks of the window side: the shared progress window hidden and the track
// lists refilled or redrawn.
class SharedFolderSyncWindow {
  public:
    virtual ~SharedFolderSyncWindow() = default;
    virtual void hideImportProgress() = 0;
    virtual void refreshTrackLists() = 0;
};

class SharedFolderSync {
  public:
    static constexpr int kTicksPerSweep = 300;
    static constexpr int kMaxDeletedPerFolder = 200;

    // One tick for the data folder `dataFolder` (its play-log folder `logsFolder`).
    void tick(zuDb& db, SharedFolderSyncWindow& window, const QString& dataFolder,
              const QString& logsFolder);

    // The replay alone: applies every line of the log to the library. False when it could
    // not be read.
    static bool replayCategoryLog(zuDb& db, const QString& logPath);
    // Deletes the entries directly in `folder` whose names hold "conflicted copy", at most
    // kMaxDeletedPerFolder; returns how many went.
    static int sweepConflictedCopies(const QString& folder);

    std::optional<QDateTime> nextTime() const { return nextTime_; }
    int checkCount() const { return checkCount_; }

  private:
    void replayIfChanged(zuDb& db, SharedFolderSyncWindow& window, const QString& changelogs);
    void sweepIfDue(const QString& dataFolder, const QString& logsFolder);
    void nightlySave(zuDb& db);

    QStringList locations_;
    int checkCount_ = 0;
    std::optional<QDateTime> nextTime_;
    int lastDay_ = 0;
};

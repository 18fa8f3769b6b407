#pragma once
// Play counts from the play logs: every daily log ("Log ..." without "(") in the Logs folder
// and its "Archived Logs" folder is read, each line resolved to a library record, and every
// record's play count becomes the number of lines resolved to it; a record without a
// last-played text gets its latest play. A day's log found in both folders is read once (the
// Logs folder's copy). The scan reads in slices of lines so that its caller can let the
// program run between them; nothing is written until the scan has read every file. The plays
// are kept by record index, each with what named the record when it was counted (its unique
// ID, else its file), so that a library reloaded or renumbered between two slices is noticed
// before anything is written, and the scan is then made again.
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class PlayCountLibrary {
  public:
    using Index = std::int64_t;
    virtual ~PlayCountLibrary() = default;
    // Record slots 1..recordCount (asked afresh: the library may change between slices).
    virtual Index recordCount() const = 0;
    // What names the record across reloads (its unique ID, else its file); empty for none.
    virtual QString key(Index record) const = 0;
    virtual QString lastPlay(Index record) const = 0;
    // The existing record a log line names (never imports or creates one); below 1 for none.
    virtual Index resolve(const QString& titleArtist, const QString& path,
                          const QString& uniqueID) = 0;
    virtual void setPlaycount(Index record, const QString& count) = 0;
    virtual void setLastPlay(Index record, const QString& text) = 0;
};

class PlayCountScan {
  public:
    using Index = std::int64_t;

    PlayCountScan(QStringList files, PlayCountLibrary& library);
    ~PlayCountScan();

    // The log files of the Logs folder and then of its "Archived Logs" folder, in name order;
    // empty when the folder is not set or missing.
    static QStringList logFiles(const QString& logsFolder);
    // The time of a play from a line's date and time fields ("2024-03-15", "13:05:09" or
    // "1:05:09 PM"); none when the date does not read.
    static std::optional<QDateTime> playTime(const QString& date, const QString& time);

    // Reads up to `lines` more lines of one file (a slice ends where its file ends); false
    // once every file is read.
    bool step(int lines);
    // Forgets what was counted and starts again at the first file.
    void restart();
    // Every counted index still holds the record it was counted for.
    bool countsStillFit() const;
    int fileCount() const { return static_cast<int>(files_.size()); }
    int filesBegun() const { return next_; }
    // Writes the play counts of every record the library holds now (0 for none) and the
    // latest plays found for records without a last-played text when the run began, in the
    // system's short date and time form.
    void write();

    int tally(Index record) const;

  private:
    bool openNext();
    void readLine(const QString& line);
    void noteLastPlays();
    bool hadLastPlay(Index record) const;

    struct Plays {
        QString key;  // what named the record when its first line was counted
        int count = 0;
        std::optional<QDateTime> latest;
    };

    QStringList files_;
    PlayCountLibrary& library_;
    int next_ = 0;
    std::unique_ptr<QFile> file_;
    std::unique_ptr<QTextStream> stream_;
    QHash<Index, Plays> plays_;      // by record index
    std::vector<bool> hadLastPlay_;  // by record index, as the run began
};

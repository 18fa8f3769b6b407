#pragma once
// The plays of one track read from the daily play logs (the Logs folder, then its "Archived
// Logs"): one row per date with the plays of each hour. A log line is a play of the track
// when its title and artist, its location or its unique ID equal the track's, letter case
// ignored; a key the track does not have (an empty location or ID) matches nothing, so
// streams and event lines give no phantom plays. The logs are only read.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace playhistory {

struct TrackKeys {
    QString title;
    QString artist;
    QString path;
    QString uniqueID;
};

struct HistoryRow {
    QString dateText;  // the short date, or the log's date field when it reads as no date
    QString sortKey;   // "YYYY-MM-DD", or the log's date field
    std::array<int, 24> plays{};
};

// The files named "Log ..." (no "(") of the Logs folder, then of its "Archived Logs".
QStringList logFiles(const QString& logsFolder);

// The hour of a log time: "21:15:00" 21, "12:05:00 AM" 0, "1:00:00 PM" 13; -1 for none.
int hourOf(const QString& time);

// The cell text of a count: empty for 0, ➊ to ➓ and ⓫ to ⓴ for 1 to 20, else digits.
QString playsGlyph(int count);

class PlayHistoryScan {
  public:
    // Called every 50 lines over the whole scan; false cancels.
    using Progress = std::function<bool()>;

    explicit PlayHistoryScan(TrackKeys keys) : keys_(std::move(keys)) {}
    // Reads the files in order; false when cancelled.
    bool read(const QStringList& files, const Progress& progress);
    // The rows, newest date first.
    std::vector<HistoryRow> rows() const;
    int total() const { return total_; }
    // One play at that date and hour (also the sample data's way in).
    void addPlay(const QString& dateText, const QString& sortKey, int hour);

  private:
    bool matches(const QStringList& fields) const;

    TrackKeys keys_;
    std::vector<HistoryRow> rows_;
    int total_ = 0;
    long lines_ = 0;
};

}  // namespace playhistory

#pragma once
// The sub-tracks of a recording with a ".cue" sheet beside it: `parse` reads the sheet's
// TRACK blocks (title, performer, start), and `follow` tells, as the play position moves,
// which sub-track has just been entered and so is to be logged as a play of its own. Field
// names are matched without letter case. Main thread.
#include <QMap>
#include <QString>
#include <optional>
#include <vector>

namespace cuesheet {

// One TRACK block: field name (lower case) to value; "seconds" is the start in the file.
using Entry = QMap<QString, QString>;

// The text with its line ends, curly quotes, tabs and indented TRACK lines made plain, and
// a line end put in front.
QString normalised(const QString& text);
// The block's fields, the start worked out from its INDEX.
Entry entryOf(const QString& block);

// A sub-track to log: its texts and its length in seconds.
struct SubTrack {
    QString title, artist, album;
    double seconds = 0;
    double length = 0;
};

// The now-playing line of a sub-track: "title - artist - album" without the empty parts'
// dashes at the end or a doubled one in the middle.
QString nowPlayingLine(const QString& title, const QString& artist, const QString& album);

class Follower {
  public:
    // Reads a sheet into the list. Nothing when the text is empty (the list stays), false
    // when it holds no TRACK block, and nothing either when a block has no start (the new
    // entries stay unsorted and the caller keeps what it knew); else true.
    std::optional<bool> parse(const QString& text);
    // The sub-tracks that `position` has just entered, the end of the last one being the
    // deck's segue point. Each is given once until the position enters another.
    std::vector<SubTrack> follow(double position, double segue);
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
    qsizetype lastUbound_ = 0;
    QString lastTitle_;
    long long lastSecs_ = 0;
};

}  // namespace cuesheet

#pragma once
// The text of the playlist backup file: the play queue as a playlist file of the program's
// own format, restricted to the lines the backup needs. Pure text, no files and no library:
// the caller gives each record's line and resolves the lines read back.
//
// Lines, each ended by one line feed: the header; one line per row (a track line, ":break"
// or ":marker " and the label), each row with meta text followed by ":meta " and that text
// percent-encoded; ":cueoffset n"; ":filename name" and ":load name" when not empty. A
// reader that does not know ":meta" passes over it, as over every unknown directive. Written
// for a restart, a queue with no row below the cue is an empty text (no header, no rows, no
// directives).
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace playlistbackup {

using Index = std::int64_t;

// One row of the play queue: its record number (above 0 a track, -1 a break, -3 a marker)
// and its meta text (key TAB value CR lines; for a marker row, its label).
struct Row {
    Index record = 0;
    QString meta;
};

// The play queue as the backup keeps it.
struct Playlist {
    std::vector<Row> rows;
    int cueOffset = 0;
    QString playlistName;
    QString loadNext;
};

// What the writer asks of the library: the header and the line of one record, without the
// line feed. The compact form's are "UniqueID" TAB and the unique ID TAB.
struct TrackLines {
    QByteArray header;
    std::function<QByteArray(Index record)> line;
};

// The file's text. `started`: the playlist runs, so its row on air is written as the cued
// row again (cue offset less one, never below 0). Empty when no row is below the cue.
QByteArray write(const Playlist& playlist, bool started, const TrackLines& lines);
// The text of the queue as it stands, for a program that goes on playing it: every row, a
// queue run out included, and the cue where it is.
QByteArray writeAsItStands(const Playlist& playlist, const TrackLines& lines);

// A line of the file read back: a track line (its unique ID and location, when the header
// names them or the line has their default columns), a break or a marker, with the meta of
// the ":meta" line after it.
struct Entry {
    enum class Kind { Track, Break, Marker } kind = Kind::Track;
    QString uniqueID;
    QString location;
    QString meta;
};

struct Read {
    std::vector<Entry> entries;
    int cueOffset = 0;
    QString playlistName;
    QString loadNext;
    // Lines that are neither a directive nor a row of the file's form (as many fields as its
    // header; a compact row is the unique ID and its TAB, a full row 25 fields): damage,
    // which is no row and moves no cue.
    int damagedLines = 0;
    // The ":cueoffset" line was read. The writer ends every file that holds rows with one, so
    // rows without it are a file cut short, whose cue is not known.
    bool cueOffsetRead = false;
    bool damaged() const { return damagedLines > 0 || (!entries.empty() && !cueOffsetRead); }
};

Read read(const QByteArray& text);

// The rows still to play of `queue` that are priority rows (meta "priority" = "\U0001F6A9"),
// top to bottom.
std::vector<Row> priorityRows(const Playlist& queue);
// Puts `kept` back at the top of the rows still to play of `restored`, in their order; a row
// of `restored` still to play that is the same row (record and meta) is the file's copy of
// one of them and goes, so that no priority row stands twice.
void placePriorityRows(Playlist& restored, const std::vector<Row>& kept);

// A name or label as one line: carriage returns and line feeds become spaces.
QString oneLine(const QString& text);

}  // namespace playlistbackup

#pragma once
// The schedule file: a playlist file of the program's own format in the "Playlists" folder.
// The header line, then one line per row (":cat NAME" for a category, the track's line, or
// the literal line itself), then the end-of-schedule choice: ":load NAME" to load another
// playlist when the schedule has played out, ":load" alone to play it again. UTF-8 without a
// byte-order mark, LF after every line; replaced whole when saved.
//
// Reading takes every playlist encoding the line reader knows (UTF-8, 8-bit, UTF-16 with a
// mark) and never fails on a line: unknown directives are kept as literal rows, anything
// else is a track row, written back as it was read.
#include <QByteArray>
#include <QString>
#include <functional>

#include "library/playlistfile/PlaylistFileWriter.h"
#include "library/schedule/ScheduleRow.h"

// What happens when the schedule has played out: at most one of the two.
struct ScheduleEnding {
    bool loop = false;
    bool autoload = false;
    QString autoloadPlaylist;  // a playlist of the "Playlists" folder, by its display name
};

struct ScheduleFileContents {
    bool opened = false;
    QString error;  // the reader's message when the file could not be read
    ScheduleRows rows;
    ScheduleEnding ending;
};

namespace ScheduleFile {

// The file's bytes; `headerLine` is the playlist format's header (without its line end).
QByteArray bytes(const QByteArray& headerLine, const ScheduleRows& rows,
                 const ScheduleEnding& ending);
// Writes the bytes in place of `path` at once (mode 0644).
PlaylistSaveResult save(const QString& path, const QByteArray& bytes);

// What the reader calls while it reads: once the file is open, and after every 100th line
// (so that a long schedule keeps the program's playback served).
struct ReadPace {
    std::function<void()> opened;
    std::function<void()> everyHundredLines;
};

// Reads a schedule file. `playlistsFolder` is where ":load NAME" must name a file; a name
// that is not there (or would leave the folder), blanks, or the schedule's own name read as
// the loop choice.
ScheduleFileContents read(const QString& path, const QString& playlistsFolder,
                          const ReadPace& pace = {});
// The same over bytes; `fileName` is the schedule's own file name.
ScheduleFileContents readBytes(const QByteArray& bytes, const QString& fileName,
                               const QString& playlistsFolder);

}  // namespace ScheduleFile

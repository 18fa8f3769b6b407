#pragma once
// Renaming a track's media file after its title and artist when it is saved: the new name in
// the chosen format, the numbered names tried when it is taken, the extension carried over,
// and the cue sheet beside the file renamed with it. A rename never replaces another file
// (platform/files/FileRenaming.h) and names are compared exactly: on Linux two names that
// differ by letter case are two files. Names stay within the 255 bytes a Linux file name may
// have. Main thread (it touches the file system the save works on).
#include <QFileInfo>
#include <QString>
#include <cstdint>

namespace renameonsave {

// The file-name formats of setting 3087.
enum class NameFormat { TitleOnly = 0, TitleArtist = 1, ArtistTitle = 2 };
NameFormat nameFormatOf(std::int64_t setting);

// The base name: the title alone (first 240 characters) when both artist fields are empty or
// the format is Title Only, else "title - artist" or "artist - title" with each part cut to
// 120 characters; the full artist is the artist field, a blank and the last-name field,
// trimmed at the end. Then cut to 255 characters, ":" made "-" and "/" made ":" (a "/"
// cannot stand in a file name). Control characters become blanks and a leading "." or "-"
// becomes "_", so the name is never hidden nor read as an option.
QString baseName(const QString& title, const QString& artist, const QString& artistLast,
                 NameFormat format);

// The candidate for try n (0: the base name; 1..99: its first 250 characters followed by n),
// with the current file's extension of three or four letters carried over, cut so that it
// fits 255 bytes of UTF-8 at a character boundary.
QString candidate(const QString& base, int n, const QString& currentName);

struct Result {
    bool renamed = false;     // the file has a new name (false also when it kept its own)
    bool failed = false;      // no candidate could be taken: nothing was renamed
    QFileInfo file;           // the file under its name now
    QString cueSheetProblem;  // a cue sheet that could not follow (the file was renamed)
};

// Renames `file` to the first candidate that is free (or is its own name already), then the
// cue sheet beside it ("name.cue", else "name.ext.cue"). The media file goes first: a cue
// sheet is only renamed once its file carries the new name.
Result renameAfterTitle(const QFileInfo& file, const QString& base);

inline constexpr int kMostNumbered = 99;

}  // namespace renameonsave

#pragma once
// The directive lines of a playlist (":cat", ":load", ":loop", ":cueoffset", ":filename",
// ":break", ":marker"), recognised from an entry: keyword by prefix, letter case ignored,
// the argument at the keyword's fixed offset and ending at the first TAB.
#include <QString>
#include <optional>

#include "library/playlistfile/zuMetadataItem.h"

struct PlaylistDirective {
    enum class Kind { Category, Load, Loop, CueOffset, FileName, Break, Marker, Other };
    Kind kind = Kind::Other;
    QString argument;
};

// True for an entry that is a directive: its title begins with ":" and it has no path and
// no unique ID.
bool isDirectiveItem(const zuMetadataItem& item);
// The directive of such an entry; none when its text is one character or shorter.
std::optional<PlaylistDirective> readDirective(const QString& title);
// ":cueoffset"'s argument as a row count: its whole-number part, 0 for no number, never
// below 0. (The end of the load holds it to the rows the list then has.)
int cueOffsetRows(const QString& argument);

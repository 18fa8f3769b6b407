#pragma once
// What a playlist load carries between its parts: where the rows go and how, the rows the
// job hands over, and how the job ended.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "library/playlistfile/zuMetadataItem.h"

enum class PlaylistDestination : std::int64_t {
    toRequests = 0,
    toPlaylist = 1,
    toPreview = 2,
    toAmbient = 3,
};

struct PlaylistLoadOptions {
    PlaylistDestination destination = PlaylistDestination::toPlaylist;
    bool clearList = false;
    // Playlist only: the new rows go straight after the cue point, before those waiting.
    bool insertAtTop = false;
    bool randomize = false;
    // Given to every row added to the playlist (empty key: none).
    QString useMetaKey, useMetaValue;
    // No "Opened Playlist" line in the play log (the start-up restore of the backup).
    bool doNotLog = false;
};

// One load: the playlist's entries (a copy the job owns) and its name.
struct PlaylistLoadRequest {
    PlaylistLoadOptions options;
    QString playlistName;  // the previewed playlist's name ("" for none)
    std::vector<zuMetadataItem> items;
};

// One row the job made from an entry.
struct PlaylistLoadRow {
    // Unresolved: an entry that matched no track, with its item (the ambient list's loads).
    enum class Kind {
        Track,
        Break,
        Marker,
        Category,
        NextPlaylist,
        CueOffset,
        FileName,
        Unresolved
    };
    Kind kind = Kind::Track;
    std::int64_t record = 0;  // Track
    QString text;             // marker text, category or playlist name, file name
    int number = 0;           // CueOffset
    // Track: the entry of a record the load created, whose fields it fills (held apart, so
    // that rows stay small: most name records the library had).
    std::shared_ptr<const zuMetadataItem> item;
    bool stream = false;  // Track: the entry's path is a stream's address
};

// An entry's path names a stream: "://" begins within its first six characters and it is no
// "file" address.
bool namesStream(const QString& path);

struct PlaylistLoadEnd {
    enum class Outcome { Done, Failed, Cancelled };
    Outcome outcome = Outcome::Done;
    QString error;
    QStringList badlines;  // entries that matched no track, as "title / artist"
    QStringList badCloud;  // entries of tracks only in an online library
};

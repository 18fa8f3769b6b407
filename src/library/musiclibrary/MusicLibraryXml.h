#pragma once
// The playlists and tracks of a music library exported as an XML property list: the rows of
// its playlists tree (top level and the children of a folder) and the entries of one
// playlist, ready for a playlist load.
#include <QDateTime>
#include <QString>
#include <atomic>
#include <functional>
#include <vector>

#include "library/musiclibrary/PropertyList.h"
#include "library/playlistfile/zuMetadataItem.h"

struct MusicPlaylistRow {
    QString name;
    QString id;        // "Playlist Persistent ID"
    QString parentId;  // "Parent Persistent ID" (children only)
    bool folder = false;
};

// One playlist's tracks. The unique IDs are made on the main thread when records are created,
// so the reader hands over the date each track was added in step with the entries (invalid:
// the key was absent).
struct MusicPlaylistTracks {
    std::vector<zuMetadataItem> items;
    std::vector<QDateTime> added;
};

namespace MusicLibraryXml {

// True when the library holds its array of playlists.
bool hasPlaylists(const PlistValue& library);
// The top level of the tree, in file order, without the library's built-in playlists: the
// save window (`hideAllBuiltIn`) leaves out every one of them, the open playlists pane keeps
// the music, video, podcast and purchase lists.
std::vector<MusicPlaylistRow> topLevel(const PlistValue& library, bool hideAllBuiltIn = false);
// The playlists whose parent is the folder `folderId`, in file order. Throws when a child
// lacks its name or ID.
std::vector<MusicPlaylistRow> children(const PlistValue& library, const QString& folderId);
// The entries of every playlist with that persistent ID; podcast episodes that only stream
// are skipped, as are tracks without "Track Type" or "Name". `cancel` stops the walk between
// tracks. `beforeEachItem` runs before each item of a matching playlist (its caller times the
// read there). Throws when a value has the wrong type.
MusicPlaylistTracks tracks(const PlistValue& library, const QString& playlistId,
                           const std::atomic<bool>* cancel = nullptr,
                           const std::function<void()>& beforeEachItem = {});
// The location rule: a ".movpkg/" package is its folder, a track only in the cloud "cloud".
QString trackPath(const QString& location, const QString& trackType);

}  // namespace MusicLibraryXml

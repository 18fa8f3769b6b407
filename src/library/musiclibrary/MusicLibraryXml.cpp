/*
 * Turns a parsed library tree into playlist rows and track entries. It keeps no state of its own:
 * each call walks the "Playlists" array afresh, and folders are linked to their contents only by
 * persistent ID, so a tree is built by calling topLevel and then children with a folder row's ID.
 * For one playlist, tracks goes from its items through "Track ID" to the shared "Tracks" table and
 * converts what it finds there. The results are copies, independent of the tree.
 */
#include "library/musiclibrary/MusicLibraryXml.h"

#include <QStringList>
#include <cmath>
#include <stdexcept>

namespace {

// An absent key and an empty text look the same here; code that must tell them apart calls find
// itself.
QString textOf(const PlistValue& dict, const char* key) {
    const PlistValue* v = dict.find(QLatin1String(key));
    return v ? v->toString() : QString();
}

// An absent key counts as false.
bool flagOf(const PlistValue& dict, const char* key) {
    const PlistValue* v = dict.find(QLatin1String(key));
    return v && v->toBool();
}

// The built-in playlists left out of the tree: by name (the save window hides every
// built-in one, the open playlists pane keeps the music, video and purchase lists) and by
// kind (66 and 67 always, 65 in the save window). The master playlist is "Library".
bool isHiddenTopLevel(const PlistValue& playlist, const QString& name, bool hideAllBuiltIn) {
    // Names match as a whole and without regard to case, so "books" is hidden but "Books 2" is
    // not. "iTunes U" is spelled with a no-break space, and an ordinary space would not match it.
    static const QStringList hiddenForOpen =
        QString::fromUtf8(
            "Library,Movies,TV Shows,Rentals,iTunes\u00A0U,"
            "Audiobooks,Books,PDFs,Apps,Tones,Genius,Party Shuffle")
            .split(u',');
    static const QStringList hiddenForSave =
        QString::fromUtf8(
            "Library,Music,Music Videos,Rentals,Movies,Home Videos,TV Shows,"
            "Podcasts,iTunes\u00A0U,Audiobooks,Books,PDFs,Apps,Tones,Purchased,"
            "Purchased Music,Genius,Party Shuffle")
            .split(u',');
    if (flagOf(playlist, "Master")) return true;
    if ((hideAllBuiltIn ? hiddenForSave : hiddenForOpen).contains(name, Qt::CaseInsensitive))
        return true;
    if (const PlistValue* kind = playlist.find(QStringLiteral("Distinguished Kind"))) {
        const std::int64_t k = kind->toInteger();
        // Kind 65 shows in the open pane and is hidden in the save window, whatever the playlist
        // is called; this also works where the name is not one of the listed ones.
        if (k == 66 || k == 67 || (k == 65 && hideAllBuiltIn)) return true;
    }
    return false;
}

MusicPlaylistRow rowOf(const PlistValue& playlist) {
    MusicPlaylistRow row;
    row.name = textOf(playlist, "Name");
    row.id = textOf(playlist, "Playlist Persistent ID");
    row.parentId = textOf(playlist, "Parent Persistent ID");
    row.folder = flagOf(playlist, "Folder");
    return row;
}

// Returns a pointer into `library`, valid only as long as that tree lives. A "Playlists" value
// that is not an array is treated as absent.
const PlistValue* playlistsOf(const PlistValue& library) {
    const PlistValue* playlists = library.find(QStringLiteral("Playlists"));
    return playlists && playlists->isArray() ? playlists : nullptr;
}

// Fills one entry from a track's dictionary. Missing texts become empty, while missing numbers
// leave the item's own defaults. `added` is written only when the key is present, so the caller
// must pass an invalid date to recognise its absence.
zuMetadataItem itemOf(const PlistValue& track, QDateTime* added) {
    zuMetadataItem item;
    item.title = textOf(track, "Name");
    item.artist = textOf(track, "Artist");
    item.path = MusicLibraryXml::trackPath(textOf(track, "Location"), textOf(track, "Track Type"));
    item.album = textOf(track, "Album");
    item.category = textOf(track, "Genre");
    item.notes = textOf(track, "Comments");
    item.composer = textOf(track, "Composer");
    if (const PlistValue* v = track.find(QStringLiteral("Play Count")))
        item.playCount = v->toInteger();
    if (const PlistValue* v = track.find(QStringLiteral("Rating")))
        item.popularity = QString::number(std::lround(static_cast<double>(v->toInteger()) / 20.0));
    if (const PlistValue* v = track.find(QStringLiteral("BPM")))
        item.bpm = QString::number(v->toInteger());
    if (const PlistValue* v = track.find(QStringLiteral("Year")))
        item.year = QString::number(v->toInteger());
    if (const PlistValue* v = track.find(QStringLiteral("Date Added")))
        *added = v->toDate().toLocalTime();
    return item;
}

}  // namespace

namespace MusicLibraryXml {

bool hasPlaylists(const PlistValue& library) { return playlistsOf(library) != nullptr; }

std::vector<MusicPlaylistRow> topLevel(const PlistValue& library, bool hideAllBuiltIn) {
    std::vector<MusicPlaylistRow> rows;
    const PlistValue* playlists = playlistsOf(library);
    if (!playlists) return rows;
    for (const PlistValue& playlist : playlists->items()) {
        if (!playlist.isDict()) continue;
        MusicPlaylistRow row = rowOf(playlist);
        // The hidden names apply to this level only. A playlist called "Movies" inside a folder is
        // still listed by children.
        if (!row.parentId.isEmpty() || isHiddenTopLevel(playlist, row.name, hideAllBuiltIn))
            continue;
        row.parentId.clear();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<MusicPlaylistRow> children(const PlistValue& library, const QString& folderId) {
    std::vector<MusicPlaylistRow> rows;
    const PlistValue* playlists = playlistsOf(library);
    // An empty ID must stop here: top-level playlists have no parent, which reads as empty text,
    // so all of them would match.
    if (!playlists || folderId.isEmpty()) return rows;
    for (const PlistValue& playlist : playlists->items()) {
        if (!playlist.isDict()) continue;
        if (textOf(playlist, "Parent Persistent ID") != folderId) continue;
        // Tested with find because rowOf would turn a missing key into empty text unnoticed. One
        // such child fails the whole call, and the rows gathered so far are lost.
        if (!playlist.find(QStringLiteral("Name")) ||
            !playlist.find(QStringLiteral("Playlist Persistent ID")))
            throw std::runtime_error("a playlist of the folder has no name or ID");
        rows.push_back(rowOf(playlist));
    }
    return rows;
}

MusicPlaylistTracks tracks(const PlistValue& library, const QString& playlistId,
                           const std::atomic<bool>* cancel,
                           const std::function<void()>& beforeEachItem) {
    MusicPlaylistTracks out;
    const PlistValue* playlists = playlistsOf(library);
    if (!playlists) return out;
    const PlistValue* trackTable = library.find(QStringLiteral("Tracks"));
    for (const PlistValue& playlist : playlists->items()) {
        if (!playlist.isDict()) continue;
        const PlistValue* id = playlist.find(QStringLiteral("Playlist Persistent ID"));
        // The key must exist, so a playlist without an ID is not matched even by an empty
        // `playlistId`. The loop goes on after a match, and further playlists with the same ID add
        // their entries behind.
        if (!id || id->toString() != playlistId) continue;
        const PlistValue* entries = playlist.find(QStringLiteral("Playlist Items"));
        if (!entries) continue;
        for (const PlistValue& entry : entries->items()) {
            // A cancelled walk returns the entries read so far, so the caller must check its own
            // flag to know that the list is incomplete. Relaxed order is enough because the flag
            // carries no other data.
            if (cancel && cancel->load(std::memory_order_relaxed)) return out;
            // Runs before the tests below, so it also counts items that are then skipped.
            if (beforeEachItem) beforeEachItem();
            const PlistValue* trackId = entry.find(QStringLiteral("Track ID"));
            if (!trackId) continue;
            // Checked only once an item needs the table: an empty playlist in a library without
            // tracks gives an empty result instead of an error.
            if (!trackTable || !trackTable->isDict())
                throw std::runtime_error("the library has no track table");
            // The table's keys are texts, so track 1234 is found under "1234". An item whose track
            // is not in the table is skipped.
            const PlistValue* track = trackTable->find(QString::number(trackId->toInteger()));
            if (!track) continue;
            const PlistValue* type = track->find(QStringLiteral("Track Type"));
            if (!type || !track->find(QStringLiteral("Name"))) continue;
            if (flagOf(*track, "Podcast") && type->toString() == QLatin1String("URL")) continue;
            // Declared anew for each track, so a date cannot carry over to a following track that
            // has none.
            QDateTime added;
            out.items.push_back(itemOf(*track, &added));
            // Pushed for each item, even when invalid, so that `added[i]` belongs to `items[i]`.
            out.added.push_back(added);
        }
    }
    return out;
}

QString trackPath(const QString& location, const QString& trackType) {
    static const QString package = QStringLiteral(".movpkg/");
    if (location.endsWith(package)) return location.left(location.indexOf(package)) + ".movpkg";
    if (trackType == QLatin1String("Remote")) return QStringLiteral("cloud");
    return location;
}

}  // namespace MusicLibraryXml

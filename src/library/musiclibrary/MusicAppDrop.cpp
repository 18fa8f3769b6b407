/*
 * Turns a dragged property list into library records in two passes. The first walks the playlists
 * for track IDs and looks each one up in the track table to get a local path; the second resolves
 * the paths one by one against the library. The costly refresh waits until all files are done, and
 * runs only if the record count grew.
 */
#include "library/musiclibrary/MusicAppDrop.h"

#include <QUrl>

#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "library/musiclibrary/PropertyList.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/zuDb.h"
#include "platform/Seam.h"

namespace musiclibrary {

namespace {

// Accepts null, so the result of a lookup can be tested for presence and type in one step.
bool isType(const PlistValue* value, PlistValue::Type type) {
    return value && value->type() == type;
}

// Keeps playlist order and repeats. An entry of an unexpected shape is passed over without ending
// the walk.
std::vector<std::int64_t> trackIds(const PlistValue& top) {
    std::vector<std::int64_t> ids;
    const PlistValue* playlists = top.find(QStringLiteral("Playlists"));
    if (!isType(playlists, PlistValue::Type::Array)) return ids;
    for (const PlistValue& playlist : playlists->items()) {
        const PlistValue* items = playlist.find(QStringLiteral("Playlist Items"));
        if (!isType(items, PlistValue::Type::Array)) continue;
        for (const PlistValue& item : items->items()) {
            const PlistValue* id = item.find(QStringLiteral("Track ID"));
            if (isType(id, PlistValue::Type::Integer)) ids.push_back(id->toInteger());
        }
    }
    return ids;
}

}  // namespace

QStringList droppedFiles(const QByteArray& data) {
    QStringList files;
    const PlistDocument doc = PropertyList::parse(data);
    if (!doc.root || !doc.root->isDict()) return files;
    const PlistValue* tracks = doc.root->find(QStringLiteral("Tracks"));
    if (!isType(tracks, PlistValue::Type::Dict)) return files;
    for (const std::int64_t id : trackIds(*doc.root)) {
        // The track table is keyed by the ID as decimal text: the integer 42 is found under "42".
        const PlistValue* track = tracks->find(QString::number(id));
        if (!track || !track->isDict()) continue;
        const PlistValue* location = track->find(QStringLiteral("Location"));
        if (!isType(location, PlistValue::Type::String)) continue;
        const QUrl url(location->toString());
        if (!url.isLocalFile()) continue;  // a stream address names no file
        files.append(url.toLocalFile());
    }
    return files;
}

// The result lives outside the guarded block, so an early return inside it still hands back the
// records and failures gathered so far.
MusicAppDrop resolveiTunesDrop(zuDb& db, const QByteArray& data) {
    MusicAppDrop drop;
    catchAll("iTunesLibrary.resolveiTunesDrop", [&] {
        const QStringList files = droppedFiles(data);
        if (files.isEmpty()) return;
        // Taken before the loop, since resolving a file may add a record.
        const std::int64_t before = db.recordCount();
        for (const QString& file : files) {
            drop.result = db.resolvePlaylistRecord(QString(), QUrl::fromLocalFile(file).toString(),
                                                   QString(), true, false, false);
            // Results 7, 0 and 9 for three files give the records 7 and 9, one failed path and a
            // final result of 9.
            if (drop.result < 1)
                drop.failed.append(file);
            else
                drop.records.push_back(drop.result);
        }
        if (db.recordCount() <= before) return;
        // The drop added records: one refresh of the rotations, lists and orders for all.
        db.shoeboxRefresh();
        db.updateCatLists();
        db.libraryChanged(true);
        encodedecode::DialogService& wait = Seam<encodedecode::DialogService>::get();
        // The wait window stays up through the sort and the redrawing of the song list.
        wait.showme(false);
        db.sortDatabase(-1);
        Seam<LibraryWindowUi>::get().displaysongs(false);
        wait.hideme();
    });
    return drop;
}

}  // namespace musiclibrary

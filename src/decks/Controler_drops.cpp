// A drop onto the deck, 100 ms after it arrived: in the normal output mode the left deck
// loads the dropped track at once; the right deck, and either deck with discrete outputs,
// make it the playlist's next row (a dropped folder is queued for the dropped-file import).
// What gives no track (a folder on the left deck, a path the library cannot resolve, a
// record whose file is gone) ends the drop without a word.
#include <QUrl>

#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "decks/Controler.h"
#include "decks/DeckLoadWindow.h"
#include "decks/PlaybackState.h"
#include "library/musiclibrary/MusicAppDrop.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "tools/ImportProgress.h"

namespace {

const QString kItun = QStringLiteral("itun");
const QString kPath = QStringLiteral("path");
const QString kFold = QStringLiteral("fold");
const QString kSong = QStringLiteral("song");
const QString kPlay = QStringLiteral("play");

bool adminMode() {
    return Seam<encodedecode::PreferencesService>::get().isAdminModeElseShowLogin();
}

// A record number carried as text by a track list: only a record the library holds.
std::int64_t carriedRecord(const QVariantMap& item, const QString& type) {
    if (!item.contains(type)) return 0;
    bool ok = false;
    const std::int64_t record = item.value(type).toString().trimmed().toLongLong(&ok);
    const std::int64_t count = zuDbMod::zuData().recordCount();
    return ok && record >= 1 && record <= count ? record : 0;
}

bool isFolder(const QFileInfo& item) {
    return item.isDir() && !item.fileName().endsWith(QLatin1String(".movpkg"), Qt::CaseInsensitive);
}

// The library record of a path or address, imported (with the import progress shown) when
// the library does not hold it yet.
std::int64_t resolve(const QString& location) {
    const std::int64_t record =
        zuDbMod::zuData().resolvePlaylistRecord(QString(), location, QString(), true, true, false);
    Seam<ImportProgress>::get().hideme();
    return record;
}

// As resolve, for the playlist way: a track the library holds is taken as it is; one that
// would be imported or made a stream record changes the library, which administration mode
// guards (as every other import does).
std::int64_t resolveGuarded(const QString& location) {
    const std::int64_t known =
        zuDbMod::zuData().resolvePlaylistRecord(QString(), location, QString(), true, false, true);
    if (known != 0) return known;
    if (!adminMode()) return 0;
    return resolve(location);
}

// A local file as the library's resolution reads it without doubt (its name may hold ":").
QString fileLocation(const QString& path) { return QUrl::fromLocalFile(path).toString(); }

}  // namespace

// The record of a dropped entry that passed the gate; 0 when there is none.
std::int64_t Controler::resolveDirectDrop() {
    const QVariantMap& item = processDropItem;
    if (item.contains(kItun)) {
        // The dragged tracks of a music application: the last one's record is loaded.
        const std::int64_t record = musiclibrary::resolveiTunesDrop(
                                        zuDbMod::zuData(), item.value(kItun).toString().toUtf8())
                                        .result;
        Seam<ImportProgress>::get().hideme();
        return record > 0 ? record : 0;
    }
    if (item.contains(kPath)) return resolve(item.value(kPath).toString());
    if (item.contains(kFold)) {
        const QFileInfo file(item.value(kFold).toString());
        if (isFolder(file)) return 0;  // a folder is never loaded
        return resolve(fileLocation(file.absoluteFilePath()));
    }
    for (const QString& type : {QStringLiteral("plst"), kSong, kPlay, QStringLiteral("avpl")}) {
        if (item.contains(type)) return carriedRecord(item, type);
    }
    return 0;
}

void Controler::processDrop() {
    catchAll("Controler.processDrop", [this] {
        if (processDropItem.isEmpty()) return;
        selectionBox->setFocus(Qt::OtherFocusReason);
        const bool discrete = Seam<PlaybackStateView>::get().playbackState().discreteoutput;
        if (!discrete && isLeftController()) {
            const bool gated = processDropItem.contains(kItun) || processDropItem.contains(kPath) ||
                               processDropItem.contains(kFold);
            if (gated && !adminMode()) return;
            const std::int64_t record = resolveDirectDrop();
            if (record < 1 || record == dbRecord()) return;
            if (Seam<DeckLoadWindow>::get().warnReplacePlaying(true)) return;
            DirectLoad how;
            how.fromDrop = true;
            if (!mediaFileFound(record, how.file)) return;
            loadDirect(record, how);
            return;
        }
        if (discrete && !takeNextRole()) return;
        playlistDrop();
    });
}

// The playlist way: the dropped record becomes the next row; a library drop inserts the
// library's selection there, a playlist row moves up to it.
bool Controler::playlistDrop() {
    const QVariantMap& item = processDropItem;
    DeckLoadWindow& window = Seam<DeckLoadWindow>::get();
    std::int64_t record = 0;
    if (item.contains(kPath)) {
        record = resolveGuarded(item.value(kPath).toString());
    } else if (item.contains(kFold)) {
        const QFileInfo file(item.value(kFold).toString());
        if (isFolder(file)) {
            // The dropped-file import asks for administration mode itself.
            window.queueFolderImport(file.absoluteFilePath());
            return true;
        }
        record = resolveGuarded(fileLocation(file.absoluteFilePath()));
    } else if (item.contains(QStringLiteral("avpl"))) {
        record = carriedRecord(item, QStringLiteral("avpl"));
    } else if (item.contains(QStringLiteral("plst"))) {
        record = carriedRecord(item, QStringLiteral("plst"));
    }
    if (record > 0 && record == dbRecord()) return false;
    if (record > 0) window.insertNextRow(record);
    if (item.contains(kSong)) window.insertLibrarySelectionNext();
    if (item.contains(kPlay)) window.movePlaylistSelectionNext();
    return true;
}

// Adding pads by drag and drop: every dropped track becomes a pad of the chosen category,
// which the drop adds to the track's categories (with Option or Control held: makes its only
// category). Tracks come as the program's own dragged rows (with the main window's selected
// tracks) or as files, which the library imports first (with the shared import progress
// window) when it does not know them.
#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "controls/ZuListDrag.h"
#include "core/encodedecode_paths.h"
#include "library/zuDb.h"
#include "media/pads/PadListBox.h"
#include "media/pads/SoundEffects.h"
#include "media/pads/SoundEffectsHost.h"
#include "tools/ImportProgress.h"

namespace {
constexpr int kCategoriesField = 6;
const QStringList kRecordKinds = {"song", "play", "plst", "avpl"};
}  // namespace

// The records a drop brings, in order. Only a drag of the program's own rows brings the main
// window's selection with it: files from the desktop add only themselves.
bool SoundEffects::collectDropped(const QMimeData& data, std::vector<Index>& records) {
    const Index count = library_.recordCount();
    Index dragged = 0;
    for (const QString& kind : kRecordKinds)
        if (const auto r = ZuListDrag::record(data, kind, count)) dragged = *r;
    if (dragged > 0) {
        for (const Index r : host_.selectedTrackRecords())
            if (r > 0) records.push_back(r);
        records.push_back(dragged);
    }
    for (const QString& path : ZuListDrag::localFiles(data)) {
        const QFileInfo file(path);
        if (file.isDir()) continue;
        const Index r = library_.resolvePlaylistRecord(QString(), encodedecode::ClassicPath(file),
                                                       QString(), true, true, false);
        Seam<ImportProgress>::get().hideme();
        // A file the library cannot take is left out without a word.
        if (r > 0) records.push_back(r);
    }
    return !records.empty();
}

void SoundEffects::ListBox1_DropObject(const QMimeData& data) {
    const bool replace = host_.replaceModifierHeld();
    if (category_->currentIndex() < 0) return;  // no row chosen
    // The spacer row's empty text is the category too: in replace mode its tracks are left
    // with no category, which is what that row lists.
    const QString category = padCategory();
    std::vector<Index> records;
    collectDropped(data, records);
    int lastAdded = -1;
    bool queued = false;
    for (const Index r : records) {
        const bool isPad = listRecords.contains(r);
        if (isPad && !replace) continue;
        if (!isPad) {
            addPadRow(r);
            lastAdded = list_->RowCount() - 1;
        }
        if (replace)
            library_.categories(r, 0, category);
        else
            library_.categoryAdd(r, 0, category);
        library_.updateTags(r, true, kCategoriesField);
        library_.libraryChanged(true);
        queued = true;
    }
    // The worker writes the queued category tags now, not at some later edit or the quit.
    if (queued) library_.updateTagsStart();
    writeKeyColumn(false);
    if (lastAdded >= 0) list_->setListIndex(lastAdded);
    if (library_.libraryChanged()) {
        library_.shoeboxRefresh();
        library_.updateCatLists();
        refreshLibraryViews();
    }
    sortcolumnResetKeys = true;
    sortList();
    rebuildListRecords();
}

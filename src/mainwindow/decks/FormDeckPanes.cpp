/*
 * Answers a deck's track display, track box and track menu on behalf of the main window, as the
 * installed DeckPanesWindow for its lifetime. Display calls pick one of two album-art views or
 * read the play queue. Track commands arrive as item names: the two edit commands are dispatched
 * to handlers registered with the menu, the other three are carried out here or by the window.
 */
#include "mainwindow/decks/FormDeckPanes.h"

#include <QUrl>
#include <cmath>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuButton.h"
#include "controls/ZualbumArt.h"
#include "core/encodedecode_desktop.h"
#include "core/encodedecode_paths.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "playback/AVEngineServices.h"

namespace {

// These names are compared with the item name a deck passes in, and the two edit names also serve
// as the keys for the menu's handlers, so they must match on both sides.
const QString kEdit = QStringLiteral("TrackEdit");
const QString kEditCategories = QStringLiteral("TrackEditCategories");
const QString kShowFile = QStringLiteral("TrackShowFile");
const QString kRemoveRequest = QStringLiteral("TrackRemovefromRequests");
const QString kRemoveLibrary = QStringLiteral("TrackRemovefromLibrary");

bool menuHandles(const form1& w, const QString& name) {
    // Menu::exists is asked first so that instance() is not called while there is no menu.
    return Menu::exists() && Menu::instance().commands().hasHandler(&w, name);
}

}  // namespace

FormDeckPanes::FormDeckPanes(form1& window) : w_(window) { Seam<DeckPanesWindow>::install(this); }

FormDeckPanes::~FormDeckPanes() {
    if (&Seam<DeckPanesWindow>::get() == this) Seam<DeckPanesWindow>::install(nullptr);
}

bool FormDeckPanes::mixerShown() { return w_.mixerButt() && w_.mixerButt()->value(); }

ZualbumArt* FormDeckPanes::view(bool nextView) const {
    return nextView ? w_.AlbumArtNext() : w_.AlbumArt();
}

void FormDeckPanes::showAlbumArt(bool nextView, std::int64_t record) {
    if (ZualbumArt* art = view(nextView)) {
        // The record is stored before Update so that the view already holds it when the empty
        // image is passed in.
        art->record = record;
        art->Update(QImage(), -1);
    }
}

double FormDeckPanes::albumArtProgress(bool nextView) {
    ZualbumArt* art = view(nextView);
    // A result of -1 means that there is no visible view, which keeps it apart from a progress of
    // 0.
    return art && art->isVisible() ? art->percent : -1;
}

void FormDeckPanes::setAlbumArtProgress(bool nextView, double percent) {
    if (ZualbumArt* art = view(nextView)) {
        // The view keeps whole percents: 41.6 is stored as 42, and albumArtProgress then reads
        // back 42.
        art->percent = static_cast<int>(std::lround(percent));
        art->update();
    }
}

std::int64_t FormDeckPanes::nextRowRecord() { return w_.playQueue().CuedRecord(1); }

QString FormDeckPanes::nextRowMeta(const QString& key) {
    PlaylistQueue& queue = w_.playQueue();
    // rowMeta takes a row of the whole queue, so the cue offset is added: with offset 6 the next
    // row is 7. CuedRecord above takes the distance from the cue instead.
    return queue.rowMeta(queue.cueOffset() + 1, key);
}

double FormDeckPanes::doubleClickTicks() { return w_.doubleClickTicks; }

void FormDeckPanes::setDoubleClickTicks(double ticks) { w_.doubleClickTicks = ticks; }

bool FormDeckPanes::trackCommandAvailable(const QString& itemName) {
    if (itemName == kEdit || itemName == kEditCategories) return menuHandles(w_, itemName);
    return itemName == kShowFile || itemName == kRemoveRequest || itemName == kRemoveLibrary;
}

void FormDeckPanes::runTrackCommand(const QString& itemName, std::int64_t record) {
    // A record below 1 is no track, and without an open library there is nothing to act on.
    if (record < 1 || !zuDbMod::hasZuData()) return;
    // The edit handlers are dispatched without a record argument, so the deck's record is made the
    // window's selected one before any command runs.
    w_.currentSelectedRecord = record;
    if (itemName == kEdit || itemName == kEditCategories) {
        // The handler is looked up again here, so a command chosen without one registered does
        // nothing.
        if (menuHandles(w_, itemName)) Menu::instance().commands().dispatchFor(&w_, itemName);
    } else if (itemName == kShowFile) {
        showFile(record);
    } else if (itemName == kRemoveRequest) {
        removeFromRequests(record);
    } else if (itemName == kRemoveLibrary) {
        w_.delsong_click(record, nullptr);
    }
}

// The file in the desktop's file manager, or a stream's address in the browser.
void FormDeckPanes::showFile(std::int64_t record) {
    zuDb& db = zuDbMod::zuData();
    const QString path = db.filepath(record, 0);
    // Streams are dealt with before getSongFile, since an address has no file to show.
    if (Seam<AVEngineServices>::get().isStreamingURL(path)) {
        encodedecode::openAddress(QUrl(path));
        return;
    }
    const QFileInfo file = db.getSongFile(record, 0, true);
    // When no file is found the command ends quietly.
    if (!encodedecode::isNone(file)) encodedecode::showInFileManager(file.absoluteFilePath());
}

// The deck's track off the requests list, with its note and request colour; the requests
// view, when shown, loses that track's row, not the rows it has chosen.
void FormDeckPanes::removeFromRequests(std::int64_t record) { w_.removeTrackFromRequests(record); }

/*
 * Makes the ambient pane and serves it: playback calls go to the engine host, while selection,
 * font and view requests go to the main window. A loaded playlist arrives in rowsLoaded, which
 * replaces the list and then carries out a start request left in pendingStart_. Entries that found
 * no track while the library was not yet whole are kept in held_ with their places. takeUpHeldRows
 * later looks them up again and inserts them among the rows the list has by then.
 */
#include "mainwindow/media/FormAmbient.h"

#include <QFileInfo>

#include "app/App.h"
#include "app/VideoModes.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "logging/report1.h"
#include "mainwindow/FormVideoMenu.h"
#include "mainwindow/buttons/ButtonStates.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormVideoTitles.h"
#include "mainwindow/panes/RightPaneViews.h"
#include "mainwindow/playlist/SelectedRecords.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "mainwindow/preview/FormPreviewDeck.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "media/titles/VideoTitleOptions.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "playlists/files/PlaylistLoadRunner.h"
#include "playlists/files/PlaylistsFolder.h"
#include "playlists/pane/loadlist1.h"
#include "tools/ImportProgress.h"
#include "tools/WindowEffects.h"

FormAmbient& FormAmbient::attach(form1& window, QWidget& frame, const QRect& place) {
    FormAmbient* found = of(window);
    return found ? *found : *new FormAmbient(window, frame, place);
}

FormAmbient* FormAmbient::of(const form1& window) {
    return window.findChild<FormAmbient*>(QString(), Qt::FindDirectChildrenOnly);
}

// Null when no main window is live or when it has no FormAmbient attached, so callers have to test
// the result.
AmbientPlaylistControl* FormAmbient::livePane() {
    form1* w = form1::live();
    FormAmbient* form = w ? of(*w) : nullptr;
    return form ? &form->pane() : nullptr;
}

FormAmbient::FormAmbient(form1& window, QWidget& frame, const QRect& place)
    : QObject(&window), w_(window) {
    pane_ = new AmbientPlaylistControl(*this, &frame);
    pane_->setGeometry(place);
    pane_->hide();
    w_.AmbientPlaylist = pane_;
    w_.startup.standIns.ambientPlaylist = pane_;
}

FormAmbient::~FormAmbient() = default;

void FormAmbient::rowsLoaded(const PlaylistPreviewRows& rows) {
    catchAll("AmbientPlaylistControl.rowsLoaded", [&] {
        AmbientPlaylistControl& p = *pane_;
        p.ClearPlaylist(true);
        // Entries without a track get no row: records 12, 0, 7 give two rows, 12 and 7. The
        // numbering is done once, after the last row is in.
        for (const Index record : rows.records)
            if (record > 0) p.AddRow(record, false);
        p.renumberRows(false);
        p.avList()->setListIndex(0);
        holdUnresolved(rows);
        // The exchange empties pendingStart_ before playback begins, so one request starts one
        // load and the next load stays silent. No value leaves the list stopped, false plays it in
        // its order, and true shuffles it first.
        if (const std::optional<bool> start = std::exchange(pendingStart_, std::nullopt)) {
            if (*start) p.Shuffle(true);
            p.PlayStart();
        }
    });
}

namespace {

// The library as a load finds tracks in it: whole, not loading, no choice waiting.
bool libraryWhole() {
    // hasZuData comes first because the other two tests reach into the library object.
    return zuDbMod::hasZuData() && zuDbMod::zuData().libraryLoadedWhole() &&
           !zuDbMod::zuData().loadingDatabase();
}

// The list's rows as the held rows name them: a row's identity is its record.
std::vector<QString> rowNames(const std::vector<FormAmbient::Index>& records) {
    std::vector<QString> named;
    named.reserve(records.size());
    for (const FormAmbient::Index record : records) named.push_back(QString::number(record));
    return named;
}

}  // namespace

void FormAmbient::holdUnresolved(const PlaylistPreviewRows& rows) {
    // Rows held from an earlier load belong to the list just replaced, so they are dropped even
    // when this load holds nothing.
    held_.reset();
    // With a whole library the failed lookup is final, and there is nothing to wait for.
    if (rows.unresolved.empty() || libraryWhole()) return;
    std::vector<playlistbackup::HeldRows::Held> held;
    for (const PlaylistPreviewRows::Unresolved& entry : rows.unresolved) {
        playlistbackup::Entry kept;
        kept.location = entry.item->path;
        kept.uniqueID = entry.item->uniqueID;
        // Its title and artist ride in the meta, which ambient rows have no use for.
        kept.meta = entry.item->title + u'\t' + entry.item->artist;
        held.push_back({std::move(kept), static_cast<int>(entry.after), false});
    }
    std::vector<Index> restored = rows.records;
    // The same filter as in rowsLoaded, so that the names given to the held rows match the rows
    // the pane really shows.
    std::erase_if(restored, [](Index r) { return r <= 0; });
    held_.emplace(rowNames(restored), 0, std::move(held));
}

void FormAmbient::takeUpHeldRows() {
    catchAll("AmbientPlaylistControl.takeUpHeldRows", [&] {
        // Until the library is whole the held rows stay untouched, and a later call can still take
        // them up.
        if (!held_ || !libraryWhole()) return;
        // The list as it stands now, which may differ from the one loaded if rows were added or
        // removed meanwhile.
        const std::vector<Index> records = pane_->records();
        playlistbackup::Playlist now;
        for (const Index record : records) now.rows.push_back({record, QString()});
        const playlistbackup::Playlist whole =
            held_->putBack(now, rowNames(records), [](const playlistbackup::Entry& entry) -> Index {
                const Index record = zuDbMod::zuData().resolvePlaylistRecord(
                    entry.meta, entry.location, entry.uniqueID, true, true, false);
                // The lookup may have put up the shared progress window; it is taken down after
                // each entry, found or not.
                Seam<ImportProgress>::get().hideme();
                return record > 0 ? record : 0;
            });
        // Given up after this one attempt, including the entries that still found no track.
        held_.reset();
        // The rows put back go in where putBack placed them; the others stand as they are.
        std::size_t kept = 0;
        // Walks the merged list beside the old one. With 5, 9 in the pane and 5, 7, 9 merged, row
        // 0 matches 5, row 1 inserts 7 at index 1, and row 2 matches 9. Everything before a row is
        // already in place when it is reached, so its merged index is also its insert position. A
        // repeated record works too: 5 merged to 5, 5 matches the first and inserts the second.
        for (std::size_t row = 0; row < whole.rows.size(); ++row) {
            if (kept < records.size() && whole.rows[row].record == records[kept]) {
                ++kept;
                continue;
            }
            pane_->InsertRow(whole.rows[row].record, static_cast<int>(row), false);
        }
    });
}

double FormAmbient::openItem(Index record, int player) {
    // The empty QFileInfo leaves the record number to say what is opened.
    return avengine::host().openFile(QFileInfo(), record, player, false, false);
}

void FormAmbient::playAt(double seconds, int player) {
    avengine::host().playAtSample(seconds, player);
}

void FormAmbient::silence(int player) { avengine::host().changeVolume(0, -1, player); }

double FormAmbient::position(int player) {
    MyPlayer* p = avengine::host().player(player);
    // A missing player reads as 0.0, the same as one standing at its start.
    return p ? p->GetPosition() : 0.0;
}

void FormAmbient::clearPlayer(int player) { avengine::host().clearPlayer(player); }

bool FormAmbient::playerHasVideo(int player) { return avengine::host().playerHasVideo(player); }

void FormAmbient::showPlayerView(int player) { avengine::host().showPlayerView(player); }

void FormAmbient::showMenuBar(bool show) { avengine::host().showMenuBar(show); }

bool FormAmbient::videoWindowVisible() { return avengine::host().isVisible(); }

bool FormAmbient::videoWindowFullScreen() { return avengine::host().isFullScreen(); }

bool FormAmbient::videoMenuChecked(const QString& item) { return formvideomenu::checked(item); }

void FormAmbient::videoAlwaysOn() {
    if (App* app = App::instance()) app->video().VideoAlwaysOnMethod();
}

void FormAmbient::videoOnWithVideoTrack() {
    if (App* app = App::instance()) app->video().videoOnWithVideoTrackMethod();
}

FormAmbient::Index FormAmbient::currentDeckChannel() {
    // -1 stands for no current deck.
    return w_.DeckCurrent ? w_.DeckCurrent->Channel : -1;
}

void FormAmbient::playLogLine(const QString& line) { Logging::writeLine(line); }

// The report window fades in, then takes the lines after what it holds.
void FormAmbient::report(const QString& text) {
    report1& window = report1::instance();
    encodedecode::fadeMe(&window, false);
    window.displayline(text);
}

bool FormAmbient::noDialogs() { return w_.nodialogs; }

void FormAmbient::setCurrentSelectedRecord(Index record) {
    w_.currentSelectedRecord = record;
    buttonstates::refreshButtons(w_);
}

void FormAmbient::ambientListFocused() {
    // Drops the rows another list had chosen, so that track commands and multiSelectRecords no
    // longer work from them.
    w_.multiSelectList = nullptr;
    w_.ksel = 8;
}

std::vector<FormAmbient::Index> FormAmbient::multiSelectRecords() {
    return selectedRecords(w_.multiSelectList);
}

void FormAmbient::previewToggle() {
    if (FormPreviewDeck* preview = FormPreviewDeck::of(w_)) preview->deck().previewToggle();
}

// Begins with the ambient list's own font and takes over the playlist's family and size
// separately, each only where it is set. A playlist with a font name but size 0 changes the family
// alone, since Qt accepts only point sizes above zero.
QFont FormAmbient::playlistFont() {
    cPlaylistControl* playlist = w_.cPlaylist();
    ZuList* list = playlist ? playlist->list() : nullptr;
    if (!list) return pane_->avList()->font();
    QFont font = pane_->avList()->font();
    if (!list->fontface.isEmpty()) font.setFamily(list->fontface);
    if (list->fontsize > 0) font.setPointSize(list->fontsize);
    return font;
}

void FormAmbient::showPlaylistPane() { RightPaneViews::of(w_).AmbientView(true); }

void FormAmbient::showOverlayOptions() {
    if (FormVideoTitles* titles = FormVideoTitles::of(w_)) titles->options().showDialog();
}

// The leading colons reach the free function; without them the method would call itself without
// end.
QString FormAmbient::playlistsFolder() { return ::playlistsFolder(); }

QString FormAmbient::backupName() {
    return w_.playlistBackupFilename(QStringLiteral(".Ambient Backup"));
}

void FormAmbient::playlistsFolderChanged() {
    // The pane is refilled only while the playlists view is the current one; the view's name is
    // compared without regard to case.
    if (w_.currentView.compare(QLatin1String("playlists"), Qt::CaseInsensitive) != 0) return;
    if (OpenPlaylistControl* pane = openPlaylists()) pane->showKelvaraPlaylists(true);
}

// A file the library lacks is imported with the shared progress window, which goes again once
// the record is there.
FormAmbient::Index FormAmbient::resolveLocation(const QString& location) {
    // Without a library the answer is 0, which rowsLoaded and the held rows also treat as no
    // track.
    if (!zuDbMod::hasZuData()) return 0;
    const Index record =
        zuDbMod::zuData().resolvePlaylistRecord(QString(), location, QString(), true, true, false);
    Seam<ImportProgress>::get().hideme();
    return record;
}

/*
 * Carries out the open playlists pane's requests on the main window. A preview is written into the
 * library pane's list, and the rows are later read back from that list to replace, precede or
 * extend the playlist. Those three steps work on whatever the library pane holds at that moment,
 * so showPreview has to come first. When the right side shows the ambient view, the same requests
 * go to the ambient list instead. The main window is looked up again for each request that needs
 * it, and a missing piece turns the request into no action or an empty answer.
 */
#include "mainwindow/playlists/Form1OpenPlaylists.h"

#include <QDir>
#include <QPointer>
#include <QProgressBar>
#include <QStandardPaths>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "library/musiclibrary/MusicLibraryLocation.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "mainwindow/playlist/PlaylistNeighbours.h"
#include "mainwindow/playlists/Form1ListDialogs.h"
#include "mainwindow/playlists/Form1PlaylistLoads.h"
#include "mainwindow/preview/FormPreviewDeck.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "platform/system/HeldKeys.h"
#include "playlists/files/PlaylistLoadRunner.h"
#include "playlists/pane/loadlist1.h"

namespace {

// A QPointer turns null by itself when Qt deletes the pane together with its parent frame, so
// openPlaylists() never hands out a pointer to a deleted pane.
QPointer<OpenPlaylistControl> thePane;

cPlaylistControl* libraryPane() {
    form1* w = form1::live();
    return w ? w->cLibrary() : nullptr;
}

ZuListModel* onAirList() {
    form1* w = form1::live();
    return w && w->cPlaylist() ? w->cPlaylist()->list() : nullptr;
}

// Chooses the target for addToPlaylist, replaceWithPreview and prefixPreview. It is asked afresh
// each time, so the view on the right at that moment decides, not the one shown when the preview
// was loaded.
bool ambientOnTheRight() {
    form1* w = form1::live();
    return w && w->currentViewRight.compare(QLatin1String("ambient"), Qt::CaseInsensitive) == 0;
}

// The rows of the library pane's list that go into the playlist: tracks, breaks and markers
// as they are, a category directive as the category's next track, a next-playlist directive
// as the playlist's loadnext.
struct PlaylistRows {
    // The two vectors run in parallel: metas[i] belongs to records[i] and is empty when the row
    // brings no text. Push to both or to neither.
    std::vector<std::int64_t> records;
    std::vector<QString> metas;
};

// Walks the library pane's rows, which count from 1. Rows 12, -4 with "Jazz", -1 and -5 with
// "Evening" give three records (12, the track picked from Jazz, -1) and set loadnext to "Evening".
// Setting loadnext is a side effect on the window, and with several -5 rows the last one wins.
PlaylistRows rowsToAdd(form1& w) {
    PlaylistRows out;
    cPlaylistControl* pane = w.cLibrary();
    if (!pane || !pane->list()) return out;
    const ZuListModel& list = *pane->list();
    for (int r = 1; r <= list.listCount; ++r) {
        const std::int64_t record = list.listRecords[static_cast<size_t>(r)];
        const QString meta = list.rowMetaRaw[static_cast<size_t>(r)];
        if (record == -5) {
            w.loadnext = meta;
        } else if (record == -4) {
            const std::int64_t picked = zuDbMod::zuData().shoeboxGetNextRecord(meta);
            // A category that yields no record is left out whole, before either push, which keeps
            // the two vectors the same length.
            if (picked < 1) continue;
            out.records.push_back(picked);
            // The row becomes an ordinary track, and its text keeps the name of the category it
            // was picked from.
            out.metas.push_back(ZuListModel::metaWith({}, QStringLiteral("category"), meta));
        } else if (record > 0 || record == -1 || record == -3) {
            // Only -3 carries its own text along. Values not named in these branches, such as 0 or
            // -2, are dropped without a word.
            out.records.push_back(record);
            out.metas.push_back(record == -3 ? meta : QString());
        }
    }
    return out;
}

AmbientListBox* ambientList() {
    form1* w = form1::live();
    FormAmbient* ambient = w ? FormAmbient::of(*w) : nullptr;
    return ambient ? ambient->pane().avList() : nullptr;
}

// The preview found none of the playlist's entries: its report of them is shown (or the
// report window, when it shows text, is closed).
void showReportWhenNothingCame(form1& w) {
    cPlaylistControl* library = w.cLibrary();
    if (library && library->list() && library->list()->listCount == 0) library->toggleReport();
}

// Ahead of the ambient list's first row: the library pane's rows, all selected, inserted as
// the window's Insert puts them there; then the library pane's selection goes again.
void prefixAmbient(form1& w) {
    AmbientListBox* ambient = ambientList();
    cPlaylistControl* library = w.cLibrary();
    if (!ambient || !library || !library->list()) return;
    // insert_click is given neither rows nor a position, so the ambient position and the library
    // selection must both be set before it runs.
    ambient->setListIndex(0);
    library->list()->selectAll();
    w.insert_click(false);
    library->list()->listIndex(false, -1);
}

// Appends the library pane's rows at the end of the target. It clears nothing, so
// replaceWithPreview empties the playlist first while appendPreview calls this directly.
void addToPlaylist(form1& w) {
    // With the ambient video playlist on the right, Add All fills it.
    if (ambientOnTheRight()) {
        w.addAll_click();
        return;
    }
    ZuListModel* list = onAirList();
    if (!list) return;
    const PlaylistRows rows = rowsToAdd(w);
    for (size_t i = 0; i < rows.records.size(); ++i) {
        // addRow puts the row last, so straight afterwards listCount is its number. With 10 rows
        // in the list, the first new one is row 11 and its text goes to rowMetaRaw[11]. A row
        // without text keeps what addRow set.
        list->addRow(rows.records[i], false);
        if (!rows.metas[i].isEmpty())
            list->rowMetaRaw[static_cast<size_t>(list->listCount)] = rows.metas[i];
    }
    // One draw after the loop serves all the added rows.
    list->Draw();
}

}  // namespace

// The pane shares this runner with loadNextPlaylist, so both kinds of load go through one object.
PlaylistLoadRunner& Form1OpenPlaylists::loads() { return playlistLoads(); }

// The leading :: is needed: without it the name would find this method, which would then call
// itself without end.
QString Form1OpenPlaylists::playlistsFolder() { return ::playlistsFolder(); }

// An exported library XML, found as the music library import finds it.
QString Form1OpenPlaylists::musicLibraryXml() {
    const QFileInfo file = iTunesLibrary::getiTunesXMLFolderItem();
    return file.filePath().isEmpty() ? QString() : file.absoluteFilePath();
}

std::int64_t Form1OpenPlaylists::ticks() { return platform::ticks(); }

bool Form1OpenPlaylists::adminGate() {
    return Seam<encodedecode::PreferencesService>::get().isAdminModeElseShowLogin();
}

bool Form1OpenPlaylists::nodialogs() {
    form1* w = form1::live();
    return w && w->nodialogs;
}

// Only a result of 2 counts as consent; any other answer is taken as a no.
bool Form1OpenPlaylists::confirm(const QString& message, const QString& action) {
    return Seam<encodedecode::AlertService>::get().dialog(message, 0, action, {}, false) == 2;
}

void Form1OpenPlaylists::alert(const QString& message) {
    Seam<encodedecode::AlertService>::get().dialog(message);
}

void Form1OpenPlaylists::reportLine(const QString& text) {
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(text);
}

bool Form1OpenPlaylists::optionHeld() { return platform::HeldKeys::optionKey(); }

QString Form1OpenPlaylists::loadnext() {
    form1* w = form1::live();
    return w ? w->loadnext : QString();
}

void Form1OpenPlaylists::setLoadnext(const QString& name) {
    if (form1* w = form1::live()) w->loadnext = name;
}

// A missing playlist counts as 0, the same answer as a playlist with nothing queued.
int Form1OpenPlaylists::queuedTracks() {
    const ZuListModel* list = onAirList();
    return list ? list->cueCount() : 0;
}

bool Form1OpenPlaylists::showingPlaylists() {
    form1* w = form1::live();
    return w && w->currentView.compare(QLatin1String("playlists"), Qt::CaseInsensitive) == 0;
}

// The pane is not hidden directly: the left side is switched to the library view.
void Form1OpenPlaylists::hideMe() {
    form1* w = form1::live();
    if (!w) return;
    if (FormLibraryPanes* panes = FormLibraryPanes::of(*w))
        panes->swapLeftDisplay(QStringLiteral("library"), true, false);
}

void Form1OpenPlaylists::forgetKeyboardTarget() {
    form1* w = form1::live();
    if (!w) return;
    w->multiSelectList = nullptr;
    w->ksel = 0;
}

void Form1OpenPlaylists::previewToggle() {
    form1* w = form1::live();
    if (!w) return;
    if (FormPreviewDeck* preview = FormPreviewDeck::of(*w)) preview->deck().previewToggle();
}

void Form1OpenPlaylists::resizeFloatingScrollbars() {
    if (form1* w = form1::live()) w->ResizeFloatingScrollbars(false);
}

// An invalid date is passed on as no date at all, so the generator never receives a QDateTime that
// holds no time.
QString Form1OpenPlaylists::newUniqueID(const QDateTime& added) {
    return zuDbMod::zuData().generateNewUniqueID(added.isValid() ? std::optional(added)
                                                                 : std::nullopt);
}

void Form1OpenPlaylists::fixReferences(const QString& oldName, const QString& newName) {
    zuDbMod::zuData().fixPlaylistAndEventReferences(oldName, newName, QStringLiteral("playlist"));
}

// Opens the preview that showPreview finishes: the old report is wiped so that it does not stand
// beside the new rows, and the wheel turned on here is turned off there.
void Form1OpenPlaylists::previewStarted() {
    cPlaylistControl* pane = libraryPane();
    if (!pane) return;
    pane->setReportText({});
    if (pane->ProgressWheel1()) pane->ProgressWheel1()->setVisible(true);
}

// Replaces the library pane's contents with the loaded rows. The heading is set first, then the
// old rows go, the new records come in, and the texts are laid over them. The total time and the
// drawing come last because they depend on the finished list.
void Form1OpenPlaylists::showPreview(const QString& name, const PlaylistPreviewRows& rows) {
    cPlaylistControl* pane = libraryPane();
    if (!pane || !pane->list()) return;
    ZuListModel& list = *pane->list();
    pane->setViewName({});
    // A playlist may hold the same track more than once, so this is set before its rows go in.
    list.allowDupSelection = true;
    pane->setCategoryName(name);
    pane->SortOrder(TR::TRempty());
    list.deleteAllRows(true);
    list.setRows(rows.records);
    // The texts count from 0 and the list's rows from 1, so texts[0] belongs to row 1. The double
    // bound allows fewer texts than records: with 5 records and 3 texts, rows 4 and 5 stay as
    // setRows left them.
    for (size_t i = 0; i < rows.texts.size() && i < rows.records.size(); ++i)
        list.rowMetaRaw[i + 1] = rows.texts[i];
    list.ScrollPosition = 0;
    list.listIndex(false, 1);
    list.calculateTotalListTime();
    list.Draw();
    // The new rows bring the list's floating scroll bar in.
    if (ZuList* shown = pane->list(); shown && shown->FloatScroll) shown->FloatScroll->ShowMe();
    pane->setReportText(rows.report);
    if (pane->ProgressWheel1()) pane->ProgressWheel1()->setVisible(false);
}

// Puts the preview in place of what the target holds. The ambient branch returns early, so the
// playlist's name, rows and loadnext stay untouched when the ambient list is the target.
void Form1OpenPlaylists::replaceWithPreview(const QString& playlistName) {
    form1* w = form1::live();
    if (w && ambientOnTheRight()) {
        Seam<PlaylistNeighbours>::get().ambientClear(true);
        addToPlaylist(*w);
        showReportWhenNothingCame(*w);
        if (AmbientListBox* ambient = ambientList()) ambient->setListIndex(0);
        return;
    }
    ZuListModel* list = onAirList();
    if (!w || !list) return;
    // Working copies must not show their file name as a playlist name. ".TempFile" matches in any
    // letter case, while ".Playlist Backup" may stand anywhere in the name but must match its
    // case. "Morning" is kept as it is.
    const bool nameless =
        playlistName.compare(QLatin1String(".tempfile"), Qt::CaseInsensitive) == 0 ||
        playlistName.contains(QLatin1String(".Playlist Backup"));
    w->cPlaylist()->setPlaylistName(nameless ? QString() : playlistName);
    list->deleteAllRows(true);
    // The clearing has to come before addToPlaylist, which may set loadnext from a -5 row of the
    // new playlist. In the other order that playlist's own successor would be wiped.
    w->loadnext.clear();
    addToPlaylist(*w);
    showReportWhenNothingCame(*w);
    list->listIndex(false, 1);
}

// Ahead of the queued tracks (the cued track stays where it is).
void Form1OpenPlaylists::prefixPreview() {
    form1* w = form1::live();
    if (w && ambientOnTheRight()) {
        prefixAmbient(*w);
        return;
    }
    ZuListModel* list = onAirList();
    if (!w || !list) return;
    const PlaylistRows rows = rowsToAdd(*w);
    // Leaving here keeps the user from being asked about the cued track when there is nothing to
    // insert.
    if (rows.records.empty()) return;
    // Going ahead of the first queued track may replace the cued one: the deck may ask.
    if (w->WarnReplacePlaying(false)) return;
    // Reached only when the warning returned false. The texts go in along with the records, so
    // they need no second pass as in addToPlaylist.
    list->insertRows(rows.records, 1, rows.metas, false);
    list->Draw();
}

// The playlist keeps its name, and its loadnext too unless a -5 row among the new ones replaces
// it.
void Form1OpenPlaylists::appendPreview() {
    if (form1* w = form1::live()) addToPlaylist(*w);
}

// The flags are independent and both may be set. No rows are passed: what is removed is whatever
// is selected in each list when this runs.
void Form1OpenPlaylists::removeDroppedRows(bool playlistRows, bool ambientRows) {
    form1* w = form1::live();
    FormLibraryPanes* panes = w ? FormLibraryPanes::of(*w) : nullptr;
    if (!panes) return;
    if (playlistRows) panes->removeSelectedPlaylistRows();
    if (ambientRows) panes->removeSelectedAmbientRows();
}

// The frame becomes the pane's Qt parent and deletes it, so callers must not. The host is static
// because the pane is built on a reference to it and it has to outlive the pane. Meant to be
// called once: another call would build another pane and point openPlaylists() at that one.
QWidget* makeOpenPlaylists(QWidget& frame, const QRect& place) {
    static Form1OpenPlaylists host;
    Form1ListDialogs::install();
    auto* pane = new OpenPlaylistControl(host, &frame);
    pane->setGeometry(place);
    pane->setVisible(false);
    thePane = pane;
    return pane;
}

OpenPlaylistControl* openPlaylists() { return thePane.data(); }

// These rows are handed straight to the ambient side and do not pass through the library pane's
// list.
void Form1OpenPlaylists::ambientRowsLoaded(const PlaylistPreviewRows& rows) {
    form1* w = form1::live();
    if (FormAmbient* ambient = w ? FormAmbient::of(*w) : nullptr) ambient->rowsLoaded(rows);
}

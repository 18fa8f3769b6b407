/*
 * Lets the playlist load runner act on the main window and the library. One static host plays both
 * parts, so the runner receives the same object twice. Calls on the window look it up each time
 * and fall back to no action, false or null when it or a pane is missing; calls on the library go
 * to the one zuDb object. Records created by a load are completed here from the playlist entry's
 * data, and libraryGrew then brings the library's lists, order and display up to date.
 */
#include "mainwindow/playlists/Form1PlaylistLoads.h"

#include <QDir>
#include <QFont>

#include "controls/PlaylistPaneHost.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "import/ImportProgressWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "mainwindow/categories/FormCategories.h"
#include "mainwindow/form1.h"
#include "mainwindow/import/FormImport.h"
#include "mainwindow/playlist/FormPlaylistCommands.h"
#include "mainwindow/playlist/PlaylistNeighbours.h"
#include "platform/Seam.h"
#include "playlists/files/LibraryEntryResolver.h"
#include "playlists/files/PlaylistLoadRunner.h"
#include "tools/ImportProgress.h"

namespace {

zuDb& library() { return zuDbMod::zuData(); }

const QString kStreamCategory = QStringLiteral("URLevents");

}  // namespace

// The result can be null, when there is no main window or it has no playlist pane yet.
ZuListModel* Form1PlaylistLoads::playlist() {
    form1* w = form1::live();
    return w && w->cPlaylist() ? w->cPlaylist()->list() : nullptr;
}

namespace {
constexpr int kPreviewProgressTextSize = 16;
constexpr int kPreviewProgressWidth = 70;
}  // namespace

void Form1PlaylistLoads::setPlaylistName(const QString& name) {
    if (form1* w = form1::live(); w && w->cPlaylist()) w->cPlaylist()->setPlaylistName(name);
}

void Form1PlaylistLoads::setLoadnext(const QString& name) {
    if (form1* w = form1::live()) w->loadnext = name;
}

// A playlist loaded to be randomized is shuffled without the question (the replace warning
// can still come).
void Form1PlaylistLoads::shuffle() {
    form1* w = form1::live();
    if (!w) return;
    // The flag's old value is kept and put back, rather than set to false, so a window that
    // already ran without dialogs goes on doing so.
    const bool asked = w->nodialogs;
    w->nodialogs = true;
    w->rndplst();
    w->nodialogs = asked;
}

void Form1PlaylistLoads::showPlaylistScrollBar() {
    form1* w = form1::live();
    if (w && w->cPlaylist() && w->cPlaylist()->list())
        w->cPlaylist()->list()->FloatScroll->ShowMe();
}

void Form1PlaylistLoads::cueNext() {
    if (form1* w = form1::live()) w->cueNext(false);
}

// A plain search through the requests; without a main window no record counts as requested.
bool Form1PlaylistLoads::hasRequest(Index record) {
    form1* w = form1::live();
    if (!w) return false;
    const auto& r = w->requests();
    return std::find(r.begin(), r.end(), record) != r.end();
}

void Form1PlaylistLoads::addRequest(Index record) {
    if (form1* w = form1::live()) w->addRequest(record);
}

// The listeners' notes go with their requests: a note left behind would pop up when its
// track is cued later.
void Form1PlaylistLoads::clearRequests() {
    form1* w = form1::live();
    if (!w) return;
    // The highlights must go first, since this loop reads the request list that the last step
    // empties. Afterwards nothing would tell which records were still highlighted.
    for (const Index r : w->requests()) library().requestHilite(r, 0, false);
    w->requestNotes.clear();
    // The predicate accepts every record, so the whole list is removed.
    w->removeRequests([](Index) { return true; });
}

void Form1PlaylistLoads::flashLoadedPlaylist() {
    Seam<PlaylistNeighbours>::get().selectButtFlash(3, QString(), true);
}

void Form1PlaylistLoads::hideImportWindows() {
    form1* w = form1::live();
    if (!w) return;
    // The import and category parts are looked up separately, so one being absent does not keep
    // the other's windows open.
    if (FormImport* import = FormImport::of(*w)) {
        import->hideImportWindows();
        import->progressWindow().hideme();
    }
    if (FormCategories* categories = FormCategories::of(*w)) categories->hideSettings();
}

// The loaded requests show in the left pane.
void Form1PlaylistLoads::showRequests() {
    form1* w = form1::live();
    if (!w || !w->playlistCommands_) return;
    catchAll("form1.requests_click", [w] { w->playlistCommands_->requestsView.showRequests(); });
}

bool Form1PlaylistLoads::startingUp() { return encodedecode::startingup(); }

// Shows the same service window that waitProgress writes to, hideWait closes and libraryGrew also
// brings up. Hiding it from one place therefore hides it for the others too.
void Form1PlaylistLoads::showWait() { Seam<encodedecode::DialogService>::get().showme(false); }

void Form1PlaylistLoads::waitProgress(const QString& text) {
    Seam<encodedecode::DialogService>::get().updateProgress(text);
}

void Form1PlaylistLoads::hideWait() { Seam<encodedecode::DialogService>::get().hideme(); }

void Form1PlaylistLoads::redrawLibraryList() {
    form1* w = form1::live();
    if (w && w->cLibrary() && w->cLibrary()->list()) w->cLibrary()->list()->Draw();
}

// The shared import progress window, when the main window has made it.
namespace {
ImportProgressWindow* madeImportProgress() {
    form1* w = form1::live();
    FormImport* import = w ? FormImport::of(*w) : nullptr;
    return import ? &import->progressWindow() : nullptr;
}
}  // namespace

bool Form1PlaylistLoads::importCancelPressed() {
    ImportProgressWindow* progress = madeImportProgress();
    // A press counts only while the window is visible, so a cancel state left in a hidden window
    // cannot stop a playlist load.
    return progress != nullptr && progress->isVisible() && progress->cancelPressed();
}

void Form1PlaylistLoads::hideImportProgress() { Seam<ImportProgress>::get().hideme(); }

// The wheel turns and the label, 70 wide in 16-point text, starts at its right edge one
// point below its top; the preview's end puts the label back for its report.
void Form1PlaylistLoads::previewProgress(const QString& label) {
    form1* w = form1::live();
    cPlaylistControl* pane = w ? w->cLibrary() : nullptr;
    QWidget* wheel = pane ? pane->ProgressWheel1() : nullptr;
    SkinColor::ZuLabelColor* text = pane ? pane->ReportWarning() : nullptr;
    // Both the wheel and the label are required: the label is placed by the wheel's position, so
    // nothing is changed when either is missing.
    if (!wheel || !text) return;
    wheel->setVisible(true);
    text->setVisible(true);
    QFont font = text->font();
    font.setPointSize(kPreviewProgressTextSize);
    text->setFont(font);
    // With the wheel at x 10, y 20 and 16 wide, the label starts at x 26, y 21. Its height is left
    // as it was.
    text->setGeometry(wheel->x() + wheel->width(), wheel->y() + 1, kPreviewProgressWidth,
                      text->height());
    text->setText(label);
    // repaint() paints at once. update() would wait for the event loop, which may not run again
    // while the load is busy.
    text->repaint();
}

// The skipped entries' report replaces what the report window showed.
void Form1PlaylistLoads::showReport(const QString& text) {
    Seam<PaneReportWindow>::get().showReport(text);
}

void Form1PlaylistLoads::reportLine(const QString& text) {
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(text);
}

void Form1PlaylistLoads::playLogLine(const QString& text) { Logging::writeLine(text); }

Form1PlaylistLoads::Index Form1PlaylistLoads::recordCount() { return library().recordCount(); }

// The caller has to be ready for a result that is no record: rowsToAdd treats anything below 1 as
// no pick.
Form1PlaylistLoads::Index Form1PlaylistLoads::pickFromCategory(const QString& name) {
    return library().shoeboxGetNextRecord(name);
}

// Completes a record that a load has just created with what the playlist entry knows. Values the
// record already holds win, and empty entry values are never written.
void Form1PlaylistLoads::fillCreatedRecord(Index r, const zuMetadataItem& item) {
    zuDb& db = library();
    // The ID is the exception to filling only gaps: when the entry has one, it replaces the ID the
    // new record was given.
    if (!item.uniqueID.isEmpty()) db.UniqueID(r, 0, item.uniqueID);
    using Get = QString (zuDbData::*)(Index, std::int64_t) const;
    using Set = void (zuDbData::*)(Index, std::int64_t, const QString&);
    // A field the new record leaves empty takes the entry's value. (The record store reads an
    // empty BPM as "0.0" and an empty play count as "0".)
    const auto fill = [&](Get get, Set set, const QString& value, const QString& none = {}) {
        // Each field has a reader and a writer under one name; the Get and Set types pick the
        // right overload when fill is called with the same address twice. The third argument of
        // fill is the entry's value, the fourth the text that also counts as empty. A BPM of "0.0"
        // gives way to "128", but "120" stays.
        const QString now = (db.*get)(r, 0);
        if ((now.isEmpty() || now == none) && !value.isEmpty()) (db.*set)(r, 0, value);
    };
    fill(&zuDbData::artist, &zuDbData::artist, item.artist);
    fill(&zuDbData::album, &zuDbData::album, item.album);
    fill(&zuDbData::bpm, &zuDbData::bpm, item.bpm, QStringLiteral("0.0"));
    // Done by hand instead of through fill because a category also has to be added to the
    // library's category list.
    if (db.categories(r, 0).isEmpty() && !item.category.isEmpty()) {
        db.categories(r, 0, item.category);
        db.addCategory(item.category);
    }
    fill(&zuDbData::composer, &zuDbData::composer, item.composer);
    fill(&zuDbData::notes, &zuDbData::notes, item.notes);
    // The number 0 would become the text "0", which is not empty, so fill would not skip it by
    // itself.
    if (item.playCount != 0)
        fill(&zuDbData::playcount, &zuDbData::playcount, QString::number(item.playCount),
             QStringLiteral("0"));
    fill(&zuDbData::popularity, &zuDbData::popularity, item.popularity);
    fill(&zuDbData::segueTime, &zuDbData::segueTime, item.segueTime);
    fill(&zuDbData::year, &zuDbData::year, item.year);
    // A stream record the load made is filed under the stream category.
    if (namesStream(db.filepath(r, 0))) fileStreamRecord(r);
}

void Form1PlaylistLoads::fileStreamRecord(Index r) {
    zuDb& db = library();
    // An existing category is kept. fillCreatedRecord calls this after it has copied the entry's
    // category, so the stream category is only used when the entry named none.
    if (!db.categories(r, 0).isEmpty()) return;
    db.categories(r, 0, kStreamCategory);
    db.addCategory(kStreamCategory);
}

void Form1PlaylistLoads::setRequestHilite(Index record, bool on) {
    library().requestHilite(record, 0, on);
}

void Form1PlaylistLoads::libraryGrew() {
    // Category data is refreshed and the change announced before the sort begins. The song list is
    // asked to show itself again only after the sort call.
    zuDb& db = library();
    db.shoeboxRefresh();
    db.updateCatLists();
    db.libraryChanged(true);
    // The wait sheet stands while the library sorts; the placement's end hides it.
    Seam<encodedecode::DialogService>::get().showme(false);
    db.sortDatabase(-1);
    form1* w = form1::live();
    // Only the library and category views list songs here. In another view, such as the playlists
    // pane, the left side is left alone so that its contents are not replaced.
    if (w && (w->currentView.compare(QLatin1String("library"), Qt::CaseInsensitive) == 0 ||
              w->currentView.compare(QLatin1String("category"), Qt::CaseInsensitive) == 0)) {
        w->displaysongs(false);
    }
}

PlaylistLoadRunner& playlistLoads() {
    // The host is declared first because the runner is built on it. Function statics are destroyed
    // in reverse order, so the runner also goes before the host it uses.
    static Form1PlaylistLoads host;
    static PlaylistLoadRunner runner(host, host, std::make_shared<LibraryEntryResolver>(),
                                     playlistsFolder());
    return runner;
}

bool loadNextPlaylist(const QString& name, bool clearList) {
    PlaylistLoadOptions options;
    options.destination = PlaylistDestination::toPlaylist;
    options.clearList = clearList;
    PlaylistLoadRunner& loads = playlistLoads();
    // The runner was given its folder when it was first made, so the current one is set again
    // before each load here. Otherwise a folder changed since then would not be searched.
    loads.setPlaylistsFolder(playlistsFolder());
    return loads.loadNamed(name, options);
}

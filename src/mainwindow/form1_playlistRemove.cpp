// The main window's commands that take things away: Clear (the playlist, the requests list
// or the ambient video playlist), clearing the requests list, and Remove from Library with
// the optional move of the media files to the desktop's Trash.
#include <QFileInfo>

#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "library/TrackFileTrash.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlist/FlagGuard.h"
#include "mainwindow/playlist/FormPlaylistCommands.h"
#include "mainwindow/playlist/LibraryRemoval.h"
#include "mainwindow/playlist/PlaylistNeighbours.h"
#include "mainwindow/playlist/PlaylistOperator.h"
#include "mainwindow/preview/FormPreviewDeck.h"
#include "playback/AVEngine.h"

namespace {

bool sameView(const QString& view, const char* name) {
    return view.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

bool requestsShown(form1& w) { return w.Requests2() && w.Requests2()->value(); }

// The record on air removed while the compact deck has the focus: the playlist stops and
// both decks let their players go.
void releaseTrackOnAir(form1& w) {
    // playstart_click is a toggle, so it is called only while the playlist runs; otherwise it
    // would start it. It comes before the fade reset below because stopping sets the deck's
    // fadenow to 1, a fade-out, which the 0 then cancels.
    if (w.playlistStarted) w.playstart_click();
    // The channel indexes fadenow, so a deck whose channel is outside 1 to 4 is passed over.
    if (w.DeckCurrent && w.DeckCurrent->Channel >= 1 && w.DeckCurrent->Channel <= 4)
        w.fadenow[static_cast<std::size_t>(w.DeckCurrent->Channel)] = 0;
    w.currentPlayingRecord = 0;
    if (!avengine::exists()) return;
    for (Controler* deck : {w.ControllerLeft, w.ControllerRight})
        if (deck) avengine::host().clearPlayer(deck->Channel);
}

// Whether the media files go too, asked before anything changes. Files never go to the
// Trash without the operator saying so in this removal: the check box starts clear each
// time, and the Option key's form asks even with confirmations off.
struct RemovalAnswer {
    // Stays false on every early return, whichever question was refused. trash can already be true
    // by then, so the caller has to look at go first.
    bool go = false;
    bool trash = false;
};

RemovalAnswer askRemoval(form1& w, const std::vector<std::int64_t>& records, bool countForm,
                         int selCount, const QString& title) {
    PlaylistOperator& ask = *w.playlistOperator;
    RemovalAnswer answer;
    if (w.playlistOperator->optionKey()) {
        answer.trash = true;
        if (!ask.confirm(libraryremoval::question(countForm, true, selCount, title), TR::TRTrash()))
            return answer;
    } else {
        w.TrashFileWhenRemoved = false;
        // With nodialogs set the question is skipped and TrashFileWhenRemoved keeps the false just
        // given to it: the records go and the files stay.
        if (!w.nodialogs &&
            !ask.confirmRemoval(libraryremoval::question(countForm, false, selCount, title),
                                w.TrashFileWhenRemoved))
            return answer;
        answer.trash = w.TrashFileWhenRemoved;
    }
    if (answer.trash) {
        // The files where the library's stored locations (in its colon form) name them.
        std::vector<QString> paths;
        zuDb& library = zuDbMod::zuData();
        for (const std::int64_t r : records) {
            const QString stored = library.filepath(r, 0);
            paths.push_back(stored.isEmpty()
                                ? QString()
                                : encodedecode::ZuGetFolderItem(stored).absoluteFilePath());
        }
        // A second question, asked when the paths are not all inside the library folder. It does
        // not look at nodialogs, and a no here calls off the whole removal, not just the trashing.
        if (!libraryremoval::allInside(paths, encodedecode::libpath()) &&
            !ask.confirm(TR::TRYouAreAboutToTrashTheSelectedFiles_AreYouSure_(), TR::TRTrash()))
            return answer;
    }
    answer.go = true;
    return answer;
}

void removeRecords(const std::vector<std::int64_t>& records, bool trash) {
    zuDb& library = zuDbMod::zuData();
    for (const std::int64_t r : records) {
        // Selected rows can carry numbers that are no track, such as -4 for a category row or -5
        // for a load row; these have nothing to clear.
        if (r < 1) continue;
        if (trash) {
            const QFileInfo file = library.getSongFile(r, 0, false);
            // A file that stays is told; the record goes either way.
            if (libraryremoval::trashable(file))
                trackfiletrash::moveToTrash(library.title(r, 0), file);
        }
        // Cleared only after the trashing, which looks up both the title and the file by this
        // record number.
        library.clearRecord(r, 0);
    }
    // Runs once after the loop, when the numbers in records are no longer needed.
    library.clearEmptyRecords();
}

void keepListIndex(ZuList* list) {
    if (list) list->listIndex(false, list->listIndex());
}

}  // namespace

void form1::clearpl_MouseUp() {
    catchAll("form1.clearpl.MouseUp", [this] {
        // The requests list comes first: with ksel at 1 and the requests shown, it is the one
        // cleared even if the right pane shows the ambient list. clearplaylist makes the same test
        // again to choose it.
        if ((ksel == 1 && requestsShown(*this)) || sameView(currentViewRight, "playlist"))
            clearplaylist(nodialogs, true);
        else if (sameView(currentViewRight, "ambient"))
            Seam<PlaylistNeighbours>::get().ambientClear(nodialogs);
    });
}

void form1::clearplaylist(bool noConfirm, bool followRequestsView) {
    catchAll("form1.clearplaylist", [&] {
        if (followRequestsView && ksel == 1 && requestsShown(*this)) {
            clearRequestList(noConfirm, true);
            return;
        }
        // True means the operator chose to keep the track heard on the idle deck. This is asked
        // even with noConfirm, but after the requests branch, which leaves the play queue alone.
        if (WarnReplacePlaying(false)) return;
        ZuList& list = *cPlaylist()->list();
        if (!noConfirm) {
            // Without upcoming rows there is no question and nothing changes. With noConfirm this
            // test is skipped, so the name and loadnext are reset even for an empty list.
            if (list.cueCount() <= 0) return;
            if (!playlistOperator->confirm(TR::TRAreYouSureYouWantToClearThePlaylist_(),
                                           TR::TRClear()))
                return;
        }
        // Every row goes, the played ones too; the decks play on.
        list.deleteAllRows(true);
        cPlaylist()->setPlaylistName(QString());
        // Add and Add All store a load row's playlist here instead of adding a row, so deleting
        // the rows alone would leave it set to follow.
        loadnext.clear();
        if (cLibrary()) cLibrary()->list()->Draw();
    });
}

// Add All calls this with noConfirm true and clearMarks false once it has copied the rows: the
// requests go without a question, while the library's highlights and the request notes stay.
void form1::clearRequestList(bool noConfirm, bool clearMarks) {
    catchAll("form1.clearRequestList", [&] {
        if (!noConfirm) {
            if (requests().empty()) return;
            if (!playlistOperator->confirm(TR::TRAreYouSureYouWantToClearTheRequestsList_(),
                                           TR::TRClear()))
                return;
        }
        if (clearMarks && zuDbMod::hasZuData()) {
            zuDb& library = zuDbMod::zuData();
            // Positions count from 1 up to and including trackCount. Every track is visited, not
            // just those in the requests list.
            for (std::int64_t position = 1; position <= library.trackCount(); ++position)
                library.requestHilite(position, 1, false);
            requestNotes.clear();
        }
        removeRequests([](std::int64_t) { return true; });
        if (!cLibrary()) return;
        // The library pane's list holds the requests only while their button is on; at other times
        // its rows are another view's and must stay.
        if (requestsShown(*this)) cLibrary()->list()->deleteAllRows(true);
        cLibrary()->list()->Draw();
    });
}

// Record 0 stands for no given record: delsong_click then works from the current selection and
// multiSelectList.
void form1::mydeltimer_Action() { delsong_click(0, multiSelectList); }

void form1::delsong_click(std::int64_t record, ZuList* list) {
    catchAll("form1.delsong_click", [&] {
        if (!Seam<encodedecode::PreferencesService>::get().isAdminModeElseShowLogin()) return;
        // Remembered before record is overwritten, since the choice of records, the wording of the
        // question and the selection reset below all depend on it.
        const bool recordGiven = record != 0;
        if (!recordGiven) record = currentSelectedRecord;
        if (record == 0 && !list) return;
        FormPlaylistCommands& commands = *playlistCommands_;
        if (commands.noDelNow || !zuDbMod::hasZuData()) return;
        // Held until the end, questions included, so a second call made while the operator is
        // still being asked returns at the test above.
        FlagGuard busy(commands.noDelNow);

        // Gathered before the questions, so what is removed is the set the operator was asked
        // about, even if the selection changes meanwhile.
        const std::vector<std::int64_t> records =
            libraryremoval::records(list, record, recordGiven);
        const bool countForm = libraryremoval::countForm(list, record, recordGiven);
        const QString title = zuDbMod::zuData().title(record, 0);
        const RemovalAnswer answer =
            askRemoval(*this, records, countForm, list ? list->selCount : 0, title);
        if (!answer.go) return;

        // Done before removeRecords, so the players have let go of the track by the time its file
        // is moved and its record cleared.
        if (ksel == 3 && record == currentPlayingRecord) releaseTrackOnAir(*this);
        PlaylistNeighbours& neighbours = Seam<PlaylistNeighbours>::get();
        FormPreviewDeck* preview = FormPreviewDeck::of(*this);
        // previewToggle both stops and restarts the preview, so this flag records that it was
        // stopped here; without it the last step could start a preview that had not been playing.
        const bool previewStopped = eplay > 0 && preview;
        if (previewStopped) preview->deck().previewToggle();
        neighbours.hideEditors();
        auto& wait = Seam<encodedecode::DialogService>::get();
        wait.showme(false);
        removeRecords(records, answer.trash);
        // A record passed in by the caller leaves the list's selection as it was; only a removal
        // made from the selection resets it.
        if (!recordGiven && list) {
            list->selCount = 0;
            keepListIndex(list);
        }
        for (cPlaylistControl* pane : {cPlaylist(), cLibrary()})
            if (pane) keepListIndex(pane->list());
        wait.hideme();
        // Cues again after the removal, as the idle deck may hold a track that has just gone.
        cueNext(true);
        if (previewStopped) preview->deck().previewToggle();
    });
}

/*
 * Carries out the playlist's edit commands for the main window. Buttons, menu items and form1's
 * own methods each fetch the playlist's list, make a FormEditPorts on the window and hand both to
 * a playlistedits function, which does the edit. Through the ports that function asks questions,
 * shows the wait window, draws random numbers and lets the main loop run. wire joins the commands
 * to the buttons and the menu, and catchAll keeps an error inside the command that raised it.
 */
#include "mainwindow/playlist/FormPlaylistEdits.h"

#include <QLineEdit>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "core/encodedecode_logging.h"
#include "core/encodedecode_state.h"
#include "library/seams/CategoryEditorUi.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/network/FormNetwork.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "mainwindow/panes/LeftPaneViews.h"
#include "mainwindow/playcounts/FormPlayCounts.h"
#include "mainwindow/playlist/FlagGuard.h"
#include "mainwindow/playlist/PlaylistNeighbours.h"
#include "mainwindow/playlist/PlaylistOperator.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "mainwindow/volume/FormTalkOver.h"
#include "mainwindow/volume/FormVolumeSteps.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "playlists/pane/loadlist1.h"

bool FormEditPorts::keepCuedTrack() { return w_.WarnReplacePlaying(false); }

bool FormEditPorts::keepCuedTrackBeforeInsert() { return w_.WarnReplaceBeforeInsert(); }

bool FormEditPorts::confirm(const QString& message, const QString& okCaption) {
    return w_.playlistOperator->confirm(message, okCaption);
}

void FormEditPorts::alert(const QString& message) {
    Seam<encodedecode::AlertService>::get().dialog(message);
}

void FormEditPorts::flash(int mode, const QString& action) {
    Seam<PlaylistNeighbours>::get().selectButtFlash(mode, action, true);
}

// The main loop can start a segue of its own, so an edit that calls this must expect the
// playlist's state to have changed when it returns.
void FormEditPorts::tick() { w_.mainloop(); }

// Has to be matched by hideWait on every way out; saveAsCategory does this with a small guard
// object.
void FormEditPorts::showWait() { Seam<encodedecode::DialogService>::get().showme(false); }

void FormEditPorts::waitProgress(const QString& text) {
    Seam<encodedecode::DialogService>::get().updateProgress(text);
}

void FormEditPorts::hideWait() { Seam<encodedecode::DialogService>::get().hideme(); }

std::int64_t FormEditPorts::inRange(std::int64_t lo, std::int64_t hi) {
    return encodedecode::radman().InRange(lo, hi);
}

namespace {

// Null while the playlist pane does not exist, so callers test the result before they use it.
ZuList* playlistOf(form1& w) { return w.cPlaylist() ? w.cPlaylist()->list() : nullptr; }

bool rightPaneShows(const form1& w, const char* view) {
    return w.currentViewRight.compare(QLatin1String(view), Qt::CaseInsensitive) == 0;
}

// Runs a menu command under its error name: true once it ran, false after an error.
template <class Command>
bool menuCommand(const char* name, Command command) {
    return catchAll(
        name,
        [&] {
            // The command returns nothing, so one that found no list and did nothing still counts
            // as run.
            command();
            return true;
        },
        false);
}

void duplicateTrack(form1& w) {
    ZuList* list = playlistOf(w);
    // Shares the adding commands' guard: none of them runs inside another.
    if (!list || w.noAddNow) return;
    // Held until the function returns, so also through FlushEvents below: an adding command set
    // off by a flushed key finds the flag set and can turn back.
    FlagGuard adding(w.noAddNow);
    FormEditPorts ports(w);
    playlistedits::duplicateSelectedRows(*list, ports);
    // The clicks and keys made while the rows were copied (a held Ctrl+D's repeats among
    // them) act on nothing: they would act on the new selection. Those made after act.
    encodedecode::FlushEvents();
}

void removeDuplicates(form1& w) {
    ZuList* list = playlistOf(w);
    if (!list) return;
    FormEditPorts ports(w);
    playlistedits::removeDuplicateRows(*list, w.nodialogs, ports);
}

void clearPlayedMarks(form1& w) {
    ZuList* list = playlistOf(w);
    if (!list) return;
    playlistedits::clearPlayedMarks(*list);
    // The marks belong to library records rather than to playlist rows, so the library's list may
    // show them as well and is drawn again too.
    if (w.cLibrary()) w.cLibrary()->list()->Draw();
    list->Draw();
}

// The Random button and Randomize shuffle the list the right pane shows: the playlist, or the
// ambient video playlist with its own shuffle.
void randomize(form1& w) {
    // With any other view on the right, nothing is shuffled.
    if (rightPaneShows(w, "playlist")) {
        w.rndplst();
    } else if (rightPaneShows(w, "ambient")) {
        if (FormAmbient* ambient = FormAmbient::of(w)) ambient->pane().Shuffle(false);
    }
}

// Save as Category: every upcoming track of the playlist gets the chosen category, and the
// rotations are rebuilt so that the category plays them.
void saveAsCategory(form1& w) {
    ZuList* list = playlistOf(w);
    if (!list || !zuDbMod::hasZuData()) return;
    // The question comes before the wait window is shown, and leaving it with "*cancel" or no name
    // changes nothing.
    const QString name =
        Seam<CategoryEditorUi>::get().catdialog(QStringLiteral("playlist"), 0, QString());
    if (name.isEmpty() || name == QLatin1String("*cancel")) return;
    FormEditPorts ports(w);
    ports.showWait();
    struct HideWait {
        FormEditPorts& ports;
        // Hides the wait window on an error as well. The guard is declared after `ports`, so it is
        // destroyed first and its reference still holds.
        ~HideWait() { ports.hideWait(); }
    } hide{ports};
    zuDb& library = zuDbMod::zuData();
    // Rows up to the cue offset have been passed and are left alone: with a cue offset of 3 and 8
    // rows, rows 4 to 8 are handled. When all rows are passed the loop does not run.
    for (int row = list->cueOffset + 1; row <= list->listCount; ++row) {
        const std::int64_t record = list->recordAt(row);
        // Break and marker rows have no library record and so no categories.
        if (record < 1) continue;
        const QString categories = library.categories(record, 0);
        const QString changed = playlistedits::withCategory(categories, name);
        // A record whose category text stays the same is not written again.
        if (changed != categories) library.categories(record, 0, changed);
    }
    // The library is told, and the rotations and category lists rebuilt, once after the loop
    // rather than for each track. This also happens when no record changed.
    library.libraryChanged(true);
    library.shoeboxRefreshAll();
    library.updateCatLists();
    list->Draw();
}

bool option(form1& w) { return w.playlistOperator->optionKey(); }

}  // namespace

// `atCue` puts the break at the cue point; otherwise its place goes by the list's current index.
// Returns false when there is no playlist pane.
bool form1::insertBreak(bool atCue, const QString& trigger) {
    return catchAll("form1.insertBreak", [&] {
        ZuList* list = playlistOf(*this);
        if (!list) return false;
        FormEditPorts ports(*this);
        return playlistedits::insertBreak(*list, atCue, trigger, ports);
    });
}

void form1::addrnd() {
    catchAll("form1.addrnd", [this] {
        ZuList* playlist = playlistOf(*this);
        if (!playlist || !cLibrary()) return;
        // A catnum of 3 passes on the name catList(3) gives; 0, 1 or a library that is not loaded
        // passes an empty name.
        const QString category =
            catnum > 1 && zuDbMod::hasZuData() ? zuDbMod::zuData().catList(catnum) : QString();
        FormEditPorts ports(*this);
        playlistedits::addRandomTracks(*cLibrary()->list(), *playlist, category, ports);
    });
}

// Catches its own errors, so when randomize calls it from the menu, menuCommand sees a normal
// return even after a failure here.
void form1::rndplst() {
    catchAll("form1.rndplst", [this] {
        ZuList* list = playlistOf(*this);
        if (!list) return;
        FormEditPorts ports(*this);
        playlistedits::shuffleRows(*list, nodialogs, ports);
    });
}

namespace formplaylistedits {

void rem_click(form1& window) {
    // Static, so that the flag outlasts the call and is one and the same for the list keys and the
    // row menu. removeSelectedRows gets it by reference; the key route has its own flag in
    // FormListKeys besides, which the menu route does not pass.
    static bool removeSemaphore = false;
    catchAll("form1.rem_click", [&] {
        ZuList* list = playlistOf(window);
        if (!list) return;
        FormEditPorts ports(window);
        playlistedits::removeSelectedRows(*list, ports, removeSemaphore);
    });
}

void load_click(form1& window) {
    catchAll("form1.load_click", [&] {
        FormLibraryPanes* panes = FormLibraryPanes::of(window);
        if (!panes) return;
        // Works as a switch: a second click, with the playlists already showing, brings the
        // library back.
        if (window.currentView.compare(QStringLiteral("playlists"), Qt::CaseInsensitive) == 0) {
            panes->views().swapLeftDisplay(QStringLiteral("library"), true, false);
            return;
        }
        // The view gives the saved playlists the keys.
        panes->views().swapLeftDisplay(QStringLiteral("playlists"), true, false);
    });
}

// To be called once for a window, after its buttons are made: a missing button is skipped, and a
// second call would connect the buttons again, so that one click acted twice. The handlers copy
// the pointer `w` and so do not depend on this call's locals; the button connections end with the
// window.
void wire(form1& window) {
    form1* w = &window;
    if (ZuButtonMod::ZuButton* button = w->insertBreakButt()) {
        QObject::connect(button, &ZuButtonMod::ZuButton::MouseUp, w, [w] {
            // A plain click puts the break at the cue point, a click with Option goes by the
            // selection.
            catchAll("form1.insertBreakButt.MouseUp", [w] { w->insertBreak(!option(*w), {}); });
        });
    }
    if (ZuButtonMod::ZuButton* button = w->Requests2()) {
        QObject::connect(button, &ZuButtonMod::ZuButton::MouseUp, w, [w] {
            catchAll("form1.Requests2.MouseUp", [w] { w->requests_click(); });
        });
    }
    if (ZuButtonMod::ZuButton* button = w->randomButt()) {
        QObject::connect(button, &ZuButtonMod::ZuButton::MouseUp, w,
                         [w] { catchAll("form1.randomButt.MouseUp", [w] { randomize(*w); }); });
    }

    // Volume Up and Down of the Playback menu.
    formvolumesteps::attach(window);
    // Refresh Play Counts of the Library Tools menu.
    formplaycounts::attach(window);
    // Sync Networked Library of the Library Tools menu.
    formnetwork::attach(window);
    // The microphone talk-over: its button and Mic On/Off.
    formtalkover::attach(window);

    MenuCommands& commands = Menu::instance().commands();
    // Registers a handler under the menu command's name, tied to this window. The handler's result
    // tells whether the command ran.
    auto add = [&](const char* name, MenuHandler handler) {
        commands.addWindowHandler(w, QString::fromLatin1(name), std::move(handler));
    };
    add("InsertBreakCurrentSelection", [w] {
        return menuCommand("form1.InsertBreakCurrentSelection", [w] {
            ZuList* list = playlistOf(*w);
            // With row 5 selected the break goes there; at index 0 there is no row to go by and it
            // goes to the cue point.
            w->insertBreak(list && list->listIndex() == 0, {});
        });
    });
    add("InsertBreakNextPosition", [w] {
        return menuCommand("form1.InsertBreakNextPosition", [w] { w->insertBreak(true, {}); });
    });
    add("InsertBreakLastPosition", [w] {
        return menuCommand("form1.InsertBreakLastPosition", [w] {
            // Index 0 together with an `atCue` of false is what makes this the last position.
            // Without this line the break would go by whatever row is selected.
            if (ZuList* list = playlistOf(*w)) list->listIndex(true, 0);
            w->insertBreak(false, {});
        });
    });
    // The row menu's item reads Option the other way round from the button.
    add("TrackInsertBreak", [w] {
        // insertBreak catches its own errors, so menuCommand is not needed around it; its result
        // is dropped and the item counts as run.
        w->insertBreak(option(*w), {});
        return true;
    });
    add("TrackRemovefromPlaylist", [w] {
        rem_click(*w);
        return true;
    });
    add("PlaylistDuplicateTrack",
        [w] { return menuCommand("form1.PlaylistDuplicateTrack", [w] { duplicateTrack(*w); }); });
    add("PlaylistRemoveDuplicates", [w] {
        return menuCommand("form1.PlaylistRemoveDuplicates", [w] { removeDuplicates(*w); });
    });
    add("PlaylistClearRedPlayedMarks", [w] {
        return menuCommand("form1.PlaylistClearRedPlayedMarks", [w] { clearPlayedMarks(*w); });
    });
    // The File menu's item and the row menu's item do the same, with other arguments to note_Click
    // than the Delete key gives.
    for (const char* item : {"FileNoteRequest", "TrackNoteRequest"}) {
        add(item, [w] {
            w->note_Click(false, false);
            return true;
        });
    }
    add("FileRequests", [w] {
        w->requests_click();
        return true;
    });
    add("PlaylistSaveasCategory",
        [w] { return menuCommand("form1.playlistSaveasCategory", [w] { saveAsCategory(*w); }); });
    // Goes through the same function as the Random button, so it too follows the view the right
    // pane shows.
    add("PlaylistRandomize",
        [w] { return menuCommand("form1.PlaylistRandomize", [w] { randomize(*w); }); });
}

}  // namespace formplaylistedits

#include "mainwindow/menus/FormPlaylistMenu.h"

#include <QAction>
#include <array>
#include <initializer_list>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/buttons/CuePositionStepping.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "mainwindow/panes/LeftPaneViews.h"
#include "mainwindow/playlist/FormPlaylistEdits.h"
#include "mainwindow/playlists/Form1SavePlaylist.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "playlists/files/savelist1.h"

namespace playlistmenu {
namespace {

struct PlaylistSortItem {
    const char* handlerName;          // as the main window registers it (matched case-blind)
    const char* errorName;            // what an error is reported under
    QString (*mode)(const QString&);  // the sort mode's text (of a language)
    bool reversed;
};

// The Sort By submenu: each item sorts the pane held in listToSort (the playlist when none).
const std::array<PlaylistSortItem, 13>& playlistSortItems() {
    static const std::array<PlaylistSortItem, 13> items{{
        {"sortbyTitle", "form1.sortbyTitle", TR::TRbyTitle, false},
        {"sortbyArtist", "form1.sortbyArtist", TR::TRbyArtist, false},
        {"sortbyAlbum", "form1.sortbyAlbum", TR::TRbyAlbum, false},
        {"sortbyYear", "form1.sortbyYear", TR::TRbyYear, true},
        {"sortByTime", "form1.sortByTime", TR::TRbyTime, false},
        {"sortbyBPMAscending", "form1.sortbyBPMAscending", TR::TRbyBPM, false},
        {"sortbyBPDescending", "form1.sortbyBPDescending", TR::TRbyBPM, true},
        {"sortByPlayCount", "form1.sortByPlayCount", TR::TRbyPlays, true},
        {"sortbyPopularity", "form1.sortbyPopularity", TR::TRbyPopularity, false},
        {"sortbyMood", "form1.sortbyMood", TR::TRbyMood, false},
        {"sortbyHighestChart", "form1.sortbyHighestChart", TR::TRbyChart, false},
        {"sortbyDateAdded", "form1.sortbyDateAdded", TR::TRbyDate, true},
        {"sortbyCategory", "form1.sortbyCategory", TR::TRbyCategory, false},
    }};
    return items;
}

cPlaylistControl* paneToSort(form1& window) {
    return window.listToSort != nullptr ? window.listToSort : window.cPlaylist();
}

bool sortPlaylist(form1& window, const PlaylistSortItem& item) {
    catchAll(item.errorName, [&] {
        cPlaylistControl* pane = paneToSort(window);
        if (pane == nullptr || !zuDbMod::hasZuData()) return;
        zuDbMod::zuData().sortPlaylist(pane, item.mode(QString()), item.reversed);
    });
    return true;
}

bool reverseSort(form1& window) {
    catchAll("form1.sortbyReverseSort", [&] {
        // From the first reversal on, the sort commands name the pane they act on.
        if (window.listToSort == nullptr) window.listToSort = window.cPlaylist();
        cPlaylistControl* pane = paneToSort(window);
        if (pane == nullptr || !zuDbMod::hasZuData()) return;
        zuDbMod::zuData().sortPlaylistReverse(pane->list());
    });
    return true;
}

// Open... shows the saved playlists beside the library, or goes back to the library.
bool openPlaylists(form1& window) {
    formplaylistedits::load_click(window);
    return true;
}

void enable(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (QAction* action = Menu::instance().item(QString::fromLatin1(name)))
            action->setEnabled(true);
}

}  // namespace

// The Playlist items that follow the right pane's list: the playlist's rows still to play
// (the cue position back once it has any row), or the ambient video playlist's rows; and
// Clear for the request list while its list has the focus.
void enablePlaylistItems(form1& window) {
    catchAll("form1.EnableMenuItems", [&] {
        const QString& view = window.currentViewRight;
        if (view.compare(QStringLiteral("playlist"), Qt::CaseInsensitive) == 0) {
            cPlaylistControl* pane = window.cPlaylist();
            const ZuList* list = pane != nullptr ? pane->list() : nullptr;
            if (list != nullptr && list->cueCount() > 0)
                enable({"PlaylistSaveasCategory", "PlaylistSave", "PlaylistClear",
                        "PlaylistRandomize", "PlaylistCuePositionForward", "PlaylistSortBy",
                        "SortByBPDescending", "SortByBPMAscending"});
            if (list != nullptr && list->listCount > 0) enable({"PlaylistCuePositionBack"});
        } else if (view.compare(QStringLiteral("ambient"), Qt::CaseInsensitive) == 0) {
            FormAmbient* ambient = FormAmbient::of(window);
            if (ambient != nullptr && ambient->pane().avList()->RowCount() > 0)
                enable({"PlaylistRandomize", "PlaylistSave", "PlaylistClear"});
        }
        if (window.Requests2() != nullptr && window.Requests2()->value() && window.ksel == 1)
            enable({"PlaylistClear"});
    });
}

void registerHandlers(form1& window) {
    MenuCommands& commands = Menu::instance().commands();
    form1* w = &window;
    auto add = [&](const char* name, MenuHandler handler) {
        commands.addWindowHandler(w, QString::fromLatin1(name), std::move(handler));
    };
    add("PlaylistLoad", [w] { return openPlaylists(*w); });
    add("PlaylistSave", [] {
        catchAll("form1.PlaylistSave_Action", [] { savePlaylistWindow().dialog(); });
        return true;
    });
    add("PlaylistClear", [w] {
        w->clearpl_MouseUp();
        return true;
    });
    // Each step holds back the cueing of the idle deck, as the cue position button does.
    add("PlaylistCuePositionBack", [w] {
        CuePositionStepping::attach(*w).back();
        return true;
    });
    add("PlaylistCuePositionForward", [w] {
        CuePositionStepping::attach(*w).forward();
        return true;
    });
    for (const PlaylistSortItem& item : playlistSortItems())
        add(item.handlerName, [w, &item] { return sortPlaylist(*w, item); });
    add("sortbyReverseSort", [w] { return reverseSort(*w); });
    // The window's whole enabling routine, with these items in it, replaces this one.
    commands.setWindowEnabling(w, [w] { enablePlaylistItems(*w); });
    // Insert Break, Duplicate, Remove Duplicates, the played marks, Randomize and their buttons.
    formplaylistedits::wire(window);
}

}  // namespace playlistmenu

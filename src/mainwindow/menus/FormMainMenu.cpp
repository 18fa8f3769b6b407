#include "mainwindow/menus/FormMainMenu.h"

#include <QAction>
#include <QFileInfo>
#include <QUrl>
#include <initializer_list>
#include <optional>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "app/menus/MenuMainWindow.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_desktop.h"
#include "core/encodedecode_paths.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/menus/FormPlaylistMenu.h"
#include "mainwindow/menus/FormPrintCommand.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "mainwindow/panes/LeftPaneViews.h"
#include "mainwindow/panes/RightPaneViews.h"
#include "platform/Seam.h"
#include "tools/folderview/folderViewControl.h"

namespace formmainmenu {
namespace {

Menu& menu() { return Menu::instance(); }

void setEnabled(std::initializer_list<const char*> names, bool on) {
    for (const char* name : names) {
        const QString itemName = QString::fromLatin1(name);
        QAction* action = menu().item(itemName);
        // Enabled only where a handler answers: no item does nothing when chosen.
        if (action && (!on || menu().commands().hasHandler(itemName))) action->setEnabled(on);
    }
}

encodedecode::PreferencesService& preferences() {
    return Seam<encodedecode::PreferencesService>::get();
}

// The decks panel comes first when it is closed; then the deck's track box has the keys.
bool selectDeck(form1& w, bool current) {
    if (w.mixerButt() && !w.mixerButt()->value()) w.mixer_click();
    Controler* deck = current ? w.DeckCurrent : w.DeckNext;
    if (deck && deck->selectionBox) deck->selectionBox->setFocus(Qt::OtherFocusReason);
    return true;
}

// The left pane switched to a view (the category browser, or the folder view where imported
// folders are removed).
bool showLeftView(form1& w, const QString& view) {
    if (FormLibraryPanes* panes = FormLibraryPanes::of(w))
        panes->views().swapLeftDisplay(view, true, false);
    return true;
}

bool EditSelectAll_Action(form1& w) {
    catchAll("form1.EditSelectAll", [&w] {
        cPlaylistControl* pane = w.ksel == 1 ? w.cLibrary() : w.ksel == 2 ? w.cPlaylist() : nullptr;
        if (pane && w.isActiveWindow()) pane->listVisible()->selectAll();
    });
    return true;
}

}  // namespace

// The administration check is asked before the selection is looked at.
void showSelectedFile(form1& w) {
    catchAll("form1.showSelectedFile", [&w] {
        if (!preferences().isAdminModeElseShowLogin()) return;
        const std::int64_t record = w.currentSelectedRecord;
        if (record == 0 || !zuDbMod::hasZuData()) return;
        zuDb& db = zuDbMod::zuData();
        if (const std::optional<QUrl> web = streamAddress(db.filepath(record, 0))) {
            encodedecode::openAddress(*web);
            return;
        }
        // A missing file has had its alert from the lookup; nothing more is said.
        const QFileInfo file = db.getSongFile(record, 0, true);
        if (!encodedecode::isNone(file) && file.exists())
            encodedecode::showInFileManager(file.absoluteFilePath());
    });
}

std::optional<QUrl> streamAddress(const QString& location) {
    const bool web = location.startsWith(QLatin1String("http"), Qt::CaseInsensitive) ||
                     location.startsWith(QLatin1String("icy://"), Qt::CaseInsensitive);
    if (!web) return std::nullopt;
    QString address = location;
    const qsizetype icy = address.indexOf(QLatin1String("icy://"), 0, Qt::CaseInsensitive);
    if (icy >= 0) address.replace(icy, 6, QStringLiteral("http://"));
    return QUrl(address);
}

void enableMenuItems(form1& w) {
    catchAll("form1.EnableMenuItems", [&w] {
        setEnabled({"FileCloseWindow"}, false);
        cPlaylistControl* playlist = w.cPlaylist();
        ZuList* queue = playlist ? playlist->list() : nullptr;
        if (queue && queue->listIndex() != 0) setEnabled({"PlaylistDuplicateTrack"}, true);
        if (w.currentSelectedRecord < 1)
            setEnabled({"FilePreview", "FileNoteRequest", "FileShowHistory", "FileShowFile",
                        "FileEdit", "FileRemoveFile"},
                       false);
        if (w.ksel == 1 || w.ksel == 2) setEnabled({"EditSelectAll"}, true);
        // The folder view's filtered list selects its file rows by its own Ctrl+A.
        if (w.folderView && w.folderView->listFiltered() &&
            w.folderView->listFiltered()->hasFocus())
            setEnabled({"EditSelectAll"}, false);
        if (QAction* ambient = menu().item(QStringLiteral("VideoAmbientPlaylist")))
            ambient->setText(
                w.currentViewRight.compare(QStringLiteral("ambient"), Qt::CaseInsensitive) == 0
                    ? TR::TRHideAmbientVideoPlaylist()
                    : TR::TRShowAmbientVideoPlaylist());
    });
}

// The Events and Ambient buttons (the Settings button is the preferences window's own).
void connectCommandButtons(form1& w) {
    if (ZuButtonMod::ZuButton* ambient = w.avViewButt())
        QObject::connect(ambient, &ZuButtonMod::ZuButton::MouseUp, &w,
                         [&w] { RightPaneViews::of(w).AmbientView(false); });
    // The preferences' check box keeps the state; its handler switches the scheduler, the
    // button's light, the menu's mark and the setting.
    if (ZuButtonMod::ZuButton* events = w.eventsToggle())
        QObject::connect(events, &ZuButtonMod::ZuButton::MouseUp, &w, [] {
            catchAll("form1.eventsToggle.MouseUp", [] {
                AutomationSwitches& switches = Seam<AutomationSwitches>::get();
                switches.setEventsEnable(!switches.EventsEnable());
            });
        });
}

void registerHandlers(form1& window) {
    connectCommandButtons(window);
    MenuCommands& commands = menu().commands();
    form1* w = &window;
    auto add = [&](const char* name, MenuHandler handler) {
        commands.addWindowHandler(w, QString::fromLatin1(name), std::move(handler));
    };
    add("FilePrint", [w] { return formprint::fileprint_Action(*w); });
    for (const char* name : {"FilePreferences", "PlaylistSettingsMenu"})
        add(name, [] {
            preferences().showMe(QString(), true);
            return true;
        });
    add("PlaylistPlaylistEvents", [] {
        preferences().showMe(TR::TREvents(), true);
        return true;
    });
    add("PlaybackSelectCurrentDeck", [w] { return selectDeck(*w, true); });
    add("PlaybackSelectNextDeck", [w] { return selectDeck(*w, false); });
    add("EditSelectAll", [w] { return EditSelectAll_Action(*w); });
    add("VideoAmbientPlaylist", [w] {
        catchAll("form1.VideoAmbientPlaylist", [w] { RightPaneViews::of(*w).AmbientView(false); });
        return true;
    });
    add("FileShowCategory", [w] { return showLeftView(*w, QStringLiteral("category")); });
    add("FileRemoveFolders", [w] { return showLeftView(*w, QStringLiteral("folders")); });
    // While the folder view's lists have the focus, Show File and Remove from Library act on
    // their selected rows.
    const auto showFile = [w] {
        if (w->folderView && w->folderView->TrackShowFile()) return true;
        showSelectedFile(*w);
        return false;
    };
    // The File menu's entry reports its own failures; the track menu's passes them on.
    add("FileShowFile", [showFile] { return catchAll("form1.FileShowFile", showFile); });
    add("TrackShowFile", showFile);
    for (const char* name : {"FileNoteRequest", "TrackNoteRequest"})
        add(name, [w] {
            w->note_Click(false, false);
            return false;
        });
    // The ambient list's menu (its list holds the selection: kind 8) means its own row's
    // track; the other lists' menus the rows the left pane selects.
    add("TrackRemovefromRequests", [w] {
        if (w->ksel == 8)
            w->removeTrackFromRequests(w->currentSelectedRecord);
        else
            w->note_Click(true, true);
        return false;
    });
    const auto removeFile = [w] {
        if (w->folderView && w->folderView->TrackRemoveFromLibrary()) return true;
        w->delsong_click(0, w->multiSelectList);
        return true;
    };
    add("FileRemoveFile", [removeFile] { return catchAll("form1.FileRemoveFile", removeFile); });
    add("TrackRemovefromLibrary", removeFile);
    commands.setWindowEnabling(w, [w] {
        playlistmenu::enablePlaylistItems(*w);
        enableMenuItems(*w);
    });
}

}  // namespace formmainmenu

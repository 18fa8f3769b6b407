/*
 * Collects what the window has selected and passes it on to be spoken. The menu command takes a
 * snapshot of the focus, the selected record and the playlist's caption, has the announcer make
 * one text of them, and gives that text back to it with the present tick count. The snapshot
 * starts from the window's own focus code, which a focused browser list then replaces. Nothing
 * read from the window is kept between two commands.
 */
#include "mainwindow/window/FormAnnounce.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>

#include "app/menus/Menu.h"
#include "categories/CatBrowserControl.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/TickClock.h"
#include "platform/system/SpeechOutput.h"
#include "playlists/pane/loadlist1.h"

// The search goes by type with an empty name, among direct children only, so a second call returns
// the first object and the menu handler is bound once.
FormAnnounce& FormAnnounce::attach(form1& window) {
    FormAnnounce* found = window.findChild<FormAnnounce*>(QString(), Qt::FindDirectChildrenOnly);
    return found ? *found : *new FormAnnounce(window);
}

namespace {

// The text handed to the speech service, which speaks it in the background; a desktop
// without speech is said to the operator, never passed over.
void speakOrSaySo(const QString& text) {
    // The callback has its own catchAll because the speech runs in the background: the one around
    // the menu command may have returned by the time it is called.
    platform::speakInterrupting(text, [] {
        catchAll("form1.PlaybackAnnounceSelection", [] {
            Seam<encodedecode::AlertService>::get().dialog(QStringLiteral(
                "Kelvara cannot announce the selection: this desktop has no speech service."
                "\n\nOn Debian, the packages speech-dispatcher and espeak-ng give it one."));
        });
    });
}

}  // namespace

FormAnnounce::FormAnnounce(form1& window) : QObject(&window), w_(window), announcer_(speakOrSaySo) {
    Menu::instance().commands().addWindowHandler(
        &window, QStringLiteral("PlaybackAnnounceSelection"),
        [this] { return PlaybackAnnounceSelection_Action(); });
}

// Fills in only what belongs to the present focus code; the other fields keep their defaults.
// Controls that may not exist are tested before use, so a missing pane or deck leaves its default
// too.
AnnounceFocus FormAnnounce::focus() const {
    AnnounceFocus f;
    f.code = w_.ksel;
    f.mixerShown = w_.mixerButt() && w_.mixerButt()->value();
    // Codes 1 and 2 are the library and the playlist pane; any other code gives null here and
    // leaves the row alone.
    if (cPlaylistControl* pane = f.code == 1   ? w_.cLibrary()
                                 : f.code == 2 ? w_.cPlaylist()
                                               : nullptr)
        f.row = pane->list()->listIndex();
    if (f.code == 4) {
        cPlaylistControl* playlist = w_.cPlaylist();
        // Code 4 alone does not tell which search field has the keyboard, so the application's
        // focus widget is compared with the playlist's own input.
        f.playlistFilterField = playlist && QApplication::focusWidget() &&
                                QApplication::focusWidget() ==
                                    static_cast<QWidget*>(playlist->header()->search()->input());
    }
    if (f.code == 5 && w_.ControllerRight) f.deckIsCurrent = w_.ControllerRight->isCurrentDeck();
    if (f.code == 6 && w_.ControllerLeft) f.deckIsCurrent = w_.ControllerLeft->isCurrentDeck();
    // The ambient playlist's row is its list box's own index: 0 for the first row, -1 none.
    if (f.code == 8)
        if (FormAmbient* ambient = FormAmbient::of(w_))
            f.row = ambient->pane().avList()->ListIndex();
    // Has to run last, because it overwrites the code set from `ksel`. With `ksel` at 1 and the
    // second browser focused, the code ends as 11 while `row` still holds the library's index; the
    // browser's row is in `browserRow`.
    browserFocus(f);
    return f;
}

// The three browsers keep no focus code of their own: the list that holds the keyboard focus
// tells, tested in this order (a later one wins), with its selected row.
void FormAnnounce::browserFocus(AnnounceFocus& f) const {
    const OpenPlaylistControl* pane = openPlaylists();
    // The position in this array makes the code: 10 for the category list, 11 for `files`, 12 for
    // `files1`. Reordering it would change what the announcer is told.
    const QAbstractItemView* const browsers[] = {w_.CatBrowser ? w_.CatBrowser->catList() : nullptr,
                                                 pane ? pane->files() : nullptr,
                                                 pane ? pane->files1() : nullptr};
    for (int i = 0; i < 3; ++i) {
        const QAbstractItemView* list = browsers[i];
        // When no browser has the focus, every pass ends here and the snapshot stays as `focus`
        // filled it.
        if (!list || !list->hasFocus()) continue;
        f.code = 10 + i;
        // The current row counts while it is selected; its text is the first column's.
        const QModelIndex at = list->currentIndex();
        // A list can keep a current row that is not selected; such a row is reported as -1 with an
        // empty text and no check mark.
        const bool selected =
            at.isValid() && list->selectionModel() && list->selectionModel()->isSelected(at);
        const QModelIndex first = at.siblingAtColumn(0);
        f.browserRow = selected ? at.row() : -1;
        f.browserRowText = selected ? first.data().toString() : QString();
        // A ZuListBox is asked for its check mark through its own cell call; other views give it
        // through the model's check state role.
        const auto* box = qobject_cast<const ZuListBox*>(list);
        f.browserRowChecked =
            selected && (box ? box->CellCheck(at.row(), 0)
                             : first.data(Qt::CheckStateRole).toInt() == Qt::Checked);
    }
}

std::optional<AnnounceRecord> FormAnnounce::record() const {
    const std::int64_t r = w_.currentSelectedRecord;
    // No record is the answer for a number of 0 or below, and also while there is no library; the
    // second test must precede `zuData()`.
    if (r <= 0 || !zuDbMod::hasZuData()) return std::nullopt;
    const zuDb& db = zuDbMod::zuData();
    return AnnounceRecord{db.title(r, 0),      db.artistFull(r, 0), db.album(r, 0),
                          db.year(r, 0),       db.introTime(r, 0),  db.displayTime(r, 0, true),
                          db.categories(r, 0), db.bpm(r, 0)};
}

// The closing `false` is the result when the work throws, so a failure looks to the caller like an
// announcement that silenced nothing.
bool FormAnnounce::PlaybackAnnounceSelection_Action() {
    return catchAll(
        "form1.PlaybackAnnounceSelection",
        [this] {
            const cPlaylistControl* playlist = w_.cPlaylist();
            const QString caption = playlist ? playlist->myTime : QString();
            return announcer_.announce(announcer_.text(focus(), record(), caption),
                                       platform::ticks());
        },
        false);
}

/*
 * Finds the list the operator means and hands it, with a title and subtitle, to one of two print
 * windows. fileprint_Action empties both windows' titles and then tries the log or history, the
 * ambient list and the panes in that order; the first helper that returns true ends the search,
 * and a message follows when none does. The log and ambient lists go through printListBox to
 * PrintListBox, while the library, the playlist and a multi-selection go through printTracks to
 * PrintOptions. Both windows are shared instances, so whatever is written into their title fields
 * stays there until it is overwritten or emptied.
 */
#include "mainwindow/menus/FormPrintCommand.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTableWidget>

#include "categories/CatBrowserControl.h"
#include "controls/ZuBevelHeader.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_time.h"
#include "logging/history/PlayHistory.h"
#include "logging/logwindow/log1.h"
#include "mainwindow/form1.h"
#include "mainwindow/logwindow/FormLogWindow.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "network/network1.h"
#include "platform/Seam.h"
#include "playlists/pane/loadlist1.h"
#include "tools/WindowEffects.h"
#include "tools/print/PrintListBox.h"
#include "tools/print/PrintOptions.h"

namespace formprint {
namespace {

// Separates the parts of a subtitle. searchPieceOf ends its text with it, so a caller has to
// append something after a search piece.
const QString kBullet = QStringLiteral(" \u2022 ");

QString period(double seconds) { return encodedecode::formatSecondsToPeriod(seconds, false); }

QString systemName() {
    // The name is read only once the network object and its field exist; until then the log prints
    // with an empty subtitle.
    return network::network1::exists() && network::network1::instance().KelvaraSystemName
               ? network::network1::instance().KelvaraSystemName->text()
               : QString();
}

void printTracks(ZuList* list, const QString& title, const QString& subtitle) {
    PrintOptions& window = PrintOptions::instance();
    window.titleOfPrint = title;
    window.titleOfPrintSub = subtitle;
    // The window holds a bare pointer to a list that belongs to its pane; nothing here resets it
    // after the print.
    window.theList = list;
    // Faded in, then run modally.
    encodedecode::fadeMe(&window, false, -1);
    // Blocks until the dialog closes, so the callers report true only after the operator has
    // finished with it.
    window.exec();
}

// The play log or a play history in front with its list focused.
bool printLogOrHistory(form1& w) {
    if (FormLogWindow* logs = FormLogWindow::of(w)) {
        logwindow::log1& log = logs->logWindow();
        // An open log window is not enough: its list must hold the keyboard focus, else the
        // command falls through to the history and the panes.
        if (log.isVisible() && log.logbox() && log.logbox()->hasFocus()) {
            printListBox(log.logbox(), log.logname() ? log.logname()->currentText() : QString(),
                         systemName(), false);
            return true;
        }
    }
    if (PlayHistory* history = PlayHistory::current())
        if (history->isVisible() && history->hasFocus) {
            history->print();
            return true;
        }
    return false;
}

// The search field's piece of a subtitle: "Search: text • ", or nothing without a search.
QString searchPieceOf(const ZuSearchHeader* header) {
    // The header, its search field and the input inside it can each be missing; any gap counts as
    // no search.
    const QString text = header && header->search() && header->search()->input()
                             ? header->search()->input()->text()
                             : QString();
    return text.isEmpty() ? QString() : TR::TRSearch() + QStringLiteral(": ") + text + kBullet;
}

// The ambient video playlist with the focus: its visible list, headed by its caption, the
// rows and their length.
bool printAmbient(form1& w) {
    FormAmbient* ambient = FormAmbient::of(w);
    // ksel is the code of the pane in use; in this code 8 goes with the ambient list, 1 with the
    // library and 2 with the playlist.
    if (w.ksel != 8 || !ambient) return false;
    AmbientPlaylistControl& pane = ambient->pane();
    AmbientListBox* list = pane.listVisible();
    if (!list) return false;
    const int rows = list->rowCount();
    // With "rain" in the search field and 3 rows this gives "Search: rain • 3 items" (the first
    // word translated); one row without a search gives "1 item". The length follows after a bullet
    // only when its text is not empty.
    QString subtitle = searchPieceOf(pane.header()) + QString::number(rows) + u' ' +
                       (rows == 1 ? QStringLiteral("item") : QStringLiteral("items"));
    const QString length = period(static_cast<double>(pane.lengthTotalSeconds()));
    if (!length.isEmpty()) subtitle += kBullet + length;
    printListBox(list, pane.header() ? pane.header()->Caption() : QString(), subtitle, false);
    return true;
}

// The category browser's list and the open playlists pane's lists pick the library's tracks:
// printing one of them prints the library.
bool libraryPickerFocused(const form1& w) {
    // The casts bring both lists to one pointer type, so a single loop can test them. With no open
    // playlists pane the category list below still decides.
    if (OpenPlaylistControl* playlists = openPlaylists())
        for (QWidget* list : {static_cast<QWidget*>(playlists->files1()),
                              static_cast<QWidget*>(playlists->files())})
            if (list && list->hasFocus()) return true;
    return w.CatBrowser && w.CatBrowser->catList() && w.CatBrowser->catList()->hasFocus();
}

bool printPane(form1& w) {
    cPlaylistControl* library = w.cLibrary();
    cPlaylistControl* playlist = w.cPlaylist();
    // A focused picker wins over ksel: with ksel at 2 and the category list focused, the library
    // is printed. Without a library control the later cases get their turn.
    if ((w.ksel == 1 || libraryPickerFocused(w)) && library) {
        printTracks(library->listVisible(), library->header()->Caption(),
                    searchPiece(*library) + library->footer()->caption);
        return true;
    }
    if (w.ksel == 2 && playlist) {
        // Count and length come from the list on show, so they describe the same rows that are
        // handed to the print window.
        ZuList* list = playlist->listVisible();
        printTracks(list, playlist->header()->Caption(),
                    searchPiece(*playlist) + QString::number(list->listCount) +
                        QStringLiteral(" items") + kBullet + period(list->lengthInSeconds));
        return true;
    }
    // Comes last, so a selection elsewhere never displaces the library or playlist chosen above.
    // It has no pane header to take a caption from, hence the empty title.
    if (ZuList* selected = w.multiSelectList) {
        printTracks(selected, QString(),
                    QString::number(selected->listCount) + QStringLiteral(" Items") + kBullet +
                        period(selected->lengthInSeconds));
        return true;
    }
    return false;
}

}  // namespace

void printListBox(QTableView* list, const QString& title, const QString& subtitle,
                  bool allColumns) {
    PrintListBox& window = PrintListBox::instance();
    window.titleOfPrint = title;
    window.titleOfPrintSub = subtitle;
    window.Dialog(list, allColumns);
}

QString searchPiece(const cPlaylistControl& pane) { return searchPieceOf(pane.header()); }

bool fileprint_Action(form1& w) {
    return catchAll("form1.fileprint", [&w] {
        // Emptied before the choice, so that no text of an earlier print remains. The list names
        // the base type PrintFrame because its two elements are of different classes.
        for (PrintFrame* window : std::initializer_list<PrintFrame*>{&PrintListBox::instance(),
                                                                     &PrintOptions::instance()}) {
            window->titleOfPrint.clear();
            window->titleOfPrintSub.clear();
        }
        // The order matters: ksel can still name a main window pane while the log or a history has
        // the focus, so those are asked first. Short-circuiting keeps a second print window from
        // opening.
        if (printLogOrHistory(w) || printAmbient(w) || printPane(w)) return true;
        Seam<encodedecode::AlertService>::get().dialog(
            TR::TRPleaseClickToSelectTheLibraryOrPlaylistToPrint_andTryAgain_());
        return true;
    });
}

}  // namespace formprint

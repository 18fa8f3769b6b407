/*
 * Answers the list dialogs through the single static host that install() puts into the seam. A
 * missing main window or application object gives false or no action.
 */
#include "mainwindow/playlists/Form1ListDialogs.h"

#include "app/App.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "playlists/pane/loadlist1.h"

bool Form1ListDialogs::nodialogs() {
    const form1* w = form1::live();
    return w && w->nodialogs;
}

void Form1ListDialogs::refreshPlaylistsPane() {
    const form1* w = form1::live();
    if (!w || w->currentView.compare(QLatin1String("Playlists"), Qt::CaseInsensitive) != 0) return;
    // The pane pointer can still be null while the view name already matches, so both are tested.
    if (OpenPlaylistControl* pane = openPlaylists()) pane->showKelvaraPlaylists(true);
}

void Form1ListDialogs::setSecondaryModalVisible(bool on) {
    if (App* app = App::instance()) app->secondaryModalVisible = on;
}

void Form1ListDialogs::install() {
    static Form1ListDialogs host;
    Seam<ListDialogsHost>::install(&host);
}

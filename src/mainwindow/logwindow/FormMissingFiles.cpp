/*
 * Answers the missing-files window by handing its requests to the main window: loop turns, the
 * current record, Track-menu commands, list redraws and focus. Construction puts the object into
 * the host seam and destruction takes it out. A track command is passed on by name alone, so
 * setCurrentSelectedRecord has to come before runTrackCommand for the command to act on the right
 * track.
 */
#include "mainwindow/logwindow/FormMissingFiles.h"

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "mainwindow/buttons/ButtonStates.h"
#include "mainwindow/form1.h"
#include "tools/folderview/folderViewControl.h"

FormMissingFiles& FormMissingFiles::attach(form1& window) {
    FormMissingFiles* found = of(window);
    return found ? *found : *new FormMissingFiles(window);
}

FormMissingFiles* FormMissingFiles::of(const form1& window) {
    return window.findChild<FormMissingFiles*>(QString(), Qt::FindDirectChildrenOnly);
}

FormMissingFiles::FormMissingFiles(form1& window) : QObject(&window), w_(window) {
    Seam<missingfiles::MissingFilesHost>::install(this);
}

FormMissingFiles::~FormMissingFiles() {
    // The seam is emptied only while it still holds this object; a host installed since then stays
    // in place.
    if (&Seam<missingfiles::MissingFilesHost>::get() == this)
        Seam<missingfiles::MissingFilesHost>::install(nullptr);
}

void FormMissingFiles::mainloop() { w_.mainloop(); }

void FormMissingFiles::setCurrentSelectedRecord(Index record) {
    // Set before the refresh, so that the buttons are worked out for the new record.
    w_.currentSelectedRecord = record;
    buttonstates::refreshButtons(w_);
}

bool FormMissingFiles::hasTrackCommand(const QString& command) {
    return Menu::instance().commands().hasWindowHandler(&w_, command);
}

void FormMissingFiles::runTrackCommand(const QString& command) {
    Menu::instance().commands().dispatchTo(&w_, command);
}

// Relocated and removed tracks show their new state in the panes, the folders pane too
// while it is shown.
void FormMissingFiles::refreshLists() {
    w_.displaysongs(false);
    if (cPlaylistControl* pane = w_.cPlaylist(); pane && pane->list()) pane->list()->Draw();
    if (w_.folderView && w_.folderView->isVisible()) w_.folderView->updateList();
}

void FormMissingFiles::focusMainWindow() {
    w_.activateWindow();
    w_.raise();
}

/*
 * Registers one handler under two menu command names and opens the play history of whichever track
 * is current when the command arrives.
 */
#include "mainwindow/logwindow/FormPlayHistory.h"

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "core/CatchAll.h"
#include "logging/history/PlayHistory.h"
#include "mainwindow/form1.h"

FormPlayHistory& FormPlayHistory::attach(form1& window) {
    FormPlayHistory* found =
        window.findChild<FormPlayHistory*>(QString(), Qt::FindDirectChildrenOnly);
    return found ? *found : *new FormPlayHistory(window);
}

FormPlayHistory::FormPlayHistory(form1& window) : QObject(&window), w_(window) {
    MenuCommands& commands = Menu::instance().commands();
    for (const char* name : {"FileShowHistory", "TrackShowHistory"})
        commands.addWindowHandler(&w_, QString::fromLatin1(name), [this] {
            catchAll("form1.showPlayHistory", [&] { showPlayHistory(); });
            // Returned even when no track is current and nothing opens.
            return true;
        });
}

void FormPlayHistory::showPlayHistory() {
    // A record number of zero or below names no track, so no window opens for it.
    if (w_.currentSelectedRecord > 0) PlayHistory::showHistory(w_.currentSelectedRecord);
}

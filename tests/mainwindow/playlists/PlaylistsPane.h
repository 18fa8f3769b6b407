#pragma once
// The saved playlists pane of the program as main() builds it, opened as the operator opens it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>

#include "../StationProgram.h"
#include "controls/AnimationKit.h"
#include "controls/ZuListBox.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "playlists/pane/loadlist1.h"

namespace playlistspane {

// The list is where the pointer finds it: the pane has slid open over the library's list.
inline bool openedOver(ZuListBox& list) {
    const QWidget* at =
        QApplication::widgetAt(list.viewport()->mapToGlobal(list.viewport()->rect().center()));
    return at && (at == &list || list.isAncestorOf(at));
}

// The Playlists button, pressed again until the left pane lists the saved playlists (a switch
// too soon after the last one is refused); the pane once `name` is listed. The operator clicks
// in the pane once it has slid open: while it grows, the library's list moving aside still
// lies over part of its rows, and a click there lands on the library.
inline OpenPlaylistControl& show(StationProgram& s, const QString& name = {}) {
    OpenPlaylistControl& pane = *openPlaylists();
    EXPECT_TRUE(waitUntil(
        [&] {
            if (s.w->currentView != QLatin1String("playlists"))
                OpenedProgram::press(s.w->loadlist());
            return s.w->currentView == QLatin1String("playlists") && pane.isVisible() &&
                   pane.files()->isVisible() && !AnimationKit::runningMove(&pane) &&
                   !AnimationKit::runningMove(s.w->cLibrary()) && openedOver(*pane.files());
        },
        30000));
    if (!name.isEmpty()) {
        EXPECT_TRUE(waitUntil(
            [&] { return !pane.files()->findItems(name, Qt::MatchExactly).isEmpty(); }, 30000))
            << name.toStdString() << " is not listed";
    }
    return pane;
}

}  // namespace playlistspane

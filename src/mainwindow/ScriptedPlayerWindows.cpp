/*
 * Answers the scripted player from the report window and the main window, asking window_ again at
 * each call, so that a missing main window gives false or 0 instead of a stale pointer.
 */
#include "mainwindow/ScriptedPlayerWindows.h"

#include <QGuiApplication>
#include <QScreen>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "logging/report1.h"
#include "mainwindow/form1.h"

QString ScriptedPlayerWindows::reportText() { return report1::instance().text(); }

void ScriptedPlayerWindows::logline(const QString& text, bool compact, bool popover,
                                    bool showDontShow) {
    report1::instance().logline(text, compact, popover, showDontShow);
}

bool ScriptedPlayerWindows::autoSegIsOn() {
    form1* w = window_();
    return w && w->AutoSegIsOn;
}

// Window, pane and list may each be absent, and the answer is then 0.
std::int64_t ScriptedPlayerWindows::nextCuedRecord() {
    form1* w = window_();
    if (!w || !w->cPlaylist() || !w->cPlaylist()->list()) return 0;
    return w->cPlaylist()->list()->CuedRecord(1);
}

bool ScriptedPlayerWindows::mainWindowFullScreen() {
    form1* w = window_();
    return w && w->isFullScreen();
}

// Without a primary screen the width falls back to 1440.
int ScriptedPlayerWindows::mainScreenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 1440;
}

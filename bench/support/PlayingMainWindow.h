#pragma once
// The real main window playing its playlist on the player host: decks made on the host, the
// first `rows` library records queued, the playlist started; its main-loop timer is then off,
// so that the benchmark runs the ticks itself.
#include <QCoreApplication>
#include <chrono>
#include <thread>

#include "controls/Timer.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/form1.h"
#include "playback/AVEngine.h"

namespace benchsupport {

inline void startPlaying(form1& window, AVEngine& host, int rows) {
    window.decks().makeDecks();
    window.ControllerLeft->setHost(&host);
    window.ControllerRight->setHost(&host);
    window.mastervol = 300;
    ZuList& playlist = *window.cPlaylist()->list();
    for (int r = 1; r <= rows; ++r) playlist.addRow(r, false);
    window.playstart_click();
    for (int i = 0; i < 2000 && !window.playlistStarted; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    window.mainLoopTimer2()->setMode(Timer::Off);
}

}  // namespace benchsupport

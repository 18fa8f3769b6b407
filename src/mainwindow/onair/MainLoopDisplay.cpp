// The main loop's display refresh, once a tick: the deck texts crawl (the two decks' while
// the mixer panel is shown, else the compact deck's), the mixer's level strips update, and
// the level meters read the players they show.
#include "controls/ZuButton.h"
#include "controls/ZuTextScroll.h"
#include "controls/Zuvu.h"
#include "decks/Controler.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/onair/MainLoopWindow.h"
#include "media/levelstrip/WaveViewer.h"

namespace onair {

void MainLoopWindow::displayRefresh() {
    const bool mixerShown = w_.mixerButt() && w_.mixerButt()->value();
    Controler* left = w_.ControllerLeft;
    Controler* right = w_.ControllerRight;
    if (mixerShown) {
        for (Controler* deck : {left, right})
            if (deck) deck->trackAlbum->scrollUpdate();
        for (Controler* deck : {left, right})
            if (deck) deck->trackArtist->scrollUpdate();
        for (Controler* deck : {left, right})
            if (deck) deck->trackTitle->scrollUpdate();
    } else if (w_.DeckMini()) {
        // The compact deck's lines, in the order it made them.
        for (ZuTextScroll* line : w_.DeckMini()->findChildren<ZuTextScroll*>())
            line->scrollUpdate();
    }
    if (w_.displayWaveView && mixerShown && w_.mixerWin) {
        WaveViewer* strip0 = w_.mixerWin->waveView(0);
        WaveViewer* strip1 = w_.mixerWin->waveView(1);
        strip0->Update();
        strip1->Update();
        // A strip that drew and stayed unpainted for over a tick is painted now, as little
        // of the mixer as the decks' states allow: one strip when only its deck plays, else
        // one rectangle over both.
        const auto unpainted = [](const WaveViewer* s) {
            return s->lastDrawTime - s->lastPaintTime > 1;
        };
        if (unpainted(strip0) || unpainted(strip1)) {
            if (!(right && right->playing))
                strip0->repaint();
            else if (!(left && left->playing))
                strip1->repaint();
            else
                w_.mixerWin->repaint(strip0->geometry().united(strip1->geometry()));
        }
    }
    if (!w_.displayVU || !left || !right) return;
    if (Zuvu* meter = w_.vuMeter()) {
        meter->channel = w_.discreteoutput && !mixerShown && w_.DeckCurrent
                             ? w_.DeckCurrent->Channel
                             : left->Channel;
        meter->Update(false);
    }
    if (Zuvu* next = w_.vuMeterNext(); next && next->mode) {
        next->channel = right->Channel;
        next->Update(false);
    }
}

}  // namespace onair

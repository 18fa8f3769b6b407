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
#include "mainwindow/mixer/MixerWaveStrip.h"
#include "mainwindow/onair/MainLoopWindow.h"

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
        w_.mixerWin->waveView(0)->Update();
        w_.mixerWin->waveView(1)->Update();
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

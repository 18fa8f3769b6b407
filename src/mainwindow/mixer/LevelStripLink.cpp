/*
 * Hands a deck and its current player to the level strip on its side of the mixer.
 */
#include "mainwindow/mixer/LevelStripLink.h"

#include "decks/Controler.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "media/levelstrip/WaveViewer.h"

namespace levelstrip {

void link(form1& window, Controler& deck) {
    if (!window.mixerWin || !deck.hasHost()) return;
    // Any deck but ControllerLeft gets strip 1.
    if (WaveViewer* strip = window.mixerWin->waveView(&deck == window.ControllerLeft ? 0 : 1))
        strip->linkPlayer(deck, deck.player());
}

}  // namespace levelstrip

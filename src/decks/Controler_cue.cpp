// The cue point: stop at it, take it from the player, or toggle between it and play.
#include "core/CatchAll.h"
#include "decks/Controler.h"
#include "decks/DeckWindow.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"

void Controler::cuebutt_click() {
    catchAll("Controler.cuebutt_click", [this] {
        playing = false;
        host().pauseAtSample(CueMark, Channel);
        studder->stop();
        if (!cuebutt->value()) cuebutt->setValue(true);
        if (PauseButt->value()) PauseButt->setValue(false);
        if (playbutt->value()) playbutt->setValue(false);
        showTransport(false);
        sendLamps(Lamps::Cued);
        updateTimeDisplayCentisecs = true;
        updateTime(false);
    });
}

void Controler::cueByOperator() {
    Seam<DeckWindow>::get().deckStoppedByOperator();
    cancelPendingPlay();
    cuebutt_click();
}

void Controler::CueMarkHere() {
    // Where the operator heard it, not the sound still queued towards the device.
    catchAll("Controler.CueMark", [this] { CueMark = player()->HeardPosition(); });
}

void Controler::cueplay_click() {
    catchAll("Controler.cueplay_click", [this] {
        if (cuebutt->value() || PauseButt->value())
            play_click();
        else
            cueByOperator();
    });
}

// The deck's loop restart: the loop waveform's drags and the keyboard move LoopIn or the
// loop's length, and the player then repeats the new span.
#include "core/CatchAll.h"
#include "core/TR.h"
#include "decks/Controler.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"

void Controler::LoopReloop() {
    catchAll("Controler.LoopReloop", [this] {
        if (!hasHost() || host().liveStream(Channel)) return;
        MyPlayer* p = player();
        if (!p) return;
        // The selection opened at LoopIn (to the end of the track), twice.
        for (int i = 0; i < 2; ++i) {
            p->SetSelectionNone();
            p->SetSelectionLength(999);
            p->SetSelectionStart(LoopIn);
        }
        for (int i = 0; i < 2; ++i) p->SetSelectionLength(p->GetDuration() * LoopOut);
        p->SetPlaySelection(true);
        p->SetLooping(true);
        loopButt->setCaption(TR::TRLoopExit());
        loopButt->setValue(true);
    });
}

// The main window's buffering timer: a transition that started a stream with under a second
// played waits here, a look a second, until the stream plays, Cancel is pressed or the wait
// gives up; then the transition runs again. Cancel while nothing can hear the stream calls the
// transition off instead: the stream is cued back as the next row. Cancel is judged once the
// sound server has answered after it, so that a stall that began just before is known. A failing
// look ends the wait as well, so that a fault never leaves the transition marked as running (which
// would stop every later segue). A press that changes the decks meanwhile calls the transition off
// at once.
#include "controls/Timer.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "decks/Controler.h"
#include "mainwindow/form1.h"
#include "mainwindow/onair/StreamWatchdogs.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "mainwindow/transitions/PlaylistQueue.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "tools/wait1.h"

namespace {

class WindowBuffering final : public onair::BufferingDeck {
  public:
    explicit WindowBuffering(form1& w) : w_(w) {}

    std::int64_t cuedRecord() override { return w_.playQueue().CuedRecord(1); }
    double position() override {
        MyPlayer* p = player();
        return p ? p->GetPosition() : 0.0;
    }
    bool cannotBeHeard() override {
        MyPlayer* p = player();
        return p && p->outputLost();
    }
    void closeStream() override {
        if (!w_.DeckNext) return;
        w_.DeckNext->cuebutt_click();
        if (MyPlayer* p = player()) p->OpenFile(QFileInfo(), 0, false);
    }
    void reopenStream() override {
        if (!w_.DeckNext || !avengine::exists()) return;
        avengine::host().openFile(QFileInfo(), w_.DeckNext->dbRecord(), w_.DeckNext->Channel, false,
                                  false);
        w_.DeckNext->play_click();
    }
    bool cancelPressed() override { return wait1::instance().cancelPressed(false); }
    bool heardSinceCancel() override {
        FormOutputs* outputs = w_.outputs();
        return !outputs || outputs->soundServerRanSince(wait1::instance().cancelledAt);
    }
    bool serverTakesSound() override { return FormOutputs::soundServerAnswersFor(w_); }
    void endWait(bool cancelSheet) override {
        if (Timer* timer = w_.BufferStreamTimer()) timer->setMode(Timer::Off);
        if (cancelSheet) {
            wait1::instance().cancel = true;
            wait1::instance().hideme();
        }
        w_.nextSongInProgress = false;
    }
    void callOff() override {
        endWait(true);
        // The flag would let the next transition go on without waiting for the buffer.
        wait1::instance().cancel = false;
        if (w_.DeckNext) w_.DeckNext->cueByOperator();
    }
    void nextsong() override { w_.nextsong(false); }

  private:
    MyPlayer* player() {
        if (!w_.DeckNext || !avengine::exists()) return nullptr;
        return avengine::host().player(w_.DeckNext->Channel);
    }
    form1& w_;
};

onair::BufferingWait& bufferingWait() {
    static onair::BufferingWait wait;
    return wait;
}

}  // namespace

void form1::BufferStreamTimer_Action() {
    WindowBuffering deck(*this);
    const bool looked = catchAll(
        "form1.BufferStreamTimer.Action",
        [&] {
            bufferingWait().look(deck);
            return true;
        },
        false);
    if (!looked) {
        bufferingWait() = onair::BufferingWait{};
        deck.endWait(true);
    }
}

bool form1::bufferingStream() const {
    return nextSongInProgress && BufferStreamTimer_ && BufferStreamTimer_->mode() != Timer::Off;
}

void form1::endBufferingForFailedStream() {
    if (!bufferingStream()) return;
    bufferingWait() = onair::BufferingWait{};
    WindowBuffering deck(*this);
    deck.endWait(true);
    // The flag would let the next transition go on without waiting for a buffer.
    wait1::instance().cancel = false;
}

void form1::callOffBufferingWait() {
    if (!BufferStreamTimer_ || BufferStreamTimer_->mode() == Timer::Off) return;
    WindowBuffering deck(*this);
    catchAll("form1.callOffBufferingWait", [&] { bufferingWait().callOff(deck); });
}

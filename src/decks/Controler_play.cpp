// Play and pause: the deck's player, its three transport buttons, the current deck's compact
// strip and menu item, and the controllers' lamps, brought to one state in one pass.
#include <array>

#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "decks/Controler.h"
#include "decks/DeckControllerSink.h"
#include "decks/DeckWindow.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "playback/OpenFailureMessage.h"
#include "playback/TrackSpan.h"

namespace {

using MidiLamp = DeckControllerSink::MidiLamp;

const QString kPlayClick = QStringLiteral("play_click");

struct LampMessage {
    MidiLamp lamp;
    bool on;
};

struct LampRow {
    std::vector<LampMessage> midi;
    bool meterFirst;  // the meter goes to 0 before the lamps (the cued state)
    std::array<const char*, 4> dacLeft, dacRight;
};

}  // namespace

void Controler::sendLamps(Lamps state) {
    // The DAC-3 reports: group, state digit and deck digit (C or A left, B right), lamp.
    static const LampRow rows[] = {
        {{{MidiLamp::Cue, false}, {MidiLamp::PlayPauseBlink, false}, {MidiLamp::PlayPause, true}},
         false,
         {"90 1C 00", "90 0C 01", "70 0A 0A", "70 1A 0B"},
         {"90 1B 00", "90 0B 01", "70 0B 0A", "70 1B 0B"}},
        {{{MidiLamp::Cue, false}, {MidiLamp::PlayPause, false}, {MidiLamp::PlayPauseBlink, true}},
         false,
         {"90 0C 00", "90 1C 01", "70 0A 0A", "70 0A 0B"},
         {"90 0B 00", "90 1B 01", "70 0B 0A", "70 0B 0B"}},
        {{{MidiLamp::PlayPauseBlink, false}, {MidiLamp::PlayPause, false}},
         false,
         {"90 0C 00", "90 0C 01", "70 0A 0B", nullptr},
         {"90 0B 00", "90 0B 01", "70 0B 0B", nullptr}},
        {{{MidiLamp::PlayPauseBlink, false}, {MidiLamp::PlayPause, false}, {MidiLamp::Cue, true}},
         true,
         {"90 0C 00", "90 0C 01", "70 1A 0A", "70 0A 0B"},
         {"90 0B 00", "90 0B 01", "70 1B 0A", "70 0B 0B"}},
    };
    const LampRow& row = rows[static_cast<int>(state)];
    const bool left = isLeftController();
    DeckControllerSink& sink = Seam<DeckControllerSink>::get();
    if (row.meterFirst) sink.midiMeter(left, 0);
    for (const LampMessage& m : row.midi) sink.midiLamp(m.lamp, left, m.on);
    for (const char* hex : left ? row.dacLeft : row.dacRight)
        if (hex) sink.dac3Report(QString::fromLatin1(hex));
}

void Controler::showTransport(bool playingShown) {
    if (isCurrentDeck()) Seam<DeckWindow>::get().showCurrentDeckTransport(playingShown);
}

void Controler::darkenTransport() {
    if (playbutt->value()) playbutt->setValue(false);
    if (PauseButt->value()) PauseButt->setValue(false);
}

void Controler::cancelPendingPlay() {
    if (!playPending_) return;
    playPending_ = false;
    Seam<DeckWindow>::get().removeCueNextPostAction(kPlayClick);
}

// Starts the player at `from`; true when it plays at once. The host reports its own
// failures and returns normally, so the player itself is asked.
bool Controler::startPlayer(double from) {
    AVEngine& h = host();
    h.playAtSample(from, Channel);
    MyPlayer* p = player();
    p->SetRate(Seam<DeckWindow>::get().outpitch(Channel));
    return p->isPlaying();
}

// A start that has not taken by now failed, unless the deck has been stopped meanwhile or
// plays a stream (which may buffer for longer).
void Controler::checkStart() {
    if (!playing || player()->isPlaying() || host().liveStream(Channel)) return;
    showFailedStart(-1);
}

// A start that did not take: the deck stands cued where it was to start, and the operator
// is told, instead of a lit play button over silence.
void Controler::showFailedStart(std::int64_t code) {
    playing = false;
    host().pauseAtSample(CueMark, Channel);
    if (!cuebutt->value()) cuebutt->setValue(true);
    darkenTransport();
    showTransport(false);
    sendLamps(Lamps::Cued);
    updateTimeDisplayCentisecs = true;
    const QStringList lines = openfailure::lines(code, dbRecord());
    Seam<encodedecode::AlertService>::get().dialog(lines.join(QStringLiteral("\n\n")));
}

void Controler::play_click() { start(true); }

void Controler::startStreamToBuffer() { start(false); }

void Controler::start(bool startsPlaylist) {
    catchAll("Controler.play_click", [this, startsPlaylist] {
        DeckWindow& window = Seam<DeckWindow>::get();
        // The idle deck waits for its cueing; one pending start however often it is asked.
        if (!isCurrentDeck() && window.cueNextIsDirty()) {
            if (!window.hasCueNextPostAction(kPlayClick))
                window.insertCueNextPostAction(kPlayClick);
            playPending_ = true;
            return;
        }
        playPending_ = false;
        updateTimeDisplayCentisecs = false;
        studder->stop();
        updateTimeDelay = kRedrawClock;
        if (dbRecord() < 1) {
            darkenTransport();
            showTransport(false);
            sendLamps(Lamps::NoTrack);
            return;
        }
        // A track that did not open cannot start; it must not count as playing even for the
        // moment a late start is waited for (its segue point would be due at once).
        if (Length() < 0) {
            showFailedStart(static_cast<std::int64_t>(Length()));
            return;
        }
        // A track started at or past its segue point (from a cue memory, a place the operator
        // cued it to, or past a longest play) plays on to its end, instead of going off again
        // at once unheard. A voice-over keeps the point its transition set: it plays on under
        // the following track, so that segue takes nothing off air.
        if (!trackspan::playsFrom(CueMark, lengthSegueTime()) && !seguesUnderNext())
            LengthSegueTimeOverride = Length();
        showTransport(true);
        playing = true;
        if (!startPlayer(CueMark)) startCheck_.start();
        window.deckStarted(*this, startsPlaylist);
        if (cuebutt->value()) cuebutt->setValue(false);
        if (PauseButt->value()) PauseButt->setValue(false);
        if (!playbutt->value()) playbutt->setValue(true);
        playbutt->repaint();
        sendLamps(Lamps::Playing);
    });
}

void Controler::pause_click() {
    catchAll("Controler.pause_click", [this] {
        Seam<DeckWindow>::get().deckStoppedByOperator();
        // First: a deck that holds no track yet may have a start waiting for its cue.
        cancelPendingPlay();
        playing = false;
        studder->stop();
        updateTimeDelay = kRedrawClock;
        if (dbRecord() < 1) {
            darkenTransport();
            sendLamps(Lamps::NoTrack);
            return;
        }
        if (PauseButt->value()) {
            play_click();
            return;
        }
        PauseButt->setValue(true);
        CueMark = player()->GetPosition();
        host().pauseAtSample(CueMark, Channel);
        showTransport(false);
        if (cuebutt->value()) cuebutt->setValue(false);
        if (playbutt->value()) playbutt->setValue(false);
        sendLamps(Lamps::Paused);
        updateTimeDisplayCentisecs = true;
        updateTime(false);
    });
}

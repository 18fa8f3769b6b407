/*
 * Answers the compact deck's requests from form1's fields, the deck on air and the library. It
 * holds nothing but the reference to the window, so each call reads the current deck and record,
 * and either may be absent. The clock reads the same cueinticks that a knob move writes, which is
 * how a seek reaches the elapsed time.
 */
#include "mainwindow/compactdeck/FormCompactDeckHost.h"

#include "controls/PlaylistPaneHost.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"

int FormCompactDeckHost::focusCode() { return w_.ksel; }

void FormCompactDeckHost::setFocusCode(int code) { w_.ksel = code; }

// Track commands from menus, keys and the editor now act on the playing record.
void FormCompactDeckHost::selectPlayingRecord() {
    w_.currentSelectedRecord = w_.currentPlayingRecord;
    w_.multiSelectList = nullptr;
}

void FormCompactDeckHost::refreshButtons() { Seam<PlaylistPaneHost>::get().refreshButtons(); }

void FormCompactDeckHost::DeckMiniMouseClick(bool contextual, double clickTicks) {
    w_.DeckMiniMouseClick(contextual, clickTicks);
}

void FormCompactDeckHost::PlayPauseBreak() { w_.PlayPauseBreak(nullptr, false); }
void FormCompactDeckHost::playcurend_click() { w_.playcurend_click(); }
void FormCompactDeckHost::fastforward_click() { w_.fastforward_click(); }
void FormCompactDeckHost::rewind_click() { w_.rewind_click(); }

compactclock::Inputs FormCompactDeckHost::clockInputs() {
    compactclock::Inputs in;
    // form1's own position stands when there is no deck on air or its deck has no player;
    // otherwise the player's heard position replaces it below.
    in.position = w_.movieticks;
    in.introEnd = w_.introticks;
    in.playStart = w_.cueinticks;
    if (Controler* deck = w_.DeckCurrent) {
        // The clock shows the place heard, as the deck's own does.
        if (MyPlayer* p = deck->hasHost() ? deck->player() : nullptr)
            in.position = p->HeardPosition();
        in.segueTime = deck->lengthSegueTime();
        in.autoTrim = deck->isAutoTrimActive();
        in.playing = deck->playing;
    }
    // Left empty without a library or a playing record, and the clock then adds no ending letter.
    if (zuDbMod::hasZuData() && w_.currentPlayingRecord > 0)
        in.endingType = zuDbMod::zuData().endingType(w_.currentPlayingRecord, 0);
    in.live = TR::TRLive();
    in.remain = TR::TRremain();
    in.elapsed = TR::TRelapsed();
    return in;
}

QString FormCompactDeckHost::playingTips() {
    // The setting is stored as text, and any value other than "1" means no tips.
    if (encodedecode::resRead(SettingsIds::TagTips) != QLatin1String("1")) return {};
    if (!zuDbMod::hasZuData() || w_.currentPlayingRecord < 1) return {};
    return zuDbMod::zuData().formatSongTag(w_.currentPlayingRecord);
}

double FormCompactDeckHost::segueTime() {
    // With 0 the knob's maximum becomes 0, and compactseek::target() then gives no move.
    return w_.DeckCurrent ? w_.DeckCurrent->lengthSegueTime() : 0;
}

double FormCompactDeckHost::playStart() { return w_.cueinticks; }

void FormCompactDeckHost::setPlayStart(double seconds) { w_.cueinticks = seconds; }

void FormCompactDeckHost::seekOnAir(double seconds, bool paused) {
    Controler* deck = w_.DeckCurrent;
    // The engine is tested before host() is asked for; without a deck or an engine the seek does
    // nothing.
    if (!deck || !avengine::exists()) return;
    AVEngine& engine = avengine::host();
    const std::int64_t n = deck->Channel;
    if (paused) {
        // Leaves before the rate is set, which matters only for a deck that plays on.
        engine.pauseAtSample(seconds, n);
        return;
    }
    // Starts the player at the new place first, then sets its rate. The channel must be 1 to 4 to
    // serve as an index into outpitch, so any other channel keeps the rate it has.
    engine.playAtSample(seconds, n);
    // The deck goes on at its own rate after the jump.
    if (MyPlayer* player = engine.player(n); player && n >= 1 && n <= 4)
        player->SetRate(w_.outpitch[std::size_t(n)]);
}

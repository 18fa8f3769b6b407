/*
 * Starts the deck that holds CuedRecord(1). run() marks the transition as in progress, sets up a
 * fade-in unless the mixer drives the advance, starts the deck, then moves the current record,
 * counts and displays over to it. The steps share the OnAirState in the context, whose fade arrays
 * are indexed by player channel. A live stream that is not ready leaves run() early, before the
 * current record and play count change, so a later call can repeat the start.
 */
#include "mainwindow/transitions/NextDeckStart.h"

#include "core/RuntimeException.h"
#include "library/zuDbData.h"
#include "mainwindow/onair/MainLoopMath.h"
#include "platform/TickClock.h"

namespace NextDeckStart {
namespace {

constexpr double kStreamFadeInTicks = 300;  // a stream fades in over five seconds

int& slot(std::array<int, 5>& values, std::int64_t index) {
    // Valid players are 1 to 4 and element 0 stays out of reach: 0 or 5 throws. The test is on the
    // 64-bit index, before the cast.
    if (index < 1 || index > 4)
        throw OutOfBoundsException(QStringLiteral("player index %1").arg(index));
    return values[static_cast<size_t>(index)];
}

TransitionDeck& deck(TransitionDeck* d) {
    if (!d) throw NilObjectException(QStringLiteral("deck"));
    return *d;
}

void beginRunning(TransitionContext& ctx, bool mixerAdvance) {
    OnAirState& s = ctx.state;
    s.nextSongInProgress = true;
    ctx.neighbours.recorderStartedNextTrack();
    // The buffering exit of run() switches this timer on again; when run() returns Started it is
    // still off.
    ctx.window.setMainLoopTimerOn(false);
    if (s.cueactive && !s.discreteoutput) ctx.mixer.endCuePreview();
    if (!mixerAdvance) return;
    if (s.discreteoutput) {
        s.currentPlayingRecord = ctx.queue.CuedRecord(1);
        ctx.window.displayCurrent();
    }
    // The first mixer-driven start just marks the playlist as started and enables play. Later ones
    // slam the fade: at mixlevel 239 yes, at 240 only with discrete outputs.
    if (s.playlistStarted) {
        if (s.mixlevel < 240 || s.discreteoutput) ctx.mixer.autoslamfade();
    } else {
        s.playlistStarted = true;
        ctx.window.setPlayEnabled(true);
    }
}

// True when the new track starts at its full level (no fade-in).
bool startsAtFullLevel(TransitionContext& ctx, const FadeIn& fade) {
    // Asked by both setUpFadeIn and startDeck, which must agree on the opening volume. An override
    // above 0 on the new record cancels the fade-in whatever its length.
    return fade.ticks == 0 || ctx.db.fadeOverride(ctx.queue.CuedRecord(1), 0) > 0;
}

void setUpFadeIn(TransitionContext& ctx, const FadeIn& fade) {
    OnAirState& s = ctx.state;
    const std::int64_t channel = deck(ctx.decks.next).channel();
    if (startsAtFullLevel(ctx, fade)) {
        slot(s.fadenow, channel) = 0;
        ctx.outputs.changeVolume(0, slot(s.outvol, channel), channel);
    } else {
        // The tick at which the fade-in ends: started at tick 10000 with 300 ticks, the mark is
        // 10300.
        slot(s.fadeinmark, channel) = static_cast<int>(
            onair::truncToInt(static_cast<double>(platform::ticks()) + fade.ticks));
        slot(s.fadeInDuration, channel) = static_cast<int>(onair::truncToInt(fade.ticks));
        slot(s.fadenow, channel) = 2;
        ctx.outputs.changeVolume(0, 0, channel);
    }
    // Has to come last, because 3 replaces the 0 or 2 stored above.
    if (fade.voiceOverHold) slot(s.fadenow, channel) = 3;
}

void startDeck(TransitionContext& ctx, bool mixerAdvance, const FadeIn& fade) {
    TransitionDeck& next = deck(ctx.decks.next);
    // A stream that waited for its buffer is already playing when run() is called again.
    if (!next.playing()) next.play();
    if (mixerAdvance) return;
    const std::int64_t channel = next.channel();
    ctx.outputs.changeVolume(0, startsAtFullLevel(ctx, fade) ? slot(ctx.state.outvol, channel) : 0,
                             channel);
}

void takeCurrentRecord(TransitionContext& ctx) {
    OnAirState& s = ctx.state;
    if (s.currentPlayingRecord != 0) s.requestNotes.remove(s.currentPlayingRecord);
    s.currentPlayingRecord = ctx.queue.CuedRecord(1);
}

void startBookkeeping(TransitionContext& ctx, bool mixerAdvance) {
    OnAirState& s = ctx.state;
    TransitionDeck& next = deck(ctx.decks.next);
    s.introticks = ctx.db.introTimeSecondsABS(next.dbRecord(), 0);
    s.movieticks = 0;
    s.cueinticks = mixerAdvance ? 0.0 : next.cueMark();
    if (s.currentPlayingRecord > 0) {
        // The count is stored as text; an empty one reads as 0 and becomes 1.
        const auto plays =
            onair::truncToInt(ctx.db.playcount(s.currentPlayingRecord, 0).toDouble());
        ctx.db.playcount(s.currentPlayingRecord, 0, QString::number(plays + 1));
        ctx.neighbours.playCountChanged(s.currentPlayingRecord);
    }
    s.endcueflash = platform::ticks();
}

}  // namespace

FadeIn fadeInFor(TransitionContext& ctx, double defaultTicks) {
    const OnAirState& s = ctx.state;
    const std::int64_t onAir = ctx.queue.CuedRecord(0);
    TransitionDeck* current = ctx.decks.current;
    // The hold needs auto-segue on and the on-air row to be a voice-over that the current deck
    // really holds.
    if (onAir > 0 && current && ctx.db.isVoiceOver(onAir, 0) && onAir == current->dbRecord() &&
        s.AutoSegIsOn) {
        // Seconds become ticks at 60 each, less 30. With 8 seconds left this gives 450 ticks and a
        // hold; with 1.4 seconds it gives 54, below the limit, so globalfadein applies without a
        // hold.
        const double left =
            (current->length() - ctx.outputs.playerPosition(current->channel())) * 60.0 - 30.0;
        if (left >= 60) return {left, true};
        return {s.globalfadein, false};
    }
    return {defaultTicks, false};
}

Outcome run(TransitionContext& ctx, bool mixerAdvance) {
    beginRunning(ctx, mixerAdvance);
    FadeIn fade;
    if (!mixerAdvance) {
        double ticks = ctx.state.globalfadein;
        const std::int64_t channel = deck(ctx.decks.next).channel();
        if (ctx.outputs.liveStream(channel)) {
            // Played a second, and heard: a stream that played its second through a stall
            // of the sound server not yet known waits for its buffer, as one not yet played.
            if (!ctx.window.waitCancelled() &&
                (ctx.outputs.playerPosition(channel) < kBufferedSeconds ||
                 !ctx.outputs.soundServerAnswers())) {
                // Playing the deck lets the stream fill its buffer, and the main loop, stopped by
                // beginRunning, must run again during the wait.
                deck(ctx.decks.next).play();
                ctx.window.showBuffering();
                ctx.window.startBufferStreamTimer();
                ctx.window.setMainLoopTimerOn(true);
                return Outcome::Buffering;
            }
            ctx.window.hideWait();
            ticks = kStreamFadeInTicks;
        }
        fade = fadeInFor(ctx, ticks);
        setUpFadeIn(ctx, fade);
    }
    // Chapter cycling can move the cue mark, so it precedes both the start and the reading of
    // cueMark in startBookkeeping.
    ctx.neighbours.chapterCycle(deck(ctx.decks.next));
    startDeck(ctx, mixerAdvance, fade);
    ctx.neighbours.videoAtStart(deck(ctx.decks.next));
    takeCurrentRecord(ctx);
    ctx.neighbours.segueDisplayAtStart(deck(ctx.decks.next));
    ctx.neighbours.segueOverrides(deck(ctx.decks.next));
    startBookkeeping(ctx, mixerAdvance);
    ctx.neighbours.displayAtStart(deck(ctx.decks.next));
    // Nothing here has moved the cue position, so CuedRecord(1) is still the track just started.
    ctx.db.inPlaylistMark(ctx.queue.CuedRecord(1), 0, 2);
    return Outcome::Started;
}

}  // namespace NextDeckStart

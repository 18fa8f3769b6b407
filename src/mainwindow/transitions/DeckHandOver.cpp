/*
 * Moves the on-air role from the outgoing deck to the one just started. run() first deals with the
 * outgoing track, while decks.current still points to it, then swaps the roles or moves the
 * content into the left deck, and last settles the crossfader. The fade-out is only marked here,
 * in per-player arrays of the shared OnAirState. A null deck or a player index outside 1 to 4
 * throws before it is used.
 */
#include "mainwindow/transitions/DeckHandOver.h"

#include <utility>

#include "core/RuntimeException.h"
#include "library/zuDbData.h"
#include "mainwindow/onair/MainLoopMath.h"
#include "platform/TickClock.h"

namespace DeckHandOver {
namespace {

TransitionDeck& deck(TransitionDeck* d) {
    if (!d) throw NilObjectException(QStringLiteral("deck"));
    return *d;
}

size_t slot(std::int64_t index) {
    if (index < 1 || index > 4)
        throw OutOfBoundsException(QStringLiteral("player index %1").arg(index));
    return static_cast<size_t>(index);
}

// The outgoing track fades out, unless it is marked not to and the main loop segues away
// from it, or it fades out already. An incoming early start holds it for its cue-in time.
void startFadeOut(TransitionContext& ctx) {
    OnAirState& s = ctx.state;
    TransitionDeck& outgoing = deck(ctx.decks.current);
    const std::int64_t index = outgoing.channel();
    const size_t i = slot(index);
    const std::int64_t record = outgoing.dbRecord();
    // The override counts only during a main-loop segue; in other hand-overs the track fades even
    // when marked. So does a track without a record.
    const bool keepsPlaying =
        record > 0 && ctx.db.fadeOverride(record, 0) >= 1 && s.mainloopSegueInProgress;
    if (!keepsPlaying && s.fadenow[i] != 1) {
        // A track still fading in, or ramping down for a pause, fades out from the level
        // heard now.
        if (s.fadenow[i] == 2 || s.pauseRamp == index)
            s.outvol[i] = ctx.outputs.playerVolume(index);
        s.fademark[i] = -1;
        s.fadenow[i] = 1;
    }
    const std::int64_t incoming = deck(ctx.decks.next).dbRecord();
    const double cuein = ctx.db.cueinTimeSeconds(incoming, 0);
    // Placed after the fade-out marking because it replaces it. State 4 carries the tick at which
    // the cue-in time ends: at tick 1000 with a cue-in of 2.5 seconds the mark is 1150.
    if (ctx.db.fadeOverride(incoming, 0) == 4 && cuein > 0) {
        s.fademark[i] = static_cast<int>(
            onair::truncToInt(static_cast<double>(platform::ticks()) + cuein * 60.0));
        s.fadenow[i] = 4;
    }
}

void clearLeftAfterAdvance(TransitionContext& ctx) {
    TransitionDeck& left = deck(ctx.decks.left);
    // When both decks share one player, clearing it would also empty the right deck's.
    if (left.channel() == deck(ctx.decks.right).channel()) return;
    ctx.state.fadenow[slot(left.channel())] = 0;
    ctx.outputs.clearPlayer(left.channel());
}

void swapRoles(TransitionContext& ctx) {
    std::swap(ctx.decks.current, ctx.decks.next);
    deck(ctx.decks.next).takeFocus();
    // After the swap, decks.next is the outgoing deck, so the argument is true when that is not
    // the left one.
    ctx.mixer.resetAdvance(ctx.decks.next != ctx.decks.left);
}

void moveIntoLeftDeck(TransitionContext& ctx, bool mixerAdvance) {
    TransitionDeck& left = deck(ctx.decks.left);
    TransitionDeck& started = deck(ctx.decks.next);
    left.setContent(started.content());
    ctx.neighbours.leftLoopLamps(left.content().loopCaption);
    ctx.state.autoGainLev[0] = ctx.state.autoGainLev[1];
    // The left deck must take the started player before the right deck moves on. With left on 1
    // and right on 2, they end on 2 and 3, and the outgoing track can keep fading on player 1. In
    // the reverse order both decks would end on 3.
    left.setChannel(started.channel());
    started.setChannel(nextPlayerIndex(started.channel()));
    ctx.mixer.followDecks();
    deck(ctx.decks.current).setCentisecondClock(false);
    started.resetLoopButton();
    ctx.neighbours.rightLoopLamps();
    if (mixerAdvance) ctx.mixer.resetAdvance(false);
    left.redrawWaves();
}

void settleCrossfader(TransitionContext& ctx) {
    OnAirState& s = ctx.state;
    s.midiCrossFaderOutOfSync = true;
    // In discrete mode the roles are already swapped, so decks.next is the outgoing deck, and it
    // is cued back here. Otherwise the crossfader is applied only when it is not already at 0.
    if (s.discreteoutput) {
        deck(ctx.decks.next).cueToMark();
        s.mixlevel = 128.0;
        ctx.mixer.applyCrossfader();
    } else if (s.mixlevel != 0) {
        s.mixlevel = 0;
        ctx.mixer.applyCrossfader();
    }
}

}  // namespace

// Indexes outside the rotation, such as 0 or 7, also lead to 1.
std::int64_t nextPlayerIndex(std::int64_t index) { return index >= 4 || index < 1 ? 1 : index + 1; }

void run(TransitionContext& ctx, bool mixerAdvance) {
    if (!mixerAdvance) startFadeOut(ctx);
    // A mixer advance gets no fade-out: the left player is cleared at once, or in discrete mode
    // settleCrossfader() cues the outgoing deck back.
    if (mixerAdvance && !ctx.state.discreteoutput) clearLeftAfterAdvance(ctx);
    ctx.state.AutoGainMode = false;
    if (ctx.state.discreteoutput) {
        swapRoles(ctx);
    } else {
        moveIntoLeftDeck(ctx, mixerAdvance);
    }
    settleCrossfader(ctx);
}

}  // namespace DeckHandOver

#include "mainwindow/transitions/TransportState.h"

#include "core/RuntimeException.h"
#include "library/zuDbData.h"

namespace TransportState {
namespace {

TransitionDeck& deck(TransitionDeck* d) {
    if (!d) throw NilObjectException(QStringLiteral("deck"));
    return *d;
}

void moveCueOntoStartedRow(PlaylistQueue& queue, zuDbData& db) {
    queue.setLengthInSeconds(queue.lengthInSeconds() - db.lengthSeconds(queue.CuedRecord(1), 0));
    queue.setCueOffset(queue.cueOffset() + 1);
    if (queue.scrollPosition() > 0) queue.setScrollPosition(queue.scrollPosition() - 1);
}

// The idle deck's player index gets full level and normal speed for the next cue before its
// pitch knobs are redrawn, so that they show normal speed rather than the track gone.
void emptyIdleDeck(TransitionContext& ctx, TransitionDeck& idle) {
    idle.setDbRecord(0);
    idle.setPlaying(false);
    idle.setLamps({.cue = true, .play = false, .pause = idle.lamps().pause});
    idle.empty();
    const std::int64_t channel = idle.channel();
    if (channel >= 1 && channel <= 4) {
        ctx.state.outvolset[static_cast<size_t>(channel)] = 255;
        ctx.state.outpitch[static_cast<size_t>(channel)] = 1.0;
    }
    idle.showPitch();
}

}  // namespace

void showStartedTrack(TransitionContext& ctx) {
    ctx.window.showCompactDeckPlaying(deck(ctx.decks.next).lengthSegueTime());
    moveCueOntoStartedRow(ctx.queue, ctx.db);
}

void settleDecks(TransitionContext& ctx) {
    TransitionDeck& idle = deck(ctx.decks.next);
    TransitionDeck& playing = deck(ctx.decks.current);
    emptyIdleDeck(ctx, idle);
    ctx.window.displayCurrent();
    idle.redrawClock();
    ctx.state.autoGainLev[&idle == ctx.decks.left ? 0 : 1] = 1.0;
    playing.setLamps({.cue = false, .play = true, .pause = false});
    playing.setPlaying(true);
}

}  // namespace TransportState

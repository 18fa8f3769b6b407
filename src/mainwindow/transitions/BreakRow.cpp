#include "mainwindow/transitions/BreakRow.h"

#include <utility>

#include "core/RuntimeException.h"

namespace BreakRow {
namespace {

TransitionDeck& deck(TransitionDeck* d) {
    if (!d) throw NilObjectException(QStringLiteral("deck"));
    return *d;
}

// The deck on air still sounds under a mixer advance: it is cued back and the crossfader (or,
// with discrete outputs, the roles) goes to the idle side.
void takeDeckOffAir(TransitionContext& ctx) {
    OnAirState& s = ctx.state;
    ctx.mixer.autoslamfade();
    deck(ctx.decks.current).cueToMark();
    if (!s.discreteoutput) {
        s.midiCrossFaderOutOfSync = true;
        s.mixlevel = 0;
        ctx.mixer.applyCrossfader();
        return;
    }
    std::swap(ctx.decks.current, ctx.decks.next);
    deck(ctx.decks.next).takeFocus();
    ctx.mixer.resetAdvance(ctx.decks.next != ctx.decks.left);
}

void endOfPlaylist(TransitionContext& ctx) {
    if (ctx.queue.cueCount() != 0) return;
    if (!ctx.state.loadnext.isEmpty()) {
        ctx.window.loadNextPlaylist(ctx.state.loadnext);
    } else {
        ctx.window.loopPlaylistNowIfSet();
    }
}

}  // namespace

void begin(TransitionContext& ctx, bool mixerAdvance) {
    ctx.neighbours.logLine(QString::fromLatin1(kLogLine));
    ctx.state.breakLeft = false;
    TransitionDeck& current = deck(ctx.decks.current);
    current.setDbRecord(0);
    if (mixerAdvance && current.playing()) takeDeckOffAir(ctx);
    // The playlist runs here: the Play command stops it.
    if (ctx.state.playlistStarted) ctx.window.playstart_click();
    // The break row is on air now: the list shows the row after it as the next one.
    ctx.queue.setCueOffset(ctx.queue.cueOffset() + 1);
    ctx.queue.draw();
    ctx.window.displayCurrent();
    ctx.neighbours.armBreak(ctx.queue);
    endOfPlaylist(ctx);
}

}  // namespace BreakRow

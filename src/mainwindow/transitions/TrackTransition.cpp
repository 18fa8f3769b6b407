#include "mainwindow/transitions/TrackTransition.h"

#include <algorithm>

#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "library/zuDbData.h"
#include "mainwindow/onair/CueNext.h"
#include "mainwindow/onair/MainLoopMath.h"
#include "mainwindow/transitions/BreakRow.h"
#include "mainwindow/transitions/DeckHandOver.h"
#include "mainwindow/transitions/NextDeckStart.h"
#include "mainwindow/transitions/TrackTransitionCompletion.h"
#include "mainwindow/transitions/TransportState.h"
#include "platform/TimeSource.h"

namespace TrackTransition {
namespace {

constexpr std::int64_t kBreakRow = -1;

enum class NextRow { Track, Stop };

// A row that is no track, break or marker would stop automation where it stands: it is
// resolved in place, or passed over like a marker and reported.
void passOverOddRow(TransitionContext& ctx) {
    const int row = ctx.queue.cueOffset() + 1;
    if (ctx.neighbours.resolveRow(ctx.queue, row)) return;
    ctx.neighbours.reportLine(
        QStringLiteral("Passed over playlist row %1: not a playable track (%2)")
            .arg(row)
            .arg(ctx.queue.rowRecord(row)));
    ctx.queue.setCueOffset(row);
    ctx.queue.draw();
}

bool breakOnAirWithTrigger(const PlaylistQueue& queue) {
    return queue.CuedRecord(0) == kBreakRow &&
           !queue.rowMeta(queue.cueOffset(), QStringLiteral("serialtrigger")).isEmpty();
}

// Leaving a triggered break on air, before anything moves the cue position off it (the top
// of the hour may jump past the rows after it): once, however often the transition runs
// before the track after it starts.
void leaveBreakOnAir(TransitionContext& ctx) {
    if (ctx.state.breakLeft || !breakOnAirWithTrigger(ctx.queue)) return;
    ctx.state.breakLeft = true;
    ctx.neighbours.leaveBreak();
}

NextRow takeNextRow(TransitionContext& ctx, bool mixerAdvance) {
    const std::int64_t next = ctx.queue.CuedRecord(1);
    if (next >= 0) return NextRow::Track;
    if (next == kBreakRow) {
        BreakRow::begin(ctx, mixerAdvance);
        return NextRow::Stop;
    }
    // A marker never comes here: the idle deck never takes a marker row, so the cue is dirty
    // while one is next, and the cueing steps past it before the transition goes on.
    passOverOddRow(ctx);
    return NextRow::Track;
}

void run(TransitionContext& ctx, bool mixerAdvance, const QDateTime& heardAt) {
    settleRoles(ctx.decks);
    if (ctx.state.discreteoutput) mixerAdvance = true;
    if (ctx.queue.cueCount() < 1) {
        ctx.window.playstart_click();
        return;
    }
    if (ctx.window.cueNextIsDirty()) {
        ctx.window.queueCueAction(onair::CueNext::queuedText(
            QString::fromLatin1(mixerAdvance ? kQueuedMixerAdvance : kQueuedAction),
            ctx.state.segueCount));
        return;
    }
    leaveBreakOnAir(ctx);
    if (takeNextRow(ctx, mixerAdvance) == NextRow::Stop) return;
    // A passed-over row was the last: there is nothing to start.
    if (ctx.queue.cueCount() < 1) {
        ctx.window.playstart_click();
        return;
    }
    ctx.neighbours.topOfHour(ctx.queue);
    correctEarlySkip(ctx);
    // A passed-over row or the top of the hour moved the cue: the cueing re-cues,
    // and the Segue command runs again once it is done. The main loop's segue test would
    // only come back at the end of the track on air: a Segue pressed mid-track would wait
    // for it, and leaving a silent break would never start anything.
    if (ctx.window.cueNextIsDirty()) {
        ctx.window.queueSegue();
        return;
    }

    // Read before the start, which may run a slam fade of its own (discrete outputs). A deck
    // that covered a stalled stream has been heard since it began to.
    QDateTime heard = heardAt.isValid() ? heardAt : platform::currentDateTime();
    if (ctx.decks.next) {
        const QDateTime before = ctx.neighbours.heardBeforeStart(*ctx.decks.next);
        if (before.isValid() && before < heard) heard = before;
    }
    if (NextDeckStart::run(ctx, mixerAdvance) == NextDeckStart::Outcome::Buffering) return;
    ctx.state.breakLeft = false;
    TransportState::showStartedTrack(ctx);
    DeckHandOver::run(ctx, mixerAdvance);
    TransportState::settleDecks(ctx);
    ctx.neighbours.playingLamps();
    TrackTransitionCompletion::run(ctx, heard);
}

}  // namespace

void settleRoles(DeckRoles& decks) {
    if (!decks.next) decks.next = decks.right;
    if (!decks.current) decks.current = decks.left;
    if (decks.current == decks.next)
        decks.current = decks.next == decks.left ? decks.right : decks.left;
}

void correctEarlySkip(TransitionContext& ctx) {
    const OnAirState& s = ctx.state;
    if (s.currentPlayingRecord <= 0 || !ctx.decks.current) return;
    const double elapsed = s.movieticks - s.cueinticks;
    const double quarter = (ctx.decks.current->lengthSegueTime() - s.cueinticks) / 4.0;
    if (!(quarter > elapsed)) return;
    const auto plays = onair::truncToInt(ctx.db.playcount(s.currentPlayingRecord, 0).toDouble());
    ctx.db.playcount(s.currentPlayingRecord, 0,
                     QString::number(std::max<std::int64_t>(0, plays - 1)));
    ctx.db.libraryChanged(true);
}

void nextsong(TransitionContext& ctx, bool mixerAdvance, const QDateTime& heardAt) {
    try {
        run(ctx, mixerAdvance, heardAt);
    } catch (const EndException&) {
        throw;
    } catch (const ThreadEndException&) {
        throw;
    } catch (...) {
        ctx.state.nextSongInProgress = false;
        ctx.window.setMainLoopTimerOn(true);
        try {
            throw;
        } catch (const NilObjectException&) {
            // A deck, pane or player that is not there ends the transition silently.
        } catch (...) {
            catchall::reportCurrent("form1.nextsong");
        }
    }
}

}  // namespace TrackTransition

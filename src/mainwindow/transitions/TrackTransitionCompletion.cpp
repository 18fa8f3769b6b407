#include "mainwindow/transitions/TrackTransitionCompletion.h"

#include "core/RuntimeException.h"
#include "library/zuDbData.h"
#include "mainwindow/transitions/NextDeckStart.h"

namespace TrackTransitionCompletion {
namespace {

void dropRequest(TransitionContext& ctx, std::int64_t record) {
    ctx.state.requestNotes.remove(record);
    ctx.db.requestHilite(record, 0, false);
    ctx.window.dropRequests(record);
}

// True while the next playlist loads (the idle deck is left to it).
bool continueQueue(TransitionContext& ctx) {
    if (ctx.queue.cueCount() != 0) return false;
    if (!ctx.state.loadnext.isEmpty()) return ctx.window.loadNextPlaylist(ctx.state.loadnext);
    ctx.window.loopPlaylistNowIfSet();
    return false;
}

// The play log lists what was heard. A live stream that the segue put on air before it
// played (Cancel or the end of the buffering wait forced the segue, the mixer advanced onto
// it) may never be heard at all: its play waits for its sound.
void logStartedTrack(TransitionContext& ctx, const QDateTime& heardAt) {
    const std::int64_t record = ctx.queue.CuedRecord(0);
    TransitionDeck& started = *ctx.decks.current;
    const std::int64_t index = started.channel();
    if (ctx.outputs.liveStream(index) &&
        ctx.outputs.playerPosition(index) < NextDeckStart::kBufferedSeconds) {
        ctx.neighbours.logSongOnceHeard(record, index);
        return;
    }
    ctx.neighbours.logSong(record, heardAt, started.soundEndWhenCut(), started);
}

}  // namespace

void countVocalist(OnAirState& state, const QString& vocalist) {
    if (vocalist.compare(QLatin1String("Male"), Qt::CaseInsensitive) == 0) {
        ++state.vocalistCountMale;
        state.vocalistCountFemale = 0;
    } else if (vocalist.compare(QLatin1String("Female"), Qt::CaseInsensitive) == 0) {
        ++state.vocalistCountFemale;
        state.vocalistCountMale = 0;
    } else {
        state.vocalistCountMale = 0;
        state.vocalistCountFemale = 0;
    }
}

void run(TransitionContext& ctx, const QDateTime& heardAt) {
    OnAirState& s = ctx.state;
    TransitionWindow& w = ctx.window;
    if (!ctx.decks.current) throw NilObjectException(QStringLiteral("deck"));
    logStartedTrack(ctx, heardAt);
    w.mainloop();
    s.AutoGainMode = s.autoGainOn;
    w.mainloop();
    ctx.decks.current->showPlayerRate();
    w.mainloop();
    dropRequest(ctx, ctx.queue.CuedRecord(0));
    w.mainloop();
    w.refillRequestsView();
    w.mainloop();
    w.redrawLists();
    w.mainloop();
    const bool loading = continueQueue(ctx);
    w.mainloop();
    if (!loading && ctx.decks.next) {
        ctx.decks.next->setDbRecord(0);
        ctx.decks.next->updateTrackDisplay();
        if (ctx.queue.cueCount() < 1) ctx.mixer.refreshLevelKnobs();
    }
    w.mainloop();
    w.setPlayEnabled(true);
    w.mainloop();
    w.setMainLoopTimerOn(true);
    ++s.segueCount;
    countVocalist(s, ctx.db.vocalist(s.currentPlayingRecord, 0));
    s.nextSongInProgress = false;
}

}  // namespace TrackTransitionCompletion

#include "mainwindow/onair/StreamWatchdogs.h"

#include <cmath>

#include "core/TR.h"
#include "core/encodedecode_time.h"

namespace onair {

// ---- Stream reconnect ----

void StreamReconnect::reset() {
    increase_ = 60;
    tracker_ = 0;
    tries_ = 0;
    reopenPending_ = false;
}

std::int64_t StreamReconnect::check(StreamDecks& decks) {
    if (reopenPending_) {
        reopenPending_ = false;
        // A segue in the pause put another deck or track on air: that one plays on, and the
        // next check judges it afresh.
        if (decks.onAir() != closed_) {
            reset();
            return next();
        }
        // The pause after closing is over: the stream is opened again and counted from 0.
        decks.reopenStream();
        decks.setPosition(0);
        decks.report(TR::TRReconnectAttempt() + QStringLiteral(" #") + QString::number(tries_));
        ++tries_;
        increase_ += 120;
        tracker_ = 0;
        return next();
    }
    if (!decks.currentIsStream()) {
        reset();
        return next();
    }
    // Unheard, the stream is counted afresh from where it stands once it is heard: a check
    // without progress before the output stood still is forgotten (it took no step yet), as
    // the check that comes soon after the output takes sound again sees only the seconds
    // since, and would take a stream that plays for one that stalled.
    if (decks.cannotBeHeard()) {
        tracker_ = decks.position();
        if (tries_ == 1) tries_ = 0;
        return next();
    }
    decks.updateStreamMetadata();
    const double position = decks.position();
    if (position < tracker_) tracker_ = 0;
    if (std::abs(tracker_ - position) > kProgress) {
        if (tries_ > 0) {
            decks.crossfaderTo(true);
            decks.cueIdleDeck();
        }
        tries_ = 0;
        increase_ = 60;
    } else if (decks.currentPlayButtonOn()) {
        if (tries_ == 0) {
            tries_ = 1;
        } else {
            if (tries_ == 1) {
                decks.report(TR::TRStream() + QStringLiteral(" '") + decks.currentTitle() +
                             QStringLiteral("' ") + TR::TRstalledAt() + QLatin1Char(' ') +
                             encodedecode::convertTimeSecondsToDisplay(position, true, true));
                decks.crossfaderTo(false);
                decks.playIdleDeck();
            }
            if (tries_ < kGiveUpAt) {
                closed_ = decks.onAir();
                decks.closeStream();
                reopenPending_ = true;
                tracker_ = position;
                return kReopenPause;
            }
            // Given up: the stream is skipped and the playlist goes on behind it.
            decks.report(TR::TRStreamTimeout_FailedToReconnect_ContinuingWithPlaylist_());
            tries_ = 0;
            increase_ = 60;
            decks.segue();
        }
    }
    tracker_ = position;
    return next();
}

// ---- Stuck start ----

void StuckStart::check(bool autoSegue, StuckStartDeck& deck) {
    if (!autoSegue || deck.currentIsStream() || deck.cannotBeJudged()) return;
    const double position = deck.position();
    if (tracker_ != position) {
        tries_ = 0;
    } else if (deck.playButtonOn() && deck.startPoint() + kStartWindow > tracker_) {
        if (tries_ > 2) {
            tries_ = 0;
            deck.segue();
        } else {
            ++tries_;
            deck.reroute();
            if (tries_ == 1) deck.reapplyPitch();
            if (tries_ == 2) deck.rereadPosition();
            if (tries_ == 3) deck.play();
            deck.reapplyCrossfader();
        }
    }
    tracker_ = position;
}

// ---- Buffering wait ----

void BufferingWait::look(BufferingDeck& deck) {
    // The wait stands while the stream cannot be heard; Cancel then calls the transition off
    // at once: a segue forced through now would only start the stream unheard.
    if (deck.cannotBeHeard()) {
        if (deck.cancelPressed()) callOff(deck);
        return;
    }
    // Cancel is judged once the server is known to have run after it: a stall that began
    // just before it would otherwise force the segue onto a stream nobody hears.
    if (deck.cancelPressed() && !deck.heardSinceCancel()) return;
    if (reopenIn_ > 0) {
        // A closed stream waits out its pause before it is opened again.
        if (--reopenIn_ == 0) deck.reopenStream();
        return;
    }
    if (failCount_ != 0) {
        if (deck.cuedRecord() != lastRec_) {
            // The operator changed the cued row: the transition is dropped, and the stream
            // stops playing unheard on the idle deck.
            callOff(deck);
            return;
        }
    } else {
        lastRec_ = deck.cuedRecord();
    }
    if (deck.position() >= kBuffered) {
        // Played its second through a stall not yet told: the wait stands, and the stall is
        // known by the next look.
        if (!deck.serverTakesSound()) return;
        failCount_ = 0;
        deck.endWait(false);
        deck.nextsong();
        return;
    }
    ++failCount_;
    if (reopensAt(failCount_)) {
        deck.closeStream();
        reopenIn_ = kReopenLooks;
        return;
    }
    if (failCount_ > kGiveUp || deck.cancelPressed()) {
        failCount_ = 0;
        deck.endWait(true);
        deck.nextsong();
    }
}

void BufferingWait::callOff(BufferingDeck& deck) {
    failCount_ = 0;
    reopenIn_ = 0;
    lastRec_ = 0;
    deck.callOff();
}

}  // namespace onair

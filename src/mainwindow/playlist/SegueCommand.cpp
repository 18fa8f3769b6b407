#include "mainwindow/playlist/SegueCommand.h"

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_time.h"
#include "mainwindow/onair/CueNext.h"

QString SegueCommand::queuedText(int segueCount) {
    return onair::CueNext::queuedText(QStringLiteral("segway_click"), segueCount);
}

QString SegueCommand::promptText(const QString& titleAndArtist, const QString& storedTime,
                                 double position) {
    const QChar cr(13);
    const QString text = TR::fill(TR::TRSaveNewSegueTimeFor_X_(), {titleAndArtist});
    return text + cr + cr + TR::TROriginalTime_col() + QLatin1Char(' ') + storedTime + cr +
           TR::TRNewTime_col() + QLatin1Char(' ') +
           encodedecode::convertTimeSecondsToDisplay(position, false, false, false);
}

void SegueCommand::segway_click() {
    // A failed transition never blocks later segues: the guard is released first.
    const bool ran = catchAll("form1.segway_click", [&] {
        segueNow();
        return true;
    });
    if (!ran) segInProgress_ = false;
}

void SegueCommand::segueNow() {
    // Given again, whole, once the output takes sound: the seg-and-set flag waits with it.
    if (p_.segueWaitsForSound()) return;
    if (p_.mixlevel() > kMixerAdvanceAbove) {
        // The mixer's own advance: no seg-and-set, no guard, no time stamp.
        p_.nextsong(true);
        return;
    }
    std::int64_t record = 0;
    double position = 0;
    if (f_.setSegFlag) {
        f_.setSegFlag = false;
        record = p_.currentPlayingRecord();
        position = p_.movieticks();
    }
    if (p_.cueNextIsDirty()) {
        // Runs once the idle deck is ready, unless another transition comes first; it
        // never offers a segue time.
        p_.queueAction(queuedText(p_.segueCount()));
        return;
    }
    if (segInProgress_) return;
    segInProgress_ = true;
    if (!p_.playlistStarted()) {
        p_.playstart_click();
        segInProgress_ = false;
        f_.segueClickedTicks = p_.ticks();
        return;
    }
    p_.nextsong(false);
    segInProgress_ = false;
    if (position > 0 && record > 0) p_.offerSegueTime(record, position);
    f_.segueClickedTicks = p_.ticks();
}

void SegueCommand::segway_clicked() {
    catchAll("form1.segway_clicked", [&] {
        const std::int64_t now = p_.ticks();
        const std::int64_t since = now - f_.segueClickedTicks;
        if ((since < 0 ? -since : since) < kRepeatTicks) {
            p_.flushEvents();
            return;
        }
        f_.segueClickedTicks = now;
        p_.clearQueuedActions();
        segway_click();
        f_.segueClickedTicks = p_.ticks();
    });
}

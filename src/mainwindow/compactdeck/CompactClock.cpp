/*
 * Turns the deck's readings into label texts, once per visible change. update() reduces the
 * readings to whole seconds and a mode, compares them with what was drawn last, and builds texts
 * only when something differs. An intro countdown takes precedence on the large label; otherwise
 * elapsedLarge decides which time goes there.
 */
#include "mainwindow/compactdeck/CompactClock.h"

#include <cmath>

namespace compactclock {

namespace {

// Rounds down below zero too: -0.3 gives -1, where a plain cast would give 0.
std::int64_t floorOf(double value) { return static_cast<std::int64_t>(std::floor(value)); }

// A colon and at least two digits: 7 ":07", 151 ":151".
QString colonSeconds(std::int64_t seconds) {
    return QLatin1Char(':') + QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString timeText(std::int64_t seconds) {
    const std::int64_t minutes = seconds / 60;
    return (minutes == 0 ? QString() : QString::number(minutes)) + colonSeconds(seconds % 60);
}

std::optional<Display> update(const Inputs& in, Shown& shown) {
    const std::int64_t position = floorOf(in.position);
    // Both times are floored before the subtraction, so the value steps together with the whole
    // seconds of the position: segue 200.7 and position 15.2 give 200 - 15 = 185, shown as "3:05".
    std::int64_t remain = floorOf(in.segueTime) - position;
    if (remain < 1) remain = 0;
    double intro = in.introEnd - in.position;
    // Held at -2 once the intro is over, so that its key stops changing and causes no more
    // redraws.
    if (intro <= -2) intro = -2;
    std::int64_t elapsed = position - floorOf(in.playStart);
    if (elapsed < 0) elapsed = 0;

    // A live stream reports an endless length: its segue point lies beyond 9999 minutes.
    const bool live = remain / 60 > 9999;
    const bool autoTrim = remain == 0 && in.autoTrim && in.playing;
    const int mode = live ? 1 : autoTrim ? 2 : 0;
    const QString suffix =
        in.endingType.isEmpty() ? QString() : QLatin1Char('/') + in.endingType.left(1).toLower();

    const Shown now{remain, floorOf(intro), elapsed, mode, suffix, in.elapsedLarge};
    if (now.remain == shown.remain && now.intro == shown.intro && now.elapsed == shown.elapsed &&
        now.mode == shown.mode && now.suffix == shown.suffix &&
        now.elapsedLarge == shown.elapsedLarge)
        return std::nullopt;
    shown = now;

    const QString remainingTime = live       ? in.live
                                  : autoTrim ? QStringLiteral("Auto")
                                             : timeText(remain);
    const QString smallRemaining =
        live || autoTrim ? remainingTime : remainingTime + QLatin1Char(' ') + in.remain;
    Display d;
    // The countdown rounds up: 4.2 s left gives floor(5.2), ":05", and -0.5 still gives ":00".
    // Intros of 0.8 s or less are not counted down.
    if (intro > -0.8 && in.introEnd > 0.8) {
        d.introShown = true;
        d.introRightAligned = intro >= 100;
        d.smallTime = smallRemaining;
        d.time = colonSeconds(floorOf(1 + intro));
    } else if (!in.elapsedLarge) {
        d.smallTime = timeText(elapsed) + QLatin1Char(' ') + in.elapsed;
        d.time = live || autoTrim ? remainingTime : remainingTime + suffix;
    } else {
        d.smallTime = smallRemaining;
        d.time = timeText(elapsed) + suffix;
    }
    return d;
}

}  // namespace compactclock

#pragma once
// What the compact deck's clock shows of the track on air: the remaining and the elapsed
// time on its large and small labels (either way round), the intro countdown with its
// "intro" caption, "Live" for a stream and "Auto" at an automatic trim, and the ending
// type after the time. The labels are written only when what they show changes: the
// whole-second values drawn last are kept, so a call that changes nothing costs a few
// comparisons.
#include <QString>
#include <cstdint>
#include <optional>

namespace compactclock {

struct Inputs {
    double position = 0;    // movieticks, seconds
    double segueTime = 0;   // lengthSegueTime of the deck on air (0 with no record)
    double introEnd = 0;    // introticks: end of the intro, seconds from the file start
    double playStart = 0;   // cueinticks: where the elapsed time counts from
    bool autoTrim = false;  // isAutoTrimActive of the deck on air
    bool playing = false;   // the deck on air plays
    QString endingType;     // "Fade", "Cold", "Sustain" or empty
    bool elapsedLarge = false;
    // The localized words (English defaults).
    QString live = QStringLiteral("Live");
    QString remain = QStringLiteral("remain");
    QString elapsed = QStringLiteral("elapsed");
};

// What was drawn last. remain and intro are the deck's display keys (timerRemainDelay and
// timerIntroDelay): a value no clock gives (-1, 9999) makes the next call redraw. The other
// fields are the rest of what the labels show, so that a jump of whole minutes, or an
// elapsed time that goes on past the segue point, is drawn too.
struct Shown {
    std::int64_t remain = 0;  // whole seconds remaining
    std::int64_t intro = 0;   // Floor of the intro value
    std::int64_t elapsed = 0;
    int mode = 0;  // 0 a time, 1 Live, 2 Auto
    QString suffix;
    bool elapsedLarge = false;
};

struct Display {
    QString time;       // the large label
    QString smallTime;  // the small label
    bool introShown = false;
    bool introRightAligned = false;  // an intro of 100 s or more
    bool operator==(const Display&) const = default;
};

// The minutes without leading zeros, none at all under a minute, then a colon and two
// digits of seconds: 185 s "3:05", 45 s ":45", 0 ":00".
QString timeText(std::int64_t seconds);

// The labels' new texts, or nothing when what they show has not changed; `shown` then keeps
// what is drawn.
std::optional<Display> update(const Inputs& in, Shown& shown);

}  // namespace compactclock

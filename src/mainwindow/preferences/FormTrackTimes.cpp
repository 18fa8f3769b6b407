/*
 * Copies the global start and end times into the window's live settings, and writes or lifts the
 * segue limit on the current and the next deck.
 */
#include "mainwindow/preferences/FormTrackTimes.h"

#include "decks/Controler.h"
#include "mainwindow/form1.h"
#include "playback/TrackSpan.h"

void FormTrackTimes::setEndTime(bool on, const QString& text) {
    w_.startup.preferences.times.endOn = on;
    w_.startup.preferences.times.endTime = text;
}

void FormTrackTimes::setStartTime(bool on, const QString& text) {
    w_.startup.preferences.times.startOn = on;
    w_.startup.preferences.times.startTime = text;
}

void FormTrackTimes::applyLimit(bool on, double seconds) {
    for (Controler* deck : {w_.DeckCurrent, w_.DeckNext}) {
        if (!deck) continue;
        if (!on)
            deck->LengthSegueTimeOverride = 0;
        else if (trackspan::limitApplies(seconds, deck->CueMark, deck->lengthSegueTime()))
            deck->LengthSegueTimeOverride = seconds;
    }
    // A second pass, so that both overrides are settled before either deck updates its time.
    for (Controler* deck : {w_.DeckCurrent, w_.DeckNext})
        if (deck) deck->updateTime(true);
}

// Fields the track lists sort and sum by: chart position, popularity, the playing length in
// whole seconds and the voice-over test.
#include <cmath>

#include "library/zuDbData.h"

QString zuDbData::highestChart(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, 26);
}

// The text goes in unchanged, unlike popularity, whose setter turns "0" into an empty text.
void zuDbData::highestChart(Index index, std::int64_t sortMode, const QString& value) {
    setColumn(index, sortMode, 26, value);
}

QString zuDbData::popularity(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, 27);
}

// Only the exact text "0" is stored as empty, so a zero popularity and one never set read back
// alike; "00" would stay as it is.
void zuDbData::popularity(Index index, std::int64_t sortMode, const QString& value) {
    setColumn(index, sortMode, 27, value == u"0" ? QString() : value);
}

// Playing length runs from cue-in to segue and is rounded down: 200.9 less 1.5 is 199.4, giving
// "199". A segue before the cue-in gives a negative number.
QString zuDbData::lengthSecondsStr(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return {};
    const double seconds = segueTimeSeconds(index, 0) - cueinTimeSeconds(index, 0);
    return QString::number(static_cast<std::int64_t>(std::floor(seconds)));
}

bool zuDbData::isVoiceOver(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return false;
    const std::int64_t fade = rec(index).songfade;
    if (fade == 2) return true;
    return fade == 1 && segueTimeSeconds(index, 0) == 0 &&
           rec(index).song[5].compare(u"native", Qt::CaseInsensitive) != 0;
}

/*
 * Collects typed keys into a search text and looks for it in the labels, in two passes so that a
 * beginning beats a match further inside.
 */
#include "devices/MidiListTypeAhead.h"

int MidiListTypeAhead::type(const QStringList& labels, const QString& key, std::int64_t now) {
    if (now > previous_ + kPause) text_.clear();
    previous_ = now;
    text_ += key;
    if (text_.isEmpty()) return -1;
    for (int row = 0; row < labels.size(); ++row)
        if (labels[row].startsWith(text_, Qt::CaseInsensitive)) return row;
    for (int row = 0; row < labels.size(); ++row)
        if (labels[row].contains(text_, Qt::CaseInsensitive)) return row;
    return -1;
}

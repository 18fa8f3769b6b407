#pragma once
// Texts that the row painters of the track list share: a record's length with its intro mark
// and ending type, the day a unique ID was made, and text cut to a width.
#include <QFontMetricsF>
#include <QString>

#include "controls/ZuListModel.h"

class ZuListLibrary;

namespace zulistrow {

// "3:42", ":15/3:42" with an intro mark (its seconds rounded to the nearest whole second),
// "/F" after it for the ending type, or "Native" for a native segue.
QString lengthText(ZuListLibrary& library, ZuListModel::Index record);

// The day a unique ID was made, in the short date form: its leading number counts seconds of
// local wall-clock time since 1 January 1904.
QString idDate(const QString& uniqueId);

// The text cut at the right with an ellipsis to fit `width`; empty for no room.
QString elided(const QFontMetricsF& metrics, const QString& text, double width);

}  // namespace zulistrow

#pragma once
// Adapts one metadata value before streaming software sees it: one " - " with at most two
// words after it becomes " (words)", any other " - " an en dash; colons become ";" while
// the streaming application that cannot show them runs (looked up once a minute).
#include <QString>

namespace Logging {

QString filterStreamMetadata(const QString& value);

}  // namespace Logging

namespace playlog {

// The filter without the process look-up: `colonsOff` as the look-up answered.
QString filterStreamText(const QString& value, bool colonsOff);

}  // namespace playlog

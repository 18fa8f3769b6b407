#pragma once
// The built-in report presets: the field list of every log column followed by ten custom
// fields, rearranged and ticked as each royalty format wants it.
#include <QStringList>

#include "logging/reports/ReportOptions.h"

namespace reports {

inline constexpr int kCustomFields = 10;

// "Kelvara Default", "BMI Electronic Music Report", "NPR Digital Services - Playlist",
// "NPR Digital Services - Syndicated", "SoundExchange", "Custom".
QStringList presetNames();

// The field list with every log column ticked with "(tab)" and the custom fields unticked.
QList<ReportField> resetColumnsToUse();

// The options a preset sets up. "Custom" gives the default layout (a stored layout replaces
// it where one exists).
ReportOptions presetOptions(const QString& preset);

}  // namespace reports

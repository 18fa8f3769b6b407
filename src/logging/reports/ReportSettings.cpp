/*
 * Reads and stores three station texts through the shared preferences object, trimming them both
 * ways; without that object a read gives empty text and a write does nothing.
 */
#include "logging/reports/ReportSettings.h"

#include "core/ZuPreferences.h"
#include "core/encodedecode_state.h"

namespace reports {

namespace {

QString read(const char* key) {
    ZuPreferences* prefs = encodedecode::ZuPrefs();
    return prefs ? prefs->stringForKey(QLatin1String(key)).trimmed() : QString();
}

void write(const char* key, const QString& value) {
    if (ZuPreferences* prefs = encodedecode::ZuPrefs())
        prefs->setStringValue(QLatin1String(key), value.trimmed());
}

}  // namespace

StationDetails readStationDetails() {
    // Filled by position, so the keys must keep the order of StationDetails' members.
    return {read(kStationNameKey), read(kAccountKey), read(kOtherAccountKey)};
}

void writeStationDetails(const StationDetails& station) {
    write(kStationNameKey, station.name);
    write(kAccountKey, station.account);
    write(kOtherAccountKey, station.otherAccount);
}

}  // namespace reports

#pragma once
// The station's details for the royalty report headers, kept in the user defaults under
// named keys of their own (the numbered register is closed to new ids).
#include <QString>

#include "logging/reports/ReportOptions.h"

namespace reports {

inline constexpr const char* kStationNameKey = "logReportStationName";
inline constexpr const char* kAccountKey = "logReportAccount";
inline constexpr const char* kOtherAccountKey = "logReportOtherAccount";

StationDetails readStationDetails();
void writeStationDetails(const StationDetails& station);

}  // namespace reports

#include "logging/LoggingServices.h"

#include "logging/ErrorReport.h"
#include "logging/report1.h"

void LoggingServices::Dialog(const QString& line, const QString& stackText,
                             std::int64_t secondsSinceLaunch) {
    ErrorReport::instance().Dialog(line, stackText, secondsSinceLaunch);
}

void LoggingServices::logLineWithTimeStamp(const QString& text) {
    report1::instance().logLineWithTimeStamp(text);
}

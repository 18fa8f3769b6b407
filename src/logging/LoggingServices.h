#pragma once
// The error-report and report windows as the utility module reaches them.
#include "core/UiServices.h"

class LoggingServices final : public encodedecode::ErrorReportService {
  public:
    void Dialog(const QString& line, const QString& stackText,
                std::int64_t secondsSinceLaunch) override;
    void logLineWithTimeStamp(const QString& text) override;
    void logLine(const QString& text) override;
};

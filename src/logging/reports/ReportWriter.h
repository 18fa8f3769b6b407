#pragma once
// Turns log rows into a report file: the default list, the BMI fixed-width report, the NPR
// playlist and syndicated reports, the SoundExchange pipe report or a custom layout. Rows
// without a readable date are left out; the report period is the month of the earliest
// row. Values are cleaned per file kind (CSV fields quoted with doubled quotes; TAB, CR, LF
// and "|" as spaces elsewhere), and fixed-width values are upper-cased and made ASCII before
// they are cut. Works on a snapshot of rows: any thread.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <atomic>
#include <optional>
#include <vector>

#include "logging/logwindow/LogRow.h"
#include "logging/reports/ReportOptions.h"

namespace reports {

struct ReportContext {
    QDateTime saveStart;              // when the save began: BMI name and header
    QString logName;                  // the shown log's entry ("Log 2024-03-15", a range's entry)
    std::optional<QDate> rangeFirst;  // the remembered range of the shown entry, if any
    std::optional<QDate> rangeLast;
    // Set from another thread to stop a report part-way (its text is then incomplete).
    const std::atomic<bool>* cancel = nullptr;
};

QString suggestedFileName(const ReportOptions& options, const ReportContext& context);

// A syndicated report gives, in `lastProgram`, the title, episode and show date of the
// program its last row belonged to (the names its first three fields then hold); any other
// report gives an empty list.
QByteArray writeReport(const std::vector<logwindow::LogRow>& rows, const ReportOptions& options,
                       const ReportContext& context, QStringList* lastProgram = nullptr);

// Writes the report to `path` in one replace (no half-written report is left); false with
// `error` set when it cannot be written.
bool saveReport(const QString& path, const QByteArray& report, QString& error);

}  // namespace reports

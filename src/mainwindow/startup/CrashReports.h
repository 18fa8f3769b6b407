#pragma once
// The last run's crash or hang report, offered once at the next start (open part 132): the
// newest report of the program in the reports folders ("Kelvara..." ending in ".crash",
// ".ips" or ".hang", letter case ignored), unless its name is the one offered last (setting
// 3385). The name is stored before the file is read, so a report that cannot be read is not
// tried again. A hang report is handed over up to its second "Process: " section. Only a
// report whose name carries today's date ("2024-02-01") counts.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace crashreports {

struct Report {
    QString name;
    QString path;
    QDateTime written;  // the file's last change (Linux file systems often keep no creation)
};

struct Offer {
    QString title;  // "Crash Report" or "Spin Report"
    QString text;
};

// The folders searched, in order: this user's reports folder (the program's own reports).
QStringList reportFolders();
// The newest report of `today` in the folders' direct children; on equal times the one
// found first.
std::optional<Report> newestReport(const QStringList& folders, QDate today);
// The title and text of a report read whole (UTF-8), a hang report cut at its second
// "Process: ".
Offer offerOf(const QString& name, const QString& text);

// Open part 132: leftovers of crashed runs become reports, and the newest report not offered
// yet goes to `show` with its title and text. Failures end the step silently.
void offerLastRunsReport(const QStringList& folders, const std::function<void(const Offer&)>& show);

}  // namespace crashreports

/*
 * Finds a crash or hang report that an earlier run left today and hands it to a callback at most
 * once in a row. offerLastRunsReport runs the whole step: it completes leftovers, lets
 * newestReport choose a file, compares its name with the stored one and has offerOf shape the
 * text. The stored name is the only memory between runs.
 */
#include "mainwindow/startup/CrashReports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "platform/system/CrashRecorder.h"

namespace crashreports {
namespace {

// More than any report of ours holds (a memory map of a few hundred lines).
constexpr qint64 kLongestReport = 4 * 1024 * 1024;

bool isReportName(const QString& name) {
    if (!name.startsWith(QLatin1String("Kelvara"), Qt::CaseInsensitive)) return false;
    for (const char* ending : {".crash", ".ips", ".hang"})
        if (name.endsWith(QLatin1String(ending), Qt::CaseInsensitive)) return true;
    return false;
}

bool isHang(const QString& name) {
    return name.endsWith(QLatin1String(".hang"), Qt::CaseInsensitive);
}

// The text up to (not including) the second "Process: "; a text with fewer stays whole.
QString firstSection(const QString& text) {
    const QString marker = QStringLiteral("Process: ");
    const qsizetype first = text.indexOf(marker);
    if (first < 0) return text;
    // The search resumes behind the first marker, so the same one is not found twice.
    const qsizetype second = text.indexOf(marker, first + marker.size());
    return second < 0 ? text : text.left(second);
}

}  // namespace

QStringList reportFolders() { return {platform::CrashRecorder::defaultFolder()}; }

std::optional<Report> newestReport(const QStringList& folders, QDate today) {
    const QString day = today.toString(Qt::ISODate);
    std::optional<Report> held;
    for (const QString& folder : folders) {
        const QFileInfoList items = QDir(folder).entryInfoList(QDir::Files, QDir::NoSort);
        for (const QFileInfo& item : items) {
            if (!isReportName(item.fileName()) || !item.fileName().contains(day)) continue;
            // A link whose target is gone gives an empty path and is dropped by the next test.
            // Name and date are judged on the link itself, path and time on its target.
            const QFileInfo target(item.canonicalFilePath());  // links followed
            if (!target.isFile()) continue;
            Report report{item.fileName(), target.absoluteFilePath(), target.lastModified()};
            // Strictly newer, so that on equal times the report found first stays.
            if (!held || report.written > held->written) held = report;
        }
    }
    return held;
}

Offer offerOf(const QString& name, const QString& text) {
    if (isHang(name)) return {QStringLiteral("Spin Report"), firstSection(text)};
    return {QStringLiteral("Crash Report"), text};
}

void offerLastRunsReport(const QStringList& folders,
                         const std::function<void(const Offer&)>& show) {
    try {
        // Must come before the search, or a report completed only now would be missed at this
        // start.
        for (const QString& folder : folders) platform::CrashRecorder::completeLeftovers(folder);
        const std::optional<Report> report = newestReport(folders, QDate::currentDate());
        if (!report) return;
        if (report->name == encodedecode::resRead(SettingsIds::LastCrashReport)) return;
        encodedecode::resWrite(report->name, SettingsIds::LastCrashReport, {}, true);
        QFile file(report->path);
        if (!file.open(QIODevice::ReadOnly)) return;
        // At most 4 MiB are read, so an oversized file cannot fill the memory; the rest is left
        // out.
        show(offerOf(report->name, QString::fromUtf8(file.read(kLongestReport))));
    } catch (const std::exception&) {
        // The step ends without a word; the opening goes on.
    }
}

}  // namespace crashreports

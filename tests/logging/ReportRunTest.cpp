// A report written on a worker: it ends on the main thread with the file in place; a cancel
// leaves no file (and an existing one as it was), never a part of one; through the log window
// the wait window offers Cancel and always comes down.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/UiServicesDouble.h"
#include "core/encodedecode_typecodes.h"
#include "logging/ReportTestDay.h"
#include "logging/logwindow/LogListModel.h"
#include "logging/logwindow/LogWindowHost.h"
#include "logging/logwindow/log1.h"
#include "logging/reports/LogSaveDialog.h"
#include "logging/reports/ReportFieldList.h"
#include "logging/reports/ReportPresets.h"
#include "logging/reports/ReportRun.h"

namespace {

using namespace reports;

// Repeats the 8 rows of reportDay() 365 * 30 = 10950 times, 87600 rows in all, so the writing
// takes long enough for a cancel to meet it under way. The dates repeat too: the rows still cover
// a single day.
std::vector<logwindow::LogRow> aYearOfPlays() {
    std::vector<logwindow::LogRow> rows;
    const std::vector<logwindow::LogRow> day = reporttest::reportDay();
    for (int d = 0; d < 365 * 30; ++d) rows.insert(rows.end(), day.begin(), day.end());
    return rows;
}

// A missing file and an empty one both read as an empty array, so tests that care about the
// difference also ask QFile::exists.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the finished signal reported. All three stay false if it never came, so a run that times
// out fails a check for saved or canceled as well.
struct RunEnd {
    bool ended = false, saved = false, canceled = false;
};

// Connects before the start so that the signal can't be missed, then runs the event loop until it
// arrives or the limit passes.
RunEnd runToEnd(ReportRun& run, bool cancelFirst) {
    RunEnd end;
    QObject::connect(&run, &ReportRun::finished, [&](bool saved, bool canceled, const QString&) {
        end = {true, saved, canceled};
    });
    // Cancelling ahead of start() takes the timing out of the test: the run has its cancel before
    // there is any work to race with.
    if (cancelFirst) run.cancel();
    run.start();
    runEventsUntil([&] { return end.ended; }, 60000);
    return end;
}

TEST(ReportRun, WritesTheReportOnAWorker) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    const ReportOptions o = presetOptions(QStringLiteral("SoundExchange"));
    ReportRun run(reporttest::reportDay(), o, reporttest::reportContext(), path);
    const RunEnd end = runToEnd(run, false);
    EXPECT_TRUE(end.saved);
    // The expected bytes come from the same writer called directly, so this checks that the worker
    // changes nothing on the way to the file. It doesn't check the report's format.
    EXPECT_EQ(contents(path).toStdString(),
              writeReport(reporttest::reportDay(), o, reporttest::reportContext()).toStdString());
}

TEST(ReportRun, ACancelLeavesNoFileAndTheOldOneAsItWas) {
    QTemporaryDir dir;
    // The block destroys the first run before a file is put at the same path for the second.
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    {
        ReportRun run(aYearOfPlays(), presetOptions(QStringLiteral("Kelvara Default")),
                      reporttest::reportContext(), path);
        const RunEnd end = runToEnd(run, true);
        EXPECT_TRUE(end.canceled);
        EXPECT_FALSE(QFile::exists(path));
    }
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the report of last month\n");
    // Closing flushes the text to disk, so the old report is complete before the run starts.
    old.close();
    ReportRun run(aYearOfPlays(), presetOptions(QStringLiteral("Kelvara Default")),
                  reporttest::reportContext(), path);
    runToEnd(run, true);
    EXPECT_EQ(contents(path).toStdString(), "the report of last month\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.txt"});  // no temp
}

// Cancelled while it writes: the file is there whole or not at all.
TEST(ReportRun, ACancelPartWayNeverLeavesAPartOfTheReport) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    const std::vector<logwindow::LogRow> rows = aYearOfPlays();
    const ReportOptions o = presetOptions(QStringLiteral("Kelvara Default"));
    ReportRun run(rows, o, reporttest::reportContext(), path);
    RunEnd end;
    QObject::connect(&run, &ReportRun::finished, [&](bool saved, bool canceled, const QString&) {
        end = {true, saved, canceled};
    });
    run.start();
    // The cancel races with the worker and may come before, during or after the writing, so both
    // endings are accepted below and each has its own checks.
    run.cancel();
    runEventsUntil([&] { return end.ended; }, 60000);
    ASSERT_TRUE(end.ended);
    if (end.saved) {
        EXPECT_EQ(contents(path).size(), writeReport(rows, o, reporttest::reportContext()).size());
        // A saved report must carry its type code as well as its full length.
        EXPECT_EQ(encodedecode::MacType(QFileInfo(path)), QStringLiteral("TEXT"));
    } else {
        EXPECT_TRUE(end.canceled);
        EXPECT_FALSE(QFile::exists(path));
    }
    // A saved report accounts for one name; a second would be something left beside it.
    EXPECT_LE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// Answers yes whenever it is asked, which stands in for a user pressing Cancel in the wait window.
class ReportRunCancelHost final : public logwindow::LogWindowHostDefaults {
  public:
    bool waitCancelPressed(bool) override { return true; }
};

TEST(ReportRun, TheLogWindowsWaitWindowOffersCancelAndComesDown) {
    UiServicesDouble services;
    // Declared ahead of the seam and the window, so it outlives both of them.
    ReportRunCancelHost host;
    ScopedSeam<logwindow::LogWindowHost> seam(&host);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("year.tsv"));
    logwindow::log1 window;
    window.model()->setRows(aYearOfPlays());
    bool finished = false;
    QObject::connect(&window, &logwindow::log1::reportFinished, [&] { finished = true; });
    ASSERT_TRUE(window.saveReportTo(path));
    EXPECT_FALSE(window.saveReportTo(path));  // one at a time
    runEventsUntil([&] { return finished; }, 60000);
    ASSERT_TRUE(finished);
    // The filter keeps the calls in order and the whole list is compared, so a second show, a
    // missing hide or a hide that comes first fails.
    EXPECT_EQ(services.calls.filter(QStringLiteral("wait1")),
              (QStringList{"wait1.showme(1)", "wait1.hideme"}));
    // A cancel is not a failed export and must not raise its alert.
    EXPECT_TRUE(services.alerts.filter(QStringLiteral("export file")).isEmpty());
    const QByteArray written = contents(path);
    // The moment of the cancel isn't fixed: there may be no file, which reads as empty, or a whole
    // report, whose last line is ended.
    EXPECT_TRUE(written.isEmpty() || written.endsWith('\n'));
}

// A syndicated report leaves its first three fields holding the last program's title,
// episode and show date, for the next report to go on from; other reports leave them.
TEST(ReportRun, ASyndicatedReportKeepsItsLastProgramInTheFieldList) {
    UiServicesDouble services;
    logwindow::LogWindowHostDefaults host;
    ScopedSeam<logwindow::LogWindowHost> seam(&host);
    QTemporaryDir dir;
    logwindow::log1 window;
    window.model()->setRows(reporttest::reportDay());
    reports::LogSaveDialog& options = window.saveDialog();
    // Saves once with the preset at this index and returns the first three field names as they
    // stand after the report has ended. Both calls share one window and dialog, so names left by
    // the first could show up in the second.
    const auto saveWith = [&](int preset) {
        options.presets()->setCurrentIndex(preset);
        window.setReportOptions(options.options());
        bool finished = false;
        const QMetaObject::Connection ended = QObject::connect(
            &window, &logwindow::log1::reportFinished, [&](bool) { finished = true; });
        EXPECT_TRUE(window.saveReportTo(dir.filePath(QStringLiteral("report.txt"))));
        runEventsUntil([&] { return finished; }, 60000);
        EXPECT_TRUE(finished);
        // The slot refers to this call's own flag; left connected, the next save would write to a
        // variable that is gone.
        QObject::disconnect(ended);
        QStringList names;
        for (const reports::LayoutRow& row : options.columsToUse()->rows()) names << row.name;
        return names.mid(0, 3);
    };
    // The day opens two programs, Jazz Hour #12 at 14:00 and Morning Show - 7 at 16:00; the later
    // one must win. Its text holds no date, and its row is stamped March 15, 2024.
    EXPECT_EQ(saveWith(3), (QStringList{"Morning Show", "7", "03/15/2024"}));
    // The other preset shows its own field names, with nothing of Morning Show left in them.
    EXPECT_EQ(saveWith(4), (QStringList{"Service Name?", "Transmit Type? (A-L)", "Artist"}));
}

}  // namespace

// The last run's crash or hang report: the newest report of the program of today in the reports
// folders is offered once (its name stored before it is read), a hang report only up to its
// second "Process: " section; runs that crashed left a hidden file, which becomes the report,
// while a run that was killed left an empty one, which goes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "StartupFixture.h"
#include "core/SettingsIds.h"
#include "mainwindow/startup/CrashReports.h"
#include "platform/system/CrashRecorder.h"

namespace {

// Writes a file in the folder and dates it `age` seconds back.
QString write(const QString& folder, const QString& name, const QByteArray& text, int age) {
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text);
    file.close();
    static const qint64 now = QDateTime::currentSecsSinceEpoch();
    const qint64 when = now - age;
    utimbuf times{static_cast<time_t>(when), static_cast<time_t>(when)};
    ::utime(QFile::encodeName(path).constData(), &times);
    return path;
}

struct Folders {
    QTemporaryDir system, user;
    QStringList both() const { return {system.path(), user.path()}; }
};

TEST(CrashReportsTest, TheNewestReportOfTheProgramOfTodayIsChosen) {
    Folders f;
    const QDate today(2024, 2, 1);
    write(f.user.path(), QStringLiteral("Kelvara-2024-02-01-090000.crash"), "user", 3600);
    write(f.system.path(), QStringLiteral("Kelvara_2024-02-01-100000_host.IPS"), "system", 60);
    write(f.user.path(), QStringLiteral("Other-2024-02-01.crash"), "other program", 1);
    write(f.user.path(), QStringLiteral("Kelvara-notes-2024-02-01.txt"), "not a report", 1);
    write(f.user.path(), QStringLiteral("Kelvara-2024-01-31-235900.crash"), "yesterday", 1);
    const auto newest = crashreports::newestReport(f.both(), today);
    ASSERT_TRUE(newest.has_value());
    EXPECT_EQ(newest->name, QStringLiteral("Kelvara_2024-02-01-100000_host.IPS"));

    // The same time in both folders: the one found first (the system-wide folder's) stays.
    write(f.user.path(), QStringLiteral("Kelvara AV Helper-2024-02-01.hang"), "helper", 60);
    EXPECT_EQ(crashreports::newestReport(f.both(), today)->name,
              QStringLiteral("Kelvara_2024-02-01-100000_host.IPS"));
    // A day with no report of its own offers none, however new the others are.
    EXPECT_FALSE(crashreports::newestReport(f.both(), QDate(2024, 2, 2)).has_value());
    EXPECT_FALSE(crashreports::newestReport({QTemporaryDir().path()}, today).has_value());
}

TEST(CrashReportsTest, AHangReportIsCutAtItsSecondProcess) {
    const QString three =
        QStringLiteral("Header\nProcess: kelvara\nmain\nProcess: helper\nx\nProcess: y\n");
    const struct {
        const char* name;
        QString text, title, offered;
    } cases[] = {
        {"k.hang", three, "Spin Report", "Header\nProcess: kelvara\nmain\n"},
        {"k.HANG", "Process: only\n", "Spin Report", "Process: only\n"},
        {"k.crash", three, "Crash Report", three},
        {"k.ips", "{}", "Crash Report", "{}"},
    };
    for (const auto& c : cases) {
        const crashreports::Offer offer =
            crashreports::offerOf(QString::fromLatin1(c.name), c.text);
        EXPECT_EQ(offer.title, c.title) << c.name;
        EXPECT_EQ(offer.text, c.offered) << c.name;
    }
}

TEST(CrashReportsTest, AReportIsOfferedOnceAndANewerOneAgain) {
    StartupFixture settings;
    Folders f;
    QStringList shown;
    const auto show = [&](const crashreports::Offer& offer) { shown << offer.text; };

    crashreports::offerLastRunsReport(f.both(), show);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(settings.get(SettingsIds::LastCrashReport).isEmpty());

    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString first = QStringLiteral("Kelvara-%1-1.crash").arg(today);
    write(f.user.path(), first, "first crash", 100);
    crashreports::offerLastRunsReport(f.both(), show);
    crashreports::offerLastRunsReport(f.both(), show);
    EXPECT_EQ(shown, QStringList{QStringLiteral("first crash")});
    EXPECT_EQ(settings.get(SettingsIds::LastCrashReport), first);

    write(f.user.path(), QStringLiteral("Kelvara-%1-2.crash").arg(today), "second crash", 10);
    crashreports::offerLastRunsReport(f.both(), show);
    EXPECT_EQ(shown.last(), QStringLiteral("second crash"));
}

// A run launched one day and crashed on a later one: its report carries the crash's day.
TEST(CrashReportsTest, ACrashedRunsFileBecomesItsReportOfTheCrashsDayAndAKilledRunsFileGoes) {
    QTemporaryDir folder;
    // Runs whose processes are gone (no program of that number runs).
    const QString crashed =
        write(folder.path(), QStringLiteral(".Kelvara-2024-02-01-101500-999999991.crash"),
              "Process:         kelvara [999999991]\nCrashed:         SIGSEGV (11)\n", 5);
    write(folder.path(), QStringLiteral(".Kelvara-2024-02-01-111500-999999992.crash"), "", 5);
    const QString expected =
        QStringLiteral("Kelvara-%1-999999991.crash")
            .arg(QFileInfo(crashed).lastModified().toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
    const QStringList made = platform::CrashRecorder::completeLeftovers(folder.path());
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made.first().endsWith(u'/' + expected)) << made.first().toStdString();
    const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList{expected});
}

TEST(CrashReportsTest, TheRecorderKeepsAFileOnlyWhileTheRunLasts) {
    QTemporaryDir state;
    const QString folder = state.path() + QStringLiteral("/Kelvara/DiagnosticReports");
    QString pending;
    {
        const platform::CrashRecorder recorder(folder, QStringLiteral("1.2.3"));
        ASSERT_TRUE(recorder.recording());
        pending = recorder.pendingFile();
        EXPECT_TRUE(QFileInfo(pending).fileName().startsWith(QStringLiteral(".Kelvara-")));
        EXPECT_TRUE(QFileInfo::exists(pending));
        EXPECT_EQ(QFileInfo(pending).size(), 0);
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
    EXPECT_FALSE(QFileInfo::exists(pending));
}

}  // namespace

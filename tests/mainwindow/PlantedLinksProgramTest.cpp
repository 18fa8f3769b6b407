// Links planted where the program keeps its own files, on the program as main() builds it:
// the settings file and today's play log, each a link to a private file of the user's
// elsewhere (a key, mode 0600). The program opens with files of its own under both names,
// neither holding a line of the private file, and the report window says what it found;
// the private file stays as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "logging/playlog/PlayLog.h"
#include "logging/playlog/PlayLogLine.h"
#include "logging/report1.h"
#include "mainwindow/Program.h"
#include "support/ProgramOpening.h"
#include "support/WaitUntil.h"

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(PlantedLinksProgram, TheSettingsAndThePlayLogNeverTakeTheTextOfAPrivateFile) {
    const QString home = QDir::homePath();
    const QString secret = home + QStringLiteral("/id_private");
    {
        QFile key(secret);
        ASSERT_TRUE(key.open(QIODevice::WriteOnly));
        key.write("-----BEGIN PRIVATE KEY-----\nMIIEvQIBADANBgkqhkiG9w0BAQEFAASC\n");
    }
    ASSERT_TRUE(QFile::setPermissions(secret, QFile::ReadOwner | QFile::WriteOwner));
    const QString settingsFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/Kelvara");
    ASSERT_TRUE(QDir().mkpath(settingsFolder));
    const QString ini = settingsFolder + QStringLiteral("/Kelvara.ini");
    ASSERT_TRUE(QFile::link(secret, ini));
    // The settings start empty, so the program opens the default data folder; its Logs
    // folder holds the link under today's name (and tomorrow's, should the day turn).
    const QString logs = home + QStringLiteral("/Music/Kelvara/Logs");
    ASSERT_TRUE(QDir().mkpath(logs));
    const QDate today = QDate::currentDate();
    for (const QDate& day : {today, today.addDays(1)})
        ASSERT_TRUE(QFile::link(secret, QDir(logs).filePath(playlog::dayFileName(day))));

    qputenv("KELVARA_AUDIO", "null");
    Program program;
    ASSERT_NE(programopening::openAndShow(program), nullptr);
    // The day file the opening took (a day turned since names the next one, linked too).
    ASSERT_TRUE(waitUntil([] { return !PlayLog::instance().logFile().isEmpty(); }, 30000));
    const QString dayLog = PlayLog::instance().logFile();
    ASSERT_TRUE(dayLog.startsWith(logs)) << dayLog.toStdString();
    EXPECT_TRUE(waitUntil([&] { return !QFileInfo(dayLog).isSymLink(); }, 30000));
    const QString report = report1::instance().text();
    program.finish(0);

    for (const QString& own : {ini, dayLog}) {
        SCOPED_TRACE(own.toStdString());
        EXPECT_FALSE(QFileInfo(own).isSymLink());
        EXPECT_FALSE(contentOf(own).contains("PRIVATE KEY"));
        EXPECT_FALSE(contentOf(own).contains("MIIEvQIBADANBgkqhkiG9w0BAQEFAASC"));
    }
    for (const QString& name : QDir(settingsFolder).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(contentOf(QDir(settingsFolder).filePath(name)).contains("PRIVATE KEY"))
            << name.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("The settings file \u201C") + ini +
                                QStringLiteral("\u201D was a link to \u201C") + secret))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("The play log \u201C") +
                                QFileInfo(dayLog).fileName() +
                                QStringLiteral("\u201D was a link to \u201C") + secret))
        << report.toStdString();
    EXPECT_EQ(contentOf(secret), "-----BEGIN PRIVATE KEY-----\nMIIEvQIBADANBgkqhkiG9w0BAQEFAASC\n");
    EXPECT_EQ(modeOf(secret), 0600u);
}

}  // namespace

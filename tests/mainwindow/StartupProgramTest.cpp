// The program itself, started as a station would start it on a new machine: a fresh home
// with only a library file in the default data folder, no display (offscreen), the null
// audio device. It makes the data folder's tree, loads the library, shows its main window
// with the main loop running, and a quit leaves the library file whole.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "support/ProgramEnvironment.h"

namespace {

// Writes a library of `count` records as the program saves it.
QByteArray writeLibrary(const QString& dataFolder, int count) {
    QDir().mkpath(dataFolder + QStringLiteral("/Library"));
    const QString saved = encodedecode::libpath();
    encodedecode::setLibpath(dataFolder);
    {
        zuDb db;
        for (int i = 1; i <= count; ++i) {
            const auto r = db.newRecord();
            db.title(r, 0, QStringLiteral("Track %1").arg(i));
            db.segueTime(r, 0, QStringLiteral("03:00.00"));
            db.filepath(r, 0, QStringLiteral("Music:Track %1.mp3").arg(i));
            // With its unique IDs given, the program finds nothing to change and the quit,
            // which saves a changed library, leaves the file as it was.
            db.UniqueID(r, 0, db.generateNewUniqueID());
        }
        db.saveDatabase();
    }
    encodedecode::setLibpath(saved);
    QFile file(dataFolder + QStringLiteral("/Library/Kelvara Database"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QProcessEnvironment freshEnvironment(const QString& home) {
    QProcessEnvironment env = programEnvironment(home);
    env.insert(QStringLiteral("KELVARA_AUDIO"), QStringLiteral("null"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kelvara.startup.info=true"));
    return env;
}

TEST(StartupProgramTest, ANewHomeGetsItsDataFolderTheLibraryLoadsAndAQuitLeavesItWhole) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QDir(home.path()).mkpath(QStringLiteral("Music"));
    const QString data = home.path() + QStringLiteral("/Music/Kelvara");
    const QByteArray library = writeLibrary(data, 3);
    ASSERT_FALSE(library.isEmpty());

    QProcess program;
    program.setProcessEnvironment(freshEnvironment(home.path()));
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(KELVARA_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(30000));

    // The opening reports once it has run to its end, and again when the window shows.
    QByteArray output;
    QElapsedTimer waited;
    waited.start();
    const QRegularExpression opened(QStringLiteral("kelvara\\.startup: opened: (.*)"));
    const QRegularExpression shown(QStringLiteral("kelvara\\.startup: main window shown: (.*)"));
    QRegularExpressionMatch openedMatch, shownMatch;
    while (waited.elapsed() < 60000 && program.state() == QProcess::Running) {
        program.waitForReadyRead(200);
        output += program.readAll();
        openedMatch = opened.match(QString::fromUtf8(output));
        shownMatch = shown.match(QString::fromUtf8(output));
        if (openedMatch.hasMatch() && shownMatch.hasMatch()) break;
    }
    ASSERT_TRUE(openedMatch.hasMatch()) << output.toStdString();
    ASSERT_TRUE(shownMatch.hasMatch()) << output.toStdString();
    const QString report = openedMatch.captured(1);
    EXPECT_TRUE(report.contains(QStringLiteral("failed parts 0"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("records 3"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("main loop true"))) << report.toStdString();
    EXPECT_EQ(shownMatch.captured(1).trimmed(), QStringLiteral("decks 2"));
    for (const char* sub : {"Library", "Logs", "Playlists", "Events", "Downloads"})
        EXPECT_TRUE(QFileInfo(data + u'/' + QString::fromLatin1(sub)).isDir()) << sub;

    // A quit as the system asks for one: the window's own close path, and status 0.
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(60000));
    output += program.readAll();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    QFile file(data + QStringLiteral("/Library/Kelvara Database"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), library) << output.toStdString();
}

}  // namespace

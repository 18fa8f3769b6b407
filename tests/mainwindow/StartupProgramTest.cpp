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
#include "support/SignalChild.h"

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

// What the program says of its opening: the report once it has run to its end, and again
// when the window shows.
struct Opening {
    QByteArray output;
    QString opened, shown;
};

bool startAndOpen(QProcess& program, const QString& home, Opening& opening, int ms = 60000) {
    const QRegularExpression opened(QStringLiteral("kelvara\\.startup: opened: (.*)"));
    const QRegularExpression shown(QStringLiteral("kelvara\\.startup: main window shown: (.*)"));
    return startUntil(
        program, QStringLiteral(KELVARA_PROGRAM), nullDeviceEnvironment(home), opening.output,
        [&](const QByteArray& output) {
            const QString text = QString::fromUtf8(output);
            const QRegularExpressionMatch o = opened.match(text), s = shown.match(text);
            if (!o.hasMatch() || !s.hasMatch()) return false;
            opening.opened = o.captured(1);
            opening.shown = s.captured(1).trimmed();
            return true;
        },
        ms);
}

// A quit as the system asks for one: the window's own close path, and status 0.
void quitAsTheSystemDoes(QProcess& program, QByteArray& output) {
    signalChild(program, SIGTERM);
    ASSERT_TRUE(program.waitForFinished(60000));
    output += program.readAll();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
}

TEST(StartupProgramTest, ANewHomeGetsItsDataFolderTheLibraryLoadsAndAQuitLeavesItWhole) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QDir(home.path()).mkpath(QStringLiteral("Music"));
    const QString data = home.path() + QStringLiteral("/Music/Kelvara");
    const QByteArray library = writeLibrary(data, 3);
    ASSERT_FALSE(library.isEmpty());

    QProcess program;
    Opening opening;
    ASSERT_TRUE(startAndOpen(program, home.path(), opening)) << opening.output.toStdString();
    QByteArray& output = opening.output;
    const QString report = opening.opened;
    EXPECT_TRUE(report.contains(QStringLiteral("failed parts 0"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("records 3"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("main loop true"))) << report.toStdString();
    EXPECT_EQ(opening.shown, QStringLiteral("decks 2"));
    for (const char* sub : {"Library", "Logs", "Playlists", "Events", "Downloads"})
        EXPECT_TRUE(QFileInfo(data + u'/' + QString::fromLatin1(sub)).isDir()) << sub;

    quitAsTheSystemDoes(program, output);
    QFile file(data + QStringLiteral("/Library/Kelvara Database"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), library) << output.toStdString();
}

// A station that restarts at night with a damaged library goes on air with what it could
// read: the notice of the damage closes itself and never holds the opening.
TEST(StartupProgramTest, ADamagedLibraryIsToldWithoutHoldingTheOpening) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QDir(home.path()).mkpath(QStringLiteral("Music"));
    const QString data = home.path() + QStringLiteral("/Music/Kelvara");
    const QByteArray library = writeLibrary(data, 3);
    ASSERT_GT(library.size(), 100);
    QFile file(data + QStringLiteral("/Library/Kelvara Database"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(library.left(library.size() * 2 / 3));  // cut off inside a record
    file.close();

    QProcess program;
    Opening opening;
    ASSERT_TRUE(startAndOpen(program, home.path(), opening)) << opening.output.toStdString();
    EXPECT_TRUE(opening.opened.contains(QStringLiteral("failed parts 0")))
        << opening.opened.toStdString();
    EXPECT_TRUE(opening.opened.contains(QStringLiteral("main loop true")))
        << opening.opened.toStdString();
    EXPECT_EQ(opening.shown, QStringLiteral("decks 2"));
    // The damaged file was kept aside as it was.
    const QStringList kept = QDir(data + QStringLiteral("/Library"))
                                 .entryList({QStringLiteral("Kelvara Database*")}, QDir::Files);
    EXPECT_GE(kept.size(), 2) << kept.join(u',').toStdString();
    quitAsTheSystemDoes(program, opening.output);
}

// A start that must end for want of a data folder (here its place is taken by a file, so
// its Library folder cannot be made) keeps its message on the screen until it is answered
// or its time passes, writes it to the standard error, and ends with a failure status.
TEST(StartupProgramTest, AStartWithoutADataFolderHoldsItsMessageAndEndsWithAFailureStatus) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QDir(home.path()).mkpath(QStringLiteral("Music"));
    QFile taken(home.path() + QStringLiteral("/Music/Kelvara"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();

    QProcess program;
    program.setProcessEnvironment(nullDeviceEnvironment(home.path()));
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(KELVARA_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(30000));
    QByteArray output;
    const QByteArray reason = "Kelvara: Kelvara must quit because either your drive is full";
    QElapsedTimer waited;
    waited.start();
    while (!output.contains(reason) && program.state() == QProcess::Running &&
           waited.elapsed() < 60000) {
        program.waitForReadyRead(200);
        output += program.readAll();
    }
    ASSERT_TRUE(output.contains(reason)) << output.toStdString();
    // The message holds the program: it has not gone with its reason.
    EXPECT_FALSE(program.waitForFinished(2000)) << output.toStdString();
    ASSERT_TRUE(program.waitForFinished(90000));
    output += program.readAll();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(program.exitCode(), 6) << output.toStdString();
}

}  // namespace

// The now-playing text file in the Logs folder of the program as main() builds it, made
// unchangeable (chattr +i), with imported MP3 tracks played from the playlist: the report
// window tells it once, by its place (the same words stand for the text file in the user's
// data folder), and the file keeps what it held.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "../StationProgram.h"
#include "core/encodedecode_paths.h"
#include "logging/report1.h"
#include "support/PrivateMounts.h"

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(NowPlayingTextLockedProgram, TheLockedTextFileIsToldOnceByItsPlace) {
    StationProgram s(2);
    ASSERT_TRUE(s.ready(2));
    const QString locked =
        QDir(encodedecode::logsFolder()).filePath(QStringLiteral("NowPlaying.txt"));
    {
        QFile old(locked);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("Before\n");
    }
    const privatemounts::Unchangeable lock(locked);
    if (!lock.set()) GTEST_SKIP() << "files cannot be made unchangeable here (root only)";
    const QString before = report1::instance().text();

    s.queue({s.tracks[0], s.tracks[1]});
    ASSERT_TRUE(s.play());
    const QString words =
        QStringLiteral("There was an error saving the NowPlaying.txt log file (error ");
    ASSERT_TRUE(waitUntil(
        [&] { return report1::instance().text().mid(before.size()).contains(words); }, 30000));
    const QString told = report1::instance().text().mid(before.size());
    EXPECT_EQ(told.count(words), 1) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("): ") + locked + u'\n') ||
                told.endsWith(QStringLiteral("): ") + locked))
        << told.toStdString();
    EXPECT_EQ(contents(locked), "Before\n");
}

}  // namespace

// Server logging to an FTP server on the program as main() builds it, with MP3 tracks imported
// through the Import window: the Logging page's stored template names a real vsftpd on the
// loopback, and while each track the Play button and the segue put on air plays, the server
// holds the now-playing page of that track, with the artwork beside it.
#include <gtest/gtest.h>

#include <QFile>

#include "../StationProgram.h"
#include "core/SettingsIds.h"
#include "network/LocalUploadServers.h"

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ServerUploadRoadsProgram, WhileATrackPlaysTheServerHoldsItsNowPlayingPage) {
    uploadservers::Vsftpd server;
    if (!server.why.isEmpty()) GTEST_SKIP() << server.why.toStdString();
    const OpenedProgram::StoredSettings stored{
        {SettingsIds::ServerMetadataOn, QStringLiteral("1")},
        {SettingsIds::SendToUrlMode, QStringLiteral("3")},  // FTP
        {SettingsIds::ServerRequestTemplate, server.url() + QStringLiteral("/")},
        {SettingsIds::ServerUserName, QStringLiteral("anonymous")},
    };
    StationProgram s(2, 20, stored);
    ASSERT_TRUE(s.ready(2));
    s.queue(s.tracks);
    ASSERT_TRUE(s.play());

    const QString page = server.uploads() + QStringLiteral("/NowPlaying.html");
    const auto stillOnAir = [&](std::int64_t record) {
        return s.w->DeckCurrent && s.w->DeckCurrent->playing &&
               s.w->DeckCurrent->dbRecord() == record;
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::int64_t track = s.tracks[std::size_t(i)];
        ASSERT_TRUE(s.onAir(track, 60000));
        const QByteArray title =
            QStringLiteral("Track %1").arg(i + 1, 2, 10, QLatin1Char('0')).toUtf8();
        // The page of the track is there before the track has ended.
        waitUntil([&] { return contents(page).contains(title) || !stillOnAir(track); }, 60000);
        EXPECT_TRUE(contents(page).contains(title)) << contents(page).toStdString();
        EXPECT_TRUE(stillOnAir(track)) << "the page came only after the track";
    }
    EXPECT_TRUE(waitUntil(
        [&] { return QFile::exists(server.uploads() + QStringLiteral("/Artwork/NowPlaying.jpg")); },
        30000));
}

}  // namespace

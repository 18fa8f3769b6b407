// What the play log's outputs read of the main window: the playlist's next rows, and the
// playlist's backup, which the coming-up write keeps up to date.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "../decks/DeckTestSupport.h"
#include "PlaylistWindowSupport.h"
#include "logging/playlog/PlayLogHost.h"
#include "platform/files/BackgroundWrites.h"
#include "playlists/backup/PlaylistBackup.h"

namespace {

TEST(PlayLogWindowHost, TheComingUpWriteSavesThePlaylistsBackupWhenItChanged) {
    UiServicesDouble ui;
    PlaylistDataFolder data;
    ASSERT_TRUE(QDir(data.dir.path()).mkpath(QStringLiteral("Playlists")));
    TestLibrary library({DeckTrack{QStringLiteral("One")}, DeckTrack{QStringLiteral("Two")},
                         DeckTrack{QStringLiteral("Three")}});
    form1 window;
    fillList(playlistList(window), {1, 2, 3}, 1);
    PlayLogHost& host = Seam<PlayLogHost>::get();
    EXPECT_EQ(host.upcomingRecords(5), (std::vector<std::int64_t>{2, 3}));

    host.playlistBackupSave();
    platform::waitForBackgroundWrites();
    QFile backup(QDir(PlaylistBackup::playlistsFolder()).filePath(PlaylistBackup::defaultName()));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_TRUE(backup.readAll().contains("UID-3-Three"));
    backup.close();

    playlistList(window).addRow(1, false);
    host.playlistBackupSave();
    platform::waitForBackgroundWrites();
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll().count("UID-1-One"), 2);
}

}  // namespace

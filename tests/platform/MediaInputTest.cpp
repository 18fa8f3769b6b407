// Every media reader - the audio decoder, the container probe, the picture probe and the
// picture decoder - opens through the one local-file open: a FIFO, a device or a folder
// fails at once with its reason (a FIFO used to block the open for ever).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/audio/AudioFilePlayer.h"
#include "platform/media/MediaInput.h"
#include "platform/media/MediaProbe.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoProbe.h"

namespace {

// Each reader's answer for one path: true when it opened the path as media.
struct Readers {
    bool audio, probe, picture, video;
};

Readers readAll(const QString& path) {
    AudioFilePlayer player;
    player.setOffline(true);
    VideoDecoder decoder;
    return {player.loadFile(path, 2), platform::media::probe(path).opened,
            !videoprobe::pictureSize(path).isEmpty(),
            decoder.start(path, nullptr, [] { return 0.0; })};
}

TEST(MediaInput, OnlyRegularFilesAreOpened) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("track.mp3"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("album.mp3"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const struct {
        QString path;
        const char* why;
    } cases[] = {
        {fifo, "not a regular file"},
        {QStringLiteral("/dev/zero"), "not a regular file"},
        {folder, "a folder, not a media file"},
        {dir.filePath(QStringLiteral("missing.mp3")), "No such file or directory"},
    };
    for (const auto& c : cases) {
        QString why;
        EXPECT_FALSE(platform::media::isRegularFile(c.path, &why));
        EXPECT_EQ(why, QString::fromLatin1(c.why)) << c.path.toStdString();
        const Readers r = readAll(c.path);
        EXPECT_FALSE(r.audio || r.probe || r.picture || r.video) << c.path.toStdString();
    }
    AudioFilePlayer player;
    EXPECT_FALSE(player.loadFile(fifo, 2));
    EXPECT_EQ(player.loadError(), QStringLiteral("not a regular file"));
}

}  // namespace

// Every media reader opens only regular files, through the file protocol alone: a FIFO, a
// device or a folder fails at once with its reason (a FIFO used to block the open for ever),
// and a playlist inside a file never reaches the network.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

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

// Counts the connections made to a local port, closing each at once.
class PortWatch {
  public:
    PortWatch() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd_, 8) != 0)
            return;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] {
            while (true) {
                const int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0 || stop_) break;
                ++accepted_;
                ::close(c);
            }
        });
    }
    ~PortWatch() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }
    int accepted() const { return accepted_; }

  private:
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::thread thread_;
};

TEST(MediaInput, APlaylistInsideAFileNeverReachesTheNetwork) {
    PortWatch watch;
    ASSERT_GT(watch.port(), 0);
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("clip.m3u8"));
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\n"
                           "http://127.0.0.1:%1/segment.ts\n#EXT-X-ENDLIST\n")
                .arg(watch.port())
                .toLatin1());
    f.close();
    const Readers r = readAll(list);
    EXPECT_FALSE(r.audio || r.probe || r.picture || r.video);
    EXPECT_EQ(watch.accepted(), 0);
}

}  // namespace

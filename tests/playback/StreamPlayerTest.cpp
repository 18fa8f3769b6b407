// The stream player on the system's libvlc with its dummy output, against a stream served by
// the test on 127.0.0.1.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <functional>

#include "platform/AudioTestWav.h"
#include "platform/stream/VlcEngine.h"
#include "playback/myHTMLAudioPlayer.h"
#include "support/StreamServer.h"
#include "support/WaitUntil.h"

namespace {

// Each test gets its own served bytes, but the libvlc settings are static members of the player
// class and outlast a test, so SetUp and TearDown must stay a pair.
class StreamPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        myHTMLAudioPlayer::resetVlcForTesting();
        myHTMLAudioPlayer::setExtraVlcArgumentsForTesting({QStringLiteral("--aout=dummy"),
                                                           QStringLiteral("--intf=dummy"),
                                                           QStringLiteral("--no-video")});
        // The callback keeps `this`, so it must be taken out again before the fixture is
        // destroyed.
        myHTMLAudioPlayer::setReportLine([this](const QString& l) { notices << l; });
        // A small MP3 made with the ffmpeg tool where it is installed, else a WAV.
        const QString wav = dir.filePath(QStringLiteral("s.wav"));
        // A fatal failure here ends SetUp and gtest skips the test body, though TearDown still
        // runs.
        ASSERT_TRUE(audiotest::writeSine(wav, 440, 0.3f, 4.0, 44100));
        const QString mp3 = dir.filePath(QStringLiteral("s.mp3"));
        QString file = wav;
        type = "audio/wav";
        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        // The order matters: ffmpeg is run only if it was found, and `file` and `type` change
        // together only after exit code 0 and with the MP3 on disk. Otherwise both still describe
        // the WAV.
        if (!ffmpeg.isEmpty() &&
            QProcess::execute(ffmpeg, {QStringLiteral("-loglevel"), QStringLiteral("quiet"),
                                       QStringLiteral("-y"), QStringLiteral("-i"), wav,
                                       QStringLiteral("-b:a"), QStringLiteral("64k"), mp3}) == 0 &&
            QFile::exists(mp3)) {
            file = mp3;
            type = "audio/mpeg";
        }
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        body = f.readAll();
    }
    void TearDown() override {
        myHTMLAudioPlayer::setExtraVlcArgumentsForTesting({});
        myHTMLAudioPlayer::setReportLine({});
        myHTMLAudioPlayer::resetVlcForTesting();
    }
    QTemporaryDir dir;
    QByteArray body, type;
    QStringList notices;
};

TEST_F(StreamPlayerTest, PlaysAServedStreamThroughVlc) {
    // Declared before the player, so it is destroyed after it and the stream outlives its reader.
    StreamServer server(body, type);
    myHTMLAudioPlayer p;
    ASSERT_TRUE(p.OpenURL(server.url(QStringLiteral("s.mp3")), 12));
    ASSERT_TRUE(p.useVLC) << notices.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(p.isPlaying());
    p.Play();
    EXPECT_TRUE(p.isPlaying());
    // isPlaying() is already true right after Play(), so only a moving position shows that the
    // stream is really being decoded.
    ASSERT_TRUE(waitUntil([&] { return p.GetPosition() > 0.3; }));
    EXPECT_GE(server.requests, 1);
    EXPECT_EQ(p.GetDuration(), 999999.0);  // the end test never fires for a stream
    EXPECT_EQ(p.GetRate(), 1.0);

    // Percent = volume / 2.55 truncated; reading multiplies back, so read + 1 never drifts.
    struct Case {
        std::int64_t set, read;
    };
    // For 128: 128 / 2.55 = 50.2, kept as 50 percent, and 50 * 2.55 = 127.5 reads as 127. Setting
    // 127 + 1 gives 50 percent again.
    for (const Case c : {Case{255, 254}, Case{128, 127}, Case{64, 63}, Case{1, 0}}) {
        p.setVolume(c.set);
        EXPECT_EQ(p.vlcPlayer()->Volume(), int(double(c.set) / 2.55)) << c.set;
        EXPECT_EQ(p.getVolume(), c.read) << c.set;
        p.setVolume(p.getVolume() + 1);
        EXPECT_EQ(p.getVolume(), c.read) << c.set;
    }

    p.Stop();
    EXPECT_FALSE(p.isPlaying());
    // An empty QFileInfo with record 0 is the unload call, which also drops the libvlc choice.
    p.OpenFile(QFileInfo(), 0, false);
    EXPECT_FALSE(p.useVLC);
    EXPECT_EQ(p.dbRecord(), 0);
}

TEST_F(StreamPlayerTest, LocalPathsNeverReachVlc) {
    StreamServer server(body, type);
    myHTMLAudioPlayer p;
    const QString local = dir.filePath(QStringLiteral("s.wav"));
    // The first two name a WAV that exists, so they are refused for their form and not because the
    // file is missing.
    for (const QString& url :
         {local, QStringLiteral("file://") + local, QStringLiteral("alsa://hw:0"),
          QStringLiteral("v4l2:///dev/video0")}) {
        EXPECT_FALSE(p.OpenURL(url, 5)) << url.toStdString();
        EXPECT_FALSE(p.useVLC);
        EXPECT_EQ(p.vlcPlayer(), nullptr);
    }
    EXPECT_EQ(server.requests, 0);
}

}  // namespace

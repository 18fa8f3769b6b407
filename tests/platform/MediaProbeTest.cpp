// The in-process media probe on small files made by ffmpeg for the test.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/media/MediaProbe.h"

namespace {

// Fixture for probing real encoded files: ffmpeg runs as a child process and writes into a
// temporary folder that each test gets afresh, then the probe reads the result inside the test
// process.
class MediaProbeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip raised in SetUp keeps the test body from running, so without ffmpeg every test of
        // this fixture is skipped, even the one that encodes nothing.
        if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
            GTEST_SKIP() << "ffmpeg is not installed";
        }
        ASSERT_TRUE(dir.isValid());
    }
    // A sine tone encoded with the given output arguments.
    QString make(const QString& name, double seconds, int rate, int channels,
                 const QStringList& codec) {
        const QString path = dir.filePath(name);
        QStringList args{
            QStringLiteral("-hide_banner"),
            QStringLiteral("-loglevel"),
            QStringLiteral("error"),
            QStringLiteral("-y"),
            QStringLiteral("-f"),
            QStringLiteral("lavfi"),
            QStringLiteral("-i"),
            QStringLiteral("sine=frequency=440:duration=%1:sample_rate=%2").arg(seconds).arg(rate),
            QStringLiteral("-ac"),
            QString::number(channels)};
        // ffmpeg applies options to the next file named, so the codec arguments must follow the
        // input and precede the path, which comes last as the output.
        args << codec << path;
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), args);
        // ASSERT macros need a void function, so a failed encoding is only recorded here and the
        // path is returned anyway; the caller's check of opened then stops the test.
        EXPECT_TRUE(ffmpeg.waitForFinished(30000));
        EXPECT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(MediaProbeTest, ConstantRateMp3) {
    const QString mp3 = make(QStringLiteral("tone.mp3"), 2, 44100, 1,
                             {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"),
                              QStringLiteral("-b:a"), QStringLiteral("128k")});
    const auto facts = platform::media::probe(mp3);
    ASSERT_TRUE(facts.opened);
    EXPECT_TRUE(facts.hasAudio);
    EXPECT_FALSE(facts.hasVideo);
    // ffmpeg reads the k of 128k as 1000, hence 128000 bits per second and not 131072.
    EXPECT_EQ(facts.audioBitRate, 128000);
    EXPECT_EQ(facts.sampleRate, 44100);
    EXPECT_EQ(facts.channels, 1);
    // MP3 holds whole frames of 1152 samples, about 26 ms each at 44100 Hz, and the encoder adds
    // padding, so the length is only close to 2 s.
    EXPECT_NEAR(facts.durationSeconds, 2.0, 0.1);
}

TEST_F(MediaProbeTest, PcmWaveAndLosslessFlac) {
    const auto wav =
        platform::media::probe(make(QStringLiteral("tone.wav"), 1, 22050, 2,
                                    {QStringLiteral("-c:a"), QStringLiteral("pcm_s16le")}));
    ASSERT_TRUE(wav.opened);
    // Uncompressed sound has an exact rate: 22050 frames x 2 channels x 16 bits = 705600 bits per
    // second.
    EXPECT_EQ(wav.audioBitRate, 22050 * 2 * 16);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_NEAR(wav.durationSeconds, 1.0, 0.01);

    const auto flac =
        platform::media::probe(make(QStringLiteral("tone.flac"), 1, 48000, 1,
                                    {QStringLiteral("-c:a"), QStringLiteral("flac")}));
    ASSERT_TRUE(flac.opened);
    EXPECT_EQ(flac.sampleRate, 48000);
    EXPECT_NEAR(flac.durationSeconds, 1.0, 0.01);
}

TEST_F(MediaProbeTest, WhatIsNotMediaIsNotOpened) {
    const QString text = dir.filePath(QStringLiteral("notes.mp3"));
    {
        // The inner scope closes the file, which flushes Qt's write buffer, before the probe opens
        // it by path.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is not audio at all\n");
    }
    EXPECT_FALSE(platform::media::probe(text).opened);
    EXPECT_FALSE(platform::media::probe(dir.filePath(QStringLiteral("missing.mp3"))).opened);
    EXPECT_FALSE(platform::media::probe(dir.path()).opened);  // a folder
    EXPECT_FALSE(platform::media::probe(QString()).opened);
    // A playlist may only lead to local files: its web entry is never fetched.
    const QString m3u8 = dir.filePath(QStringLiteral("list.m3u8"));
    {
        QFile f(m3u8);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\nhttp://127.0.0.1:9/a.ts\n"
            "#EXT-X-ENDLIST\n");
    }
    EXPECT_FALSE(platform::media::probe(m3u8).hasAudio);
}

}  // namespace

// The picture size of a media file: a video's natural size, nothing for audio or no file.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/AudioTestWav.h"
#include "platform/video/VideoProbe.h"

TEST(VideoProbe, VideoHasItsSizeAudioAndMissingFilesNone) {
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("a.wav"));
    ASSERT_TRUE(audiotest::writeSine(wav, 440, 0.5f, 0.2));
    EXPECT_FALSE(videoprobe::pictureSize(wav).isValid());
    EXPECT_FALSE(videoprobe::pictureSize(dir.filePath(QStringLiteral("none.mp4"))).isValid());

    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) GTEST_SKIP() << "no ffmpeg tool to make a video";
    const QString mkv = dir.filePath(QStringLiteral("v.mkv"));
    ASSERT_EQ(QProcess::execute(
                  ffmpeg, {QStringLiteral("-loglevel"), QStringLiteral("quiet"),
                           QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                           QStringLiteral("testsrc=size=160x90:rate=5:duration=1"),
                           QStringLiteral("-c:v"), QStringLiteral("mpeg4"), mkv}),
              0);
    EXPECT_EQ(videoprobe::pictureSize(mkv), QSize(160, 90));
}

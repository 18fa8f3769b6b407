// The movie player's pictures in a video view: the first picture when the movie opens, the
// picture at a new position while paused, pictures moving on while it plays on the null
// device, and none after unloading.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/AudioTestWav.h"
#include "platform/VideoTestMovie.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/video/VideoDecoder.h"
#include "playback/AUPlayerHost.h"
#include "playback/QTAudioPlayer.h"
#include "playback/VideoView.h"
#include "support/WaitUntil.h"

namespace {

class QTAudioPlayerVideoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>(
            std::vector<AudioDeviceInfo>{{1, QStringLiteral("Speakers"), 2}}));
        Seam<AUPlayerHost>::install(&host);
        movie = videotest::makeMovie(dir.filePath(QStringLiteral("clip.mkv")));
        if (movie.isEmpty()) GTEST_SKIP() << "no ffmpeg tool to make a movie";
    }
    void TearDown() override {
        AVGetSamples::shared().Kill();
        Seam<AUPlayerHost>::install(nullptr);
    }
    int shown() const { return videotest::pictureNumber(view.currentFrame()); }
    QTemporaryDir dir;
    QString movie;
    AUPlayerHostDefaults host;
    VideoView view;
};

}  // namespace

TEST_F(QTAudioPlayerVideoTest, PicturesFollowOpenSeekPlayAndUnload) {
    QTAudioPlayer p;
    p.setFrameSink(&view);
    p.OpenFile(QFileInfo(movie), 3, false);
    ASSERT_GT(p.GetDuration(), 1.9);
    EXPECT_EQ(p.baseWidth(), 64);
    EXPECT_EQ(p.baseHeight(), 48);
    ASSERT_NE(p.videoDecoder(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return shown() == 0; }));
    EXPECT_EQ(view.currentFrame().size(), QSize(64, 48));

    // Paused at a new point: that point's picture.
    p.SetPosition(1.25);
    EXPECT_TRUE(waitUntil([&] { return shown() == 12; })) << "shown " << shown();
    p.SetPosition(0.45);
    EXPECT_TRUE(waitUntil([&] { return shown() == 4; })) << "shown " << shown();

    // Playing: the pictures move on with the sound.
    p.Play();
    ASSERT_TRUE(waitUntil([&] { return shown() >= 8; })) << "shown " << shown();
    p.Stop();
    EXPECT_NEAR(p.GetPosition() * videotest::kRate, shown(), 1.5);

    p.OpenFile(QFileInfo(), 0, false);
    EXPECT_EQ(p.videoDecoder(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return view.currentFrame().isNull(); }));
}

// A clip without a sound track plays its pictures, silently, for their length.
TEST_F(QTAudioPlayerVideoTest, AMovieWithoutSoundOpensAndPlaysItsPicturesSilently) {
    const QString silent = videotest::makeMovie(dir.filePath(QStringLiteral("silent.mkv")), false);
    ASSERT_FALSE(silent.isEmpty());
    QTAudioPlayer p;
    p.setFrameSink(&view);
    p.OpenFile(QFileInfo(silent), 3, false);
    EXPECT_NEAR(p.GetDuration(), 2.0, 0.15);
    EXPECT_EQ(p.baseWidth(), 64);
    ASSERT_NE(p.videoDecoder(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return shown() == 0; }));
    p.SetPosition(1.25);
    EXPECT_TRUE(waitUntil([&] { return shown() == 12; })) << "shown " << shown();
    p.SetPosition(0);
    p.Play();
    ASSERT_TRUE(waitUntil([&] { return shown() >= 8; })) << "shown " << shown();
    p.Stop();
}

TEST_F(QTAudioPlayerVideoTest, SoundOnlyFilesHaveNoPictureDecoderAndTheSinkCanChange) {
    const QString wav = dir.filePath(QStringLiteral("a.wav"));
    ASSERT_TRUE(audiotest::writeSine(wav, 440, 0.5f, 1.0));
    QTAudioPlayer p;
    p.setFrameSink(&view);
    p.OpenFile(QFileInfo(wav), 1, false);
    EXPECT_EQ(p.videoDecoder(), nullptr);
    EXPECT_EQ(p.baseHeight(), 0);

    // A movie opened without a sink shows its pictures once one is set.
    p.setFrameSink(nullptr);
    p.OpenFile(QFileInfo(movie), 2, false);
    ASSERT_NE(p.videoDecoder(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return p.videoDecoder()->framesPresented() >= 1; }));
    p.setFrameSink(&view);
    p.SetPosition(1.05);
    EXPECT_TRUE(waitUntil([&] { return shown() == 10; })) << "shown " << shown();
    p.setFrameSink(nullptr);
}

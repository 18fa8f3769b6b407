// The movie picture decoder against a clock the test moves: pictures arrive as the clock
// reaches them, a jump shows the picture at the new point, and stopping clears the sink.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/AudioTestWav.h"
#include "platform/VideoTestMovie.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoFrameSink.h"

namespace {

class RecordingSink : public VideoFrameSink {
  public:
    struct Shown {
        int number;
        double seconds;
        QSize size;
        QImage::Format format;
    };
    void presentFrame(const QImage& frame, double seconds) override {
        std::lock_guard lock(mutex);
        shown.push_back({videotest::pictureNumber(frame), seconds, frame.size(), frame.format()});
    }
    void clearFrames() override {
        std::lock_guard lock(mutex);
        ++clears;
    }
    std::vector<Shown> snapshot() {
        std::lock_guard lock(mutex);
        return shown;
    }
    int lastNumber() {
        std::lock_guard lock(mutex);
        return shown.empty() ? -1 : shown.back().number;
    }
    int clearCount() {
        std::lock_guard lock(mutex);
        return clears;
    }
    std::mutex mutex;
    std::vector<Shown> shown;
    int clears = 0;
};

bool waitFor(const std::function<bool()>& done, int ms = 30000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return done();
}

class VideoDecoderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        movie = videotest::makeMovie(dir.filePath(QStringLiteral("m.mkv")));
        if (movie.isEmpty()) GTEST_SKIP() << "no ffmpeg tool to make a movie";
    }
    bool start() {
        return decoder.start(movie, &sink, [this] {
            ++clockReads;
            return clock.load();
        });
    }
    // Waits until the decoder has gone round its loop again with the clock as it stands: it
    // reads the clock first in each round and shows what is due before the next read, so by
    // the second read from now it has shown whatever it would show at that clock.
    bool roundsDone() {
        const int from = clockReads.load();
        return waitFor([&] { return clockReads.load() >= from + 2; });
    }
    QTemporaryDir dir;
    QString movie;
    std::atomic<double> clock{0};
    std::atomic<int> clockReads{0};
    RecordingSink sink;
    VideoDecoder decoder;
};

}  // namespace

TEST_F(VideoDecoderTest, PicturesFollowTheClockAndWaitWhileItStands) {
    ASSERT_TRUE(start());
    // The movie opens on the decoder's thread.
    ASSERT_TRUE(waitFor([&] { return decoder.opening() != VideoDecoder::Opening::Pending; }));
    EXPECT_EQ(decoder.opening(), VideoDecoder::Opening::Opened);
    EXPECT_EQ(decoder.pictureSize(), QSize(64, 48));
    // The first picture is shown at once, as a paused movie shows it.
    ASSERT_TRUE(waitFor([&] { return sink.lastNumber() == 0; }));
    ASSERT_TRUE(roundsDone());
    EXPECT_EQ(sink.snapshot().size(), 1u) << "a standing clock shows nothing more";

    // The clock at each of pictures 1..5 in turn shows each once it reaches it; a clock that
    // then leaps to picture 8 shows 8, the two it passed over dropped as late.
    for (int picture = 1; picture <= 5; ++picture) {
        clock.store(picture / double(videotest::kRate));
        ASSERT_TRUE(waitFor([&] { return sink.lastNumber() == picture; })) << picture;
    }
    clock.store(0.8);
    ASSERT_TRUE(waitFor([&] { return sink.lastNumber() == 8; }));
    ASSERT_TRUE(roundsDone());
    const auto shown = sink.snapshot();
    std::vector<int> numbers;
    for (const auto& s : shown) numbers.push_back(s.number);
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 4, 5, 8}));
    for (const auto& s : shown) {
        EXPECT_NEAR(s.seconds, s.number / double(videotest::kRate), 1e-6);
        EXPECT_EQ(s.size, QSize(64, 48));
        EXPECT_EQ(s.format, QImage::Format_RGB32);
    }
    EXPECT_EQ(decoder.seeks(), 0u);
}

TEST_F(VideoDecoderTest, AJumpShowsThePictureAtTheNewPointEvenWhilePaused) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(waitFor([&] { return sink.lastNumber() == 0; }));
    struct Case {
        double at;
        int picture;
    };
    // Forward far enough to seek, back before a key picture, within one key interval, and
    // beyond the end (the last picture stays).
    for (const Case c : {Case{1.55, 15}, Case{0.32, 3}, Case{0.79, 7}, Case{1.21, 12}, Case{0.0, 0},
                         Case{5.0, videotest::kPictures - 1}}) {
        clock.store(c.at);
        EXPECT_TRUE(waitFor([&] { return sink.lastNumber() == c.picture; }))
            << "at " << c.at << " shown " << sink.lastNumber();
        ASSERT_TRUE(roundsDone());
        EXPECT_EQ(sink.lastNumber(), c.picture) << "nothing else is shown while paused";
    }
    EXPECT_GE(decoder.seeks(), 3u);
}

TEST_F(VideoDecoderTest, StopClearsTheSinkAndSendsNothingMore) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(waitFor([&] { return sink.lastNumber() == 0; }));
    decoder.stop();
    EXPECT_FALSE(decoder.running());
    EXPECT_EQ(sink.clearCount(), 1);
    const auto count = sink.snapshot().size();
    // Its thread was joined (running() is false): nothing can come after the stop, however
    // long the test waited.
    clock.store(1.0);
    EXPECT_EQ(sink.snapshot().size(), count);
    decoder.stop();  // twice is harmless
    EXPECT_EQ(sink.clearCount(), 1);

    // A sink taken away mid-play gets nothing more; the new one gets the pictures.
    RecordingSink other;
    clock.store(0);
    ASSERT_TRUE(start());
    ASSERT_TRUE(waitFor([&] { return sink.snapshot().size() > count; }));
    decoder.setSink(&other);
    clock.store(1.0);
    ASSERT_TRUE(waitFor([&] { return other.lastNumber() == 10; }));
    const auto before = sink.snapshot().size();
    clock.store(1.5);
    ASSERT_TRUE(waitFor([&] { return other.lastNumber() == 15; }));
    EXPECT_EQ(sink.snapshot().size(), before);
    decoder.stop();
    EXPECT_EQ(other.clearCount(), 1);
}

TEST(VideoDecoder, SoundOnlyAndMissingFilesHaveNoPictures) {
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("a.wav"));
    ASSERT_TRUE(audiotest::writeSine(wav, 440, 0.5f, 0.2));
    RecordingSink sink;
    VideoDecoder decoder;
    // Sound only: the decoder's thread finds no video and ends, with nothing shown.
    ASSERT_TRUE(decoder.start(wav, &sink, [] { return 0.0; }));
    ASSERT_TRUE(waitFor([&] { return decoder.opening() != VideoDecoder::Opening::Pending; }));
    EXPECT_EQ(decoder.opening(), VideoDecoder::Opening::Failed);
    EXPECT_EQ(decoder.pictureSize(), QSize(0, 0));
    decoder.stop();
    EXPECT_TRUE(sink.snapshot().empty());
    EXPECT_EQ(sink.clearCount(), 0);
    // No file: nothing started.
    EXPECT_FALSE(
        decoder.start(dir.filePath(QStringLiteral("none.mkv")), &sink, [] { return 0.0; }));
    EXPECT_FALSE(decoder.running());
    decoder.stop();
    EXPECT_EQ(sink.clearCount(), 0);
}

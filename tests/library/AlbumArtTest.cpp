/*
 * Checks how a picture is found for a media file: embedded in it, in an image file beside it, or
 * as a thumbnail that a worker thread delivers later. The request tests replace the thumbnail
 * source and the clock, so a request runs until the test releases or cancels it and ages only when
 * the test moves the time. Requests live in one list shared by the process, so the fixture ends
 * them after each test, before it removes the replacements that point into it. The last test calls
 * the real thumbnail sources directly, without the worker.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "library/tags/AlbumArt.h"
#include "library/tags/AlbumArtThread.h"
#include "library/tags/ThumbnailSources.h"

using namespace ReadTagsMod;

namespace {

const QString kFixtures = QStringLiteral(KELVARA_FIXTURES_DIR "/tags/");

// A failed ASSERT leaves only this helper, not the calling test. The bytes are flushed when `f`
// closes at the end of the scope, so the file is complete once the call returns.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void writeImage(const QString& path, int w, int h, const char* format) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    ASSERT_TRUE(image.save(path, format));
}

// Waits until `done` holds, for a minute at most; the thumbnail worker runs on its own thread.
template <class F>
bool eventually(F done) {
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asks once more after the loop, so a condition that came true during the last sleep still
    // counts.
    return done();
}

// A thumbnail source the test releases by hand, and a clock it moves by hand.
class Requests : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clock is atomic because the test thread moves it while another thread may be reading
        // it.
        AlbumArtThreads::setClockForTesting([this] { return clock_.load(); });
        AlbumArtThreads::setThumbnailSourceForTesting(
            [this](const QString& file, const std::atomic<bool>& cancel) {
                // The lock covers `runs_` and `released_`. Waiting on the condition variable gives
                // it up, so runs() and release() can get in while the source is held.
                std::unique_lock lock(mutex_);
                // Counted on entry, before the wait, so runs() == 1 tells a test that the source
                // has been entered, not that it has finished.
                ++runs_;
                // Setting the cancel flag does not notify `cv_`, so the wait times out every 5 ms
                // to look at the flag again.
                while (!released_ && !cancel.load())
                    cv_.wait_for(lock, std::chrono::milliseconds(5));
                // Cancel is tested again after the loop, so a cancelled run gives a null image
                // even when it was released as well.
                if (cancel.load() || file.endsWith("none.wav")) return QImage();
                QImage image(8, 8, QImage::Format_RGB32);
                image.fill(Qt::red);
                return image;
            });
        // Four bytes hold neither a cover nor a frame, so a lookup for this file has to go on to
        // the thumbnail request.
        media_ = dir_.filePath("Song.wav");
        writeFile(media_, "RIFF");
    }
    // The order matters: the source is let go first so that no run stays held, then the requests
    // are ended, and only then are the callbacks removed that use this object's members.
    void TearDown() override {
        release();
        killThreads();
        AlbumArtThreads::setThumbnailSourceForTesting(nullptr);
        AlbumArtThreads::setClockForTesting(nullptr);
    }
    void release() {
        {
            // Set under the mutex so that a waiting run cannot miss it. It stays set, so later
            // runs in the same test pass straight through.
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        cv_.notify_all();
    }
    int runs() {
        std::lock_guard lock(mutex_);
        return runs_;
    }

    QTemporaryDir dir_;
    QString media_;
    std::atomic<double> clock_{1000.0};
    std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
    int runs_ = 0;
};

}  // namespace

TEST(AlbumArtTest, DecodesEmbeddedCovers) {
    EXPECT_EQ(albumArtAsPicture(kFixtures + "mp4flac_tags.m4a").size(), QSize(16, 16));
    EXPECT_EQ(albumArtAsPicture(kFixtures + "mp4flac_atomicparsley.m4a").size(), QSize(24, 16));
    EXPECT_EQ(albumArtAsPicture(kFixtures + "mp4flac_tags.flac").size(), QSize(16, 16));

    QImage png(4, 3, QImage::Format_RGB32);
    png.fill(Qt::blue);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        png.save(&buffer, "PNG");
    }
    EXPECT_EQ(decodeArtwork(bytes, "image/png").size(), QSize(4, 3));
    EXPECT_EQ(decodeArtwork(bytes, "IMAGE/PNG").size(), QSize(4, 3));
    // The declared type has to fit the data: the same PNG bytes that decode above give nothing
    // when called a GIF.
    EXPECT_TRUE(decodeArtwork(bytes, "image/gif").isNull());
    EXPECT_TRUE(decodeArtwork("garbage", "image/jpeg").isNull());
}

TEST(AlbumArtTest, MissingFilesGiveNothingAndRequestNothing) {
    // The list is shared by the process, so the size is compared with its earlier value and not
    // with zero.
    const std::size_t before = AlbumArtThreads::instance().size();
    EXPECT_TRUE(albumArtAsPicture(QStringLiteral("/no/such/file.mp3")).isNull());
    EXPECT_TRUE(albumArtAsPicture(QString()).isNull());
    EXPECT_TRUE(albumArtAsPictureArrivedFromShell(QString()).isNull());
    EXPECT_EQ(AlbumArtThreads::instance().size(), before);
}

TEST_F(Requests, AnImageBesideTheFileComesNext) {
    const QString media = dir_.filePath("Track 1.wav");
    writeFile(media, "RIFF");
    // The length is given because the data contains NUL bytes, at which a plain C string would
    // end. The literal is split before the D because that letter would otherwise be read as part
    // of the hex escape.
    writeFile(dir_.filePath("Track 1.gif"),
              QByteArray("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0!\xf9\x04\x01\0\0\0\0,"
                         "\0\0\0\0\x01\0\x01\0\0\x02\x02"
                         "D\x01\0;",
                         43));
    EXPECT_EQ(albumArtAsPicture(media).size(), QSize(1, 1));
    writeImage(dir_.filePath("Track 1.png"), 7, 7, "PNG");
    EXPECT_EQ(albumArtAsPicture(media).size(), QSize(7, 7));  // png before gif
    // The valid png and gif are still there, so this shows that a damaged first choice ends the
    // search and is not passed over.
    writeFile(dir_.filePath("Track 1.jpg"), "damaged");
    EXPECT_TRUE(albumArtAsPicture(media).isNull());     // jpg first, unreadable
    EXPECT_EQ(AlbumArtThreads::instance().size(), 0u);  // and no request

    // The extension in any letter case; the name before it is the media file's own name.
    const QString mixed = dir_.filePath("Take.2.wav");
    writeFile(mixed, "RIFF");
    writeImage(dir_.filePath("Take.2.pNg"), 5, 5, "PNG");
    EXPECT_EQ(albumArtAsPicture(mixed).size(), QSize(5, 5));
}

TEST_F(Requests, OneRequestPerFileAndItsThumbnailArrives) {
    EXPECT_TRUE(albumArtAsPicture(media_).isNull());
    // Waits until the run has really begun, so the next call meets a running request and not just
    // a waiting one.
    ASSERT_TRUE(eventually([&] { return runs() == 1; }));
    EXPECT_TRUE(albumArtAsPicture(media_).isNull());  // still running: no second request
    EXPECT_TRUE(albumArtAsPictureArrivedFromShell(media_).isNull());
    EXPECT_EQ(AlbumArtThreads::instance().size(), 1u);

    release();
    ASSERT_TRUE(eventually([&] { return !albumArtAsPictureArrivedFromShell(media_).isNull(); }));
    EXPECT_EQ(albumArtAsPicture(media_).size(), QSize(8, 8));
    EXPECT_EQ(runs(), 1);

    // More than 15 seconds after its run began the request is swept (the sweeping call still
    // answers what it found); the next call asks anew.
    clock_ = 1016.0;
    // The clock went from 1000 to 1016, which makes the request 16 seconds old.
    EXPECT_FALSE(albumArtAsPicture(media_).isNull());
    EXPECT_TRUE(albumArtAsPictureArrivedFromShell(media_).isNull());
    EXPECT_TRUE(albumArtAsPicture(media_).isNull());
    // The source is still released from before, so this second run needs no further help to
    // finish.
    ASSERT_TRUE(eventually([&] { return runs() == 2; }));
    EXPECT_EQ(AlbumArtThreads::instance().size(), 1u);
}

TEST_F(Requests, WaitingRequestsAreBounded) {
    // Forty different files, because repeated calls for one file share a request. The source is
    // held, so no request completes and makes room.
    for (int i = 0; i < 40; ++i) {
        const QString media = dir_.filePath(QStringLiteral("f%1.wav").arg(i));
        writeFile(media, "RIFF");
        albumArtAsPicture(media);
    }
    // One running and at most the bound waiting.
    EXPECT_LE(AlbumArtThreads::instance().size(), AlbumArtThreads::kMaxWaiting + 1);
    killThreads();
    EXPECT_EQ(AlbumArtThreads::instance().size(), 0u);
    // Zero is allowed too, since the kill may come before the worker has entered the source.
    EXPECT_LE(runs(), 1);  // the running request was ended; none of the waiting ones ran
}

TEST_F(Requests, KillThreadsEndsARunningRequest) {
    killThreads();  // an empty list returns at once
    albumArtAsPicture(media_);
    ASSERT_TRUE(eventually([&] { return runs() == 1; }));
    // Requests are found by absolute path. This one is fetched before the kill because the list is
    // empty afterwards.
    const auto request = AlbumArtThreads::instance().find(QFileInfo(media_).absoluteFilePath());
    ASSERT_TRUE(request);
    killThreads();  // the source sees the cancel and returns
    EXPECT_TRUE(request->finished());
    EXPECT_TRUE(request->image().isNull());
    EXPECT_EQ(AlbumArtThreads::instance().size(), 0u);
}

TEST(AlbumArtTest, ThumbnailsComeFromTheCacheOrAFrame) {
    QTemporaryDir dir;
    const QString media = dir.filePath("clip.wav");
    writeFile(media, "RIFF");
    std::atomic<bool> cancel{false};
    EXPECT_TRUE(cachedThumbnail(media).isNull());

    // Two places are searched, the large one first. The test saves only to the second, so the
    // lookup has to go on past a missing first file.
    const QStringList paths = thumbnailCachePaths(media);
    ASSERT_EQ(paths.size(), 2);
    EXPECT_TRUE(paths[0].contains("/thumbnails/large/"));
    QDir().mkpath(QFileInfo(paths[1]).absolutePath());
    QImage cached(128, 64, QImage::Format_RGB32);
    cached.fill(Qt::cyan);
    // The cached picture counts only if this text equals the media file's modification time in
    // whole seconds.
    cached.setText("Thumb::MTime",
                   QString::number(QFileInfo(media).lastModified().toSecsSinceEpoch()));
    ASSERT_TRUE(cached.save(paths[1], "PNG"));
    EXPECT_EQ(cachedThumbnail(media).size(), QSize(128, 64));
    cached.setText("Thumb::MTime", "12345");  // made for an older version of the file
    ASSERT_TRUE(cached.save(paths[1], "PNG"));
    EXPECT_TRUE(cachedThumbnail(media).isNull());

    const QImage frame = videoThumbnail(kFixtures + "mp4flac_video.mp4", cancel);
    ASSERT_EQ(frame.size(), QSize(64, 48));
    // The centre of the 64 by 48 frame is judged by wide limits, not an exact colour, because
    // lossy video coding shifts the values.
    const QColor centre = frame.pixelColor(32, 24);
    EXPECT_GT(centre.green(), 100);
    EXPECT_LT(centre.red(), 60);
    EXPECT_TRUE(videoThumbnail(media, cancel).isNull());
    EXPECT_EQ(videoThumbnail(kFixtures + "mp4flac_tags.m4a", cancel).size(),
              QSize(16, 16));  // its cover
}

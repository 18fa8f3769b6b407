// Bit rates: the cache, snapping to the standard rates, measuring a file in process, and
// network volumes left alone.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <thread>

#include "library/zuDb.h"
#include "platform/files/Volumes.h"

namespace {

// Makes the record accessor public, so tests can set and read the cached rate directly.
class TestDb : public zuDb {
  public:
    using zuDb::rec;
};

TEST(BitRateTest, CachedRatesSnapToTheNearestStandardRate) {
    TestDb db;
    db.newRecord();
    struct Case {
        std::int64_t cached;
        const char* shown;
    };
    // 312 is 8 away from 320, and 130 is 2 away from 128. 18 lies midway between 16 and 20 and
    // goes up. Rates well above 320 are shown as they are, and 1 is raised to the lowest standard
    // rate.
    for (const Case& c : {Case{312, "320 kbps"}, Case{130, "128 kbps"}, Case{18, "20 kbps"},
                          Case{500, "500 kbps"}, Case{1378, "1378 kbps"}, Case{1, "16 kbps"}}) {
        db.rec(1).bitrate = c.cached;
        // The fourth argument allows a file to be measured and the fifth leaves network volumes
        // alone. With the fourth false, only the cached number can answer.
        EXPECT_EQ(db.bitrate(1, 0, QFileInfo(), false, true), QString::fromUtf8(c.shown))
            << c.cached;
    }
    // Zero stands for a rate that is not known yet, so it gives an empty text and is not snapped
    // to 16.
    db.rec(1).bitrate = 0;
    EXPECT_EQ(db.bitrate(1, 0, QFileInfo(), false, true), QString());  // nothing is measured
    EXPECT_EQ(db.rec(1).bitrate, 0);
    // Indexes below and above the record space give an empty text even when measuring is allowed.
    EXPECT_EQ(db.bitrate(-1, 0, QFileInfo(), true, true), QString());
    EXPECT_EQ(db.bitrate(db.songMaxRecordSpace() + 1, 0, QFileInfo(), true, true), QString());
    EXPECT_FALSE(db.libraryChanged());
}

class BitRateFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp also skips the test body, so no test runs without the tone file.
        if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
            GTEST_SKIP() << "ffmpeg is not installed";
        }
        mp3 = dir.filePath(QStringLiteral("tone.mp3"));
        QProcess ffmpeg;
        ffmpeg.start(
            QStringLiteral("ffmpeg"),
            {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
             QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
             QStringLiteral("sine=frequency=440:duration=1"), QStringLiteral("-c:a"),
             QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("128k"), mp3});
        // False if the program did not start or took more than 30 seconds; the exit code means
        // something only after this.
        ASSERT_TRUE(ffmpeg.waitForFinished(30000));
        ASSERT_EQ(ffmpeg.exitCode(), 0);
        for (int i = 0; i < 3; ++i) db.newRecord();
    }
    // The fake mount table is global, so it is removed after every test, including those that
    // never set one.
    void TearDown() override { platform::files::setFakeMountTableForTesting(std::nullopt); }
    QTemporaryDir dir;
    QString mp3;
    TestDb db;
};

TEST_F(BitRateFileTest, AGivenFileIsMeasuredAndCachedOnItsRecord) {
    // Even a given file is only measured when lookUp allows.
    EXPECT_EQ(db.bitrate(3, 0, QFileInfo(mp3), false, true), QString());
    // 128000 bit/s in 1024-bit units is 125, shown as the standard 128.
    EXPECT_EQ(db.bitrate(3, 0, QFileInfo(mp3), true, true), QStringLiteral("128 kbps"));
    // The cache keeps the measured 125; snapping to 128 happens only when the rate is shown.
    EXPECT_EQ(db.rec(3).bitrate, 125);
    EXPECT_TRUE(db.libraryChanged());
    // No file is given and measuring is off, so this answer can only come from the cache.
    EXPECT_EQ(db.bitrate(3, 0, QFileInfo(), false, true), QStringLiteral("128 kbps"));
}

TEST_F(BitRateFileTest, RecordZeroAndWorkerThreadsMeasureWithoutCaching) {
    EXPECT_EQ(db.bitrate(0, 0, QFileInfo(mp3), true, true), QStringLiteral("128 kbps"));
    EXPECT_EQ(db.rec(0).bitrate, 0);
    QString fromWorker;
    // The join comes before the result and the record are read, so the two threads never touch
    // them at the same time. Off the main thread the rate is returned, but neither the record nor
    // the changed flag is written.
    std::thread worker([&] { fromWorker = db.bitrate(2, 0, QFileInfo(mp3), true, true); });
    worker.join();
    EXPECT_EQ(fromWorker, QStringLiteral("128 kbps"));
    EXPECT_EQ(db.rec(2).bitrate, 0);
    EXPECT_FALSE(db.libraryChanged());
}

TEST_F(BitRateFileTest, MissingOrUnreadableFilesGiveNoRate) {
    EXPECT_EQ(db.bitrate(1, 0, QFileInfo(dir.filePath(QStringLiteral("gone.mp3"))), true, false),
              QString());
    // A directory exists but is no media file, and it gives no rate either.
    EXPECT_EQ(db.bitrate(1, 0, QFileInfo(dir.path()), true, false), QString());
    EXPECT_EQ(db.rec(1).bitrate, 0);
}

TEST_F(BitRateFileTest, FilesOnNetworkVolumesAreLeftAloneWhenAsked) {
    // The tone file lies under both mount points, so the refusal below depends on the deeper one,
    // nfs4, being chosen over the root.
    platform::files::setFakeMountTableForTesting(QList<platform::files::MountEntry>{
        {QStringLiteral("/"), QStringLiteral("ext4"), QStringLiteral("/dev/sda1")},
        {dir.path(), QStringLiteral("nfs4"), QStringLiteral("server:/music")}});
    EXPECT_EQ(db.bitrate(1, 0, QFileInfo(mp3), true, true), QString());
    EXPECT_EQ(db.rec(1).bitrate, 0);
    // The same file is measured once the last argument is false, so the mount type alone caused
    // the refusal.
    EXPECT_EQ(db.bitrate(1, 0, QFileInfo(mp3), true, false), QStringLiteral("128 kbps"));
}

TEST_F(BitRateFileTest, TheRecordsOwnFileIsFoundWithoutADialog) {
    db.filepath(2, 0, mp3);
    EXPECT_EQ(db.bitrate(2, 0, QFileInfo(), false, true), QString());  // lookUp false
    // An empty file argument makes the lookup use the path stored on the record.
    EXPECT_EQ(db.bitrate(2, 0, QFileInfo(), true, true), QStringLiteral("128 kbps"));
    EXPECT_EQ(db.rec(2).bitrate, 125);
    // The flag is 0 for a file that was found and -1 for one that is missing.
    EXPECT_EQ(db.GetFileFlags(2, 0), 0);
    db.filepath(1, 0, dir.filePath(QStringLiteral("gone.mp3")));
    EXPECT_EQ(db.GetFileFlags(1, 0), -1);
    EXPECT_EQ(db.bitrate(1, 0, QFileInfo(), true, true), QString());
}

}  // namespace

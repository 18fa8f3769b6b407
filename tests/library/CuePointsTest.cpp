// Intro positions, list sums, the length cache and the file's own length.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "library/zuDb.h"

namespace {

// Makes rec public so the tests can read the cached length in scTime directly.
class LenDb : public zuDb {
  public:
    using zuDb::rec;
};

// A PCM WAV file of the given length (8 kHz mono, 16 bit).
void writeWav(const QString& path, int seconds) {
    // Two bytes a sample at 8000 samples a second: 2 seconds make 32000 bytes.
    const quint32 rate = 8000, bytes = rate * 2 * static_cast<quint32>(seconds);
    QByteArray d;
    auto u32 = [&d](quint32 v) { d.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&d](quint16 v) { d.append(reinterpret_cast<const char*>(&v), 2); };
    d.append("RIFF");
    // The RIFF size leaves out the file's first 8 bytes: 36 header bytes follow this field, then
    // the samples.
    u32(36 + bytes);
    d.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    d.append("data");
    u32(bytes);
    d.append(QByteArray(static_cast<qsizetype>(bytes), '\0'));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(d);
}

TEST(CuePointsTest, IntroAndListSums) {
    LenDb db;
    for (int i = 0; i < 40; ++i) db.newRecord();
    db.introTime(12, 0, QStringLiteral(":12.5"));
    db.cueinTime(12, 0, QStringLiteral("00:05.00"));
    EXPECT_DOUBLE_EQ(db.introTimeSecondsABS(12, 0), 12.5);
    // Counted from the cue-in: 12.5 - 5 = 7.5.
    EXPECT_DOUBLE_EQ(db.introTimeSecondsREL(12, 0), 7.5);
    EXPECT_DOUBLE_EQ(db.introTimeSecondsABS(11, 0), 0);
    db.segueTime(12, 0, QStringLiteral("03:25.50"));
    db.segueTime(40, 0, QStringLiteral("01:00.00"));
    const std::vector<zuDb::Index> rows{12, -1, 40, -3};
    // Record 12 gives 205.5 - 5 = 200.5 from its cue-in to its segue, and record 40 gives 60.
    // Negative rows add nothing, and an end of -1 runs to the end of the list.
    EXPECT_DOUBLE_EQ(db.lengthSecondsRecsList(rows, 0, -1), 200.5 + 60);
    EXPECT_DOUBLE_EQ(db.lengthSecondsRecsList(rows, 2, 3), 60);
    EXPECT_DOUBLE_EQ(db.lengthSecondsRecsList(rows, 3, 1), 0);
}

TEST(CuePointsTest, CacheIsFilledByTheWriterAndClearedBySegue) {
    LenDb db;
    db.newRecord();
    db.segueTime(1, 0, QStringLiteral("03:25.50"));
    db.fillLengthCache();
    EXPECT_DOUBLE_EQ(db.rec(1).scTime, 205.5);
    // Writing an intro leaves the cached length alone; writing the segue below resets it to 0.
    db.introTime(1, 0, QStringLiteral(":10.0"));
    EXPECT_DOUBLE_EQ(db.rec(1).scTime, 205.5);
    db.segueTime(1, 0, QStringLiteral("native"));
    EXPECT_DOUBLE_EQ(db.rec(1).scTime, 0);
    EXPECT_DOUBLE_EQ(db.lengthSeconds(1, 0), 0.0000069);
}

TEST(CuePointsTest, NativeLengthAndSampleRate) {
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    writeWav(wav, 2);
    LenDb db;
    db.newRecord();
    db.filepath(1, 0, QStringLiteral("http://radio.example/live"));
    EXPECT_EQ(db.lengthNativeSeconds(QFileInfo(), 1, 0), 999999);
    // The file passed in takes precedence over the URL stored in the record, so a missing file
    // gives -43, not 999999.
    EXPECT_EQ(db.lengthNativeSeconds(QFileInfo(dir.filePath(QStringLiteral("gone.wav"))), 1, 0),
              -43);
    EXPECT_NEAR(db.lengthNativeSeconds(QFileInfo(wav), 1, 0), 2.0, 0.05);
    EXPECT_TRUE(QFile::exists(wav));  // probed by content: the name stays
    EXPECT_EQ(db.lengthNativeSeconds(QFileInfo(wav), -1, 0), 0);
    const QString junk = dir.filePath(QStringLiteral("junk.mp3"));
    {
        // The inner block closes the file at its end, which flushes the bytes before the probe
        // reads them.
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not media at all");
    }
    EXPECT_EQ(db.lengthNativeSeconds(QFileInfo(junk), 1, 0), -1);

    EXPECT_EQ(db.samplerate(1, 0, QFileInfo(wav), true, false), QStringLiteral("8.000 kHz"));
    // Only the fourth argument differs from the call above: with false, the same readable file
    // gives an empty string.
    EXPECT_EQ(db.samplerate(1, 0, QFileInfo(wav), false, false), QString());
    EXPECT_EQ(db.samplerate(-1, 0, QFileInfo(), true, false), QString());
    EXPECT_EQ(db.samplerate(1, 0, QFileInfo(junk), true, false), QString());
}

}  // namespace

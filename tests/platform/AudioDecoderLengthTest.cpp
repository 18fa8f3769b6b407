// The length the decoder and the in-process probe give a file, against where a straight
// decode's sound ends, on the kinds a station plays, each made by ffmpeg from a chord: an
// MP3's stated length counts its encoder's delay and padding, which the decode drops, and a
// segue placed by that length fell after the track's last sample.
#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioDecoder.h"
#include "platform/media/MediaProbe.h"
#include "support/EncodedKinds.h"

namespace {

constexpr int kRate = 48000;

std::int64_t decodedFrames(AudioDecoder& d) {
    std::vector<float> block(4096 * 2);
    std::int64_t frames = 0;
    for (int n; (n = d.read(block.data(), 4096)) > 0;) frames += n;
    return frames;
}

}  // namespace

TEST(AudioDecoderLengthTest, TheLengthIsWhereTheDecodedSoundEnds) {
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.wav"));
    ASSERT_EQ(encodedkinds::writeMusicLike(source, 8.0).toStdString(), "");
    // How far the length may lie from the decoded end, in seconds: a frame's rounding; AAC's
    // decode runs on into its last frame's padding, past the length the file states.
    struct Case {
        const char* kind;
        double shortOfTheEndAtMost;
    };
    for (const Case& c :
         {Case{"MP3 CBR 44.1 kHz stereo", 0}, Case{"MP3 CBR 48 kHz", 0}, Case{"MP3 mono", 0},
          Case{"MP3 VBR with a Xing header", 0}, Case{"MP3 with a large cover picture", 0},
          Case{"AAC in M4A", 0.025}, Case{"FLAC 16-bit", 0}}) {
        SCOPED_TRACE(c.kind);
        const encodedkinds::Kind& kind = *encodedkinds::named(c.kind);
        const QString path = dir.filePath(QStringLiteral("chord.") + QLatin1String(kind.extension));
        ASSERT_EQ(encodedkinds::encode(source, kind, path).toStdString(), "");
        AudioDecoder d;
        ASSERT_TRUE(d.open(path, kRate));
        const double length = d.duration();
        const double end = double(decodedFrames(d)) / kRate;
        EXPECT_LE(length, end + 1.0 / kRate);
        EXPECT_GE(length, end - c.shortOfTheEndAtMost - 1.0 / kRate);
        // The import measures the length the decks play.
        EXPECT_NEAR(platform::media::probe(path).durationSeconds, length, 1e-6);
    }
}

// A file whose data stops well before the length its header states keeps that length: the
// player then sees its sound stop early and says so.
TEST(AudioDecoderLengthTest, AFileCutShortKeepsItsStatedLength) {
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.wav"));
    ASSERT_EQ(encodedkinds::writeMusicLike(source, 8.0).toStdString(), "");
    const QString path = dir.filePath(QStringLiteral("cut.mp3"));
    ASSERT_EQ(encodedkinds::encode(source, *encodedkinds::named("MP3 CBR 44.1 kHz stereo"), path)
                  .toStdString(),
              "");
    double whole = 0;
    {
        AudioDecoder d;
        ASSERT_TRUE(d.open(path, kRate));
        whole = d.duration();
    }
    QFile file(path);
    ASSERT_TRUE(file.resize(file.size() / 2));
    AudioDecoder d;
    ASSERT_TRUE(d.open(path, kRate));
    EXPECT_GT(d.duration(), whole - 0.01);
    EXPECT_LT(double(decodedFrames(d)) / kRate, whole / 2 + 0.5);
}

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

// A file cut short in a copy, as a station receives it: its header (a Xing frame, STREAMINFO,
// an MP4 index ahead of the data, an AIFF or a WAV header, Matroska's or ASF's duration) still
// states the whole length. The length is where a play of what is left ends, the stated length
// is kept beside it, and the import measures the same length as the decks play. An Ogg file
// states no length: what is left of it is all it says it holds.
TEST(AudioDecoderLengthTest, AFileCutShortLastsAsLongAsTheSoundItHolds) {
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.wav"));
    ASSERT_EQ(encodedkinds::writeMusicLike(source, 20.0).toStdString(), "");
    // How far the length may lie from where the play ends, and the import's from the decks',
    // in seconds: an Opus stream's times count the codec's pre-skip of 6.5 ms, which the
    // decode drops, and Matroska times its packets to the millisecond.
    struct Case {
        const char* kind;
        bool statesItsLength;
        double within = 2.0 / kRate;
    };
    for (const Case& c :
         {Case{"MP3 CBR 44.1 kHz stereo", true}, Case{"MP3 VBR with a Xing header", true},
          Case{"AAC in M4A", true}, Case{"ALAC in M4A", true}, Case{"FLAC 16-bit", true},
          Case{"FLAC 24-bit", true}, Case{"WAV", true}, Case{"AIFF", true},
          Case{"Opus in WebM", true, 0.008}, Case{"Ogg Vorbis", false},
          Case{"Opus", false, 0.008}}) {
        const encodedkinds::Kind& kind = *encodedkinds::named(c.kind);
        const QString path = dir.filePath(QStringLiteral("whole.") + QLatin1String(kind.extension));
        QStringList encoding = kind.encoding;
        if (QLatin1String(kind.extension) == QLatin1String("m4a"))
            encoding << QStringLiteral("-movflags") << QStringLiteral("+faststart");
        ASSERT_EQ(
            encodedkinds::encode(source, {kind.name, kind.extension, encoding}, path).toStdString(),
            "")
            << c.kind;
        double whole = 0;
        {
            AudioDecoder d;
            ASSERT_TRUE(d.open(path, kRate)) << c.kind;
            whole = d.duration();
            EXPECT_FALSE(d.cutShort()) << c.kind;
        }
        for (const int share : {2, 10}) {
            SCOPED_TRACE(std::string(c.kind) + ", cut to 1/" + std::to_string(share));
            const QString cut =
                dir.filePath(QStringLiteral("cut.") + QLatin1String(kind.extension));
            QFile::remove(cut);
            ASSERT_TRUE(QFile::copy(path, cut));
            QFile file(cut);
            ASSERT_TRUE(file.resize(file.size() / share));
            AudioDecoder d;
            ASSERT_TRUE(d.open(cut, kRate));
            const double length = d.duration();
            const double end = double(decodedFrames(d)) / kRate;
            EXPECT_EQ(d.cutShort(), c.statesItsLength);
            if (c.statesItsLength) {
                EXPECT_NEAR(d.statedDuration(), whole, 0.1);
            }
            EXPECT_NEAR(length, end, c.within);
            EXPECT_LT(end, whole / share + 1.0);
            EXPECT_NEAR(platform::media::probe(cut).durationSeconds, length, c.within);
        }
    }
}

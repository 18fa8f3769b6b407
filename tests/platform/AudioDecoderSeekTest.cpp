// The decoder's seeks on every kind of file a station plays, each made by ffmpeg from a
// chord: what a seek hands out is what a straight decode from the file's start hands out from
// that frame on, with no silence where the straight decode has sound.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioDecoder.h"
#include "support/EncodedKinds.h"

namespace {

constexpr int kRate = 48000;
constexpr int kCompared = 9600;  // 200 ms after each seek

std::vector<float> straightDecode(const QString& path) {
    AudioDecoder d;
    EXPECT_TRUE(d.open(path, kRate));
    std::vector<float> all, block(4096 * 2);
    for (int n; (n = d.read(block.data(), 4096)) > 0;)
        all.insert(all.end(), block.begin(), block.begin() + std::ptrdiff_t(n) * 2);
    return all;
}

std::vector<float> readFrames(AudioDecoder& d, int frames) {
    std::vector<float> out(std::size_t(frames) * 2);
    int got = 0;
    for (int n; got < frames && (n = d.read(out.data() + std::size_t(got) * 2, frames - got)) > 0;)
        got += n;
    out.resize(std::size_t(got) * 2);
    return out;
}

// The largest difference between `heard` and the straight decode from `frame` on.
float largestDifference(const std::vector<float>& heard, const std::vector<float>& straight,
                        std::int64_t frame) {
    float worst = 0;
    for (std::size_t i = 0; i < heard.size() && std::size_t(frame) * 2 + i < straight.size(); ++i)
        worst = std::max(worst, std::fabs(heard[i] - straight[std::size_t(frame) * 2 + i]));
    return worst;
}

// The longest run of frames at digital zero on both channels.
int longestZeroRun(const std::vector<float>& stereo) {
    int run = 0, longest = 0;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        run = stereo[i] == 0.0f && stereo[i + 1] == 0.0f ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The offset (in frames, within `reach`) at which `heard` matches the straight decode best,
// from its 200th frame on (past a restart's settling).
int bestOffset(const std::vector<float>& heard, const std::vector<float>& straight,
               std::int64_t frame, int reach) {
    int best = 0;
    double bestError = -1;
    for (int off = -reach; off <= reach; ++off) {
        double error = 0;
        for (std::size_t i = 400; i < heard.size(); i += 2) {
            const std::int64_t at = (frame + off) * 2 + std::int64_t(i);
            if (at < 0 || std::size_t(at) >= straight.size()) continue;
            error += std::pow(double(heard[i]) - straight[std::size_t(at)], 2);
        }
        if (bestError < 0 || error < bestError) bestError = error, best = off;
    }
    return best;
}

}  // namespace

TEST(AudioDecoderSeekTest, EachKindHandsOutTheStraightDecodesFramesFromTheSeeksFrame) {
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.wav"));
    ASSERT_EQ(encodedkinds::writeMusicLike(source, 8.0).toStdString(), "");
    for (const encodedkinds::Kind& kind : encodedkinds::all()) {
        SCOPED_TRACE(kind.name);
        const QString path = dir.filePath(QStringLiteral("chord.") + QLatin1String(kind.extension));
        ASSERT_EQ(encodedkinds::encode(source, kind, path).toStdString(), "");
        const std::vector<float> straight = straightDecode(path);
        const auto length = std::int64_t(straight.size() / 2);
        ASSERT_GT(length, 7 * kRate);
        AudioDecoder d;
        ASSERT_TRUE(d.open(path, kRate));
        // Forward and back, at the start, a frame in, on an MP3 frame's edge (1152 frames at
        // 44.1 kHz), a notch apart, and near the end.
        for (const std::int64_t frame :
             {std::int64_t(3 * kRate + 17), std::int64_t(kRate / 2), std::int64_t(0),
              std::int64_t(1), std::int64_t(1152 * 48000 / 44100 * 40),
              std::int64_t(3 * kRate + 17 + 1440), length - kCompared, std::int64_t(6 * kRate)}) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            ASSERT_TRUE(d.seek(frame));
            EXPECT_EQ(d.position(), frame);
            const std::vector<float> heard = readFrames(d, kCompared);
            EXPECT_EQ(heard.size(),
                      std::size_t(std::min<std::int64_t>(kCompared, length - frame)) * 2);
            EXPECT_LE(longestZeroRun(heard), longestZeroRun(std::vector<float>(
                                                 straight.begin() + frame * 2,
                                                 straight.begin() + (frame + kCompared) * 2)) +
                                                 1);
            EXPECT_LE(std::abs(bestOffset(heard, straight, frame, 200)), kind.placedWithin);
            if (kind.placedWithin == 0) {
                EXPECT_LT(largestDifference(heard, straight, frame), kind.restartsWithin);
            }
        }
    }
}

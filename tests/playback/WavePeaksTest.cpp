// The waveform summaries: the worker's decoding into lowest and highest samples per 128
// frames, the store keyed by the file as it is on disk, a file that does not decode not
// tried again, and the movie reader's summary built as its samples arrive.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "platform/AudioTestWav.h"
#include "playback/AVGetSamples.h"
#include "playback/WavePeaks.h"

namespace {

TEST(WavePeaksTest, TheSummaryHoldsEachBucketsExtremes) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("steps.wav"));
    // 1000 frames: left rises to 0.5 in the third bucket, right falls to -0.75 in the fifth.
    ASSERT_TRUE(audiotest::writeFloatWav(file, 48000, 2, 1000, [](std::int64_t n, int c) {
        if (c == 0) return n == 300 ? 0.5f : 0.0f;
        return n == 600 ? -0.75f : 0.0f;
    }));
    const auto summary = WavePeaks::read(file, nullptr);
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->complete);
    ASSERT_EQ(summary->buckets(), 8);  // ceil(1000 / 128)
    EXPECT_EQ(summary->filled, 8);
    EXPECT_EQ(summary->hi[2], PeakSummary::scaled(0.5f));
    EXPECT_EQ(summary->lo[4], PeakSummary::scaled(-0.75f));
    EXPECT_EQ(summary->hi[0], 0);
    EXPECT_EQ(PeakSummary::scaled(7.0f), 32767);  // held at full scale
    EXPECT_EQ(PeakSummary::scaled(std::nanf("")), 0);
}

TEST(WavePeaksTest, FilesAreReadOnceAndAgainWhenTheyChange) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(audiotest::writeSine(file, 440, 0.5f, 0.2));
    WavePeaks peaks;
    EXPECT_EQ(peaks.find(file), nullptr);  // queued for the worker
    peaks.waitIdle();
    const auto first = peaks.find(file);
    ASSERT_TRUE(first);
    EXPECT_EQ(peaks.find(file), first);
    // Replaced on disk (another size): read again.
    const QString longer = dir.filePath(QStringLiteral("longer.wav"));
    ASSERT_TRUE(audiotest::writeSine(longer, 440, 0.5f, 0.3));
    ASSERT_TRUE(QFile::remove(file) && QFile::rename(longer, file));
    EXPECT_EQ(peaks.find(file), nullptr);
    peaks.waitIdle();
    const auto second = peaks.find(file);
    ASSERT_TRUE(second);
    EXPECT_GT(second->buckets(), first->buckets());

    // A file that is no audio: not queued again.
    const QString text = dir.filePath(QStringLiteral("notes.wav"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("no audio here");
    notes.close();
    EXPECT_EQ(peaks.find(text), nullptr);
    peaks.waitIdle();
    EXPECT_EQ(peaks.find(text), nullptr);
    EXPECT_FALSE(peaks.pending(text));
    EXPECT_EQ(peaks.find(dir.filePath(QStringLiteral("missing.wav"))), nullptr);
}

TEST(WavePeaksTest, TheSampleBlockKeepsItsSummaryAsItFills) {
    SampleBlock block(300);
    block.store(0, 0.25f);
    block.store(130, -0.5f);
    PeakSummary partial = block.peaks();
    EXPECT_EQ(partial.buckets(), 3);
    EXPECT_EQ(partial.filled, 2);  // frames up to 130 are read: two buckets hold samples
    EXPECT_FALSE(partial.complete);
    EXPECT_EQ(partial.hi[0], PeakSummary::scaled(0.25f));
    EXPECT_EQ(partial.lo[1], PeakSummary::scaled(-0.5f));
    block.store(299, 0.1f);
    block.complete.store(true);
    const PeakSummary whole = block.peaks();
    EXPECT_EQ(whole.filled, 3);
    EXPECT_TRUE(whole.complete);
    EXPECT_FLOAT_EQ(block.at(130), -0.5f);
}

}  // namespace

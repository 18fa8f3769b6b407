// The deck waveform: the shown range and the held value, seeking by click and drag, moving
// and resizing the loop from its edges, the hover brackets; the shapes rendered from a
// waveform summary, the placeholder bar, the shared cache of 21 + 21 shapes; and a real
// track on the engine's player drawn from the worker's summary.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "controls/WaveRender.h"
#include "controls/ZuWaveform.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/AudioTestWav.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AUPlayer.h"
#include "playback/AVGetSamples.h"
#include "playback/QTAudioPlayer.h"
#include "playback/WavePeaks.h"
#include "support/IdlePlayer.h"
#include "support/WaitUntil.h"

namespace {

class TrackPlayer : public IdlePlayer {
  public:
    double GetDuration() override { return duration; }
    double GetPosition() override { return position; }
    double duration = 200, position = 0;
};

struct FakeDeck : ZuWaveform::Deck {
    double LoopIn() override { return loopIn; }
    void setLoopIn(double s) override { loopIn = s; }
    double LoopOut() override { return loopOut; }
    double Length() override { return length; }
    double LoopDuration() override { return length * loopOut; }
    void setLoopDuration(double s) override { loopOut = length > 0 ? s / length : 1; }
    double lengthSegueTime() override { return segue; }
    MyPlayer* player() override { return playerOf ? playerOf() : nullptr; }
    bool AutoSegIsOn() override { return autoSeg; }
    bool windowResizing() override { return resizing; }
    void LoopReloop() override { ++reloops; }
    void curpos_click() override { ++follows; }

    double loopIn = 0, loopOut = 1, length = 200, segue = 180;
    bool autoSeg = false, resizing = false;
    std::function<MyPlayer*()> playerOf;
    int reloops = 0, follows = 0;
};

// A view of `width` x 30 on a fake deck that it does not own.
struct View {
    explicit View(int width = 262, bool loop = false) {
        auto owned = std::make_unique<FakeDeck>();
        deck = owned.get();
        deck->playerOf = [this] { return &player; };
        view = std::make_unique<ZuWaveform>(nullptr, std::move(owned));
        view->loopView = loop;
        view->resize(width, 30);
        QObject::connect(view.get(), &ZuWaveform::ValueChanged, [this] { ++changes; });
    }
    void press(int x) { QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(x, 10)); }
    void dragTo(int x) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 10), view->mapToGlobal(QPointF(x, 10)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.get(), &move);
    }
    void release(int x, int y = 10) {
        QTest::mouseRelease(view.get(), Qt::LeftButton, {}, QPoint(x, y));
    }
    TrackPlayer player;
    FakeDeck* deck = nullptr;
    std::unique_ptr<ZuWaveform> view;
    int changes = 0;
};

TEST(ZuWaveformView, TheValueIsHeldInTheShownRange) {
    View v;
    v.deck->length = 300;
    v.view->setValue(500);
    EXPECT_DOUBLE_EQ(v.view->value(), 300);
    EXPECT_EQ(v.changes, 1);
    v.view->setValue(300);
    EXPECT_EQ(v.changes, 1);  // the same value again raises nothing
    v.view->updateValue(20);
    EXPECT_DOUBLE_EQ(v.view->value(), 20);
    EXPECT_EQ(v.changes, 1);  // the follow-up is quiet
    v.deck->autoSeg = true;   // automatic mode: up to just before the segue point
    EXPECT_DOUBLE_EQ(v.view->maximum(), 179.99);
    v.deck->length = 0;  // an empty range: no division by it
    v.deck->autoSeg = false;
    v.player.position = 5;
    EXPECT_DOUBLE_EQ(v.view->positionFraction(), 0.025);
    v.player.duration = 0;
    EXPECT_EQ(v.view->positionFraction(), 0);
}

TEST(ZuWaveformView, AClickAndADragSeek) {
    View v;
    v.deck->autoSeg = true;  // 0 .. 179.99 s over 262 pixels
    v.press(131);
    EXPECT_NEAR(v.view->value(), 179.99 / 2, 1e-9);
    EXPECT_EQ(v.changes, 1);
    v.dragTo(400);  // beyond the right edge: held there, raised each time
    EXPECT_NEAR(v.view->value(), 179.99, 1e-9);
    v.dragTo(500);
    EXPECT_NEAR(v.view->value(), 179.99, 1e-9);
    EXPECT_EQ(v.changes, 3);
    v.dragTo(500);  // the same X as the last drag step: ignored
    EXPECT_EQ(v.changes, 3);
    v.release(500);
    // A press always seeks, on the pixel of the last press or drag step too, and in another
    // view on the pixel this one was last pressed at.
    for (const int x : {500, 131, 131}) {
        v.press(x);
        v.release(x);
    }
    EXPECT_NEAR(v.view->value(), 179.99 / 2, 1e-9);
    EXPECT_EQ(v.changes, 6);
    View other;
    other.press(131);
    EXPECT_EQ(other.changes, 1);
}

TEST(ZuWaveformView, TheLoopMovesAndResizesFromItsEdges) {
    struct Case {
        const char* what;
        double loopIn, loopLength;
        int from, to;
        double in, length;
    };
    const Case cases[] = {
        {"the left edge slides the loop", 30, 10, 10, 30, 30 + 20 * 10 / 103.0, 10},
        {"slid past the end", 190, 10, 10, 2000, 199.7, 0.3},
        {"the right edge moves the end", 30, 10, 100, 60, 30, 10 - 10 / 103.0 * 40},
        {"dragged through the start", 30, 10, 100, -5, 30, 0.01},
        {"a loop at the start keeps 0.2 s", 0.05, 10, 100, -6, 0.05, 0.2},
        // The first step of a drag to where the drag before let go still moves the loop.
        {"again to where the last drag let go", 0.05, 10, 100, -6, 0.05, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        View v(103, true);
        v.deck->loopIn = c.loopIn;
        v.deck->loopOut = c.loopLength / 200;
        v.press(c.from);
        v.dragTo(c.to);
        v.release(c.to);
        EXPECT_NEAR(v.deck->loopIn, c.in, 1e-9);
        EXPECT_NEAR(v.deck->LoopDuration(), c.length, 1e-9);
        EXPECT_EQ(v.deck->reloops, 1);
        EXPECT_EQ(v.deck->follows, 1);
        EXPECT_EQ(v.changes, 0);  // moving the loop is no seek
    }
    View middle(103, true);  // between the edge zones a press seeks within the loop
    middle.deck->loopIn = 30;
    middle.deck->loopOut = 0.05;
    middle.press(51);
    EXPECT_NEAR(middle.view->value(), 30 + 51 / 103.0 * 10, 1e-9);
    EXPECT_EQ(middle.deck->reloops, 0);
}

TEST(ZuWaveformView, BracketsShowWhileHovered) {
    View v(103, true);
    v.view->show();
    QMouseEvent hover(QEvent::MouseMove, QPointF(50, 10), v.view->mapToGlobal(QPointF(50, 10)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v.view.get(), &hover);
    EXPECT_TRUE(v.view->drawInOutBrackets);
    v.press(50);
    v.release(50, 80);  // released outside: gone
    EXPECT_FALSE(v.view->drawInOutBrackets);
}

// A summary of `buckets` buckets whose samples are given by `level(bucket)` (0 .. 1).
PeakSummary summaryOf(int buckets, const std::function<double(int)>& level) {
    PeakSummary s;
    for (int b = 0; b < buckets; ++b) {
        s.lo.push_back(PeakSummary::scaled(float(-level(b))));
        s.hi.push_back(PeakSummary::scaled(float(level(b))));
    }
    s.filled = buckets;
    s.complete = true;
    return s;
}

// The rows of column x that the mask shows.
int shownRows(const QImage& mask, int x) {
    int rows = 0;
    for (int y = 0; y < mask.height(); ++y) rows += mask.pixelColor(x, y).lightness() < 128;
    return rows;
}

TEST(WaveRenderTest, TheShapeSpreadsTheRangeOverTheWidthAtItsOwnPeak) {
    // Silence in the first half, a quarter-scale signal in the second.
    const PeakSummary s = summaryOf(1000, [](int b) { return b < 500 ? 0.0 : 0.25; });
    const QImage whole = waverender::renderMask(s, 0, 1, 100, 60);
    ASSERT_EQ(whole.size(), QSize(100, 60));
    EXPECT_LE(shownRows(whole, 20), 2);   // silence: the middle line
    EXPECT_GE(shownRows(whole, 80), 58);  // scaled to its own peak: the full height
    const QImage loop = waverender::renderMask(s, 0.45, 0.55, 100, 60);  // a cut range
    EXPECT_LE(shownRows(loop, 30), 2);
    EXPECT_GE(shownRows(loop, 70), 58);
    const QImage empty = waverender::renderMask(PeakSummary{}, 0, 1, 100, 60);
    EXPECT_EQ(shownRows(empty, 50), 0);
    const QImage odd = waverender::renderMask(s, std::nan(""), -3, 10, 10);  // no crash
    EXPECT_EQ(odd.size(), QSize(10, 10));
}

TEST(WaveRenderTest, ThePlaceholderBar) {
    const QImage bar = waverender::placeholder(200, 100, 0.5, true);
    EXPECT_EQ(shownRows(bar, 50), 68);  // 16 % to 84 % of the height
    EXPECT_EQ(shownRows(bar, 150), 0);  // outMark of the width
    EXPECT_EQ(shownRows(waverender::placeholder(200, 100, 1, false), 50), 0);
}

TEST(WaveRenderTest, TheCacheKeepsTwentyOneShapesOfEachKind) {
    waverender::MaskCache cache;
    const QImage shape(4, 4, QImage::Format_Grayscale8);
    cache.store(QStringLiteral("0.1 0.05 /a"), shape);  // a loop: counted apart
    for (int i = 1; i <= 22; ++i) cache.store(QStringLiteral("0 1 /track%1").arg(i), shape);
    EXPECT_EQ(cache.fullKeys().size(), 21);
    EXPECT_EQ(cache.find(QStringLiteral("0 1 /track1")), nullptr);  // the first stored went
    EXPECT_NE(cache.find(QStringLiteral("0 1 /track2")), nullptr);
    EXPECT_NE(cache.find(QStringLiteral("0.1 0.05 /a")), nullptr);
    cache.store(QStringLiteral("0 1 /track2"), shape);  // stored again: keeps its place
    cache.store(QStringLiteral("0 1 /track23"), shape);
    EXPECT_EQ(cache.find(QStringLiteral("0 1 /track2")), nullptr);
    EXPECT_EQ(cache.loopKeys().size(), 1);
}

// A track on the engine's own player: the placeholder while the worker reads it, then its
// shape, cached under its file; a second view takes the cached shape; a file replaced on
// disk is read again.
TEST(ZuWaveformTrack, TheEnginesTrackIsDrawnFromItsSummary) {
    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    waverender::cache().clear();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("half.wav"));
    // A second of silence, then a second of a loud tone.
    ASSERT_TRUE(audiotest::writeFloatWav(file, 48000, 2, 96000, [](std::int64_t n, int) {
        return n < 48000 ? 0.0f : float(0.8 * std::sin(n * 0.05));
    }));
    auto library = std::make_unique<zuDb>();
    const std::int64_t record = library->newRecord();
    library->filepath(record, 0, file);
    zuDbMod::setZuData(std::move(library));
    {
        AUPlayer player;
        player.setOffline(true);
        player.OpenFile(QFileInfo(file), record, false);
        ASSERT_TRUE(waitUntil([&] { return !player.isLoading(); }));
        View v;
        v.deck->playerOf = [&] { return &player; };
        v.view->RenderWave(false, false);
        const int bar = shownRows(v.view->waveMask(), 400);  // the placeholder bar
        EXPECT_GT(bar, 36);
        EXPECT_LT(bar, 45);
        WavePeaks::shared().waitIdle();
        v.view->RenderWave(false, false);
        const QImage& mask = v.view->waveMask();
        ASSERT_EQ(mask.size(), QSize(524, 60));
        EXPECT_LE(shownRows(mask, 100), 2);
        EXPECT_GE(shownRows(mask, 400), 50);
        ASSERT_EQ(waverender::cache().fullKeys().size(), 1);
        EXPECT_TRUE(waverender::cache().fullKeys().first().startsWith(QStringLiteral("0 1 ")));

        View other;  // the other deck: the shape comes from the cache
        other.deck->playerOf = [&] { return &player; };
        other.view->RenderWave(false, false);
        EXPECT_EQ(other.view->waveMask(), mask);

        // The file replaced by silence: a new key, read again.
        const QString replacement = dir.filePath(QStringLiteral("silence.wav"));
        ASSERT_TRUE(audiotest::writeFloatWav(replacement, 48000, 2, 96001,
                                             [](std::int64_t, int) { return 0.0f; }));
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QFile::rename(replacement, file));
        View later;
        later.deck->playerOf = [&] { return &player; };
        later.view->RenderWave(false, false);
        WavePeaks::shared().waitIdle();
        later.view->RenderWave(false, false);
        EXPECT_LE(shownRows(later.view->waveMask(), 400), 2);
        EXPECT_EQ(waverender::cache().fullKeys().size(), 2);
    }
    zuDbMod::setZuData(nullptr);
}

// The movie player's samples as its reader fills them: each growth of the read part is drawn
// again, and only the whole read is kept in the cache.
class MoviePlayer : public QTAudioPlayer {
  public:
    std::int64_t dbRecord() override { return 1; }
    double GetDuration() override { return 1; }
    double GetPosition() override { return 0; }
};

TEST(ZuWaveformTrack, TheMoviePlayersReadIsDrawnAsItGrows) {
    waverender::cache().clear();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("movie.wav"));
    ASSERT_TRUE(audiotest::writeSine(file, 220, 0.5f, 0.1));
    auto library = std::make_unique<zuDb>();
    library->filepath(library->newRecord(), 0, file);
    zuDbMod::setZuData(std::move(library));
    {
        MoviePlayer movie;
        auto block = std::make_shared<SampleBlock>(128 * 100);
        movie.SampleData = block;
        View v;
        v.deck->length = 1;
        v.deck->playerOf = [&] { return &movie; };
        for (std::int64_t i = 0; i < 128 * 50; ++i) block->store(i, i % 2 ? 0.8f : -0.8f);
        v.view->RenderWave(false, false);
        EXPECT_GE(shownRows(v.view->waveMask(), 100), 50);  // the read half
        EXPECT_LE(shownRows(v.view->waveMask(), 400), 2);   // the rest: silence so far
        EXPECT_TRUE(waverender::cache().fullKeys().isEmpty());
        for (std::int64_t i = 128 * 50; i < 128 * 100; ++i) block->store(i, i % 2 ? 0.8f : -0.8f);
        block->complete.store(true);
        v.view->RenderWave(false, false);
        EXPECT_GE(shownRows(v.view->waveMask(), 400), 50);
        EXPECT_EQ(waverender::cache().fullKeys().size(), 1);
    }
    zuDbMod::setZuData(nullptr);
}

}  // namespace

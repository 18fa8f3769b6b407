// The preview strip: the volume law as a table (cue levels, the preview's own level, its
// route on a shared output, the knob's ends), the position knob's seek target, the tap
// tempo's series (no tempo from a lone tap, a pause, or taps of one instant), and the save
// of tapped tempos, which keeps every tapped record until it is written.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>

#include "decks/TapTempoSeries.h"
#include "mainwindow/preview/PreviewBpmSave.h"
#include "mainwindow/preview/PreviewVolumeLaw.h"

namespace {

TEST(PreviewVolumeLawTest, LevelsAndRoutes) {
    using previewvolume::Route;
    struct Case {
        const char* what;
        int knob, leftStored, rightStored, recordLevel;
        bool shared, started;
        int master, leftCue, rightCue, level;
        Route route;
    };
    const Case cases[] = {
        {"half", 128, 255, 300, 200, false, false, 128, 127, 150, 100, Route::Centre},
        {"silent", 0, 255, 255, 255, false, false, 0, 0, 0, 0, Route::Centre},
        {"top, no record", 511, 255, 255, 256, false, false, 511, 509, 509, 511, Route::Centre},
        {"top, default level", 511, 0, 0, 255, false, false, 511, 0, 0, 509, Route::Centre},
        {"unity", 256, 255, 255, 255, true, true, 256, 255, 255, 255, Route::SplitLeft},
        {"shared, stopped", 128, 255, 255, 255, true, false, 128, 127, 127, 127,
         Route::CentreOnlyShared},
        // A record far above the usual scale never takes the preview above the knob's top.
        {"loud record", 511, 255, 255, 4000, false, false, 511, 509, 509, 511, Route::Centre},
        {"negative record level", 256, 255, 255, -40, false, false, 256, 255, 255, 0,
         Route::Centre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        previewvolume::Inputs in;
        in.knob = c.knob;
        in.leftStored = c.leftStored;
        in.rightStored = c.rightStored;
        in.recordLevel = c.recordLevel;
        in.shared = c.shared;
        in.playlistStarted = c.started;
        const previewvolume::Result r = previewvolume::apply(in);
        EXPECT_EQ(r.masterCueVolume, c.master);
        EXPECT_EQ(r.leftCue, c.leftCue);
        EXPECT_EQ(r.rightCue, c.rightCue);
        EXPECT_EQ(r.previewLevel, c.level);
        EXPECT_EQ(r.route, c.route);
    }
}

TEST(PreviewVolumeLawTest, SeekHoldsBeforeTheEnd) {
    EXPECT_DOUBLE_EQ(previewvolume::seekTarget(950, 950), 9.3);  // the end: 0.2 s before it
    EXPECT_DOUBLE_EQ(previewvolume::seekTarget(345, 950), 3.45);
    EXPECT_DOUBLE_EQ(previewvolume::seekTarget(-10, 950), 0);
}

TEST(TapTempoSeriesTest, TapsGiveTheSeriesTempo) {
    TapTempoSeries series;
    // Eight taps a second apart after a long pause: no tempo from the first, 60 after.
    std::int64_t ticks = 100000;
    double us = 0;
    EXPECT_TRUE(std::isnan(series.tapAt(ticks, us)));
    for (int tap = 2; tap <= 8; ++tap) {
        ticks += 60;
        us += 1e6;
        EXPECT_NEAR(series.tapAt(ticks, us), 60.0, 1e-9) << tap;
    }
    // Half a second apart gives 120 over every span.
    TapTempoSeries half;
    for (int tap = 0; tap < 17; ++tap) {
        const double bpm = half.tapAt(1000 + tap * 30, tap * 5e5);
        if (tap > 0) {
            EXPECT_NEAR(bpm, 120.0, 1e-9) << tap;
        }
    }
    // More than 300 ticks after the last tap a new series begins.
    EXPECT_TRUE(std::isnan(series.tapAt(ticks + 301, us + 5.1e6)));
    EXPECT_EQ(series.count(), 1);
    EXPECT_NEAR(series.tapAt(ticks + 331, us + 5.6e6), 120.0, 1e-9);
}

TEST(TapTempoSeriesTest, SpansOfBeatsAndTheTrimmedMean) {
    TapTempoSeries series;
    series.tapAt(1000, 0);
    series.tapAt(1030, 0.5e6);  // 120 over one beat
    // 60 over one beat, 80 over the two beats since the first tap: all three kept.
    EXPECT_NEAR(series.tapAt(1090, 1.5e6), (120 + 60 + 80) / 3.0, 1e-9);
    // 120 over one beat, 90 over three: of 60, 80, 90, 120, 120 the fastest is left out.
    EXPECT_NEAR(series.tapAt(1120, 2.0e6), (60 + 80 + 90 + 120) / 4.0, 1e-9);
    // Two taps of one instant give no finite tempo.
    TapTempoSeries twice;
    twice.tapAt(5000, 1e6);
    EXPECT_FALSE(std::isfinite(twice.tapAt(5000, 1e6)));
}

class RecordingSave final : public PreviewBpmSave::Steps {
  public:
    QStringList steps;
    void showWait() override { steps << "wait"; }
    void writeTag(std::int64_t record) override { steps << QString("tag %1").arg(record); }
    void sortByBpm() override { steps << "sort"; }
    void markLibraryChanged() override { steps << "changed"; }
    void refreshDisplays() override { steps << "refresh"; }
    void hideWait() override { steps << "unwait"; }
    void readoutToTheme() override { steps << "colour"; }
};

TEST(PreviewBpmSaveTest, EveryTappedRecordIsWrittenOnce) {
    PreviewBpmSave save;
    RecordingSave steps;
    save.save(steps);
    EXPECT_TRUE(steps.steps.isEmpty());  // nothing tapped: nothing to save
    save.tapped(7);
    save.tapped(7);
    save.tapped(9);  // the preview moved on to another track within the 3 s
    save.tapped(0);  // no preview
    EXPECT_TRUE(save.pending());
    save.save(steps);
    EXPECT_EQ(steps.steps, QStringList({"wait", "tag 7", "tag 9", "sort", "changed", "refresh",
                                        "unwait", "colour"}));
    EXPECT_FALSE(save.pending());
}

}  // namespace

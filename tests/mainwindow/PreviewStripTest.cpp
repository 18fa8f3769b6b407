// The preview strip: the volume law as a table (cue levels, the preview's own level, its
// route on a shared output, the knob's ends), the position knob's seek target, and the save
// of tapped tempos, which keeps every tapped record until it is written.
#include <gtest/gtest.h>

#include <QStringList>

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

// The global track times as the program builds them: stored settings come back through the
// Playback page's controls into what the cueing reads, and the controls change it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include "core/SettingsIds.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "support/ProgramOpening.h"

namespace {

TEST(ProgramTrackTimes, StoredTimesReachTheCueingThroughThePlaybackPage) {
    qputenv("KELVARA_AUDIO", "null");
    // Declared before the Program, so the folder is deleted only after the Program has been
    // destroyed.
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    Program program;
    program.open();
    auto put = [](SettingsIds::Id id, const char* v) {
        encodedecode::resWrite(QString::fromLatin1(v), id, {}, true);
    };
    programopening::useDataFolder(data);
    // Stored before showMainWindow(), since the checks below expect the window to come up already
    // showing these values.
    put(SettingsIds::TrackLengthLimitOn, "1");
    put(SettingsIds::TrackLengthLimit, "03:10");
    // The start row begins unticked, so ticking it later is a real change; a QCheckBox emits
    // toggled only when its state changes.
    put(SettingsIds::GlobalCueinOn, "0");
    program.showMainWindow();
    form1* w = program.mainWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->outputs(), nullptr);
    GlobalTrackTimesRows* rows = w->outputs()->trackTimes();
    ASSERT_NE(rows, nullptr);
    // A reference, not a copy: the checks after each click read the live values without fetching
    // them again.
    const GlobalTrackTimes& times = w->startup.preferences.times;
    EXPECT_TRUE(rows->endBox()->isChecked());
    EXPECT_EQ(rows->endField()->text(), QStringLiteral("03:10"));
    EXPECT_TRUE(times.endOn);
    EXPECT_EQ(times.endTime, QStringLiteral("03:10"));

    // No start time was stored above, so 00:50 is not a value this test wrote.
    rows->startBox()->setChecked(true);
    EXPECT_TRUE(times.startOn);
    EXPECT_EQ(times.startTime, QStringLiteral("00:50"));
    // Unticking must reach both places: endOn in memory and the stored setting, which goes from 1
    // to 0.
    rows->endBox()->setChecked(false);
    EXPECT_FALSE(times.endOn);
    EXPECT_EQ(encodedecode::resRead(SettingsIds::TrackLengthLimitOn), QStringLiteral("0"));
    program.finish(0);
}

}  // namespace

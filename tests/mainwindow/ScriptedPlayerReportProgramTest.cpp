// The scripted player's warnings on the program as main() builds it: a protected track whose
// player keeps failing while it is polled puts its warning into the report window once, not
// a line for every poll.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../playback/AVEngineTestSupport.h"
#include "../playback/ScriptedPlayerSupport.h"
#include "logging/report1.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "platform/TickClock.h"
#include "support/ProgramOpening.h"

namespace {

TEST(ScriptedPlayerReportProgram, AFailingPollIsReportedOnce) {
    qputenv("KELVARA_AUDIO", "null");
    TestSettings settings;
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    Program program;
    ASSERT_NE(programopening::openAndShow(program), nullptr);

    platform::ManualTickClock clock(100000);
    UseRecordingScript script;
    script.state.alwaysErrors[QStringLiteral("getPositionQT")] =
        ScriptError{QStringLiteral("The player stopped answering"), QStringLiteral("-50"), {}};
    ASSPlayerSingleton ass;
    ass.channel = 0;
    ass.myFile[0] = QFileInfo(data.filePath(QStringLiteral("song.m4p")));
    ass.myQTDoc[0] = QStringLiteral("doc1");
    ass.playing[0] = true;
    report1::instance().logclear();
    for (int poll = 0; poll < 4; ++poll) {
        clock.advance(31);
        ass.GetPosition();
    }
    EXPECT_EQ(script.state.count(QStringLiteral("getPositionQT")), 4);
    const QString shown = report1::instance().text();
    EXPECT_EQ(shown.count(QStringLiteral("DRM Playback error: The player stopped answering")), 1)
        << shown.toStdString();
    program.finish(0);
}

}  // namespace

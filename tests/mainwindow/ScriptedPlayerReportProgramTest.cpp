// The scripted player's warnings on the program as main() builds it: a protected track whose
// player keeps failing while it is polled puts its warning into the report window once, not
// a line for every poll.
#include <gtest/gtest.h>

#include "../playback/ScriptedPlayerSupport.h"
#include "logging/report1.h"
#include "platform/TickClock.h"
#include "support/OpenedProgram.h"

namespace {

TEST(ScriptedPlayerReportProgram, AFailingPollIsReportedOnce) {
    OpenedProgram opened;
    ASSERT_NE(opened.window, nullptr);

    platform::ManualTickClock clock(100000);
    UseRecordingScript script;
    script.state.alwaysErrors[QStringLiteral("getPositionQT")] =
        ScriptError{QStringLiteral("The player stopped answering"), QStringLiteral("-50"), {}};
    ASSPlayerSingleton ass;
    ass.channel = 0;
    ass.myFile[0] = QFileInfo(opened.data.filePath(QStringLiteral("song.m4p")));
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
}

}  // namespace

// A playlist event that names a saved playlist which is missing, in the program as main()
// builds it: the playlist is reported as missing in the report window and the play log, an
// Open row leaves no playlist queued to follow, and an Insert row gives back the one that
// was queued before it.
#include <gtest/gtest.h>

#include "events/EventScheduler.h"
#include "logging/report1.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/rules/FormRules.h"
#include "support/OpenedProgram.h"
#include "support/PlayLogLines.h"
#include "support/WaitUntil.h"

namespace {

QString playLog() { return playLogWritten(); }

TEST(EventPlaylistProgram, AMissingPlaylistIsReportedAndLeavesNoneQueued) {
    OpenedProgram p;
    form1& w = *p.window;
    events::EventScheduler& scheduler = w.eventEngine().scheduler();
    QDateTime now(QDate(2026, 12, 14), QTime(10, 0, 0));
    scheduler.setClockForTesting([&] { return now; });
    const auto row = [](const QString& time, const QString& event) {
        events::EventRow r;
        r.enabled = true;
        r.time = time;
        r.event = event;
        return r;
    };
    scheduler.list().rows().push_back(
        row(QStringLiteral(":00:20 Past the hour"), QStringLiteral("Insert Playlist: Gone")));
    scheduler.list().rows().push_back(
        row(QStringLiteral(":00:40 Past the hour"), QStringLiteral("Open Playlist: Gone")));
    w.rules().setEventsEnable(true);
    w.loadnext = QStringLiteral("Evening");
    const QString missing = QStringLiteral("Error: The Playlist file \u201CGone\u201D is missing.");
    const qsizetype before = report1::instance().text().count(missing);

    for (const int second : {20, 40}) {
        now = QDateTime(QDate(2026, 12, 14), QTime(10, 0, second));
        ASSERT_TRUE(waitUntil([&] { return !w.eventEngine().passMustWait(); }, 30000))
            << "the scheduler's gates stayed shut";
        scheduler.EventsRun(events::kHeartbeatPass);
        EXPECT_EQ(report1::instance().text().count(missing) - before, second == 20 ? 1 : 2)
            << report1::instance().text().toStdString();
        EXPECT_EQ(w.loadnext, second == 20 ? QStringLiteral("Evening") : QString())
            << "an insertion gives the queued playlist back; an open leaves none";
    }
    EXPECT_TRUE(waitUntil([&] { return playLog().count(missing) == 2; }, 30000))
        << playLog().toStdString();
}

}  // namespace

// Rows of the events list on the program as main() builds it with imported MP3 tracks, each
// fired by the scheduler's pass at its minute on the scheduler's own clock: a playlist opened
// by an event, with the rules on, once its load has ended; an Insert Track row whose track the
// library lacks; an ambient playlist started by an event; and an "At Startup" row that
// switches the events on.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "../StationProgram.h"
#include "controls/ZuButton.h"
#include "events/EventScheduler.h"
#include "logging/playlog/PlayLog.h"
#include "logging/report1.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/rules/FormRules.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/Seam.h"
#include "playlists/files/PlaylistsFolder.h"
#include "support/SetClock.h"

namespace {

struct Case {
    const char* name;
    std::function<void(StationProgram&)> run;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

struct Scheduler {
    explicit Scheduler(StationProgram& s) : s(s), scheduler(s.w->eventEngine().scheduler()) {
        scheduler.setClockForTesting([this] { return now; });
    }
    // A row at 10:00 with events on, run by the pass of 10:00.
    void fireAtTen(const QString& event) {
        s.w->rules().setEventsEnable(false);
        scheduler.list().rows().push_back(
            {true, QStringLiteral("10:00"), event, {}, {}, {}, {}, {}});
        s.w->rules().setEventsEnable(true);
        now = QDateTime(now.date(), QTime(10, 0, 0));
        scheduler.EventsRun(events::kHeartbeatPass);
    }
    void heartbeat() { scheduler.EventsRun(events::kHeartbeatPass); }

    StationProgram& s;
    events::EventScheduler& scheduler;
    QDateTime now{QDate(2026, 12, 14), QTime(9, 59, 50)};
};

void writePlaylist(StationProgram& s, const QString& name, const std::vector<std::int64_t>& rows) {
    QFile file(QDir(playlistsFolder()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const std::int64_t r : rows) file.write(s.fileOf(r).toUtf8() + '\n');
}

const Case kCases[] = {
    {"AnOpenPlaylistRowLoadsItThenTheRulesCheckIt",
     [](StationProgram& s) {
         // One of the playlist's tracks may not play at this hour: the rules take it out.
         SetClock clock;
         clock.at = QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0));
         ScopedSeam<platform::TimeSource> time(&clock);
         zuDb& db = zuDbMod::zuData();
         db.restrictDaypartEnabled(s.tracks[1], 0, true);
         db.restrictDaypartStart(s.tracks[1], 0, QDateTime(clock.at.date(), QTime(2, 0)));
         db.restrictDaypartStop(s.tracks[1], 0, QDateTime(clock.at.date(), QTime(3, 0)));
         writePlaylist(s, QStringLiteral("Evening"), {s.tracks[2], s.tracks[1]});
         OpenedProgram::press(s.w->rulesToggle());
         ASSERT_TRUE(s.w->rules().RulesEnabled());
         Scheduler events(s);
         events.fireAtTen(QStringLiteral("Open Playlist: Evening"));
         // The pass waits for the load; a heartbeat after it goes on with the row.
         EXPECT_TRUE(waitUntil(
             [&] {
                 events.heartbeat();
                 return s.playlist().cueCount() == 1;
             },
             4000))
             << s.playlist().cueCount() << " rows";
         EXPECT_EQ(s.playlist().CuedRecord(1), s.tracks[2]);
         EXPECT_TRUE(s.cued(s.tracks[2]));
         s.w->rules().setEventsEnable(false);
     }},
    {"AnInsertTrackRowWhoseTrackTheLibraryLacksIsReportedAndLogged",
     [](StationProgram& s) {
         Scheduler events(s);
         events.fireAtTen(QStringLiteral("Insert Track: Nobody - Nothing"));
         const QString error = QString::fromUtf8(
             "Error: The Insert Track event could not find a match for \u201CNobody - "
             "Nothing\u201D");
         EXPECT_TRUE(report1::instance().text().contains(error))
             << report1::instance().text().toStdString();
         EXPECT_TRUE(waitUntil(
             [&] {
                 QFile log(PlayLog::instance().logFile());
                 return log.open(QIODevice::ReadOnly) && log.readAll().contains(error.toUtf8());
             },
             20000));
         s.w->rules().setEventsEnable(false);
     }},
    {"AStartAmbientRowFillsTheAmbientList",
     [](StationProgram& s) {
         writePlaylist(s, QStringLiteral("Pictures"), {s.tracks[0], s.tracks[1]});
         Scheduler events(s);
         events.fireAtTen(QStringLiteral("Start Ambient Playlist: Pictures"));
         AmbientPlaylistControl& ambient = FormAmbient::of(*s.w)->pane();
         EXPECT_TRUE(waitUntil([&] { return ambient.avList()->RowCount() == 2; }, 10000))
             << ambient.avList()->RowCount();
         s.w->rules().setEventsEnable(false);
     }},
    {"AnAtStartupRowSwitchesTheEventsOn",
     [](StationProgram& s) {
         Scheduler events(s);
         s.w->rules().setEventsEnable(false);
         events.scheduler.list().rows().push_back(
             {true, QStringLiteral("At Startup"), QStringLiteral("Rules: On"), {}, {}, {}, {}, {}});
         events.heartbeat();
         EXPECT_TRUE(s.w->rules().EventsEnable());
         s.w->rules().setEventsEnable(false);
     }},
};

class EventRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(EventRoadsProgram, Case) {
    StationProgram station;
    ASSERT_NE(station.w, nullptr);
    ASSERT_EQ(station.tracks.size(), 3u);
    for (const std::int64_t r : station.tracks) ASSERT_GT(r, 0);
    GetParam().run(station);
}

INSTANTIATE_TEST_SUITE_P(Roads, EventRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

// Rows of the events list on the program as main() builds it with imported MP3 tracks, each
// fired by the scheduler's pass at its minute on the scheduler's own clock: a playlist opened
// by an event, with the rules on, once its load has ended; an Insert Track row whose track the
// library lacks; an ambient playlist started by an event; an "At Startup" row that switches
// the events on; Insert URL rows that fetch a feed's untagged item and pre-download two items
// due at one minute from a local web server; and the break trigger's editor, opened from the
// Events page, with a port that will not open and a text it cannot keep.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUdpSocket>
#include <functional>

#include "../../network/LocalHttpServer.h"
#include "../StationProgram.h"
#include "controls/ZuButton.h"
#include "core/TR.h"
#include "events/EventScheduler.h"
#include "events/editor/EventEditorOpener.h"
#include "events/triggers/addEventInsertBreakSerial.h"
#include "events/url/EventDownloads.h"
#include "events/url/UrlEvents.h"
#include "library/events/EventRowTexts.h"
#include "logging/report1.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/rules/FormRules.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/Seam.h"
#include "playlists/files/PlaylistsFolder.h"
#include "support/MessageBoxes.h"
#include "support/PlayLogLines.h"
#include "support/SetClock.h"

namespace {

struct Case {
    const char* name;
    std::function<void(StationProgram&)> run;
    OpenedProgram::StoredSettings stored = {};
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

struct Scheduler {
    explicit Scheduler(StationProgram& s) : s(s), scheduler(s.w->eventEngine().scheduler()) {
        scheduler.setClockForTesting([this] { return now; });
    }
    // A row at 10:00 with events on, run by the pass of 10:00; `key` is the row's hidden
    // track key, as the event editor stores it.
    void fireAtTen(const QString& event, const QString& key = {}) {
        s.w->rules().setEventsEnable(false);
        scheduler.list().rows().push_back(
            {true, QStringLiteral("10:00"), event, {}, {}, {}, key, {}});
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

// An address of the local server with a login in it, which keeps its port number from
// reading as a stream's.
QString withLogin(const LocalHttpServer& server, const QString& path) {
    return server.url(path).replace(QLatin1String("http://"), QLatin1String("http://dj@"));
}

// The system's serial ports as a machine lists them whose USB adapter was pulled out: the
// name is still listed, the device is gone. Kept for the run, since the trigger window keeps
// the list until the main window closes.
const triggers::SerialPortList& unpluggedPorts() {
    static const struct final : triggers::SerialPortList {
        QStringList names() const override { return {QStringLiteral("/dev/kelvara-unplugged")}; }
    } ports;
    return ports;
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
             30000))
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
         EXPECT_TRUE(waitUntil([&] { return playLogWritten().contains(error); }, 20000));
         s.w->rules().setEventsEnable(false);
     }},
    {"AnInsertUrlRowOfAFeedTitlesItsUntaggedItemFromTheFeed",
     [](StationProgram& s) {
         LocalHttpServer server;
         if (!server.why.isEmpty()) GTEST_SKIP() << server.why.toStdString();
         ASSERT_TRUE(
             importedtracks::write(server.root.path(), {QStringLiteral("item.mp3"), 5, 660}));
         server.put(QStringLiteral("news.xml"),
                    "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>News</title>"
                    "<item><title>Morning News</title><author>Newsroom</author>"
                    "<description>The news at ten</description><enclosure url=\"" +
                        withLogin(server, QStringLiteral("item.mp3")).toUtf8() +
                        "\" type=\"audio/mpeg\" length=\"1\"/></item></channel></rss>");
         Scheduler events(s);
         events.fireAtTen(
             events::rowtext::insertUrl(withLogin(server, QStringLiteral("news.xml"))));
         zuDb& db = zuDbMod::zuData();
         std::int64_t item = 0;
         ASSERT_TRUE(waitUntil(
             [&] {
                 for (std::int64_t r = 1; r <= db.recordCount(); ++r)
                     if (db.filepath(r, 0).endsWith(QLatin1String("item.mp3"))) item = r;
                 return item > 0 && s.playlist().CuedRecord(1) == item;
             },
             20000))
             << "the item is in the library and next in the playlist";
         EXPECT_EQ(db.title(item, 0), QStringLiteral("Morning News"));
         EXPECT_EQ(db.artist(item, 0), QStringLiteral("Newsroom"));
         EXPECT_EQ(db.notes(item, 0), QStringLiteral("The news at ten"));
         s.w->rules().setEventsEnable(false);
     }},
    {"TwoItemsDueAtOneMinuteAreBothDownloadedAhead",
     [](StationProgram& s) {
         LocalHttpServer server;
         if (!server.why.isEmpty()) GTEST_SKIP() << server.why.toStdString();
         const QStringList urls{withLogin(server, QStringLiteral("first.mp3")),
                                withLogin(server, QStringLiteral("second.mp3"))};
         ASSERT_TRUE(
             importedtracks::write(server.root.path(), {QStringLiteral("first.mp3"), 5, 550}));
         ASSERT_TRUE(
             importedtracks::write(server.root.path(), {QStringLiteral("second.mp3"), 6, 770}));
         Scheduler events(s);
         s.w->rules().setEventsEnable(false);
         for (const QString& url : urls)
             events.scheduler.list().rows().push_back(
                 {true,
                  QStringLiteral("10:02"),
                  events::rowtext::withPredownload(events::rowtext::insertUrl(url), 2),
                  {},
                  {},
                  {},
                  {},
                  {}});
         events.now = QDateTime(events.now.date(), QTime(10, 0, 0));
         s.w->rules().setEventsEnable(true);
         // The pre-download's own pass, as its timer runs it, two minutes ahead of the rows.
         events.scheduler.urls().setClockForTesting([&] { return events.now; });
         events.scheduler.urls().preDownloadPass();
         events::EventDownloads& downloads = Seam<events::EventDownloads>::get();
         for (const QString& url : urls) {
             const QString file = downloads.downloadFile(url);
             ASSERT_FALSE(file.isEmpty());
             EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(file); }, 20000))
                 << url.toStdString() << " was not downloaded ahead";
         }
         s.w->rules().setEventsEnable(false);
     }},
    {"TheTriggerEditorTellsOfAPortThatWillNotOpenAndOfATextItCannotKeep",
     [](StationProgram&) {
         triggers::addEventInsertBreakSerial::setProgramPortsForTesting(&unpluggedPorts());
         MessageBoxes boxes;
         QString reported;
         bool stayedOpen = false;
         // The editor, once it stands: Send Now on the listed port, then Continue with a
         // closing brace in the awaited text, then Cancel once the notice was read (or
         // given up after a while).
         QTimer steps;
         QElapsedTimer continued;
         int step = 0;
         QObject::connect(&steps, &QTimer::timeout, [&] {
             auto* editor = qobject_cast<triggers::addEventInsertBreakSerial*>(
                 QApplication::activeModalWidget());
             if (!editor || !editor->isVisible()) return;
             if (step == 0) {
                 editor->send()->setText(QStringLiteral("GO"));
                 editor->SendNow()->click();
                 reported = report1::instance().text();
                 editor->receive()->setText(QStringLiteral("NEXT}"));
                 editor->ContinueButton()->click();
                 continued.start();
                 step = 1;
             } else if (step == 1 && (!boxes.shown.isEmpty() || continued.elapsed() > 10000)) {
                 stayedOpen = editor->isVisible();
                 editor->CancelButton()->click();
                 step = 2;
             }
         });
         steps.start(20);
         Seam<eventeditor::EventEditorOpener>::get().openEventEditor(
             TR::TRInsertBreak_SerialTrigger_(), -1);
         steps.stop();
         triggers::addEventInsertBreakSerial::setProgramPortsForTesting(nullptr);
         ASSERT_EQ(step, 2);
         EXPECT_TRUE(reported.contains(QString::fromUtf8(
             "Serial Trigger: Failed to open port \u201C/dev/kelvara-unplugged\u201D")))
             << reported.toStdString();
         ASSERT_EQ(boxes.shown.size(), 1);
         EXPECT_TRUE(boxes.shown[0].startsWith(QStringLiteral("A trigger text may not contain")))
             << boxes.shown[0].toStdString();
         EXPECT_TRUE(stayedOpen) << "the editor stays open over its notice";
     }},
    // The allowed senders name another machine only: the loopback's datagrams, sent twice to
    // a "Port Trigger" check that runs, are refused and told once in the report window.
    {"ARefusedTriggerSenderIsToldOnceInTheReportWindow",
     [](StationProgram& s) {
         triggers::NetworkTriggerInputs& inputs =
             triggers::addEventInsertBreakSerial::instance().network();
         // Ports the system gives, so that nothing else on the machine holds them.
         triggers::NetworkTriggerConfig config = inputs.config();
         config.tcpPort = config.udpPort = 0;
         inputs.setConfig(config);
         Scheduler events(s);
         s.w->rules().setEventsEnable(false);
         events.scheduler.list().rows().push_back({true,
                                                   QStringLiteral("Port Trigger: GO"),
                                                   QStringLiteral("Rules: On"),
                                                   {},
                                                   {},
                                                   {},
                                                   {},
                                                   {}});
         s.w->rules().setEventsEnable(true);
         events.heartbeat();
         ASSERT_TRUE(inputs.isOpen());
         const QString refusal = QStringLiteral(
             "UDP Trigger Port: refused what 127.0.0.1 sent: the allowed senders (setting "
             "3421) do not name it");
         for (int i = 0; i < 2; ++i) {
             QUdpSocket sender;
             ASSERT_EQ(
                 sender.writeDatagram(QByteArrayLiteral("GO"),
                                      QHostAddress(QHostAddress::LocalHost), inputs.udpPort()),
                 2);
             EXPECT_TRUE(waitUntil(
                 [&] {
                     events.heartbeat();
                     return report1::instance().text().contains(refusal);
                 },
                 30000));
         }
         // The second sender's datagram is dropped unread: its one sign, a debug line, shows
         // only in the serial console mode. Its arrival is given a moment here.
         waitUntil([] { return false; }, 300);
         events.heartbeat();
         EXPECT_EQ(report1::instance().text().count(refusal), 1)
             << report1::instance().text().toStdString();
         s.w->rules().setEventsEnable(false);
     },
     {{SettingsIds::TriggerAllowedSenders, QStringLiteral("192.0.2.7")}}},
    {"AStartAmbientRowFillsTheAmbientList",
     [](StationProgram& s) {
         writePlaylist(s, QStringLiteral("Pictures"), {s.tracks[0], s.tracks[1]});
         Scheduler events(s);
         events.fireAtTen(QStringLiteral("Start Ambient Playlist: Pictures"));
         AmbientPlaylistControl& ambient = FormAmbient::of(*s.w)->pane();
         EXPECT_TRUE(waitUntil([&] { return ambient.avList()->RowCount() == 2; }, 30000))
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
    StationProgram station(3, 30, GetParam().stored);
    ASSERT_TRUE(station.ready(3));
    GetParam().run(station);
}

INSTANTIATE_TEST_SUITE_P(Roads, EventRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

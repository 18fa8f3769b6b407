// URL events: a stream goes in at once; other items are downloaded (now, or ahead of their
// time by the pre-download pass) and arrive as "URLevents" library tracks; a download that
// fails is reported and passed over while the other events and the playlist go on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "EventsSchedulerSupport.h"
#include "core/encodedecode_state.h"
#include "events/url/EventDownloads.h"
#include "import/FileImport.h"
#include "library/MaintenanceServices.h"
#include "library/events/EventFlags.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/events/Form1EventDownloads.h"
#include "network/LocalHttpServer.h"
#include "support/WaitUntil.h"

using namespace events;
using eventstest::SchedulerWorld;

namespace {

// A file import as the program's: the file's tags read into a new record.
class FileImports final : public MaintenanceServicesDefaults {
  public:
    void scanfolder(const QFileInfo& item, bool, bool) override {
        // The result leaves this void method only through a static value, so it is cleared first.
        // An unreadable file, or a record number of 0 or less, then leaves -1 instead of the
        // number from an earlier import.
        zuDb::lastRecordImported(-1);
        const auto facts = fileimport::readTrack(item.absoluteFilePath());
        if (!facts) return;
        const auto made = fileimport::makeRecord(zuDbMod::zuData(), *facts, QString());
        if (made.record > 0) zuDb::lastRecordImported(made.record);
    }
};

// A library of its own, a downloads folder of its own, and the world's clock at 09:59:50.
struct UrlWorld : SchedulerWorld {
    // The member initialisers run before this body, so savedDownloads already holds the previous
    // folder when the setting is replaced here. The one record made here gives the track on air a
    // place in the library, which is why the tests expect an inserted item to have a number above
    // 1. The playlist starts with nothing after the playing row, so whatever appears there came
    // from an event.
    UrlWorld() {
        encodedecode::setDownloadsFolder(downloads.path());
        auto db = std::make_unique<zuDb>();
        db->title(db->newRecord(), 0, QStringLiteral("Playing"));
        zuDbMod::setZuData(std::move(db));
        playout.setRows(1, {});
    }
    // This body runs before the members are destroyed, so the folder setting is already back when
    // the temporary folder goes. Both settings are global to the program and would otherwise carry
    // over into the next test.
    ~UrlWorld() {
        zuDbMod::setZuData(nullptr);
        encodedecode::setDownloadsFolder(savedDownloads);
    }
    zuDb& db() { return zuDbMod::zuData(); }

    QTemporaryDir downloads;
    QString savedDownloads = encodedecode::DownloadsFolder();
    FileImports imports;
    // Declared after imports, so it is destroyed before the object it points to.
    ScopedSeam<MaintenanceServices> importing{&imports};
};

// The program's downloads; the test server's addresses, which carry a port, count as
// files to download rather than as live streams.
class ServerDownloads final : public EventDownloads {
  public:
    explicit ServerDownloads(Form1EventDownloads& real) : real_(real) {}
    bool isStreamingURL(const QString&) override { return false; }
    QString downloadFile(const QString& url) override { return real_.downloadFile(url); }
    void start(int slot, const QString& url, bool feed, Done done) override {
        real_.start(slot, url, feed, std::move(done));
    }
    bool running(int slot) override { return real_.running(slot); }
    QString feedTexts(const QString& url) override { return real_.feedTexts(url); }

  private:
    // Held by reference only: the wrapped downloads must outlive this object, which the fixture
    // ensures by declaring them first.
    Form1EventDownloads& real_;
};

// Downloads that the test finishes by hand.
class HandDownloads final : public EventDownloads {
  public:
    // One call of start(), kept whole so that a test can check its address and slot and later call
    // done itself.
    struct Job {
        int slot;
        QString url;
        Done done;
    };
    bool isStreamingURL(const QString& url) override { return url.contains(QLatin1String("live")); }
    QString downloadFile(const QString& url) override {
        return QDir(folder).filePath(QString(url).replace(QLatin1Char('/'), QLatin1Char('_')));
    }
    // Nothing is fetched. The slot counts as running until the test takes it out of runningSlots;
    // calling done does not free it. A second start in the same slot adds another job, while the
    // set still holds the slot once.
    void start(int slot, const QString& url, bool, Done done) override {
        jobs.push_back({slot, url, std::move(done)});
        runningSlots.insert(slot);
    }
    bool running(int slot) override { return runningSlots.contains(slot); }
    QString feedTexts(const QString&) override { return {}; }

    // Set by the test that puts a finished file in place; the others leave it empty.
    QString folder;
    std::vector<Job> jobs;
    QSet<int> runningSlots;
};

}  // namespace

// Runs the real downloads against a local HTTP server. The order of the members matters: each one
// uses those above it, and destruction in reverse order removes the installed seam before the
// downloads and the server go.
class UrlEventsServer : public ::testing::Test {
  protected:
    void SetUp() override {
        // A server that could not start gives its reason in why. The skip also returns from SetUp,
        // and the test body is then not run.
        if (!server.why.isEmpty()) GTEST_SKIP() << server.why.toStdString();
        QFile mp3(
            QStringLiteral(KELVARA_FIXTURES_DIR "/playlists/music/Band/Album/01 First Song.mp3"));
        ASSERT_TRUE(mp3.open(QIODevice::ReadOnly));
        server.put(QStringLiteral("news.mp3"), mp3.readAll());
        // Short limits let the "slow" address fail after a second or two, well inside the 30 s
        // that the tests wait.
        network::TransferLimits quick;
        quick.connectTimeoutS = 2;
        quick.stallTimeoutS = 1;
        quick.totalTimeoutS = 2;
        downloads.setLimits(quick);
    }
    LocalHttpServer server;
    Form1EventDownloads downloads;
    ServerDownloads serverDownloads{downloads};
    ScopedSeam<EventDownloads> installed{&serverDownloads};
};

TEST_F(UrlEventsServer, AnItemDueNowIsDownloadedInsertedAndStarted) {
    UrlWorld world;
    // With playback stopped, the inserted item has to start it, which the check for a single
    // "start" at the end relies on.
    world.controls.started = false;
    // Written without a scheme: "http://" goes in front; " [0]": no pre-download.
    const QString address = server.url(QStringLiteral("news.mp3")).mid(7);
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert URL: ") + address + " [0]");
    world.at(QTime(10, 0, 0));
    EXPECT_FALSE(world.scheduler.guardSet()) << "the pass does not wait for the network";
    ASSERT_TRUE(waitUntil([&] { return world.playout.list.cueCount() == 1; }, 30000))
        << world.playout.reports.join(QLatin1Char('\n')).toStdString();

    const auto record = world.playout.list.CuedRecord(1);
    ASSERT_GT(record, 1);
    // The colon before the port and the slash of the path both become "_" in the file's name. Only
    // the end is compared, as the folder in front differs from run to run.
    EXPECT_TRUE(world.db().filepath(record, 0).endsWith(
        QStringLiteral("127.0.0.1_%1_news.mp3").arg(server.port)));
    EXPECT_EQ(world.db().categories(record, 0), kUrlEventsCategory);
    EXPECT_GE(world.playout.cueNexts, 1);
    EXPECT_EQ(world.controls.done, QStringList{QStringLiteral("start")});
}

TEST_F(UrlEventsServer, FailedDownloadsAreReportedAndPassedOver) {
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"missing file", QStringLiteral("missing.mp3")},
        {"time-out", QStringLiteral("slow")},
        {"redirect to another scheme", QStringLiteral("redirect?to=ftp://127.0.0.1/news.mp3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that the rows and reports of one failure cannot satisfy
        // the checks of the next.
        UrlWorld world;
        // The address carries a user name and password so that the check below can show that the
        // password stays out of the report.
        const QString url = server.url(c.path).replace(QLatin1String("http://"),
                                                       QLatin1String("http://dj:secret@"));
        world.row(QStringLiteral("10:00"), QStringLiteral("Insert URL: ") + url);
        world.row(QStringLiteral("10:00"), QStringLiteral("Insert Break"));
        world.at(QTime(10, 0, 0));
        EXPECT_EQ(world.playout.upcoming(), (std::vector<std::int64_t>{-1})) << "the next row ran";
        // In the report window only, not in the play log.
        ASSERT_TRUE(waitUntil([&] { return !world.playout.reportOnly.isEmpty(); }, 30000));
        EXPECT_TRUE(world.playout.reportOnly.first().startsWith(
            QLatin1String("URL track download error: ")));
        EXPECT_FALSE(world.playout.reportOnly.first().contains(QLatin1String("secret")));
        EXPECT_TRUE(world.playout.reports.isEmpty())
            << world.playout.reports.join('|').toStdString();
        // Checked again now that the failure has arrived: the break, record -1, is still the only
        // row, so the failed item left nothing in the playlist.
        EXPECT_EQ(world.playout.upcoming(), (std::vector<std::int64_t>{-1}));
        EXPECT_FALSE(world.scheduler.guardSet());
        world.at(QTime(10, 1, 0));  // the events go on
    }
}

TEST(UrlEvents, AStreamGoesInAtOnceAndAnInterruptingOneSegues) {
    UrlWorld world;
    HandDownloads hand;
    ScopedSeam<EventDownloads> installed{&hand};
    world.playout.setRows(1, {1});
    // Rows count the playing track as row 1, so row 2 is the first one waiting. CuedRecord counts
    // from the playing track instead, and gives the same row for 1.
    world.playout.list.setRowMeta(2, QStringLiteral("priority"), kPriorityGlyph);
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert URL: radio.example/live"));
    world.row(QStringLiteral("10:01"), QStringLiteral("Insert URL: radio.example/live2"),
              optionsCell(EventFlag::Interrupt));
    world.at(QTime(10, 0, 0));
    const auto stream = world.playout.list.CuedRecord(2);
    ASSERT_GT(stream, 1) << "behind the waiting priority row";
    EXPECT_EQ(world.db().categories(stream, 0), kUrlEventsCategory);
    EXPECT_EQ(world.db().filepath(stream, 0), QStringLiteral("http://radio.example/live"));
    EXPECT_EQ(world.playout.segues, 0);
    EXPECT_GE(world.controls.paneRefreshes, 1);

    world.at(QTime(10, 1, 0));
    // The second stream gets a newer library record, so its number is higher than the first one's.
    // It stands in front of the priority row that the first stream had to stay behind.
    EXPECT_GT(world.playout.list.CuedRecord(1), stream) << "an interrupting stream goes next";
    EXPECT_EQ(world.playout.segues, 1);
    EXPECT_TRUE(hand.jobs.empty()) << "streams are never downloaded";
}

TEST(UrlEvents, ThePreDownloadFetchesAheadAndTheEventUsesTheFinishedCopy) {
    UrlWorld world;
    HandDownloads hand;
    hand.folder = world.downloads.path();
    ScopedSeam<EventDownloads> installed{&hand};
    world.row(QStringLiteral("10:05"), QStringLiteral("Insert URL: example.com/show.mp3 [5]"));
    world.row(QStringLiteral("10:05"), QStringLiteral("Insert URL: example.com/off.mp3 [0]"));
    world.list.rows().push_back({false,
                                 QStringLiteral("10:05"),
                                 QStringLiteral("Insert URL: example.com/no.mp3 [5]"),
                                 {},
                                 {},
                                 {},
                                 {},
                                 {}});
    UrlEvents& urls = world.scheduler.urls();

    // The clock is set directly instead of through at(), so only the pre-download pass runs and no
    // event fires.
    world.now = QDateTime(world.now.date(), QTime(9, 59, 59));
    urls.preDownloadPass();
    EXPECT_TRUE(hand.jobs.empty()) << "not yet five minutes ahead";
    // Four passes within the minute 10:00, when 10:05 is five minutes ahead. The first starts the
    // download and writes "10:00" into the row; the other three find that mark and start nothing.
    for (int second : {0, 10, 20, 50}) {
        world.now = QDateTime(world.now.date(), QTime(10, 0, second));
        urls.preDownloadPass();
    }
    ASSERT_EQ(hand.jobs.size(), 1u) << "one download a row and minute, none for a disabled row";
    EXPECT_EQ(hand.jobs[0].url, QStringLiteral("http://example.com/show.mp3"));
    EXPECT_EQ(hand.jobs[0].slot, 0);
    EXPECT_EQ(world.list.rows()[0].predownload, QStringLiteral("10:00"));
    EXPECT_EQ(world.list.rows()[2].predownload, QStringLiteral("10:00")) << "marked all the same";
    EXPECT_TRUE(world.list.rows()[1].predownload.isEmpty());
    // Five minutes ahead is now 10:06, which no longer matches 10:05, so the mark is cleared.
    world.now = QDateTime(world.now.date(), QTime(10, 1, 0));
    urls.preDownloadPass();
    EXPECT_TRUE(world.list.rows()[0].predownload.isEmpty()) << "no longer due";

    // The download finishes: the file is in place when the event fires.
    QFile::copy(
        QStringLiteral(KELVARA_FIXTURES_DIR "/playlists/music/Band/Album/01 First Song.mp3"),
        hand.downloadFile(hand.jobs[0].url));
    // The slot is freed by hand, and done is called only after the file has been copied to the
    // path that downloadFile gives for this address.
    hand.runningSlots.clear();
    hand.jobs[0].done(hand.jobs[0].url, {});
    world.at(QTime(10, 5, 0));
    ASSERT_EQ(world.playout.list.cueCount(), 1) << "the pre-downloaded item, at once";
    EXPECT_EQ(world.db().categories(world.playout.list.CuedRecord(1), 0), kUrlEventsCategory);
    ASSERT_EQ(hand.jobs.size(), 2u) << "the row without pre-download downloads now";
    EXPECT_EQ(hand.jobs[1].slot, UrlEvents::kInsertSlot);
}

TEST(UrlEvents, ThePoolTakesTheSlotAfterTheHighestRunningDownload) {
    UrlWorld world;
    HandDownloads hand;
    ScopedSeam<EventDownloads> installed{&hand};
    world.now = QDateTime(world.now.date(), QTime(10, 0, 0));
    for (int i = 0; i < 6; ++i)
        world.row(QStringLiteral("10:05"),
                  QStringLiteral("Insert URL: example.com/%1.mp3 [5]").arg(i));
    // Slots 0 and 1 are free but are not taken, since the choice goes by the highest running slot
    // and not by the first free one.
    hand.runningSlots = {2};
    world.scheduler.urls().preDownloadPass();
    std::vector<int> taken;
    for (const auto& job : hand.jobs) taken.push_back(job.slot);
    // After slot 2: 3; after 3: 4; with 3 running, 4 again (its download replaced).
    EXPECT_EQ(taken, (std::vector<int>{3, 4, 4, 4, 4, 4}));
}

TEST(UrlEvents, TheClockFormsOfThePreDownload) {
    const QDateTime tenPm(QDate(2026, 12, 14), QTime(22, 0, 30));  // a Monday
    // The moment is compared as given, with no lead time applied: "22:00" is due at 22:00:30, as
    // seconds do not count. ":60" is due at minute 0, like ":00". The intervals agree with
    // counting minutes from midnight: 22:00 is minute 1320, which 20 divides and 7 does not (1320
    // = 7 * 188 + 4). The last two forms name no clock time, so they are not due.
    const struct {
        const char* cell;
        QDateTime moment;
        bool due;
    } cases[] = {
        {"10:00 PM", tenPm, true},
        {"22:00", tenPm, true},
        {"22:01", tenPm, false},
        {"22:00, Mon/Wed", tenPm, true},
        {"22:00, Tue", tenPm, false},
        {"22:00, 2026-12-14", tenPm, true},
        {"22:00, 2026-12-15", tenPm, false},
        {":00 Past the hour", tenPm, true},
        {":60 Past the hour", tenPm, true},
        {":05 Past the hour", tenPm, false},
        {"Every 20 min.", tenPm, true},
        {"Every 7 min.", tenPm, false},
        {"At Startup", tenPm, false},
        {"When Playlist ends", tenPm, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlEvents::dueAt(QString::fromUtf8(c.cell), c.moment), c.due) << c.cell;
}

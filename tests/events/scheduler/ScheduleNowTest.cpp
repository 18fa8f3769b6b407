// Schedule Now end to end on the program's playlist loads: the schedule written to the
// temporary schedule (or its saved file loaded by name), its category rows drawn by the
// library's rotations into the on-air playlist, the loop reading it again with fresh draws
// and no track repeated before its category has gone round, autoload naming the next
// playlist, and the temporary file kept only while the schedule loops.
#include <gtest/gtest.h>

#include <QHash>

#include "SchedulerTestSupport.h"
#include "controls/ZuListModel.h"
#include "events/scheduler/ScheduleListModel.h"
#include "events/scheduler/SchedulerListViews.h"
#include "events/scheduler/SchedulerPage.h"
#include "library/LibrarySeamDoubles.h"
#include "library/playlistfile/PlaylistNames.h"
#include "playlists/files/PlaylistLoadRunner.h"
#include "support/WaitUntil.h"

namespace {

using schedulertest::Index;

struct ScheduleRunRecords : ZuListLibrary {
    Index recordCount() const override { return 1000; }
};

// The on-air playlist and the main window's loadnext.
struct ScheduleRunWindow : PlaylistLoadWindow {
    ScheduleRunRecords records;
    ZuListModel list;
    QString loadnext;
    QStringList reports;
    ScheduleRunWindow() {
        list.library = &records;
        list.isPlaylist = true;
    }
    ZuListModel* playlist() override { return &list; }
    void setPlaylistName(const QString&) override {}
    void setLoadnext(const QString& name) override { loadnext = name; }
    void shuffle() override {}
    void cueNext() override {}
    void showPlaylistScrollBar() override {}
    void flashLoadedPlaylist() override {}
    void hideImportWindows() override {}
    bool hasRequest(Index) override { return false; }
    void addRequest(Index) override {}
    void clearRequests() override {}
    void showRequests() override {}
    bool startingUp() override { return false; }
    void showWait() override {}
    void waitProgress(const QString&) override {}
    void previewProgress(const QString&) override {}
    void hideWait() override {}
    void redrawLibraryList() override {}
    void showReport(const QString& text) override { reports << text; }
    void reportLine(const QString& text) override { reports << text; }
    void playLogLine(const QString&) override {}
};

// Category rows draw through the library's rotations.
struct ScheduleRunLibrary : PlaylistLoadLibrary {
    explicit ScheduleRunLibrary(zuDb& library) : db(library) {}
    Index recordCount() override { return db.recordCount(); }
    Index pickFromCategory(const QString& name) override { return db.shoeboxGetNextRecord(name); }
    void fillCreatedRecord(Index, const zuMetadataItem&) override {}
    void fileStreamRecord(Index) override {}
    void setRequestHilite(Index, bool) override {}
    void libraryGrew() override {}
    QString importCategories() override { return {}; }
    void setImportCategories(const QString&) override {}
    zuDb& db;
};

// Track lines resolve by their unique IDs.
struct ScheduleRunResolver : PlaylistEntryResolver {
    QHash<QString, Index> byId;
    std::int64_t resolve(const QString&, const QString&, const QString& uniqueID) override {
        return byId.value(uniqueID, -1);
    }
};

class ScheduleNowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (Index r = 1; r <= library.db->recordCount(); ++r)
            resolver->byId.insert(library.db->UniqueID(r, 0), r);
        host.onLoad = [this](const QString& name) { playOut(name); };
        page.scheduleCatRefresh();
    }
    // The main window names the playlist and loads it with the list cleared.
    void playOut(const QString& name) {
        window.loadnext = name;
        PlaylistLoadOptions options;
        options.clearList = true;
        ASSERT_TRUE(runner.loadNamed(name, options)) << window.reports.join('\n').toStdString();
        ASSERT_TRUE(waitUntil([&] { return !runner.busy(); }));
    }
    std::vector<Index> playlistRows() const {
        std::vector<Index> rows;
        for (int r = 1; r <= window.list.listCount; ++r) rows.push_back(window.list.recordAt(r));
        return rows;
    }
    void buildSchedule() {
        for (const char* name : {"Pop", "Rock", "Pop"})
            page.rows().insert(page.rows().count(), ScheduleRow::category(name, "0:00"));
        host.trackChoice = library.rock[2];
        page.schedule()->clearSelection();
        page.AddTrack_Action();
        page.schedule()->clearSelection();
        page.AddBreak_Action();
    }
    QString temporary() const {
        return host.file(QLatin1String(PlaylistNames::kTemporarySchedule));
    }

    schedulertest::SchedulerLibrary library;
    schedulertest::SchedulerHostDouble host{library.db};
    SchedulerPage page{host};
    ScheduleRunWindow window;
    ScheduleRunLibrary loadLibrary{*library.db};
    std::shared_ptr<ScheduleRunResolver> resolver = std::make_shared<ScheduleRunResolver>();
    PlaylistLoadRunner runner{window, loadLibrary, resolver, host.folder()};
};

TEST_F(ScheduleNowTest, LoopDrawsAfreshEachPassAndKeepsTheTemporarySchedule) {
    buildSchedule();
    const auto& pop = library.pop;
    const auto& rock = library.rock;
    page.ScheduleNow_Action();
    EXPECT_EQ(host.loads, QStringList{".tempfile"});
    EXPECT_TRUE(QFileInfo::exists(temporary()));
    EXPECT_EQ(playlistRows(), (std::vector<Index>{pop[0], rock[0], pop[1], rock[2], -1}));
    EXPECT_EQ(window.loadnext, ".tempfile");  // the loop reads the same file again
    EXPECT_TRUE(page.isDirty());              // Schedule Now saves nothing
    EXPECT_TRUE(page.scheduleTitle().isEmpty());

    // The playlist runs out twice: each pass draws on through the rotations, so no track
    // comes back before every track of its category has played.
    std::vector<Index> popDraws = {playlistRows()[0], playlistRows()[2]};
    std::vector<Index> rockDraws = {playlistRows()[1]};
    for (int pass = 0; pass < 2; ++pass) {
        playOut(window.loadnext);
        const std::vector<Index> rows = playlistRows();
        ASSERT_EQ(rows.size(), 5u);
        popDraws.push_back(rows[0]);
        popDraws.push_back(rows[2]);
        rockDraws.push_back(rows[1]);
        EXPECT_EQ(rows[3], rock[2]);
        EXPECT_EQ(rows[4], -1);
    }
    EXPECT_EQ(popDraws, pop);
    EXPECT_EQ(rockDraws, rock);
}

// The draws follow the library's clock: a track held back until its dates is passed over,
// and drawn again once the clock reaches them.
TEST_F(ScheduleNowTest, RestrictedTracksWaitForTheirDays) {
    HostDouble clock;
    QDateTime now(QDate(2026, 12, 19), QTime(9, 0));
    clock.clock = [&] { return now; };
    library.db->allowNow = nullptr;  // the real date test
    const Index held = library.pop[1];
    library.db->restrictDateEnabled(held, 0, true);
    library.db->restrictDateStart(held, 0, QDateTime(QDate(2026, 12, 24), QTime(0, 0)));
    library.db->restrictDateStop(held, 0, QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
    page.rows().insert(0, ScheduleRow::category("Pop", "0:00"));
    page.rows().insert(1, ScheduleRow::category("Pop", "0:00"));
    page.ScheduleNow_Action();
    std::vector<Index> drawn = playlistRows();
    for (int pass = 0; pass < 2; ++pass) {
        playOut(window.loadnext);
        for (Index r : playlistRows()) drawn.push_back(r);
    }
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), held), 0);
    EXPECT_EQ(drawn.size(), 6u);

    now = QDateTime(QDate(2026, 12, 25), QTime(9, 0));
    drawn.clear();
    for (int pass = 0; pass < 3; ++pass) {
        playOut(window.loadnext);
        for (Index r : playlistRows()) drawn.push_back(r);
    }
    EXPECT_GE(std::count(drawn.begin(), drawn.end(), held), 1);
}

TEST_F(ScheduleNowTest, WithoutLoopTheTemporaryScheduleGoes) {
    buildSchedule();
    page.LoopPlaylist_Action(false);
    page.ScheduleNow_Action();
    EXPECT_EQ(playlistRows().size(), 5u);
    EXPECT_FALSE(QFileInfo::exists(temporary()));
    EXPECT_TRUE(window.loadnext.isEmpty());  // nothing follows
}

TEST_F(ScheduleNowTest, AutoloadNamesTheNextPlaylist) {
    host.touch("Evening Show");
    buildSchedule();
    host.chosen.push_back(host.file("Evening Show"));
    page.LoopPlaylist_Action(false);
    page.autoloadenable_Action(true);
    page.ScheduleNow_Action();
    EXPECT_EQ(window.loadnext, "Evening Show");
    EXPECT_FALSE(QFileInfo::exists(temporary()));
}

TEST_F(ScheduleNowTest, SavedScheduleLoadsByItsName) {
    buildSchedule();
    host.saveTargets.push_back(host.file("Morning"));
    page.saveSchedule_Action();
    ASSERT_FALSE(page.isDirty());
    page.ScheduleNow_Action();
    EXPECT_EQ(host.loads, QStringList{"Morning"});
    EXPECT_FALSE(QFileInfo::exists(temporary()));
    EXPECT_EQ(window.loadnext, "Morning");  // the loop loads the saved file again
    EXPECT_EQ(playlistRows().size(), 5u);
}

TEST_F(ScheduleNowTest, NoDataFolderOrNoPlaceForTheFile) {
    buildSchedule();
    const QString folder = host.folder();
    QDir(folder).removeRecursively();
    QFile blocker(folder);  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    page.ScheduleNow_Action();
    EXPECT_EQ(host.messages, QStringList{"An error occurred creating temporary schedule file."});
    EXPECT_TRUE(host.loads.isEmpty());
}

}  // namespace

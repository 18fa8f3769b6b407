// Playlist loads end to end on doubles: the placement modes on the on-air playlist (replace,
// insert before the upcoming rows, append) with flagged rows, the directives, the requests
// and preview destinations, batches in entry order, cancel with generations, queued loads,
// a failing job, and the report of skipped entries.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "PlaylistLoadFakes.h"
#include "platform/TickClock.h"
#include "playlists/files/PlaylistLoadRunner.h"
#include "playlists/files/PlaylistPlacement.h"
#include "support/WaitUntil.h"

namespace {

using Index = std::int64_t;

class PlaylistLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QFile next(folder.filePath("Next:Show"));
        ASSERT_TRUE(next.open(QIODevice::WriteOnly));
    }
    // The on-air playlist: played rows 1 and 2, then 3, 4 (flagged) and 5 waiting.
    void fillPlaylist() {
        for (Index r : {1, 2, 3, 4, 5}) window.list.addRow(r, false);
        window.list.cueOffset = 2;
        window.list.setRowMeta(4, QStringLiteral("priority"), priorityFlag());
    }
    void loadAndWait(PlaylistLoadOptions options, const QStringList& titles,
                     const QString& name = QStringLiteral("Show")) {
        runner.load({options, name, playlistLoadItems(titles)});
        ASSERT_TRUE(waitUntil([&] { return !runner.busy(); }));
    }

    QTemporaryDir folder;
    std::shared_ptr<PlaylistLoadResolverDouble> resolver =
        std::make_shared<PlaylistLoadResolverDouble>();
    PlaylistLoadWindowDouble window;
    PlaylistLoadLibraryDouble library;
    PlaylistLoadRunner runner{window, library, resolver, folder.path()};
};

struct PlacementCase {
    const char* name;
    bool clearList, insertAtTop;
    std::vector<Index> rows;
    int cueOffset;
    int selected;  // position from the cue point after the load (0: none)
};

TEST_F(PlaylistLoadTest, PlacementModes) {
    const PlacementCase cases[] = {
        // Appending leaves the flagged row where it is, once; the last row that waited
        // before the load stays current.
        {"append", false, false, {1, 2, 3, 4, 5, 10, 11}, 2, 3},
        // The flagged row goes first, then the loaded rows, then the rows that waited.
        {"insert before upcoming", false, true, {1, 2, 4, 10, 11, 3, 5}, 2, 2},
        // Replacing keeps only the flagged row, at the top.
        {"replace", true, false, {4, 10, 11}, 0, 0},
        {"replace and insert", true, true, {4, 10, 11}, 0, 2},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        window.list.deleteAllRows(false);
        fillPlaylist();
        window.cueNexts = 0;
        window.flashes = 0;
        window.importWindowsHidden = 0;
        window.scrollBarShows = window.libraryRedraws = 0;
        PlaylistLoadOptions o;
        o.clearList = c.clearList;
        o.insertAtTop = c.insertAtTop;
        loadAndWait(o, {"r10", "r11"});
        EXPECT_EQ(playlistLoadRows(window.list), c.rows);
        EXPECT_EQ(window.list.cueOffset, c.cueOffset);
        EXPECT_EQ(window.list.listIndex(), c.selected);
        EXPECT_EQ(window.cueNexts, 1);
        EXPECT_EQ(window.flashes, 1) << "the load's blink";
        EXPECT_EQ(window.importWindowsHidden, 1);
        // The placed rows come with the playlist's scroll bar; the library's list is redrawn.
        EXPECT_EQ(window.scrollBarShows, 1);
        EXPECT_EQ(window.libraryRedraws, 1);
        EXPECT_EQ(library.categories, "New Music");  // held during the load, then back
    }
    EXPECT_EQ(window.playLog.front(), "Opened Playlist: Show");
    EXPECT_EQ(window.playLog[1], "Inserted Playlist: Show");
}

TEST_F(PlaylistLoadTest, DirectivesOnThePlaylist) {
    library.picks["Jazz"] = 20;
    PlaylistLoadOptions o;
    o.clearList = true;
    o.useMetaKey = "source";
    o.useMetaValue = "scheduler";
    loadAndWait(
        o, {":filename Morning/Drive", ":cat Jazz", ":cat Nothing", ":break", ":marker Top of hour",
            "r7", ":load Next/Show", ":cueoffset 99", "missing song"});
    EXPECT_EQ(playlistLoadRows(window.list), (std::vector<Index>{20, -1, -3, 7}));
    EXPECT_EQ(window.list.rowMeta(1, "category"), "Jazz");
    EXPECT_EQ(window.list.rowMeta(1, "source"), "scheduler");
    EXPECT_EQ(window.list.rowMeta(4, "source"), "scheduler");
    EXPECT_EQ(window.list.rowMetaRaw[3], "Top of hour");
    EXPECT_EQ(window.loadnext, "Next/Show");
    EXPECT_EQ(window.paneName, "Morning/Drive");
    EXPECT_EQ(window.list.cueOffset, 4);  // held to the rows there are
    EXPECT_EQ(window.cueNexts, 0);        // nothing waits after the cue point
    ASSERT_EQ(window.reports.size(), 1);
    EXPECT_TRUE(
        window.reports[0].endsWith("has 1 missing track that was skipped:\r\rmissing "
                                   "song / "));
}

TEST_F(PlaylistLoadTest, LoadNamesStayInsideThePlaylistsFolder) {
    for (const char* name : {":load ../Next:Show", ":load /etc/passwd", ":load No Such", ":loop"}) {
        SCOPED_TRACE(name);
        PlaylistLoadOptions o;
        o.clearList = true;
        window.loadnext.clear();
        loadAndWait(o, {name}, "Current");
        EXPECT_EQ(window.loadnext, "Current");  // the playlist itself repeats
    }
}

TEST_F(PlaylistLoadTest, RequestsPreviewAndCreatedRecords) {
    window.requests = {7};
    PlaylistLoadOptions o;
    o.destination = PlaylistDestination::toRequests;
    resolver->hold({});
    resolver->release();
    library.count = 50;
    loadAndWait(o, {"r7", "r8", "r60", "r8"});
    EXPECT_EQ(window.requests, (std::vector<Index>{7, 8, 60}));
    EXPECT_EQ(library.hilited, (std::set<Index>{8, 60}));
    EXPECT_EQ(library.filled, (std::vector<Index>{60}));  // only the record the load created
    EXPECT_EQ(window.requestShows, 1);

    o.destination = PlaylistDestination::toPreview;
    o.clearList = true;
    loadAndWait(
        o, {"r3", ":break", ":marker M", ":cat Pop", ":load Next/Show", ":cueoffset 2", "gone"});
    EXPECT_EQ(runner.preview().records, (std::vector<Index>{3, -1, -3, -4, -5}));
    EXPECT_EQ(runner.preview().texts, (std::vector<QString>{"", "", "M", "Pop", "Next/Show"}));
    EXPECT_TRUE(runner.preview().report.contains("gone / "));
    EXPECT_TRUE(window.reports.isEmpty());  // a preview's report stays with the preview
}

// An entry naming a stream the library has keeps that record as it is and files it under the
// stream category (when it has none); a record the load made is filled from its entry.
TEST_F(PlaylistLoadTest, AStreamRecordTheLibraryHadIsFiledNotMadeAnew) {
    library.count = 50;
    std::vector<zuMetadataItem> items = playlistLoadItems({"r7", "r8", "r9", "r10", "r60"});
    items[0].path = QStringLiteral("http://radio.example/live");
    items[1].path = QStringLiteral("icy://radio.example:8000/");
    items[2].path = QStringLiteral("file:///music/r9.mp3");
    items[3].path = QStringLiteral("/music/a://b.mp3");  // "://" too far in: a file
    items[4].path = QStringLiteral("https://radio.example/new");
    PlaylistLoadOptions o;
    o.clearList = true;
    runner.load({o, QStringLiteral("Streams"), items});
    ASSERT_TRUE(waitUntil([&] { return !runner.busy(); }));
    EXPECT_EQ(playlistLoadRows(window.list), (std::vector<Index>{7, 8, 9, 10, 60}));
    EXPECT_EQ(library.filed, (std::vector<Index>{7, 8}));
    EXPECT_EQ(library.filled, (std::vector<Index>{60}));
}

// Progress shows once more than a second has passed since the load began or since it last
// showed: in the wait window for the requests and the ambient playlist, beside the left
// pane's wheel for a preview. Never for the playlist, whose rows show as they come, and never
// while the program starts.
TEST_F(PlaylistLoadTest, ProgressShowsAfterASecondButNotForThePlaylistNorAtStartUp) {
    platform::ManualTickClock clock;
    using D = PlaylistDestination;
    struct Case {
        D destination;
        bool startingUp;
        QStringList wait, preview;
    };
    const Case cases[] = {
        {D::toRequests, false, {"100%"}, {}}, {D::toAmbient, false, {"100%"}, {}},
        {D::toPreview, false, {}, {" 100%"}}, {D::toPlaylist, false, {}, {}},
        {D::toRequests, true, {}, {}},        {D::toPreview, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.destination));
        SCOPED_TRACE(c.startingUp);
        for (const bool secondPassed : {false, true}) {
            window.starting = c.startingUp;
            window.progress.clear();
            window.previewLabels.clear();
            resolver->hold("r2");
            PlaylistLoadOptions o;
            o.destination = c.destination;
            runner.load({o, QStringLiteral("Show"), playlistLoadItems({"r1", "r2"})});
            ASSERT_TRUE(waitUntil([&] { return resolver->isHeld(); }));
            // The rows handed over before the held entry arrive before the time passes.
            QCoreApplication::processEvents();
            if (secondPassed) clock.advance(61);
            resolver->release();
            ASSERT_TRUE(waitUntil([&] { return !runner.busy(); }));
            window.progress.removeAll(QString());  // the end's clearing
            EXPECT_EQ(window.progress, secondPassed ? c.wait : QStringList());
            EXPECT_EQ(window.previewLabels, secondPassed ? c.preview : QStringList());
        }
    }
}

TEST(PlaylistLoadProgressTest, TextsOfTheProgress) {
    EXPECT_EQ(loadProgressText(1, 3), "33%");
    EXPECT_EQ(loadProgressText(2, 3), "67%");
    EXPECT_EQ(loadProgressText(3, 3), "100%");
    const std::pair<const char*, const char*> labels[] = {
        {"0%", " "}, {"1%", " 1%"}, {"37%", " 37%"}, {"100%", " 100%"}, {"%", " "}, {"", " "}};
    for (const auto& [progress, label] : labels)
        EXPECT_EQ(previewProgressLabel(QString::fromLatin1(progress)), QString::fromLatin1(label))
            << progress;
}

TEST_F(PlaylistLoadTest, JobHandsRowsOverInBatchesInEntryOrder) {
    struct Sink : PlaylistLoadSink {
        std::vector<size_t> sizes;
        std::vector<Index> records;
        std::optional<PlaylistLoadEnd> end;
        std::uint64_t generation = 0;
        void loadRows(std::uint64_t g, std::vector<PlaylistLoadRow> rows, int, int) override {
            generation = g;
            sizes.push_back(rows.size());
            for (const auto& r : rows) records.push_back(r.record);
        }
        void loadEnded(std::uint64_t, PlaylistLoadEnd e) override { end = std::move(e); }
    } sink;
    PlaylistLoadJob job(sink, resolver);
    const int n = 2 * PlaylistLoadJob::kBatchRows + 100;
    QStringList titles;
    for (int i = 1; i <= n; ++i) titles << QStringLiteral("r%1").arg(i);
    titles << "cloud track";
    std::vector<zuMetadataItem> items = playlistLoadItems(titles);
    items.back().path = "cloud";
    job.start(7, {{}, "Big", std::move(items)}, folder.path());
    ASSERT_TRUE(waitUntil([&] { return sink.end.has_value(); }));
    EXPECT_EQ(sink.generation, 7u);
    EXPECT_GE(sink.sizes.size(), 3u);
    for (size_t s : sink.sizes) EXPECT_LE(s, size_t(PlaylistLoadJob::kBatchRows));
    ASSERT_EQ(sink.records.size(), size_t(n));
    for (size_t i = 0; i < size_t(n); ++i) ASSERT_EQ(sink.records[i], Index(i + 1));
    EXPECT_EQ(sink.end->badCloud, QStringList{"cloud track / "});
    EXPECT_EQ(resolver->calls, n);  // the cloud track never reaches the resolver
}

// Every entry is looked up (on several threads) before the first row goes; the entries the
// look-ups left are resolved, and the rows keep the entries' order.
TEST_F(PlaylistLoadTest, JobLooksEntriesUpBeforeItHandsRowsOver) {
    struct Sink : PlaylistLoadSink {
        PlaylistLoadResolverDouble* resolver = nullptr;
        std::vector<Index> records;
        int lookUpsAtFirstRows = -1, counted = -1;
        bool ended = false;
        void loadRows(std::uint64_t, std::vector<PlaylistLoadRow> rows, int, int) override {
            if (lookUpsAtFirstRows < 0) lookUpsAtFirstRows = resolver->lookUps;
            for (const auto& r : rows) records.push_back(r.record);
        }
        void loadCounted(std::uint64_t, int entries) override { counted = entries; }
        void loadEnded(std::uint64_t, PlaylistLoadEnd) override { ended = true; }
    } sink;
    sink.resolver = resolver.get();
    resolver->looksUp = true;
    PlaylistLoadJob job(sink, resolver);
    const int n = 3000;
    QStringList titles;
    for (int i = 1; i <= n; ++i) titles << QStringLiteral("r%1").arg(i);
    job.start(1, {{}, "Big", playlistLoadItems(titles)}, folder.path());
    ASSERT_TRUE(waitUntil([&] { return sink.ended; }));
    EXPECT_EQ(sink.counted, n);
    EXPECT_EQ(sink.lookUpsAtFirstRows, n);
    EXPECT_EQ(resolver->calls, n / 2);  // only the odd ones
    ASSERT_EQ(sink.records.size(), size_t(n));
    for (size_t i = 0; i < size_t(n); ++i) ASSERT_EQ(sink.records[i], Index(i + 1));
}

// A saved playlist is read on the job's threads in chunks: its rows, the entries it counted
// (the selection after an insert counts them) and its skipped entries are those of the same
// entries handed over whole.
TEST_F(PlaylistLoadTest, ASavedPlaylistReadInChunksLoadsLikeItsEntries) {
    resolver->looksUp = true;
    QByteArray bytes = "Name\tArtist\n";
    QStringList titles;
    for (int i = 10; i < 4010; ++i) {
        const QString title =
            i % 1000 == 0 ? QStringLiteral("gone %1").arg(i) : QStringLiteral("r%1").arg(i);
        titles << title;
        bytes += (title + "\tBand\n").toUtf8();
        if (i % 700 == 0) bytes += ":break\n";
    }
    QFile file(folder.filePath("Long Show"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    PlaylistLoadOptions o;
    o.insertAtTop = true;
    fillPlaylist();
    ASSERT_TRUE(runner.loadNamed("Long Show", o));
    ASSERT_TRUE(waitUntil([&] { return !runner.busy(); }));
    std::vector<Index> expected{1, 2, 4};
    for (int i = 10; i < 4010; ++i) {
        if (i % 1000 != 0) expected.push_back(i);
        if (i % 700 == 0) expected.push_back(-1);
    }
    const int loaded = int(expected.size()) - 3;
    expected.insert(expected.end(), {3, 5});
    EXPECT_EQ(playlistLoadRows(window.list), expected);
    // Entries less skipped ones plus the flagged row, less one: counted from the file.
    EXPECT_EQ(window.list.listIndex(), loaded);
    ASSERT_EQ(window.reports.size(), 1);
    EXPECT_TRUE(window.reports[0].contains("has 4 missing tracks"));
}

// The job waits for each batch to be placed before it resolves on: the main thread never
// finds a pile of batches, and its library writes never queue behind the job's reads.
TEST_F(PlaylistLoadTest, JobResolvesNoFurtherUntilItsBatchIsPlaced) {
    struct Sink : PlaylistLoadSink {
        PlaylistLoadResolverDouble* resolver = nullptr;
        size_t rows = 0;
        std::vector<std::pair<size_t, int>> delivered;  // rows so far, resolves so far
        bool ended = false;
        void loadRows(std::uint64_t, std::vector<PlaylistLoadRow> batch, int, int) override {
            rows += batch.size();
            // The job would go on at once if it did not wait: give it the time to.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::lock_guard lock(resolver->m);
            delivered.emplace_back(rows, resolver->calls);
        }
        void loadEnded(std::uint64_t, PlaylistLoadEnd) override { ended = true; }
    } sink;
    sink.resolver = resolver.get();
    PlaylistLoadJob job(sink, resolver);
    QStringList titles;
    for (int i = 1; i <= 3 * PlaylistLoadJob::kBatchRows; ++i)
        titles << QStringLiteral("r%1").arg(i);
    job.start(1, {{}, "Big", playlistLoadItems(titles)}, folder.path());
    ASSERT_TRUE(waitUntil([&] { return sink.ended; }));
    ASSERT_GE(sink.delivered.size(), 3u);
    for (const auto& [rows, resolves] : sink.delivered) EXPECT_EQ(size_t(resolves), rows);
}

// Cancel in the import progress window: the load imports nothing more, hides that window
// once when it sees the cancel, and still loads every entry it finds. (Every placement also
// puts the window away at its end.)
TEST_F(PlaylistLoadTest, ImportCancelEndsTheLoadsImportsNotTheLoad) {
    QStringList titles;
    for (int i = 1; i <= 3 * PlaylistLoadJob::kBatchRows; ++i)
        titles << QStringLiteral("r%1").arg(i);
    loadAndWait({}, titles);
    EXPECT_EQ(resolver->callsWithoutImport, 0);
    EXPECT_EQ(window.importProgressHidden, 1) << "the placement's";

    window.list.deleteAllRows(false);
    resolver->calls = 0;
    window.importCancel = true;
    loadAndWait({}, titles);
    EXPECT_EQ(window.importProgressHidden, 3) << "the cancel's once, then the placement's";
    EXPECT_EQ(resolver->calls + resolver->callsWithoutImport, titles.size());
    EXPECT_GE(resolver->callsWithoutImport, 2 * PlaylistLoadJob::kBatchRows);
    EXPECT_EQ(window.list.listCount, titles.size());
}

TEST_F(PlaylistLoadTest, CancelRestoresTheRowsAndDropsTheRunsLateRows) {
    fillPlaylist();
    resolver->hold("r11");
    PlaylistLoadOptions o;
    o.insertAtTop = true;
    runner.load({o, "Show", playlistLoadItems({"r10", "r11", "r12"})});
    ASSERT_TRUE(waitUntil([&] { return resolver->isHeld(); }));
    runner.load({{}, "Second", playlistLoadItems({"r30"})});  // appends
    EXPECT_EQ(runner.queued(), 1);  // a new load waits; the running one is not killed
    resolver->hold("r30");          // keep the second run from finishing under the test
    runner.cancel();
    EXPECT_EQ(runner.lastEnd().outcome, PlaylistLoadEnd::Outcome::Cancelled);
    // The rows set aside are back at once; the second load has started after them.
    EXPECT_EQ(playlistLoadRows(window.list), (std::vector<Index>{1, 2, 4, 3, 5}));
    EXPECT_GE(window.waitHidden, 1);
    runner.cancel();
    resolver->release();
    runner.settle();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Neither run's late rows reached the list.
    EXPECT_EQ(playlistLoadRows(window.list), (std::vector<Index>{1, 2, 4, 3, 5}));
    EXPECT_FALSE(runner.busy());
}

// A resolve that fails, or a look-up on another thread that does, fails the run.
TEST_F(PlaylistLoadTest, AFailingJobStillPutsTheRowsBack) {
    for (const bool looksUp : {false, true}) {
        SCOPED_TRACE(looksUp);
        window.list.deleteAllRows(false);
        fillPlaylist();
        resolver->failAt = "r11";
        resolver->looksUp = looksUp;
        PlaylistLoadOptions o;
        o.insertAtTop = true;
        loadAndWait(o, {"r10", "r11", "r12"});
        EXPECT_EQ(runner.lastEnd().outcome, PlaylistLoadEnd::Outcome::Failed);
        const std::vector<Index> rows =
            looksUp ? std::vector<Index>{1, 2, 4, 3, 5} : std::vector<Index>{1, 2, 4, 10, 3, 5};
        EXPECT_EQ(playlistLoadRows(window.list), rows);
        EXPECT_EQ(library.categories, "New Music");
        EXPECT_GE(window.waitHidden, 1);
    }
}

// A playlist named for the next load that is missing is said in the report window and the
// play log; one that cannot be read in the report window. Either way a load into the
// playlist forgets loadnext, so that the end of the queue asks for it no more; a load into
// the ambient playlist leaves it.
TEST_F(PlaylistLoadTest, AMissingOrUnreadablePlaylistIsReportedAndLoadnextForgotten) {
    fillPlaylist();
    window.loadnext = QStringLiteral("No Such Show");
    EXPECT_FALSE(runner.loadNamed("No Such Show", {}));
    const QString missing = QString::fromUtf8(
        "Error: The Playlist file \xE2\x80\x9CNo Such Show\xE2\x80\x9D is missing.");
    EXPECT_EQ(window.reportLines, QStringList{missing});
    EXPECT_EQ(window.playLog, QStringList{missing});
    EXPECT_TRUE(window.loadnext.isEmpty());
    EXPECT_EQ(playlistLoadRows(window.list), (std::vector<Index>{1, 2, 3, 4, 5})) << "untouched";

    QFile pls(folder.filePath("Stations"));
    ASSERT_TRUE(pls.open(QIODevice::WriteOnly));
    pls.write("[playlist]\nFile1=http://radio.example/\n");
    pls.close();
    window.loadnext = QStringLiteral("Stations");
    EXPECT_FALSE(runner.loadNamed("Stations", {}));
    ASSERT_EQ(window.reportLines.size(), 2);
    EXPECT_TRUE(window.reportLines[1].startsWith(
        QString::fromUtf8("Error: The Playlist \xE2\x80\x9CStations\xE2\x80\x9D is a PLS")))
        << window.reportLines[1].toStdString();
    EXPECT_EQ(window.playLog.size(), 1);
    EXPECT_TRUE(window.loadnext.isEmpty());

    window.loadnext = QStringLiteral("Evening");
    PlaylistLoadOptions ambient;
    ambient.destination = PlaylistDestination::toAmbient;
    EXPECT_FALSE(runner.loadNamed("Gone", ambient));
    EXPECT_EQ(window.playLog.size(), 2);
    EXPECT_EQ(window.loadnext, QStringLiteral("Evening"));

    QFile show(folder.filePath("Evening:Show"));
    ASSERT_TRUE(show.open(QIODevice::WriteOnly));
    show.write("Name\tArtist\nr5\tBand\n");
    show.close();
    window.list.deleteAllRows(false);
    ASSERT_TRUE(runner.loadNamed("evening/show", {}));  // names match without case
    ASSERT_TRUE(waitUntil([&] { return !runner.busy(); }));
    EXPECT_EQ(playlistLoadRows(window.list), (std::vector<Index>{5}));
}

TEST(PlaylistLoadReportTest, SkippedEntriesText) {
    EXPECT_EQ(skippedEntriesReport("Mix", {"x"}, {}),
              QString::fromUtf8("The playlist \xE2\x80\x9CMix\xE2\x80\x9D has 1 missing track that "
                                "was skipped:\r\rx"));
    EXPECT_EQ(skippedEntriesReport("Mix", {"a", "b", "c"}, {}),
              QString::fromUtf8("The playlist \xE2\x80\x9CMix\xE2\x80\x9D has 3 missing tracks "
                                "that were skipped:\r\ra\rb\rc"));
    const QString both = skippedEntriesReport("Mix", {"a"}, {"c1", "c2"});
    EXPECT_TRUE(both.contains("\r\rc1\rc2\r\rThe playlist"));
    EXPECT_EQ(skippedEntriesReport(".Playlist Backup", {"a"}, {}), "");
    EXPECT_EQ(skippedEntriesReport("Mix", {}, {}), "");
}

}  // namespace

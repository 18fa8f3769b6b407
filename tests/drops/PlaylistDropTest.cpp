// Drops on the playlist: records of other lists inserted at the drop row or appended past
// the end (only numbers that name a library record), library rows through Add and Insert,
// dropped files and folders imported first and placed after the other items, the report of
// skipped and unusable items, and the administration lock in front of everything that may
// add to the library.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#include "../library/LibrarySearchTestDb.h"
#include "DropsTestMedia.h"
#include "controls/ZuList.h"
#include "controls/ZuListDrag.h"
#include "import/DropReport.h"
#include "library/zuDbMod.h"
#include "mainwindow/drops/PlaylistDrop.h"
#include "support/WaitUntil.h"

namespace {

using Index = std::int64_t;

// Stands in for the main window: it counts each call the drop code makes and hands back answers a
// test can set. The lock starts open, so a test of the closed lock has to set lockOpen to false
// before it drops.
struct DropsFakeHost : PlaylistDropHost {
    bool lockOpen = true;
    int placedLater = 0, lockAsked = 0, added = 0, inserted = 0, insertedAt = -1, flashes = 0,
        mainloops = 0;
    ZuList* playlist = nullptr;
    QStringList reports;
    bool lastImportRan = false;

    void mainloop() override { ++mainloops; }
    bool adminGate() override {
        ++lockAsked;
        return lockOpen;
    }
    bool warnReplacePlaying() override { return false; }
    void addLibrarySelection() override { ++added; }
    // Notes the playlist's current row at the moment of the call, because the real Insert works
    // from that row. The drop must therefore have moved the current row already when it calls
    // this. The playlist pointer has to be set first, which SetUp does.
    void insertLibrarySelection() override {
        ++inserted;
        insertedAt = playlist->listIndex();
    }
    // No address leads to a library record here, so a dropped web address always ends among the
    // unusable items.
    Index resolveLocation(const QString&) override { return 0; }
    // Read from the live library at each call, so the highest number a drop accepts grows as files
    // are imported.
    Index recordCount() override { return zuDbMod::zuData().recordCount(); }
    void flashPlaylist() override { ++flashes; }
    void rowsPlacedLater() override { ++placedLater; }
    void showDropReport(const QString& text, bool importRan) override {
        reports << text;
        lastImportRan = importRan;
    }
    autoimport::ImportProgress* importProgress() override { return nullptr; }
};

class PlaylistDropTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto db = std::make_unique<TestDb>();
        // The library holds records 1 to 6. The tests lean on these limits: 6 is the last number
        // that may be placed and 7 the first that may not.
        for (int i = 1; i <= 6; ++i) db->add({.title = QStringLiteral("Track %1").arg(i)});
        zuDbMod::setZuData(std::move(db));
        list = std::make_unique<ZuList>();
        list->isPlaylist = true;
        // Row height 18 plus space 2 makes slots 20 pixels apart, the step slotY counts with;
        // change one and the other must follow. Ten slots for three rows leave empty slots to drop
        // on past the end.
        list->rowHeight = 18;
        list->rowSpace = 2;
        list->rowCount = 10;
        list->setRows({1, 2, 3});
        host.playlist = list.get();
    }
    // Taken down from the user to the used: the drop works on the list, and the list shows records
    // of the library, so the library goes last.
    void TearDown() override {
        drop.reset();
        list.reset();
        zuDbMod::setZuData(nullptr);
    }

    // Playlist rows count from 1, so element i of the result is row i + 1.
    std::vector<Index> rows() const {
        std::vector<Index> out;
        for (int r = 1; r <= list->listCount; ++r) out.push_back(list->recordAt(r));
        return out;
    }
    std::vector<int> selectedRows() const {
        std::vector<int> out;
        for (int r = 1; r <= list->listCount; ++r)
            if (list->Selected(r)) out.push_back(r);
        return out;
    }
    static std::unique_ptr<QMimeData> files(const QStringList& paths) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
        data->setUrls(urls);
        return data;
    }
    // y of display slot n (its middle).
    static double slotY(int n) { return (n - 1) * 20 + 2; }

    // Must stay declared before the drop, which is built with a reference to it. Members are built
    // in this order and destroyed in reverse, so the host outlives the drop. The playlist pointer
    // is still null when the drop is built and is filled in by SetUp.
    DropsFakeHost host;
    std::unique_ptr<ZuList> list;
    std::unique_ptr<PlaylistDrop> drop = std::make_unique<PlaylistDrop>(host);
};

TEST_F(PlaylistDropTest, ARecordOfAnotherListGoesInAtTheDropRowSelected) {
    // slotY(2) is 22, inside the second slot (20 to 39), so record 5 takes row 2 and record 2
    // moves down to row 3.
    drop->dropped(*list, *ZuListDrag::rowData("plst", 5), slotY(2));
    EXPECT_EQ(rows(), (std::vector<Index>{1, 5, 2, 3}));
    EXPECT_EQ(selectedRows(), std::vector<int>{2});
    EXPECT_EQ(host.flashes, 1);
    EXPECT_EQ(host.lockAsked, 0);  // no library change: no lock
    EXPECT_TRUE(host.reports.isEmpty());
}

TEST_F(PlaylistDropTest, PastTheLastRowARecordIsAppendedAndBecomesCurrent) {
    // slotY(8) is 142, well below the three filled rows but still inside the ten slots, so the
    // record becomes row 4 instead of leaving a gap.
    drop->dropped(*list, *ZuListDrag::rowData("plst", 6), slotY(8));
    EXPECT_EQ(rows(), (std::vector<Index>{1, 2, 3, 6}));
    EXPECT_EQ(list->listIndex(), 4);
}

TEST_F(PlaylistDropTest, NumbersThatNameNoRecordAreNotPlaced) {
    // Zero, negative numbers, numbers above the six records and text that is no number at all. The
    // rows are compared once after the whole series, so a single wrong insert would show.
    for (const char* text : {"0", "-1", "-4", "7", "999999", "x"}) {
        QMimeData data;
        data.setData(ZuListDrag::mimeType("plst"), text);
        drop->dropped(*list, data, slotY(1));
    }
    EXPECT_EQ(rows(), (std::vector<Index>{1, 2, 3}));
}

TEST_F(PlaylistDropTest, LibraryRowsAreAddedPastTheEndAndInsertedOnARow) {
    // The drop only picks between Add and Insert; the number 4 in the drag is not placed by it.
    // The fake host adds nothing, so the list still has three rows for the second drop.
    drop->dropped(*list, *ZuListDrag::rowData("song", 4), slotY(9));
    EXPECT_EQ(host.added, 1);
    EXPECT_EQ(host.inserted, 0);
    drop->dropped(*list, *ZuListDrag::rowData("song", 4), slotY(3));
    EXPECT_EQ(host.inserted, 1);
    EXPECT_EQ(host.insertedAt, 3);  // Insert goes before the drop row
}

// A drag that carries library rows beside other kinds: the rows go in through Insert and the
// drop ends there, with no other record placed, no import and no report.
TEST_F(PlaylistDropTest, LibraryRowsEndADropThatCarriesOtherKindsToo) {
    QTemporaryDir dir;
    ASSERT_TRUE(writeDropsTone(dir.path() + "/a.wav", 1));
    auto data = ZuListDrag::rowData("song", 4);
    // Record 5 exists and would be placed if this kind were looked at too, so unchanged rows show
    // that the library rows ended the drop.
    data->setData(ZuListDrag::mimeType("plst"), "5");
    data->setUrls(
        {QUrl::fromLocalFile(dir.path() + "/a.wav"), QUrl("http://radio.example/live/Gone.mp3")});
    const Index before = zuDbMod::zuData().recordCount();
    drop->dropped(*list, *data, slotY(2));
    EXPECT_EQ(host.inserted, 1);
    EXPECT_FALSE(drop->importing());
    EXPECT_EQ(rows(), (std::vector<Index>{1, 2, 3}));
    EXPECT_EQ(zuDbMod::zuData().recordCount(), before);
    EXPECT_EQ(host.flashes, 0);
    EXPECT_TRUE(host.reports.isEmpty());
}

TEST_F(PlaylistDropTest, AnAddressThatGivesNoTrackIsReportedByItsDecodedName) {
    QMimeData data;
    // The address is written with %20, and the report must show a blank in its place and only the
    // last part of the path.
    data.setUrls({QUrl("http://radio.example/live/My%20Show.mp3")});
    drop->dropped(*list, data, slotY(2));
    EXPECT_EQ(rows(), (std::vector<Index>{1, 2, 3}));
    ASSERT_EQ(host.reports.size(), 1);
    EXPECT_EQ(host.reports[0], dropreport::text({}, {"My Show.mp3"}));
    // An address alone starts no import, and the host is told so along with the text.
    EXPECT_FALSE(host.lastImportRan);
}

TEST_F(PlaylistDropTest, AClosedLockEndsADropOfFilesWithNothingPlaced) {
    QTemporaryDir dir;
    ASSERT_TRUE(writeDropsTone(dir.path() + "/a.wav", 1));
    host.lockOpen = false;
    drop->dropped(*list, *files({dir.path() + "/a.wav"}), slotY(2));
    EXPECT_EQ(host.lockAsked, 1);
    EXPECT_FALSE(drop->importing());
    EXPECT_EQ(rows(), (std::vector<Index>{1, 2, 3}));
    EXPECT_TRUE(host.reports.isEmpty());
}

TEST_F(PlaylistDropTest, DroppedFilesAreImportedThenInsertedAtTheDropRow) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Show"));
    ASSERT_TRUE(writeDropsTone(dir.path() + "/Show/one.wav", 1));
    ASSERT_TRUE(writeDropsTone(dir.path() + "/Show/two.wav", 1));
    ASSERT_TRUE(writeDropsTone(dir.path() + "/single.wav", 1));
    QFile(dir.path() + "/cover.jpg").open(QIODevice::WriteOnly);
    // Named like audio but holding plain text, so it passes the choice by name and fails on its
    // content. It is reported as unusable, while the picture is reported as skipped.
    QFile bad(dir.path() + "/broken.mp3");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not audio");
    // Closing writes the buffered bytes to disk, so the import finds the text and not an empty
    // file.
    bad.close();

    const Index before = zuDbMod::zuData().recordCount();
    drop->dropped(*list,
                  *files({dir.path() + "/Show", dir.path() + "/cover.jpg",
                          dir.path() + "/single.wav", dir.path() + "/broken.mp3"}),
                  slotY(2));
    EXPECT_EQ(host.lockAsked, 1);  // once for the whole drop
    // dropped() returns while the import is still running; rows, counts and reports are settled
    // only once importing() is false.
    ASSERT_TRUE(waitUntil([&] { return !drop->importing(); }));

    EXPECT_EQ(zuDbMod::zuData().recordCount(), before + 3);
    const std::vector<Index> placed = rows();
    ASSERT_EQ(placed.size(), 6u);
    EXPECT_EQ(placed[0], 1);
    // New records are numbered after those already there, so a number above the old count marks an
    // imported one. Rows 2 to 4 hold the folder's two tones and the single one.
    for (int r = 2; r <= 4; ++r) EXPECT_GT(placed[size_t(r - 1)], before);
    EXPECT_EQ(placed[4], 2);
    EXPECT_EQ(selectedRows(), (std::vector<int>{2, 3, 4}));
    ASSERT_EQ(host.reports.size(), 1);
    EXPECT_EQ(host.reports[0], dropreport::text({"cover.jpg"}, {"broken.mp3"}));
    EXPECT_TRUE(host.lastImportRan);
    // Once for the whole drop, although three rows were placed.
    EXPECT_EQ(host.placedLater, 1);

    // Dropped again, the same files are the records the library holds now.
    drop->dropped(*list, *files({dir.path() + "/single.wav"}), slotY(9));
    ASSERT_TRUE(waitUntil([&] { return !drop->importing(); }));
    EXPECT_EQ(zuDbMod::zuData().recordCount(), before + 3);
    // placed[3] is row 4, the last imported row. It is single.wav, since the folder was dropped
    // ahead of it, and the second drop finds that same record instead of making a new one.
    EXPECT_EQ(rows().back(), placed[3]);
}

TEST_F(PlaylistDropTest, ReportHeadingsAndLines) {
    // The report separates its lines with a carriage return, not a line feed.
    const QString cr(QChar(13));
    EXPECT_TRUE(dropreport::text({}, {}).isEmpty());
    // An empty list leaves out its heading as well: with nothing unusable, only the skipped part
    // is written, and every name ends its own line.
    EXPECT_EQ(dropreport::text({"a.jpg", "b.png"}, {}),
              cr + dropreport::kSkippedHeading + cr + cr + "a.jpg" + cr + "b.png" + cr);
    EXPECT_EQ(dropreport::importSummary(0), "There was nothing new to import.");
    EXPECT_EQ(dropreport::importSummary(1), "A new file was added to the Library.");
    EXPECT_EQ(dropreport::importSummary(3), "3 new files were added to the Library.");
}

}  // namespace

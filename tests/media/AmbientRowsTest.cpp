// The ambient list's rows: adding and numbering, deleting around the playing row, clearing
// and shuffling with their questions, and the backup file on disk.
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "AmbientFixture.h"
#include "controls/ZuListDrag.h"
#include "core/encodedecode_state.h"
#include "support/WaitUntil.h"

namespace {

TEST_F(AmbientTest, RowsAreAddedNumberedAndFilledFromTheLibrary) {
    const Index a = track("Aurora", "Sky Band", "1:30");
    pane->AddRow(a, true);
    ASSERT_EQ(pane->avList()->RowCount(), 1);
    const QStringList row{QString::number(a), "1", "Aurora", "Sky Band", "1:30", "1x"};
    for (int c = 0; c < Pane::kCells; ++c) EXPECT_EQ(pane->avList()->Cell(0, c), row[c]) << c;
    EXPECT_EQ(pane->avList()->ListIndex(), 0);

    rows({"B", "C"});
    // Inserted at the top: the others move down; a negative record adds nothing; record 0
    // gives a row of empty texts, before the selected row.
    pane->InsertRow(track("Top", "X", "0:10"), 0, false);
    pane->InsertRow(-1, 0, false);
    pane->InsertRow(0, -1, false);
    EXPECT_EQ(titles(), QStringList({"Top", "", "Aurora", "B", "C"}));
    EXPECT_EQ(positions(), QStringList({"1", "2", "3", "4", "5"}));
}

TEST_F(AmbientTest, TheMarkedRowKeepsItsMarkAtItsNewPosition) {
    rows({"A", "B", "C"});
    pane->cuePos = 1;
    pane->PlayStart();
    ASSERT_EQ(positions(), QStringList({"1", "2>", "3"}));
    pane->InsertRow(track("New", "X", "0:10"), 0, false);
    // The playing row is found by its number: it keeps the mark and follows the insertion,
    // and the row it plays from moves with it.
    EXPECT_EQ(positions(), QStringList({"1", "2", "3>", "4"}));
    EXPECT_EQ(pane->cuePos, 2);
}

// Rows dragged within the list, above, below or over the row that plays: the row played from
// is still the one playing, which keeps its mark at its new number.
TEST_F(AmbientTest, TheRowPlayedFromFollowsRowsMovedAroundIt) {
    struct Case {
        std::vector<int> moved;
        int to;
        QStringList order;
    };
    for (const Case& c :
         {Case{{3}, 0, {"D", "A", "B", "C", "E"}}, Case{{0}, 4, {"B", "C", "D", "A", "E"}},
          Case{{2}, 0, {"C", "A", "B", "D", "E"}}, Case{{0, 4}, 2, {"B", "A", "E", "C", "D"}},
          Case{{3, 4}, 5, {"A", "B", "C", "D", "E"}}}) {
        pane->avList()->DeleteAllRows();
        rows({"A", "B", "C", "D", "E"});
        pane->cuePos = 2;
        pane->PlayStart();
        selectRows(*pane->avList(), c.moved);
        pane->avList()->moveSelectedRows(c.to);
        QMimeData moved;
        moved.setData(ZuListDrag::mimeType("avpl"), "1");
        pane->list_DropObject(*pane->avList(), moved);
        ASSERT_EQ(titles(), c.order) << c.to;
        EXPECT_EQ(pane->avList()->Cell(pane->cuePos, Pane::TitleCell), "C") << c.to;
        EXPECT_TRUE(positions()[pane->cuePos].endsWith('>')) << c.to;
        pane->PlayStop();
    }
}

TEST_F(AmbientTest, DeletingThePlayingRowStopsWhereverItIsInTheSelection) {
    rows({"A", "B", "C", "D"});
    pane->cuePos = 2;
    pane->PlayStart();
    ASSERT_TRUE(pane->running());
    // Rows above the playing one go: it plays on, and its index follows it.
    selectRows(*pane->avList(), {0});
    pane->DeleteSelected();
    EXPECT_TRUE(pane->running());
    EXPECT_EQ(pane->cuePos, 1);
    EXPECT_EQ(pane->avList()->Cell(pane->cuePos, Pane::TitleCell), "C");
    // The playing row selected below another: playback stops all the same.
    selectRows(*pane->avList(), {0, 1});
    pane->DeleteSelected();
    EXPECT_FALSE(pane->running());
    EXPECT_EQ(host.cleared, 1);
    EXPECT_EQ(titles(), QStringList({"D"}));
    EXPECT_EQ(positions(), QStringList({"1"}));
    EXPECT_EQ(pane->avList()->ListIndex(), 0);
    selectRows(*pane->avList(), {0});
    pane->DeleteSelected();
    EXPECT_EQ(pane->avList()->RowCount(), 0);
    EXPECT_EQ(pane->avList()->ListIndex(), -1);
}

TEST_F(AmbientTest, ClearingAsksUnlessToldNotToAndCancelKeepsTheRows) {
    pane->ClearPlaylist(false);  // empty: no question, nothing stopped
    EXPECT_TRUE(alerts.messages.isEmpty());
    EXPECT_EQ(host.cleared, 0);
    pane->ClearPlaylist(true);  // empty but told: playback stops all the same
    EXPECT_EQ(host.cleared, 1);

    rows({"A", "B"});
    alerts.answers = {1};
    pane->ClearPlaylist(false);
    EXPECT_EQ(pane->avList()->RowCount(), 2);
    ASSERT_EQ(alerts.messages.size(), 1);
    pane->Find("A", "");
    ASSERT_TRUE(pane->avList()->isHidden());
    pane->ClearPlaylist(false);
    EXPECT_EQ(pane->avList()->RowCount(), 0);
    EXPECT_FALSE(pane->avList()->isHidden());
    EXPECT_TRUE(pane->avListFiltered()->isHidden());
}

// The playing row stays the row played from wherever the shuffle puts it, so that the next
// video is the one the shuffle put after it.
TEST_F(AmbientTest, ShuffleIsAPermutationThatDropsTheMarkAndKeepsThePlayingRow) {
    const std::vector<Index> made = rows({"A", "B", "C", "D", "E", "F"});
    pane->cuePos = 3;
    pane->PlayStart();
    alerts.answers = {1};
    pane->Shuffle(false);
    EXPECT_EQ(titles(), QStringList({"A", "B", "C", "D", "E", "F"}));

    // Every order of three rows turns up: the draw is uniform, not biased to some orders.
    encodedecode::radman().Seed(7);
    pane->Shuffle(true);
    std::vector<Index> after = pane->records();
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, made);
    EXPECT_EQ(positions(), QStringList({"1", "2", "3", "4", "5", "6"}));
    for (int i = 0; i < 20; ++i) {
        pane->Shuffle(true);
        ASSERT_EQ(pane->avList()->Cell(pane->cuePos, Pane::TitleCell), "D")
            << titles().join(' ').toStdString();
    }
    const int next = (pane->cuePos + 1) % 6;
    pane->NextTrack();
    EXPECT_EQ(pane->cuePos, next);
    EXPECT_EQ(pane->playRecord, pane->records()[std::size_t(next)]);
    pane->PlayStop();

    pane->ClearPlaylist(true);
    rows({"X", "Y", "Z"});
    std::map<QString, int> seen;
    for (int i = 0; i < 600; ++i) {
        pane->Shuffle(true);
        ++seen[titles().join(QString())];
    }
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [order, times] : seen) EXPECT_GT(times, 50) << order.toStdString();
}

TEST_F(AmbientTest, TheBackupHoldsTheHeaderAndTheRecordRowsOnly) {
    ASSERT_TRUE(pane->Save());
    const QString path = QDir(dir.path()).filePath(host.backup);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = db->playlistFormatOutputWithEncoding(std::nullopt, 0, 0) + '\n';
    EXPECT_EQ(file.readAll(), header);
    file.close();
    // Nobody but the owner may write it: its track locations are imported at the next start.
    EXPECT_FALSE(QFileInfo(path).permissions() & (QFile::WriteOther | QFile::WriteGroup));

    const Index a = track("Aurora", "Sky", "1:30");
    pane->AddRow(a, false);
    pane->AddRow(0, false);
    pane->avList()->setCell(1, Pane::RepeatCell, QStringLiteral("5x"));
    ASSERT_TRUE(pane->Save());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              header + db->playlistFormatOutputWithEncoding(std::nullopt, a, 0) + '\n');
    EXPECT_GE(host.folderChanges, 2);

    // No folder to write into: nothing written, no message.
    host.folder = dir.filePath(QStringLiteral("gone"));
    EXPECT_FALSE(pane->Save());
}

// Also when the list is saved under a name before the backup's turn came.
TEST_F(AmbientTest, AChangeIsWrittenToTheBackupSoonAfter) {
    const QString path = QDir(dir.path()).filePath(host.backup);
    for (const bool savedUnderAName : {false, true}) {
        QFile::remove(path);
        rows({"A"});
        if (savedUnderAName) {
            ASSERT_TRUE(pane->Save(QStringLiteral("Evening.kelv")));
            EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Evening.kelv"))));
        }
        ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(path); }, 30000))
            << "saved under a name: " << savedUnderAName;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().count('\n'), savedUnderAName ? 3 : 2);
    }
}

}  // namespace

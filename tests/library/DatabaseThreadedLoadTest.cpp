// The records of a large file are read ahead on reader threads, in blocks cut at record
// ends. Whatever the file holds, the library must be the one a one-thread read makes:
// generated files with duplicate paths and IDs, lines without a tag, stray bytes, texts
// beyond ASCII, empty fields, every line ending and a last record without its end line are
// loaded both ways, with blocks small enough to put a cut next to each of them, and the two
// stores, their indexes, orders, renumbering, progress, findings and saves must agree.
#include <gtest/gtest.h>

#include <QSet>

#include "DatabaseTestSupport.h"
#include "LibrarySeamDoubles.h"
#include "core/ParallelChunks.h"
#include "core/UiServicesDouble.h"
#include "library/RecordBlockReader.h"

namespace {

class LoadTestDb : public FileTestDb {
  public:
    using zuDb::afterRecords;
    using zuDb::loadRecords;
    std::int32_t order(int mode, Index position) const {
        return dissort_[static_cast<size_t>(mode)][static_cast<size_t>(position)];
    }
};

// A small deterministic generator, so that each case is the same file every run.
struct Dice {
    std::uint32_t state;
    int roll(int sides) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(sides));
    }
};

const char* const kPieces[] = {"Blue",       "caf\xC3\xA9", "\xE6\x9D\xB1\xE4\xBA\xAC",
                               "  spaced  ", "a/b|c",       "0.0",
                               "",           "12",          "\xF0\x9F\x8E\xB5 note",
                               "\xC3",  // a cut-off UTF-8 sequence
                               "Pop/Rock"};

struct FileShape {
    const char* name;
    const char* countLine;  // "" for none
    bool lastEnded;
};

QByteArray generatedFile(const FileShape& shape, int records) {
    Dice dice{static_cast<std::uint32_t>(records)};
    QByteArray out = "D** ---- Kelvara Media Database 4.5\nen] UTF8\n";
    out += shape.countLine;
    out += "id] test machine\n";
    for (int k = 1; k <= records; ++k) {
        const int ending = dice.roll(10);
        const QByteArray eol = ending == 0 ? "\r\n" : ending == 1 ? "\r" : "\n";
        auto line = [&](const QByteArray& text) { out += text + eol; };
        line("01] Title " + QByteArray::number(k) + ' ' + kPieces[dice.roll(11)]);
        line("02] Artist " + QByteArray::number(k % 7));
        for (int c = 3; c <= 32; ++c) {
            const int pick = dice.roll(16);
            if (pick < 11)
                line(QByteArray::number(c).rightJustified(2, '0') + "] " + kPieces[pick]);
        }
        if (dice.roll(20) == 0) line("03]");  // too short to hold a value
        line("44] " + QByteArray::number(dice.roll(400)));
        line(dice.roll(2) ? "46] True" : "46]  false");
        line("47] &h00A1B2" + QByteArray::number(10 + dice.roll(80)));
        line("48] " + QByteArray::number(9000000000LL + k));
        line("50] " + QByteArray::number(k));
        line("57] -" + QByteArray::number(dice.roll(3)) + "99999999999");
        line("52] " + QByteArray::number(dice.roll(3000)));
        if (dice.roll(6) == 0) line("53] 1|0|-2|" + QByteArray::number(k));
        if (dice.roll(40) == 0) line("54] F" + QByteArray::number(dice.roll(12)));
        if (dice.roll(9) == 0) line("61] True, 3,00:01:00.00|Intro \xC3\xA9");
        // IDs: some missing, some already held by an earlier record in another letter case.
        const int id = dice.roll(30);
        if (id == 0 && k > 5) {
            line("45] id-" + QByteArray::number(k - 5));
        } else if (id != 1) {
            line("45] ID-" + QByteArray::number(k));
        }
        // Paths: some repeat an earlier record's (merged into it), some are empty.
        const int path = dice.roll(25);
        if (path == 0 && k > 10) {
            line("49] HD:Music:track " + QByteArray::number(k - 10) + ".mp3");
        } else if (path == 1) {
            line("49] ");
        } else {
            line("49] HD:Music:\xC3\x89t\xC3\xA9 " + QByteArray::number(k) + ".mp3");
        }
        switch (dice.roll(30)) {  // stray lines and bytes between the fields
            case 0:
                line("garbage text");
                break;
            case 1:
                line(QByteArray("\x01\x02\0 bin", 7));
                break;
            case 2:
                line("-5] negative");
                break;
            case 3:
                line("");
                break;
            case 4:
                line("0] zero");
                break;
            default:
                break;
        }
        const bool last = k == records;
        if (last && !shape.lastEnded) break;
        const int end = dice.roll(40);
        line(end == 0 ? "099] end" : end == 1 ? " 99" : "99* ----");
    }
    return out;
}

// What a load leaves that can be compared between two loads.
struct Loaded {
    std::unique_ptr<LoadTestDb> db = std::make_unique<LoadTestDb>();
    QStringList progress;
    QStringList alerts;
    QList<QPair<QString, zuDb::Index>> hotkeys;
    QByteArray saved;
};

// The damage message names the kept copy by the time it was made; the rest must agree.
QString withoutKeptName(const QString& alert) {
    const qsizetype at = alert.indexOf(QStringLiteral("The file was kept"));
    return at < 0 ? alert : alert.left(at);
}

Loaded loadWith(const QByteArray& file, std::size_t threads) {
    parallel::threadsSetting().store(threads);
    Loaded out;
    DataFolder folder;
    UiServicesDouble ui;
    markLibraryVersionCurrent();
    WaitWindowDouble wait;
    wait.progress = [&](const QString& t) { out.progress << t; };
    HotkeysDouble keys;
    keys.added = [&](const QString& k, zuDb::Index r) { out.hotkeys << qMakePair(k, r); };
    folder.write(QStringLiteral("Kelvara Database"), file);
    out.db->sortStandIn = [](std::int64_t) {};  // the orders as the file gave them
    out.db->dbLoad();
    for (const QString& a : ui.alerts) out.alerts << withoutKeptName(a);
    keys.keys = out.hotkeys;
    out.db->saveDatabase();
    out.saved = folder.read(QStringLiteral("Kelvara Database"));
    parallel::threadsSetting().store(0);
    return out;
}

// IDs the load made for records without a usable one differ from load to load; they are
// named by their record in both saves before the saves are compared.
QByteArray withGeneratedIDsNamed(QByteArray saved, const LoadTestDb& db,
                                 const QSet<QString>& fileIDs) {
    for (zuDb::Index i = 1; i <= db.recordCount(); ++i) {
        const QString id = db.UniqueID(i, 0);
        if (fileIDs.contains(id)) continue;
        saved.replace("45] " + id.toUtf8() + '\n', "45] made for " + QByteArray::number(i) + '\n');
    }
    return saved;
}

void expectSameLoad(const Loaded& serial, const Loaded& threaded, const QSet<QString>& fileIDs) {
    const LoadTestDb& a = *serial.db;
    const LoadTestDb& b = *threaded.db;
    ASSERT_EQ(a.recordCount(), b.recordCount());
    ASSERT_EQ(a.trackCount(), b.trackCount());
    for (zuDb::Index i = 1; i <= a.recordCount(); ++i) {
        SCOPED_TRACE(i);
        LoadTestDb::Record ra = a.rec(i);
        LoadTestDb::Record rb = b.rec(i);
        EXPECT_EQ(b.FindRecordByPath(ra.mSongpath), ra.mSongpath.isEmpty() ? -1 : i);
        EXPECT_EQ(b.recordFromUniqueID(rb.uniqueTrackID), i);
        if (!fileIDs.contains(ra.uniqueTrackID)) {
            // Both made an ID for this record, but not the same one.
            EXPECT_FALSE(fileIDs.contains(rb.uniqueTrackID));
            EXPECT_FALSE(rb.uniqueTrackID.isEmpty());
            ra.uniqueTrackID.clear();
            rb.uniqueTrackID.clear();
        }
        expectSameRecord(ra, rb);
        EXPECT_EQ(ra.song[0], rb.song[0]);
        for (int m = 0; m <= zuDb::kSortModeBound; ++m) {
            EXPECT_EQ(a.order(m, i), b.order(m, i)) << "order " << m;
        }
    }
    EXPECT_EQ(serial.progress, threaded.progress);
    EXPECT_EQ(serial.alerts, threaded.alerts);
    EXPECT_EQ(serial.hotkeys, threaded.hotkeys);
    EXPECT_EQ(a.libraryFromDamagedFile(), b.libraryFromDamagedFile());
    EXPECT_EQ(a.libraryLoadedWhole(), b.libraryLoadedWhole());
    EXPECT_TRUE(withGeneratedIDsNamed(serial.saved, a, fileIDs) ==
                withGeneratedIDsNamed(threaded.saved, b, fileIDs));
}

QSet<QString> idsIn(const QByteArray& file) {
    QSet<QString> ids;
    for (qsizetype at = file.indexOf("45] "); at >= 0; at = file.indexOf("45] ", at + 4)) {
        qsizetype end = at + 4;
        while (end < file.size() && file[end] != '\n' && file[end] != '\r') ++end;
        ids.insert(QString::fromUtf8(file.mid(at + 4, end - at - 4)));
    }
    return ids;
}

struct BlockSize {
    explicit BlockSize(qsizetype bytes) { RecordBlockReader::blockBytesSetting().store(bytes); }
    ~BlockSize() { RecordBlockReader::blockBytesSetting().store(0); }
};

TEST(DatabaseThreadedLoadTest, GeneratedFilesLoadAsOnOneThread) {
    constexpr int kRecords = 3000;
    for (const FileShape& shape : {FileShape{"counted", "tc] 3000\n", true},
                                   FileShape{"uncounted, last record unfinished", "", false},
                                   FileShape{"count of 0", "tc] 0\n", true}}) {
        // 0: the block size the load scales to a file this small (the loading thread and
        // three readers).
        for (const qsizetype block : {qsizetype{700}, qsizetype{64 * 1024}, qsizetype{0}}) {
            SCOPED_TRACE(std::string(shape.name) + ", block bytes " + std::to_string(block));
            BlockSize blocks(block);
            const QByteArray file = generatedFile(shape, kRecords);
            ASSERT_GE(file.size(), 4 * RecordBlockReader::blockBytes(file.size(), 3));
            const Loaded serial = loadWith(file, 1);
            const Loaded threaded = loadWith(file, 4);
            ASSERT_GT(serial.db->recordCount(), kRecords * 9 / 10);
            expectSameLoad(serial, threaded, idsIn(file));
        }
    }
}

// Where each of the file's records landed, merged ones included, for the rotation cache.
TEST(DatabaseThreadedLoadTest, RenumberingAndFindingsMatch) {
    BlockSize blocks(500);
    const QByteArray file = generatedFile({"uncounted", "", false}, 2000);
    std::vector<zuDb::Index> landed[2];
    std::size_t run = 0;
    for (const std::size_t threads : {std::size_t{1}, std::size_t{3}}) {
        parallel::threadsSetting().store(threads);
        DataFolder folder;
        UiServicesDouble ui;
        LoadTestDb db;
        db.sortStandIn = [](std::int64_t) {};
        zuDb::LoadState state;
        db.loadRecords(file, state);
        db.afterRecords(state);
        for (zuDb::Index n = 0; n <= 2001; ++n)
            landed[run].push_back(state.recordRenumberMap.find(n));
        ++run;
    }
    parallel::threadsSetting().store(0);
    EXPECT_EQ(landed[0], landed[1]);
    // Some records were merged into earlier ones and have no place of their own.
    EXPECT_NE(std::count(landed[0].begin() + 1, landed[0].end() - 1, 0), 0);
}

}  // namespace

// The draw keeps each record's category membership and artist number from one call to the
// next. These tests edit records between draws with every writer that may change what is
// kept, and check that the draws hand out the very tracks, and leave the very rotations,
// that draws with nothing kept give; and that the count the cache goes by moves for the
// writers of categories, artists and the record set, and stays for the others.
#include <gtest/gtest.h>

#include <QDate>
#include <functional>

#include "LibrarySeamDoubles.h"
#include "RotationTestSupport.h"
#include "core/encodedecode_state.h"

namespace {

using Index = zuDb::Index;

// A library whose draws may be made to forget what they kept before every call.
class CacheTestDb : public RotationTestDb {
  public:
    bool forgetBeforeDraws = false;
    Index draw(const QString& name) {
        if (forgetBeforeDraws) forget();
        return shoeboxGetNextRecord(name);
    }
    void forget() { WriteLock countsAsACategoryWrite(*this); }
};

// Three categories; artists repeat so that the spread has work; a year of "on" lets a
// record play now (the year's writer leaves the kept fields alone, so the draw must still
// read restrictions afresh).
void fill(CacheTestDb& db, int records) {
    db.setCategories({"Pop", "Rock", "Jazz"});
    for (int c = 2; c <= 4; ++c) db.reshuffleMode(c, QStringLiteral("Every 1 Rotation"));
    const QStringList cats{QStringLiteral("Pop"), QStringLiteral("rock/Pop"),
                           QStringLiteral("Jazz/ROCK"), QStringLiteral("pop/jazz")};
    for (int i = 0; i < records; ++i) {
        const Index r =
            db.add(QStringLiteral("Artist %1").arg(i % 7), cats[static_cast<qsizetype>(i % 4)]);
        db.year(r, 0, i % 3 == 0 ? QStringLiteral("on") : QString());
    }
    db.allowNow = [&db](Index r) { return db.year(r, 0) == u"on"; };
    db.fileExists = [](Index) { return true; };
}

struct Edit {
    const char* writer;
    std::function<void(CacheTestDb&, int round)> apply;
};

// Each writer picks its records by the round, so both libraries get the same edits.
const std::vector<Edit>& edits() {
    static const std::vector<Edit> all{
        {"categories",
         [](CacheTestDb& db, int round) {
             for (Index r = 1 + round; r <= db.recordCount(); r += 9)
                 db.categories(r, 0, round % 2 ? QStringLiteral("Rock") : QStringLiteral("Jazz"));
         }},
        {"categoryAdd",
         [](CacheTestDb& db, int round) {
             for (Index r = 2 + round; r <= db.recordCount(); r += 7)
                 db.categoryAdd(r, 0, QStringLiteral("Pop"));
         }},
        {"categoryReplace",
         [](CacheTestDb& db, int round) {
             for (Index r = 3 + round; r <= db.recordCount(); r += 5)
                 db.categoryReplace(r, 0, QStringLiteral("Pop"), QStringLiteral("Jazz"));
         }},
        {"artist",
         [](CacheTestDb& db, int round) {
             for (Index r = 1 + round; r <= db.recordCount(); r += 4)
                 db.artist(r, 0, round % 2 ? QStringLiteral("ARTIST 1") : QString());
         }},
        {"clearRecord", [](CacheTestDb& db, int round) { db.clearRecord(5 + 11 * round, 0); }},
        {"newRecord",
         [](CacheTestDb& db, int round) {
             for (int i = 0; i < 6; ++i) {
                 const Index r = db.add(QStringLiteral("Artist %1").arg(round),
                                        QStringLiteral("Pop/Rock/Jazz"));
                 db.year(r, 0, QStringLiteral("on"));
             }
         }},
        {"restrictDate",
         [](CacheTestDb& db, int round) {
             db.allowNow = nullptr;  // the library's own restriction test
             for (Index r = 1 + round; r <= db.recordCount(); r += 2) {
                 db.restrictDateEnabled(r, 0, round % 2 == 0);
                 db.restrictDateStart(r, 0, QDate(2001, 1, 1));
                 db.restrictDateStop(r, 0, QDate(2001, 1, 2));
             }
         }},
        {"restriction (year)",
         [](CacheTestDb& db, int round) {
             for (Index r = 1 + round; r <= db.recordCount(); r += 3)
                 db.year(r, 0, round % 2 ? QStringLiteral("on") : QString());
         }},
    };
    return all;
}

struct Outcome {
    std::vector<Index> drawn;
    std::vector<std::vector<std::int64_t>> rotations;
    std::vector<std::int64_t> pointers;
    bool operator==(const Outcome&) const = default;
};

// Builds every rotation, then for each round edits with `writer` and draws many times in
// every category (wrapping, so that reshuffles spread the artists), from fixed seeds.
Outcome run(bool forget, const Edit& writer) {
    HostDouble host;
    CacheTestDb db;
    db.forgetBeforeDraws = forget;
    fill(db, 240);
    encodedecode::radman().Seed(7);
    for (Index c = 2; c <= 4; ++c) db.shoeboxLoad(c);
    Outcome out;
    for (int round = 0; round < 4; ++round) {
        writer.apply(db, round);
        for (Index c = 2; c <= 4; ++c) {
            encodedecode::radman().Seed(static_cast<std::uint64_t>(100 * round + c));
            for (int i = 0; i < 70; ++i) out.drawn.push_back(db.draw(db.catList(c)));
        }
    }
    for (Index c = 2; c <= 4; ++c) {
        out.rotations.push_back(db.column(c));
        out.pointers.push_back(db.pointer(c));
    }
    return out;
}

TEST(RotationRecordCacheTest, DrawsAfterEachWriterMatchDrawsThatKeepNothing) {
    for (const Edit& writer : edits()) {
        SCOPED_TRACE(writer.writer);
        const Outcome kept = run(false, writer);
        const Outcome fresh = run(true, writer);
        EXPECT_EQ(kept, fresh);
        // The draws found tracks and came to the end of their rotations.
        EXPECT_GT(
            std::count_if(kept.drawn.begin(), kept.drawn.end(), [](Index r) { return r > 0; }),
            100);
    }
}

// A reshuffle carries the artists of the rotation its last spread left along with its swaps;
// entries moved or written in between (which the count does not follow) must be read again.
TEST(RotationRecordCacheTest, AReshuffleAfterTheEntriesChangedMatchesOneThatKeepsNothing) {
    const std::vector<std::pair<const char*, std::function<void(CacheTestDb&)>>> between{
        {"nothing", [](CacheTestDb&) {}},
        {"entries moved",
         [](CacheTestDb& db) {
             for (Index r = 1; r <= db.recordCount(); r += 3)
                 db.shoeboxMoveRecordPosition(r, QStringLiteral("Jazz"), 2);
         }},
        {"an entry written",
         [](CacheTestDb& db) {
             std::vector<std::int64_t> entries = db.column(4);
             std::swap(entries[2], entries[entries.size() / 2]);
             db.setColumn(4, db.pointer(4), entries);
         }},
    };
    for (const auto& [what, change] : between) {
        SCOPED_TRACE(what);
        std::vector<std::vector<std::int64_t>> columns;
        for (const bool forget : {false, true}) {
            HostDouble host;
            CacheTestDb db;
            fill(db, 240);
            encodedecode::radman().Seed(7);
            for (Index c = 2; c <= 4; ++c) db.shoeboxLoad(c);
            db.shoeboxResuffleCategoryNow(QStringLiteral("Jazz"), true);
            change(db);
            if (forget) db.forget();
            for (int i = 0; i < 3; ++i) db.shoeboxResuffleCategoryNow(QStringLiteral("Jazz"), true);
            columns.push_back(db.column(4));
        }
        EXPECT_EQ(columns[0], columns[1]);
    }
}

TEST(RotationRecordCacheTest, TheCountMovesForWritersOfWhatIsKeptOnly) {
    HostDouble host;
    CacheTestDb db;
    fill(db, 10);
    struct Case {
        const char* writer;
        std::function<void()> write;
        bool moves;
    };
    const std::vector<Case> cases{
        {"categories", [&] { db.categories(2, 0, QStringLiteral("Jazz")); }, true},
        {"categoryAdd", [&] { db.categoryAdd(3, 0, QStringLiteral("Blues")); }, true},
        {"artist", [&] { db.artist(2, 0, QStringLiteral("Someone")); }, true},
        {"clearRecord", [&] { db.clearRecord(4, 0); }, true},
        {"newRecord", [&] { db.newRecord(); }, true},
        {"filepath", [&] { db.filepath(5, 0, QStringLiteral("/y.mp3")); }, true},
        {"title", [&] { db.title(2, 0, QStringLiteral("Other")); }, false},
        {"artistLast", [&] { db.artistLast(2, 0, QStringLiteral("Last")); }, false},
        {"playcount", [&] { db.playcount(2, 0, QStringLiteral("3")); }, false},
        {"lastPlay", [&] { db.lastPlay(2, 0, QStringLiteral("2026-01-01")); }, false},
        {"inPlaylistMark", [&] { db.inPlaylistMark(2, 0, 1); }, false},
        {"restrictDateEnabled", [&] { db.restrictDateEnabled(2, 0, true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writer);
        const std::uint64_t before = db.rotationFieldsChangeCount();
        const std::uint64_t storeBefore = db.changeCount();
        c.write();
        EXPECT_EQ(db.rotationFieldsChangeCount() != before, c.moves);
        EXPECT_NE(db.changeCount(), storeBefore);  // every writer still counts as a write
    }
}

}  // namespace

// The rotation's build, reshuffle, artist spread and all-restricted draw give the very
// entries, pointer and pass counts that the plain entry-by-entry form of each step gives
// (written out below against the table accessors), from the same seed, on a generated
// library with artists and categories that differ only in letter case, and after artists
// change between reshuffles.
#include <gtest/gtest.h>

#include <cmath>

#include "LibrarySeamDoubles.h"
#include "RotationTestSupport.h"
#include "core/encodedecode_state.h"

namespace {

using Index = zuDb::Index;

// The entry-by-entry forms.
class PlainRotation {
  public:
    explicit PlainRotation(RotationTestDb& db) : db_(db) {}

    // Row 1 of a column holds the pointer, the entries run from row 2, and a 0 after the last one
    // ends them. The steps below keep this layout.
    std::int64_t get(Index p, Index c) { return db_.shoebox(p, static_cast<int>(c)); }
    void set(Index p, Index c, std::int64_t v) { db_.shoebox(p, static_cast<int>(c), v); }

    // Slashes round both sides make this a match on a whole name: Pop is found in pop/Rock, which
    // becomes /pop/Rock/, but not in Popular/rock/.
    bool member(Index r, const QString& name) {
        return (u'/' + db_.categories(r, 0) + u'/')
            .contains(u'/' + name + u'/', Qt::CaseInsensitive);
    }

    void build(Index c) {
        Index k = 1;
        for (Index j = 1; j <= db_.trackCount(); ++j) {
            const Index r = db_.dissort(j, 1);
            if (member(r, db_.catList(c))) set(++k, c, r);
        }
        set(k + 1, c, 0);
        if (k == 1) return;
        set(1, c, 1);
        // A single entry is neither shuffled nor spread and takes nothing from the generator.
        // Otherwise each i costs one draw, and both forms must draw in the same order to end
        // alike.
        if (k > 2) {
            for (Index i = 2; i <= k; ++i) {
                const Index r = encodedecode::radman().InRange(2, k);
                const std::int64_t a = get(r, c);
                set(r, c, get(i, c));
                set(i, c, a);
            }
            spread(c, k);
        }
    }

    // n counts the entries and last is the row of the final one. With a pointer not above 0, or
    // fewer than two entries, the order stays and the pointer becomes 0.
    void reshuffle(Index c) {
        Index n = 0;
        while (get(n + 2, c) != 0) ++n;
        const Index last = n + 1;
        if (get(1, c) > 0 && n > 1) {
            auto& rnd = encodedecode::radman();
            // The column is split after row s and each side is shuffled within itself, so before
            // the spread no entry crosses the split. Ten entries give low 5 and high 7, so s lies
            // between 6 and 8; with s at 7, rows 2 to 7 mix and rows 8 to 11 mix.
            const auto low = static_cast<std::int64_t>(std::floor(static_cast<double>(n) * 0.58));
            const auto high = static_cast<std::int64_t>(std::floor(static_cast<double>(n) * 0.75));
            Index s = std::min<Index>(rnd.InRange(low, high) + 1, last);
            auto swapAt = [&](Index a, Index b) {
                const std::int64_t v = get(a, c);
                set(a, c, get(b, c));
                set(b, c, v);
            };
            for (Index l = 2; l <= s; ++l) swapAt(rnd.InRange(2, s), l);
            for (Index l = s + 1; l <= last; ++l) swapAt(rnd.InRange(s + 1, last), l);
            spread(c, last);
        } else {
            set(1, c, 0);
        }
    }

    // The artist compared afresh at every look, folded.
    void spread(Index c, Index last) {
        auto A = [&](Index p) { return db_.artist(get(p, c), 0).toCaseFolded(); };
        auto same = [&](Index p, Index q) { return !A(p).isEmpty() && A(p) == A(q); };
        auto swapAt = [&](Index p, Index q) {
            const std::int64_t v = get(p, c);
            set(p, c, get(q, c));
            set(q, c, v);
        };
        bool retry = false;
        int retries = 0;
        // Pass o looks for a repeat o + 1 rows apart. A repeat that could not be moved sets retry,
        // and the next turn steps o back to run the same distance again. Pass 3 is not run again,
        // because the loop ends before retry is read.
        for (Index o = 0; o <= 3; ++o) {
            if (retry) {
                retry = false;
                // Nine repeats at most before the pass is given up and the count starts over. A
                // pass that succeeds leaves the count as it is, so the distances share it.
                if (++retries < 10) {
                    --o;
                } else {
                    retries = 0;
                }
            }
            const Index d = std::max<Index>(o, 0);
            // The bounds keep p + 3 inside the column. With last at 11 and d at 1, i runs from 3
            // to 7, so rows 4 to 8 are checked against rows 2 to 6.
            for (Index i = 3; i <= last - 3 - d; ++i) {
                const Index p = i + d;
                if (same(p, i - 1)) {
                    // The entry moves one row on only if its artist differs from the next two
                    // rows, or the next three once d is 2, so it does not land beside a new
                    // repeat.
                    if (A(p) != A(p + 1) && A(p) != A(p + 2) && (d < 2 || A(p) != A(p + 3)))
                        swapAt(p, p + 1);
                    else
                        retry = true;
                }
            }
            for (Index j = last - 1; j >= d + 6; --j) {
                const Index p = j - d;
                if (same(p, j + 1)) {
                    if (A(p) != A(p - 1) && A(p) != A(p - 2) && (d < 2 || A(p) != A(p - 3)))
                        swapAt(p, p - 1);
                    else
                        retry = true;
                }
            }
        }
        // A last sweep each way over direct neighbours, which the wider passes may have brought
        // together. Nothing is retried here, so a repeat that cannot be moved stays.
        for (Index i = 3; i <= last - 2; ++i)
            if (same(i, i - 1) && A(i) != A(i + 1) && A(i) != A(i + 2)) swapAt(i, i + 1);
        for (Index j = last - 1; j >= 5; --j)
            if (same(j, j + 1) && A(j) != A(j - 1) && A(j) != A(j - 2)) swapAt(j, j - 1);
    }

    // A draw in a category whose every track is restricted: two passes, each ending in a
    // reshuffle ("Every 1 Rotation"), the pointer left at 2.
    void drawAllRestricted(Index c) {
        for (int pass = 0; pass < 2; ++pass) {
            db_.rotationCount(c, 0, db_.rotationCount(c, 0) + 1);
            db_.rotationCount(c, 1, db_.rotationCount(c, 0));
            // The reshuffle mixes only with the pointer above 0 and may set it to 0, so putting it
            // at 2 afterwards lets the second pass mix whatever the first one did.
            reshuffle(c);
            set(1, c, 2);
        }
    }

  private:
    RotationTestDb& db_;
};

// Artists sharing a few names in several letter cases (and a few without one); categories
// written in several cases too, with a name that only folding matches.
void fill(RotationTestDb& db, int records) {
    db.setCategories({"Pop", "Rock", "\u00C9t\u00E9"});
    for (int c = 2; c <= 4; ++c) db.reshuffleMode(c, QStringLiteral("Every 1 Rotation"));
    const QStringList cases{QStringLiteral("Pop"), QStringLiteral("pop"), QStringLiteral("POP")};
    for (int i = 0; i < records; ++i) {
        // The remainder by 9 fixes the one by 3, so Artist 1, 4 and 7 are upper case each time.
        // Names that differ only in case come from the Ärger spellings below and from the artist 1
        // that the test writes later.
        QString artist = QStringLiteral("Artist %1").arg(i % 9);
        if (i % 3 == 1) artist = artist.toUpper();
        if (i % 11 == 0) artist.clear();
        if (i % 13 == 0) artist = QStringLiteral("\u00C4rger");
        if (i % 13 == 6) artist = QStringLiteral("\u00E4RGER");
        QString cats = cases[i % 3];
        if (i % 2) cats += QStringLiteral("/Rock");
        if (i % 5 == 0) cats += QStringLiteral("/\u00E9T\u00C9");
        if (i % 7 == 0) cats = QStringLiteral("Popular/rock/");
        db.add(artist, cats);
    }
}

struct Rotation {
    std::int64_t pointer;
    std::vector<std::int64_t> entries;
    std::int64_t passes;
    bool operator==(const Rotation&) const = default;
};

Rotation rotationOf(RotationTestDb& db, Index c) {
    return {db.pointer(c), db.column(c), db.rotationCount(c, 0)};
}

TEST(RotationShuffleEquivalenceTest, StepsMatchTheEntryByEntryForms) {
    HostDouble host;
    RotationTestDb fast;
    RotationTestDb plainDb;
    fill(fast, 700);
    fill(plainDb, 700);
    PlainRotation plain(plainDb);
    fast.allowNow = [](Index) { return false; };
    fast.fileExists = [](Index) { return true; };

    for (Index c = 2; c <= 4; ++c) {
        SCOPED_TRACE(c);
        // Both forms draw from one shared generator, so it is seeded anew before each; otherwise
        // the second would carry on where the first stopped.
        encodedecode::radman().Seed(static_cast<std::uint64_t>(c));
        fast.shoeboxLoad(c);
        encodedecode::radman().Seed(static_cast<std::uint64_t>(c));
        plain.build(c);
        ASSERT_EQ(rotationOf(fast, c), rotationOf(plainDb, c));
        // Keeps the comparison from passing on a nearly empty column. The smallest category, Été,
        // gets 120 records: 140 multiples of 5 less the 20 that are also multiples of 7.
        ASSERT_GT(fast.column(c).size(), 50u);

        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(round);
            // Artists change between reshuffles: the spread must see the new ones.
            for (Index r = 1 + round; r <= fast.recordCount(); r += 17) {
                const QString artist = round % 2 ? QStringLiteral("artist 1") : QString();
                fast.artist(r, 0, artist);
                plainDb.artist(r, 0, artist);
            }
            encodedecode::radman().Seed(100 + static_cast<std::uint64_t>(round));
            fast.shoeboxResuffleCategoryNow(fast.catList(c), true);
            encodedecode::radman().Seed(100 + static_cast<std::uint64_t>(round));
            plain.reshuffle(c);
            ASSERT_EQ(rotationOf(fast, c), rotationOf(plainDb, c));

            encodedecode::radman().Seed(200 + static_cast<std::uint64_t>(round));
            EXPECT_EQ(fast.shoeboxGetNextRecord(fast.catList(c)), -1);
            encodedecode::radman().Seed(200 + static_cast<std::uint64_t>(round));
            plain.drawAllRestricted(c);
            ASSERT_EQ(rotationOf(fast, c), rotationOf(plainDb, c));
        }
    }
}

}  // namespace

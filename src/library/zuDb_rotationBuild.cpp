// Building, reshuffling and refreshing rotations, and the artist spread after a shuffle.
#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cmath>

#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "core/encodedecode_state.h"
#include "library/RotationListModel.h"
#include "library/seams/LibraryHost.h"
#include "library/seams/SchedulerCategoryUi.h"
#include "library/zuDb.h"

namespace {

// Fills, shuffles, checks and repairs the rotation column of a category. Slot 1 holds a pointer
// into the column, the records start at slot 2, and a zero ends them. shoeboxLoad builds a column
// from the track order; shoeboxReshuffleCheck decides from mode, stamp and pass counts whether
// shoeboxResuffleCategoryNow runs; both shuffles are followed by the artist spread. The refresh
// path instead keeps the existing order and pointer while it drops and adds records, one category
// at a time, on the calling thread or in refreshShoeboxThread_.
const QString kNever = QStringLiteral("Never");
const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

bool onMainThread() {
    const auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

QString categoryKey(const QString& name) { return u'/' + name + u'/'; }

// Whether "/" + cats + "/" contains `key` ("/" + name + "/"), ignoring case, without
// building the joined text.
bool containsKey(QStringView cats, QStringView key) {
    const QStringView name = key.mid(1, key.size() - 2);
    if (name.isEmpty())
        return cats.isEmpty() || cats.startsWith(u'/') || cats.endsWith(u'/') ||
               cats.contains(QStringLiteral("//"));
    // A hit counts if it fills a whole segment between slashes. In Rock/Pop, pop is found at 5 and
    // ends at 8, the end of the text; in Popular the next character is u, so the search goes on.
    for (qsizetype at = cats.indexOf(name, 0, Qt::CaseInsensitive); at >= 0;
         at = cats.indexOf(name, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + name.size();
        if ((at == 0 || cats[at - 1] == u'/') && (end == cats.size() || cats[end] == u'/'))
            return true;
    }
    return false;
}

}  // namespace

QDateTime zuDb::rotationNow() const { return Seam<LibraryHost>::get().now(); }

bool zuDb::rotationMember(Index record, const QString& key) const {
    return containsKey(categories(record, 0), key);
}

// Works on slots 2 to last and leaves the pointer alone. Artists are case folded, so spellings
// that differ only in case clash; an empty artist clashes with nothing.
void zuDb::shoeboxArtistEvenDistro(Index c, Index last) {
    catchAll("zuDb.shoeboxArtistEvenDistro", [&] {
        if (last < 2) return;
        const int col = static_cast<int>(c);
        // Entries and folded artists of positions 0..last, kept in step with every swap.
        std::vector<std::int64_t> entry(static_cast<size_t>(last) + 1, 0);
        std::vector<QString> art(static_cast<size_t>(last) + 1);
        for (Index p = 2; p <= last; ++p) {
            entry[static_cast<size_t>(p)] = shoebox(p, col);
            art[static_cast<size_t>(p)] = artist(entry[static_cast<size_t>(p)], 0).toCaseFolded();
        }
        auto A = [&](Index p) -> const QString& { return art[static_cast<size_t>(p)]; };
        auto swapAt = [&](Index p, Index q) {
            std::swap(entry[static_cast<size_t>(p)], entry[static_cast<size_t>(q)]);
            std::swap(art[static_cast<size_t>(p)], art[static_cast<size_t>(q)]);
            shoebox(p, col, entry[static_cast<size_t>(p)]);
            shoebox(q, col, entry[static_cast<size_t>(q)]);
        };

        bool retry = false;
        int retries = 0;
        // Distance o compares entries o + 1 slots apart: 0 looks at neighbours, 3 at entries four
        // apart. A clash that one step can't clear sets retry.
        for (Index o = 0; o <= 3; ++o) {
            if (retry) {
                retry = false;
                if (++retries < 10) {
                    // The loop has already advanced o, so stepping back repeats the distance that
                    // set retry. The counter allows nine repeats before moving on, since a
                    // category with one dominant artist can't be spread.
                    --o;  // repeat the previous distance
                } else {
                    retries = 0;
                }
            }
            const Index d = std::max<Index>(o, 0);
            for (Index i = 3; i <= last - 3 - d; ++i) {
                const Index p = i + d;
                if (!A(p).isEmpty() && A(p) == A(i - 1)) {
                    // The entry steps one slot away if the slots ahead hold other artists; from
                    // distance 2 on, a third slot is checked as well.
                    if (A(p) != A(p + 1) && A(p) != A(p + 2) && (d < 2 || A(p) != A(p + 3))) {
                        swapAt(p, p + 1);
                    } else {
                        retry = true;
                    }
                }
            }
            for (Index j = last - 1; j >= d + 6; --j) {
                const Index p = j - d;
                if (!A(p).isEmpty() && A(p) == A(j + 1)) {
                    if (A(p) != A(p - 1) && A(p) != A(p - 2) && (d < 2 || A(p) != A(p - 3))) {
                        swapAt(p, p - 1);
                    } else {
                        retry = true;
                    }
                }
            }
        }
        // The wider distances may have put equal artists side by side again, so one last pass each
        // way looks at direct neighbours and gets closer to the ends.
        for (Index i = 3; i <= last - 2; ++i) {
            if (!A(i).isEmpty() && A(i) == A(i - 1) && A(i) != A(i + 1) && A(i) != A(i + 2)) {
                swapAt(i, i + 1);
            }
        }
        for (Index j = last - 1; j >= 5; --j) {
            if (!A(j).isEmpty() && A(j) == A(j + 1) && A(j) != A(j - 1) && A(j) != A(j - 2)) {
                swapAt(j, j - 1);
            }
        }
    });
}

void zuDb::shoeboxLoad(Index c) {
    catchAll("zuDb.shoeboxLoad", [&] {
        const int col = static_cast<int>(c);
        const QString key = categoryKey(catList(c));
        // k is the last slot written; it starts at 1 so that the first member lands in slot 2.
        Index k = 1;
        const Index tracks = trackCount();
        for (Index j = 1; j <= tracks; ++j) {
            const Index r = dissort(j, 1);
            if (rotationMember(r, key)) shoebox(++k, col, r);
        }
        shoebox(k + 1, col, 0);
        if (k == 1) return;
        shoebox(1, col, 1);
        // k > 2 means two or more records. Draws start at 2 to keep the pointer out of the
        // shuffle.
        if (reshuffleMode(c) != kNever && k > 2) {
            auto& rnd = encodedecode::radman();
            for (Index i = 2; i <= k; ++i) {
                const Index r = rnd.InRange(2, k);
                const std::int64_t a = shoebox(r, col);
                shoebox(r, col, shoebox(i, col));
                shoebox(i, col, a);
            }
            shoeboxArtistEvenDistro(c, k);
            reshuffleStamp(c, rotationNow().toString(kStampFormat));
        }
        const RotationListModel* window = Seam<SchedulerCategoryUi>::get().rotationWindow();
        if (onMainThread() && window &&
            window->rotationCatShown.compare(catList(c), Qt::CaseInsensitive) == 0) {
            shoeboxRotationList(catList(c));
        }
    });
}

void zuDb::shoeboxReshuffleCheck(Index c) {
    catchAll("zuDb.shoeboxReshuffleCheck", [&] {
        const QString mode = reshuffleMode(c);
        const QStringList words = mode.split(u' ');
        std::int64_t n = 0;
        QString unit;
        // The word parser would find no number in this mode, so it is set by hand as one rotation:
        // with n = 1 the remainder is 0 at any pass count.
        if (mode == QStringLiteral("At Startup")) {
            n = 1;
            unit = QStringLiteral("Rotation");
        } else {
            // The second word is the count and the third the unit. Missing words come back empty
            // and give n = 0.
            n = static_cast<std::int64_t>(std::trunc(words.value(1).trimmed().toDouble()));
            unit = words.value(2).trimmed();
        }
        const QDateTime now = rotationNow();
        const QString stamp = reshuffleStamp(c);
        QDateTime last = now;
        if (!stamp.isEmpty()) {
            last = QDateTime::fromString(stamp, kStampFormat);
            if (!last.isValid()) last = QDateTime::fromString(stamp, Qt::ISODate);
            if (!last.isValid()) {
                throw RuntimeException(
                    QStringLiteral("reshuffle date \"%1\" is not a date").arg(stamp));
            }
        }
        const std::int64_t passes = rotationCount(c, 0);
        bool due = false;
        if (stamp.isEmpty()) {
            due = mode != kNever;
        } else if (unit == u"Rotations" || unit == u"Rotation") {
            // Due at a multiple of n that has not been used yet: with n = 3, passes 6 and stored
            // count 3 it fires, and storing 6 then stops a second reshuffle at the same count. The
            // modulo is skipped for n = 0, which would divide by zero.
            std::int64_t r = passes;
            if (n != 0) r %= n;
            due = r == 0 && passes != rotationCount(c, 1);
        } else if (now.date() != last.date()) {
            // Whole calendar dates, year included.
            const std::int64_t d = last.date().daysTo(now.date());
            if (unit == u"Days" || unit == u"Day") {
                due = d >= n;
            } else if (unit == u"Weeks") {
                due = d >= 7 * n;
            } else if (unit == u"Month") {
                due = d >= 30;
            }
        }
        if (!due) return;
        rotationCount(c, 1, passes);
        shoeboxResuffleCategoryNow(catList(c), false);
    });
}

void zuDb::shoeboxResuffleCategoryNow(const QString& name, bool force) {
    catchAll("zuDb.shoeboxResuffleCategoryNow", [&] {
        const Index c = shoeboxGetCategoryRecord(name);
        const int col = static_cast<int>(c);
        Index n = 0;
        while (shoebox(n + 2, col) != 0) ++n;
        const Index last = n + 1;
        if (shoebox(1, col) > 0 && n > 1 && (force || reshuffleMode(c) != kNever)) {
            auto& rnd = encodedecode::radman();
            // Splits the column into a front and a back part; n = 100 draws the split between 58
            // and 75. Each part is shuffled within itself, so these swaps bring no record from the
            // back into the front.
            const auto low = static_cast<std::int64_t>(std::floor(static_cast<double>(n) * 0.58));
            const auto high = static_cast<std::int64_t>(std::floor(static_cast<double>(n) * 0.75));
            Index s = rnd.InRange(low, high) + 1;
            if (s > last) s = last;
            auto swapAt = [&](Index a, Index b) {
                const std::int64_t v = shoebox(a, col);
                shoebox(a, col, shoebox(b, col));
                shoebox(b, col, v);
            };
            for (Index l = 2; l <= s; ++l) swapAt(rnd.InRange(2, s), l);
            for (Index l = s + 1; l <= last; ++l) swapAt(rnd.InRange(s + 1, last), l);
            shoeboxArtistEvenDistro(c, last);
        } else {
            // Reached for a zero pointer, fewer than two records, or an unforced call in mode
            // Never. refreshCategoryUnlocked reads the zero as a column without a rotation.
            shoebox(1, col, 0);
        }
        reshuffleStamp(c, rotationNow().toString(kStampFormat));
        shoeboxRotationList(name);
        libraryChanged(true);
    });
}

// Takes no lock itself; both callers create a ReadLock and a ShoeboxRefresh first. It filters the
// column into kept, corrects the pointer, then adds members not seen yet.
void zuDb::refreshCategoryUnlocked(Index j) {
    const int col = static_cast<int>(j);
    const QString key = categoryKey(catList(j));
    const Index records = recordCount();
    std::vector<char> seen(static_cast<size_t>(std::max<Index>(records, 0)) + 10001, 0);
    auto member = [&](Index r) {
        // Column 6 as stored.
        return containsKey(rec(r).song[6], key);
    };

    Index pointer = shoebox(1, col);
    std::vector<std::int64_t> kept;
    bool left = false;
    bool empty = pointer == 0;
    if (!empty) {
        Index u = 0;
        const Index bound = rotationTable_.slotBound();
        for (Index p = 2; p <= bound; ++p) {
            const std::int64_t s = shoebox(p, col);
            if (s == 0) {
                if (p == 2) empty = true;
                break;
            }
            // The range tests must come first, as s indexes seen. A second copy of a record also
            // leaves.
            const bool leaves = s < 0 || s > records || seen[static_cast<size_t>(s)] ||
                                !member(s) || rec(s).mSongpath.isEmpty();
            if (leaves) {
                left = true;
                // Removals up to the pointer pull it back so it stays on its record: with pointer
                // 5 and slots 3 and 6 leaving, it becomes 4.
                if (p <= pointer) ++u;
            } else {
                seen[static_cast<size_t>(s)] = 1;
                kept.push_back(s);
            }
        }
        if (left) {
            for (size_t i = 0; i < kept.size(); ++i)
                shoebox(static_cast<Index>(i) + 2, col, kept[i]);
            const Index terminator = static_cast<Index>(kept.size()) + 2;
            shoebox(terminator, col, 0);
            pointer -= u;
            // A pointer beyond the shortened column goes to its last record, or to 1 when nothing
            // is kept.
            if (pointer >= terminator) pointer = terminator - 1;
            shoebox(1, col, pointer);
        }
    }
    if (empty) {
        shoebox(1, col, 0);
        return;
    }

    std::vector<std::int64_t> fresh;
    const Index tracks = trackCount();
    for (Index i = 1; i <= tracks; ++i) {
        const Index r = dissort(i, 1);
        if (r < 0 || r >= static_cast<Index>(seen.size()) || seen[static_cast<size_t>(r)]) continue;
        if (member(r)) fresh.push_back(r);
    }
    if (fresh.empty()) return;

    const Index t0 = static_cast<Index>(kept.size()) + 2;  // terminator position
    // New members go on the end in track order, so the pointer keeps its place.
    if (reshuffleMode(j) == kNever) {
        Index p = t0;
        for (const std::int64_t r : fresh) shoebox(p++, col, r);
        shoebox(p, col, 0);
        return;
    }
    auto& rnd = encodedecode::radman();
    for (Index i = static_cast<Index>(fresh.size()) - 1; i > 0; --i) {
        std::swap(fresh[static_cast<size_t>(i)], fresh[static_cast<size_t>(rnd.InRange(0, i))]);
    }
    // Slot numbers serve as indexes here, so index 0 is unused and index t0 stays 0 as the
    // terminator.
    std::vector<std::int64_t> copy(static_cast<size_t>(t0) + 1, 0);
    copy[1] = pointer;
    for (size_t i = 0; i < kept.size(); ++i) copy[i + 2] = kept[i];
    Index t = t0;
    for (const std::int64_t r : fresh) {
        const Index q = rnd.InRange(2, t);
        // An insert at or before the pointer moves its record one slot on, so the pointer follows:
        // pointer 3 and q = 3 give 4.
        if (q <= copy[1]) ++copy[1];
        copy.insert(copy.begin() + q, r);
        ++t;
    }
    for (Index p = 1; p <= t; ++p) shoebox(p, col, copy[static_cast<size_t>(p)]);
    shoebox(t + 1, col, 0);
}

void zuDb::shoeboxRefreshCategory(Index c) {
    ReadLock read(*this);
    ShoeboxRefresh hold(*this);
    refreshCategoryUnlocked(c);
}

void zuDb::refreshBody(RefreshShoeboxThread& thread) {
    // The destructor runs on every return, so a stop request does not outlive the refresh, even
    // after a cancel.
    struct ClearFlags {
        zuDb& db;
        ~ClearFlags() { db.rotationTable_.clearStopRequest(); }
    } clear{*this};
    for (Index j = 0; j <= catListCount(); ++j) {
        if (thread.cancelRequested()) return;
        // Pause point: an accessor asked for the table.
        while (rotationTable_.stopRequested()) {
            if (!thread.sleepFor(500)) return;
        }
        // Both guards last for one category and are released before the next cancel and pause
        // checks, so the waiting above holds neither.
        ReadLock read(*this);
        ShoeboxRefresh hold(*this);
        refreshCategoryUnlocked(j);
    }
}

void zuDb::shoeboxRefresh() {
    catchAll("zuDb.shoeboxRefresh", [&] {
        refreshShoeboxThread_.start([this](RefreshShoeboxThread& t) { refreshBody(t); });
    });
}

// Does the same work on the calling thread, without the pause and cancel checks of refreshBody.
void zuDb::shoeboxRefreshAll() {
    catchAll("zuDb.shoeboxRefresh", [&] {
        for (Index j = 0; j <= catListCount(); ++j) shoeboxRefreshCategory(j);
    });
}

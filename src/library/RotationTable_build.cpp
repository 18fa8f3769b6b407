// Building, reshuffling and refreshing rotations, and the artist spread after a shuffle.
#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cmath>

#include "core/RuntimeException.h"
#include "core/encodedecode_state.h"
#include "library/RotationListModel.h"
#include "library/RotationTable.h"
#include "library/seams/LibraryHost.h"
#include "library/seams/SchedulerCategoryUi.h"
#include "library/zuDb.h"

namespace {

using Index = RotationTable::Index;

const QString kNever = QStringLiteral("Never");
const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

bool onMainThread() {
    const auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

QDateTime now() { return Seam<LibraryHost>::get().now(); }

// The spread's sweeps act only where an artist meets itself: these find the next such
// place, a block of positions at a time (a block's tests have no branch, so they run side
// by side), and the sweep goes on from there as it would have one position at a time.
constexpr Index kScanBlock = 16;

// The first i in from..to with art[i + d] an artist (not 0) equal to art[i - 1]; to + 1 when
// there is none.
Index nextMeeting(const std::vector<int>& art, Index from, Index to, Index d) {
    const int* a = art.data();
    Index i = from;
    // A block that has a meeting ends the loop with i still at the block's start, and the loop
    // below finds the exact place. With from already beyond to, neither loop runs and from comes
    // back, which the callers' test against the end takes as nothing found.
    for (; i + kScanBlock - 1 <= to; i += kScanBlock) {
        int meets = 0;
        for (Index k = 0; k < kScanBlock; ++k) {
            const int x = a[i + k + d];
            meets |= static_cast<int>(x != 0) & static_cast<int>(x == a[i + k - 1]);
        }
        if (meets) break;
    }
    for (; i <= to; ++i) {
        if (a[i + d] != 0 && a[i + d] == a[i - 1]) return i;
    }
    return i;
}

// The last j in from..to (going down) with art[j - d] an artist equal to art[j + 1]; from - 1
// when there is none.
Index previousMeeting(const std::vector<int>& art, Index to, Index from, Index d) {
    const int* a = art.data();
    Index j = to;
    // The mirror of nextMeeting: a block covers j - 15 to j. The reads go from from - d up to to +
    // 1, so the caller keeps both inside the array.
    for (; j - kScanBlock + 1 >= from; j -= kScanBlock) {
        int meets = 0;
        for (Index k = 0; k < kScanBlock; ++k) {
            const int x = a[j - k - d];
            meets |= static_cast<int>(x != 0) & static_cast<int>(x == a[j - k + 1]);
        }
        if (meets) break;
    }
    for (; j >= from; --j) {
        if (a[j - d] != 0 && a[j - d] == a[j + 1]) return j;
    }
    return j;
}

}  // namespace

// An empty name gives "//", a key of size 2; refreshHeld tells the empty name by that size.
QString RotationTable::categoryKey(const QString& name) { return u'/' + name + u'/'; }

bool RotationTable::holds(QStringView cats, QStringView key) {
    // Tested without building the joined text.
    const QStringView name = key.mid(1, key.size() - 2);
    if (name.isEmpty())
        return cats.isEmpty() || cats.startsWith(u'/') || cats.endsWith(u'/') ||
               cats.contains(QStringLiteral("//"));
    // A hit counts only between slashes or at the ends of the text. For "Rock" in "Hard Rock/Rock"
    // the hit at 5 follows a space and is passed over; the one at 10 follows "/" and ends the
    // text, so it matches.
    for (qsizetype at = cats.indexOf(name, 0, Qt::CaseInsensitive); at >= 0;
         at = cats.indexOf(name, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + name.size();
        if ((at == 0 || cats[at - 1] == u'/') && (end == cats.size() || cats[end] == u'/'))
            return true;
    }
    return false;
}

RotationTable::CategoryMatch::CategoryMatch(const QString& key)
    : key_(key),
      name_(key.mid(1, key.size() - 2)),
      matcher_(name_, Qt::CaseInsensitive),
      wholeFields_(!name_.contains(u'/')) {}

bool RotationTable::CategoryMatch::in(QStringView cats) const {
    // The empty name is told by the text as the library hands it out (no doubled or trailing
    // "/"), as every other reader of the categories sees it.
    if (name_.isEmpty()) {
        QString text = cats.toString();
        text.replace(QStringLiteral("//"), QStringLiteral("/"));
        if (text.endsWith(u'/')) text.chop(1);
        // After the trimming, "Rock/" has become "Rock" and holds no empty name, while an empty
        // text or a leading "/" still counts as one.
        return holds(text, key_);
    }
    // A name with "/" in it can span several fields, as "A/B" does in "X/A/B", so it is searched
    // for as text and its ends are tested as in holds.
    if (!wholeFields_) {
        const qsizetype n = name_.size();
        for (qsizetype at = matcher_.indexIn(cats); at >= 0; at = matcher_.indexIn(cats, at + 1)) {
            const qsizetype end = at + n;
            if ((at == 0 || cats[at - 1] == u'/') && (end == cats.size() || cats[end] == u'/'))
                return true;
        }
        return false;
    }
    // A name without "/" is found as one whole "/"-separated field.
    const qsizetype size = cats.size();
    for (qsizetype from = 0; from <= size;) {
        qsizetype to = from;
        while (to < size && cats[to] != u'/') ++to;
        // The sizes must agree before sameIgnoringCase is called, because it indexes name_ by the
        // length of the field.
        if (to - from == name_.size() && sameIgnoringCase(cats.sliced(from, to - from)))
            return true;
        from = to + 1;
    }
    return false;
}

bool RotationTable::CategoryMatch::sameIgnoringCase(QStringView field) const {
    // Letters of the ASCII range are told apart directly; any other unit that differs is
    // left to the full comparison, which folds it.
    const char16_t* a = field.utf16();
    const auto* b = reinterpret_cast<const char16_t*>(name_.utf16());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (a[i] == b[i]) continue;
        // One unit outside ASCII is enough to hand over the whole field, because such a unit may
        // fold to an ASCII letter, as the Kelvin sign does to "k".
        if (a[i] >= 0x80 || b[i] >= 0x80) return field.compare(name_, Qt::CaseInsensitive) == 0;
        const auto lower = [](char16_t u) {
            return u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u + 32) : u;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Sweeps forward and backward at distances 0 to 3, where d compares entries d + 1 places apart,
// and moves an entry that meets its own artist one place on. Two last passes then look at direct
// neighbours only. Nothing reaches the table until the end, so the order in entry and art is the
// working state, and each swap must change both.
void RotationTable::spreadArtists(zuDb& db, Index c, Index last) {
    if (last < 2) return;
    const int col = static_cast<int>(c);
    // Entries of positions 0..last and their artists as numbers (0 for none), kept in step
    // with every swap: the spread compares artists often. The entries go back to the table
    // once, at the end.
    constexpr int kArtistColumn = 2;
    std::vector<std::int64_t> entry = readEntries(col, 0, last);
    // Position 1 holds the pointer, not a record. It is blanked in this copy only; the write at
    // the end starts at 2 and leaves the pointer in the table alone.
    entry[0] = entry[1] = 0;
    // Taken before the artists are read: if a field is written meanwhile, the numbers are kept
    // under the older count and are not handed out at the new one.
    const std::uint64_t count = db.rotationFieldsChangeCount();
    std::vector<int> art = records_.takeArtistsInOrder(col, count, entry);
    if (art.empty()) {
        art.assign(static_cast<size_t>(last) + 1, 0);
        // Entries that are no record of the store (none is below 0 after this) count as no
        // artist.
        std::vector<std::int64_t> records(entry.begin() + 2, entry.end());
        for (std::int64_t& r : records)
            if (!db.hasRecord(r)) r = -1;
        const std::lock_guard<std::mutex> numbering(records_.artistMutex());
        records_.artistsOf(
            records, std::span<int>(art).subspan(2), count,
            [&](Index r) -> const QString& { return db.rec(r).song[kArtistColumn]; });
    }
    auto A = [&](Index p) { return art[static_cast<size_t>(p)]; };
    auto swapAt = [&](Index p, Index q) {
        std::swap(entry[static_cast<size_t>(p)], entry[static_cast<size_t>(q)]);
        std::swap(art[static_cast<size_t>(p)], art[static_cast<size_t>(q)]);
    };

    bool retry = false;
    int retries = 0;
    for (Index o = 0; o <= 3; ++o) {
        // A sweep that found a meeting it could not undo has its distance repeated. The tenth such
        // retry moves on to the next distance and starts the count again; a sweep without one does
        // not reset the count, so repeats carry over to the following distance. Distance 3 is
        // swept once, since the loop ends before its retry is looked at.
        if (retry) {
            retry = false;
            if (++retries < 10) {
                --o;  // repeat the previous distance
            } else {
                retries = 0;
            }
        }
        const Index d = std::max<Index>(o, 0);
        // Keeps p + 3 within the rotation: with last 10 and d 2, i ends at 5, p at 7 and p + 3 at
        // 10. Starting at 3 makes i - 1 the first entry.
        const Index forwardEnd = last - 3 - d;
        for (Index i = nextMeeting(art, 3, forwardEnd, d); i <= forwardEnd;
             i = nextMeeting(art, i + 1, forwardEnd, d)) {
            const Index p = i + d;
            if (A(p) != 0 && A(p) == A(i - 1)) {
                // The swap puts the entry at p + 1, so it must not be next to its own artist there
                // either. With d 0 and artists 5 5 7 8 from i - 1 on, 5 differs from 7 and 8, and
                // the result is 5 7 5 8. The search then goes on from i + 1 over the changed
                // order.
                if (A(p) != A(p + 1) && A(p) != A(p + 2) && (d < 2 || A(p) != A(p + 3))) {
                    swapAt(p, p + 1);
                } else {
                    retry = true;
                }
            }
        }
        // The same in the other direction, moving entries towards the front. The lowest p is 6, so
        // p - 3 stays at 3 or above, and j + 1 reaches at most last.
        for (Index j = previousMeeting(art, last - 1, d + 6, d); j >= d + 6;
             j = previousMeeting(art, j - 1, d + 6, d)) {
            const Index p = j - d;
            if (A(p) != 0 && A(p) == A(j + 1)) {
                if (A(p) != A(p - 1) && A(p) != A(p - 2) && (d < 2 || A(p) != A(p - 3))) {
                    swapAt(p, p - 1);
                } else {
                    retry = true;
                }
            }
        }
    }
    // Swaps at the wider distances can bring neighbours together again, so direct neighbours are
    // looked at once more. There is no retry here: a meeting that cannot be undone by one swap
    // stays.
    for (Index i = nextMeeting(art, 3, last - 2, 0); i <= last - 2;
         i = nextMeeting(art, i + 1, last - 2, 0)) {
        if (A(i) != 0 && A(i) == A(i - 1) && A(i) != A(i + 1) && A(i) != A(i + 2)) {
            swapAt(i, i + 1);
        }
    }
    for (Index j = previousMeeting(art, last - 1, 5, 0); j >= 5;
         j = previousMeeting(art, j - 1, 5, 0)) {
        if (A(j) != 0 && A(j) == A(j + 1) && A(j) != A(j - 1) && A(j) != A(j - 2)) {
            swapAt(j, j - 1);
        }
    }
    writeEntries(col, 2, std::span<const std::int64_t>(entry).subspan(2));
    // Kept after the last swap, so that art belongs to the order just written. The next
    // reshuffleNow can take the numbers if the rotation and the count are still the same.
    records_.keepArtistsInOrder(col, count, entry, std::move(art));
}

// Collects the members in title order, writes them with their terminator, and only then shuffles
// and writes again. The first write stands as the rotation when no shuffle is wanted.
void RotationTable::build(zuDb& db, Index c) {
    const int col = static_cast<int>(c);
    const CategoryMatch member(categoryKey(db.catList(c)));
    // The rotation by position (0 and 1 unused), the terminator last.
    std::vector<std::int64_t> rotation(2, 0);
    const Index tracks = db.trackCount();
    for (Index j = 1; j <= tracks; ++j) {
        const Index r = db.dissort(j, 1);
        if (db.hasRecord(r) && member.in(db.rec(r).song[6])) rotation.push_back(r);
    }
    // Positions start at 2, so three entries give k 4 with the terminator at 5, and no entry at
    // all gives k 1.
    const Index k = static_cast<Index>(rotation.size()) - 1;  // the last entry's position
    rotation.push_back(0);
    writeEntries(col, 2, std::span<const std::int64_t>(rotation).subspan(2));
    // With no member only the terminator has been written; the pointer is not touched.
    if (k == 1) return;
    set(1, col, 1);
    // k above 2 means at least two entries. There is one draw per position 2..k, and draws[i - 2]
    // belongs to position i.
    if (db.reshuffleMode(c) != kNever && k > 2) {
        const std::vector<std::int64_t> draws =
            encodedecode::radman().InRangeMany(2, k, static_cast<size_t>(k - 1));
        for (Index i = 2; i <= k; ++i)
            std::swap(rotation[static_cast<size_t>(draws[static_cast<size_t>(i - 2)])],
                      rotation[static_cast<size_t>(i)]);
        // Leaves out the terminator, which the first write already put at k + 1. The shuffled
        // order must be in the table before the spread, which reads it from there.
        writeEntries(
            col, 2, std::span<const std::int64_t>(rotation).subspan(2, static_cast<size_t>(k - 1)));
        db.shoeboxArtistEvenDistro(c, k);
        db.reshuffleStamp(c, now().toString(kStampFormat));
    }
    const RotationListModel* window = Seam<SchedulerCategoryUi>::get().rotationWindow();
    // The list is renewed only from the main thread, and only while the window shows this very
    // category.
    if (onMainThread() && window &&
        window->rotationCatShown.compare(db.catList(c), Qt::CaseInsensitive) == 0) {
        db.shoeboxRotationList(db.catList(c));
    }
}

void RotationTable::reshuffleIfDue(zuDb& db, Index c) {
    const QString mode = db.reshuffleMode(c);
    const QStringList words = mode.split(u' ');
    std::int64_t n = 0;
    QString unit;
    if (mode == QStringLiteral("At Startup")) {
        n = 1;
        unit = QStringLiteral("Rotation");
    } else {
        // The number is the second word and the unit the third: "Every 3 Days" gives n 3 and unit
        // "Days". Missing words give 0 and an empty unit, which matches none of the units below.
        n = static_cast<std::int64_t>(std::trunc(words.value(1).trimmed().toDouble()));
        unit = words.value(2).trimmed();
    }
    const QDateTime current = now();
    const QString stamp = db.reshuffleStamp(c);
    QDateTime last = current;
    if (!stamp.isEmpty()) {
        last = QDateTime::fromString(stamp, kStampFormat);
        // A stamp that is not in the format written here may still be an ISO date; one that is
        // neither stops the check with an exception.
        if (!last.isValid()) last = QDateTime::fromString(stamp, Qt::ISODate);
        if (!last.isValid()) {
            throw RuntimeException(
                QStringLiteral("reshuffle date \"%1\" is not a date").arg(stamp));
        }
    }
    const std::int64_t passes = db.rotationCount(c, 0);
    bool due = false;
    if (stamp.isEmpty()) {
        // A category without a stamp is due at once, whatever number and unit its mode names.
        due = mode != kNever;
    } else if (unit == u"Rotations" || unit == u"Rotation") {
        std::int64_t r = passes;
        // The test for 0 avoids a division by zero. With n 3 and 6 passes r is 0, and the
        // reshuffle is due unless 6 is also the count noted at the last one, which keeps it from
        // running twice at the same count.
        if (n != 0) r %= n;
        due = r == 0 && passes != db.rotationCount(c, 1);
    } else if (current.date().dayOfYear() != last.date().dayOfYear()) {
        // Days counted as year × 365 + day of the year: leap days do not count, and the same
        // day of the year in an earlier year counts as the same day.
        const auto dayNumber = [](const QDate& date) {
            return static_cast<std::int64_t>(date.year()) * 365 + date.dayOfYear();
        };
        // From 31 December 2023 to 2 January 2024 the numbers are 2023 × 365 + 365 and 2024 × 365
        // + 2, so d is 2.
        const std::int64_t d = dayNumber(current.date()) - dayNumber(last.date());
        if (unit == u"Days" || unit == u"Day") {
            due = d >= n;
        } else if (unit == u"Weeks") {
            due = d >= 7 * n;
        } else if (unit == u"Month") {
            // A month is a fixed 30 counted days, whatever n is.
            due = d >= 30;
        }
    }
    if (!due) return;
    // Slot 1 of the counts remembers the passes at this reshuffle, for the comparison above.
    db.rotationCount(c, 1, passes);
    db.shoeboxResuffleCategoryNow(db.catList(c), false);
}

void RotationTable::reshuffleNow(zuDb& db, const QString& name, bool force) {
    const Index c = db.shoeboxGetCategoryRecord(name);
    const int col = static_cast<int>(c);
    const Index n = entryCount(col);
    // n entries stand at positions 2 to n + 1.
    const Index last = n + 1;
    if (get(1, col) > 0 && n > 1 && (force || db.reshuffleMode(c) != kNever)) {
        auto& rnd = encodedecode::radman();
        // The rotation is cut at a random place and each part shuffled by itself, so the shuffle
        // brings no entry from the far end to the front. With 20 entries low is 11 and high 15, so
        // s is 12 to 16: positions 2..s are one part, s + 1..21 the other.
        const auto low = static_cast<std::int64_t>(std::floor(static_cast<double>(n) * 0.58));
        const auto high = static_cast<std::int64_t>(std::floor(static_cast<double>(n) * 0.75));
        Index s = rnd.InRange(low, high) + 1;
        if (s > last) s = last;
        // Both parts shuffled in a copy of the rotation, which goes back in one write. The
        // artists of a rotation the last spread left as it is move with the entries.
        std::vector<std::int64_t> rotation = readEntries(col, 0, last);
        const std::uint64_t count = db.rotationFieldsChangeCount();
        std::vector<int> art = records_.takeArtistsInOrder(col, count, rotation);
        auto shuffle = [&](Index from, Index to) {
            if (to < from) return;
            const std::vector<std::int64_t> draws =
                rnd.InRangeMany(from, to, static_cast<size_t>(to - from + 1));
            for (Index l = from; l <= to; ++l) {
                const auto d = static_cast<size_t>(draws[static_cast<size_t>(l - from)]);
                std::swap(rotation[d], rotation[static_cast<size_t>(l)]);
                if (!art.empty()) std::swap(art[d], art[static_cast<size_t>(l)]);
            }
        };
        shuffle(2, s);
        shuffle(s + 1, last);
        writeEntries(col, 2, std::span<const std::int64_t>(rotation).subspan(2));
        // Must come before the spread, which takes these numbers if the entries in the table match
        // this copy. When art is empty the spread numbers the artists itself.
        if (!art.empty()) records_.keepArtistsInOrder(col, count, rotation, std::move(art));
        db.shoeboxArtistEvenDistro(c, last);
    } else {
        set(1, col, 0);
    }
    db.reshuffleStamp(c, now().toString(kStampFormat));
    db.shoeboxRotationList(name);
    db.libraryChanged(true);
}

// Works in two steps: entries that no longer belong are taken out and the pointer is moved back to
// match, then tracks that are not yet in the rotation are added. The caller's Hold makes this
// thread the owner, so get and set run directly.
void RotationTable::refreshHeld(zuDb& db, Index j) {
    const int col = static_cast<int>(j);
    const QString catKey = categoryKey(db.catList(j));
    const CategoryMatch category(catKey);
    const Index records = db.recordCount();
    // Indexed by record number, with room beyond the record count. The scan for new tracks skips
    // any number past the end.
    std::vector<char> seen(static_cast<size_t>(std::max<Index>(records, 0)) + 10001, 0);
    // Column 6 as stored.
    auto member = [&](Index r) {
        // For the empty name the raw text is tested, so "Rock/" counts as holding it;
        // CategoryMatch would trim the slash first and say no.
        return catKey.size() > 2 ? category.in(db.rec(r).song[6])
                                 : holds(db.rec(r).song[6], catKey);
    };

    Index pointer = get(1, col);
    std::vector<std::int64_t> kept;
    bool left = false;
    bool empty = pointer == 0;
    if (!empty) {
        Index u = 0;
        const Index bound = slotBound();
        for (Index p = 2; p <= bound; ++p) {
            const std::int64_t s = get(p, col);
            if (s == 0) {
                if (p == 2) empty = true;
                break;
            }
            // The range tests come first because s then indexes seen and the records. An entry
            // already seen is a duplicate, and only its first place is kept.
            const bool leaves = s < 0 || s > records || seen[static_cast<size_t>(s)] ||
                                !member(s) || db.rec(s).mSongpath.isEmpty();
            if (leaves) {
                left = true;
                // Counts the leaving entries at or before the pointer. With the pointer at 5 and
                // the entries at 3 and 7 leaving, u is 1 and the pointer becomes 4, where the
                // entry from 5 now stands.
                if (p <= pointer) ++u;
            } else {
                seen[static_cast<size_t>(s)] = 1;
                kept.push_back(s);
            }
        }
        if (left) {
            // The kept entries move up over the gaps. Old entries beyond the new terminator may
            // remain in the column, but readers stop at the first 0.
            for (size_t i = 0; i < kept.size(); ++i) set(static_cast<Index>(i) + 2, col, kept[i]);
            const Index terminator = static_cast<Index>(kept.size()) + 2;
            set(terminator, col, 0);
            pointer -= u;
            // A pointer that stood on the old terminator would land on the new one; it is set back
            // to the last entry, or to 1 when nothing was kept.
            if (pointer >= terminator) pointer = terminator - 1;
            set(1, col, pointer);
        }
    }
    if (empty) {
        set(1, col, 0);
        // No tracks are added to an empty rotation here; its pointer is left at 0.
        return;
    }

    std::vector<std::int64_t> fresh;
    const Index tracks = db.trackCount();
    for (Index i = 1; i <= tracks; ++i) {
        const Index r = db.dissort(i, 1);
        if (r < 0 || r >= static_cast<Index>(seen.size()) || seen[static_cast<size_t>(r)]) continue;
        if (member(r)) fresh.push_back(r);
    }
    if (fresh.empty()) return;

    const Index t0 = static_cast<Index>(kept.size()) + 2;  // terminator position
    if (db.reshuffleMode(j) == kNever) {
        // Without shuffling, new tracks go to the end in title order, over the old terminator, and
        // the pointer needs no change.
        Index p = t0;
        for (const std::int64_t r : fresh) set(p++, col, r);
        set(p, col, 0);
        return;
    }
    auto& rnd = encodedecode::radman();
    // A shuffle from the end down: each place swaps with a random one at or before it, itself
    // included.
    for (Index i = static_cast<Index>(fresh.size()) - 1; i > 0; --i) {
        std::swap(fresh[static_cast<size_t>(i)], fresh[static_cast<size_t>(rnd.InRange(0, i))]);
    }
    std::vector<std::int64_t> copy(static_cast<size_t>(t0) + 1, 0);
    copy[1] = pointer;
    for (size_t i = 0; i < kept.size(); ++i) copy[i + 2] = kept[i];
    Index t = t0;
    for (const std::int64_t r : fresh) {
        // t is the terminator's position, so a draw of t puts the track after the last entry.
        const Index q = rnd.InRange(2, t);
        // An insert at or before the pointer pushes its entry up by one, so the pointer follows.
        // With the pointer at 4 and q 3, the entry moves to 5 and so does the pointer.
        if (q <= copy[1]) ++copy[1];
        copy.insert(copy.begin() + q, r);
        ++t;
    }
    for (Index p = 1; p <= t; ++p) set(p, col, copy[static_cast<size_t>(p)]);
    set(t + 1, col, 0);
}

void RotationTable::refreshCategory(zuDb& db, Index c) {
    // The store is locked before the table, and both are let go in reverse. Code that needs both
    // must keep this order, or two threads could each wait for the other.
    zuDb::ReadLock read(db);
    Hold hold(*this);
    refreshHeld(db, c);
}

void RotationTable::refreshAll(zuDb& db, LibraryWorkerThread& thread) {
    // Clears the request on each way out, including a cancel during the pause and an exception.
    struct ClearFlags {
        RotationTable& table;
        ~ClearFlags() { table.clearStopRequest(); }
    } clear{*this};
    for (Index j = 0; j <= db.catListCount(); ++j) {
        if (thread.cancelRequested()) return;
        // Pause point: an accessor asked for the table.
        while (stopRequested()) {
            // No Hold is alive here, so the waiting accessor can take the mutex and clear its
            // request. A false result ends the whole refresh.
            if (!thread.sleepFor(500)) return;
        }
        // The table is held for one category at a time, which gives accessors a chance between two
        // categories.
        refreshCategory(db, j);
    }
}

// Handing out the next track of a category, and moving tracks within rotations.
#include <cmath>

#include "core/encodedecode_state.h"
#include "library/RotationTable.h"
#include "library/seams/LibraryHost.h"
#include "library/zuDb.h"

namespace {

using Index = RotationTable::Index;

QString quoted(const QString& name) {
    return QStringLiteral("Scheduler: Category \u201C") + name + u'\u201D';
}

bool isStream(const QString& path) {
    return path.left(4).compare(u"http", Qt::CaseInsensitive) == 0 ||
           path.left(3).compare(u"icy", Qt::CaseInsensitive) == 0;
}

// A line of the scheduler in the report window, and in the play log when asked.
void logScheduler(const QString& line, bool playLog) {
    Seam<LibraryHost>::get().reportLine(line);
    if (playLog) Seam<LibraryHost>::get().playLogLine(line);
}

}  // namespace

Index RotationTable::nextRecord(zuDb& db, const QString& name) {
    const Index c = db.shoeboxGetCategoryRecord(name);
    if (c == 0) {
        logScheduler(quoted(name) + QStringLiteral(" does not exist."), true);
        return -1;
    }
    const int col = static_cast<int>(c);
    if (get(1, col) == 0) db.shoeboxLoad(c);
    // Every track of the draw is judged against its restrictions at the instant it began.
    const zuDbData::SameMoment moment(db);
    const CategoryMatch category(categoryKey(name));
    // Membership is read from the record once and kept (records_) until a write that may
    // change it; the walk below tests thousands of entries under one hold of the cache.
    using Members = RotationRecordCache::Members;
    auto members = [&]() -> Members& {
        return records_.members(col, name, db.rotationFieldsChangeCount());
    };
    auto inStore = [&](std::int64_t r) {
        return r >= 0 && r <= db.recordCount() && db.hasRecord(r);
    };
    auto memberOf = [&](Members& m, std::int64_t r) {
        return m.of(r, [&] { return category.in(db.rec(r).song[6]); });
    };
    auto valid = [&](std::int64_t r) {
        if (!inStore(r)) return false;
        const std::lock_guard<std::mutex> cached(records_.mutex());
        return memberOf(members(), r);
    };
    auto advance = [&]() -> std::int64_t {
        const std::int64_t p = get(1, col) + 1;
        set(1, col, p);
        return get(p, col);
    };
    int missing = 0;
    bool wrapped = false;
    // The walk passes over valid entries that may not play now in one hold of the table,
    // noting the entry that stopped it because it may play.
    std::int64_t mayPlay = -1;
    auto walk = [&]() -> std::int64_t {
        const std::lock_guard<std::mutex> cached(records_.mutex());
        Members& m = members();
        return advanceWhile(col, [&](std::int64_t r) {
            if (!inStore(r) || !memberOf(m, r)) return false;
            if (db.restrictionsAllowNow(r)) {
                mayPlay = r;
                return false;
            }
            return true;
        });
    };
    for (;;) {
        mayPlay = -1;
        std::int64_t candidate = walk();
        if (candidate == 0) {
            db.rotationCount(c, 0, db.rotationCount(c, 0) + 1);
            db.shoeboxReshuffleCheck(c);
            if (get(1, col) == 0) db.shoeboxLoad(c);
            set(1, col, 2);
            if (wrapped) {
                logScheduler(quoted(name) + QStringLiteral(" has no playable tracks today."), true);
                return -1;
            }
            wrapped = true;
            candidate = get(2, col);
        }
        if (!valid(candidate)) {
            // The rotation no longer matches the library: the background refresh is stopped
            // and every rotation is brought in step here, at once. The refresh leaves the
            // pointer on the entry handed out last.
            db.shoeboxRefreshEnd();
            db.shoeboxRefreshAll();
            candidate = advance();
            if (!valid(candidate)) {
                db.shoeboxLoad(c);
                candidate = advance();
            }
            mayPlay = -1;
        }
        if (candidate <= 0 || !valid(candidate)) {
            logScheduler(quoted(name) + QStringLiteral(" is empty."), true);
            return -1;
        }
        if (candidate != mayPlay && !db.restrictionsAllowNow(candidate)) {
            continue;
        }
        if (!isStream(db.filepath(candidate, 0))) {
            const bool exists = fileChecks_.check([&] { return db.songFileExists(candidate); });
            if (!exists) {
                if (++missing > 100) {
                    logScheduler(quoted(name) + QStringLiteral(" had over 100 missing files in a "
                                                               "row and needed to abort."),
                                 true);
                    return -1;
                }
                const QString t = db.title(candidate, 0);
                const QString a = db.artistFull(candidate, 0);
                LibraryHost& host = Seam<LibraryHost>::get();
                host.reportLine(quoted(name) + QStringLiteral(" has a missing file:\r") + t +
                                QStringLiteral(" / ") + a + u'\r');
                host.playLogLine(quoted(name) + QStringLiteral(" has a missing file: ") + t +
                                 QStringLiteral(" / ") + a);
                continue;
            }
        }
        db.shoeboxRotationList(name);
        return candidate;
    }
}

void RotationTable::moveRecord(zuDb& db, Index r, const QString& name, Index p) {
    const Index c = db.shoeboxGetCategoryRecord(name);
    if (c < 1) return;
    const int col = static_cast<int>(c);
    Index q = get(1, col);
    if (q == 0) {
        db.shoeboxLoad(c);
        q = get(1, col);
        if (q == 0) return;
    }
    const Index last = slotBound();
    std::vector<std::int64_t> list;
    for (Index k = q + 1; k <= last; ++k) {
        const std::int64_t v = get(k, col);
        if (v == 0) break;
        if (v != r) list.push_back(v);
    }
    for (Index k = 2; k <= q && k <= last; ++k) {
        const std::int64_t v = get(k, col);
        if (v == 0) break;
        if (v != r) list.push_back(v);
    }
    const auto size = static_cast<Index>(list.size());
    if (p >= 1 && p <= size - 1) {
        list.insert(list.begin() + p, r);
    } else {
        list.push_back(r);
    }
    const auto m = static_cast<Index>(list.size());
    // A pointer past the entries (a cache with dropped entries) is brought back to the last
    // entry first, so that the column stays whole.
    if (q > m + 1) {
        q = m + 1;
        set(1, col, q);
    }
    const Index after = m + 1 - q;  // entries that go after the pointer
    for (Index i = 0; i < after; ++i) set(q + 1 + i, col, list[static_cast<size_t>(i)]);
    if (q > 1) {
        set(m + 2, col, 0);
        set(m + 3, col, 0);
        for (Index i = after; i < m; ++i) set(2 + (i - after), col, list[static_cast<size_t>(i)]);
    } else {
        set(m + 2, col, 0);
    }
    db.shoeboxRotationList(name);
}

void RotationTable::reconcilePlayed(zuDb& db, Index r) {
    if (!db.multicatReconciliation()) return;
    const QString cats = u'/' + db.categories(r, 0) + u'/';
    for (Index i = 1; i <= db.catListCount(); ++i) {
        const QString name = db.catList(i);
        if (cats.contains(u'/' + name + u'/', Qt::CaseInsensitive) &&
            get(1, static_cast<int>(i)) > 0) {
            db.shoeboxMoveRecordPosition(r, name, 0);
        }
    }
}

void RotationTable::reconcile(zuDb& db, Index r, const QString& name) {
    QString n = name;
    if (n.isEmpty() || !holds(db.categories(r, 0), categoryKey(n)))
        n = db.categories(r, 0).section(u'/', 0, 0);
    if (n.isEmpty()) return;
    const int col = static_cast<int>(db.shoeboxGetCategoryRecord(n));
    Index l = 0;
    while (get(l + 2, col) != 0) ++l;
    const auto low = std::max<std::int64_t>(
        1, static_cast<std::int64_t>(std::ceil(static_cast<double>(l) * 0.0666)));
    const auto high = std::max<std::int64_t>(
        1, static_cast<std::int64_t>(std::ceil(static_cast<double>(l) * 0.333)));
    db.shoeboxMoveRecordPosition(r, n, encodedecode::radman().InRange(low, high));
}

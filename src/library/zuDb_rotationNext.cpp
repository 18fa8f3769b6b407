// Handing out the next track of a category, and moving tracks within rotations.
#include <cmath>

#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "library/seams/LibraryHost.h"
#include "library/zuDb.h"

namespace {

QString quoted(const QString& name) {
    return QStringLiteral("Scheduler: Category \u201C") + name + u'\u201D';
}

bool isStream(const QString& path) {
    // The first four letters also cover "https". Streams have no file on disk, so the draw skips
    // the file check for them.
    return path.left(4).compare(u"http", Qt::CaseInsensitive) == 0 ||
           path.left(3).compare(u"icy", Qt::CaseInsensitive) == 0;
}

}  // namespace

void zuDb::logScheduler(const QString& line, bool playLog) {
    Seam<LibraryHost>::get().reportLine(line);
    if (playLog) Seam<LibraryHost>::get().playLogLine(line);
}

// Moves the pointer first and then reads the slot it names, so after a draw slot 1 points at the
// entry handed out. Entries are passed over until one is a member of the category, allowed now,
// and either a stream or an existing file. The result is -1 when the category is unknown or
// nothing can be played.
zuDb::Index zuDb::shoeboxGetNextRecord(const QString& name) {
    return catchAll(
        "zuDb.shoeboxGetNextRecord",
        [&]() -> Index {
            const Index c = shoeboxGetCategoryRecord(name);
            if (c == 0) {
                logScheduler(quoted(name) + QStringLiteral(" does not exist."), true);
                return -1;
            }
            const int col = static_cast<int>(c);
            if (shoebox(1, col) == 0) shoeboxLoad(c);
            const QString key = u'/' + name + u'/';
            auto valid = [&](std::int64_t r) {
                // The range test lets 0 through, which is why the draw tests for candidate <= 0
                // separately.
                return r >= 0 && r <= recordCount() && rotationMember(r, key);
            };
            auto advance = [&]() -> std::int64_t {
                const std::int64_t p = shoebox(1, col) + 1;
                shoebox(1, col, p);
                return shoebox(p, col);
            };
            int missing = 0;
            bool wrapped = false;
            for (;;) {
                std::int64_t pointer = shoebox(1, col) + 1;
                shoebox(1, col, pointer);
                // A zero slot means the rotation has been played through. The count goes up before
                // the reshuffle check, which can then take the finished round into account. If the
                // pointer is zero afterwards, the column is built again, and the draw goes on at
                // slot 2, the first entry.
                if (shoebox(pointer, col) == 0) {
                    rotationCount(c, 0, rotationCount(c, 0) + 1);
                    shoeboxReshuffleCheck(c);
                    if (shoebox(1, col) == 0) shoeboxLoad(c);
                    pointer = 2;
                    shoebox(1, col, pointer);
                    // The first round may have begun in the middle, so one full round follows the
                    // wrap. Reaching the end a second time means that no entry qualified, and
                    // without this test the loop would not end.
                    if (wrapped) {
                        logScheduler(
                            quoted(name) + QStringLiteral(" has no playable tracks today."), true);
                        return -1;
                    }
                    wrapped = true;
                }
                std::int64_t candidate = shoebox(pointer, col);
                if (!valid(candidate)) {
                    // The rotation no longer matches the library: bring this one category in
                    // step (a running background refresh goes on with the others). The refresh
                    // leaves the pointer on the entry handed out last.
                    shoeboxRefreshCategory(c);
                    candidate = advance();
                    // If the refresh did not yield a usable entry, the column is built anew and
                    // one more entry is tried.
                    if (!valid(candidate)) {
                        shoeboxLoad(c);
                        candidate = advance();
                    }
                }
                if (candidate <= 0 || !valid(candidate)) {
                    logScheduler(quoted(name) + QStringLiteral(" is empty."), true);
                    return -1;
                }
                if (!restrictionsAllowNow(candidate)) {
                    // The pointer has already moved past this entry, so a restricted track loses
                    // its turn for this round.
                    continue;
                }
                if (!isStream(filepath(candidate, 0))) {
                    const bool exists =
                        fileChecks_.check([&] { return songFileExists(candidate); });
                    if (!exists) {
                        // The counter lasts for the whole call and is not reset by restricted
                        // tracks in between. The 101st missing file ends the draw, which bounds
                        // the search when, for instance, a volume is not mounted.
                        if (++missing > 100) {
                            logScheduler(
                                quoted(name) + QStringLiteral(" had over 100 missing files in a "
                                                              "row and needed to abort."),
                                true);
                            return -1;
                        }
                        const QString t = title(candidate, 0);
                        const QString a = artistFull(candidate, 0);
                        // Goes to the host directly instead of through logScheduler, because the
                        // two texts differ: the report is split by carriage returns, the play log
                        // line is not.
                        LibraryHost& host = Seam<LibraryHost>::get();
                        host.reportLine(quoted(name) + QStringLiteral(" has a missing file:\r") +
                                        t + QStringLiteral(" / ") + a + u'\r');
                        host.playLogLine(quoted(name) + QStringLiteral(" has a missing file: ") +
                                         t + QStringLiteral(" / ") + a);
                        continue;
                    }
                }
                shoeboxRotationList(name);
                return candidate;
            }
        },
        Index{0});
}

// Lists the rotation in playing order, starting behind the pointer, takes r out, puts it in at
// index p and writes the list back around the unmoved pointer. With A B C D E in slots 2 to 6 and
// pointer 3, the order is C D E A B. Moving D to 0 gives C E A B D, stored as B D C E A.
void zuDb::shoeboxMoveRecordPosition(Index r, const QString& name, Index p) {
    catchAll("zuDb.shoeboxMoveRecordPosition", [&] {
        const Index c = shoeboxGetCategoryRecord(name);
        if (c < 1) return;
        const int col = static_cast<int>(c);
        Index q = shoebox(1, col);
        if (q == 0) {
            shoeboxLoad(c);
            q = shoebox(1, col);
            // Still zero after building means there is no rotation to move anything in.
            if (q == 0) return;
        }
        const Index last = rotationTable_.slotBound();
        std::vector<std::int64_t> list;
        for (Index k = q + 1; k <= last; ++k) {
            const std::int64_t v = shoebox(k, col);
            if (v == 0) break;
            // Drops each copy of r, so the track stands in the rotation once afterwards, even if
            // it was there twice or not at all.
            if (v != r) list.push_back(v);
        }
        // The entries up to the pointer have had their turn, so they follow the upcoming ones.
        for (Index k = 2; k <= q && k <= last; ++k) {
            const std::int64_t v = shoebox(k, col);
            if (v == 0) break;
            if (v != r) list.push_back(v);
        }
        const auto size = static_cast<Index>(list.size());
        // p counts upcoming tracks from zero, so 1 makes r the second one to be drawn. Zero and
        // values past the end put r last, as far from its next turn as possible.
        if (p >= 1 && p <= size - 1) {
            list.insert(list.begin() + p, r);
        } else {
            list.push_back(r);
        }
        const auto m = static_cast<Index>(list.size());
        // A pointer past the entries (a cache with dropped entries) is brought back to the
        // last entry first, so that the column stays whole.
        if (q > m + 1) {
            q = m + 1;
            shoebox(1, col, q);
        }
        // With five entries and pointer 3, slots 4 to 6 take the first three and slots 2 and 3 the
        // other two. The correction above keeps this number from going negative.
        const Index after = m + 1 - q;  // entries that go after the pointer
        for (Index i = 0; i < after; ++i) shoebox(q + 1 + i, col, list[static_cast<size_t>(i)]);
        if (q > 1) {
            shoebox(m + 2, col, 0);
            shoebox(m + 3, col, 0);
            for (Index i = after; i < m; ++i)
                shoebox(2 + (i - after), col, list[static_cast<size_t>(i)]);
        } else {
            // With pointer 1 the whole list already went behind it, so only the end mark is left
            // to write.
            shoebox(m + 2, col, 0);
        }
        shoeboxRotationList(name);
    });
}

// Sends a track that has played to the end of the rotation in each of its categories, so that
// another category does not bring it up again soon.
void zuDb::shoeboxReconcilePlayedTrack(Index r) {
    catchAll("zuDb.shoeboxReconcilePlayedTrack", [&] {
        if (!multicatReconciliation()) return;
        const QString cats = u'/' + categories(r, 0) + u'/';
        for (Index i = 1; i <= catListCount(); ++i) {
            const QString name = catList(i);
            // The slashes on both sides make whole names match: "Rock" is not found in "/Hard
            // Rock/". The pointer test leaves out columns not built yet, which the move would
            // otherwise build.
            if (cats.contains(u'/' + name + u'/', Qt::CaseInsensitive) &&
                shoebox(1, static_cast<int>(i)) > 0) {
                shoeboxMoveRecordPosition(r, name, 0);
            }
        }
    });
}

// Puts a track back at a random place in the early part of the coming rotation. The given name
// counts only if the track belongs to that category; otherwise the first of its own categories is
// used, and a track without one is left alone.
void zuDb::shoeboxReconcileTrack(Index r, const QString& name) {
    catchAll("zuDb.shoeboxReconcileTrack", [&] {
        QString n = name;
        if (n.isEmpty() || !rotationMember(r, u'/' + n + u'/'))
            n = categories(r, 0).section(u'/', 0, 0);
        if (n.isEmpty()) return;
        const int col = static_cast<int>(shoeboxGetCategoryRecord(n));
        Index l = 0;
        while (shoebox(l + 2, col) != 0) ++l;
        // Forty entries give 2.664 and 13.32, rounded up to a range from 3 to 14. The lower bound
        // of 1 keeps the result away from 0, which the move would take as "put it last".
        const auto low = std::max<std::int64_t>(
            1, static_cast<std::int64_t>(std::ceil(static_cast<double>(l) * 0.0666)));
        const auto high = std::max<std::int64_t>(
            1, static_cast<std::int64_t>(std::ceil(static_cast<double>(l) * 0.333)));
        shoeboxMoveRecordPosition(r, n, encodedecode::radman().InRange(low, high));
    });
}

bool zuDb::restrictionsAllowNow(Index record) {
    return restrictDateAllowedToday(record, 0) && restrictDaypartAllowedNow(record, 0);
}

bool zuDb::songFileExists(Index record) {
    const QFileInfo file = getSongFile(record, 0, false);
    // A record without a path counts as missing.
    return !file.filePath().isEmpty() && file.exists();
}

// The rotation settings window stores its check box as "1" in setting 3377.
bool zuDb::multicatReconciliation() {
    return encodedecode::resRead(SettingsIds::MultiCategoryReconciliation).trimmed() ==
           QStringLiteral("1");
}

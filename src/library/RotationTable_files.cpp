// The two rotation files beside the database: "Kelvara Rotation Cache" (big-endian 4-byte
// floats: the rotations with entries as title-order positions, then the pass counters) and
// "Kelvara Scheduler Prefs" (one "mode|stamp" line per category). Written after each save,
// read back at load with database-file positions mapped to the records just loaded.
#include <QDataStream>
#include <QFile>
#include <cmath>
#include <unordered_map>

#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "library/DatabaseFormat.h"
#include "library/RotationTable.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/zuDb.h"
#include "library/zuDb_fileSupport.h"

namespace {

using Index = RotationTable::Index;

// The next value, truncated toward zero; false at the end of the data.
bool nextValue(QDataStream& in, std::int64_t& value) {
    // value changes only on success: a clean end stops here, and a float cut short by the end of
    // the data fails at the status check.
    if (in.atEnd()) return false;
    float f = 0;
    in >> f;
    if (in.status() != QDataStream::Ok) return false;
    const double d = std::trunc(static_cast<double>(f));
    // The cast is defined only within the target's range, so the number is held to 32-bit limits
    // first, and a NaN or infinity reads as 0. For example -1.5 gives -1, and 1e20 gives
    // 2147483647.
    value = std::isfinite(d) ? static_cast<std::int64_t>(std::clamp(d, -2147483648.0, 2147483647.0))
                             : 0;
    return true;
}

// A rotation file written whole; a file that could not be created is tried once more.
platform::WriteResult writeRotationFile(const char* name, const QByteArray& bytes) {
    const QString file = QString::fromLatin1(name);
    platform::WriteResult written = libraryfile::writeLibraryFile(file, bytes);
    // Only a failure to create the file earns the second attempt; a failure at any other step goes
    // back to the caller at once.
    if (!written.ok() && written.step == platform::WriteResult::Step::create)
        written = libraryfile::writeLibraryFile(file, bytes);
    return written;
}

}  // namespace

bool RotationTable::saveFiles(zuDb& db) {
    // With no library path there is nowhere to write, and that counts as success.
    if (encodedecode::libpath().isEmpty()) return true;
    // A failure of the preferences is reported, and the cache is still written.
    const bool prefsWritten = writeSchedulerPrefs(db);
    const bool cacheWritten = writeRotationCache(db);
    return prefsWritten && cacheWritten;
}

bool RotationTable::writeSchedulerPrefs(zuDb& db) {
    return catchAll(
        "zuDb.saveShoeboxRotationCache",
        [&]() -> bool {
            QByteArray text;
            // Lines are tied to categories by position alone: line n belongs to category n, so a
            // category with empty fields still gets its "|" line, or those after it would shift on
            // reading.
            for (Index c = 1; c <= db.categoryListCount_; ++c) {
                const auto& m = db.categoryListReshuffleMode_[static_cast<size_t>(c)];
                text += (m[0] + u'|' + m[1]).toUtf8();
                text += '\n';
            }
            const platform::WriteResult written =
                writeRotationFile(dbformat::kSchedulerPrefsName, text);
            if (!written.ok()) throw IOException(written.message);
            return true;
        },
        false);
}

// Entries after the pointer are written as title-order positions.
bool RotationTable::writeRotationCache(zuDb& db) {
    return catchAll(
        "zuDb.saveShoeboxRotationCache",
        [&]() -> bool {
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setByteOrder(QDataStream::BigEndian);
            out.setFloatingPointPrecision(QDataStream::SinglePrecision);
            // Whole numbers up to 16777216 pass through a single-precision float unchanged; above
            // that, neighbours start to share a value.
            auto put = [&](std::int64_t v) { out << static_cast<float>(v); };
            // The reader gives up on a file whose first value differs from this one, so both must
            // change together.
            put(312);

            std::unordered_map<Index, Index> titlePosition;
            const Index tracks = db.trackCount();
            titlePosition.reserve(static_cast<size_t>(tracks) + 1);
            // Turns the title order round, from record to position, so that each entry below costs
            // one lookup instead of a search through the order.
            for (Index i = 1; i <= tracks; ++i) titlePosition.emplace(db.dissort(i, 1), i);

            const Index count = db.categoryListCount_;
            const Index bound = slotBound();
            for (Index c = 0; c <= count; ++c) {
                if (c % 10 == 0) Seam<LibraryWindowUi>::get().mainloop();
                for (Index k = 1; k <= bound; ++k) {
                    const std::int64_t v = get(k, static_cast<int>(c));
                    if (v == 0) break;
                    if (k == 1) {
                        put(v);
                    } else {
                        const auto it = titlePosition.find(v);
                        put(it == titlePosition.end() ? v : it->second);
                    }
                }
                // A column with pointer 3 and entries at title positions 5 and 9 comes out as 3,
                // 5, 9, -1. An empty column still writes its -1, which keeps the reader's column
                // number in step.
                put(-1);
            }
            put(-2);
            for (Index c = 1; c <= db.categoryListCount_; ++c) {
                put(db.shoeboxRotationCount_[static_cast<size_t>(c)][0]);
                put(db.shoeboxRotationCount_[static_cast<size_t>(c)][1]);
            }
            const platform::WriteResult written =
                writeRotationFile(dbformat::kRotationCacheName, bytes);
            if (!written.ok()) throw IOException(written.message);
            return true;
        },
        false);
}

void RotationTable::loadFiles(zuDb& db, const RecordRenumbering& renumber) {
    readRotationCache(db, renumber);
    readSchedulerPrefs(db);
    db.shoeboxRefresh();
}

void RotationTable::readRotationCache(zuDb& db, const RecordRenumbering& renumber) {
    const QFileInfo cache =
        encodedecode::libFileItem(QString::fromLatin1(dbformat::kRotationCacheName));
    if (encodedecode::isNone(cache) || !cache.exists()) return;
    QFile file(cache.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) return;
    QDataStream in(&file);
    in.setByteOrder(QDataStream::BigEndian);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    std::int64_t v = 0;
    // Nothing has been changed up to here: a cache that is absent, cannot be opened or starts
    // differently leaves columns and counters as they were.
    if (!nextValue(in, v) || v != 312) return;
    Index p = 0;
    int c = 0;
    bool counters = false;
    while (nextValue(in, v)) {
        // p is the last slot filled, so the zero behind it ends the column and cuts off any longer
        // list that stood there.
        if (v == -1) {
            set(p + 1, c, 0);
            c = std::min(c + 1, zuDb::kCategoryBound);
            p = 0;
        } else if (v == -2) {
            counters = true;
            break;
        } else {
            ++p;
            // Slot 1 is the pointer, a slot number and not a record, so it is stored without
            // renumbering.
            if (p == 1) {
                set(1, c, v);
            } else if (const Index record = renumber.find(v); record > 0) {
                // Leaving here skips the counters too, because the -2 marker has not been met.
                if (p > slotBound()) break;  // more entries than slots
                set(p, c, record);
            } else {
                // An entry without a matching record gives its slot back, and the next one closes
                // the gap: 3, 5, 7, 9 with 7 unknown fills slots 2 and 3 from 5 and 9. The pointer
                // is not lowered, so it can end up beyond the last entry; moveRecord allows for
                // that.
                --p;
            }
        }
    }
    for (int k = 1; counters && k <= zuDb::kCategoryBound; ++k) {
        std::int64_t a = 0;
        std::int64_t b = 0;
        // The file holds pairs only for the categories it was saved with, so the data may run out
        // before the bound. A pair is stored only once both halves are read.
        if (!nextValue(in, a) || !nextValue(in, b)) break;
        db.shoeboxRotationCount_[static_cast<size_t>(k)][0] = a;
        db.shoeboxRotationCount_[static_cast<size_t>(k)][1] = b;
    }
}

// Missing preferences (and "At Startup") read as "Every 1 Rotation".
void RotationTable::readSchedulerPrefs(zuDb& db) {
    const QFileInfo prefs =
        encodedecode::libFileItem(QString::fromLatin1(dbformat::kSchedulerPrefsName));
    if (encodedecode::isNone(prefs) || !prefs.exists()) {
        for (Index n = 1; n <= db.categoryListCount_; ++n) {
            db.categoryListReshuffleMode_[static_cast<size_t>(n)] = {
                QStringLiteral("Every 1 Rotation"), QString()};
        }
    } else if (QFile file(prefs.absoluteFilePath()); file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        qsizetype next = 0;
        QByteArrayView line;
        Index n = 0;
        while (dbformat::nextLine(bytes, next, line)) {
            n = std::min<Index>(n + 1, zuDb::kCategoryBound);
            const QStringList fields = QString::fromUtf8(line).split(u'|');
            // value() gives an empty string for a field that is not there, so a line without "|"
            // has an empty stamp.
            const QString mode = fields.value(0);
            auto& slot = db.categoryListReshuffleMode_[static_cast<size_t>(n)];
            if (mode.isEmpty() || mode.compare(u"At Startup", Qt::CaseInsensitive) == 0) {
                slot = {QStringLiteral("Every 1 Rotation"), QString()};
            } else {
                slot = {mode, fields.value(1)};
            }
        }
    }
}

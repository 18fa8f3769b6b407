// The rotation cache (big-endian 4-byte floats) and the scheduler preferences read back at
// load, with database-file positions mapped to the records just loaded; then the refresh.
#include <QDataStream>
#include <QFile>
#include <cmath>

#include "core/encodedecode_paths.h"
#include "library/DatabaseFormat.h"
#include "library/zuDb.h"

namespace {

// The next value, truncated toward zero; false at the end of the data.
bool nextValue(QDataStream& in, std::int64_t& value) {
    if (in.atEnd()) return false;
    float f = 0;
    in >> f;
    if (in.status() != QDataStream::Ok) return false;
    // 3.9 becomes 3 and -2.5 becomes -2. The clamp must come before the cast, because casting a
    // double outside the integer's range is undefined; NaN and infinity become 0.
    const double d = std::trunc(static_cast<double>(f));
    value = std::isfinite(d) ? static_cast<std::int64_t>(std::clamp(d, -2147483648.0, 2147483647.0))
                             : 0;
    return true;
}

}  // namespace

// Both files are optional, and a short cache keeps what was read up to its end. The records must
// already be loaded, since renumber turns the positions stored in the cache into their present
// numbers.
void zuDb::loadRotationFiles(const QHash<Index, Index>& renumber) {
    const QFileInfo cache =
        encodedecode::libFileItem(QString::fromLatin1(dbformat::kRotationCacheName));
    if (!encodedecode::isNone(cache) && cache.exists()) {
        QFile file(cache.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly)) {
            QDataStream in(&file);
            in.setByteOrder(QDataStream::BigEndian);
            in.setFloatingPointPrecision(QDataStream::SinglePrecision);
            std::int64_t v = 0;
            // The cache is used only if its first value is 312; otherwise the columns stay as they
            // were.
            if (nextValue(in, v) && v == 312) {
                Index p = 0;
                int c = 0;
                bool counters = false;
                // Each column is its pointer followed by its entries, closed by -1, while -2
                // starts the counters. The values 3, 10, 20, -1 give column 0 pointer 3, the
                // records for positions 10 and 20 in slots 2 and 3, and a zero in slot 4.
                while (nextValue(in, v)) {
                    if (v == -1) {
                        // Here p is the last slot filled, so the end mark goes right behind it. A
                        // column without values gets a zero pointer, which means not built.
                        shoebox(p + 1, c, 0);
                        c = std::min(c + 1, kCategoryBound);
                        p = 0;
                    } else if (v == -2) {
                        counters = true;
                        break;
                    } else {
                        ++p;
                        if (p == 1) {
                            shoebox(1, c, v);
                        } else if (const auto it = renumber.constFind(v);
                                   it != renumber.constEnd()) {
                            if (p > rotationTable_.slotBound()) break;  // more entries than slots
                            shoebox(p, c, *it);
                        } else {
                            // An entry without a loaded record gives its slot back, because a gap
                            // would read as the end of the rotation. The pointer is not adjusted
                            // and may now lie past the entries.
                            --p;
                        }
                    }
                }
                // Counter pairs start at category 1, and the first incomplete pair ends the
                // reading.
                for (int k = 1; counters && k <= kCategoryBound; ++k) {
                    std::int64_t a = 0;
                    std::int64_t b = 0;
                    if (!nextValue(in, a) || !nextValue(in, b)) break;
                    shoeboxRotationCount_[static_cast<size_t>(k)][0] = a;
                    shoeboxRotationCount_[static_cast<size_t>(k)][1] = b;
                }
            }
        }
    }

    const QFileInfo prefs =
        encodedecode::libFileItem(QString::fromLatin1(dbformat::kSchedulerPrefsName));
    if (encodedecode::isNone(prefs) || !prefs.exists()) {
        for (Index n = 1; n <= categoryListCount_; ++n) {
            categoryListReshuffleMode_[static_cast<size_t>(n)] = {
                QStringLiteral("Every 1 Rotation"), QString()};
        }
    } else if (QFile file(prefs.absoluteFilePath()); file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        qsizetype next = 0;
        QByteArrayView line;
        Index n = 0;
        while (dbformat::nextLine(bytes, next, line)) {
            // Line n belongs to category n; lines beyond the bound all overwrite the last slot.
            n = std::min<Index>(n + 1, kCategoryBound);
            const QStringList fields = QString::fromUtf8(line).split(u'|');
            const QString mode = fields.value(0);
            auto& slot = categoryListReshuffleMode_[static_cast<size_t>(n)];
            // An empty mode and "At Startup" are both stored as "Every 1 Rotation", the same
            // default that applies without a file.
            if (mode.isEmpty() || mode.compare(u"At Startup", Qt::CaseInsensitive) == 0) {
                slot = {QStringLiteral("Every 1 Rotation"), QString()};
            } else {
                slot = {mode, fields.value(1)};
            }
        }
    }
    // Comes last because the refresh runs on a thread of its own, over the columns filled above.
    shoeboxRefresh();
}

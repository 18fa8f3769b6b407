// Finding a track by title and artist: a halving search on the title order's sort keys
// narrows a window of positions, then titles and artists are compared inside it.
#include <QCoreApplication>
#include <QThread>
#include <optional>

#include "core/CatchAll.h"
#include "core/encodedecode_text.h"
#include "library/SortText.h"
#include "library/zuDb.h"

namespace {

constexpr zuDb::Index kWindow = 40;  // the halving stops below this many positions
constexpr int kMaxHalvings = 30;

bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// A field in double quotes loses them, and doubled quotes inside become one.
QString unquoted(const QString& field) {
    if (field == u"\"") return QString();
    if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"')) {
        QString inner = field.mid(1, field.size() - 2);
        return inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    return field;
}

QString replaceFirst(const QString& text, const QString& what, const QString& with,
                     Qt::CaseSensitivity cs) {
    const qsizetype at = text.indexOf(what, 0, cs);
    if (at < 0) return text;
    return text.left(at) + with + text.mid(at + what.size());
}

bool equalsCI(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

zuDb::Index zuDb::resolvePlaylistRecordByTitleArtist(const QString& text) {
    return catchAll(
        "zuDb.resolvePlaylistRecordByTitleArtist",
        [&]() -> Index {
            if (text.isEmpty()) return -1;
            const QString tab(QChar(u'\t'));

            // The entry: title and artist, separated by a tab or by " / ".
            QString entry = text;
            if (!entry.contains(u'\t')) {
                entry = replaceFirst(entry, QStringLiteral(" / "), tab, Qt::CaseSensitive);
                entry = replaceFirst(entry, QStringLiteral(" /"), tab, Qt::CaseSensitive);
            }
            if (!entry.endsWith(u'\t')) entry += tab;
            const QStringList fields = entry.split(u'\t');
            const QString t = unquoted(fields.value(0));
            const QString a = unquoted(fields.value(1));
            const QString tTrim = t.trimmed();
            const QString aTrim = a.trimmed();
            // Built as the library sort builds a title key; the title goes in untrimmed.
            const QString key = SortText::fold(encodedecode::filterPunctuation(
                t + tab +
                    replaceFirst(aTrim, QStringLiteral("The "), QString(), Qt::CaseInsensitive),
                true));

            std::optional<ReadLock> lock;
            if (!onMainThread()) lock.emplace(*this);
            const Index n = trackCount();

            // Three-way order of the key at a position against the entry's; position 0
            // stands before every key.
            auto order = [&](Index position) -> int {
                if (position <= 0) return -1;
                const Index record = dissort(position, 1);
                if (!hasRecord(record)) return -1;
                return SortText::compareFolded(SortText::fold(rec(record).scTitle), key);
            };

            Index lo = 0, hi = n;
            int halvings = 0;
            do {
                Index mid = lo + (hi - lo) / 2;
                if (mid > n) mid = n;
                if (order(mid) > 0)
                    hi = mid;
                else
                    lo = mid;
                if (lo > n) lo = n;
                if (hi > n) hi = n;
                ++halvings;
            } while (hi - lo >= kWindow && halvings <= kMaxHalvings);

            // Back to the last position before the entry's key, so that every equal key is
            // inside the scanned window.
            Index p = lo;
            do {
                --p;
            } while (p >= 0 && order(p) >= 0);
            if (p < 0) p = 0;
            if (p >= n) p = n - 1;

            for (Index q = p + 1; q <= hi && q <= n; ++q) {
                if (q < 1) continue;
                const Index record = dissort(q, 1);
                if (equalsCI(title(record, 0).trimmed(), tTrim) &&
                    equalsCI(artistFull(q, 1).trimmed(), aTrim))
                    return record;
            }
            return -1;
        },
        Index{0});
}

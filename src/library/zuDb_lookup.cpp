// Record look-up by path and unique ID, and the merge of a duplicate record at load.
#include <array>
#include <cmath>

#include "core/encodedecode_paths.h"
#include "library/ResolvedLocations.h"
#include "library/zuDb.h"

namespace {

// Looks records up through keyed path and unique-ID indexes, and folds two records of one song
// into identical texts. A file is tried under its location as given, then with its links resolved,
// and last through ResolvedLocations; the first hit ends the search. The look-ups here take no
// lock, so workers wrap them in a ReadLock, while the merge holds a WriteLock throughout.
enum Column { kTitle = 1, kArtist = 2, kArtistLast = 3, kCategories = 6, kPlays = 14, kLast = 15 };

}  // namespace

zuDb::Index zuDb::FindRecordByPath(const QString& path) const {
    if (path.isEmpty()) return -1;
    return pathHolder(pathKey(path));
}

QString zuDb::locationOf(const QFileInfo& file) {
    QString location = encodedecode::ClassicPath(file);
    // A movie package is a folder but counts as one file: "Disk:Show.movpkg:" becomes
    // "Disk:Show.movpkg".
    if (location.endsWith(QLatin1String(".movpkg:"), Qt::CaseInsensitive)) location.chop(1);
    return location;
}

zuDb::Index zuDb::recordOfFile(const QFileInfo& file) const {
    if (encodedecode::isNone(file)) return -1;
    const QString given = locationOf(file);
    const Index found = FindRecordByPath(given);
    if (found > 0) return found;
    const QFileInfo own = encodedecode::CanonicalItem(file);
    const QString canonical = locationOf(own);
    if (canonical != given) {
        const Index resolved = FindRecordByPath(canonical);
        if (resolved > 0) return resolved;
    }
    // A file that is not on disk stops here, before the ResolvedLocations search.
    if (!own.exists()) return -1;
    return ResolvedLocations::of(*this)->recordLeadingTo(*this, own.absoluteFilePath());
}

zuDb::Index zuDb::recordFromUniqueID(const QString& id) const {
    const Index index = idHolder(idKey(id));
    // Every miss becomes exactly -1, because EntryResolver moves on to its next step only for that
    // value.
    return index < 1 ? -1 : index;
}

void zuDb::dbLoadMergeDuplicate(Index kept, Index duplicate) {
    WriteLock lock(*this);
    // Merging a record with itself would double its play count.
    if (!hasRecord(kept) || !hasRecord(duplicate) || kept == duplicate) return;
    auto& k = rec(kept).song;
    auto& d = rec(duplicate).song;
    const Index lastColumn = std::min<Index>(songMaxFields_, kColumnBound);

    // The name text broken up by more kinds of separators is the worse one.
    const QString nk = k[kTitle] + u' ' + k[kArtist] + u' ' + k[kArtistLast];
    const QString nd = d[kTitle] + u' ' + d[kArtist] + u' ' + d[kArtistLast];
    static const std::array<QString, 9> separators{
        QStringLiteral("_"), QStringLiteral("-"),  QStringLiteral("/"),
        QStringLiteral("+"), QStringLiteral("\\"), QStringLiteral(";"),
        QStringLiteral("."), QStringLiteral("  "), QStringLiteral("\t")};
    int scoreK = 0, scoreD = 0;
    for (const QString& sep : separators) {
        const qsizetype fk = nk.split(sep).size();
        const qsizetype fd = nd.split(sep).size();
        // Each kind of separator gives at most one point, however often it occurs: "A_B-C" against
        // "A B C" scores 2 to 0, so the second record's names win.
        if (fk > fd) ++scoreK;
        if (fd > fk) ++scoreD;
    }
    const int names[] = {kTitle, kArtist, kArtistLast};
    if (scoreK < scoreD) {
        for (int c : names) d[c] = k[c];
    } else if (scoreD < scoreK) {
        for (int c : names) k[c] = d[c];
    }

    const double plays = std::trunc(leadingNumber(k[kPlays]) + leadingNumber(d[kPlays]));
    // Both records get the sum, so plays of 3 and 4 leave 7 in each and the length comparison
    // below cannot change it.
    k[kPlays] = d[kPlays] = QString::number(plays, 'f', 0);

    if (k[kLast] > d[kLast]) d[kLast] = k[kLast];
    if (k[kCategories].contains(u'/')) d[kCategories] = k[kCategories];

    for (Index c = 1; c <= lastColumn; ++c) {
        // The longer text wins; at equal length the duplicate's stays.
        if (d[c].size() < k[c].size()) d[c] = k[c];
    }
    // By now the duplicate holds the merged texts, so this copy must come last.
    for (Index c = 1; c <= lastColumn; ++c) k[c] = d[c];

    // The texts changed behind the setters: let the next sort rebuild both records' keys.
    rec(kept).forgetSortKeys();
    rec(duplicate).forgetSortKeys();
}

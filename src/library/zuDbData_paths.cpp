// A record's file path with its reverse index, the display form of a path, unique IDs and
// the name keys of the moved-file search.
//
// Path keys compare exactly: Linux file systems tell "Song.mp3" and "song.mp3" apart, so a
// case-blind index would merge two records of distinct files. Unique IDs compare without
// regard to case.
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>

#include "core/CatchAll.h"
#include "core/WallClock1904.h"
#include "core/encodedecode_paths.h"
#include "library/zuDbData.h"
#include "platform/TickClock.h"
#include "platform/TimeSource.h"

namespace {

constexpr int kCounterFirst = 100000;
constexpr int kCounterLast = 999999;
// The run's unique-ID counter; the first ID of a run carries kCounterFirst + 1.
std::atomic<int> gUniqueIDCounter{kCounterFirst};

int advanceCounter() {
    int current = gUniqueIDCounter.load();
    int next;
    do {
        next = current >= kCounterLast ? kCounterFirst : current + 1;
    } while (!gUniqueIDCounter.compare_exchange_weak(current, next));
    return next;
}

// Fields of a text at a separator, counted as the stored formats count them (0 for the empty text).
qsizetype countFields(const QString& text, QChar sep) {
    return text.isEmpty() ? 0 : text.count(sep) + 1;
}

}  // namespace

size_t zuDbData::pathHash(const QString& path) { return qHash(path, QHashSeed::globalSeed()); }

zuDbData::PathKey zuDbData::pathKey(const QString& path) { return PathKey{path, pathHash(path)}; }

namespace {

bool isAscii(QStringView text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) return false;
    }
    return true;
}

char16_t foldedAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// The hash of the case-folded text; a short ASCII ID (every generated one) is folded on the
// stack, plain ASCII folding exactly as toCaseFolded does.
size_t foldedHash(const QString& t) {
    const size_t seed = QHashSeed::globalSeed();
    constexpr qsizetype kOnStack = 64;
    if (t.size() > kOnStack || !isAscii(t)) return qHash(t.toCaseFolded(), seed);
    char16_t folded[kOnStack];
    for (qsizetype i = 0; i < t.size(); ++i) folded[i] = foldedAscii(t[i].unicode());
    return qHash(QStringView(folded, t.size()), seed);
}

}  // namespace

size_t zuDbData::idHash(const QString& id) { return foldedHash(id); }

zuDbData::FoldedID zuDbData::idKey(const QString& id) { return FoldedID{id, idHash(id)}; }

// True exactly when the case-folded texts are equal; plain ASCII is compared character by
// character from the end, where IDs made in the same second differ.
bool zuDbData::FoldedID::sameFolded(const QString& a, const QString& b) {
    if (a.size() == b.size()) {
        bool ascii = true;
        for (qsizetype i = a.size() - 1; i >= 0; --i) {
            const char16_t x = a[i].unicode();
            const char16_t y = b[i].unicode();
            if (x >= 0x80 || y >= 0x80) {
                ascii = false;
                break;
            }
            if (foldedAscii(x) != foldedAscii(y)) return false;
        }
        if (ascii) return true;
    } else if (isAscii(a) && isAscii(b)) {
        return false;
    }
    return a.toCaseFolded() == b.toCaseFolded();
}

QString zuDbData::filepath(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return {};
    return rec(index).mSongpath;
}

void zuDbData::filepath(Index index, std::int64_t sortMode, const QString& path) {
    WriteLock lock(*this);
    if (!resolve(index, sortMode)) return;
    storePath(index, path);
}

zuDbData::Index zuDbData::pathHolder(const PathKey& key) const {
    return filePathsDict_.find(key.hash, [&](Index r) { return rec(r).mSongpath == key.text; });
}

zuDbData::Index zuDbData::idHolder(const FoldedID& key) const {
    const Index holder = uniqueTrackIDsDict_.find(
        key.hash, [&](Index r) { return FoldedID::sameFolded(rec(r).uniqueTrackID, key.text); });
    if (holder != -1 || formerUniqueIDs_.isEmpty()) return holder;
    return formerUniqueIDs_.value(key.text.toCaseFolded(), -1);
}

void zuDbData::clearUniqueIDIndex() {
    uniqueTrackIDsDict_.clear();
    formerUniqueIDs_.clear();
}

void zuDbData::dropFormerUniqueIDs(Index resolved) {
    formerUniqueIDs_.removeIf([resolved](const auto& entry) { return entry.value() == resolved; });
}

void zuDbData::pathStored(Index resolved) {
    mSongpathModifiedTicks_.store(platform::ticks());
    ++mSongpathWrites_;
    locationChanges_.changed(resolved);
}

// The index entries name records whose own texts are their keys, so a record's entry moves
// before its path (or ID) changes.
void zuDbData::storePath(Index resolved, const QString& path) {
    Record& r = rec(resolved);
    const QString& old = r.mSongpath;
    if (!old.isEmpty() && old != path) {
        // Only this record's own entry goes: the old path may since belong to another record.
        filePathsDict_.erase(pathKey(old).hash, resolved);
    }
    if (!path.isEmpty()) {
        filePathsDict_.insertOrAssign(pathKey(path).hash, resolved,
                                      [&](Index holder) { return rec(holder).mSongpath == path; });
    }
    r.mSongpath = path;
    pathStored(resolved);
}

zuDbData::Index zuDbData::storePathIfNew(Index resolved, const QString& path) {
    return storePathIfNew(resolved, path, path.isEmpty() ? 0 : pathHash(path));
}

zuDbData::Index zuDbData::storePathIfNew(Index resolved, const QString& path, size_t hash) {
    Q_ASSERT(path.isEmpty() || hash == pathHash(path));
    if (path.isEmpty()) {
        storePath(resolved, path);
        return -1;
    }
    Record& r = rec(resolved);
    const PathKey key{path, hash};
    auto same = [&](Index holder) { return rec(holder).mSongpath == path; };
    if (r.mSongpath.isEmpty()) {
        // One probe finds the holder or makes this record's entry (a record being read).
        const Index holder = filePathsDict_.findOrInsert(key.hash, resolved, same);
        if (holder != -1) return holder == resolved ? -1 : holder;
    } else {
        const Index holder = filePathsDict_.find(key.hash, same);
        // The record's own path again: nothing to merge.
        if (holder != -1) return holder == resolved ? -1 : holder;
        filePathsDict_.erase(pathKey(r.mSongpath).hash, resolved);
        filePathsDict_.findOrInsert(key.hash, resolved, same);
    }
    r.mSongpath = path;
    pathStored(resolved);
    return -1;
}

QString zuDbData::filename(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return {};
    return encodedecode::filename(rec(index).mSongpath);
}

QString zuDbData::filepathDisplayed(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return {};
    QString p = rec(index).mSongpath;
    if (countFields(p, u'/') < countFields(p, u':')) {
        // A colon path: exchange the separators (a "/" in a colon path is a ":" in the name).
        for (QChar& c : p) {
            if (c == u'/') {
                c = u':';
            } else if (c == u':') {
                c = u'/';
            }
        }
    }
    const qsizetype at = p.indexOf(QStringLiteral("/Volumes/"), 0, Qt::CaseInsensitive);
    if (at >= 0) p.remove(at, 9);
    return p;
}

QString zuDbData::UniqueID(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return {};
    return rec(index).uniqueTrackID;
}

void zuDbData::UniqueID(Index index, std::int64_t sortMode, const QString& id) {
    WriteLock lock(*this);
    if (!resolve(index, sortMode)) return;
    storeUniqueID(index, id);
}

void zuDbData::storeUniqueID(Index resolved, const QString& id) {
    storeUniqueID(resolved, id, idHash(id));
}

void zuDbData::storeUniqueID(Index resolved, const QString& requested, size_t hash) {
    Q_ASSERT(hash == idHash(requested));
    Record& r = rec(resolved);
    QString id = requested;
    const FoldedID key{id, hash};
    if (!r.uniqueTrackID.isEmpty()) {
        // Only this record's own entry goes: the old ID may since belong to another record.
        const FoldedID oldKey = idKey(r.uniqueTrackID);
        if (!(oldKey == key)) {
            uniqueTrackIDsDict_.erase(oldKey.hash, resolved);
            // Replaced by another ID, the old one still leads here; emptied, it leads nowhere.
            if (!id.isEmpty()) formerUniqueIDs_.insert(r.uniqueTrackID.toCaseFolded(), resolved);
        }
    }
    if (!id.isEmpty()) {
        // An earlier ID of another record is taken as that record's.
        Index holder =
            formerUniqueIDs_.isEmpty() ? -1 : formerUniqueIDs_.value(id.toCaseFolded(), -1);
        if (holder == resolved) {
            formerUniqueIDs_.remove(id.toCaseFolded());
            holder = -1;
        }
        // One probe finds the holder of the ID or makes this record's entry.
        if (holder == -1)
            holder = uniqueTrackIDsDict_.findOrInsert(key.hash, resolved, [&](Index h) {
                return FoldedID::sameFolded(rec(h).uniqueTrackID, id);
            });
        if (holder != -1 && holder != resolved) {
            // Another record holds the ID: this one gets a fresh ID.
            id = generateNewUniqueID();
            uniqueTrackIDsDict_.insertOrAssign(idKey(id).hash, resolved, [&](Index h) {
                return FoldedID::sameFolded(rec(h).uniqueTrackID, id);
            });
        }
    }
    r.uniqueTrackID = id;
}

QString zuDbData::generateNewUniqueID(const std::optional<QDateTime>& date) {
    return catchAll(
        "zuDbData.generateNewUniqueID",
        [&]() -> QString {
            const bool check = date.has_value();
            const QDateTime when = check ? *date : platform::currentDateTime();
            const QString seconds = QString::number(std::llround(totalSeconds1904(when)));
            // Every counter value of this second may be taken: give up after one full cycle.
            for (int attempt = 0; attempt <= kCounterLast - kCounterFirst; ++attempt) {
                const QString id = seconds + u'-' + QString::number(advanceCounter(), 16).toUpper();
                if (!check || idHolder(idKey(id)) == -1) return id;
                QThread::yieldCurrentThread();
            }
            throw RuntimeException(QStringLiteral("no free unique ID for ") + seconds);
        },
        QString());
}

void zuDbData::resetUniqueIDCounter(int lastUsed) {
    gUniqueIDCounter.store(std::clamp(lastUsed, kCounterFirst, kCounterLast));
}

double zuDbData::totalSeconds1904(const QDateTime& date) { return wallclock1904::seconds(date); }

QString zuDbData::getSongStandardizeFilename(const QString& text) {
    QString out = text;
    for (const QChar c : {QChar(u'*'), QChar(u'"'), QChar(u'/'), QChar(u'?'), QChar(u'-'),
                          QChar(u'\u2019'), QChar(u'\'')}) {
        out.replace(c, u'_');
    }
    return out;
}

QString zuDbData::getSongRemoveTrackNum(const QString& text) {
    const double number = leadingNumber(text);
    const qsizetype space = text.indexOf(u' ');
    if (number <= 0 || space < 0) return text;
    const bool twoDigits = number >= 10 && number < 99;
    const bool zeroPadded = number < 10 && text.startsWith(u'0');
    const bool dashed = text.size() > 1 && text[1] == u'-';
    return (twoDigits || zeroPadded || dashed) ? text.mid(space + 1) : text;
}

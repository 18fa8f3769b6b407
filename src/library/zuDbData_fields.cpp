// Record field accessors: plain columns, normalised forms, display texts, chapters and the
// typed per-record fields.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/encodedecode_text.h"
#include "core/encodedecode_time.h"
#include "library/zuDbData.h"

namespace {

// Positions in a record's song array. kSearch differs from the others here: it holds text that
// UpdateSearchCache derives from the title, artist, album and year columns, so it has no setter of
// its own.
enum Column {
    kTitle = 1,
    kArtist = 2,
    kArtistLast = 3,
    kIntroTime = 4,
    kSegueTime = 5,
    kCueinTime = 7,
    kAlbum = 9,
    kYear = 10,
    kBpm = 11,
    kSearch = 12,
    kPlaycount = 14,
    kEndingType = 17,
    kComposer = 22,
    kEnergyMood = 28,
};

// The display form of an empty cue-in cell; the setter turns exactly this text back into an empty
// cell, and playingLength treats it as no cue-in.
const QString kNoCuein = QStringLiteral("00:00.00");

// The number at the start of t[from, from+len), 0 past the end of t.
double piece(QStringView t, qsizetype from, qsizetype len = -1) {
    // sliced() needs a range that lies inside the text, so the start is checked here and the
    // length is cut to what is left below.
    if (from >= t.size()) return 0;
    const qsizetype avail = t.size() - from;
    return zuDbData::leadingNumber(t.sliced(from, len < 0 ? avail : std::min(len, avail)));
}

// A sort key may carry further fields after a tab; the part before the first tab is the field's
// own text. A key without a tab is returned whole.
QString firstTabField(const QString& key) {
    const qsizetype tab = key.indexOf(u'\t');
    return tab < 0 ? key : key.left(tab);
}

}  // namespace

// ---- Plain columns ----

QString zuDbData::title(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, kTitle);
}

// The lock is taken before resolve, so the sort order cannot change between finding the record and
// writing to it. The column must be set before UpdateSearchCache, which reads it back from the
// record. The four text keys are then emptied, so that none built from the old title is left.
void zuDbData::title(Index index, std::int64_t sortMode, const QString& value) {
    WriteLock lock(*this, Touches::NoRotationField);
    if (!resolve(index, sortMode)) return;
    Record& r = rec(index);
    r.song[kTitle] = value;
    UpdateSearchCache(index);
    r.scTitle.clear();
    r.scArtist.clear();
    r.scAlbum.clear();
    r.scYear.clear();
}

QString zuDbData::artist(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, kArtist);
}

// The lock is taken here without Touches::NoRotationField, unlike in this file's other setters
// that lock for themselves. Copying their form would declare that an artist change touches no
// rotation field.
void zuDbData::artist(Index index, std::int64_t sortMode, const QString& value) {
    WriteLock lock(*this);
    if (!resolve(index, sortMode)) return;
    Record& r = rec(index);
    r.song[kArtist] = value;
    UpdateSearchCache(index);
    r.scTitle.clear();  // the title key holds the artist sort name
    r.scArtist.clear();
    r.scAlbum.clear();
    r.scYear.clear();
}

QString zuDbData::artistLast(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, kArtistLast);
}

void zuDbData::artistLast(Index index, std::int64_t sortMode, const QString& value) {
    WriteLock lock(*this, Touches::NoRotationField);
    if (!resolve(index, sortMode)) return;
    Record& r = rec(index);
    r.song[kArtistLast] = value;
    UpdateSearchCache(index);
    r.scTitle.clear();  // the title key holds the artist sort name
    r.scArtist.clear();
    r.scAlbum.clear();
    r.scYear.clear();
}

QString zuDbData::introTime(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, kIntroTime);
}

void zuDbData::introTime(Index index, std::int64_t sortMode, const QString& value) {
    setColumn(index, sortMode, kIntroTime, value);  // the length cache stays as it is
}

QString zuDbData::segueTime(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, kSegueTime);
}

// An scTime of 0 means "not computed", which makes lengthSeconds work the length out from the
// columns again. Without the reset it would go on returning the length to the old segue point.
void zuDbData::segueTime(Index index, std::int64_t sortMode, const QString& value) {
    WriteLock lock(*this, Touches::NoRotationField);
    if (!resolve(index, sortMode)) return;
    rec(index).song[kSegueTime] = value;
    rec(index).scTime = 0;
}

QString zuDbData::album(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, kAlbum);
}

// Only the artist and album keys are emptied here; the title and year keys stay valid across an
// album change. The search text holds the album, so it is rebuilt too.
void zuDbData::album(Index index, std::int64_t sortMode, const QString& value) {
    WriteLock lock(*this, Touches::NoRotationField);
    if (!resolve(index, sortMode)) return;
    Record& r = rec(index);
    r.song[kAlbum] = value;
    UpdateSearchCache(index);
    r.scArtist.clear();
    r.scAlbum.clear();
}

QString zuDbData::year(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, kYear);
}

// The year is part of the search text but, of the sort keys, only scYear is emptied for it.
void zuDbData::year(Index index, std::int64_t sortMode, const QString& value) {
    WriteLock lock(*this, Touches::NoRotationField);
    if (!resolve(index, sortMode)) return;
    rec(index).song[kYear] = value;
    UpdateSearchCache(index);
    rec(index).scYear.clear();
}

QString zuDbData::playcount(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return {};
    // The stored number in its shortest plain form; an empty or non-numeric cell reads "0".
    return QString::number(leadingNumber(rec(index).song[kPlaycount]), 'g', 15);
}

// A count of "0" is kept as an empty cell, which the getter reads back as "0". The cached scPlays
// is zeroed so that no number from the old text remains.
void zuDbData::playcount(Index index, std::int64_t sortMode, const QString& value) {
    WriteLock lock(*this, Touches::NoRotationField);
    if (!resolve(index, sortMode)) return;
    rec(index).song[kPlaycount] = value == u"0" ? QString() : value;
    rec(index).scPlays = 0;
}

QString zuDbData::endingType(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, kEndingType);
}

void zuDbData::endingType(Index index, std::int64_t sortMode, const QString& value) {
    setColumn(index, sortMode, kEndingType, value);
}

QString zuDbData::composer(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, kComposer);
}

void zuDbData::composer(Index index, std::int64_t sortMode, const QString& value) {
    setColumn(index, sortMode, kComposer, value);
}

QString zuDbData::energyMood(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, kEnergyMood);
}

void zuDbData::energyMood(Index index, std::int64_t sortMode, const QString& value) {
    setColumn(index, sortMode, kEnergyMood, value == u"0" ? QString() : value);
}

// ---- Derived and normalised fields ----

QString zuDbData::artistFull(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return {};
    const Record& r = rec(index);
    // Trimming removes the joining space when either name is empty: "" and "Smith" give "Smith",
    // not " Smith".
    return (r.song[kArtist] + u' ' + r.song[kArtistLast]).trimmed();
}

QString zuDbData::artistFullLastFirst(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return {};
    const Record& r = rec(index);
    return (r.song[kArtistLast] + u' ' + r.song[kArtist]).trimmed();
}

// Reads the cached sort key and computes nothing. After a setter has emptied the key, this returns
// an empty text until the key is filled again.
QString zuDbData::titleSC(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return {};
    return firstTabField(rec(index).scTitle);
}

QString zuDbData::artistFullSC(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return {};
    return firstTabField(rec(index).scArtist);
}

QString zuDbData::albumSC(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return {};
    return firstTabField(rec(index).scAlbum);
}

QString zuDbData::bpm(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return {};
    // QString::number writes "." and no group separators whatever the locale.
    return QString::number(leadingNumber(rec(index).song[kBpm]), 'f', 1);
}

// Only the exact text "0.0" is stored as empty; the getter formats an empty cell as "0.0" again,
// and a stored "128.46" as "128.5".
void zuDbData::bpm(Index index, std::int64_t sortMode, const QString& value) {
    WriteLock lock(*this, Touches::NoRotationField);
    if (!resolve(index, sortMode)) return;
    rec(index).song[kBpm] = value == u"0.0" ? QString() : value;
    rec(index).scBPM = 0;
}

QString zuDbData::cueinTime(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return {};
    const QString& t = rec(index).song[kCueinTime];
    return t.isEmpty() ? kNoCuein : t;
}

void zuDbData::cueinTime(Index index, std::int64_t sortMode, const QString& value) {
    WriteLock lock(*this, Touches::NoRotationField);
    if (!resolve(index, sortMode)) return;
    rec(index).song[kCueinTime] = value == kNoCuein ? QString() : value;
    rec(index).scTime = 0;
}

double zuDbData::cueinTimeSeconds(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return 0;
    return storedTimeSeconds(rec(index).song[kCueinTime]);
}

// "native" is a word in the segue column, not a time, and counts as 0 here, whereas playingLength
// gives it a tiny length of its own.
double zuDbData::segueTimeSeconds(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return 0;
    const QString& t = rec(index).song[kSegueTime];
    if (t.compare(u"native", Qt::CaseInsensitive) == 0) return 0;
    return storedTimeSeconds(t);
}

// The intro measured from the cue-in point rather than from the start of the file, so it is
// negative when the cue-in lies beyond the intro. An empty intro gives 0 whatever the cue-in is.
double zuDbData::introTimeSecondsREL(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return 0;
    const QString& t = rec(index).song[kIntroTime];
    if (t.isEmpty()) return 0;
    // The stored ":15" gets "00" in front to read as "00:15"; with a cue-in of 5 seconds the
    // result is 10. Since resolve has already turned index into the record's own number, the
    // nested call passes sort mode 0; passing sortMode again would map it twice.
    return encodedecode::convertTimeDisplayToSeconds(QStringLiteral("00") + t) -
           cueinTimeSeconds(index, 0);
}

double zuDbData::lengthSeconds(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return 0;
    const Record& r = rec(index);
    // Zero can serve as the "not cached" mark because playingLength never returns it.
    if (r.scTime != 0) return r.scTime;
    // Computed afresh here; filling the scTime cache is the sort's job (a reader never writes).
    return playingLength(r.song[kSegueTime], r.song[kCueinTime]);
}

double zuDbData::storedTimeSeconds(QStringView t) {
    // A stored form has its colons where its length puts them, and no others: another text
    // of the same length ("3:25.500", "0:03:25.5", hours "01:02:03" without hundredths) read
    // by the form's places would lose whole minutes, or hours.
    const auto colonAt = [t](qsizetype at) { return t[at] == u':'; };
    // The count rejects "01:02:03", which has the length of "mm:ss.hh" and a colon in its place.
    // In the tests below the length must come first, because colonAt indexes the text without a
    // bounds check.
    const qsizetype colons = t.count(u':');
    double seconds;
    if (t.size() == 8 && colonAt(2) && colons == 1) {
        seconds = piece(t, 0, 2) * 60 + piece(t, 3);
    } else if (t.size() == 9 && colonAt(3) && colons == 1) {
        seconds = piece(t, 0, 3) * 60 + piece(t, 4);
    } else if (t.size() == 11 && colonAt(2) && colonAt(5) && colons == 2) {
        seconds = piece(t, 0, 2) * 3600 + piece(t, 3, 2) * 60 + piece(t, 6);
    } else {
        // A text no part of the program writes (a tag's "3:25.50", say) is read as the
        // display time it looks like, not as hours by its length.
        seconds = t.isEmpty() ? 0 : encodedecode::convertTimeDisplayToSeconds(t.toString());
    }
    // Callers subtract and compare this value, so an infinite or undefined number and a negative
    // one all become 0.
    return std::isfinite(seconds) ? std::max(0.0, seconds) : 0;
}

// Turns a time with hours into the minutes form; a text with fewer than two colons is kept as it
// is. A negative shortest asks for the whole text, any other value for a cut one.
QString zuDbData::minutesTimeText(const QString& text, qsizetype shortest) {
    const QString minutes = text.count(u':') >= 2
                                ? encodedecode::convertTimeSecondsToDisplay(storedTimeSeconds(text),
                                                                            false, false, false)
                                : text;
    // The cut never falls inside the hundredths: with shortest 8, "103:25.50" has its colon at 3,
    // so 3 + 6 = 9 characters stay.
    if (shortest < 0) return minutes;
    // "mm:ss.hh" is six characters from its colon on.
    return minutes.left(std::max(shortest, minutes.indexOf(u':') + 6));
}

// Length from cue-in to segue: "03:25.50" with a cue-in of "00:05.50" gives 205.5 - 5.5 = 200. The
// result is always above zero, which lengthSeconds relies on to tell a cached length from none.
double zuDbData::playingLength(const QString& segue, const QString& cuein) {
    // Two tiny values that stand for "no real length". A "native" segue without a cue-in gives
    // kNative; an empty segue, or a cue-in at or after the segue, ends as kNoLength.
    constexpr double kNative = 0.0000069, kNoLength = 0.00001;
    double value =
        segue.compare(u"native", Qt::CaseInsensitive) == 0 ? kNative : storedTimeSeconds(segue);
    if (!cuein.isEmpty() && cuein != kNoCuein) value -= storedTimeSeconds(cuein);
    return value <= 0 ? kNoLength : value;
}

QString zuDbData::displayLength(double seconds) {
    QString text = encodedecode::convertTimeSecondsToDisplay(seconds, true, false, false);
    // Drops a single zero, so "03:25" becomes "3:25" while "00:07" keeps its minutes digit as
    // "0:07".
    if (text.startsWith(u'0')) text.remove(0, 1);
    return text;
}

// With withIntro the intro goes in front of the length, as in ":10/3:25". An empty or ":00" intro
// adds no prefix, even when a cue-in would make the relative time negative.
QString zuDbData::displayTime(Index index, std::int64_t sortMode, bool withIntro) const {
    if (!resolve(index, sortMode)) return {};
    const QString text = displayLength(lengthSeconds(index, 0));
    if (withIntro) {
        const QString intro = introTime(index, 0);
        if (!intro.isEmpty() && intro != u":00") {
            const auto secs = std::llround(introTimeSecondsREL(index, 0));
            // The digits come from the absolute value so that the minus sign can stand before the
            // colon: an intro of ":15" with a cue-in of 20 seconds gives -5, shown as "-:05/".
            const QString digits = QStringLiteral("%1").arg(std::llabs(secs), 2, 10, QChar(u'0'));
            return (secs < 0 ? QStringLiteral("-:") : QStringLiteral(":")) + digits + u'/' + text;
        }
    }
    return text;
}

QString zuDbData::displayTitleAndArtist(Index index, std::int64_t sortMode, bool compact) const {
    if (!resolve(index, sortMode)) return {};
    const Record& r = rec(index);
    const QString who = (r.song[kArtist] + u' ' + r.song[kArtistLast]).trimmed();
    // Without an artist the title stands alone, with no separator left hanging.
    if (who.isEmpty()) return r.song[kTitle];
    return r.song[kTitle] + (compact ? QStringLiteral("/") : QStringLiteral(" / ")) + who;
}

// Expects the record's own number, already resolved, and does not check it. The setters above call
// it while they hold a WriteLock, so the lock has to allow nesting on one thread. Code that writes
// the title, either artist part, the album or the year directly must call this afterwards, or
// searches use the old text.
void zuDbData::UpdateSearchCache(Index index) {
    WriteLock lock(*this, Touches::NoRotationField);
    Record& r = rec(index);
    const QString text = r.song[kTitle] + u' ' + r.song[kArtist] + u' ' + r.song[kArtistLast] +
                         u' ' + r.song[kAlbum];
    // The year is added after the punctuation filter, so it enters the search text exactly as
    // stored.
    r.song[kSearch] = encodedecode::filterPunctuation(text, false) + u' ' + r.song[kYear];
}

// ---- Typed per-record fields ----

std::int64_t zuDbData::fadeOverride(Index index, std::int64_t sortMode) const {
    return resolve(index, sortMode) ? rec(index).songfade : 0;
}

void zuDbData::fadeOverride(Index index, std::int64_t sortMode, std::int64_t value) {
    WriteLock lock(*this, Touches::NoRotationField);
    if (resolve(index, sortMode)) rec(index).songfade = value;
}

std::uint64_t zuDbData::fileID(Index index, std::int64_t sortMode) const {
    return resolve(index, sortMode) ? rec(index).songFileID : 0;
}

void zuDbData::fileID(Index index, std::int64_t sortMode, std::uint64_t value) {
    WriteLock lock(*this, Touches::NoRotationField);
    if (resolve(index, sortMode)) rec(index).songFileID = value;
}

// Both ends of the range count: slots 0 to kMixMemoryBound are valid, and any other slot reads as
// 0.
std::int64_t zuDbData::mixMemory(Index index, int memory, std::int64_t sortMode) const {
    if (memory < 0 || memory > kMixMemoryBound || !resolve(index, sortMode)) return 0;
    return rec(index).songmixmem[static_cast<size_t>(memory)];
}

void zuDbData::mixMemory(Index index, int memory, std::int64_t sortMode, std::int64_t value) {
    WriteLock lock(*this, Touches::NoRotationField);
    // The slot is checked before it indexes the array; a write to a slot outside the range is
    // dropped without notice.
    if (memory < 0 || memory > kMixMemoryBound || !resolve(index, sortMode)) return;
    rec(index).songmixmem[static_cast<size_t>(memory)] = value;
}

std::int64_t zuDbData::inPlaylistMark(Index index, std::int64_t sortMode) const {
    return resolve(index, sortMode) ? rec(index).inPlaylist : 0;
}

void zuDbData::inPlaylistMark(Index index, std::int64_t sortMode, std::int64_t value) {
    WriteLock lock(*this, Touches::NoRotationField);
    if (resolve(index, sortMode)) rec(index).inPlaylist = value;
}

bool zuDbData::requestHilite(Index index, std::int64_t sortMode) const {
    return resolve(index, sortMode) && rec(index).requestHilite;
}

void zuDbData::requestHilite(Index index, std::int64_t sortMode, bool value) {
    WriteLock lock(*this, Touches::NoRotationField);
    if (resolve(index, sortMode)) rec(index).requestHilite = value;
}

// ---- Chapters ----

std::int64_t zuDbData::chapterCue(Index index, std::int64_t, std::int64_t sortMode) const {
    return resolve(index, sortMode) ? rec(index).songChapterCue : 0;
}

void zuDbData::chapterCue(Index index, std::int64_t, std::int64_t sortMode, std::int64_t value) {
    WriteLock lock(*this, Touches::NoRotationField);
    if (resolve(index, sortMode)) rec(index).songChapterCue = value;
}

bool zuDbData::chapterCycle(Index index, std::int64_t, std::int64_t sortMode) const {
    return resolve(index, sortMode) && rec(index).songChapterCycle;
}

void zuDbData::chapterCycle(Index index, std::int64_t, std::int64_t sortMode, bool value) {
    WriteLock lock(*this, Touches::NoRotationField);
    if (resolve(index, sortMode)) rec(index).songChapterCycle = value;
}

QStringList zuDbData::chapters(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return {};
    const QString& text = rec(index).songChapters;
    // Splitting an empty text would give a list of one empty entry, so a record without chapters
    // needs this case to return an empty list.
    return text.isEmpty() ? QStringList() : text.split(u'|');
}

// Entries are joined with "|", so none may contain that character: "a|b" and "c" would be read
// back as three entries.
void zuDbData::chapters(Index index, std::int64_t sortMode, const QStringList& value) {
    WriteLock lock(*this, Touches::NoRotationField);
    if (resolve(index, sortMode)) rec(index).songChapters = value.join(u'|');
}

// The chapter number counts from 0 over the "|" fields: in "03:25|07:10", chapter 1 reads "07:10".
// A negative number, or one at or past the field count, gives 0.
double zuDbData::chapterTimeSeconds(Index index, std::int64_t chapter,
                                    std::int64_t sortMode) const {
    if (!resolve(index, sortMode) || chapter < 0) return 0;
    const QStringList fields = rec(index).songChapters.split(u'|');
    if (chapter >= fields.size()) return 0;
    return encodedecode::convertTimeDisplayToSeconds(fields[static_cast<qsizetype>(chapter)]);
}

/*
 * Turns one media file into a cleaned TagFields. A full read empties the result, lets the file's
 * kind choose a format reader, then repairs what that reader left: missing title, odd year or
 * tempo, encoding, lengths. The Sound Check read takes a shorter way that skips the repair, and
 * its text becomes a deck level in a separate step. Two atomic settings steer how file names are
 * split, and one mutex-guarded result serves callers that hold no TagFields of their own.
 */
#include "library/tags/ReadTagsMod.h"

#include <QByteArrayView>
#include <QFileInfo>
#include <atomic>
#include <cmath>
#include <mutex>

#include "core/CatchAll.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_text.h"
#include "core/encodedecode_typecodes.h"
#include "library/tags/FLACMetadata.h"
#include "library/tags/ID3Tag.h"
#include "library/tags/MP4Atoms.h"
#include "library/tags/MediaMetadata.h"
#include "library/tags/WAVChunks.h"

namespace ReadTagsMod {

namespace {

std::atomic<bool> gTrimTrackNumbers{true};
std::atomic<int> gNameFormatMode{0};

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.mid(b, e - b);
}

// The value of the decimal number a text begins with (blanks before it skipped, "." as the
// decimal point); 0 when it begins with none.
double numericValue(const QString& text) {
    // The scan stops at the first character that cannot continue the number, so "2004-05-01" gives
    // 2004 and "1e5" gives 1.
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
    bool digits = false;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        ++i;
        digits = true;
    }
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
            ++i;
            digits = true;
        }
    }
    if (!digits) return 0;
    bool ok = false;
    const double v = QStringView(text).mid(start, i - start).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}
// Latin-1 maps every byte to one character, so undecoded tag bytes cannot disturb the digits.
double numericValue(const QByteArray& bytes) { return numericValue(QString::fromLatin1(bytes)); }

// Plain decimal without trailing zeros: 120.00 gives 120, 128.50 gives 128.5.
QByteArray plainDecimal(double v, int decimals) {
    QByteArray s = QByteArray::number(v, 'f', decimals);
    // Without the test for a point, a whole number such as "120" would lose its own zero.
    if (s.contains('.')) {
        while (s.endsWith('0')) s.chop(1);
        if (s.endsWith('.')) s.chop(1);
    }
    return s;
}

// The first n characters, never splitting a surrogate pair.
QString leftChars(const QString& s, qsizetype n) {
    if (s.size() <= n) return s;
    QString out = s.left(n);
    if (!out.isEmpty() && out.back().isHighSurrogate()) out.chop(1);
    return out;
}

bool kindIs(const QString& kind, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (kind.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool fileExists(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

// The title (and artist) from the file name, when the tags gave no usable title.
void titleFromFileName(const QString& path, TagFields& t) {
    // Only a decoded copy is tested here; titleTag itself still holds the reader's bytes.
    const QString title = encodedecode::ZuGuessUTF8orMacRoman(t.titleTag);
    const QFileInfo info(path);
    // "Track 12" has 8 characters and counts as a placeholder, "Track 123" does not. When the file
    // name holds "Track" too, the tag's title stays.
    const bool placeholder = title.startsWith(QLatin1String("Track "), Qt::CaseInsensitive) &&
                             title.size() <= 8 &&
                             !info.fileName().contains(QLatin1String("Track"), Qt::CaseInsensitive);
    if (!trimBlanks(title).isEmpty() && !placeholder) return;

    QString name = info.fileName();
    if (name.endsWith(QLatin1String(".movpkg"), Qt::CaseInsensitive))
        name = name.left(name.indexOf(QLatin1String(".movpkg"), 0, Qt::CaseInsensitive));
    // Cuts one extension of four, three or two characters. "Song.m4a.movpkg" has already become
    // "Song.m4a" and ends as "Song".
    const auto dotAt = [&name](qsizetype fromEnd) {
        return name.size() >= fromEnd && name[name.size() - fromEnd] == u'.';
    };
    if (dotAt(5))
        name.chop(5);
    else if (dotAt(4))
        name.chop(4);
    else if (dotAt(3))
        name.chop(3);

    if (trimTrackNumbersFromFilename() && t.artistTag.isEmpty() && t.albumTag.isEmpty() &&
        t.yearTag.isEmpty() && t.genreTag.isEmpty()) {
        qsizetype blank = 0;
        while (blank < name.size() && !isBlank(name[blank])) ++blank;
        const QString word = name.left(blank);
        // "07 Song" becomes "Song". "00 Song", "1999 Song" and "7. Song" keep their first word, as
        // does a name that is nothing but a number.
        if (numericValue(word) > 0 && (word.size() == 1 || word.size() == 2) &&
            word.back().isDigit() && blank < name.size())
            name = trimBlanks(name.mid(blank + 1));
        // "07 - Artist - Title" is "- Artist - Title" by now; left in place, the dash would end up
        // in the artist.
        if (name.startsWith(u'-')) name = trimBlanks(name.mid(1));
    }

    const qsizetype dash = name.indexOf(QLatin1String(" - "));
    const qsizetype slash = name.indexOf(QLatin1String(" / "));
    // The earlier separator wins, so "A - B - C" splits into "A" and "B - C". Both are three
    // characters long, hence the step of 3 below.
    const qsizetype sep = dash < 0 ? slash : (slash < 0 ? dash : std::min(dash, slash));
    if (sep < 0) {
        t.titleTag = name.toUtf8();
        return;
    }
    QString before = name.left(sep);
    QString after = name.mid(sep + 3);
    while (!before.isEmpty() && isBlank(before.back())) before.chop(1);
    while (!after.isEmpty() && isBlank(after.front())) after.remove(0, 1);
    const bool titleFirst = nameFormatMode() == 1;
    t.titleTag = (titleFirst ? before : after).toUtf8();
    // An artist from the tags is kept; the file name only fills a gap.
    if (t.artistTag.isEmpty()) t.artistTag = (titleFirst ? after : before).toUtf8();
}

// Reader results are dropped on purpose of the flow: a file without tags still goes on to
// cleanFields and gets a title from its name.
void runPath(const QString& path, const QString& kind, TagFields& out) {
    if (kindIs(kind, {"wav"})) {
        readWAV(path, out);
    } else if (kindIs(kind, {"flac"})) {
        // The fallback writes into the same fields and replaces only those it finds a value for.
        if (!readFLAC(path, out)) MDLSOpenFile(path, out);
    } else if (kindIs(kind, {"mp3", "aif", "aiff", "aifc"})) {
        readID3Path(path, kind, out);
    } else if (kindIs(kind, {"m4a", "m4p", "mp4", "m4v"})) {
        readMP4(path, out);
    } else {
        MDLSOpenFile(path, out);
    }
}

// Guards the object face() returns; hold it for as long as that reference is used.
std::mutex gFaceMutex;
TagFields& face() {
    static TagFields f;
    return f;
}

}  // namespace

bool trimTrackNumbersFromFilename() { return gTrimTrackNumbers.load(); }
void setTrimTrackNumbersFromFilename(bool on) { gTrimTrackNumbers.store(on); }
int nameFormatMode() { return gNameFormatMode.load(); }
void setNameFormatMode(int mode) { gNameFormatMode.store(mode); }

// The Mac file type outranks the extension, so an "Mp3 " file named "x.wav" is read as mp3.
QString fileKind(const QString& path) {
    const QFileInfo info(path);
    const QString type = encodedecode::MacType(info);
    if (type == QLatin1String("Mp3 ") ||
        type.compare(QLatin1String("MPG3"), Qt::CaseInsensitive) == 0 ||
        type.compare(QLatin1String("Mp3 "), Qt::CaseInsensitive) == 0)
        return QStringLiteral("mp3");
    return encodedecode::extension(info);
}

void cleanFields(const QString& path, TagFields& t) {
    // Must come first: it checks whether the reader found a year, and the next step may clear that
    // field.
    titleFromFileName(path, t);

    if (numericValue(t.yearTag) < 1000) t.yearTag.clear();

    if (const double bpm = numericValue(t.bpmTag); bpm < 5) {
        t.bpmTag.clear();
    } else {
        t.bpmTag = plainDecimal(bpm, 6);
        // Tempos above 999 are taken as hundredths: 12850 gives 128.5.
        if (bpm > 999) t.bpmTag = plainDecimal(bpm / 100.0, 1);
    }

    for (QByteArray* f :
         {&t.titleTag, &t.artistTag, &t.albumTag, &t.commentsTag, &t.genreTag, &t.composerTag,
          &t.lyricistTag, &t.publisherTag, &t.segueTag, &t.recordIdTag, &t.introTag})
        *f = encodedecode::ZuGuessUTF8orMacRoman(*f).toUtf8();

    // Cutting follows decoding, so the limits count UTF-16 units and no character is split in its
    // bytes.
    for (QByteArray* f : {&t.titleTag, &t.artistTag, &t.albumTag, &t.genreTag, &t.composerTag,
                          &t.lyricistTag, &t.publisherTag})
        *f = leftChars(QString::fromUtf8(*f), 150).toUtf8();
    // The dots come on top of the limit, so a cut comment has up to 387 units.
    if (const QString c = QString::fromUtf8(t.commentsTag); c.size() > 384)
        t.commentsTag = (leftChars(c, 384) + QLatin1String("...")).toUtf8();
    t.volumeTag = leftChars(QString::fromUtf8(t.volumeTag), 5).toUtf8();
    t.yearTag = leftChars(QString::fromUtf8(t.yearTag), 4).toUtf8();
}

bool readTags(const QString& path, TagFields& out) {
    out.clear();
    if (!fileExists(path)) return false;
    return catchAll(
        "ReadTagsMod.readTags",
        [&] {
            runPath(path, fileKind(path), out);
            cleanFields(path, out);
            // Artwork is read by the artwork operations only.
            out.albumArt.clear();
            return true;
        },
        false);
}

bool readTagsSoundCheckOnly(const QString& path, TagFields& out) {
    // clear() resets every field, so the rate has to be carried across it.
    const int rate = out.sampleRate;
    out.clear();
    out.sampleRate = rate;
    if (!fileExists(path)) return false;
    return catchAll(
        "ReadTagsMod.readTagsSoundCheckOnly",
        [&] {
            // Other kinds, FLAC and WAV among them, succeed with an empty soundCheck.
            const QString kind = fileKind(path);
            if (kindIs(kind, {"mp3"})) {
                ID3Tag tag;
                if (ID3OpenFile(path, tag))
                    out.soundCheck = ID3GetTag(tag, QStringLiteral("soundcheck"));
            } else if (kindIs(kind, {"m4a", "m4p", "mp4", "m4v"})) {
                out.soundCheck = AACReadTag(path, QStringLiteral("NORM"), false);
            }
            return true;
        },
        false);
}

int convertSoundCheckToAbsoluteVolume(QByteArrayView text) {
    constexpr int unchanged = 255;
    // The second field when the text is split at every single blank.
    const qsizetype first = text.indexOf(' ');
    if (first < 0) return unchanged;
    // In " 000003E8 000003E8" the leading blank ends an empty first field, so the first number is
    // the one used.
    QByteArrayView field = text.sliced(first + 1);
    if (const qsizetype next = field.indexOf(' '); next >= 0) field = field.first(next);

    double v = 0;
    int digits = 0;
    for (char c : field) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        // A double cannot wrap round on a long run of digits as an integer would.
        v = v * 16 + d;
        ++digits;
    }
    // No number, or a ratio of 0 (no finite level), leaves the track at its own level.
    if (digits == 0 || v <= 0) return unchanged;

    // 1000 means no change: 3E8 gives q = 1 and level 255. 7D0 (2000) gives q = 2, lin = 180 and
    // level 214.
    const double q = v / 1000.0;
    const double a = std::log(q) / std::log(10.0) * 10.0;
    const double e = -a / 20.0;
    const double lin = std::round(255.0 * std::pow(10.0, e));
    const double level = std::trunc(std::sqrt(lin / 255.0) * 255.0);
    // Converting a non-finite double to int is undefined, so this test must precede the cast.
    if (!std::isfinite(level)) return unchanged;
    return static_cast<int>(level);
}

int soundCheckAsAbsolute(const TagFields& tags) {
    return convertSoundCheckToAbsoluteVolume(tags.soundCheck);
}

bool readTags(const QString& path) {
    TagFields result;
    // The file is read before locking, so a slow read does not hold up tagFields(). Of two
    // overlapping reads, the last to lock sets the result.
    const bool ok = readTags(path, result);
    const std::lock_guard lock(gFaceMutex);
    // Has to happen before the move below overwrites the earlier format.
    if (result.albumArtFormat.isEmpty()) result.albumArtFormat = face().albumArtFormat;
    face() = std::move(result);
    return ok;
}

TagFields tagFields() {
    const std::lock_guard lock(gFaceMutex);
    return face();
}

}  // namespace ReadTagsMod

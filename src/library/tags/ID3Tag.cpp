/*
 * Finds the ID3 tag of a media file, keeps its raw bytes with a version number, and answers field
 * requests from them. The search tries the start of the file, then the 128-byte trailer, then a
 * window at the end, and stops at the first match. The version then selects the frame ids and the
 * decoder that ID3GetTag uses. readID3Path fills the text fields this way and turns to
 * MDLSOpenFile when no tag is found, or when an AIFF file yields neither title nor artist.
 */
#include "library/tags/ID3Tag.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "core/CatchAll.h"
#include "library/tags/GenreNames.h"
#include "library/tags/ID3v1.h"
#include "library/tags/ID3v2Frames.h"
#include "library/tags/MediaMetadata.h"
#include "library/tags/TagFields.h"
#include "library/tags/TagTextCleaning.h"

namespace ReadTagsMod {

namespace {

// Most bytes taken from a tag at the start of the file; a tag that declares more is cut here.
constexpr qint64 kStartTagMax = 3'000'000;
constexpr qint64 kEndWindow = 2'500'000;
constexpr qint64 kAiffHeadSearch = 500;
constexpr qint64 kAiffMargin = 10'000;
constexpr qint64 kAiffMinWindow = 1'000'000;
constexpr int kCandidatePasses = 11;

// QByteArray::mid for views: the part inside the view, empty outside it.
inline QByteArrayView midView(QByteArrayView v, qsizetype pos, qsizetype len = -1) {
    if (pos < 0 || pos >= v.size()) return {};
    const qsizetype n = len < 0 ? v.size() - pos : std::min(len, v.size() - pos);
    return v.sliced(pos, n);
}

// Up to `n` bytes at `pos`; nullopt on a read error.
std::optional<QByteArray> readAt(QIODevice& dev, qint64 pos, qint64 n) {
    if (n <= 0) return QByteArray();
    if (!dev.seek(pos)) return std::nullopt;
    QByteArray out = dev.read(n);
    // Nothing read before the end of the device counts as an error, while an empty result at or
    // past the end is valid. This keeps an empty file apart from a failing one.
    if (out.isEmpty() && pos < dev.size()) return std::nullopt;
    return out;
}

bool startsWithNoCase(const QByteArray& b, const char* prefix) {
    // Fewer bytes than the prefix never match, because left returns only what is there.
    return b.left(qsizetype(qstrlen(prefix))).compare(QByteArray(prefix), Qt::CaseInsensitive) == 0;
}

bool isAiffKind(const QString& kind) {
    return kind.compare(QLatin1String("aif"), Qt::CaseInsensitive) == 0 ||
           kind.compare(QLatin1String("aiff"), Qt::CaseInsensitive) == 0 ||
           kind.compare(QLatin1String("aifc"), Qt::CaseInsensitive) == 0;
}

// Field name -> frame ids under the 2.2 rules and under 2.3 and later (a second id is asked
// only when the first gives nothing).
struct FieldIds {
    const char* name;
    const char* v22;
    const char* v23;
    const char* v23second;
};
// Later versions may need two ids for one field: the year is in TDRC in 2.4 but in TYER in 2.3, so
// both are asked in that order. Under 2.2 a single id is asked.
constexpr FieldIds kFieldIds[] = {
    {"artwork", "PIC", "APIC", nullptr},   {"title", "TT2", "TIT2", nullptr},
    {"artist", "TP1", "TPE1", "TPE2"},     {"album", "TAL", "TALB", nullptr},
    {"year", "TYE", "TDRC", "TYER"},       {"comments", "COM", "COMM", nullptr},
    {"genre", "TCO", "TCON", nullptr},     {"BPM", "TBP", "TBPM", nullptr},
    {"volume", "RVA", "RVA2", "RVAD"},     {"soundcheck", "iTunNORM", "iTunNORM", nullptr},
    {"composer", "TCM", "TCOM", nullptr},  {"lyricist", "TXT", "TEXT", nullptr},
    {"publisher", "TPB", "TPUB", nullptr}, {"isrc", "TRC", "TSRC", nullptr},
};

}  // namespace

// Each byte carries 7 bits, and the top bit is masked off. 00 00 02 01 gives 2 x 128 + 1 = 257,
// and 268 is returned. Fewer than four bytes count as size 0 and give 11.
double ID3Size(QByteArrayView b) {
    if (b.size() < 4) return 11;
    const auto at = [&](int i) { return static_cast<unsigned char>(b[i]) & 127u; };
    return double((at(0) << 21) | (at(1) << 14) | (at(2) << 7) | at(3)) + 11;
}

bool ID3OpenDevice(QIODevice& dev, bool aiff, ID3Tag& tag) {
    tag = ID3Tag{};
    const qint64 length = dev.size();

    auto head = readAt(dev, 0, 10);
    if (!head) return false;
    if (head->size() >= 10 && startsWithNoCase(*head, "ID3")) {
        tag.version = static_cast<unsigned char>((*head)[3]);
        // Bytes 6 to 9 of the header hold the size. The read starts at 0, so tag.raw includes the
        // header.
        const qint64 n = std::min<qint64>(qint64(ID3Size(midView(*head, 6, 4))), kStartTagMax);
        auto whole = readAt(dev, 0, n);
        if (!whole) return false;
        tag.raw = *whole;
        return true;
    }

    // Looked at before the end window, so a file with this trailer is read as version 1 even if
    // another tag lies near its end.
    if (length >= 128) {
        auto last = readAt(dev, length - 128, 128);
        if (!last) return false;
        if (startsWithNoCase(*last, "TAG")) {
            tag.version = 1;
            tag.raw = *last;
            return true;
        }
    }

    qint64 window = kEndWindow;
    if (aiff) {
        // What follows the sound data, with a margin: the "ID3 " chunk of an AIFF file.
        window = kAiffMinWindow;
        auto start = readAt(dev, 0, kAiffHeadSearch);
        if (!start) return false;
        const qsizetype ssnd = start->indexOf("SSND");
        // The four size bytes follow the chunk id and must lie within the bytes read; otherwise
        // the minimum window stays in use.
        if (ssnd >= 0 && ssnd + 8 <= start->size()) {
            const auto* p = reinterpret_cast<const unsigned char*>(start->constData() + ssnd + 4);
            const qint64 soundSize = (qint64(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
            // A 50,000,000-byte file with 48,000,000 bytes of sound gets a window of 2,010,000.
            window = std::max(length - soundSize + kAiffMargin, kAiffMinWindow);
        }
    }
    const qint64 a = std::min(length, window);
    auto buffer = readAt(dev, length - a, a);
    if (!buffer) return false;
    QByteArray& buf = *buffer;

    bool accepted = false;
    for (int pass = 0; pass < kCandidatePasses && !accepted; ++pass) {
        // Searching from offset 3 steps past an "ID3" at the very start, so a rejected candidate
        // is not found again. Without a later hit the buffer stays as it is and the tests below
        // decide.
        const qsizetype hit = buf.indexOf("ID3", 3);
        if (hit >= 0) buf.remove(0, hit);
        if (!startsWithNoCase(buf, "ID3") || buf.size() < 4) return false;
        tag.version = static_cast<unsigned char>(buf[3]);
        // Filters out chance matches and the AIFF chunk id "ID3 ", whose fourth byte is a space
        // (32). The next pass then finds the tag inside the chunk, 8 bytes further on.
        accepted = tag.version >= 1 && tag.version <= 7;
    }
    if (!accepted) return false;
    const qint64 n = qint64(ID3Size(midView(buf, 6, 4)));
    // The declared size may exceed what is left of the window after the removals, so the smallest
    // value decides.
    buf.truncate(qsizetype(std::min({n, a, qint64(buf.size())})));
    tag.raw = buf;
    return true;
}

bool ID3OpenFile(const QString& path, ID3Tag& tag) {
    tag = ID3Tag{};
    if (path.isEmpty()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const bool aiff = isAiffKind(QFileInfo(path).suffix());
    return ID3OpenDevice(file, aiff, tag);
}

QByteArray ID3GetTag(const ID3Tag& tag, const QString& fieldName, QString* albumArtFormat) {
    return catchAll("ReadTagsMod.ID3GetTag", [&]() -> QByteArray {
        // Version 1 has no frames, so the field name itself goes to the decoder and albumArtFormat
        // is left alone.
        if (tag.version == 1) return tagZuTrim(ID3GetTagV1(tag, fieldName), true);
        if (tag.version < 2) return {};
        for (const FieldIds& f : kFieldIds) {
            // Letter case is ignored, which is why a request for "bpm" finds the "BPM" row. A name
            // outside the table ends in the empty result below.
            if (fieldName.compare(QLatin1String(f.name), Qt::CaseInsensitive) != 0) continue;
            if (tag.version == 2) return ID3GetTagV2(tag, QLatin1String(f.v22), albumArtFormat);
            QByteArray value = ID3GetTagV2(tag, QLatin1String(f.v23), albumArtFormat);
            if (value.isEmpty() && f.v23second)
                value = ID3GetTagV2(tag, QLatin1String(f.v23second), albumArtFormat);
            return value;
        }
        return {};
    });
}

void readID3Path(const QString& path, const QString& kind, TagFields& out) {
    ID3Tag tag;
    if (!ID3OpenFile(path, tag)) {
        MDLSOpenFile(path, out);
        return;
    }
    out.titleTag = ID3GetTag(tag, QStringLiteral("title"));
    out.artistTag = ID3GetTag(tag, QStringLiteral("artist"));
    out.yearTag = ID3GetTag(tag, QStringLiteral("year"));
    out.albumTag = ID3GetTag(tag, QStringLiteral("album"));
    out.bpmTag = ID3GetTag(tag, QStringLiteral("bpm"));
    out.commentsTag = ID3GetTag(tag, QStringLiteral("comments"));
    out.composerTag = ID3GetTag(tag, QStringLiteral("composer"));
    out.lyricistTag = ID3GetTag(tag, QStringLiteral("lyricist"));
    out.publisherTag = ID3GetTag(tag, QStringLiteral("publisher"));
    out.volumeTag = ID3GetTag(tag, QStringLiteral("volume"));
    out.soundCheck = ID3GetTag(tag, QStringLiteral("soundcheck"));
    out.recordIdTag = ID3GetTag(tag, QStringLiteral("isrc"));
    const QByteArray genre = ID3GetTag(tag, QStringLiteral("genre"));

    QByteArray named =
        tagCleanString(tagZuTrim(parseGenre(QString::fromUtf8(genre)).toUtf8(), true));
    // The byte FF does not occur in valid UTF-8, so the cut leaves ordinary names whole.
    if (const qsizetype ff = named.indexOf('\xFF'); ff >= 0) named.truncate(ff);
    // Counted in UTF-16 units, not bytes: a lone "é" takes two bytes but is still dropped as too
    // short.
    out.genreTag = QString::fromUtf8(named).size() < 2 ? QByteArray() : named;

    // Uses the kind given by the caller, whereas ID3OpenFile chose its search window from the
    // path's suffix.
    if (isAiffKind(kind) && out.titleTag.isEmpty() && out.artistTag.isEmpty())
        MDLSOpenFile(path, out);
}

QByteArray readID3Artwork(const QString& path, QString* format) {
    ID3Tag tag;
    if (!ID3OpenFile(path, tag)) return {};
    return ID3GetTag(tag, QStringLiteral("artwork"), format);
}

}  // namespace ReadTagsMod

#include "library/tags/WAVChunks.h"

#include <array>
#include <cstring>

#include "core/CatchAll.h"
#include "library/tags/ByteSource.h"
#include "library/tags/TagFields.h"
#include "library/tags/TagTextCleaning.h"
#include "library/tags/WAVSidecar.h"

namespace ReadTagsMod {
namespace {

constexpr qint64 kBlockBytes = 2000;

const QByteArray& scotMarker() {
    static const QByteArray marker = QByteArray(5, '\0') + "scot";
    return marker;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

// Splits at every run of `separator`, from the left without overlap; runs next to each
// other give empty pieces.
QList<QByteArray> splitAt(const QByteArray& text, QByteArrayView separator) {
    QList<QByteArray> pieces;
    qsizetype start = 0;
    for (;;) {
        const qsizetype hit = text.indexOf(separator, start);
        if (hit < 0) break;
        pieces.append(text.mid(start, hit - start));
        start = hit + separator.size();
    }
    pieces.append(text.mid(start));
    return pieces;
}

// The broadcast "scot" chunk: its data is cut at runs of blanks into pieces, in which a
// length group, intro groups and up to three texts (title, artist, album) are recognised.
void readScot(const QByteArray& head, TagFields& out) {
    const QByteArray& marker = scotMarker();
    const qsizetype at = head.indexOf(marker);
    if (at < 0) return;
    const qsizetype from = at + marker.size();
    const qsizetype next = head.indexOf(marker, from);
    const QByteArray rest = head.mid(from, next < 0 ? -1 : next - from);
    if (rest.size() < 4) return;  // no room for the size
    const qint32 size = static_cast<qint32>(le32(rest, 0));
    if (size <= 0) return;  // a negative size names no data
    QByteArray data = rest.mid(4, size);
    data.replace(QByteArray(5, '\0'), QByteArray(5, ' '));

    QList<QByteArray> texts;
    for (const QByteArray& piece : splitAt(data, "    ")) {
        if (piece.contains('\0')) {
            const QByteArray copy = trimBlanks(piece);
            if (copy.size() > 7 && copy[4] == '\0' && copy[7] == ':')
                out.segueTag = copy.mid(5, 5) + ".50";
        }
        QByteArray v = tagZuTrim(piece, true);
        const qsizetype n = v.size();
        if (n >= 3 && isDigit(v[n - 3]) && isDigit(v[n - 2]) && isCapital(v[n - 1])) {
            out.introTag = v.mid(n - 3, 2);
            v = tagZuTrim(QByteArrayView(v).first(n - 3), true);
        }
        if (v.size() >= 3 && isDigit(v[0]) && isDigit(v[1]) && isCapital(v[2])) {
            out.introTag = v.left(2);
            out.yearTag =
                trimBlanks(QByteArrayView(v).sliced(3).first(std::min<qsizetype>(4, v.size() - 3)));
        }
        if (!v.isEmpty() && !v.contains("99999") && !v.contains("*****") && !v.contains('\xFF') &&
            !v.contains('\xA0'))
            texts.append(v);
    }
    const qsizetype count = texts.size();
    if (count >= 1) out.titleTag = texts[0];
    if (count >= 2 && count <= 4) out.artistTag = texts[1];
    if (count >= 3 && count <= 4) out.albumTag = texts[2];
}

// The chunk ids this reader uses, lower-cased; letter case is ignored.
constexpr int kIdCount = 22;
constexpr std::array<const char*, kIdCount> kIds{
    "tttl", "inam", "tart", "iart", "talb", "tcom", "comm", "icmt", "tlab", "tlic", "tpub",
    "tpli", "icop", "tisr", "isrc", "axml", "tint", "ttim", "tend", "tyr ", "tbpm", "taux"};

constexpr char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c; }

// Four bytes as one number, letters lower-cased, for comparing ids in one step.
constexpr quint32 folded4(const char* p) {
    return quint32(quint8(asciiLower(p[0]))) | quint32(quint8(asciiLower(p[1]))) << 8 |
           quint32(quint8(asciiLower(p[2]))) << 16 | quint32(quint8(asciiLower(p[3]))) << 24;
}

constexpr std::array<quint32, kIdCount> kFoldedIds = [] {
    std::array<quint32, kIdCount> out{};
    for (int i = 0; i < kIdCount; ++i) out[i] = folded4(kIds[i]);
    return out;
}();

constexpr quint32 kFoldedInfo = folded4("info");

// Bytes that can begin a known id, in either case; most bytes of a block are ruled out by
// this one look-up.
constexpr std::array<bool, 256> kFirstBytes = [] {
    std::array<bool, 256> out{};
    for (const char* id : kIds) {
        out[quint8(id[0])] = true;
        if (id[0] >= 'a' && id[0] <= 'z') out[quint8(id[0] - ('a' - 'A'))] = true;
    }
    return out;
}();

// The index of the known id spelt by the four bytes at `p`, or -1.
int knownId(const char* p) {
    if (!kFirstBytes[quint8(*p)]) return -1;
    const quint32 four = folded4(p);
    for (int i = 0; i < kIdCount; ++i)
        if (kFoldedIds[i] == four) return i;
    return -1;
}

// The text of each known chunk of a block, by the id's index; an empty text stands for none.
struct ChunkTable {
    std::array<QByteArray, kIdCount> text;

    const QByteArray* find(const char* id) const {
        for (int i = 0; i < kIdCount; ++i)
            if (qstrcmp(kIds[i], id) == 0) return text[i].isEmpty() ? nullptr : &text[i];
        return nullptr;
    }
    QByteArray value(const char* id) const {
        const QByteArray* v = find(id);
        return v ? *v : QByteArray();
    }
};

// The chunks of one block by id: a chunk is a known id that begins the block, follows a
// NUL byte or follows "INFO" (the id of the INFO list), then a little-endian size of at
// least 1, then its text up to the first NUL byte, the size or the end of the block. A
// later chunk with the same id replaces the earlier one; a chunk with an empty text enters
// nothing.
ChunkTable chunkTable(const QByteArray& block) {
    ChunkTable table;
    const char* const d = block.constData();
    const qsizetype n = block.size();
    qsizetype p = 0;
    while (p + 8 <= n) {
        const int id = knownId(d + p);
        const bool boundary =
            id >= 0 &&
            (p == 0 || d[p - 1] == '\0' ||
             (p >= 4 && folded4(d + p - 4) == kFoldedInfo && (p == 4 || d[p - 5] == '\0')));
        const quint32 size = boundary ? le32(block, p + 4) : 0;
        if (size == 0) {
            ++p;
            continue;
        }
        const qsizetype start = p + 8;
        const qsizetype limit = std::min<qint64>(n - start, size);
        const void* nul = limit > 0 ? std::memchr(d + start, '\0', size_t(limit)) : nullptr;
        const qsizetype length = nul ? static_cast<const char*>(nul) - (d + start) : limit;
        if (length > 0) table.text[id] = block.mid(start, length);
        p = start + length;
    }
    return table;
}

// Enters a known chunk's text: up to the first NUL byte, the size or the end of the block.
void enterChunk(const QByteArray& block, int id, qsizetype start, quint32 size, ChunkTable& table) {
    const qsizetype limit = std::min<qint64>(block.size() - start, size);
    if (limit <= 0) return;
    const char* const d = block.constData();
    const void* nul = std::memchr(d + start, '\0', size_t(limit));
    const qsizetype length = nul ? static_cast<const char*>(nul) - (d + start) : limit;
    if (length > 0) table.text[id] = block.mid(start, length);
}

bool isChunkId(const char* p) {
    for (int i = 0; i < 4; ++i)
        if (quint8(p[i]) < 0x20 || quint8(p[i]) > 0x7E) return false;
    return true;
}

// How a walk over a block's chunks ended.
struct WalkEnd {
    bool broken = false;  // a chunk header that is no header: the block must be searched
    // Where the chunk after the last one begins, counted from the block's start; past the
    // block's end when a chunk (typically the audio data) runs beyond it.
    qint64 next = 0;
};

// Walks the chunks from `p` to `end` by their sizes (padded to even sizes), entering known
// ids and walking into "LIST" chunks, as RIFF files are laid out.
WalkEnd walkChunks(const QByteArray& block, qint64 p, qint64 end, ChunkTable& table, int depth) {
    const char* const d = block.constData();
    while (p + 8 <= end) {
        if (!isChunkId(d + p)) return {true, p};
        const quint32 size = le32(block, p + 4);
        const qint64 start = p + 8;
        const qint64 next = start + qint64(size) + (size & 1);
        if (depth == 0 && folded4(d + p) == folded4("list") && size >= 4) {
            const WalkEnd inner =
                walkChunks(block, start + 4, std::min<qint64>(start + size, end), table, 1);
            if (inner.broken) return inner;
        } else if (const int id = knownId(d + p); id >= 0 && size > 0) {
            enterChunk(block, id, start, size, table);
        }
        p = next;
    }
    // A few bytes too short for a header at the end: nothing more can be read here.
    return {false, p};
}

// The chunk table of the file's first block, walked from the RIFF header; the search of
// chunkTable only when the block is no RIFF file or the walk breaks. `afterLast` is where the
// walk ended, counted from the file's start (-1 after a search).
ChunkTable headTable(const QByteArray& head, qint64& afterLast) {
    afterLast = -1;
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return chunkTable(head);
    ChunkTable table;
    const WalkEnd end = walkChunks(head, 12, head.size(), table, 0);
    if (end.broken) return chunkTable(head);
    afterLast = end.next;
    return table;
}

// The chunk table of the file's last block. With the place where the head's walk ended,
// the chunks after the audio data are walked there (or there are none); otherwise searched.
ChunkTable tailTable(const QByteArray& tail, qint64 afterLast, qint64 fileSize) {
    const qint64 tailStart = fileSize - tail.size();
    if (afterLast < 0 || fileSize < 0 || afterLast < tailStart) return chunkTable(tail);
    // A chunk that claims to run past the file's end (audio data whose size was never
    // written, or written wrong) says nothing of where the chunks after it are.
    if (afterLast > fileSize + 1) return chunkTable(tail);
    ChunkTable table;
    if (afterLast >= fileSize) return table;  // the last chunk ends the file, pad byte or not
    const WalkEnd end = walkChunks(tail, afterLast - tailStart, tail.size(), table, 0);
    return end.broken ? chunkTable(tail) : table;
}

void applyTable(const ChunkTable& t, TagFields& out) {
    const auto take = [&](const char* id, QByteArray& field) {
        if (const QByteArray* v = t.find(id)) field = *v;
    };
    take("tttl", out.titleTag);
    take("inam", out.titleTag);
    take("tart", out.artistTag);
    take("iart", out.artistTag);
    take("talb", out.albumTag);
    take("tcom", out.composerTag);
    take("comm", out.commentsTag);
    take("icmt", out.commentsTag);
    QByteArray label = t.value("tlab");
    if (const QByteArray* it = t.find("tlic")) label = label.isEmpty() ? *it : label + "/" + *it;
    take("tpub", out.publisherTag);
    if (out.publisherTag.isEmpty()) take("tpli", out.publisherTag);
    take("icop", out.publisherTag);
    if (out.publisherTag.isEmpty())
        out.publisherTag = label;
    else if (!label.isEmpty())
        out.publisherTag += " (" + label + ")";
    take("tisr", out.recordIdTag);
    take("isrc", out.recordIdTag);
    if (out.recordIdTag.isEmpty()) {
        if (const QByteArray* it = t.find("axml")) {
            const qsizetype at = it->indexOf(">ISRC:");
            if (at >= 0) {
                const qsizetype from = at + 6;
                const qsizetype end = it->indexOf("</", from);
                out.recordIdTag = trimBlanks(
                    QByteArrayView(*it).sliced(from, (end < 0 ? it->size() : end) - from));
            }
        }
    }
    take("tint", out.introTag);
    if (!out.introTag.isEmpty() && !out.introTag.startsWith(':')) out.introTag.prepend(':');
    if (const QByteArray* it = t.find("ttim")) out.segueTag = *it + ".00";
    if (const QByteArray* it = t.find("tend")) out.segueTag += "/" + *it;
    take("tyr ", out.yearTag);
    if (const QByteArray* it = t.find("tbpm")) out.bpmTag = *it + ".0";
    if (const QByteArray* it = t.find("taux")) {
        out.segueTag = *it;
        if (const QByteArray* tend = t.find("tend")) out.segueTag += "/" + *tend;
    }
}

}  // namespace

void WAVReadBlocks(QByteArrayView head, QByteArrayView tail, TagFields& out, qint64 fileSize) {
    const QByteArray headBytes =
        head.first(std::min<qsizetype>(head.size(), kBlockBytes)).toByteArray();
    readScot(headBytes, out);
    qint64 afterLast = -1;
    applyTable(headTable(headBytes, afterLast), out);
    if (!tail.isEmpty()) applyTable(tailTable(tail.toByteArray(), afterLast, fileSize), out);
}

bool WAVOpenFile(const QString& path, TagFields& out) {
    auto source = openFileSource(path);
    if (!source) return false;
    return catchAll(
        "ReadTagsMod.WAVOpenFile",
        [&] {
            const QByteArray head = source->read(0, kBlockBytes);
            const qint64 size = source->size();
            const QByteArray tail =
                size >= kBlockBytes ? source->read(size - kBlockBytes, kBlockBytes) : QByteArray();
            WAVReadBlocks(head, tail, out, size);
            return true;
        },
        false);
}

bool readWAV(const QString& path, TagFields& out) {
    const bool read = WAVOpenFile(path, out);
    WAVOpenXMLFile(path, out);
    return read;
}

}  // namespace ReadTagsMod

/*
 * Walks the block chain of a FLAC stream and copies the sample rate, comments and front cover into
 * TagFields. The file and memory entry points share one walk over a ByteSource, and the smaller
 * readers at the end call FLACOpenFile with different flags. Each block is decoded from its own
 * start, and the next one is found from the header's length alone. Comments are first gathered in
 * a map, and the tag fields are filled only after the whole comment block has decoded. A number
 * cut short by the end of the file throws out of the walk, while fields already written stay as
 * they are.
 */
#include "library/tags/FLACMetadata.h"

#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "library/tags/ByteSource.h"
#include "library/tags/MediaMetadata.h"
#include "library/tags/TagFields.h"
#include "library/tags/TagTextCleaning.h"

namespace ReadTagsMod {
namespace {

enum BlockType { kStreamInfo = 0, kVorbisComment = 4, kPicture = 6 };

// A 32-bit number the file must hold; the end of the file cutting it short is a failure.
quint32 needBe32(ByteSource& source, qint64 pos) {
    const QByteArray bytes = source.read(pos, 4);
    if (bytes.size() < 4) throw IOException(QStringLiteral("FLAC block cut short at %1").arg(pos));
    return be32(bytes, 0);
}

// Reads a length-prefixed field's bytes: the declared length, held to what the file has.
QByteArray readCounted(ByteSource& source, qint64& pos, bool keep) {
    // The length may claim up to 4 GiB; read hands back only what the source holds, yet pos moves
    // by the full claim. A wrong claim therefore makes the next needBe32 fail instead of reading
    // from the wrong place.
    const quint32 length = needBe32(source, pos);
    pos += 4;
    QByteArray bytes = keep ? source.read(pos, length) : QByteArray();
    pos += length;
    return bytes;
}

void applyComments(const FLACComments& c, TagFields& out) {
    out.titleTag = c.value("TITLE");
    out.albumTag = c.value("ALBUM");
    out.artistTag = c.value("ARTIST");
    if (const QByteArray performer = c.value("PERFORMER"); !trimBlanks(performer).isEmpty())
        out.artistTag = out.artistTag.isEmpty() ? performer : out.artistTag + ", " + performer;
    out.publisherTag = c.value("COPYRIGHT");
    if (const QByteArray org = c.value("ORGANIZATION"); !trimBlanks(org).isEmpty())
        out.publisherTag = out.publisherTag.isEmpty() ? org : org + ", " + out.publisherTag;
    out.commentsTag = c.value("DESCRIPTION");
    out.genreTag = c.value("GENRE");
    out.yearTag = c.value("DATE");
    out.recordIdTag = c.value("ISRC");
    if (c.contains("REPLAYGAIN_TRACK_GAIN")) {
        const double level = replayGainToLevel(c.value("REPLAYGAIN_TRACK_GAIN"));
        // A negative level means there is no usable gain, and volumeTag keeps its earlier content.
        if (level >= 0) out.volumeTag = QByteArray::number(level, 'f', 3);
    }
}

bool walk(ByteSource& source, TagFields& out, bool readArtwork, bool sampleRateOnly) {
    if (source.read(0, 4) != "fLaC") return false;
    bool result = false;
    qint64 pos = 4;
    const qint64 size = source.size();
    while (pos < size) {
        const QByteArray header = source.read(pos, 4);
        if (header.size() < 4) break;  // a header cut short by the end of the file
        // The top bit marks the last block, the low 7 bits are the type, and the next three bytes
        // are the body length without the header. 84 00 00 28 is a last block of type 4 with 40
        // bytes.
        bool last = (static_cast<quint8>(header[0]) & 0x80) != 0;
        const int type = static_cast<quint8>(header[0]) & 0x7F;
        const qint64 length = be32(header, 0) & 0xFFFFFF;
        const qint64 body = pos + 4;
        if (type == kStreamInfo) {
            // The rate is the top 20 bits of the four bytes at offset 10; the shift drops the
            // channel and sample size bits that share them. 0A C4 42 F0 gives 0x0AC44, which is
            // 44100.
            const quint32 rate = needBe32(source, body + 10) >> 12;
            if (rate != 0) {
                out.sampleRate = static_cast<int>(rate);
                result = true;
            }
            if (sampleRateOnly) last = true;
        } else if (type == kVorbisComment) {
            const QByteArray block = source.read(body, length);
            FLACComments comments;
            if (FLACVorbisUnpackComment(block, comments)) {
                applyComments(comments, out);
                result = true;
            }
        } else if (type == kPicture && readArtwork) {
            qint64 p = body;
            const quint32 pictureType = needBe32(source, p);
            p += 4;
            const QByteArray mime = readCounted(source, p, true);
            readCounted(source, p, false);  // description
            p += 16;                        // width, height, colour depth, colours
            // Type 3 is the front cover. Other pictures are stepped over without loading their
            // data, and a later front cover replaces an earlier one.
            const bool front = pictureType == 3;
            const QByteArray data = readCounted(source, p, front);
            if (front) {
                out.albumArt = data;
                out.albumArtFormat = QString::fromLatin1(mime);
                result = true;
            }
        }
        // Taken from the block header and not from p, so wrong lengths inside a picture cannot
        // shift the walk.
        pos = body + length;
        if (last) break;
    }
    return result;
}

}  // namespace

bool FLACComments::contains(const QByteArray& name) const { return map_.contains(name.toUpper()); }

QByteArray FLACComments::value(const QByteArray& name) const { return map_.value(name.toUpper()); }

void FLACComments::insert(const QByteArray& name, const QByteArray& value) {
    map_.insert(name.toUpper(), value);
}

bool FLACVorbisUnpackComment(QByteArrayView block, FLACComments& comments) {
    // Accepts a length only if its four bytes and the text after them lie inside the block. Values
    // of 2^31 and more turn negative in the cast and are refused; the sums are 64-bit and cannot
    // overflow.
    const auto lengthAt = [&](qint64 offset, qint64& length) {
        if (offset < 0 || offset + 4 > block.size()) return false;
        length = static_cast<qint32>(le32(block, offset));
        return length >= 0 && offset + 4 + length <= block.size();
    };
    qint64 vendorLength = 0;
    if (!lengthAt(0, vendorLength)) return false;
    const QByteArray vendor = block.sliced(4, vendorLength).toByteArray();
    qint64 offset = 4 + vendorLength;
    if (offset + 4 > block.size()) return false;
    const qint32 count = static_cast<qint32>(le32(block, offset));
    offset += 4;
    for (qint32 i = 0; i < count; ++i) {
        qint64 length = 0;
        // A count larger than the entries present ends here once offset reaches the end of the
        // block. Entries inserted before that stay in comments, but walk drops the map on False.
        if (!lengthAt(offset, length)) return false;
        const QByteArrayView text = block.sliced(offset + 4, length);
        offset += 4 + length;
        // Text without "=" is kept as a name with an empty value.
        const qsizetype eq = text.indexOf('=');
        const QByteArray name = (eq < 0 ? text : text.first(eq)).toByteArray();
        // The value is everything after the first "=", further "=" signs included.
        QByteArray value = eq < 0 ? QByteArray() : text.sliced(eq + 1).toByteArray();
        // ARTIST=A followed by artist=B is stored as "A, B", because contains and value ignore
        // letter case.
        if (comments.contains(name) && !trimBlanks(value).isEmpty())
            value = comments.value(name) + ", " + value;
        comments.insert(name, value);
    }
    // Inserted after the loop, so the vendor string replaces a comment that is itself named
    // VENDOR.
    comments.insert("Vendor", vendor);
    return true;
}

double replayGainToLevel(QByteArrayView gainText) {
    // The leading signed decimal number; the unit after it is ignored.
    const QByteArray text = trimBlanks(gainText);
    qsizetype end = 0;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    const qsizetype digits = end;
    while (end < text.size() &&
           (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
        ++end;
    if (end == digits) return -1;
    bool ok = false;
    const double gain = text.first(end).toDouble(&ok);
    if (!ok || gain == 0 || !std::isfinite(gain)) return -1;
    // "-6.5 dB" gives 255 x 10^(-0.1625), about 175.4, before the clamp.
    const double level = 255.0 * std::pow(10.0, gain / 40.0);
    return std::clamp(level, double(kDeckLevelMin), double(kDeckLevelMax));
}

bool FLACOpenData(QByteArrayView fileData, TagFields& out, bool readArtwork, bool sampleRateOnly) {
    return catchAll(
        "ReadTagsMod.FLACOpenFile",
        [&] {
            auto source = memorySource(fileData);
            return walk(*source, out, readArtwork, sampleRateOnly);
        },
        false);
}

bool FLACOpenFile(const QString& path, TagFields& out, bool readArtwork, bool sampleRateOnly) {
    if (path.isEmpty() || !QFileInfo::exists(path)) return false;
    auto source = openFileSource(path);
    if (!source) return false;
    return catchAll(
        "ReadTagsMod.FLACOpenFile", [&] { return walk(*source, out, readArtwork, sampleRateOnly); },
        false);
}

bool readFLAC(const QString& path, TagFields& out) { return FLACOpenFile(path, out, false, false); }

int FLACSampleRate(const QString& path) {
    return catchAll(
        "ReadTagsMod.FLACSampleRate",
        [&] {
            TagFields fields;
            // The result is not needed: sampleRate stays 0 when the file could not be read or
            // names no rate, and that selects the media probe.
            FLACOpenFile(path, fields, false, true);
            if (fields.sampleRate != 0) return fields.sampleRate;
            return mediaSampleRate(path);
        },
        0);
}

QByteArray readFLACArtwork(const QString& path, QString* format) {
    TagFields fields;
    FLACOpenFile(path, fields, true, false);
    // Without a cover *format is left untouched, so the caller's earlier value remains.
    if (format && !fields.albumArt.isEmpty()) *format = fields.albumArtFormat;
    return fields.albumArt;
}

}  // namespace ReadTagsMod

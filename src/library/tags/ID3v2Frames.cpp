#include "library/tags/ID3v2Frames.h"

#include <QList>
#include <algorithm>
#include <cmath>

#include "core/CatchAll.h"
#include "library/tags/ID3Tag.h"
#include "library/tags/TagFields.h"
#include "library/tags/TagText.h"
#include "platform/text/MacRoman.h"

namespace ReadTagsMod {

namespace {

using Bytes = QByteArrayView;

// QByteArray::mid for views: the part inside the view, empty outside it.
inline QByteArrayView midView(QByteArrayView v, qsizetype pos, qsizetype len = -1) {
    if (pos < 0 || pos >= v.size()) return {};
    const qsizetype n = len < 0 ? v.size() - pos : std::min(len, v.size() - pos);
    return v.sliced(pos, n);
}

unsigned byteAt(Bytes b, qsizetype i) { return static_cast<unsigned char>(b[i]); }

// Frame header rules by the tag's major version.
struct Rules {
    int idLen;      // 3 under 2.2, else 4
    int headerLen;  // 6 under 2.2, else 10
    bool v24;       // syncsafe sizes
    explicit Rules(int version)
        : idLen(version == 2 ? 3 : 4), headerLen(version == 2 ? 6 : 10), v24(version >= 4) {}
};

quint32 be32(Bytes b, qsizetype i) {
    return (quint32(byteAt(b, i)) << 24) | (quint32(byteAt(b, i + 1)) << 16) |
           (quint32(byteAt(b, i + 2)) << 8) | quint32(byteAt(b, i + 3));
}

// A 2.4 size: syncsafe, but plain when a byte has its top bit set (as some taggers write).
quint32 size24(Bytes b, qsizetype i) {
    for (int k = 0; k < 4; ++k)
        if (byteAt(b, i + k) > 127) return be32(b, i);
    return (byteAt(b, i) << 21) | (byteAt(b, i + 1) << 14) | (byteAt(b, i + 2) << 7) |
           byteAt(b, i + 3);
}

QByteArray undoUnsync(Bytes data) {
    QByteArray out;
    out.reserve(data.size());
    for (qsizetype i = 0; i < data.size(); ++i) {
        out.append(data[i]);
        if (byteAt(data, i) == 0xFF && i + 1 < data.size() && data[i + 1] == '\0') ++i;
    }
    return out;
}

bool validIdChar(unsigned c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// One frame located in the tag.
struct Frame {
    qsizetype start;  // offset of the id
    quint32 size;     // stored size from the header
};

// The frames of a tag, found by walking the headers from the first frame on. `broken` is
// the offset where the walk met bytes that are no frame header (-1 when it ended at the
// padding or the end of the tag); only from there on may a frame be searched for by bytes.
struct FrameList {
    QList<Frame> frames;
    qsizetype broken = -1;
};

// What a walk starting at `pos` would see next: a frame header, the end (padding or the end
// of the data), or neither.
enum class Next { Frame, End, Garbage };

Next classify(Bytes tag, qsizetype pos, const Rules& r) {
    if (pos >= tag.size() || tag[pos] == '\0') return Next::End;
    if (pos + r.headerLen > tag.size()) return Next::Garbage;
    for (int k = 0; k < r.idLen; ++k)
        if (!validIdChar(byteAt(tag, pos + k))) return Next::Garbage;
    return Next::Frame;
}

quint32 frameSize(Bytes tag, qsizetype pos, const Rules& r) {
    if (r.idLen == 3)
        return (byteAt(tag, pos + 3) << 16) | (byteAt(tag, pos + 4) << 8) | byteAt(tag, pos + 5);
    return r.v24 ? size24(tag, pos + 4) : be32(tag, pos + 4);
}

qsizetype firstFrameOffset(Bytes tag, int version) {
    qsizetype pos = 10;
    if (tag.size() < 10 || version < 3 || !(byteAt(tag, 5) & 0x40)) return pos;
    // An extended header precedes the frames: under 2.3 its size excludes its own four
    // size bytes, under 2.4 it is syncsafe and includes them.
    if (tag.size() < 14) return tag.size();
    const quint32 ext = version == 3 ? be32(tag, 10) + 4 : size24(tag, 10);
    return ext > quint32(tag.size() - 10) ? tag.size() : pos + qsizetype(ext);
}

FrameList walkFrames(Bytes tag, int version) {
    const Rules r(version);
    FrameList list;
    qsizetype pos = firstFrameOffset(tag, version);
    while (true) {
        const Next next = classify(tag, pos, r);
        if (next == Next::End) return list;
        if (next == Next::Garbage) {
            list.broken = pos;
            return list;
        }
        quint32 size = frameSize(tag, pos, r);
        if (r.v24) {
            // Some taggers write 2.4 sizes as plain integers; take the plain reading when only
            // it lands on a frame header or the end.
            const quint32 plain = be32(tag, pos + 4);
            if (plain != size) {
                const auto landing = [&](quint32 s) {
                    const qint64 at = qint64(pos) + r.headerLen + s;
                    return at > tag.size() ? Next::Garbage : classify(tag, qsizetype(at), r);
                };
                if (landing(size) == Next::Garbage && landing(plain) != Next::Garbage) size = plain;
            }
        }
        list.frames.append({pos, size});
        const qint64 after = qint64(pos) + r.headerLen + size;
        if (after >= tag.size()) return list;  // the last frame, possibly cut by the tag's end
        pos = qsizetype(after);
    }
}

// The fallback search: the id followed by a zero byte (else a one byte) from `from` on.
qsizetype searchFrame(Bytes tag, qsizetype from, const QByteArray& id, bool zeroOnly = false) {
    QByteArray pat = id + '\0';
    qsizetype hit = tag.indexOf(pat, from);
    if (hit >= 0 || zeroOnly) return hit;
    pat.back() = '\x01';
    return tag.indexOf(pat, from);
}

// The body of the frame at `start`: cut at the end of the tag, the 2.3/2.4 data length
// indicator skipped and per-frame unsynchronisation undone.
QByteArray frameData(Bytes tag, qsizetype start, quint32 size, const Rules& r) {
    qsizetype from = start + r.headerLen;
    if (from > tag.size()) return {};
    qsizetype len = std::min<qint64>(size, tag.size() - from);
    if (r.idLen == 3) return midView(tag, from, len).toByteArray();
    const unsigned format = byteAt(tag, start + 9);
    if (format & 0x01) {
        // The 4-byte data length indicator: the frame's stored bytes follow it. The whole
        // stored body is kept; the indicator gives the length after unsynchronisation.
        if (len < 4) return {};
        from += 4;
        len -= 4;
    }
    const Bytes data = midView(tag, from, len);
    return (format & 0x02) ? undoUnsync(data) : data.toByteArray();
}

bool isPrivateITunesComment(const QByteArray& data) {
    return data.contains("iTunNORM") || data.contains("iTunSMPB") || data.contains("iTunes_CDDB") ||
           data.contains("iTunPGAP");
}

// The tag with tag-wide unsynchronisation undone (versions 2.2 and 2.3 apply it to the whole
// tag, frame headers included).
QByteArray tagBytes(const ID3Tag& tag) {
    if (tag.version < 4 && tag.raw.size() > 10 && (byteAt(tag.raw, 5) & 0x80))
        return tag.raw.left(10) + undoUnsync(midView(tag.raw, 10));
    return tag.raw;
}

// Each candidate frame with the given id, in order: first the walked frames, then (only when
// the walk broke off) frames found by searching the bytes after the break.
template <class Visit>
void forEachFrame(Bytes tag, const FrameList& list, const Rules& r, const QByteArray& id,
                  bool picture22, Visit&& visit) {
    for (const Frame& f : list.frames) {
        if (midView(tag, f.start, r.idLen) == Bytes(id)) {
            if (!visit(frameData(tag, f.start, f.size, r))) return;
        }
    }
    if (list.broken < 0) return;
    qsizetype from = list.broken;
    for (int hits = 0; hits < 3; ++hits) {
        qsizetype at;
        if (picture22) {
            at = tag.indexOf(id, from);
            if (at < 0) return;
            if (at + 3 < tag.size() && byteAt(tag, at + 3) > 32) {
                from = at + 1;
                continue;
            }
        } else {
            at = searchFrame(tag, from, id, hits > 0);
            if (at < 0) return;
        }
        if (at + r.headerLen > tag.size()) return;
        const quint32 size = frameSize(tag, at, r);
        if (!visit(frameData(tag, at, size, r))) return;
        from = at + r.headerLen + qsizetype(std::min<qint64>(size, tag.size()));
        if (from >= tag.size()) return;
    }
}

QString normaliseFormat(const QString& f) {
    if (f.compare(QLatin1String("image/jpg"), Qt::CaseInsensitive) == 0 ||
        f.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("image/jpeg");
    if (f.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("image/png");
    return f;
}

// The end of a zero-terminated part from `from` on: the offset of its terminator (a zero
// byte, or in UTF-16 two zero bytes at an even distance), or -1 when the data ends first.
qsizetype terminator(Bytes d, qsizetype from, int encoding) {
    if (encoding == 1 || encoding == 2) {
        for (qsizetype i = from; i + 1 < d.size(); i += 2)
            if (d[i] == '\0' && d[i + 1] == '\0') return i;
        return -1;
    }
    for (qsizetype i = from; i < d.size(); ++i)
        if (d[i] == '\0') return i;
    return -1;
}
qsizetype terminatorLen(int encoding) { return encoding == 1 || encoding == 2 ? 2 : 1; }

QByteArray decodePicture(const QByteArray& d, bool pic22, QString* format) {
    if (d.isEmpty()) return {};
    const int enc = byteAt(d, 0);
    qsizetype pos = 1;
    QString fmt;
    bool cut = false;
    if (pic22) {
        fmt = QString::fromLatin1(d.mid(1, 3));
        pos = 4;
        cut = d.size() < 4;
    } else {
        const qsizetype z = terminator(d, 1, 0);
        fmt = QString::fromLatin1(z < 0 ? d.mid(1) : d.mid(1, z - 1));
        cut = z < 0;
        pos = z < 0 ? d.size() : z + 1;
    }
    if (format) *format = normaliseFormat(fmt);
    if (cut) return {};
    pos += 1;  // picture type
    if (pos > d.size()) return {};
    const qsizetype z = terminator(d, pos, enc);
    if (z < 0) return {};
    return d.mid(z + terminatorLen(enc));
}

QString utf16le(Bytes b) {
    const qsizetype n = b.size() / 2;  // an odd last byte is dropped
    QString s(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        s[i] = QChar(char16_t(byteAt(b, 2 * i) | (byteAt(b, 2 * i + 1) << 8)));
    return s;
}

// Cuts up to and including a byte-order mark that begins at offset 0 to 13, keeping at most
// 512 bytes after it; false when there is none.
bool cutAtMark(QByteArray& d, const char* mark) {
    const qsizetype i = d.left(15).indexOf(QByteArray(mark, 2));
    if (i < 0 || i > 13) return false;
    d = d.mid(i + 2, 512);
    return true;
}

QByteArray decodeText(QByteArray d, int enc) {
    QByteArray out;
    if (enc == 1) {
        if (cutAtMark(d, "\xFF\xFE")) {
            cutAtMark(d, "\xFF\xFE");
            out = utf16le(d).toUtf8();
        } else if (cutAtMark(d, "\xFE\xFF")) {
            cutAtMark(d, "\xFE\xFF");
            out = utf16le(convertEndian(d)).toUtf8();
        } else {
            out = utf16le(d).toUtf8();
        }
    } else if (enc == 2) {
        out = utf16le(convertEndian(d)).toUtf8();
    } else if (enc == 3) {
        out = QString::fromUtf8(d).toUtf8();
    } else {
        if (d.endsWith('\0')) d.chop(1);
        out = QString::fromLatin1(d).toUtf8();
        if (tagtext::checkText(out)) {
            out = platform::macRomanToUnicode(d).toUtf8();
            if (tagtext::checkText(out)) out = QString::fromUtf8(d).toUtf8();
        }
    }
    if (out.endsWith('\0')) out.chop(1);
    return out;
}

// A comment body (language code, description, text) to its text.
QByteArray decodeComment(QByteArray d, int enc, bool hasEncodingByte) {
    if (enc == 1 || enc == 2) {
        // UTF-16: the description ends with two zero bytes at an even distance; the text
        // follows with its own byte-order mark.
        if (d.size() < 3) return {};
        const QByteArray lang = d.left(3).toLower();
        const QByteArray rest = d.mid(3);
        const qsizetype z = terminator(rest, 0, enc);
        const QByteArray description = z < 0 ? rest : rest.left(z);
        const bool emptyDescription =
            description.isEmpty() || description == "\xFF\xFE" || description == "\xFE\xFF";
        if (lang == "xxx" && !emptyDescription) return {};
        return decodeText(z < 0 ? QByteArray() : rest.mid(z + 2), enc);
    }
    if (d.size() < 3) return {};  // no language code, no comment
    if (d.size() > 3 && d[3] == '\0') {
        d = d.mid(4);
    } else {
        const QByteArray lang = d.left(3).toLower();
        if (lang == "eng" || lang == "ger")
            d = d.mid(3);
        else if (lang == "xxx")
            return {};
    }
    (void)hasEncodingByte;
    const qsizetype z = d.indexOf('\0');
    if (z >= 0 && z < d.size() - 2) {
        const qsizetype next = d.indexOf('\0', z + 1);
        d = next < 0 ? d.mid(z + 1) : d.mid(z + 1, next - z - 1);
    }
    return decodeText(d, enc);
}

QByteArray levelText(int level) {
    return QByteArray::number(std::clamp(level, kDeckLevelMin, kDeckLevelMax));
}

QByteArray decodeVolume(const QByteArray& d, const QByteArray& id) {
    if (id == "RVA" || id == "RVAD") {
        const qsizetype bits = d.indexOf('\x10');
        const qsizetype maxAt = id == "RVA" ? 6 : 3;
        if (bits < 1 || bits > maxAt || bits + 1 >= d.size()) return levelText(kDeckLevelUnity);
        const unsigned flags = byteAt(d, bits - 1);
        const bool increment = id == "RVA" ? (flags == 1 || flags == 3) : (flags & 0x03) != 0;
        const int change = int(byteAt(d, bits + 1));
        return levelText(kDeckLevelUnity + (increment ? change : -change));
    }
    // RVA2, XRVA: identification, zero byte, then channel records.
    const qsizetype z = d.indexOf('\0');
    if (z < 0) return levelText(kDeckLevelUnity);
    const qsizetype master = d.indexOf('\x01', z + 1);
    if (master < 0 || master + 2 >= d.size()) return levelText(kDeckLevelUnity);
    const auto v = qint16(quint16((byteAt(d, master + 1) << 8) | byteAt(d, master + 2)));
    return levelText(int(std::lround(255.0 * std::pow(10.0, v / 512.0 / 20.0))));
}

// The Sound Check comment: the bytes after the description "iTunNORM" and its zero byte, up
// to and including the next zero byte within the frame.
QByteArray soundCheckFromComment(const QByteArray& d) {
    if (d.isEmpty()) return {};
    const int enc = byteAt(d, 0);
    if (enc == 1 || enc == 2) {
        const QByteArray rest = d.mid(4);
        const qsizetype z = terminator(rest, 0, enc);
        if (z < 0) return {};
        if (QString::fromUtf8(decodeText(rest.left(z), enc)) != QLatin1String("iTunNORM"))
            return {};
        return decodeText(rest.mid(z + 2), enc);
    }
    static const QByteArray key("iTunNORM\0", 9);
    const qsizetype k = d.indexOf(key);
    if (k < 0) return {};
    const qsizetype from = k + key.size();
    const qsizetype z = d.indexOf('\0', from);
    return z < 0 ? d.mid(from) : d.mid(from, z - from + 1);
}

}  // namespace

QByteArray convertEndian(QByteArrayView data) {
    return catchAll("ReadTagsMod.convertEndian", [&]() -> QByteArray {
        QByteArray out(data.size(), Qt::Uninitialized);
        qsizetype i = 0;
        for (; i + 1 < data.size(); i += 2) {
            out[i] = data[i + 1];
            out[i + 1] = data[i];
        }
        if (i < data.size()) out[i] = data[i];
        return out;
    });
}

QByteArray ID3GetTagV2(const ID3Tag& tag, const QString& frameId, QString* albumArtFormat) {
    return catchAll("ReadTagsMod.ID3GetTagV2", [&]() -> QByteArray {
        if (tag.version < 2 || tag.raw.size() < 10) return {};
        const Rules r(tag.version);
        const QByteArray bytes = tagBytes(tag);
        const Bytes t(bytes);
        const FrameList list = walkFrames(t, tag.version);
        const QByteArray id = frameId.toUpper().toLatin1();
        QByteArray result;

        if (frameId.compare(QLatin1String("iTunNORM"), Qt::CaseInsensitive) == 0) {
            const QByteArray comm = r.idLen == 3 ? "COM" : "COMM";
            forEachFrame(t, list, r, comm, false, [&](const QByteArray& d) {
                result = soundCheckFromComment(d);
                return result.isEmpty();
            });
            if (result.isEmpty() && list.broken >= 0) {
                // After a broken walk, the comment's description anywhere past the break.
                static const QByteArray key("iTunNORM\0", 9);
                const qsizetype k = bytes.indexOf(key, list.broken);
                if (k >= 0) {
                    const qsizetype from = k + key.size();
                    const qsizetype z = bytes.indexOf('\0', from);
                    if (z >= 0) result = bytes.mid(from, z - from + 1);
                }
            }
            return result;
        }

        const bool picture = (r.idLen == 3 && id == "PIC") || (r.idLen == 4 && id == "APIC");
        if (picture) {
            forEachFrame(t, list, r, id, r.idLen == 3, [&](const QByteArray& d) {
                QString fmt;
                result = decodePicture(d, r.idLen == 3, &fmt);
                if (albumArtFormat) *albumArtFormat = fmt;
                return false;  // the first picture frame decides
            });
            return result;
        }

        int examined = 0;
        forEachFrame(t, list, r, id, false, [&](const QByteArray& d) {
            ++examined;
            if (isPrivateITunesComment(d)) return examined < 3;
            if (id == "RVA" || id == "RVAD" || id == "RVA2" || id == "XRVA") {
                result = decodeVolume(d, id);
                return false;
            }
            const bool hasEncodingByte = !d.isEmpty() && byteAt(d, 0) < 20;
            const int enc = hasEncodingByte ? int(byteAt(d, 0)) : 0;
            const int effective = (enc >= 1 && enc <= 3) ? enc : 0;
            const QByteArray body = hasEncodingByte ? d.mid(1) : d;
            result = (id == "COMM" || id == "COM") ? decodeComment(body, effective, hasEncodingByte)
                                                   : decodeText(body, effective);
            return false;
        });
        return result;
    });
}

}  // namespace ReadTagsMod

/*
 * Walks the nested atoms of an MP4 file, collects its metadata entries in a flat list and answers
 * lookups by key from that list. A Walker reads through a ByteSource, goes down from "moov" to the
 * entries and appends them to the caller's MP4Items. AACReadTag then searches the list in file
 * order and decodes the first match, so the items must be read before a lookup. readMP4 fills the
 * tag fields from a single walk that leaves cover bytes out; readMP4Artwork makes its own walk to
 * load them.
 */
#include "library/tags/MP4Atoms.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

#include "core/CatchAll.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/tags/ByteSource.h"
#include "library/tags/GenreNames.h"
#include "library/tags/TagFields.h"
#include "library/tags/TagTextCleaning.h"
#include "platform/TickClock.h"

namespace ReadTagsMod {
namespace {

// At most this many atoms are looked at in one walk.
constexpr int kMaxSteps = 1000;
// Ticks between two passes of the main loop.
constexpr std::int64_t kYieldTicks = 5;

// False when there is no application object, so a walk without one does not run the main loop.
bool onMainThread() {
    const auto* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

bool equalsNoCase(QByteArrayView a, QByteArrayView b) {
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Refusing zero bytes makes a walk stop at zero padding instead of reading it as atoms.
bool validCode(QByteArrayView code) { return code.size() == 4 && !code.contains('\0'); }

// Offsets count from the start of the source. For an atom that head() accepts, end is at least 8
// past start, so going on from end always moves a walk forward.
struct Atom {
    qint64 start = 0;
    qint64 bodyStart = 0;  // after the head (8 bytes, or 16 with a 64-bit size)
    qint64 end = 0;        // start + size, never past the enclosing container
    QByteArray code;
};

// Good for one walk: the step count and the deadline run on through all levels. It holds
// references, so the source and the list must outlive it.
class Walker {
  public:
    Walker(ByteSource& source, bool withArtwork, MP4Items& out)
        : source_(source), withArtwork_(withArtwork), out_(out), mainThread_(onMainThread()) {}

    bool run() {
        // An MP4 file opens with an atom that the file holds whole, its code in letters.
        const QByteArray start = source_.read(0, 8);
        // Size words 0 and 1, which head() treats as special forms, pass this test too, since the
        // file has at least 8 bytes here.
        if (start.size() < 8 || be32(start, 0) > static_cast<quint64>(source_.size())) return false;
        for (char c : QByteArrayView(start).sliced(4))
            if (c < 0x20 || c > 0x7E) return false;
        walk(0, source_.size(), Level::Top);
        // True means the file opens like an MP4, even when the walk collected nothing.
        return true;
    }

  private:
    enum class Level { Top, Moov, Udta, Meta, Ilst };

    // Reads the atom head at `pos` inside a container ending at `end`. False when no valid
    // atom starts there (too short, a code with a zero byte, a size below the head).
    bool head(qint64 pos, qint64 end, Atom& atom) {
        if (end - pos < 8) return false;
        // Sixteen bytes cover both head forms in one read; near the end of the source 8 are enough
        // unless the size is a 64-bit one.
        const QByteArray bytes = source_.read(pos, 16);
        if (bytes.size() < 8) return false;
        atom.start = pos;
        atom.code = bytes.mid(4, 4);
        if (!validCode(atom.code)) return false;
        quint64 size = be32(bytes, 0);
        qint64 headSize = 8;
        if (size == 1) {
            if (bytes.size() < 16) return false;
            size = be64(bytes, 8);
            headSize = 16;
        } else if (size == 0) {
            size = static_cast<quint64>(end - pos);  // runs to the end of its container
        }
        if (size < static_cast<quint64>(headSize)) return false;
        atom.bodyStart = pos + headSize;
        // A size past the container (a cut-off file) is held to the container.
        atom.end = size > static_cast<quint64>(end - pos) ? end : pos + static_cast<qint64>(size);
        // Holding the end to the container can put it before the body: with 10 bytes left and a
        // 16-byte head, end is pos + 10 but bodyStart is pos + 16, so the atom is refused.
        return atom.bodyStart <= atom.end;
    }

    // Called before each atom head is read, by walk() and item() alike, so nested atoms count
    // towards the same limit. Once the limit is passed it keeps returning false, which ends all
    // the loops.
    bool step() {
        if (++steps_ > kMaxSteps) return false;
        if (mainThread_) {
            const std::int64_t now = platform::ticks();
            if (now > deadline_) {
                // Set before the main loop runs, so the time spent in there counts towards the
                // next wait.
                deadline_ = now + kYieldTicks;
                Seam<LibraryWindowUi>::get().mainloop();
            }
        }
        return true;
    }

    // Visits the atoms of one container in file order. Each level opens only deeper ones, so at
    // most five walks are nested, whatever the file holds.
    void walk(qint64 pos, qint64 end, Level level) {
        while (pos < end) {
            if (!step()) return;
            Atom atom;
            if (!head(pos, end, atom)) return;
            visit(atom, level);
            if (steps_ > kMaxSteps) return;
            pos = atom.end;
        }
    }

    // The level decides which codes count. Other atoms are passed over with all they contain: an
    // "ilst" lying directly in "moov" is not opened.
    void visit(const Atom& atom, Level level) {
        const QByteArray& code = atom.code;
        switch (level) {
            case Level::Top:
                if (equalsNoCase(code, "moov")) walk(atom.bodyStart, atom.end, Level::Moov);
                break;
            case Level::Moov:
                if (equalsNoCase(code, "udta"))
                    walk(atom.bodyStart, atom.end, Level::Udta);
                else if (equalsNoCase(code, "meta"))
                    walkMeta(atom);
                break;
            case Level::Udta:
                if (equalsNoCase(code, "meta"))
                    walkMeta(atom);
                else if (static_cast<quint8>(code[0]) == 0xA9)
                    quickTimeText(atom);
                break;
            case Level::Meta:
                if (equalsNoCase(code, "ilst")) walk(atom.bodyStart, atom.end, Level::Ilst);
                break;
            case Level::Ilst:
                item(atom);
                break;
        }
    }

    // "meta" is a full atom (four bytes of version and flags) in the iTunes layout and a
    // plain container in the QuickTime one, where its first child follows at once.
    void walkMeta(const Atom& atom) {
        // With a child of 33 bytes, the plain layout starts 00 00 00 21 "hdlr": a valid code and a
        // size of at least 8. The full layout starts 00 00 00 00 00 00 00 21, where the second
        // word has zero bytes and is no code, so four bytes are skipped.
        const QByteArray probe = source_.read(atom.bodyStart, 8);
        const bool plain =
            probe.size() == 8 && validCode(QByteArrayView(probe).sliced(4)) && be32(probe, 0) >= 8;
        walk(atom.bodyStart + (plain ? 0 : 4), atom.end, Level::Meta);
    }

    // A QuickTime user-data text: a 16-bit length, a 16-bit language code, the text.
    void quickTimeText(const Atom& atom) {
        const QByteArray body = source_.read(atom.bodyStart, atom.end - atom.bodyStart);
        MP4Item item;
        item.code = atom.code;
        item.quickTimeText = true;
        item.hasData = true;
        item.type = 1;
        // The stored length is held to the bytes after the 4-byte prefix. A length of 5 followed
        // by the language code and "Title" gives "Title"; a body under 2 bytes gives an empty
        // value.
        const qint64 length = (body.size() >= 2) ? (quint8(body[0]) << 8 | quint8(body[1])) : 0;
        item.value = body.mid(4, std::min<qint64>(length, std::max<qint64>(0, body.size() - 4)));
        item.body = body;
        out_.items.push_back(std::move(item));
    }

    // Turns one "ilst" entry into an item, taking the first name that is not empty and the first
    // usable data atom. The item is appended even when it has no data or the steps ran out.
    void item(const Atom& atom) {
        MP4Item item;
        item.code = atom.code;
        const bool isCover = equalsNoCase(atom.code, "covr");
        qint64 pos = atom.bodyStart;
        bool dataTestFailed = false;
        while (pos < atom.end) {
            if (!step()) break;
            Atom child;
            if (!head(pos, atom.end, child)) break;
            if (equalsNoCase(child.code, "name")) {
                // A freeform name: four bytes of version and flags, then the text.
                if (item.name.isEmpty())
                    item.name = source_.read(child.bodyStart + 4, child.end - child.bodyStart - 4);
            } else if (equalsNoCase(child.code, "data") && !item.hasData && !dataTestFailed) {
                const QByteArray head8 = source_.read(child.bodyStart, 8);
                if (head8.size() < 8) break;
                const quint32 type = be32(head8, 0);
                const quint32 locale = be32(head8, 4);
                // Types 0 and 1 pass with any locale, types 2 to 21 only with locale 0: type 13 is
                // taken with locale 0 and refused with locale 1.
                if (type <= 1 || (type <= 21 && locale == 0)) {
                    item.hasData = true;
                    item.type = type;
                    item.locale = locale;
                    // A cover that is not wanted still gets hasData and its type, so a test for
                    // existence finds it without its bytes being loaded.
                    if (!isCover || withArtwork_)
                        item.value =
                            source_.read(child.bodyStart + 8, child.end - child.bodyStart - 8);
                } else {
                    // One refused data atom bars the later ones in this entry, which then keeps
                    // its raw body instead.
                    dataTestFailed = true;
                }
            }
            pos = child.end;
        }
        if (!item.hasData && (!isCover || withArtwork_))
            item.body = source_.read(atom.bodyStart, atom.end - atom.bodyStart);
        out_.items.push_back(std::move(item));
    }

    ByteSource& source_;
    const bool withArtwork_;
    MP4Items& out_;
    const bool mainThread_;
    int steps_ = 0;
    std::int64_t deadline_ = 0;
};

// The key's bytes as atom codes hold them: a leading "©" becomes the byte 0xA9.
QByteArray codeBytes(const QString& key) {
    // In UTF-8 the sign takes two bytes, C2 A9, so "©nam" would be five bytes long and never equal
    // a four-byte code.
    if (key.startsWith(QChar(0xA9))) return QByteArray(1, '\xA9') + key.mid(1).toUtf8();
    return key.toUtf8();
}

// Reads 1 to 8 bytes, highest first, as decimal text: 00 80 gives "128". Zero gives an empty
// result, so callers see it as a missing field.
QByteArray integerText(const MP4Item& item) {
    const QByteArray& v = item.value;
    if (v.isEmpty() || v.size() > 8) return {};
    quint64 n = 0;
    for (char c : v) n = (n << 8) | static_cast<quint8>(c);
    qint64 value = static_cast<qint64>(n);
    // The single byte FE is 254, and 254 - 256 = -2 for type 21. Eight bytes already get their
    // sign from the cast, and a shift by 64 bits would be undefined.
    if (item.type == 21 && v.size() < 8 && (static_cast<quint8>(v[0]) & 0x80))
        value -= qint64(1) << (8 * v.size());  // sign of a short signed integer
    if (value == 0) return {};
    return QByteArray::number(value);
}

// An item without data gives its raw body. The picture format is set only for types 13 and 14 and
// otherwise left as the caller had it.
QByteArray decode(const MP4Item& item, QString* albumArtFormat) {
    if (!item.hasData) return item.body;
    switch (item.type) {
        case 0:
        case 21:
            return integerText(item);
        case 13:
            if (albumArtFormat) *albumArtFormat = QStringLiteral("image/jpeg");
            return item.value;
        case 14:
            if (albumArtFormat)
                *albumArtFormat = item.value.left(12).contains("JFIF")
                                      ? QStringLiteral("image/jpeg")
                                      : QStringLiteral("image/png");
            return item.value;
        default:
            return item.value;
    }
}

// The Sound Check form of an "iTun..." item: the data atom's type and locale, then its value.
QByteArray typeLocaleValue(const MP4Item& item) {
    // Both numbers are written highest byte first: type 1 and locale 0 give 00 00 00 01 00 00 00
    // 00 ahead of the value.
    QByteArray out(8, '\0');
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<char>(item.type >> (24 - 8 * i));
        out[4 + i] = static_cast<char>(item.locale >> (24 - 8 * i));
    }
    return out + item.value;
}

}  // namespace

bool readMP4Items(const QString& path, bool withArtwork, MP4Items& out) {
    out.items.clear();
    try {
        auto source = openFileSource(path);
        if (!source) return false;
        return Walker(*source, withArtwork, out).run();
    } catch (const std::exception&) {
        // A read error ends the walk quietly with what was collected.
        return !out.items.empty();
    }
}

// Unlike readMP4Items, this lets an exception from the walk reach the caller.
bool readMP4Data(QByteArrayView fileData, bool withArtwork, MP4Items& out) {
    out.items.clear();
    auto source = memorySource(fileData);
    return Walker(*source, withArtwork, out).run();
}

QByteArray AACReadTag(const MP4Items& items, const QString& key, bool existenceOnly,
                      QString* albumArtFormat) {
    const QByteArray given = key.toUtf8();
    const QByteArray code = codeBytes(key);
    const QByteArrayView given4 = QByteArrayView(given).first(std::min<qsizetype>(4, given.size()));
    for (const MP4Item& item : items.items) {
        if (equalsNoCase(item.code, "----")) {
            // The key "NORM" finds the name "iTunNORM" through its bytes 4 to 7. Only the first
            // four bytes of the key are compared here.
            if (item.name.size() >= 8 && item.name.startsWith("iTun") &&
                equalsNoCase(QByteArrayView(item.name).sliced(4, 4), given4) && item.hasData)
                return typeLocaleValue(item);
            if (!equalsNoCase(item.name, given)) continue;
        } else if (!equalsNoCase(item.code, code)) {
            continue;
        }
        if (existenceOnly) return QByteArrayLiteral("TRUE");
        // The first match ends the search, even when it decodes to nothing.
        return decode(item, albumArtFormat);
    }
    return {};
}

QByteArray AACReadTag(const QString& path, const QString& key, bool existenceOnly,
                      QString* albumArtFormat) {
    // Each call walks the file again; to read several fields, fill one MP4Items and use the other
    // overload.
    MP4Items items;
    const bool cover = key.compare(QLatin1String("covr"), Qt::CaseInsensitive) == 0;
    if (!readMP4Items(path, cover, items)) return {};
    return AACReadTag(items, key, existenceOnly, albumArtFormat);
}

bool readMP4(const QString& path, TagFields& out) {
    return catchAll(
        "ReadTagsMod.AACReadTag",
        [&] {
            MP4Items items;
            if (!readMP4Items(path, false, items)) return false;
            const auto tag = [&](const char* key) {
                return AACReadTag(items, QString::fromUtf8(key), false, &out.albumArtFormat);
            };
            // Tries the keys in order until one gives a value, so earlier keys win and a field
            // that is already filled stays as it is.
            const auto fill = [&](QByteArray& field, std::initializer_list<const char*> keys) {
                for (const char* key : keys) {
                    if (!field.isEmpty()) return;
                    field = tag(key);
                }
            };
            fill(out.titleTag, {"©nam", "sonm"});
            fill(out.artistTag, {"©ART", "soar"});
            fill(out.yearTag, {"©day"});
            // Cuts a full date to its year, "2004-05-01" to "2004", counting characters so that no
            // UTF-8 sequence is split.
            out.yearTag = QString::fromUtf8(out.yearTag).left(4).toUtf8();
            fill(out.albumTag, {"©alb", "soal"});
            if (const QByteArray genre = tag("gnre"); !genre.isEmpty()) {
                // The stored number is one above the number parseGenre gets: 18 becomes "(17)".
                const qint64 number = genre.toLongLong() - 1;
                out.genreTag = parseGenre(QStringLiteral("(%1)").arg(number)).toUtf8();
            }
            // The genre text is used only when the number gave no name.
            if (out.genreTag.isEmpty()) {
                const QByteArray genre = tagCleanString(tagZuTrim(tag("©gen"), true));
                out.genreTag = parseGenre(QString::fromUtf8(genre)).toUtf8();
            }
            fill(out.commentsTag, {"©cmt"});
            fill(out.bpmTag, {"tmpo"});
            fill(out.composerTag, {"©com", "soco", "©swf", "©wrt"});
            fill(out.publisherTag, {"cprt", "©cpy", "©lab", "©phg", "LABEL"});
            fill(out.recordIdTag, {"3xid", "©isr", "ISRC", "ASIN"});
            fill(out.soundCheck, {"NORM"});
            return true;
        },
        false);
}

QByteArray readMP4Artwork(const QString& path, QString* format) {
    MP4Items items;
    // Passing true loads the cover bytes; with false the lookup below would find a cover with an
    // empty value.
    if (!readMP4Items(path, true, items)) return {};
    return AACReadTag(items, QStringLiteral("covr"), false, format);
}

}  // namespace ReadTagsMod

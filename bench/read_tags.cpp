// readTags over a generated set of 1,000 tagged files (MP3 with ID3v2.3 and ID3v2.4, M4A,
// FLAC, WAV; every tenth MP3, M4A and FLAC file carries 500 KB of cover art) in a temporary
// folder, cache warm; files per second. With KELVARA_HAVE_TAGLIB the same files are also read
// with TagLib as the reference.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <random>

#include "library/tags/ReadTagsMod.h"

#ifdef KELVARA_HAVE_TAGLIB
#include <taglib/fileref.h>
#include <taglib/tag.h>
#endif

namespace {

constexpr int kFiles = 1000;
constexpr int kCoverBytes = 500 * 1024;

// Big-endian 32 bits, as MP4 atoms, FLAC pictures and ID3v2.3 frame sizes need; the shift runs 24,
// 16, 8, 0, so 500 becomes 00 00 01 F4.
QByteArray be32(quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char((v >> (24 - 8 * i)) & 255);
    return b;
}
// Little-endian counterpart for RIFF sizes and Vorbis comment lengths: the shift grows from 0 to
// 24, so 500 becomes F4 01 00 00.
QByteArray le32(quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char((v >> (8 * i)) & 255);
    return b;
}
// Seven bits go into each byte with the top bit left clear, so the value must fit in 28 bits or
// its upper bits are dropped. 1024 becomes 00 00 08 00.
QByteArray syncsafe(quint32 v) {
    return QByteArray() + char((v >> 21) & 127) + char((v >> 14) & 127) + char((v >> 7) & 127) +
           char(v & 127);
}

// The picture bytes are made at the first call and shared by all files with a cover. The fixed
// seed gives the same bytes in every run, and the JPEG start marker in front makes the data look
// like the type that the tags declare.
QByteArray cover() {
    static const QByteArray data = [] {
        QByteArray d("\xFF\xD8\xFF\xE0", 4);
        std::mt19937 gen(7);
        d.reserve(kCoverBytes);
        while (d.size() < kCoverBytes) d.append(char(gen() & 255));
        return d;
    }();
    return data;
}

const char* kNorm =
    " 00000FA0 00000FA0 00002000 00002000 00000000 00000000 00007FFF 00007FFF "
    "00000000 00000000";

// Builds a frame from a four-letter ID, the size of the data without the ten-byte header, two zero
// flag bytes and the data. The size encoding depends on the version: 512014 bytes of cover frame
// are 00 1F 20 0E in v2.4 but 00 07 D0 0E in v2.3. Below 128 the two agree, so a mix-up would show
// only in larger frames.
QByteArray id3Frame(int version, const char* id, const QByteArray& data) {
    const auto n = quint32(data.size());
    return QByteArray(id) + (version == 4 ? syncsafe(n) : be32(n)) + QByteArray(2, '\0') + data;
}

QByteArray mp3(int version, int i, bool withCover) {
    const QByteArray n = QByteArray::number(i);
    QByteArray frames;
    // The first byte of a text frame names its encoding: 3 is UTF-8, which exists only from v2.4
    // on, and 0 is Latin-1 for v2.3.
    const auto text = [&](const char* id, const QByteArray& v) {
        frames += id3Frame(version, id, char(version == 4 ? 3 : 0) + v);
    };
    text("TIT2", "Title " + n);
    text("TPE1", "Artist " + n);
    text("TALB", "Album " + n);
    text(version == 4 ? "TDRC" : "TYER", "2019");
    text("TCON", "(17)");
    text("TBPM", "128");
    text("TCOM", "Composer");
    text("TPUB", "Label");
    text("TSRC", "USABC1234567");
    // The explicit lengths are needed because the literals hold zero bytes, at which a plain
    // conversion would stop. 15 is one encoding byte, three of language, one ending the empty
    // description and ten of text. Change the length with the text.
    frames += id3Frame(version, "COMM", QByteArray("\0eng\0A comment ", 15) + n);
    frames += id3Frame(version, "COMM", QByteArray("\0engiTunNORM\0", 13) + kNorm);
    if (withCover)
        frames += id3Frame(version, "APIC", QByteArray("\0image/jpeg\0\x03\0", 14) + cover());
    // Padding belongs to the tag, so it has to be added before the tag size is taken from frames
    // below.
    frames += QByteArray(1024, '\0');
    // The size in the tag header is syncsafe in both versions, unlike the frame sizes, and leaves
    // out the ten bytes of the header itself.
    QByteArray out = "ID3" + QByteArray(1, char(version)) + QByteArray(2, '\0') +
                     syncsafe(quint32(frames.size())) + frames;
    // FF FB 90 heads an MPEG-1 Layer III frame of 128 kbit/s at 44100 Hz without padding. Its
    // length is 144 * 128000 / 44100, cut to 417 bytes, so each of the 80 headers stands exactly
    // where the frame before it ends.
    QByteArray mpegFrame(417, '\0');
    mpegFrame[0] = char(0xFF);
    mpegFrame[1] = char(0xFB);
    mpegFrame[2] = char(0x90);
    for (int k = 0; k < 80; ++k) out += mpegFrame;
    return out;
}

// The size counts its own four bytes and the four of the type, hence the 8. Nested calls add up
// from the inside: the ten payload bytes of the tempo give a data atom of 18 bytes and a tmpo atom
// of 26.
QByteArray atom(const char* type, const QByteArray& payload) {
    return be32(quint32(8 + payload.size())) + type + payload;
}

QByteArray m4a(int i, bool withCover) {
    const QByteArray n = QByteArray::number(i);
    // A data atom starts with a type code and four locale bytes, zero here. Type 1 is UTF-8 text;
    // further down 21 marks a big-endian integer and 13 a JPEG picture.
    const auto textItem = [](const char* code, const QByteArray& v) {
        return atom(code, atom("data", be32(1) + be32(0) + v));
    };
    QByteArray ilst = textItem("\xA9nam", "Title " + n) +
                      textItem(
                          "\xA9"
                          "ART",
                          "Artist " + n) +
                      textItem(
                          "\xA9"
                          "alb",
                          "Album " + n) +
                      textItem(
                          "\xA9"
                          "day",
                          "2019") +
                      textItem(
                          "\xA9"
                          "gen",
                          "Rock") +
                      textItem(
                          "\xA9"
                          "cmt",
                          "A comment") +
                      textItem("\xA9wrt", "Composer") +
                      atom("tmpo", atom("data", be32(21) + be32(0) + QByteArray("\x00\x80", 2))) +
                      atom("----", atom("mean", be32(0) + "com.apple.iTunes") +
                                       atom("name", be32(0) + "iTunNORM") +
                                       atom("data", be32(1) + be32(0) + kNorm));
    if (withCover) ilst += atom("covr", atom("data", be32(13) + be32(0) + cover()));
    // The zero bytes ahead of the handler type are its version, flags and a reserved field. meta
    // carries four such bytes of its own before its children, so a parser must skip them to find
    // hdlr and ilst.
    const QByteArray hdlr = atom("hdlr", QByteArray(8, '\0') + "mdirappl" + QByteArray(9, '\0'));
    const QByteArray meta = atom("meta", QByteArray(4, '\0') + hdlr + atom("ilst", ilst));
    // Offsets 12 and 16 are the time scale and the duration in a version 0 header; equal values
    // make the length one second.
    QByteArray mvhd(100, '\0');
    mvhd.replace(12, 4, be32(44100));
    mvhd.replace(16, 4, be32(44100));
    const QByteArray moov = atom("moov", atom("mvhd", mvhd) + atom("udta", meta));
    return atom("ftyp", "M4A " + be32(0) + "M4A mp42isom") + moov +
           atom("mdat", QByteArray(32 * 1024, '\0'));
}

QByteArray flac(int i, bool withCover) {
    const QByteArray n = QByteArray::number(i);
    QByteArray info(34, '\0');
    info[0] = 0x10;  // block sizes 4096
    info[2] = 0x10;
    // 44100 Hz, 2 channels, 16 bits: 20 bits rate, 3 bits channels-1, 5 bits bps-1.
    const quint32 rate = 44100;
    // The rate 44100 is hex AC44 and its 20 bits cross three bytes: 0A, C4, and 4 in the upper
    // half of the third. That byte also takes channels less one and the top bit of 15, which is 0,
    // giving 42; the other four bits of 15 make F0.
    info[10] = char(rate >> 12);
    info[11] = char((rate >> 4) & 255);
    info[12] = char(((rate & 15) << 4) | (1 << 1) | 0);
    info[13] = char(15 << 4);
    QByteArray comments;
    int count = 0;
    // Plain literals are wrapped in QByteArray because a braced list in a range-for needs elements
    // of one type.
    for (const QByteArray& c :
         {"TITLE=Title " + n, "ARTIST=Artist " + n, "ALBUM=Album " + n, QByteArray("DATE=2019"),
          QByteArray("GENRE=Rock"), QByteArray("COMMENT=A comment"),
          QByteArray("ORGANIZATION=Label"), QByteArray("REPLAYGAIN_TRACK_GAIN=-6.5 dB")}) {
        comments += le32(quint32(c.size())) + c;
        ++count;
    }
    const QByteArray vendor = "bench";
    // Vorbis comments use little-endian lengths even inside FLAC, whose own block headers and
    // pictures are big-endian.
    const QByteArray vorbis =
        le32(quint32(vendor.size())) + vendor + le32(quint32(count)) + comments;
    // A block header is one byte with the last-block flag in its top bit and the type below, then
    // a 24-bit length. The picture block of 512042 bytes has the length 07 D0 2A.
    const auto block = [](int type, bool last, const QByteArray& body) {
        const auto len = quint32(body.size());
        return QByteArray() + char((last ? 0x80 : 0) | type) + char(len >> 16) +
               char((len >> 8) & 255) + char(len & 255) + body;
    };
    // Exactly one block may carry the last flag: the comments when there is no cover, otherwise
    // the picture added after them.
    QByteArray out = "fLaC" + block(0, false, info) + block(4, !withCover, vorbis);
    if (withCover) {
        const QByteArray mime = "image/jpeg";
        const QByteArray pic = be32(3) + be32(quint32(mime.size())) + mime + be32(0) + be32(500) +
                               be32(500) + be32(24) + be32(0) + be32(quint32(cover().size())) +
                               cover();
        out += block(6, true, pic);
    }
    return out + QByteArray(32 * 1024, '\0');
}

QByteArray wav(int i) {
    const QByteArray n = QByteArray::number(i);
    // The value gets its closing zero and, if the length is then odd, one more, because RIFF
    // chunks start at even offsets. "Title 19" grows from 8 to 10 bytes and the size field says
    // 10.
    const auto sub = [](const char* id, QByteArray v) {
        v += '\0';
        if (v.size() % 2) v += '\0';
        return QByteArray(id) + le32(quint32(v.size())) + v;
    };
    const QByteArray info = "INFO" + sub("INAM", "Title " + n) + sub("IART", "Artist " + n) +
                            sub("ICMT", "A comment") + sub("ICOP", "Label");
    // This starts with the chunk's size, 16, and is followed by PCM, two channels, the rate,
    // 176400 bytes a second, four bytes a sample frame and 16 bits.
    QByteArray fmt = le32(16);
    fmt += QByteArray("\x01\x00\x02\x00", 4) + le32(44100) + le32(44100 * 4) +
           QByteArray("\x04\x00\x10\x00", 4);
    const QByteArray data(32 * 1024, '\0');
    const QByteArray body = "WAVE" + QByteArray("fmt ") + fmt + "LIST" +
                            le32(quint32(info.size())) + info + "data" +
                            le32(quint32(data.size())) + data;
    // The RIFF size runs from "WAVE" to the end and leaves out the eight bytes in front of it.
    return "RIFF" + le32(quint32(body.size())) + body;
}

// The generated file set, made once for all benchmarks.
struct FileSet {
    // Owns the files on disk: they are removed when the set is destroyed, so the paths below hold
    // only as long as it lives.
    QTemporaryDir dir;
    QStringList all;
    QStringList mp3s;

    FileSet() {
        for (int i = 0; i < kFiles; ++i) {
            // Three in ten MP3 files with ID3v2.3, three with ID3v2.4, two M4A, one FLAC and
            // one WAV; one file in twelve of the first four kinds has a cover.
            const bool withCover = (i / 10) % 12 == 0;
            QString name;
            QByteArray bytes;
            // Each block of ten indices yields the same mix, 600 MP3 files in all. The cover is
            // chosen by block, so index 123 (block 12) has one and 133 (block 13) has none. The
            // name prefixes and suffixes are what ofKind later sorts by.
            switch (i % 10) {
                case 0:
                case 1:
                case 2:
                    bytes = mp3(3, i, withCover);
                    name = "v23_%1.mp3";
                    break;
                case 3:
                case 4:
                case 5:
                    bytes = mp3(4, i, withCover);
                    name = "v24_%1.mp3";
                    break;
                case 6:
                case 7:
                    bytes = m4a(i, withCover);
                    name = "t_%1.m4a";
                    break;
                case 8:
                    bytes = flac(i, withCover);
                    name = "t_%1.flac";
                    break;
                default:
                    bytes = wav(i);
                    name = "t_%1.wav";
                    break;
            }
            const QString path = dir.filePath(name.arg(i));
            QFile f(path);
            if (f.open(QIODevice::WriteOnly)) f.write(bytes);
            all << path;
            if (path.endsWith(".mp3")) mp3s << path;
        }
        // Warm the page cache.
        for (const QString& p : all) {
            QFile f(p);
            if (f.open(QIODevice::ReadOnly)) f.readAll();
        }
    }
};

// Made at the first call; the benchmarks call it before their timed loops, so writing and warming
// the files is not measured.
FileSet& files() {
    static FileSet set;
    return set;
}

void BM_ReadTags(benchmark::State& state) {
    const QStringList& list = files().all;
    std::int64_t n = 0;
    // One iteration reads the whole list, so the reported time is for the full set. The counter
    // divides the files read over all iterations by the measured time.
    for (auto _ : state) {
        for (const QString& path : list) {
            // A new object for each file keeps the fields of one file from reaching the next.
            ReadTagsMod::TagFields t;
            benchmark::DoNotOptimize(ReadTagsMod::readTags(path, t));
            benchmark::DoNotOptimize(t.titleTag.data());
        }
        n += list.size();
    }
    state.counters["files/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadTags)->Unit(benchmark::kMillisecond);

void BM_ReadTagsSoundCheckOnly(benchmark::State& state) {
    const QStringList& list = files().mp3s;
    std::int64_t n = 0;
    for (auto _ : state) {
        for (const QString& path : list) {
            ReadTagsMod::TagFields t;
            benchmark::DoNotOptimize(ReadTagsMod::readTagsSoundCheckOnly(path, t));
            benchmark::DoNotOptimize(ReadTagsMod::soundCheckAsAbsolute(t));
        }
        n += list.size();
    }
    state.counters["files/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadTagsSoundCheckOnly)->Unit(benchmark::kMillisecond);

// The same by kind: 0 MP3 ID3v2.3, 1 MP3 ID3v2.4, 2 M4A, 3 FLAC, 4 WAV.
QStringList ofKind(int kind) {
    static const char* const prefixes[] = {"v23_", "v24_", "t_", "t_", "t_"};
    static const char* const suffixes[] = {".mp3", ".mp3", ".m4a", ".flac", ".wav"};
    QStringList out;
    for (const QString& p : files().all) {
        // The prefix tells the two MP3 kinds apart and the suffix the other three, so both tests
        // are needed. The kind indexes the arrays unchecked and must stay within 0 to 4, as the
        // DenseRange registrations keep it.
        const QString name = QFileInfo(p).fileName();
        if (name.startsWith(QLatin1String(prefixes[kind])) &&
            name.endsWith(QLatin1String(suffixes[kind])))
            out << p;
    }
    return out;
}

void BM_ReadTagsByKind(benchmark::State& state) {
    // The kinds hold 300, 300, 200, 100 and 100 files, so compare them by files/s and not by the
    // time of an iteration.
    const QStringList list = ofKind(int(state.range(0)));
    std::int64_t n = 0;
    for (auto _ : state) {
        for (const QString& path : list) {
            ReadTagsMod::TagFields t;
            benchmark::DoNotOptimize(ReadTagsMod::readTags(path, t));
        }
        n += list.size();
    }
    state.counters["files/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadTagsByKind)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

#ifdef KELVARA_HAVE_TAGLIB
void BM_TagLibByKind(benchmark::State& state) {
    const QStringList list = ofKind(int(state.range(0)));
    std::int64_t n = 0;
    for (auto _ : state) {
        for (const QString& path : list) {
            // The false leaves out the audio properties, so that only tag reading is timed.
            TagLib::FileRef ref(QFile::encodeName(path).constData(), false);
            if (TagLib::Tag* tag = ref.tag()) benchmark::DoNotOptimize(tag->title().size());
        }
        n += list.size();
    }
    state.counters["files/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TagLibByKind)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_TagLib(benchmark::State& state) {
    const QStringList& list = files().all;
    std::int64_t n = 0;
    for (auto _ : state) {
        for (const QString& path : list) {
            TagLib::FileRef ref(QFile::encodeName(path).constData(), false);
            // tag() is null for a file that TagLib can't open or recognise; the fields are then
            // not read, though the file still counts in n.
            if (TagLib::Tag* tag = ref.tag()) {
                benchmark::DoNotOptimize(tag->title().size());
                benchmark::DoNotOptimize(tag->artist().size());
                benchmark::DoNotOptimize(tag->album().size());
                benchmark::DoNotOptimize(tag->comment().size());
                benchmark::DoNotOptimize(tag->genre().size());
                benchmark::DoNotOptimize(tag->year());
            }
        }
        n += list.size();
    }
    state.counters["files/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TagLib)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();

// ID3 tag location, field lookup, ID3v1 fields and ID3v2 frame decoding on byte-built tags.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "library/tags/ID3Tag.h"
#include "library/tags/ID3v1.h"
#include "library/tags/ID3v2Frames.h"

using namespace ReadTagsMod;

namespace {

QByteArray B(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes) out.append(char(b));
    return out;
}

QByteArray be32(quint32 v) {
    return B({int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)});
}
QByteArray syncsafe(quint32 v) {
    return B({int((v >> 21) & 127), int((v >> 14) & 127), int((v >> 7) & 127), int(v & 127)});
}

QByteArray frame22(const char* id, const QByteArray& data) {
    const auto n = quint32(data.size());
    return QByteArray(id) + B({int(n >> 16), int((n >> 8) & 255), int(n & 255)}) + data;
}
QByteArray frame23(const char* id, const QByteArray& data, int formatFlags = 0) {
    return QByteArray(id) + be32(quint32(data.size())) + B({0, formatFlags}) + data;
}
QByteArray frame24(const char* id, const QByteArray& data, int formatFlags = 0) {
    return QByteArray(id) + syncsafe(quint32(data.size())) + B({0, formatFlags}) + data;
}
QByteArray tagBytes(int version, const QByteArray& frames, int flags = 0, int padding = 16) {
    const QByteArray body = frames + QByteArray(padding, '\0');
    return "ID3" + B({version, 0, flags}) + syncsafe(quint32(body.size())) + body;
}
ID3Tag tag(int version, const QByteArray& frames, int flags = 0) {
    return ID3Tag{tagBytes(version, frames, flags), version};
}
QString text(const QByteArray& utf8) { return QString::fromUtf8(utf8); }

}  // namespace

TEST(ID3Frames, TextFramesAndEncodings) {
    struct Case {
        const char* what;
        QByteArray data;
        QString expected;
    };
    const Case cases[] = {
        {"latin-1", B({0, 'S', 'o', 'n', 'g'}), "Song"},
        {"trailing zero", B({0, 'S', 'o', 'n', 'g', 0}), "Song"},
        {"latin-1 two zeros lose both", B({0, 'S', 'o', 'n', 'g', 0, 0}), "Song"},
        {"utf-8 two zeros keep one", B({3, 'S', 'o', 'n', 'g', 0, 0}), QString("Song") + QChar(0)},
        {"utf-16 le bom", B({1, 0xFF, 0xFE, 'A', 0, 'B', 0}), "AB"},
        {"utf-16 be bom", B({1, 0xFE, 0xFF, 0, 'A', 0, 'B'}), "AB"},
        {"utf-16 be", B({2, 0, 'A', 0, 'B'}), "AB"},
        {"utf-16 no bom", B({1, 'A', 0, 'B', 0}), "AB"},
        {"utf-16 odd byte", B({1, 0xFF, 0xFE, 'A', 0, 'B'}), "A"},
        {"latin-1 e acute", B({0, 'C', 'a', 'f', 0xE9}), QString::fromUtf8("Café")},
        {"mac roman e acute", B({0, 'C', 'a', 'f', 0x8E}), QString::fromUtf8("Café")},
        {"no encoding byte", QByteArray("Song"), "Song"},
        {"encoding 7 as latin-1", B({7, 'H', 'i'}), "Hi"},
        {"utf-8", B({3, 0xC3, 0xA9, 't', 0xC3, 0xA9}), QString::fromUtf8("été")},
        {"empty body", QByteArray(), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(ID3GetTagV2(tag(3, frame23("TIT2", c.data)), "TIT2")), c.expected) << c.what;
    }
}

TEST(ID3Frames, FrameSizesByVersion) {
    // 2.4: 00 00 01 00 is syncsafe 128; a byte above 127 selects the plain reading.
    const QByteArray text127 = B({0}) + QByteArray(127, 'x');
    QByteArray f =
        QByteArray("TIT2") + B({0, 0, 1, 0, 0, 0}) + text127 + frame24("TALB", B({0, 'A'}));
    EXPECT_EQ(ID3GetTagV2(tag(4, f), "TIT2").size(), 127);
    EXPECT_EQ(ID3GetTagV2(tag(4, f), "TALB"), "A");

    const QByteArray text254 = B({0}) + QByteArray(254, 'y');
    f = QByteArray("TIT2") + B({0, 0, 0, 0xFF, 0, 0}) + text254 + frame24("TALB", B({0, 'B'}));
    EXPECT_EQ(ID3GetTagV2(tag(4, f), "TIT2").size(), 254);
    EXPECT_EQ(ID3GetTagV2(tag(4, f), "TALB"), "B");

    // 2.3: plain 256.
    const QByteArray text255 = B({0}) + QByteArray(255, 'z');
    f = QByteArray("TIT2") + B({0, 0, 1, 0, 0, 0}) + text255 + frame23("TALB", B({0, 'C'}));
    EXPECT_EQ(ID3GetTagV2(tag(3, f), "TIT2").size(), 255);
    EXPECT_EQ(ID3GetTagV2(tag(3, f), "TALB"), "C");

    // 2.4 written with plain sizes (as some taggers do): the walk still lands on the next
    // frame.
    f = QByteArray("TIT2") + be32(256) + B({0, 0}) + text255 + frame24("TALB", B({0, 'D'}));
    EXPECT_EQ(ID3GetTagV2(tag(4, f), "TALB"), "D");
    EXPECT_EQ(ID3GetTagV2(tag(4, f), "TIT2").size(), 255);
}

TEST(ID3Frames, UnsynchronisationAndLengthIndicator) {
    // Per-frame unsynchronisation (2.4 format flag 0x02).
    EXPECT_EQ(text(ID3GetTagV2(tag(4, frame24("TIT2", B({0, 'A', 0xFF, 0, 'B'}), 0x02)), "TIT2")),
              QString::fromUtf8("AÿB"));
    // A length indicator with unsynchronisation keeps the whole stored body.
    const QByteArray body = syncsafe(3) + B({0, 0xFF, 0, 'Z'});
    EXPECT_EQ(text(ID3GetTagV2(tag(4, frame24("TIT2", body, 0x03)), "TIT2")),
              QString::fromUtf8("ÿZ"));
    // Tag-wide unsynchronisation of a 2.3 tag: frame headers and data are unsynchronised.
    QByteArray frames = frame23("TIT2", B({0, 'A', 0xFF, 'B'})) + frame23("TALB", B({0, 'C'}));
    QByteArray unsynced;
    for (char c : frames) {
        unsynced.append(c);
        if (uchar(c) == 0xFF) unsynced.append('\0');
    }
    const ID3Tag t{tagBytes(3, unsynced, 0x80), 3};
    EXPECT_EQ(text(ID3GetTagV2(t, "TIT2")), QString::fromUtf8("AÿB"));
    EXPECT_EQ(ID3GetTagV2(t, "TALB"), "C");
}

TEST(ID3Frames, MatchInsidePictureIsNoFrame) {
    // The picture's bytes hold "TIT2" followed by zero bytes; the real frame comes later.
    const QByteArray junk = QByteArray("TIT2") + B({0, 0, 0, 5, 0, 0, 0}) + "Fake!";
    const QByteArray apic = B({0}) + "image/jpeg" + B({0, 3, 0, 0xFF, 0xD8}) + junk;
    const QByteArray frames = frame23("APIC", apic) + frame23("TIT2", B({0, 'R', 'e', 'a', 'l'}));
    EXPECT_EQ(ID3GetTagV2(tag(3, frames), "TIT2"), "Real");
    // A tag without that title frame has no title, whatever the picture holds.
    EXPECT_EQ(ID3GetTagV2(tag(3, frame23("APIC", apic)), "TIT2"), "");
}

TEST(ID3Frames, BrokenWalkFallsBackToSearchAfterTheBreak) {
    // Frames after bytes that are no frame header are still found by their id.
    const QByteArray frames =
        frame23("TALB", B({0, 'A', 'l'})) + "#garbage#" + frame23("TIT2", B({0, 'T', 'i'}));
    EXPECT_EQ(ID3GetTagV2(tag(3, frames), "TALB"), "Al");
    EXPECT_EQ(ID3GetTagV2(tag(3, frames), "TIT2"), "Ti");
}

TEST(ID3Frames, BrokenLengthsStayInsideTheTag) {
    // A size far beyond the tag: the data is cut at the tag's end.
    QByteArray frames = QByteArray("TIT2") + be32(0x7FFFFFF0) + B({0, 0, 0, 'C', 'u', 't'});
    ID3Tag t{"ID3" + B({3, 0, 0}) + syncsafe(quint32(frames.size())) + frames, 3};
    EXPECT_EQ(ID3GetTagV2(t, "TIT2"), "Cut");
    // A length indicator larger than the frame, a frame header cut short, an empty picture.
    EXPECT_EQ(
        ID3GetTagV2(tag(4, frame24("TIT2", B({0x7F, 0x7F, 0x7F, 0x7F, 0, 'X'}), 0x01)), "TIT2"),
        "X");
    t = ID3Tag{"ID3" + B({3, 0, 0, 0, 0, 0, 20}) + "TIT2" + B({0, 0}), 3};
    EXPECT_EQ(ID3GetTagV2(t, "TIT2"), "");
    EXPECT_EQ(ID3GetTagV2(tag(3, frame23("APIC", B({0}) + "image/png")), "APIC"), "");
    EXPECT_EQ(ID3GetTagV2(tag(3, frame23("COMM", B({0, 'e'}))), "COMM"), "");
    // An extended header whose size points past the tag.
    t = ID3Tag{
        "ID3" + B({3, 0, 0x40}) + syncsafe(20) + be32(0xFFFFFFF0) + frame23("TIT2", B({0, 'Q'})),
        3};
    EXPECT_EQ(ID3GetTagV2(t, "TALB"), "");
}

TEST(ID3Frames, ExtendedHeaderIsSkipped) {
    const QByteArray title = frame23("TIT2", B({0, 'E', 'x'}));
    const ID3Tag v23{tagBytes(3, be32(6) + B({0, 0, 0, 0, 0, 0}) + title, 0x40), 3};
    EXPECT_EQ(ID3GetTagV2(v23, "TIT2"), "Ex");
    const ID3Tag v24{tagBytes(4, syncsafe(6) + B({1, 0}) + frame24("TIT2", B({0, 'E', 'x'})), 0x40),
                     4};
    EXPECT_EQ(ID3GetTagV2(v24, "TIT2"), "Ex");
}

TEST(ID3Frames, Comments) {
    struct Case {
        const char* what;
        QByteArray data;
        QString expected;
    };
    const Case cases[] = {
        {"eng, empty description", B({0}) + "eng" + B({0}) + "Nice", "Nice"},
        {"eng, description", B({0}) + "engdesc" + B({0}) + "Nice", "Nice"},
        {"other language", B({0}) + "fradesc" + B({0}) + "Nice", "Nice"},
        {"xxx, empty description", B({0}) + "xxx" + B({0}) + "Nice", "Nice"},
        {"xxx, description", B({0}) + "xxxdesc" + B({0}) + "Nice", ""},
        {"utf-16 with description",
         B({1}) + "eng" + B({0xFF, 0xFE, 'd', 0, 0, 0, 0xFF, 0xFE, 'N', 0, 'i', 0}), "Ni"},
        {"utf-16, empty description",
         B({1}) + "eng" + B({0xFF, 0xFE, 0, 0, 0xFF, 0xFE, 'O', 0, 'k', 0}), "Ok"},
        {"utf-16 be", B({2}) + "eng" + B({0, 'd', 0, 0, 0, 'H', 0, 'i'}), "Hi"},
        {"utf-8", B({3}) + "eng" + "d" + B({0}) + B({0xC3, 0xB1}), QString::fromUtf8("ñ")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(ID3GetTagV2(tag(3, frame23("COMM", c.data)), "COMM")), c.expected) << c.what;
}

TEST(ID3Frames, ITunesPrivateCommentsArePassedOver) {
    const QByteArray norm = frame23("COMM", B({0}) + "engiTunNORM" + B({0}) + " 000003E8 000003E8");
    const QByteArray smpb = frame23("COMM", B({0}) + "engiTunSMPB" + B({0}) + " 00000000");
    const QByteArray nice = frame23("COMM", B({0}) + "eng" + B({0}) + "Nice");
    EXPECT_EQ(ID3GetTagV2(tag(3, norm + nice), "COMM"), "Nice");
    EXPECT_EQ(ID3GetTagV2(tag(3, norm + smpb + norm + nice), "COMM"), "");
}

TEST(ID3Frames, SoundCheckComment) {
    const QByteArray value = " 000003E8 00000FA0 00000000";
    const QByteArray norm = frame23("COMM", B({0}) + "engiTunNORM" + B({0}) + value + B({0}));
    const QByteArray nice = frame23("COMM", B({0}) + "eng" + B({0}) + "Nice");
    EXPECT_EQ(ID3GetTagV2(tag(3, nice + norm), "iTunNORM"), value + B({0}));
    // Without its zero byte: the text up to the frame's end.
    EXPECT_EQ(
        ID3GetTagV2(tag(3, frame23("COMM", B({0}) + "engiTunNORM" + B({0}) + value)), "iTunNORM"),
        value);
    // Version 2.2 "COM" frames and UTF-16 descriptions.
    EXPECT_EQ(ID3GetTagV2(tag(2, frame22("COM", B({0}) + "engiTunNORM" + B({0}) + value + B({0}))),
                          "iTunNORM"),
              value + B({0}));
    QByteArray utf16 = B({1}) + "eng" + B({0xFF, 0xFE});
    for (char c : QByteArray("iTunNORM")) utf16 += B({c, 0});
    utf16 += B({0, 0, 0xFF, 0xFE, ' ', 0, '1', 0});
    EXPECT_EQ(ID3GetTagV2(tag(3, frame23("COMM", utf16)), "iTunNORM"), " 1");
    EXPECT_EQ(ID3GetTagV2(tag(3, nice), "iTunNORM"), "");
}

TEST(ID3Frames, RelativeVolume) {
    struct Case {
        int version;
        const char* id;
        QByteArray data;
        QByteArray expected;
    };
    const QByteArray ident = QByteArray("track") + B({0});
    const Case cases[] = {
        {3, "RVAD", B({3, 0x10, 0x0A, 0, 0x0A, 0}), "265"},
        {3, "RVAD", B({0, 0x10, 0x0A, 0, 0x0A, 0}), "245"},
        {3, "RVAD", B({2, 0x10, 0x0A, 0, 0x0A, 0}), "265"},
        {3, "RVAD", B({0, 0, 0, 0, 0x10, 0x0A}), "255"},
        {3, "RVAD", B({1, 0x10}), "255"},
        {2, "RVA", B({2, 0x10, 0x0A, 0, 0x0A, 0}), "245"},
        {2, "RVA", B({1, 0x10, 0xFF, 0, 0xFF, 0}), "510"},
        {2, "RVA", B({0, 0, 0, 0, 0, 0, 0, 0x10}), "255"},
        {4, "RVA2", ident + B({1, 0x0C, 0, 0}), "509"},
        {4, "RVA2", ident + B({1, 0xF4, 0, 0}), "128"},
        {4, "RVA2", ident + B({2, 0, 0}), "255"},
        {4, "RVA2", ident + B({1, 0x7F, 0xFF, 0}), "510"},  // clamped to the deck's range
        {4, "RVA2", ident + B({1, 0x80, 0x00, 0}), "0"},
        {4, "RVA2", ident + B({1, 0x0C}), "255"},
        {4, "RVA2", QByteArray("noterminator"), "255"},
    };
    for (const Case& c : cases) {
        const QByteArray f = c.version == 2
                                 ? frame22(c.id, c.data)
                                 : (c.version == 3 ? frame23(c.id, c.data) : frame24(c.id, c.data));
        EXPECT_EQ(ID3GetTagV2(tag(c.version, f), c.id), c.expected)
            << c.id << " " << c.data.toHex().data();
    }
}

TEST(ID3Frames, Pictures) {
    QString format;
    const QByteArray jpeg = B({0xFF, 0xD8, 0xFF, 0xE0});
    EXPECT_EQ(
        ID3GetTagV2(tag(2, frame22("PIC", B({0}) + "JPG" + B({0, 0}) + jpeg)), "PIC", &format),
        jpeg);
    EXPECT_EQ(format, "image/jpeg");
    EXPECT_EQ(ID3GetTagV2(tag(2, frame22("PIC", B({0}) + "JPG" + B({3}) + "desc" + B({0}) + jpeg)),
                          "PIC"),
              jpeg);
    format.clear();
    EXPECT_EQ(ID3GetTagV2(tag(3, frame23("APIC", B({0}) + "image/jpeg" + B({0, 3, 0, 0xFF, 0xD8}))),
                          "APIC", &format),
              B({0xFF, 0xD8}));
    EXPECT_EQ(format, "image/jpeg");
    EXPECT_EQ(ID3GetTagV2(tag(3, frame23("APIC", B({0}) + "image/jpg" + B({0, 0, 0, 0xFF, 0xD8}))),
                          "APIC", &format),
              B({0xFF, 0xD8}));
    EXPECT_EQ(format, "image/jpeg");
    const QByteArray png = B({0x89, 'P', 'N', 'G'});
    EXPECT_EQ(ID3GetTagV2(tag(3, frame23("APIC", B({0}) + "image/png" + B({0, 3}) + "Cover" +
                                                     B({0}) + png)),
                          "APIC", &format),
              png);
    EXPECT_EQ(format, "image/png");
    // UTF-16 description ends with two zero bytes at an even distance.
    EXPECT_EQ(ID3GetTagV2(tag(3, frame23("APIC", B({1}) + "image/png" +
                                                     B({0, 3, 0xFF, 0xFE, 'C', 0, 0, 0}) + png)),
                          "APIC"),
              png);
    // A "PIC" inside a text frame, followed by a letter, is passed over for the real frame.
    const QByteArray frames =
        frame22("TT2", B({0}) + "PICture") + frame22("PIC", B({0}) + "PNG" + B({3, 0}) + png);
    EXPECT_EQ(ID3GetTagV2(tag(2, frames), "PIC", &format), png);
    EXPECT_EQ(format, "image/png");
}

TEST(ID3Frames, VersionsBelowTwoGiveNothing) {
    const QByteArray f = frame23("TIT2", B({0, 'S'}));
    EXPECT_EQ(ID3GetTagV2(ID3Tag{tagBytes(3, f), 0}, "TIT2"), "");
    EXPECT_EQ(ID3GetTagV2(ID3Tag{tagBytes(3, f), 1}, "TIT2"), "");
    EXPECT_EQ(convertEndian(B({1, 2, 3, 4, 5})), B({2, 1, 4, 3, 5}));
}

// ---- location and lookup ----

namespace {

QByteArray id3v1(const QByteArray& title, const QByteArray& artist, int genre,
                 const QByteArray& comment = {}) {
    QByteArray t = "TAG";
    const auto field = [&](const QByteArray& v, int w) {
        t += v.left(w) + QByteArray(w - qMin(w, int(v.size())), '\0');
    };
    field(title, 30);
    field(artist, 30);
    field("Album", 30);
    field("1999", 4);
    field(comment, 30);
    t += char(genre);
    return t;
}

class ID3Files : public ::testing::Test {
  protected:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(ID3Files, V2AtStartWinsOverV1) {
    const QByteArray v2 = tagBytes(3, frame23("TIT2", B({0, 'V', '2'})));
    const QString path =
        write("a.mp3", v2 + QByteArray(1000, 'a') + id3v1("V1 Title", "V1 Artist", 17));
    ID3Tag t;
    ASSERT_TRUE(ID3OpenFile(path, t));
    EXPECT_EQ(t.version, 3);
    EXPECT_TRUE(t.raw.startsWith("ID3"));
    EXPECT_EQ(ID3GetTag(t, "title"), "V2");
    EXPECT_EQ(ID3GetTag(t, "artist"), "");
}

TEST_F(ID3Files, V1Only) {
    const QString path =
        write("b.mp3", QByteArray(500, 'a') + id3v1("  Spaced  ", "Art", 17, "Comment"));
    ID3Tag t;
    ASSERT_TRUE(ID3OpenFile(path, t));
    EXPECT_EQ(t.version, 1);
    EXPECT_EQ(t.raw.size(), 128);
    EXPECT_EQ(ID3GetTagV1(t, "title"), "  Spaced  ");
    EXPECT_EQ(ID3GetTag(t, "Title"), "Spaced");
    EXPECT_EQ(ID3GetTag(t, "genre"), "(17)");
    EXPECT_EQ(ID3GetTag(t, "comments"), "Comment");
    EXPECT_EQ(ID3GetTag(t, "BPM"), "");
    EXPECT_EQ(ID3GetTag(t, "artwork"), "");
    EXPECT_EQ(ID3GetTag(t, "soundcheck"), "");
}

TEST(ID3v1Fields, Layout) {
    QByteArray full = id3v1("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "Four", 255);
    ID3Tag t{full, 1};
    EXPECT_EQ(ID3GetTagV1(t, "title"), "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    EXPECT_EQ(ID3GetTagV1(t, "ARTIST"), "Four");
    EXPECT_EQ(ID3GetTagV1(t, "year"), "1999");
    EXPECT_EQ(ID3GetTagV1(t, "genre"), "(255)");
    EXPECT_EQ(ID3GetTagV1(t, "BPM"), "");
    // ID3v1.1: the track number after the comment's NUL is part of no field.
    QByteArray comment = QByteArray("Short") + QByteArray(23, ' ');
    comment += B({0, 5});
    t.raw = id3v1("T", "A", 0, comment);
    EXPECT_EQ(ID3GetTagV1(t, "comments"), QByteArray("Short") + QByteArray(23, ' '));
    EXPECT_EQ(ID3GetTagV1(t, "genre"), "(0)");
    EXPECT_EQ(ID3GetTagV1(ID3Tag{t.raw, 3}, "title"), "");
}

TEST_F(ID3Files, StartTagSizes) {
    // A size field of 5,000,000 in a smaller file loads what the file has; zero loads 11 bytes.
    QByteArray big = "ID3" + B({3, 0, 0}) + syncsafe(5'000'000) + frame23("TIT2", B({0, 'B'}));
    big += QByteArray(3'100'000 - big.size(), '\0');
    ID3Tag t;
    ASSERT_TRUE(ID3OpenFile(write("big.mp3", big), t));
    EXPECT_EQ(t.raw.size(), 3'000'000);
    EXPECT_EQ(ID3GetTag(t, "title"), "B");
    ASSERT_TRUE(
        ID3OpenFile(write("zero.mp3", "ID3" + B({3, 0, 0, 0, 0, 0, 0}) + QByteArray(100, 'x')), t));
    EXPECT_EQ(t.raw.size(), 11);
    EXPECT_EQ(ID3GetTag(t, "title"), "");
    // Major version 0: loaded, but every lookup is empty.
    ASSERT_TRUE(ID3OpenFile(write("v0.mp3", tagBytes(0, frame23("TIT2", B({0, 'B'})))), t));
    EXPECT_EQ(t.version, 0);
    EXPECT_EQ(ID3GetTag(t, "title"), "");
    // Short files and no tag at all.
    EXPECT_FALSE(ID3OpenFile(write("short.mp3", "ID"), t));
    EXPECT_FALSE(ID3OpenFile(write("none.mp3", QByteArray(5000, 'n')), t));
    EXPECT_FALSE(ID3OpenFile(dir.filePath("missing.mp3"), t));
    EXPECT_EQ(t.version, 0);
    EXPECT_TRUE(t.raw.isEmpty());
}

TEST_F(ID3Files, EndWindow) {
    const QByteArray v2 = tagBytes(3, frame23("TIT2", B({0, 'E', 'n', 'd'})));
    ID3Tag t;
    ASSERT_TRUE(ID3OpenFile(write("end.mp3", QByteArray(4000, 'a') + v2), t));
    EXPECT_EQ(ID3GetTag(t, "title"), "End");
    // Eleven candidates with a bad version byte before the real header: not reached.
    QByteArray bad;
    for (int i = 0; i < 11; ++i) bad += QByteArray("ID3") + B({9}) + "xxxx";
    EXPECT_FALSE(ID3OpenFile(write("bad.mp3", QByteArray(100, 'a') + bad + v2), t));
    // Ten are passed over.
    bad.chop(8);
    ASSERT_TRUE(ID3OpenFile(write("ten.mp3", QByteArray(100, 'a') + bad + v2), t));
    EXPECT_EQ(ID3GetTag(t, "title"), "End");
    // A window that starts at a header written "id3", with no other one after it: the test of
    // the window's start ignores the case of letters.
    QByteArray lower = "id3" + v2.mid(3);
    lower += QByteArray(2'500'000 - lower.size(), '\0');
    ASSERT_TRUE(ID3OpenFile(write("lower.mp3", QByteArray(100, 'a') + lower), t));
    EXPECT_EQ(t.version, 3);
    EXPECT_EQ(ID3GetTag(t, "title"), "End");
}

TEST_F(ID3Files, AiffChunkAfterSoundData) {
    const QByteArray v2 = tagBytes(4, frame24("TIT2", B({3, 'A', 'i', 'f'})));
    const QByteArray sound(20000, '\0');
    QByteArray aiff = QByteArray("FORM") + be32(0) + "AIFF" + "COMM" + be32(18) +
                      QByteArray(18, '\0') + "SSND" + be32(quint32(sound.size())) + sound + "ID3 " +
                      be32(quint32(v2.size())) + v2;
    ID3Tag t;
    ASSERT_TRUE(ID3OpenFile(write("s.aiff", aiff), t));
    EXPECT_EQ(t.version, 4);
    EXPECT_TRUE(t.raw.startsWith("ID3\x04"));
    EXPECT_EQ(ID3GetTag(t, "title"), "Aif");
    // The same bytes through a device.
    QBuffer buf(&aiff);
    buf.open(QIODevice::ReadOnly);
    ASSERT_TRUE(ID3OpenDevice(buf, true, t));
    EXPECT_EQ(ID3GetTag(t, "title"), "Aif");
}

TEST(ID3Lookup, FieldTable) {
    // 2.2 asks "TP1" only; 2.3 and later fall back to "TPE2" and "TYER".
    EXPECT_EQ(ID3GetTag(tag(2, frame22("TP1", B({0, 'P'}))), "artist"), "P");
    EXPECT_EQ(ID3GetTag(tag(2, frame22("TP2", B({0, 'P'}))), "artist"), "");
    EXPECT_EQ(ID3GetTag(tag(4, frame24("TPE2", B({0, 'B'}))), "artist"), "B");
    EXPECT_EQ(ID3GetTag(tag(4, frame24("TYER", B({0, '1', '9', '9', '0'}))), "year"), "1990");
    const ID3Tag bpm = tag(3, frame23("TBPM", B({0, '1', '2', '0'})));
    EXPECT_EQ(ID3GetTag(bpm, "bpm"), "120");
    EXPECT_EQ(ID3GetTag(bpm, "Bpm"), "120");
    EXPECT_EQ(ID3GetTag(bpm, "lyrics"), "");
    EXPECT_EQ(ID3GetTag(tag(3, frame23("RVAD", B({0, 0x10, 0x0A, 0, 0x0A, 0}))), "volume"), "245");
    EXPECT_EQ(ID3GetTag(tag(2, frame22("COM", B({0}) + "eng" + B({0}) + "Hey")), "comments"),
              "Hey");
    EXPECT_EQ(ID3GetTag(ID3Tag{}, "title"), "");
    EXPECT_EQ(ID3Size(B({0x7F, 0x7F, 0x7F, 0x7F})), 268'435'466.0);
    EXPECT_EQ(ID3Size(B({0, 0, 1, 0})), 139.0);
}

/*
 * Builds small WAV images in memory and checks which tag fields come out of them. The helpers
 * stack up: le32b writes sizes, chunk wraps a text, riffHead supplies a valid start, and readHead
 * passes the bytes to WAVReadBlocks with a fresh TagFields. Tests that need a real file go through
 * WAVOpenFile instead, which has to pick the first and last blocks itself. Many images carry sizes
 * that do not match their content on purpose, so expected values depend on exact byte positions.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "library/tags/TagFields.h"
#include "library/tags/WAVChunks.h"

using namespace ReadTagsMod;

namespace {

// The macro must expand to a string literal, since it is joined to "/tags/" at compile time. The
// closing slash lets tests append a bare file name.
const QString kFixtures = QStringLiteral(KELVARA_FIXTURES_DIR "/tags/");

// Least significant byte first, as RIFF stores its sizes: 1000 (0x3E8) becomes E8 03 00 00.
QByteArray le32b(quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>(v >> (8 * i));
    return b;
}

// A RIFF chunk holding a text and its terminating NUL, padded to an even size.
QByteArray chunk(const QByteArray& id, const QByteArray& text) {
    // The size counts the NUL but not the pad byte. "Info" gives size 5 and one pad byte, while
    // "Eleven Char" gives size 12 and none. Either way the chunk ends in a NUL, so an id placed
    // right after it can be recognised.
    QByteArray body = text + '\0';
    QByteArray c = id + le32b(static_cast<quint32>(body.size())) + body;
    if (body.size() % 2) c += '\0';
    return c;
}

// 36 bytes: the 12-byte RIFF header and a whole "fmt " chunk. The stated size of 1000 is more than
// most images here hold. The last byte is 1, not NUL, which matters to whatever a test appends.
QByteArray riffHead() {
    return "RIFF" + le32b(1000) + "WAVE" + "fmt " + le32b(16) + QByteArray(16, '\x01');
}

// Each call starts from empty fields, so nothing carries over from one image to the next. Without
// a tail, the result comes from the head alone.
TagFields readHead(const QByteArray& head, const QByteArray& tail = {}) {
    TagFields t;
    WAVReadBlocks(head, tail, t);
    return t;
}

// The five NULs put the marker off the chunk boundary that follows "fmt ". The size is the exact
// length of the data, with no terminating NUL and no pad byte.
QByteArray scot(const QByteArray& data) {
    return riffHead() + QByteArray(5, '\0') + "scot" + le32b(static_cast<quint32>(data.size())) +
           data;
}

}  // namespace

TEST(WAVChunksTest, ReadsTheInfoListFfmpegWrote) {
    TagFields t;
    ASSERT_TRUE(WAVOpenFile(kFixtures + "mp4flac_info.wav", t));
    EXPECT_EQ(t.titleTag, "Wav Title");
    EXPECT_EQ(t.artistTag, "Wav Artist");
    EXPECT_EQ(t.commentsTag, "Wav comment");
    EXPECT_EQ(t.publisherTag, "Wav Copyright");

    TagFields none;
    EXPECT_FALSE(WAVOpenFile(QStringLiteral("/no/such.wav"), none));
}

TEST(WAVChunksTest, AppliesChunksInTheirOrderOfPrecedence) {
    // The pointer to member lets one loop check a different field in each row, and the text names
    // the row that failed.
    struct Case {
        const char* what;
        QByteArray chunks;
        QByteArray TagFields::*field;
        QByteArray expected;
    };
    // Precedence does not follow file order: INAM stands before tttl and ICOP after tpub, yet both
    // win. Some fields are put together from several chunks, as Pub, Lab and Lic become "Pub
    // (Lab/Lic)". An empty text is a chunk of size 1, just its NUL, and must not consume the chunk
    // behind it.
    const Case cases[] = {
        {"private title", chunk("tttl", "Eleven Char"), &TagFields::titleTag, "Eleven Char"},
        {"INAM over tttl", chunk("INAM", "Info") + chunk("tttl", "Private"), &TagFields::titleTag,
         "Info"},
        {"ids ignore case", chunk("TART", "Upper"), &TagFields::artistTag, "Upper"},
        {"tpub alone", chunk("tpub", "Pub"), &TagFields::publisherTag, "Pub"},
        {"tpub with label and licence",
         chunk("tpub", "Pub") + chunk("tlab", "Lab") + chunk("tlic", "Lic"),
         &TagFields::publisherTag, "Pub (Lab/Lic)"},
        {"label alone", chunk("tlab", "Lab"), &TagFields::publisherTag, "Lab"},
        {"tpli only when empty", chunk("tpub", "Pub") + chunk("tpli", "Pli"),
         &TagFields::publisherTag, "Pub"},
        {"ICOP over tpub", chunk("tpub", "Pub") + chunk("ICOP", "Cop"), &TagFields::publisherTag,
         "Cop"},
        {"ISRC over tisr", chunk("tisr", "T1") + chunk("ISRC", "I1"), &TagFields::recordIdTag,
         "I1"},
        {"axml ISRC",
         chunk("axml", "<ebu><x>ID</x><dc:identifier>ISRC:  GB1234567890  </dc:identifier></ebu>"),
         &TagFields::recordIdTag, "GB1234567890"},
        {"tint gains a colon", chunk("tint", "12"), &TagFields::introTag, ":12"},
        {"tint keeps its colon", chunk("tint", ":12"), &TagFields::introTag, ":12"},
        {"ttim", chunk("ttim", "03:10"), &TagFields::segueTag, "03:10.00"},
        {"ttim and tend", chunk("ttim", "03:10") + chunk("tend", "F"), &TagFields::segueTag,
         "03:10.00/F"},
        {"tend alone", chunk("tend", "F"), &TagFields::segueTag, "/F"},
        {"taux replaces ttim", chunk("ttim", "1") + chunk("taux", "2") + chunk("tend", "E"),
         &TagFields::segueTag, "2/E"},
        {"tyr ", chunk("tyr ", "1999"), &TagFields::yearTag, "1999"},
        {"tbpm", chunk("tbpm", "120"), &TagFields::bpmTag, "120.0"},
        {"ICMT over comm", chunk("comm", "c") + chunk("ICMT", "i"), &TagFields::commentsTag, "i"},
        {"text of 300 bytes", chunk("ICMT", QByteArray(300, 'c')), &TagFields::commentsTag,
         QByteArray(300, 'c')},
        {"an empty text swallows nothing", chunk("tttl", "") + chunk("tart", "Artist"),
         &TagFields::artistTag, "Artist"},
        {"an empty text enters nothing", chunk("tttl", ""), &TagFields::titleTag, ""},
        {"a text cut at its size", "tttl" + le32b(3) + "abcdef", &TagFields::titleTag, "abc"},
    };
    for (const Case& c : cases) {
        // The list size stays 200 whatever the row holds, so it does not describe the real length.
        // The first id of a row follows "INFO" directly, not a NUL.
        const TagFields t = readHead(riffHead() + "LIST" + le32b(200) + "INFO" + c.chunks);
        EXPECT_EQ(t.*(c.field), c.expected) << c.what;
    }
    // An id that follows a byte other than NUL is no chunk.
    EXPECT_EQ(readHead(riffHead() + "x" + "tttl" + le32b(4) + "abc").titleTag, "");
}

TEST(WAVChunksTest, TheTailOverridesTheHead) {
    // The NUL after the eight filler bytes is what makes the tail's tttl count as a chunk. The
    // tail has no tint, so the intro from the head must survive.
    const TagFields t = readHead(riffHead() + chunk("tttl", "Head") + chunk("tint", "5"),
                                 QByteArray(8, 'x') + '\0' + chunk("tttl", "Tail"));
    EXPECT_EQ(t.titleTag, "Tail");
    EXPECT_EQ(t.introTag, ":5");

    // On a file: the tail is the last 2000 bytes, empty for a file shorter than that.
    QTemporaryDir dir;
    QFile f(dir.filePath("t.wav"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is 5064 bytes long, so its last 2000 begin at 3064, inside the zeros. The first
    // title is therefore seen only in the head and the second is sure to be in the tail.
    f.write(riffHead() + chunk("tttl", "Head") + QByteArray(5000, '\0') + chunk("tttl", "Tail"));
    // Closing flushes the buffered bytes; without it the reader could find a shorter file.
    f.close();
    TagFields fromFile;
    EXPECT_TRUE(WAVOpenFile(f.fileName(), fromFile));
    EXPECT_EQ(fromFile.titleTag, "Tail");
}

TEST(WAVChunksTest, ReadsTheScotChunk) {
    // Four spaces separate the pieces of the scot data.
    const QByteArray four(4, ' ');
    TagFields t = readHead(scot("Title" + four + "Artist" + four + "Album"));
    EXPECT_EQ(t.titleTag, "Title");
    EXPECT_EQ(t.artistTag, "Artist");
    EXPECT_EQ(t.albumTag, "Album");

    // Five plain pieces, unlike three, fill the title but not the artist.
    t = readHead(scot("A" + four + "B" + four + "C" + four + "D" + four + "E"));
    EXPECT_EQ(t.titleTag, "A");
    EXPECT_EQ(t.artistTag, "");

    // Intro groups, a filtered piece and the length group.
    t = readHead(scot("Song 12X" + four + "07A2001" + four + "99999" + four +
                      QByteArray("abcd\0"
                                 "03:25",
                                 10) +
                      four + "Art\xA0ist"));
    // The piece "07A2001" gives both the intro, 07, and the year, 2001.
    EXPECT_EQ(t.introTag, ":07");  // the chunk table puts the colon in front
    EXPECT_EQ(t.yearTag, "2001");
    EXPECT_EQ(t.segueTag, "03:25.50");
    EXPECT_EQ(t.titleTag, "Song");  // the trailing intro group is removed
    // The same piece, uncut, is also taken as the artist because it stands second.
    EXPECT_EQ(t.artistTag, "07A2001");

    // A size that lies, a negative size and a marker at the very end are passed over.
    readHead(riffHead() + QByteArray(5, '\0') + "scot" + le32b(100000) + "Title");
    // With its top bit set, 0x80000001 is negative when read as a signed 32-bit number.
    EXPECT_EQ(
        readHead(riffHead() + QByteArray(5, '\0') + "scot" + le32b(0x80000001) + "Title").titleTag,
        "");
    // Two bytes follow the marker, too few for a four-byte size.
    EXPECT_EQ(readHead(riffHead() + QByteArray(5, '\0') + "scot" + "ab").titleTag, "");
}

// Files laid out as RIFF chunks are walked by the chunk sizes: an INFO list after the audio
// data is found in the last block, one inside the first block is found whatever sits in the
// chunks before it, and a head that is no RIFF file is still searched.
TEST(WAVChunksTest, WalksTheChunksOfHeadAndTail) {
    QTemporaryDir dir;
    // Here the list size is true, as the walk depends on it: for "Found" it is 4 + 14 + 16 = 34,
    // pad byte included.
    const auto info = [](const QByteArray& title) {
        const QByteArray list = "INFO" + chunk("INAM", title) + chunk("IART", "Walker");
        return "LIST" + le32b(static_cast<quint32>(list.size())) + list;
    };
    // The RIFF size counts from "WAVE" on, so it is the file length less 8.
    const auto riff = [](const QByteArray& chunks) {
        const QByteArray body = "WAVE" + chunks;
        return "RIFF" + le32b(static_cast<quint32>(body.size())) + body;
    };
    const QByteArray fmt = "fmt " + le32b(16) + QByteArray(16, '\x01');
    // 9000 bytes push a list placed before the audio out of the last 2000 bytes of the file.
    const QByteArray data = "data" + le32b(9000) + QByteArray(9000, '\x02');
    // A chunk of odd size is padded; a binary chunk whose bytes spell an id is skipped whole.
    const QByteArray odd = "junk" + le32b(3) + QByteArray("\0IN", 3) + '\0';
    // INAM follows a NUL here, so a plain search would accept it and report "Decoy".
    const QByteArray decoy = "bext" + le32b(16) + QByteArray("\0INAM\x05\0\0\0Decoy\0\0", 16);

    struct Case {
        const char* what;
        QByteArray file;
        QByteArray title;
    };
    const Case cases[] = {
        {"list after the audio", riff(fmt + data + info("Tail Title")), "Tail Title"},
        {"list before the audio", riff(fmt + odd + decoy + info("Head Title") + data),
         "Head Title"},
        {"list in both: the tail wins", riff(fmt + info("Head") + data + info("Tail")), "Tail"},
        {"no RIFF header: searched", QByteArray(12, '\0') + info("Found") + data, "Found"},
        {"audio size past the file's end: the tail is searched",
         riff(fmt + "data" + le32b(0xFFFFFFF0) + QByteArray(9000, '\x02') + info("Unsized")),
         "Unsized"},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.what) + ".wav");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.file);
        f.close();
        TagFields t;
        ASSERT_TRUE(WAVOpenFile(path, t)) << c.what;
        EXPECT_EQ(t.titleTag, c.title) << c.what;
        // Each row's lists hold the artist behind the title, so this shows that reading goes on
        // past the first chunk of a list.
        EXPECT_EQ(t.artistTag, "Walker") << c.what;
    }
}

/*
 * Checks the FLAC tag reader against a fixture file and against small files assembled in memory.
 * The byte helpers build block bodies, block adds the header, and open hands the result to
 * FLACOpenData, which gathers what it finds in a TagFields. A false return does not mean that the
 * TagFields is untouched, so the tests check both. Lengths inside Vorbis comments are
 * little-endian while block headers and picture fields are big-endian, hence the two integer
 * helpers.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "library/tags/FLACMetadata.h"
#include "library/tags/TagFields.h"

using namespace ReadTagsMod;

namespace {

const QString kFixtures = QStringLiteral(KELVARA_FIXTURES_DIR "/tags/");

// Lowest byte first: 0x01020304 becomes 04 03 02 01. The cast keeps just the low eight bits of
// each shifted value.
QByteArray le32b(quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>(v >> (8 * i));
    return b;
}
QByteArray be32b(quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>(v >> (24 - 8 * i));
    return b;
}

// The header is one byte holding the last-block flag and the type, then the body length in three
// bytes, highest first. A final comment block (type 4) starts with 0x84, and a 34-byte body gives
// 00 00 22. Bodies must stay below 16 MiB to fit that length.
QByteArray block(int type, const QByteArray& body, bool last = false) {
    QByteArray h(4, '\0');
    h[0] = static_cast<char>((last ? 0x80 : 0) | type);
    h[1] = static_cast<char>(body.size() >> 16);
    h[2] = static_cast<char>(body.size() >> 8);
    h[3] = static_cast<char>(body.size());
    return h + body;
}

// Makes the 34-byte STREAMINFO body. The rate takes the top 20 bits of the word at offset 10, so
// it is shifted past the 12 bits below it and must be under 1048576.
QByteArray streamInfo(quint32 rate) {
    return QByteArray(10, '\0') + be32b((rate << 12) | 0x0F0) + QByteArray(20, '\0');
}

// A negative count writes the true number of entries. Any other value is written as given, so
// comments({"A=1"}, 3) promises two entries that aren't there, which makes a damaged block with a
// sound start.
QByteArray comments(const QList<QByteArray>& entries, qint32 count = -1) {
    QByteArray b =
        le32b(6) + "vendor" + le32b(static_cast<quint32>(count < 0 ? entries.size() : count));
    for (const QByteArray& e : entries) b += le32b(static_cast<quint32>(e.size())) + e;
    return b;
}

// The 16 zero bytes stand where width, height, colour depth and palette size go. They must be
// present, or the data length would be read from the wrong place.
QByteArray picture(quint32 type, const QByteArray& mime, const QByteArray& data) {
    return be32b(type) + be32b(static_cast<quint32>(mime.size())) + mime + be32b(4) + "desc" +
           QByteArray(16, '\0') + be32b(static_cast<quint32>(data.size())) + data;
}

bool open(const QByteArray& file, TagFields& t, bool art = false, bool rateOnly = false) {
    return FLACOpenData(file, t, art, rateOnly);
}

}  // namespace

TEST(FLACMetadataTest, ReadsWhatMetaflacWrote) {
    TagFields t;
    ASSERT_TRUE(FLACOpenFile(kFixtures + "mp4flac_tags.flac", t, true, false));
    EXPECT_EQ(t.sampleRate, 8000);
    EXPECT_EQ(t.titleTag, "Flac Title");
    EXPECT_EQ(t.artistTag, "Artist A, Artist B, Performer C");
    EXPECT_EQ(t.albumTag, "Flac Album");
    EXPECT_EQ(t.yearTag, "2001-02-03");
    EXPECT_EQ(t.genreTag, "Rock");
    EXPECT_EQ(t.publisherTag, "Org Y, Copy X");
    EXPECT_EQ(t.commentsTag, "x=1, y=2");  // everything after the first "="
    EXPECT_EQ(t.recordIdTag, "GBAYE0000351");
    // The same level that a gain of -6 dB gives in the replay gain cases below.
    EXPECT_NEAR(t.volumeTag.toDouble(), 180.526, 0.001);
    EXPECT_TRUE(t.albumArt.startsWith("\x89PNG"));
    EXPECT_EQ(t.albumArtFormat, "image/png");

    EXPECT_EQ(FLACSampleRate(kFixtures + "mp4flac_tags.flac"), 8000);
    TagFields plain;
    EXPECT_TRUE(readFLAC(kFixtures + "mp4flac_tags.flac", plain));
    // The fixture does hold a picture, as the first read shows, so an empty result means readFLAC
    // did not ask for art.
    EXPECT_TRUE(plain.albumArt.isEmpty());
}

TEST(FLACMetadataTest, UnpacksVorbisComments) {
    // Names match in any letter case, and repeats are joined with ", ". An entry without "=" still
    // counts as a name, with an empty value, and only the first "=" splits, so the rest stay in
    // the value.
    FLACComments c;
    ASSERT_TRUE(FLACVorbisUnpackComment(comments({"title=X", "ARTIST=A", "artist=B", "Genre=Rock",
                                                  "GENRE= ", "NOEQUALS", "K=a=b=c"}),
                                        c));
    EXPECT_EQ(c.value("TITLE"), "X");
    EXPECT_EQ(c.value("Artist"), "A, B");
    EXPECT_EQ(c.value("genre"), " ");  // a blank repeat replaces the value
    EXPECT_TRUE(c.contains("noequals"));
    EXPECT_EQ(c.value("NOEQUALS"), "");
    EXPECT_EQ(c.value("K"), "a=b=c");
    EXPECT_EQ(c.value("VENDOR"), "vendor");

    struct Case {
        const char* what;
        QByteArray block;
    };
    // Each block fails at a different read. 0xFFFFFFF0 is -16 as a signed 32-bit number, so a
    // check against the end alone would let it pass; the lengths must also be tested for being
    // below zero.
    const Case broken[] = {
        {"count beyond the block", comments({"A=1"}, 3)},
        {"entry length past the end", le32b(0) + le32b(1) + le32b(50) + "A=1"},
        {"negative entry length", le32b(0) + le32b(1) + le32b(0xFFFFFFF0) + "A=1"},
        {"vendor length past the end", le32b(100) + "abc"},
        {"negative vendor length", le32b(0x80000000) + "abc"},
        {"no count", le32b(0)},
        {"empty", {}},
    };
    for (const Case& k : broken) {
        FLACComments d;
        EXPECT_FALSE(FLACVorbisUnpackComment(k.block, d)) << k.what;
        // The vendor must be absent even where its own bytes were sound, as in the first case: a
        // failed unpack leaves no vendor behind.
        EXPECT_FALSE(d.contains("Vendor")) << k.what;
    }
}

// The expected levels follow 255 * 10^(dB / 40): -6 dB gives 255 * 0.70795 = 180.526. At +40 dB
// that would be 2550, which is held to 510, while -400 dB comes so near 0 that the tolerance
// covers it. A gain of exactly zero gives -1, like text with no number, and not 255.
TEST(FLACMetadataTest, ReplayGainBecomesAClampedDeckLevel) {
    const struct {
        const char* text;
        double level;
    } cases[] = {{"-6 dB", 180.526}, {"-12.00 dB", 127.802}, {"+3 dB", 303.068}, {"3", 303.068},
                 {"+40 dB", 510},    {"-400 dB", 0.0},       {"0.00 dB", -1},    {"dB", -1},
                 {"", -1},           {"  -6", 180.526}};
    for (const auto& c : cases) EXPECT_NEAR(replayGainToLevel(c.text), c.level, 0.001) << c.text;
}

TEST(FLACMetadataTest, WalksBlocksByTheirLengths) {
    const QByteArray marker = "fLaC";
    {
        // Rate, then a comment block without TITLE: the earlier title is emptied.
        TagFields t;
        t.titleTag = "before";
        EXPECT_TRUE(
            open(marker + block(0, streamInfo(44100)) + block(4, comments({"ALBUM=A"}), true), t));
        EXPECT_EQ(t.sampleRate, 44100);
        EXPECT_EQ(t.titleTag, "");
        EXPECT_EQ(t.albumTag, "A");
    }
    {
        // Rate 0 does not count; a broken comment block is passed over and the walk goes on.
        TagFields t;
        // Nothing usable is left here, as the zero-filled last block adds no tag, so the walk ends
        // in false. The next call swaps that block for a good comment block and gets true.
        EXPECT_FALSE(open(marker + block(0, streamInfo(0)) + block(4, comments({"A=1"}, 9)) +
                              block(1, QByteArray(30, '\0'), true),
                          t));
        EXPECT_TRUE(open(marker + block(0, streamInfo(0)) + block(4, comments({"A=1"}, 9)) +
                             block(4, comments({"TITLE=Second"}), true),
                         t));
        EXPECT_EQ(t.titleTag, "Second");
    }
    {
        // sampleRateOnly ends after STREAMINFO even without its last-block flag.
        TagFields t;
        EXPECT_TRUE(open(marker + block(0, streamInfo(96000)) + block(4, comments({"TITLE=No"})), t,
                         false, true));
        // An empty title shows that the comment block after STREAMINFO was not read.
        EXPECT_EQ(t.titleTag, "");
    }
    {
        // Front covers only, the later one wins; other pictures are not read.
        TagFields t;
        EXPECT_TRUE(open(marker + block(6, picture(3, "image/jpeg", "first")) +
                             block(6, picture(4, "image/gif", "back")) +
                             block(6, picture(3, "image/png", "second"), true),
                         t, true));
        EXPECT_EQ(t.albumArt, "second");
        EXPECT_EQ(t.albumArtFormat, "image/png");
        TagFields none;
        // The picture is the only content, so with art switched off nothing is found and the
        // result is false.
        EXPECT_FALSE(open(marker + block(6, picture(3, "image/png", "x"), true), none, false));
        EXPECT_TRUE(none.albumArt.isEmpty());
    }
    {
        // The last block without its flag: the walk reads on until the end of the file.
        TagFields t;
        // Three bytes are too few for a four-byte block header, so the walk stops there and still
        // reports the title it found.
        EXPECT_TRUE(open(marker + block(4, comments({"TITLE=T"})) + QByteArray(3, '\0'), t));
    }
}

TEST(FLACMetadataTest, RefusesFilesWithoutTheMarkerAndSurvivesDamage) {
    TagFields t;
    EXPECT_FALSE(open("fLa", t));
    // The marker alone is not enough: with no block behind it there is nothing to report.
    EXPECT_FALSE(open("fLaC", t));
    EXPECT_FALSE(open("OggS" + block(4, comments({"TITLE=T"}), true), t));
    EXPECT_EQ(t.titleTag, "");
    EXPECT_FALSE(FLACOpenFile(QStringLiteral("/no/such.flac"), t));
    EXPECT_FALSE(FLACOpenFile(QString(), t));

    // A picture whose fields the end of the file cuts short: a reported failure, False.
    const QByteArray cut = "fLaC" + block(4, comments({"TITLE=Kept"})) +
                           block(6, picture(3, "image/png", "x")).left(10);
    EXPECT_FALSE(open(cut, t, true));
    // Tags read before the damaged block stay in place although the call returned false.
    EXPECT_EQ(t.titleTag, "Kept");
    // A body length past the end ends the walk; lengths beyond the file are never read.
    const QByteArray good = "fLaC" + block(0, streamInfo(48000)) +
                            block(4, comments({"TITLE=T", "ARTIST=A"})) +
                            block(6, picture(3, "image/png", "data"), true);
    // Cuts the file at every possible length, from empty to whole. The results are ignored, since
    // the point is that no cut crashes the reader.
    for (int n = 0; n <= good.size(); ++n) {
        TagFields p;
        open(good.left(n), p, true);
    }
}

TEST(FLACMetadataTest, SampleRateFallsBackToTheMediaProbe) {
    EXPECT_EQ(FLACSampleRate(QStringLiteral("/no/such.flac")), 0);
    QTemporaryDir dir;
    QFile f(dir.filePath("zero.flac"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("fLaC" + block(0, streamInfo(0), true));
    // Closing flushes the buffered bytes, so the reader, which opens the file by name, sees all of
    // them.
    f.close();
    // A stored rate of 0 ends as 0, the same answer as for a missing file, so callers can't tell
    // the two apart.
    EXPECT_EQ(FLACSampleRate(f.fileName()), 0);
}

// The tag reading front end: paths by kind, the file-name fallback and the clean-up, and real
// files written by other programs' taggers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>

#include "core/encodedecode_typecodes.h"
#include "library/tags/ID3Tag.h"
#include "library/tags/ReadTagsMod.h"

using namespace ReadTagsMod;

namespace {

QString fixture(const char* name) {
    return QDir(QStringLiteral(KELVARA_FIXTURES_DIR "/tags")).filePath(QString::fromUtf8(name));
}

// Tag fields are UTF-8 bytes; decoding them lets the checks compare text and print it readably on
// failure.
QString str(const QByteArray& utf8) { return QString::fromUtf8(utf8); }

// Gives each test a temporary folder and known file-name settings. The two settings belong to the
// module, not to a TagFields, so they carry over from one read to the next until they are set
// again.
class ReadTagsFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        setTrimTrackNumbersFromFilename(true);
        setNameFormatMode(0);
    }
    // Running SetUp again puts the settings back, so a test that changed them cannot affect the
    // tests after it.
    void TearDown() override { SetUp(); }
    // Creates the file, or empties an existing one, and returns its path. The QFile is closed when
    // it goes out of scope, so the bytes are on disk before the caller reads them.
    QString touch(const QString& name, const QByteArray& bytes = {}) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QTemporaryDir dir;
};

}  // namespace

// The files are empty, so title and artist can come from nothing but the name. Formats 0 and 2
// take the artist first, format 1 the title. A split is made at the first " - ", so "A - B - C"
// gives A and "B - C". A leading number goes if it has two digits and a separator: "07 Song Name"
// loses it, while "101 Dalmatians" and "4U Song" stay whole. Short endings such as .ab are cut,
// .abcde is kept as part of the title, and .movpkg is cut despite its length.
TEST_F(ReadTagsFiles, TitleAndArtistFromFileName) {
    const struct {
        const char* name;
        bool trim;
        int format;
        const char* title;
        const char* artist;
    } cases[] = {
        {"07 Song Name.mp3", true, 0, "Song Name", ""},
        {"07 Song Name.mp3", false, 0, "07 Song Name", ""},
        {"Artist - Title.mp3", true, 0, "Title", "Artist"},
        {"Artist - Title.mp3", true, 2, "Title", "Artist"},
        {"Artist - Title.mp3", true, 1, "Artist", "Title"},
        {"03 - Artist - Song.m4a", true, 0, "Song", "Artist"},
        {"10 Song.mp3", true, 0, "Song", ""},
        {"101 Dalmatians.mp3", true, 0, "101 Dalmatians", ""},
        {"4U Song.mp3", true, 0, "4U Song", ""},
        {"Artist - Title.wav", true, 0, "Title", "Artist"},
        {"A - B - C.wav", true, 0, "B - C", "A"},
        {"Song.movpkg", true, 0, "Song", ""},
        {"Song.flac", true, 0, "Song", ""},
        {"Song.ab", true, 0, "Song", ""},
        {"Song.abcde", true, 0, "Song.abcde", ""},
        {"Tune.ogg", true, 0, "Tune", ""},
        {"7", true, 0, "7", ""},
    };
    for (const auto& c : cases) {
        // Set anew for each row, since the previous row may have left other values.
        setTrimTrackNumbersFromFilename(c.trim);
        setNameFormatMode(c.format);
        TagFields t;
        ASSERT_TRUE(readTags(touch(QString::fromUtf8(c.name)), t)) << c.name;
        EXPECT_EQ(str(t.titleTag), QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(str(t.artistTag), QString::fromUtf8(c.artist)) << c.name;
    }
}

namespace {

// Builds a minimal ID3v2.3 tag with a title and, if given, an artist. An empty artist leaves out
// the TPE1 frame altogether, while an empty title still gets its frame.
QByteArray id3Title(const QByteArray& title, const QByteArray& artist = {}) {
    const auto frame = [](const char* id, const QByteArray& v) {
        // The frame size counts the encoding byte as well as the text: "Track 3" has 7 bytes, so n
        // is 8.
        const int n = int(v.size()) + 1;
        // After the ID come four size bytes, high byte first, two flag bytes and the encoding
        // byte, 0 for Latin-1. The two zero size bytes in front limit the content to 65535 bytes.
        return QByteArray(id) + char(0) + char(0) + char(n >> 8) + char(n & 255) + char(0) +
               char(0) + char(0) + v;
    };
    QByteArray frames = frame("TIT2", title);
    if (!artist.isEmpty()) frames += frame("TPE1", artist);
    const int n = int(frames.size());
    // The tag size in the header carries 7 bits per byte, unlike the frame sizes: 200 would be
    // written as 1 and 72. With two bytes filled in, the frames must stay below 16384 bytes. The
    // length 8 is given because the literal contains zero bytes.
    return QByteArray("ID3\x03\0\0\0\0", 8) + char(n >> 7) + char(n & 127) + frames;
}

}  // namespace

// A tag title such as "Track 3" counts as no title, and the file name takes its place. With three
// digits, as in "Track 123", it is kept as a real title.
TEST_F(ReadTagsFiles, TrackPlaceholderTitles) {
    TagFields t;
    ASSERT_TRUE(readTags(touch("My Song.mp3", id3Title("Track 3")), t));
    EXPECT_EQ(str(t.titleTag), "My Song");
    ASSERT_TRUE(readTags(touch("Track 3.mp3", id3Title("Track 3")), t));
    EXPECT_EQ(str(t.titleTag), "Track 3");
    ASSERT_TRUE(readTags(touch("Other.mp3", id3Title("Track 123")), t));
    EXPECT_EQ(str(t.titleTag), "Track 123");
    // An artist from the tag stays, and stops the track-number trim.
    ASSERT_TRUE(readTags(touch("07 Song.mp3", id3Title(" ", "Tag Artist")), t));
    EXPECT_EQ(str(t.titleTag), "07 Song");
    EXPECT_EQ(str(t.artistTag), "Tag Artist");
    // The name is still split although the artist is known: Y becomes the title, and X is dropped
    // in favour of the tag's artist.
    ASSERT_TRUE(readTags(touch("X - Y.mp3", id3Title("", "Tag Artist")), t));
    EXPECT_EQ(str(t.titleTag), "Y");
    EXPECT_EQ(str(t.artistTag), "Tag Artist");
}

// A year keeps its first four digits and is emptied below 1000. A tempo below 5 or without a
// number is emptied, and trailing zeros go. A large tempo without a decimal point is read as
// hundredths: 12850 becomes 128.5 and 12000 becomes 120.
TEST(ReadTagsClean, YearTempoLengthsEncoding) {
    const struct {
        const char* year;
        const char* yearOut;
        const char* bpm;
        const char* bpmOut;
    } cases[] = {
        {"2019-05-01", "2019", "4", ""},   {"0", "", "4.9", ""},        {"999", "", "5", "5"},
        {"1000", "1000", "120.00", "120"}, {"", "", "128.50", "128.5"}, {"x", "", "12850", "128.5"},
        {"1999", "1999", "12000", "120"},  {"1999", "1999", "abc", ""},
    };
    for (const auto& c : cases) {
        TagFields t;
        t.titleTag = "T";
        t.yearTag = c.year;
        t.bpmTag = c.bpm;
        cleanFields(QStringLiteral("/x/T.mp3"), t);
        EXPECT_EQ(t.yearTag, c.yearOut) << c.year;
        EXPECT_EQ(t.bpmTag, c.bpmOut) << c.bpm;
    }
    TagFields t;
    t.titleTag = QByteArray(200, 'a');
    // 384 bytes is the longest comment left as it is; the check after the second cleanFields call
    // takes one byte more.
    t.commentsTag = QByteArray(384, 'c');
    t.volumeTag = "1234567";
    t.albumTag = "Caf\x8E";       // Mac Roman
    t.artistTag = "Caf\xC3\xA9";  // UTF-8 stays
    cleanFields(QStringLiteral("/x/T.mp3"), t);
    // Title and volume are cut without a mark, to 150 and 5 bytes, whereas a cut comment gets
    // dots.
    EXPECT_EQ(t.titleTag.size(), 150);
    EXPECT_EQ(t.commentsTag, QByteArray(384, 'c'));
    EXPECT_EQ(t.volumeTag, "12345");
    EXPECT_EQ(str(t.albumTag), QString::fromUtf8("Café"));
    EXPECT_EQ(str(t.artistTag), QString::fromUtf8("Café"));
    t.commentsTag = QByteArray(385, 'c');
    cleanFields(QStringLiteral("/x/T.mp3"), t);
    // The dots come on top of the limit, so the cut comment is 387 bytes long.
    EXPECT_EQ(t.commentsTag, QByteArray(384, 'c') + "...");
}

TEST_F(ReadTagsFiles, MissingFilesAndFreshResults) {
    TagFields t;
    t.titleTag = "stale";
    // Even a failed read must clear the result, or a caller would see the fields of an earlier
    // file.
    EXPECT_FALSE(readTags(QString(), t));
    EXPECT_TRUE(t.titleTag.isEmpty());
    EXPECT_FALSE(readTags(dir.filePath("nothing.mp3"), t));
    // Any existing file, even one without a tag, gives True; nothing of a first file survives.
    ASSERT_TRUE(readTags(touch("First.mp3", id3Title("First", "Someone")), t));
    EXPECT_EQ(str(t.artistTag), "Someone");
    ASSERT_TRUE(readTags(touch("Second.mp3"), t));
    EXPECT_EQ(str(t.titleTag), "Second");
    EXPECT_TRUE(t.artistTag.isEmpty());
}

// The file has no extension, so the stored Mac type is what marks it as an MP3.
TEST_F(ReadTagsFiles, MacFileTypeMakesAnMp3) {
    const QString path = touch("song", id3Title("Typed"));
    encodedecode::MacType(QFileInfo(path), QStringLiteral("MPG3"));
    // Reading the type back tells whether the file system kept it; without that the test has
    // nothing to go on and is skipped.
    if (encodedecode::MacType(QFileInfo(path)) != QLatin1String("MPG3"))
        GTEST_SKIP() << "no extended attributes here";
    EXPECT_EQ(fileKind(path), "mp3");
    TagFields t;
    ASSERT_TRUE(readTags(path, t));
    EXPECT_EQ(str(t.titleTag), "Typed");
}

TEST_F(ReadTagsFiles, ArtworkAndModuleFace) {
    // The 17 bytes are the encoding (1), "image/png" with its end (10), the picture type 3 for a
    // front cover (1), an empty description (1) and four bytes of picture data.
    QByteArray apic = QByteArray(
        "\0image/png\0\x03\0\x89"
        "PNG",
        17);
    // One byte holds the frame size here, so the picture frame must stay below 256 bytes; with its
    // 10-byte header this one takes 27.
    QByteArray frames = QByteArray("APIC") + char(0) + char(0) + char(0) + char(apic.size()) +
                        char(0) + char(0) + apic;
    const int n = int(frames.size());
    const QByteArray tagged =
        QByteArray("ID3\x03\0\0\0\0", 8) + char(n >> 7) + char(n & 127) + frames;
    ID3Tag tag;
    ASSERT_TRUE(ID3OpenFile(touch("pic.mp3", tagged), tag));
    QString format;
    EXPECT_EQ(readID3Artwork(dir.filePath("pic.mp3"), &format), QByteArray("\x89"
                                                                           "PNG"));
    EXPECT_EQ(format, "image/png");

    // The face holds the last result; readTags leaves no picture in it.
    ASSERT_TRUE(ReadTagsMod::readTags(dir.filePath("pic.mp3")));
    // The tag has a picture but no title, so the title comes from the file name. The one-argument
    // readTags leaves its result in tagFields(), where the next call replaces it.
    EXPECT_EQ(str(tagFields().titleTag), "pic");
    EXPECT_TRUE(tagFields().albumArt.isEmpty());
    ASSERT_TRUE(ReadTagsMod::readTags(touch("plain.mp3")));
    EXPECT_EQ(str(tagFields().titleTag), "plain");
}

// Two threads each read their own file 200 times into a local TagFields. State shared between
// reads would show up as the other file's title.
TEST_F(ReadTagsFiles, ReadsOnTwoThreadsKeepTheirOwnResults) {
    const QString a = touch("a.mp3", id3Title("Alpha", "One"));
    const QString b = touch("b.mp3", id3Title("Beta", "Two"));
    // Atomic because both threads may add to it.
    std::atomic<int> wrong{0};
    const auto loop = [&](const QString& path, const char* title) {
        for (int i = 0; i < 200; ++i) {
            TagFields t;
            if (!readTags(path, t) || t.titleTag != title) ++wrong;
        }
    };
    QThread* other = QThread::create([&] { loop(b, "Beta"); });
    other->start();
    loop(a, "Alpha");
    // The thread must have ended before it is deleted, and before the locals that its lambda
    // refers to go out of scope.
    other->wait();
    delete other;
    EXPECT_EQ(wrong.load(), 0);
}

// ---- files written by other programs' taggers (tests/fixtures/tags/make_fixtures.sh) ----

TEST(ReadTagsFixtures, Id3v2ToolV23WithV1) {
    TagFields t;
    ASSERT_TRUE(readTags(fixture("id3v2tool_v23.mp3"), t));
    EXPECT_EQ(str(t.titleTag), "Title One");
    EXPECT_EQ(str(t.artistTag), "Artist One");
    EXPECT_EQ(str(t.albumTag), "Album One");
    EXPECT_EQ(str(t.yearTag), "2019");
    EXPECT_EQ(str(t.genreTag), "Rock");
    EXPECT_EQ(str(t.commentsTag), "A comment");
    ID3Tag tag;
    ASSERT_TRUE(ID3OpenFile(fixture("id3v2tool_v23.mp3"), tag));
    // Version 3 shows that the ID3v2.3 tag itself was found and parsed.
    EXPECT_EQ(tag.version, 3);
}

TEST(ReadTagsFixtures, Id3v1Only) {
    TagFields t;
    ASSERT_TRUE(readTags(fixture("id3v1only.mp3"), t));
    EXPECT_EQ(str(t.titleTag), "Old Title");
    EXPECT_EQ(str(t.artistTag), "Old Artist");
    EXPECT_EQ(str(t.albumTag), "Old Album");
    EXPECT_EQ(str(t.yearTag), "1999");
    // ID3v1 stores the genre as a number, so the reader has to turn it into the name.
    EXPECT_EQ(str(t.genreTag), "Pop");
    EXPECT_EQ(str(t.commentsTag), "Old comment");
}

TEST(ReadTagsFixtures, EyeD3V24) {
    TagFields t;
    ASSERT_TRUE(readTags(fixture("eyed3_v24.mp3"), t));
    EXPECT_EQ(str(t.titleTag), QString::fromUtf8("Café Titre"));
    EXPECT_EQ(str(t.artistTag), "Artiste");
    EXPECT_EQ(str(t.albumTag), "Album Deux");
    EXPECT_EQ(str(t.yearTag), "2021");
    EXPECT_EQ(str(t.bpmTag), "128");
    EXPECT_EQ(str(t.genreTag), "Rock");
    EXPECT_EQ(str(t.publisherTag), "Label Co");
    EXPECT_EQ(str(t.composerTag), "Compo Ser");
    EXPECT_EQ(str(t.lyricistTag), "Lyri Cist");
    EXPECT_EQ(str(t.recordIdTag), "USABC1234567");
    EXPECT_EQ(str(t.commentsTag), "Nice comment");
    EXPECT_EQ(soundCheckAsAbsolute(t), 180);
    QString format;
    EXPECT_TRUE(readID3Artwork(fixture("eyed3_v24.mp3"), &format).startsWith("\x89PNG"));
    EXPECT_EQ(format, "image/png");
}

TEST(ReadTagsFixtures, MutagenUtf16V23) {
    TagFields t;
    ASSERT_TRUE(readTags(fixture("mutagen_v23_utf16.mp3"), t));
    // The frames hold UTF-16, yet the field must arrive as UTF-8 like any other.
    EXPECT_EQ(str(t.titleTag), QString::fromUtf8("Ünïcode Title"));
    EXPECT_EQ(str(t.artistTag), QString::fromUtf8("Årtist"));
    EXPECT_EQ(str(t.albumTag), QString::fromUtf8("Albüm"));
    EXPECT_EQ(str(t.yearTag), "2005");
    EXPECT_EQ(str(t.genreTag), "Techno-Industrial");
    EXPECT_EQ(str(t.commentsTag), QString::fromUtf8("Kommentar ñ"));
    EXPECT_EQ(soundCheckAsAbsolute(t), 255);
}

TEST(ReadTagsFixtures, MutagenRva2AndPictureFirst) {
    TagFields t;
    ASSERT_TRUE(readTags(fixture("mutagen_v24_rva2.mp3"), t));
    EXPECT_EQ(str(t.titleTag), "Volume Test");
    EXPECT_EQ(str(t.artistTag), "Band Only");
    EXPECT_EQ(str(t.yearTag), "2012");
    EXPECT_EQ(str(t.bpmTag), "128.5");
    // This is the level as the tag gives it; the listening curve is applied when the library
    // stores it, where 128 becomes 65.
    EXPECT_EQ(str(t.volumeTag), "128");
}

TEST(ReadTagsFixtures, AiffAndFfmpeg) {
    TagFields t;
    ASSERT_TRUE(readTags(fixture("aiff_ffmpeg.aiff"), t));
    EXPECT_EQ(str(t.titleTag), "Aiff Title");
    EXPECT_EQ(str(t.artistTag), "Aiff Artist");
    // The same t serves both files, which works because readTags starts from empty fields.
    ASSERT_TRUE(readTags(fixture("ffmpeg_v24.mp3"), t));
    EXPECT_EQ(str(t.titleTag), "FF Title");
    EXPECT_EQ(str(t.artistTag), "FF Artist");
    EXPECT_EQ(str(t.albumTag), "FF Album");
    EXPECT_EQ(str(t.yearTag), "2020");
    EXPECT_EQ(str(t.genreTag), "Jazz");
}

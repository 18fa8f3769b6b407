// Reading playlist files: encodings, line ends, the header and its columns, every line kind
// and directive, the M3U forms of other players, and damaged or refused files. The files are
// built byte by byte here.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "library/playlistfile/PlaylistDirective.h"
#include "library/playlistfile/PlaylistFileChunks.h"
#include "library/playlistfile/PlaylistFileReader.h"
#include "library/playlistfile/PlaylistInputStream.h"
#include "library/playlistfile/PlaylistLineRules.h"

namespace {

// QStringEncoder writes no byte-order mark unless asked to, so the mark is put in front by hand.
// It is what lets the stream tell UTF-16 and its byte order.
QByteArray utf16(const QString& text, bool littleEndian) {
    QStringEncoder enc(littleEndian ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
    QByteArray mark = littleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    return mark + QByteArray(enc.encode(text));
}

// The end is tested before each read, and an empty file is still expected to give one empty line.
// The guard stops at 1000 lines, so a stream that never reaches its end fails the comparison
// instead of hanging the test.
QStringList allLines(PlaylistInputStream& s) {
    QStringList lines;
    for (int guard = 0; !s.atEnd() && guard < 1000; ++guard) lines << s.readLine();
    return lines;
}

// One input and what the stream must report for it. The header is the first line when it was taken
// as column names, otherwise empty, and lines holds only what readLine gives after that header.
struct StreamCase {
    const char* name;
    QByteArray bytes;
    bool utf16, tabbed;
    QString header;
    QStringList lines;
};

TEST(PlaylistFileReadTest, InputStreamLines) {
    const QString pair = QString::fromUtf8("\xF0\x9F\x8E\xB5");  // outside the BMP
    // The two encodings keep different rules. Eight-bit data lines lose their trailing blanks
    // while a header keeps them, and UTF-16 lines keep theirs ("a\t " stays). A UTF-16 file counts
    // as tabbed even when it holds no tab, as "one", ":break", "three" shows, whereas an eight-bit
    // file needs a tab in its first line.
    const StreamCase cases[] = {
        {"utf8 LF", "one\ntwo\n", false, false, {}, {"one", "two"}},
        {"utf8 CR", "one\rtwo", false, false, {}, {"one", "two"}},
        {"utf8 CR LF", "one\r\ntwo\r\n", false, false, {}, {"one", "two"}},
        {"utf8 trailing blanks trimmed", "a\tb\t \nc  \n", false, true, {}, {"a\tb", "c"}},
        {"utf8 byte-order mark", "\xEF\xBB\xBF#EXTM3U\nx\n", false, false, {}, {"#EXTM3U", "x"}},
        {"header kept whole", "Name\tArtist \nt\ta\n", false, true, "Name\tArtist ", {"t\ta"}},
        {"lower-case location is a header", "x\tlocation\ny\n", false, true, "x\tlocation", {"y"}},
        {"Location without tab is data", "Location\nz\n", false, false, {}, {"Location", "z"}},
        {"tabs without header words", "a\tb\nc\n", false, true, {}, {"a\tb", "c"}},
        {"empty file", "", false, false, {}, {""}},
        {"utf16 LE CR, no end",
         utf16("Name\tArtist\tLocation\rt\ta\t/p", true),
         true,
         true,
         "Name\tArtist\tLocation",
         {"t\ta\t/p"}},
        {"utf16 BE",
         utf16("Name\tArtist\tLocation\rt\ta\t/p\r", false),
         true,
         true,
         "Name\tArtist\tLocation",
         {"t\ta\t/p"}},
        {"utf16 CR LF is one end",
         utf16("one\r\n:break\r\nthree\r\n", true),
         true,
         true,
         {},
         {"one", ":break", "three"}},
        {"utf16 keeps blanks, drops first NUL",
         utf16(QString("a\t \rb") + QChar(0) + "c", true),
         true,
         true,
         {},
         {"a\t ", "bc"}},
        {"utf16 surrogate pairs keep the line ends",
         utf16(pair + "x\r" + pair + "\r", true),
         true,
         true,
         {},
         {pair + "x", pair}},
        {"utf16 only a mark", QByteArray("\xFF\xFE", 2), true, true, {}, {""}},
        {"utf16 odd byte at the end", utf16("ab", true) + 'c', true, true, {}, {"ab\uFFFD"}},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlaylistInputStream s;
        ASSERT_TRUE(s.openBytes(c.bytes, "list"));
        // The encoding, the layout and the header are settled by opening, before a line is read.
        // The lines are compared last because reading uses up the stream.
        EXPECT_EQ(s.UTF16(), c.utf16);
        EXPECT_EQ(s.tabbedFormat(), c.tabbed);
        EXPECT_EQ(s.header(), c.header);
        EXPECT_EQ(allLines(s), c.lines);
    }
}

// Columns count from 1, and the second argument is the answer when the header lacks the name. Here
// "name" stands in column 1 and "Name" in column 4, so 4 is returned, while UniqueID is absent and
// gives back its default of 25.
TEST(PlaylistFileReadTest, HeaderColumnsIgnoreCaseAndTheLaterNameCounts) {
    PlaylistInputStream s;
    ASSERT_TRUE(s.openBytes("name\tARTIST\tLocation\tName\n", "list"));
    EXPECT_EQ(s.column("Name", 1), 4);
    EXPECT_EQ(s.column("artist", 2), 2);
    EXPECT_EQ(s.column("UniqueID", 25), 25);
    s.close();
    EXPECT_EQ(s.column("Location", 24), 3);  // still readable after the close
}

// Bytes that are not valid UTF-8 are decoded by the kind of list: the plain name "Old List" gives
// Mac Roman, the M3U names give Windows-1252. One stream serves all the cases, so each open must
// replace the encoding and the lines of the one before.
TEST(PlaylistFileReadTest, EightBitFilesDecodeByKind) {
    // 0x8E is "é" in Mac Roman and "Ž" in Windows-1252; 0xE9 is "é" in Windows-1252.
    PlaylistInputStream s;
    ASSERT_TRUE(s.openBytes("Caf\x8E Song\n", "Old List"));
    EXPECT_EQ(s.encoding(), PlaylistTextEncoding::MacRoman);
    EXPECT_EQ(s.readLine(), QString::fromUtf8("Caf\xC3\xA9 Song"));
    // The m3u8 ending does not force UTF-8. The byte 0xE9 would have to start a longer sequence
    // there, but a space follows it, so the file falls back to Windows-1252.
    ASSERT_TRUE(s.openBytes("#EXTM3U\n#EXTINF:1,Beyonc\xE9 - Halo\n/m/h.mp3\n", "x.m3u8"));
    EXPECT_EQ(s.encoding(), PlaylistTextEncoding::Windows1252);
    ASSERT_TRUE(s.openBytes("/m/Caf\xE9.mp3\n", "list.m3u"));
    EXPECT_EQ(s.encoding(), PlaylistTextEncoding::Windows1252);
    EXPECT_EQ(s.readLine(), QString::fromUtf8("/m/Caf\xC3\xA9.mp3"));
    ASSERT_TRUE(s.openBytes("Caf\xC3\xA9\n", "list.m3u"));  // valid UTF-8 stays UTF-8
    EXPECT_EQ(s.encoding(), PlaylistTextEncoding::Utf8);
}

// A list in another format must fail to open, with an error that names both the format and the
// playlist, and must not come out as a list of odd titles. The XSPF case starts with a plain XML
// declaration, so its first line alone cannot tell the format.
TEST(PlaylistFileReadTest, OtherPlaylistFormatsAreRefused) {
    const std::pair<QByteArray, const char*> cases[] = {
        {"[playlist]\nFile1=http://a/b\nNumberOfEntries=1\n", "PLS"},
        {"<?xml version=\"1.0\"?>\n<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">",
         "XSPF"},
        {"<asx version=\"3.0\">\n", "ASX"},
        {"<?wpl version=\"1.0\"?>\n", "WPL"},
    };
    for (const auto& [bytes, kind] : cases) {
        SCOPED_TRACE(kind);
        PlaylistInputStream s;
        EXPECT_FALSE(s.openBytes(bytes, "Show"));
        EXPECT_TRUE(s.errorText().contains(QLatin1String(kind))) << s.errorText().toStdString();
        EXPECT_TRUE(s.errorText().contains(QString::fromUtf8("\xE2\x80\x9CShow\xE2\x80\x9D")));
        // The reader built on the stream must pass the refusal on: opened is false and there are
        // no items, so a caller can tell a refused file from an empty playlist.
        const PlaylistFileContents read = readPlaylistBytes(bytes, "/tmp/Show");
        EXPECT_FALSE(read.opened);
        EXPECT_TRUE(read.items.empty());
    }
}

TEST(PlaylistFileReadTest, UnreadableFileSaysSo) {
    QTemporaryDir dir;
    const PlaylistFileContents read = readPlaylistFile(dir.filePath("Missing Show"));
    EXPECT_FALSE(read.opened);
    // The message is compared letter for letter, typographic quotes included, so a change to its
    // wording has to be made here too. The name in it is the file's own, without its folder.
    EXPECT_EQ(read.error, QString::fromUtf8("The Playlist \xE2\x80\x9CMissing Show\xE2\x80\x9D "
                                            "can\xE2\x80\x99t be opened becuase of a read error "
                                            "(check permissions)."));
    EXPECT_FALSE(readPlaylistFile(dir.path()).opened);  // a folder is no playlist

    // A file far larger than any playlist is refused before it is read into memory (the
    // file is sparse: it takes no room on the disk).
    QFile huge(dir.filePath("Huge"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size that must be refused. Resizing sets the length
    // without writing the content.
    ASSERT_TRUE(huge.resize(PlaylistInputStream::kMaxFileBytes + 1));
    huge.close();
    PlaylistInputStream stream;
    EXPECT_FALSE(stream.open(huge.fileName()));
    EXPECT_EQ(stream.errorText(), QString::fromUtf8("The Playlist \xE2\x80\x9CHuge\xE2\x80\x9D "
                                                    "is too large to be a playlist."));
}

// Expected items are matched by position, and an empty string means the field must really be
// empty, not that it goes unchecked.
struct ItemCase {
    const char* name;
    QByteArray bytes;
    // title, artist, path, unique ID of each item
    std::vector<std::array<QString, 4>> items;
};

// Each input is read as "/lists/Show", so relative paths must come out below /lists. The name has
// no extension, so the M3U forms among the cases have to be known from their lines and not from
// the file's name.
TEST(PlaylistFileReadTest, LinesToItems) {
    // Builds a line of exactly 25 columns. Title and artist fill columns 1 and 2, the loop's 21
    // tabs lead to column 23, and one more tab puts the path in column 24 and the unique ID in
    // column 25.
    QString full = "#Hash Title\tBand";
    for (int i = 3; i <= 23; ++i) full += '\t';
    full += "\t/m/h.mp3\t777";
    // A lone ":", a "#comment" and the single letter "x" give no item. A slash alone does not
    // settle what a line is: "Title/Artist" splits into title and artist, but "Album/x.mp3" is a
    // path. A compact line has only its unique ID, which then serves as the title too. The cut-off
    // line keeps 20 characters, "Hash Title", a tab, "Band" and five tabs, enough for title and
    // artist but not for the path.
    const ItemCase cases[] = {
        {"directives, short lines, comments",
         ":break\n:\n:break\textra\n#comment\nx\n:marker Top of hour\n",
         {{":break", "", "", ""},
          {":break\textra", "", "", ""},
          {":marker Top of hour", "", "", ""}}},
        {"full 25-column line starting with #",
         ("Name\tArtist\n" + full + "\n").toUtf8(),
         {{"#Hash Title", "Band", "/m/h.mp3", "777"}}},
        {"compact unique-ID form",
         "UniqueID\t\n3640000001\t\n3640000002\t\n",
         {{"3640000001", "", "", "3640000001"}, {"3640000002", "", "", "3640000002"}}},
        {"header Name and Artist only: location from column 24",
         ("Name\tArtist\n" + full.mid(1) + "\n").toUtf8(),
         {{"Hash Title", "Band", "/m/h.mp3", "777"}}},
        {"EXTINF as Artist - Title, commas kept, URL note dropped",
         "#EXTM3U\n#EXTINF:-1 tvg-name=\"a,b\",Miles Davis - So What, Take 2\n"
         "http://radio.example/live [128k]\n",
         {{"So What, Take 2", "Miles Davis", "http://radio.example/live", ""}}},
        {"URL without EXTINF is its own title",
         "icy://stream.example:8000/x\n",
         {{"icy://stream.example:8000/x", "", "icy://stream.example:8000/x", ""}}},
        {"file URL keeps the URL, titled by its file",
         "file:///music/A%20B/c%20d.mp3\n",
         {{"c d.mp3", "", "file:///music/A%20B/c%20d.mp3", ""}}},
        {"absolute path with EXTINF",
         "#EXTINF:200,Band - Tune\n/music/x/tune.mp3\n",
         {{"Tune", "Band", "/music/x/tune.mp3", ""}}},
        {"relative and backslash paths resolve against the folder",
         "Album/x.mp3\nArtist\\Album\\y.flac\nC:\\Music\\z.mp3\n",
         {{"x.mp3", "", "/lists/Album/x.mp3", ""},
          {"y.flac", "", "/lists/Artist/Album/y.flac", ""},
          {"z.mp3", "", "C:/Music/z.mp3", ""}}},
        {"HFS colon path",
         "Macintosh HD:Music:a.mp3\n",
         {{"a.mp3", "", "Macintosh HD:Music:a.mp3", ""}}},
        {"title / artist in the plain layout",
         "Blue Moon / Ella\nTitle/Artist\n",
         {{"Blue Moon", "Ella", "", ""}, {"Title", "Artist", "", ""}}},
        {"file cut off in the middle of a track line",
         ("Name\tArtist\n" + full.mid(1).left(20) + "").toUtf8(),
         {{"Hash Title", "Band", "", ""}}},
        {"damaged bytes read as Mac Roman, lines kept",
         "ok\n\xFF\xFE\xC3\n:break\n",
         {{"ok", "", "", ""},
          {QString::fromUtf8("\xCB\x87\xCB\x9B\xE2\x88\x9A"), "", "", ""},
          {":break", "", "", ""}}},
        {"title / artist in the tabbed layout is all title",
         "a\tb\nBlue Moon / Ella\n",
         {{"a", "b", "", ""}, {"Blue Moon / Ella", "", "", ""}}},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PlaylistFileContents read = readPlaylistBytes(c.bytes, "/lists/Show");
        ASSERT_TRUE(read.opened);
        // This must stop the test on a wrong count, because the loop below indexes both lists by
        // the same number.
        ASSERT_EQ(read.items.size(), c.items.size());
        for (size_t i = 0; i < c.items.size(); ++i) {
            const zuMetadataItem& it = read.items[i];
            EXPECT_EQ(it.title, c.items[i][0]) << i;
            EXPECT_EQ(it.artist, c.items[i][1]) << i;
            EXPECT_EQ(it.path, c.items[i][2]) << i;
            EXPECT_EQ(it.uniqueID, c.items[i][3]) << i;
        }
    }
}

// A line longer than any entry names neither a track nor a directive, and its whole text
// goes nowhere: its entry is an unreadable line with the start of it.
TEST(PlaylistFileReadTest, OverlongLinesAreUnreadableEntries) {
    // The tab and "Artist" add 7 characters to the million, which gives the 1000007 in the
    // message. In the same way ":marker " adds 8 to 2000 for 2008.
    const QByteArray title(1000000, 'x');
    const QByteArray marker = ":marker " + QByteArray(2000, 'm');
    // A line of exactly kMaxLineChars is still an ordinary entry, so the limit itself is allowed
    // and only longer lines are unreadable.
    const QByteArray longest(PlaylistLineRules::kMaxLineChars, 'k');
    const QByteArray bytes = title + "\tArtist\n" + marker + "\n#EXTINF:1," + title +
                             "\n/m/a/tune.mp3\n#" + title + "\n" + longest + "\n";
    const PlaylistFileContents read = readPlaylistBytes(bytes, "/lists/Show");
    ASSERT_TRUE(read.opened);
    // Six lines make four entries: the #EXTINF line belongs to the path after it, and the long
    // comment gives none.
    ASSERT_EQ(read.items.size(), 4u);
    EXPECT_TRUE(read.items[0].title.startsWith("Unreadable line of 1000007 characters: xxx"));
    // The entry carries only the start of the line, so a million characters never reach whatever
    // shows or stores the title.
    EXPECT_LT(read.items[0].title.size(), 200);
    // An overlong line is not split at its tabs, so "Artist" must not turn up in the artist field.
    EXPECT_TRUE(read.items[0].artist.isEmpty());
    // A directive's argument is a name or a label: a long one is no directive.
    EXPECT_TRUE(read.items[1].title.startsWith("Unreadable line of 2008 characters: :marker"));
    EXPECT_FALSE(isDirectiveItem(read.items[1]));
    // The path after an overlong display text keeps its own name; a long comment is skipped.
    EXPECT_EQ(read.items[2].title, "tune.mp3");
    EXPECT_EQ(read.items[2].path, "/m/a/tune.mp3");
    EXPECT_EQ(read.items[3].title.size(), PlaylistLineRules::kMaxLineChars);
}

// Every chunk count cuts the lines somewhere else: CR LF pairs, UTF-16 code units, an
// "#EXTINF:" line just before a cut, the header, files without a last line end, and a
// byte-order mark's character starting a line (a character there, not a mark).
TEST(PlaylistFileReadTest, ChunksReadAsTheWholeFile) {
    // Flattens the items to strings, so that two readings can be compared in one step and a
    // failure prints the texts that differ.
    const auto key = [](const std::vector<zuMetadataItem>& items) {
        QStringList texts;
        for (const zuMetadataItem& i : items) texts << i.title + '|' + i.artist + '|' + i.path;
        return texts;
    };
    // The last input has an unpaired high surrogate right before a line end. That line end must
    // still count, and a cut beside it must give the same items as the whole reading.
    const QByteArray cases[] = {
        "#EXTM3U\r\n#EXTINF:1,A - One\r\n/m/a/1.mp3\r\n#EXTINF:2,B - Two\r\n/m/b/2.mp3\r\nx / y",
        "Name\tArtist\tLocation\nt1\ta1\t/p/1\n\n\rt2\ta2\t/p/2\r\rt3\ta3\n:break\n",
        utf16("Name\tArtist\tLocation\r\nt1\ta1\t/p/1\r\n\r\nt2\ta2\t/p/2\rt3", true),
        utf16("#EXTINF:1,A - One\n/m/a/1.mp3\r\n#EXTINF:2,B - Two\r/m/b/2.mp3", false),
        "ok\n\xFF\xFE\xC3\n:break\n#EXTINF:3,C - Three\n/m/c/3.mp3\n",
        "\n\na / b\n\xEF\xBB\xBF"
        "c / d\n\xEF\xBB\xBF\n\xEF\xBB\xBF:break\n",
        "Name\tArtist\n\xEF\xBB\xBFt\ta\n\xEF\xBB\xBFu\tb\n",
        utf16(QString("Name\tArtist\n") + QChar(0xFEFF) + "t\ta\n" + QChar(0xD800) + "\nu\tb",
              true),
    };
    for (const QByteArray& bytes : cases) {
        // The bytes hold line breaks, NULs and broken sequences, so the trace shows them in
        // hexadecimal.
        SCOPED_TRACE(bytes.toHex().toStdString());
        const QStringList whole = key(readPlaylistBytes(bytes, "/lists/Show.m3u").items);
        // Two empty lists would compare equal, and the rest of the loop would then prove nothing.
        ASSERT_FALSE(whole.isEmpty());
        // Asking for anything from two chunks up to as many as there are bytes moves the cuts
        // through the whole text, including the middle of a CR LF pair or of a UTF-16 unit.
        for (int wanted = 2; wanted <= bytes.size(); ++wanted) {
            PlaylistFileChunks file;
            ASSERT_TRUE(file.openBytes(bytes, "/lists/Show.m3u"));
            // The number of chunks made can differ from the number wanted, so the loop below runs
            // to the returned count.
            const int chunks = file.cut(wanted, 1);
            std::vector<zuMetadataItem> items;
            // The chunks' items are joined in file order with nothing removed or merged
            // afterwards. A line read by two neighbouring chunks, or by neither, therefore shows
            // up as a difference.
            for (int p = 0; p < chunks; ++p) {
                for (zuMetadataItem& i : file.readChunk(p)) items.push_back(std::move(i));
            }
            // Stops at the first count that differs, since a wrong cut would probably repeat the
            // failure for many more counts.
            ASSERT_EQ(key(items), whole) << wanted << " chunks";
        }
    }
}

// The word is matched without regard to case, and ":looped" still counts as Loop. The argument
// ends at a tab, so ":CAT Jazz\tignored" gives "Jazz". An unknown word is still a directive, of
// kind Other, with its argument left empty.
TEST(PlaylistFileReadTest, Directives) {
    using K = PlaylistDirective::Kind;
    const std::tuple<const char*, K, const char*> cases[] = {
        {":cat Oldies", K::Category, "Oldies"},
        {":CAT Jazz\tignored", K::Category, "Jazz"},
        {":load Evening/Show", K::Load, "Evening/Show"},
        {":loop", K::Loop, ""},
        {":looped", K::Loop, ""},
        {":cueoffset 12", K::CueOffset, "12"},
        {":filename Morning", K::FileName, "Morning"},
        {":break", K::Break, ""},
        {":marker News at 6", K::Marker, "News at 6"},
        {":whatever", K::Other, ""},
    };
    for (const auto& [text, kind, argument] : cases) {
        SCOPED_TRACE(text);
        const auto d = readDirective(QString::fromUtf8(text));
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->kind, kind);
        EXPECT_EQ(d->argument, QString::fromUtf8(argument));
    }
    // A colon with no word after it is no directive at all, which differs from an unknown word.
    EXPECT_FALSE(readDirective(":").has_value());
    // The argument stays text until it is used. The leading whole number counts, so "12.9" gives
    // 12 and "7 rows" gives 7, while a negative number or plain words give 0 and not an error.
    EXPECT_EQ(cueOffsetRows("12.9"), 12);
    EXPECT_EQ(cueOffsetRows("-4"), 0);
    EXPECT_EQ(cueOffsetRows("many"), 0);
    EXPECT_EQ(cueOffsetRows("7 rows"), 7);
    zuMetadataItem item;
    item.title = ":break";
    EXPECT_TRUE(isDirectiveItem(item));
    // A unique ID marks the item as a track, so a song really titled ":break" is not mistaken for
    // a directive.
    item.uniqueID = "1";
    EXPECT_FALSE(isDirectiveItem(item));
}

// The text is split at the first " - " only, so later dashes stay in the title. The same two
// strings go through all three calls, which shows that each call clears what it does not find: the
// second must empty the "Artist" left by the first, and the third must empty the title.
TEST(PlaylistFileReadTest, ExtinfDisplayText) {
    QString title, artist;
    PlaylistLineRules::readExtinf("#EXTINF:123,Artist - Title - Remix", title, artist);
    EXPECT_EQ(artist, "Artist");
    EXPECT_EQ(title, "Title - Remix");
    PlaylistLineRules::readExtinf("#EXTINF:123,Just A Title", title, artist);
    EXPECT_EQ(title, "Just A Title");
    EXPECT_TRUE(artist.isEmpty());
    PlaylistLineRules::readExtinf("#EXTINF:123", title, artist);
    EXPECT_TRUE(title.isEmpty());
}

}  // namespace

namespace {

// An M3U playlist saved by MPD (tests/fixtures/playlists/make_mpd_playlists.sh): paths
// relative to the folder that holds the playlist, a non-ASCII folder, a comma in a file
// name, and a stream address.
TEST(PlaylistFileReadTest, PlaylistSavedByMpd) {
    // The playlist lies in the music folder itself, so its relative paths resolve against this
    // same folder. The fixture folder comes from a macro set by the build.
    const QString music = QStringLiteral(KELVARA_FIXTURES_DIR "/playlists/music");
    const PlaylistFileContents read = readPlaylistFile(music + "/MPD Show.m3u");
    ASSERT_TRUE(read.opened) << read.error.toStdString();
    ASSERT_EQ(read.items.size(), 3u);
    EXPECT_EQ(read.items[0].title, "01 First Song.mp3");
    EXPECT_EQ(read.items[0].path, music + "/Band/Album/01 First Song.mp3");
    // The literal is broken after \xAF because the "c" of "code" is a hexadecimal digit and would
    // otherwise be read as part of the escape.
    EXPECT_EQ(read.items[1].path, music + QString::fromUtf8("/\xC3\x9Cn\xC3\xAF"
                                                            "code Artist/02 "
                                                            "Second, Song.mp3"));
    // The decoded names must also match real files, which a wrongly decoded folder name or a path
    // cut at the comma would not. The third entry is a stream, so the loop leaves it out.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(QFile::exists(read.items[i].path)) << i;
    // An address must come through as it stands and not be joined to the playlist's folder as a
    // relative path.
    EXPECT_EQ(read.items[2].path, "http://127.0.0.1:8000/live");
}

}  // namespace

namespace {

// A bare file name (mpd writes one for a file beside the playlist) is that file when it is
// there; a one-word line naming nothing there stays a title.
TEST(PlaylistFileReadTest, ABareFileNameBesideThePlaylistIsThatFile) {
    QTemporaryDir dir;
    // Only this song is created. The two lines of the list have the same form, so what is on the
    // disk is all that tells them apart.
    QFile song(dir.filePath("03 Third.mp3"));
    ASSERT_TRUE(song.open(QIODevice::WriteOnly));
    song.write("audio");
    song.close();
    QFile list(dir.filePath("Show.m3u"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("03 Third.mp3\nnot-here.mp3\n");
    // Closing writes out the buffered text, without which the reader could find an empty file.
    list.close();
    const PlaylistFileContents read = readPlaylistFile(dir.filePath("Show.m3u"));
    ASSERT_TRUE(read.opened);
    ASSERT_EQ(read.items.size(), 2u);
    EXPECT_EQ(read.items[0].path, dir.filePath("03 Third.mp3"));
    EXPECT_EQ(read.items[0].title, "03 Third.mp3");
    // A name that matches no file gets no path, so the entry can still be looked up by its title
    // instead of pointing at a file that is not there.
    EXPECT_TRUE(read.items[1].path.isEmpty());
    EXPECT_EQ(read.items[1].title, "not-here.mp3");
}

}  // namespace

// The schedule file: the lines written for each kind of row and for the end-of-schedule
// choice, the round trip through the playlist line reader, the files of other writers and
// encodings, the ":load" forms, damaged and unreadable files, and whole-file saves.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/encodedecode_typecodes.h"
#include "library/playlistfile/PlaylistFileReader.h"
#include "library/schedule/ScheduleFile.h"

namespace {

const QByteArray kHeader =
    "Name\tArtist\tComposer\tAlbum\tGenre\tSize\tTime\tDisc Number\tDisc "
    "Count\tTrack Number\tTrack Count\tYear\tDate Modified\tDate "
    "Added\tBit Rate\tSample Rate\tVolume Adjustment\tKind\tEqualizer\t"
    "Comments\tPlays\tLast Played\tMy Rating\tLocation\tUniqueID";

QString trackLine(const QString& title, const QString& artist) {
    QStringList fields(25);
    fields[0] = title;
    fields[1] = artist;
    fields[23] = QStringLiteral("/music/%1.mp3").arg(title);
    fields[24] = QStringLiteral("UID-%1").arg(title);
    return fields.join(u'\t');
}

class ScheduleFileTest : public ::testing::Test {
  protected:
    void SetUp() override { touch("Evening Show"); }
    void touch(const QString& name) {
        QFile f(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ScheduleFileContents readText(const QByteArray& bytes, const QString& name = "Morning") {
        return ScheduleFile::readBytes(bytes, name, folder.path());
    }
    QTemporaryDir folder;
};

TEST_F(ScheduleFileTest, WritesEachKindOfRowAndTheLoop) {
    const ScheduleRows rows = {
        ScheduleRow::category(QStringLiteral("Current Hits"), QStringLiteral("1:10")),
        ScheduleRow::track(QStringLiteral("Song / Band"), trackLine("Song", "Band")),
        ScheduleRow::literal(QStringLiteral(":BREAK")),
        ScheduleRow::literal(QStringLiteral("http://radio.example/live")),
    };
    const QByteArray bytes = ScheduleFile::bytes(kHeader, rows, {true, false, {}});
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 7);  // the last is the empty text after the final LF
    EXPECT_EQ(lines[0], kHeader);
    EXPECT_EQ(lines[1], ":cat Current Hits");
    EXPECT_EQ(lines[2], trackLine("Song", "Band").toUtf8());
    EXPECT_EQ(lines[3], ":BREAK");
    EXPECT_EQ(lines[4], "http://radio.example/live");
    EXPECT_EQ(lines[5], ":load");
    EXPECT_TRUE(lines[6].isEmpty());
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));

    // Both boxes ticked write both lines, the playlist first; neither writes none.
    EXPECT_TRUE(ScheduleFile::bytes(kHeader, {}, {true, true, "Evening Show"})
                    .endsWith(":load Evening Show\n:load\n"));
    EXPECT_EQ(ScheduleFile::bytes(kHeader, {}, {}), kHeader + '\n');
}

TEST_F(ScheduleFileTest, LineBreaksAndTabsNeverSplitARow) {
    const ScheduleRows rows = {
        ScheduleRow::category(QStringLiteral("Pop\r\nRock")),
        ScheduleRow::literal(QStringLiteral("http://radio.example/\tlive\n")),
        ScheduleRow::track(QStringLiteral("x"), trackLine("Two\nLines", "Band")),
    };
    const QByteArray bytes = ScheduleFile::bytes(kHeader, rows, {false, true, "Evening\nShow"});
    EXPECT_EQ(bytes.count('\n'), 5);
    const ScheduleFileContents read = readText(bytes);
    ASSERT_EQ(read.rows.size(), 3u);
    EXPECT_EQ(read.rows[0].text, "Pop  Rock");
    EXPECT_EQ(read.rows[1].line, "http://radio.example/ live");  // trailing blank dropped
    EXPECT_EQ(read.rows[2].line.split(u'\t').size(), 25);
}

TEST_F(ScheduleFileTest, RoundTripGivesTheSameLines) {
    const ScheduleRows rows = {
        ScheduleRow::category(QString::fromUtf8("Caf\xC3\xA9 Classics")),
        ScheduleRow::track(QStringLiteral("x"), trackLine(QString::fromUtf8("Z\xC3\xBCrich"), "")),
        ScheduleRow::literal(QStringLiteral(":marker Top of the hour")),
        ScheduleRow::literal(QStringLiteral(":BREAK")),
    };
    for (const ScheduleEnding& ending :
         {ScheduleEnding{true, false, {}}, ScheduleEnding{false, true, "Evening Show"},
          ScheduleEnding{}}) {
        const QByteArray bytes = ScheduleFile::bytes(kHeader, rows, ending);
        const ScheduleFileContents read = readText(bytes);
        ASSERT_TRUE(read.opened);
        EXPECT_EQ(ScheduleFile::bytes(kHeader, read.rows, read.ending), bytes);
        EXPECT_EQ(read.ending.loop, ending.loop);
        EXPECT_EQ(read.ending.autoload, ending.autoload);
    }
    const ScheduleFileContents read = readText(ScheduleFile::bytes(kHeader, rows, {}));
    ASSERT_EQ(read.rows.size(), 4u);
    EXPECT_EQ(read.rows[0].kind(), ScheduleRow::Kind::Category);
    EXPECT_EQ(read.rows[0].text, QString::fromUtf8("Caf\xC3\xA9 Classics"));
    EXPECT_EQ(read.rows[1].kind(), ScheduleRow::Kind::Track);
    EXPECT_EQ(read.rows[1].text, QString::fromUtf8("Z\xC3\xBCrich / "));  // no artist
    EXPECT_EQ(read.rows[2].kind(), ScheduleRow::Kind::Literal);
    EXPECT_EQ(read.rows[3].text, ":BREAK");

    // The playlist reader takes the same file as a playlist of the same entries.
    const PlaylistFileContents asPlaylist =
        readPlaylistBytes(ScheduleFile::bytes(kHeader, rows, {true, false, {}}), "/p/Morning");
    ASSERT_EQ(asPlaylist.items.size(), 5u);
    EXPECT_EQ(asPlaylist.items[0].title, QString::fromUtf8(":cat Caf\xC3\xA9 Classics"));
    EXPECT_EQ(asPlaylist.items[1].uniqueID, QString::fromUtf8("UID-Z\xC3\xBCrich"));
    EXPECT_EQ(asPlaylist.items[4].title, ":load");
}

TEST_F(ScheduleFileTest, LoadLines) {
    struct Case {
        const char* line;
        bool loop, autoload;
        const char* playlist;
    };
    const Case cases[] = {
        {":load", true, false, ""},
        {":load   ", true, false, ""},
        {":load Morning", true, false, ""},          // the schedule's own name
        {":load Gone Away", true, false, ""},        // no such playlist
        {":load ../Evening Show", true, false, ""},  // would leave the folder
        {":loop", true, false, ""},
        {":LOOP whatever", true, false, ""},
        {":load Evening Show", false, true, "Evening Show"},
        {":LOAD evening show", false, true, "evening show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ScheduleFileContents read = readText(kHeader + '\n' + c.line + '\n');
        EXPECT_TRUE(read.rows.empty());
        EXPECT_EQ(read.ending.loop, c.loop);
        EXPECT_EQ(read.ending.autoload, c.autoload);
        EXPECT_EQ(read.ending.autoloadPlaylist, QString::fromUtf8(c.playlist));
    }
    // A file holding the header alone: no rows, and no loop.
    const ScheduleFileContents empty = readText(kHeader + '\n');
    EXPECT_TRUE(empty.opened);
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_FALSE(empty.ending.loop);
}

TEST_F(ScheduleFileTest, CategoryAndOtherLines) {
    const ScheduleFileContents read = readText(kHeader +
                                               "\n:cat\n:catX\n:CAT Jazz\n:cat Oldies   \n:\n\n"
                                               ":break now\n:cueoffset 3\n");
    ASSERT_EQ(read.rows.size(), 6u);
    EXPECT_EQ(read.rows[0].text, "");  // ":cat" alone: an empty name
    EXPECT_EQ(read.rows[1].text, "");
    EXPECT_EQ(read.rows[2].text, "Jazz");
    EXPECT_EQ(read.rows[3].text, "Oldies");  // trailing blanks lost by the line reader
    for (int i = 0; i < 4; ++i) EXPECT_EQ(read.rows[i].kind(), ScheduleRow::Kind::Category);
    EXPECT_EQ(read.rows[4].text, ":break now");
    EXPECT_EQ(read.rows[4].kind(), ScheduleRow::Kind::Literal);
    EXPECT_EQ(read.rows[5].text, ":cueoffset 3");
}

TEST_F(ScheduleFileTest, FilesOfOtherWritersAndEncodings) {
    // No header and no TAB: not tabbed, so a track row shows its whole line.
    ScheduleFileContents read = readText("/music/a.mp3\n:cat Pop\n");
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0].text, "/music/a.mp3");
    EXPECT_EQ(read.rows[0].line, "/music/a.mp3");

    // A first line with TABs but no header words is tabbed and becomes a row.
    read = readText("Song\tBand\t/music/s.mp3\nhttp://radio.example/live\n");
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0].text, "Song / Band");
    EXPECT_EQ(read.rows[1].text, "http://radio.example/live / ");
    EXPECT_EQ(read.rows[1].line, "http://radio.example/live");

    // UTF-16 with a mark, CR line ends: tabbed, and written back as UTF-8.
    const QString text = QString::fromUtf8(kHeader) + u'\r' + trackLine("Caf\u00E9", "B") +
                         QStringLiteral("\r:cat Pop\r:load\r");
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    read = readText(utf16);
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0].text, QString::fromUtf8("Caf\xC3\xA9 / B"));
    EXPECT_TRUE(read.ending.loop);
    EXPECT_TRUE(ScheduleFile::bytes(kHeader, read.rows, read.ending)
                    .contains(trackLine("Caf\u00E9", "B").toUtf8()));

    // An 8-bit file that is not UTF-8 is read as Mac Roman.
    read = readText(kHeader + "\n:cat Caf\x8E\n");
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].text, QString::fromUtf8("Caf\xC3\xA9"));
}

TEST_F(ScheduleFileTest, DamagedAndUnreadableFiles) {
    // Bytes that are no text at all still give rows, never a failure.
    QByteArray junk(4096, '\0');
    for (int i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 131) % 256);
    EXPECT_TRUE(readText(junk).opened);
    // A file cut in the middle of a line keeps what was whole.
    const ScheduleFileContents cut = readText(kHeader + "\n:cat Pop\n:cat Ro");
    ASSERT_EQ(cut.rows.size(), 2u);
    EXPECT_EQ(cut.rows[1].text, "Ro");

    const ScheduleFileContents missing =
        ScheduleFile::read(QDir(folder.path()).filePath("None"), folder.path());
    EXPECT_FALSE(missing.opened);
    EXPECT_EQ(missing.error, QString::fromUtf8("The Playlist \xE2\x80\x9CNone\xE2\x80\x9D "
                                               "can\xE2\x80\x99t be opened becuase of a read "
                                               "error (check permissions)."));
    // Another playlist format is refused with the reader's message.
    EXPECT_FALSE(readText("<?xml version=\"1.0\"?>\n<playlist></playlist>\n", "a.xspf").opened);
}

TEST_F(ScheduleFileTest, SavesReplaceTheFileWhole) {
    const QString path = QDir(folder.path()).filePath("Morning");
    const QByteArray first = ScheduleFile::bytes(kHeader, {ScheduleRow::category("Pop")}, {});
    ASSERT_TRUE(ScheduleFile::save(path, first).ok());
    EXPECT_EQ(encodedecode::MacType(QFileInfo(path)) + encodedecode::MacCreator(QFileInfo(path)),
              QStringLiteral("TEXTttxt"));
    EXPECT_EQ(QFile::permissions(path) & QFileDevice::Permissions(0x7077),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                  QFileDevice::ReadOther);
    const ScheduleFileContents read = ScheduleFile::read(path, folder.path());
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].text, "Pop");

    // The reader says when the file is open and after every 100th line.
    QByteArray longer = kHeader + "\n";
    for (int i = 0; i < 250; ++i) longer += ":BREAK\n";
    ASSERT_TRUE(ScheduleFile::save(path, longer).ok());
    QStringList calls;
    ScheduleFile::ReadPace pace;
    pace.opened = [&] { calls << "opened"; };
    pace.everyHundredLines = [&] { calls << "tick"; };
    EXPECT_EQ(ScheduleFile::read(path, folder.path(), pace).rows.size(), 250u);
    EXPECT_EQ(calls, (QStringList{"opened", "tick", "tick"}));

    // A folder that cannot take the file leaves nothing behind and says so.
    const PlaylistSaveResult refused =
        ScheduleFile::save(QDir(folder.path()).filePath("no/such/folder/x"), first);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath("no")));
}

}  // namespace

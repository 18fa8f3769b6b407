// Writing playlists: the own file read back by the reader (every column, breaks, markers
// skipped), the CSV export's fields, quoting and timecodes, whole-file replacement and the
// names of playlist files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include "library/playlistfile/PlaylistFileReader.h"
#include "library/playlistfile/PlaylistFileWriter.h"
#include "library/playlistfile/PlaylistNames.h"
#include "library/zuDb.h"
#include "support/CsvRecords.h"

namespace {

using PlaylistFileWriter::Index;

// A database whose track() adds a record with the fields the writers need and a newly generated
// unique ID, and returns its index for use in a playlist's rows. Tests add further fields, such as
// notes or composer, afterwards.
class PlaylistWriteDb : public zuDb {
  public:
    using zuDb::rec;
    Index track(const QString& title, const QString& artist, const QString& path,
                const QString& segue) {
        const Index r = newRecord();
        // The parameters hide the methods of the same name, so title and artist need this-> to be
        // called.
        this->title(r, 0, title);
        this->artist(r, 0, artist);
        filepath(r, 0, path);
        segueTime(r, 0, segue);
        UniqueID(r, 0, generateNewUniqueID());
        return r;
    }
};

TEST(PlaylistFileWriteTest, OwnFileRoundTrip) {
    PlaylistWriteDb db;
    const Index a = db.track(QString::fromUtf8("Caf\xC3\xA9 \xF0\x9F\x8E\xB5"), "Band",
                             "/music/a.mp3", "03:20.50");
    const Index b = db.track("#Hash, \"quoted\"", "Other", "http://radio.example/live", "01:00.00");
    db.composer(a, 0, "Comp");
    db.album(a, 0, "Album");
    db.year(a, 0, "1999");
    // Rows above 0 are records and the others are not. Of -3, -1 and 0 only one leaves a line, the
    // break, so three rows that are no tracks add a single line to the file.
    const QByteArray bytes = PlaylistFileWriter::ownFileBytes(db, {a, -3, -1, 0, b});
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 5);  // header, a, break, b, and the empty text after the last LF
    EXPECT_TRUE(lines[0].startsWith("Name\tArtist\tComposer"));
    // Empty columns are written too. The full count of 25 keeps each value in its place and marks
    // the line as a track when it is read back.
    EXPECT_EQ(lines[1].split('\t').size(), 25);
    EXPECT_EQ(lines[1].split('\t')[2], "Comp");
    EXPECT_EQ(lines[1].split('\t')[3], "Album");
    EXPECT_EQ(lines[1].split('\t')[11], "1999");
    EXPECT_EQ(lines[2], ":break");
    EXPECT_TRUE(lines[4].isEmpty());

    // Reading the same bytes back checks writer and reader against each other: a column moved in
    // only one of them fails here.
    const PlaylistFileContents read = readPlaylistBytes(bytes, "/lists/Show");
    ASSERT_EQ(read.items.size(), 3u);
    EXPECT_EQ(read.items[0].title, db.title(a, 0));
    EXPECT_EQ(read.items[0].artist, "Band");
    EXPECT_EQ(read.items[0].path, "/music/a.mp3");
    EXPECT_EQ(read.items[0].uniqueID, db.UniqueID(a, 0));
    EXPECT_EQ(read.items[1].title, ":break");
    EXPECT_EQ(read.items[2].title, "#Hash, \"quoted\"");  // 25 fields: a track, not a comment
    EXPECT_EQ(read.items[2].path, "http://radio.example/live");
}

TEST(PlaylistFileWriteTest, CsvExport) {
    PlaylistWriteDb db;
    const Index a = db.track("Intro, Part 1", "Band", "/music/intro.mp3", "03:20.50");
    const Index b = db.track("=HYPERLINK(\"x\")", "@evil", "/music/b.mp3", "01:00.00");
    // Notes are parted at carriage returns. The first part goes to the seventh field and the
    // second to the ninth, and "third" is not exported.
    db.notes(a, 0, "first\rsecond\rthird");
    db.recordID(b, 0, "REC-9");
    // The folder replaces the track's own, so /music/intro.mp3 becomes E:\AV Media\intro.mp3. The
    // station address fills the fields of missing notes, as for b, and the video address stands in
    // for a missing record ID, as for a.
    const CsvExportSettings settings{"E:\\AV Media\\", "https://station.example",
                                     "https://video.example/"};
    // The date in the name "010523" wins over the date passed in, so the rows say 2023 and not
    // 2026.
    const QByteArray csv =
        PlaylistFileWriter::csvBytes(db, {a, -1, -3, b}, settings, "010523", QDate(2026, 1, 2));
    const QList<QByteArray> lines = csv.split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith('\r'));
    EXPECT_EQ(lines[0],
              "0,01/05/2023,00:00:00:00,00:03:20:00,\"Intro, Part 1\",E:\\AV Media\\intro.mp3,"
              "first,https://video.example/,second,,,Band\r");
    EXPECT_EQ(lines[1], ":break\r");
    // The first field is the row's place in the list, so b has 3 although only one track comes
    // before it. It starts at 00:03:20:00, where a ends, as the break takes no time. Text starting
    // with = or @ gets an apostrophe, since a spreadsheet would run it as a formula.
    EXPECT_EQ(lines[2],
              "3,01/05/2023,00:03:20:00,00:01:00:00,\"'=HYPERLINK(\"\"x\"\")\",E:\\AV "
              "Media\\b.mp3,https://station.example,REC-9,https://station.example,,,'@evil\r");
}

// A scheduler reads the export a record a line, as Python's csv module reads it too: a tag's
// line breaks, NUL and escape sequences never split a record or reach a field.
TEST(PlaylistFileWriteTest, CsvRecordsStayOnOneLineWhateverTheTagsHold) {
    // CR LF becomes one space, and so does U+0085. NUL, DEL and whole escape sequences vanish,
    // while a tab stays.
    PlaylistWriteDb db;
    const Index a =
        db.track(QStringLiteral("Line\r\nBreak") + QChar(0) + QStringLiteral("\x1b[2J, here\tnow"),
                 "Band\x7f", "/music/a.mp3", "03:20.50");
    db.notes(a, 0, QStringLiteral("first\x1b[1m\rsecond\u0085half"));
    const QByteArray csv = PlaylistFileWriter::csvBytes(db, {a}, {}, "Show", QDate(2026, 1, 2));
    // The only line feed left is the one that ends the record.
    EXPECT_EQ(csv.count('\n'), 1);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("list.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(csv);
    file.close();
    const CsvRead read = csvRecords(file.fileName());
    if (read.noPython) GTEST_SKIP() << read.why.toStdString();
    ASSERT_TRUE(read.why.isEmpty()) << read.why.toStdString();
    const QJsonArray& records = read.records;
    ASSERT_EQ(records.size(), 1);
    const QJsonArray fields = records[0].toArray();
    ASSERT_EQ(fields.size(), 12);
    EXPECT_EQ(fields[4].toString(), QStringLiteral("Line Break, here\tnow"));
    EXPECT_EQ(fields[6].toString(), QStringLiteral("first"));
    EXPECT_EQ(fields[8].toString(), QStringLiteral("second half"));
    EXPECT_EQ(fields[11].toString(), QStringLiteral("Band"));
}

TEST(PlaylistFileWriteTest, CsvPieces) {
    using namespace PlaylistFileWriter;
    EXPECT_EQ(csvTimecode(0), "00:00:00:00");
    EXPECT_EQ(csvTimecode(125), "00:02:05:00");
    // 3725.9 seconds are 1 hour, 2 minutes and 5 seconds with the fraction dropped. Hours do not
    // wrap at 24: 360000 seconds give 100.
    EXPECT_EQ(csvTimecode(3725.9), "01:02:05:00");
    EXPECT_EQ(csvTimecode(360000), "100:00:00:00");
    EXPECT_EQ(csvScheduleDate("010523"), "01/05/2023");
    // The extension is ignored and the digits are kept as written, without added zeros. A name
    // with no date gives an empty text.
    EXPECT_EQ(csvScheduleDate("1_5_2023.csv"), "1/5/2023");
    EXPECT_EQ(csvScheduleDate("Saturday Mix"), "");
    // A quote, a comma or a line break puts the field in quotes, but a space does not, as "-5 dB"
    // shows.
    EXPECT_EQ(csvField("plain \"quote\""), "\"plain \"\"quote\"\"\"");
    EXPECT_EQ(csvField("-5 dB"), "'-5 dB");
    EXPECT_EQ(csvField("+1"), "'+1");
    EXPECT_EQ(csvField("two\nlines"), "\"two\nlines\"");
    EXPECT_EQ(csvField("ok"), "ok");
}

TEST(PlaylistFileWriteTest, SaveReplacesWholeWithMode0644) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Morning:Drive");
    ASSERT_TRUE(PlaylistFileWriter::saveWhole(path, "old\n").ok());
    // Gives the old file other rights, so the second save has to set 0644 itself and cannot pass
    // by keeping what was there.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner | QFileDevice::WriteGroup);
    ASSERT_TRUE(PlaylistFileWriter::saveWhole(path, "new\n").ok());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "new\n");
    // Qt also reports the rights of the current user, which depend on who runs the test, so those
    // bits are masked out.
    const auto userBits = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    EXPECT_EQ(QFile::permissions(path) & ~userBits,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                  QFileDevice::ReadOther);
    // Hidden files are listed too, so a temporary file left beside the playlist would be seen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Morning:Drive"});

    const auto failed = PlaylistFileWriter::saveWhole(dir.filePath("no/such/folder/x"), "x");
    EXPECT_EQ(failed.failure, PlaylistSaveResult::Failure::CannotCreate);
    EXPECT_FALSE(failed.message.isEmpty());
}

TEST(PlaylistFileWriteTest, PlaylistNames) {
    using namespace PlaylistNames;
    // A slash cannot stand in a file name, so it is stored as a colon and turned back for display.
    EXPECT_EQ(fileNameFor("Morning/Drive"), "Morning:Drive");
    EXPECT_EQ(displayNameFor("Morning:Drive"), "Morning/Drive");
    // Blank names, a leading dot or slash and any ".." part are refused, while a plain slash
    // inside a name is fine.
    for (const char* bad : {"", "  ", ".", "..", ".tempfile", "../etc", "a/../b", "/etc/passwd"}) {
        EXPECT_FALSE(isSafeName(bad)) << bad;
    }
    EXPECT_TRUE(isSafeName("Evening/Show"));

    QTemporaryDir dir;
    QFile f(dir.filePath("Evening:Show"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The answer is the name as it stands on the disk, not as it was asked for.
    EXPECT_EQ(findFile(dir.path(), "evening/show"), dir.filePath("Evening:Show"));
    EXPECT_EQ(findFile(dir.path(), "Evening/Show"), dir.filePath("Evening:Show"));
    EXPECT_EQ(findFile(dir.path(), "../Evening:Show"), "");
    EXPECT_EQ(findFile(dir.path(), "Other"), "");
    // A twin differs in case only, so the exact name is not its own twin and gives an empty text.
    EXPECT_EQ(caseTwin(dir.path(), "EVENING/SHOW"), dir.filePath("Evening:Show"));
    EXPECT_EQ(caseTwin(dir.path(), "Evening/Show"), "");
}

}  // namespace

// The library export file and the import from one: every field the format carries comes back
// (an export of the imported library is the same file), a file read to its end is taken
// whatever its line ends, a file cut off in a row, a native one or one that is no text is
// refused with the library left as it was, and rows short of fields are stored as far as they
// go and named.
#include <gtest/gtest.h>

#include <QColor>

#include "library/zuDb.h"

namespace {

void fill(zuDb& db, zuDb::Index r, int n) {
    const QString s = QString::number(n);
    db.title(r, 0, "Title " + s);
    db.artist(r, 0, "Artist " + s);
    db.artistLast(r, 0, "Last" + s);
    db.album(r, 0, "Album " + s);
    db.categories(r, 0, "Rock/Jazz");
    db.year(r, 0, "19" + QString::number(70 + n % 30));
    db.introTime(r, 0, "00:05.00");
    db.cueinTime(r, 0, "00:01.25");
    db.segueTime(r, 0, "03:10.50");
    db.bpm(r, 0, "120.5");
    db.volumeLevelRaw(r, 0, 200);
    db.filepath(r, 0, "/music/ünï/" + s + " Song.mp3");
    db.mixMemory(r, 1, 0, 7);
    db.fileID(r, 0, 123456789012ULL + n);
    db.pitchOffset(r, 0, "1.5%");
    db.playcount(r, 0, "12");
    db.lastPlay(r, 0, "2024-03-01 10:00:00");
    db.fadeOverride(r, 0, 3);
    db.notes(r, 0, "line one\rline two");
    db.vocalist(r, 0, "F");
    db.endingType(r, 0, "Cold");
    db.relatedArtist(r, 0, "Related");
    db.composer(r, 0, "Composer");
    db.lyricist(r, 0, "Lyricist");
    db.publisher(r, 0, "Publisher");
    db.recordID(r, 0, "ISRC" + s);
    db.highestChart(r, 0, "5");
    db.popularity(r, 0, "4");
    db.energyMood(r, 0, "3");
    db.UniqueID(r, 0, "U" + s);
    db.labelColor(r, 0, QColor(0x12, 0x34, 0x56));
    db.labelColorCustom(r, 0, true);
    db.chapters(r, 0, {"00:01:00.00", "00:02:00.00"});
}

class LibraryExportFile : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int n = 1; n <= 30; ++n) fill(source, source.newRecord(), n);
        source.sortDatabase(-1);
    }
    zuDb source;
};

TEST_F(LibraryExportFile, AnImportedExportExportsTheSameFile) {
    const QHash<QString, zuDb::Index> keys{{"F5", 3}};
    const QByteArray file = source.dbExportText(keys);
    ASSERT_EQ(file.count('\n'), 31);
    EXPECT_EQ(file.left(file.indexOf('\n')).count('\t'), 40);

    zuDb empty;
    QHash<QString, zuDb::Index> hotkeys;
    const zuDb::ImportResult result = empty.dbImportText(file, hotkeys);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(result.tracks, 30);
    EXPECT_EQ(empty.trackCount(), 30);
    EXPECT_EQ(hotkeys.size(), 1);
    const QList<QByteArray> again = empty.dbExportText(hotkeys).split('\n');
    const QList<QByteArray> first = file.split('\n');
    ASSERT_EQ(again.size(), first.size());
    for (int line = 0; line < first.size(); ++line) {
        const QList<QByteArray> a = again[line].split('\t'), b = first[line].split('\t');
        ASSERT_EQ(a.size(), b.size()) << line;
        for (int f = 0; f < b.size(); ++f)
            EXPECT_EQ(a[f].toStdString(), b[f].toStdString())
                << "line " << line << " field " << f + 1;
    }

    // A few fields as the record store reads them.
    const zuDb::Index r = empty.dissort(1, 1);
    EXPECT_EQ(empty.title(r, 0), "Title 1");
    EXPECT_EQ(empty.notes(r, 0), "line one\rline two");
    EXPECT_EQ(empty.fileID(r, 0), 123456789013ULL);
    EXPECT_EQ(empty.chapters(r, 0), QStringList({"00:01:00.00", "00:02:00.00"}));
    EXPECT_TRUE(empty.libraryChanged());
}

TEST_F(LibraryExportFile, ADamagedOrForeignFileIsRefusedAndTheLibraryStays) {
    const QByteArray file = source.dbExportText({});
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"cut off in a row", file.left(file.indexOf('\n', file.size() / 2) + 30)},
        {"cut off in a row of a CR file",
         QByteArray(file).replace('\n', '\r').left(file.indexOf('\n', file.size() / 2) + 30)},
        {"the native database", QByteArray("D**Kelvara Database\n") + file},
        {"no text", QByteArray(file).replace(file.indexOf("Title 3"), 1, QByteArray(1, '\0'))},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        zuDb target;
        const zuDb::Index kept = target.newRecord();
        target.title(kept, 0, "Kept");
        target.libraryChanged(false);
        QHash<QString, zuDb::Index> hotkeys{{"F1", kept}};
        const zuDb::ImportResult result = target.dbImportText(c.bytes, hotkeys);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_FALSE(result.message.isEmpty()) << c.name;
        EXPECT_EQ(target.trackCount(), 1) << c.name;
        EXPECT_EQ(target.title(kept, 0), "Kept") << c.name;
        EXPECT_EQ(hotkeys.value("F1"), kept) << c.name;
        EXPECT_FALSE(target.libraryChanged()) << c.name;
    }
}

// A tag's NUL would make the export a file no import takes as text, and its tab, line break
// and escapes shift columns or reach the spreadsheet: the export has them on one line of
// plain text, the location as the file system spells it, and the import takes the file.
TEST_F(LibraryExportFile, ControlCharactersOfTagsStayOutOfTheExport) {
    const zuDb::Index r = source.dissort(5, 1);
    source.title(r, 0, QStringLiteral("Nul") + QChar(0) + QStringLiteral("Esc\x1b[1m\tTab\nEnd"));
    source.filepath(r, 0, QStringLiteral("/music/esc\x1b.mp3"));
    const QByteArray file = source.dbExportText({});
    ASSERT_EQ(file.count('\n'), 31);
    for (const QByteArray& line : file.split('\n'))
        EXPECT_TRUE(line.isEmpty() || line.count('\t') == 40) << line.toStdString();
    EXPECT_FALSE(file.contains('\0'));

    zuDb imported;
    QHash<QString, zuDb::Index> hotkeys;
    const zuDb::ImportResult result = imported.dbImportText(file, hotkeys);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    ASSERT_EQ(imported.trackCount(), 30);
    const zuDb::Index back = imported.recordFromUniqueID(source.UniqueID(r, 0));
    ASSERT_GT(back, 0);
    EXPECT_EQ(imported.title(back, 0), QStringLiteral("NulEsc Tab End"));
    EXPECT_EQ(imported.filepath(back, 0), source.filepath(r, 0));
    EXPECT_TRUE(source.filepath(r, 0).contains(u'\x1b'));
}

// Read to its end: a last line without a line end is a track like the others, whatever
// ends the lines, and a table of fewer columns than the export's is taken as far as it goes.
TEST_F(LibraryExportFile, AFileReadToItsEndKeepsItsLastLine) {
    const QByteArray file = source.dbExportText({});
    const struct {
        const char* name;
        QByteArray bytes;
        int tracks;
    } cases[] = {
        {"no line end after the last line", file.chopped(1), 30},
        {"CR line ends", QByteArray(file).replace('\n', '\r'), 30},
        {"CR LF line ends, the last one missing", QByteArray(file).replace("\n", "\r\n").chopped(2),
         30},
        {"a short table", "Name\tPrice\tCount\nApples\t1.20\t3\nPears and more\t2\t5", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zuDb db;
        QHash<QString, zuDb::Index> hotkeys;
        const zuDb::ImportResult result = db.dbImportText(c.bytes, hotkeys);
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        EXPECT_EQ(db.trackCount(), c.tracks);
    }
    zuDb db;
    QHash<QString, zuDb::Index> hotkeys;
    ASSERT_TRUE(db.dbImportText(file.chopped(1), hotkeys).ok);
    EXPECT_EQ(db.dbExportText({}), file) << "the last track whole, chapters and all";
}

TEST_F(LibraryExportFile, TimesAreNormalisedAndCommaFilesRead) {
    QByteArray header = source.dbExportText({}).left(source.dbExportText({}).indexOf('\n') + 1);
    // A file's cue-in and segue texts as the record stores them: a time with hours (a file
    // written elsewhere, or an export cut to 8 characters) as its minutes, three minute
    // digits whole.
    const struct {
        const char *cuein, *segue, *storedCuein, *storedSegue;
    } times[] = {
        {"1:23", "1:23.4", "01:23.00", "01:23.40"},
        {"12:34", "12:34.567", "12:34.00", "12:34.56"},
        {"0:01:05", "01:02:03.45", "01:05.00", "62:03.45"},
        {"100:00.45", "01:02:03", "100:00.45", "62:03.00"},
    };
    QByteArray tabbed;
    for (const auto& t : times) {
        QStringList fields(41);
        fields[0] = QStringLiteral("Song ") + t.segue;
        fields[7] = t.cuein;
        fields[8] = t.segue;
        fields[6] = "1:23";  // intro, as it stands
        tabbed += fields.join('\t').toUtf8() + '\n';
    }
    const QByteArray commas =
        "\"Other, Song\",Artist,Last,Album,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\n";
    zuDb db;
    QHash<QString, zuDb::Index> hotkeys;
    const zuDb::ImportResult result = db.dbImportText(header + tabbed + commas, hotkeys);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    ASSERT_EQ(db.trackCount(), 5);
    for (zuDb::Index r = 1; r <= 4; ++r) {
        EXPECT_EQ(db.cueinTime(r, 0).toStdString(), times[r - 1].storedCuein) << times[r - 1].cuein;
        EXPECT_EQ(db.segueTime(r, 0).toStdString(), times[r - 1].storedSegue) << times[r - 1].segue;
        EXPECT_EQ(db.introTime(r, 0), "1:23");
    }
    EXPECT_EQ(db.title(5, 0), "Other, Song");
    EXPECT_EQ(db.artist(5, 0), "Artist");
}

// Rows without all 41 fields: each is stored with the fields it has, the others empty and
// the chapters as a new record has them, and is named in the report lines.
TEST_F(LibraryExportFile, RowsShortOfFieldsAreStoredAndNamed) {
    const QByteArray exported = source.dbExportText({});
    const QByteArray header = exported.left(exported.indexOf('\n') + 1);
    QStringList forty(40);
    forty[0] = "No Chapters";
    forty[1] = "Singer";
    forty[3] = "Album";
    forty[39] = "192";
    const QByteArray rows = forty.join('\t').toUtf8() + "\nFive\tFields\tLast\tAlbum\tRock\n" +
                            "Title only \n" + "short\n";
    zuDb db;
    QHash<QString, zuDb::Index> hotkeys;
    const zuDb::ImportResult result = db.dbImportText(header + rows, hotkeys);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    ASSERT_EQ(db.trackCount(), 3);  // the line of 10 characters or fewer makes none
    EXPECT_EQ(db.title(1, 0), "No Chapters");
    EXPECT_EQ(db.album(1, 0), "Album");
    EXPECT_TRUE(db.chapters(1, 0).isEmpty());
    EXPECT_EQ(db.categories(2, 0), "Rock");
    EXPECT_EQ(db.year(2, 0), QString());
    EXPECT_EQ(db.title(3, 0), "Title only ");
    EXPECT_EQ(result.shortRows, QStringList({"Missing colums for 'No Chapters/Singer'",
                                             "Missing colums for 'Five/Fields'",
                                             "Missing colums for 'Title only /'"}));
}

}  // namespace

// The track line and header line of playlist files, and the Date Added it gives a record in
// a saved file read back, in zones with and without summer time.
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "controls/ZuListRowText.h"
#include "library/playlistfile/PlaylistFileReader.h"
#include "library/playlistfile/PlaylistFileWriter.h"
#include "library/zuDb.h"
#include "support/ScopedTimeZone.h"

namespace {

const char kHeaderLine[] =
    "Name\tArtist\tComposer\tAlbum\tGenre\tSize\tTime\tDisc Number\tDisc Count\tTrack Number\t"
    "Track Count\tYear\tDate Modified\tDate Added\tBit Rate\tSample Rate\tVolume Adjustment\t"
    "Kind\tEqualizer\tComments\tPlays\tLast Played\tMy Rating\tLocation\tUniqueID";

class LineDb : public zuDb {
  public:
    using zuDb::rec;
};

TEST(TrackLineTest, HeaderLine) {
    LineDb db;
    db.newRecord();
    EXPECT_EQ(db.playlistFormatOutputWithEncoding(std::nullopt, 0, 0), QByteArray(kHeaderLine));
    const QByteArray utf16 = db.playlistFormatOutputWithEncoding(QStringConverter::Utf16LE, 0, 0);
    ASSERT_GE(utf16.size(), 4);
    EXPECT_EQ(utf16.left(2), QByteArray("\xFF\xFE", 2));
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData() + 2),
                                 (utf16.size() - 2) / 2),
              QString::fromLatin1(kHeaderLine));
    EXPECT_EQ(db.playlistFormatOutputWithEncoding(std::nullopt, -1, 0), QByteArray());
}

TEST(TrackLineTest, TrackColumns) {
    LineDb db;
    db.newRecord();
    db.newRecord();
    const QList<QByteArray> empty =
        db.playlistFormatOutputWithEncoding(std::nullopt, 1, 0).split('\t');
    ASSERT_EQ(empty.size(), 25);
    EXPECT_EQ(empty[6], "0.00001");  // no usable length: a plain number, never 1e-05
    EXPECT_EQ(empty[20], "0");
    EXPECT_EQ(empty[22], "0");

    // A tab or a line break inside a value would shift the columns or split the row, and a
    // reader stops at a NUL: each value goes on one line of plain text.
    db.title(2, 0, QStringLiteral("A\tB") + QChar(0) + QStringLiteral("\x1b[1mC\x7f"));
    db.album(2, 0, QStringLiteral("Two\r\nLines\nhere"));
    db.artist(2, 0, QStringLiteral("Band"));
    db.playcount(2, 0, QStringLiteral("12"));
    db.rec(2).song[27] = QStringLiteral("4");
    db.segueTime(2, 0, QStringLiteral("03:25.50"));
    db.notes(2, 0, QStringLiteral("secret notes"));
    db.filepath(2, 0, QStringLiteral("/m/a\x1b.mp3"));
    const QByteArray line = db.playlistFormatOutputWithEncoding(std::nullopt, 2, 0);
    const QList<QByteArray> cols = line.split('\t');
    ASSERT_EQ(cols.size(), 25);
    EXPECT_EQ(cols[0], "A BC");
    EXPECT_EQ(cols[1], "Band");
    EXPECT_EQ(cols[3], "Two Lines here");
    EXPECT_FALSE(line.contains('\n') || line.contains('\r'));
    EXPECT_EQ(cols[6], "205.5");
    EXPECT_EQ(cols[20], "12");
    EXPECT_EQ(cols[22], "80");
    EXPECT_EQ(cols[23], "/m/a\x1b.mp3");  // the location as the file system spells it
    EXPECT_FALSE(line.contains("secret"));
}

// A record's unique ID counts the local wall-clock seconds since 1904 of the moment it was
// made. The file's Date Added and the list rows read that count back as the same local time in
// every zone and season, whether the record is made now or was stored by an earlier run (the
// library's IDs and the files written with them keep reading as they did).
TEST(TrackLineTest, DateAddedIsTheLocalTimeTheRecordWasMadeAt) {
    struct Case {
        const char* zone;
        QDate day;
        const char* storedID;  // the same moment at 12:00 as an earlier run stored it
    };
    const Case cases[] = {
        {"Europe/London", QDate(2024, 7, 1), "3802680000-186A1"},
        {"Europe/London", QDate(2024, 1, 15), "3788164800-186A1"},
        {"Europe/Amsterdam", QDate(2024, 7, 1), "3802680000-186A1"},
        {"Europe/Amsterdam", QDate(2024, 1, 15), "3788164800-186A1"},
        {"UTC", QDate(2024, 7, 1), "3802680000-186A1"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.day.toString(Qt::ISODate).toStdString());
        ScopedTimeZone zone(c.zone);
        LineDb db;
        const auto stored = db.newRecord();
        db.title(stored, 0, QStringLiteral("Stored"));
        db.filepath(stored, 0, QStringLiteral("/music/stored.mp3"));
        db.UniqueID(stored, 0, QString::fromLatin1(c.storedID));
        const auto made = db.newRecord();
        db.title(made, 0, QStringLiteral("Made"));
        db.filepath(made, 0, QStringLiteral("/music/made.mp3"));
        db.UniqueID(made, 0, db.generateNewUniqueID(QDateTime(c.day, QTime(12, 0))));
        EXPECT_EQ(db.UniqueID(made, 0).section(u'-', 0, 0).toStdString(),
                  std::string(c.storedID).substr(0, 10));

        const QString path = dir.filePath(QStringLiteral("Show"));
        ASSERT_TRUE(PlaylistFileWriter::saveWhole(
                        path, PlaylistFileWriter::ownFileBytes(db, {stored, made}))
                        .ok());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QList<QByteArray> lines = bytes.split('\n');
        ASSERT_GE(lines.size(), 3);
        const QLocale locale = QLocale::system();
        const QString noon = locale.toString(c.day, QLocale::ShortFormat) + u' ' +
                             locale.toString(QTime(12, 0), QLocale::ShortFormat);
        EXPECT_EQ(lines[1].split('\t')[13].toStdString(), noon.toStdString());
        EXPECT_EQ(lines[2].split('\t')[13].toStdString(), noon.toStdString());
        EXPECT_EQ(zulistrow::idDate(QString::fromLatin1(c.storedID)).toStdString(),
                  QLocale().toString(c.day, QLocale::ShortFormat).toStdString());

        const PlaylistFileContents read = readPlaylistBytes(bytes, path);
        ASSERT_EQ(read.items.size(), 2u);
        EXPECT_EQ(read.items[0].uniqueID.toStdString(), c.storedID);
    }
}

}  // namespace

// The track line and header line of playlist files.
#include <gtest/gtest.h>

#include "library/zuDb.h"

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

    // A tab or a line break inside a value would shift the columns or split the row.
    db.title(2, 0, QStringLiteral("A\tB"));
    db.album(2, 0, QStringLiteral("Two\r\nLines\nhere"));
    db.artist(2, 0, QStringLiteral("Band"));
    db.playcount(2, 0, QStringLiteral("12"));
    db.rec(2).song[27] = QStringLiteral("4");
    db.segueTime(2, 0, QStringLiteral("03:25.50"));
    db.notes(2, 0, QStringLiteral("secret notes"));
    db.filepath(2, 0, QStringLiteral("/m/a.mp3"));
    const QByteArray line = db.playlistFormatOutputWithEncoding(std::nullopt, 2, 0);
    const QList<QByteArray> cols = line.split('\t');
    ASSERT_EQ(cols.size(), 25);
    EXPECT_EQ(cols[0], "A B");
    EXPECT_EQ(cols[1], "Band");
    EXPECT_EQ(cols[3], "Two  Lines here");
    EXPECT_FALSE(line.contains('\n') || line.contains('\r'));
    EXPECT_EQ(cols[6], "205.5");
    EXPECT_EQ(cols[20], "12");
    EXPECT_EQ(cols[22], "80");
    EXPECT_EQ(cols[23], "/m/a.mp3");
    EXPECT_FALSE(line.contains("secret"));
}

}  // namespace

// AppleDouble side files: layout, keeping what a rewrite does not know, and the file
// operations beside the data file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/files/AppleDouble.h"

namespace ad = platform::appledouble;

namespace {

// Writes the most significant byte first, whatever the machine's own order: 0x00051607 becomes 00
// 05 16 07.
void put32(QByteArray& b, quint32 v) {
    b.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

// A side file as macOS writes it: "Mac OS X" filler, Finder information with the
// attribute block behind its 32 bytes, then the resource fork.
QByteArray macSideFile() {
    // 8 + 24 bytes make the 32 of Finder information; the 10 of the attribute block bring the
    // entry to 42.
    QByteArray finder = QByteArray("TEXTttxt") + QByteArray(24, '\0') + QByteArray("ATTR-block");
    QByteArray fork("fork bytes");
    QByteArray b;
    put32(b, 0x00051607);
    put32(b, 0x00020000);
    b.append("Mac OS X        ");
    // The entry count, 2, as a 16-bit big-endian number.
    b.append(char(0)).append(char(2));
    put32(b, 9);
    // Offsets count from the start of the file: 26 bytes of fixed header and two 12-byte
    // descriptors put the Finder entry at 50.
    put32(b, 26 + 24);
    put32(b, quint32(finder.size()));
    put32(b, 2);
    // The fork follows at 50 + 42 = 92 and its 10 bytes end at 102, exactly the file's length.
    put32(b, quint32(26 + 24 + finder.size()));
    put32(b, quint32(fork.size()));
    b.append(finder).append(fork);
    return b;
}

}  // namespace

TEST(AppleDoubleTest, ParsesEntriesAndRewritesKeepingTheRest) {
    auto f = ad::AppleDoubleFile::parse(macSideFile());
    ASSERT_TRUE(f);
    ASSERT_EQ(f->entries().size(), 2u);
    EXPECT_EQ(f->entry(ad::kResourceForkEntry)->data, QByteArray("fork bytes"));
    EXPECT_TRUE(f->entry(ad::kFinderInfoEntry)->data.endsWith("ATTR-block"));

    // The fork grows from 10 to 5000 bytes, so a length kept from the parsed file would cut it
    // short when read back.
    f->setEntry(ad::kResourceForkEntry, QByteArray(5000, 'r'));
    const QByteArray out = f->serialize();
    // The filler sits after the 4-byte magic and the 4-byte version.
    EXPECT_EQ(out.mid(8, 16), QByteArray("Mac OS X        "));
    auto back = ad::AppleDoubleFile::parse(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->entries()[0].id, ad::kFinderInfoEntry);  // order kept, fork last
    EXPECT_TRUE(back->entry(ad::kFinderInfoEntry)->data.endsWith("ATTR-block"));
    EXPECT_EQ(back->entry(ad::kResourceForkEntry)->data, QByteArray(5000, 'r'));
}

TEST(AppleDoubleTest, RefusesWhatIsNotASideFile) {
    QByteArray wrongMagic = macSideFile();
    // Clears the last byte of the magic, leaving the rest of the file well formed.
    wrongMagic[3] = 0;
    QByteArray pastEnd = macSideFile();
    // The file is now 101 bytes while the fork's descriptor still claims data up to 102.
    pastEnd.chop(1);
    for (const QByteArray& bad : {QByteArray("short"), wrongMagic, pastEnd})
        EXPECT_FALSE(ad::AppleDoubleFile::parse(bad));
}

TEST(AppleDoubleTest, SidePathSitsBesideTheFile) {
    EXPECT_EQ(ad::sidePath(QStringLiteral("/music/a b/Song.mp3")),
              QStringLiteral("/music/a b/._Song.mp3"));
}

TEST(AppleDoubleTest, WriteReadRemoveBesideTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Song.mp3"));
    const QString side = ad::sidePath(path);
    // Song.mp3 itself is never created, so these calls work from its path alone.
    EXPECT_EQ(ad::readEntry(path, ad::kResourceForkEntry).status, ad::Status::Absent);

    ASSERT_TRUE(ad::writeEntry(path, ad::kResourceForkEntry, "fork"));
    // The second write has to keep the entry already in the file; the two reads below check both.
    ASSERT_TRUE(ad::writeEntry(path, ad::kFinderInfoEntry, QByteArray(32, 'f')));
    EXPECT_EQ(ad::readEntry(path, ad::kResourceForkEntry).data, QByteArray("fork"));
    EXPECT_EQ(ad::readEntry(path, ad::kFinderInfoEntry).data, QByteArray(32, 'f'));

    EXPECT_EQ(ad::removeEntry(path, ad::kResourceForkEntry), ad::Status::Ok);
    EXPECT_EQ(ad::readEntry(path, ad::kResourceForkEntry).status, ad::Status::Absent);
    // The Finder entry remains, so the side file has to stay until that is removed too.
    EXPECT_TRUE(QFile::exists(side));
    EXPECT_EQ(ad::removeEntry(path, ad::kFinderInfoEntry), ad::Status::Ok);
    EXPECT_FALSE(QFile::exists(side));  // nothing left in it
}

TEST(AppleDoubleTest, ForeignFileNamedLikeASideFileIsNotOverwritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Song.mp3"));
    QFile other(ad::sidePath(path));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("somebody's notes");
    // Closing flushes the buffered text to disk before writeEntry looks at the file.
    other.close();

    QString error;
    EXPECT_FALSE(ad::writeEntry(path, ad::kResourceForkEntry, "fork", &error));
    EXPECT_FALSE(error.isEmpty());
    // Failed, not Absent: a file that is present but cannot be parsed is told apart from a missing
    // one.
    EXPECT_EQ(ad::readEntry(path, ad::kResourceForkEntry).status, ad::Status::Failed);
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("somebody's notes"));
}

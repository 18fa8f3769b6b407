// A record's categories, the shared-library change log and category colours.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/encodedecode_state.h"
#include "library/zuDb.h"

namespace {

// Runs a real zuDb through its category, change-log and colour calls, then compares the outcome
// with column 6 of record 1, the log file on disk or a colour number. TestDb makes rec() reachable
// and fills the category table directly, so a test can plant stored text without the setters
// touching it. RecordCategoriesTest starts each test with one record; ChangeLogTest adds a
// temporary data folder plus the path and ID that the log lines carry. The library path lives
// outside the database, so it is set to an empty string before and after each test.
class TestDb : public zuDb {
  public:
    using zuDb::rec;
    // The count only rises: renaming entry 2 once entry 3 exists leaves it at 3. The number
    // indexes the table unchecked, so it must lie inside it.
    void setCategory(Index n, const QString& name) {
        categoryList_[static_cast<size_t>(n)] = name;
        if (n > categoryListCount_) categoryListCount_ = n;
    }
};

class RecordCategoriesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        encodedecode::setLibpath(QString());
        db.newRecord();
    }
    void TearDown() override { encodedecode::setLibpath(QString()); }
    QString column() { return db.rec(1).song[6]; }
    TestDb db;
};

TEST_F(RecordCategoriesTest, ReadingSmoothsSeparators) {
    struct Case {
        const char* stored;
        const char* read;
    };
    for (const Case& c : {Case{"Pop//Rock/", "Pop/Rock"}, Case{"/Rock", "/Rock"},
                          Case{"A///B", "A//B"}, Case{"", ""}}) {
        // Planted in the column directly, so the smoothing seen below can only come from the read.
        // One pass halves a pair of slashes: "A///B" still keeps two. A slash at the end goes, one
        // at the start stays.
        db.rec(1).song[6] = QString::fromUtf8(c.stored);
        EXPECT_EQ(db.categories(1, 0), QString::fromUtf8(c.read)) << c.stored;
    }
}

TEST_F(RecordCategoriesTest, AddAndReplaceKeepTheNamesSorted) {
    struct Case {
        const char* before;
        const char* op;  // "add" or "replace"
        const char* a;
        const char* b;
        const char* after;
    };
    // Names match ignoring case, so adding "rock" to "Pop/Rock" changes nothing. An empty
    // replacement removes the name, and replacing an absent name does not add the new one. In the
    // last row Soul takes the place of Pop but is sorted behind Rock.
    const Case cases[] = {
        {"Pop", "add", "Rock", "", "Pop/Rock"},
        {"Pop/Rock", "add", "rock", "", "Pop/Rock"},
        {"", "add", "Rock", "", "Rock"},
        {"rock", "add", "Pop", "", "Pop/rock"},
        {"Pop/Rock", "replace", "Rock", "Jazz", "Jazz/Pop"},
        {"Pop/Rock", "replace", "Rock", "", "Pop"},
        {"Rock", "replace", "Rock", "", ""},
        {"Pop/Rock", "replace", "Blues", "Jazz", "Pop/Rock"},
        {"Pop/Rock", "replace", "pop", "Soul", "Rock/Soul"},
    };
    for (const auto& c : cases) {
        db.rec(1).song[6] = QString::fromUtf8(c.before);
        // The QByteArray makes this a comparison of text; two plain char pointers would be
        // compared by address.
        if (QByteArray(c.op) == "add") {
            db.categoryAdd(1, 0, QString::fromUtf8(c.a));
        } else {
            db.categoryReplace(1, 0, QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        }
        EXPECT_EQ(column(), QString::fromUtf8(c.after)) << c.before << " " << c.op << " " << c.a;
    }
}

TEST_F(RecordCategoriesTest, SameTextInOtherCaseIsNotStored) {
    db.categories(1, 0, QStringLiteral("Pop/Rock"));
    // Differs from the stored text in case alone, so the first spelling has to survive.
    db.categories(1, 0, QStringLiteral("pop/rock"));
    EXPECT_EQ(column(), QStringLiteral("Pop/Rock"));
    db.categories(5, 0, QStringLiteral("x"));  // no such record yet: ignored
    db.categories(-1, 0, QStringLiteral("x"));
    EXPECT_EQ(db.categories(-1, 0), QString());
}

class ChangeLogTest : public RecordCategoriesTest {
  protected:
    // Call this before the first category change, since a log line needs the ID and path set here.
    // A failed ASSERT leaves only this helper, not the test that called it. A second call moves to
    // another folder under the same temporary directory.
    void useDataFolder(const QString& relative) {
        data = tmp.path() + u'/' + relative;
        ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/Library")));
        encodedecode::setLibpath(data);
        db.filepath(1, 0, QStringLiteral("Disk:Music:a.mp3"));
        db.UniqueID(1, 0, QStringLiteral("3000000000-186A1"));
    }
    QString logPath() const { return data + QStringLiteral("/Library/Changelogs/Category.log"); }
    // A log that is absent or cannot be opened reads as empty text.
    QByteArray logText() const {
        QFile f(logPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Deleted with the fixture, which happens after TearDown() has already turned the library path
    // away from it.
    QTemporaryDir tmp;
    QString data;
};

TEST_F(ChangeLogTest, ChangesInsideASynchronisedFolderAreLogged) {
    useDataFolder(QStringLiteral("Dropbox/Station"));
    db.categories(1, 0, QStringLiteral("Pop"));
    db.categoryAdd(1, 0, QStringLiteral("Rock"));
    db.categories(1, 0, QStringLiteral("POP/ROCK"));  // same ignoring case: no line
    // Each line holds the whole category text after the change, not just the added name, followed
    // by the ID and the path, with tabs between them.
    EXPECT_EQ(logText(), QByteArray("Pop\t3000000000-186A1\tDisk:Music:a.mp3\n"
                                    "Pop/Rock\t3000000000-186A1\tDisk:Music:a.mp3\n"));
    const auto perms = QFileInfo(data + QStringLiteral("/Library/Changelogs")).permissions();
    EXPECT_FALSE(perms & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
    // The check time has to equal the log's own modification time, in seconds since 1904, after
    // the database has written to it.
    EXPECT_DOUBLE_EQ(db.changelogCheckTime(),
                     zuDbData::totalSeconds1904(QFileInfo(logPath()).lastModified()));
}

TEST_F(ChangeLogTest, NoLogOutsideTheSynchronisedFolderOrWhileBlocked) {
    useDataFolder(QStringLiteral("Station"));
    db.categories(1, 0, QStringLiteral("Pop"));
    EXPECT_EQ(column(), QStringLiteral("Pop"));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/Library/Changelogs")));

    useDataFolder(QStringLiteral("dropbox/Other"));
    db.blockLogging(true);
    db.categories(1, 0, QStringLiteral("Jazz"));
    // Blocking holds back the log line only; the change itself still reaches the column.
    EXPECT_EQ(column(), QStringLiteral("Jazz"));
    EXPECT_FALSE(QFileInfo::exists(logPath()));
}

TEST_F(ChangeLogTest, ALogFromAnotherDateStartsAfresh) {
    useDataFolder(QStringLiteral("Dropbox/Station"));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/Library/Changelogs")));
    // Yesterday's log, and one from the same day of last year (same day of the year).
    for (const QDateTime& when :
         {QDateTime::currentDateTime().addDays(-1), QDateTime::currentDateTime().addYears(-1)}) {
        {
            // The inner block closes this handle before the database writes to the same file.
            QFile old(logPath());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("Old\tid\tpath\n");
            // Buffered bytes written after setFileTime() would set the modification time back to
            // now, so they must go out first.
            old.flush();
            ASSERT_TRUE(old.setFileTime(when, QFileDevice::FileModificationTime));
        }
        // Without this the second round would find "New" already stored, see no change and write
        // no line.
        db.rec(1).song[6].clear();
        db.categories(1, 0, QStringLiteral("New"));
        EXPECT_EQ(logText(), QByteArray("New\t3000000000-186A1\tDisk:Music:a.mp3\n"));
    }
    // Today's log is appended to.
    db.categories(1, 0, QStringLiteral("Newer"));
    // One line left from the last round's "New" and one for "Newer".
    EXPECT_EQ(logText().count('\n'), 2);
}

TEST_F(RecordCategoriesTest, ColourByNumberAndByName) {
    db.setCategory(1, QStringLiteral("Only One"));
    db.setCategory(2, QStringLiteral("Pop"));
    db.setCategory(3, QStringLiteral("Rock"));
    // A colour may be given as a QColor, a "#" text or an integer; all read back as 0xRRGGBB. With
    // number -1 the entry is searched by name, ignoring case.
    db.catListColor(3, QString(), QVariant(QColor(0x12, 0x34, 0x56)));
    db.catListColor(-1, QStringLiteral("pop"), QVariant(QStringLiteral("#ABCDEF")));
    db.catListColor(1, QString(), QVariant(0x010203));
    EXPECT_EQ(db.catListColor(3, QString()), 0x123456u);
    EXPECT_EQ(db.catListColor(-1, QStringLiteral("ROCK")), 0x123456u);
    EXPECT_EQ(db.catListColor(-1, QStringLiteral("Pop")), 0xABCDEFu);
    EXPECT_EQ(db.catListColor(-1, QString()), 0u);
    EXPECT_EQ(db.catListColor(-1, QStringLiteral("Only One")), 0u);  // number 1 is not searched
    EXPECT_EQ(db.catListColor(-1, QStringLiteral("Blues")), 0u);
    db.catListColor(-1, QStringLiteral("Blues"), QVariant(0xFFFFFF));  // no hit: nothing
    // After the table is re-sorted, a stale cached number is corrected.
    db.setCategory(2, QStringLiteral("Rock"));
    db.setCategory(3, QStringLiteral("Pop"));
    // Colours stay with the number, not the name: entry 3 keeps 0x123456 and is now called Pop. An
    // earlier search found Pop at entry 2, so a remembered number must be checked against the
    // name.
    EXPECT_EQ(db.catListColor(-1, QStringLiteral("Pop")), 0x123456u);
    EXPECT_EQ(db.catListColor(-1, QStringLiteral("Rock")), 0xABCDEFu);
    // A number past the table is reported, not a crash.
    EXPECT_EQ(db.catListColor(501, QString()), 0u);
    EXPECT_EQ(db.catList(2), QStringLiteral("Rock"));
    EXPECT_EQ(db.catList(4), QString());
    EXPECT_EQ(db.catList(-1), QString());
}

TEST(ColorValueTest, Forms) {
    EXPECT_EQ(zuDbData::toColor(QVariant(QStringLiteral("&h00FF00"))), 0x00FF00u);
    // With eight digits the prefix decides which two are dropped: "&c" loses the last pair, so
    // FF000000 gives FF0000, while "&h" and "#" lose the first, so 80FF0000 gives FF0000.
    EXPECT_EQ(zuDbData::toColor(QVariant(QStringLiteral("&cFF000000"))), 0xFF0000u);
    EXPECT_EQ(zuDbData::toColor(QVariant(QStringLiteral("&h80FF0000"))), 0xFF0000u);
    EXPECT_EQ(zuDbData::toColor(QVariant(QStringLiteral("&h0000ff00"))), 0x00FF00u);
    EXPECT_EQ(zuDbData::toColor(QVariant(QStringLiteral("#80FF0000"))), 0xFF0000u);
    // Colour names are not understood. The result 0 is also the value of black, so a caller cannot
    // tell the two apart.
    EXPECT_EQ(zuDbData::toColor(QVariant(QStringLiteral("red"))), 0u);
    EXPECT_EQ(zuDbData::toColor(QVariant()), 0u);
}

}  // namespace

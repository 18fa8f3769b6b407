// The category list and colour files: defaults, the positional reading rules, and the
// files the save writes, byte for byte against fixtures.
#include <gtest/gtest.h>

#include "DatabaseTestSupport.h"
#include "core/UiServicesDouble.h"

namespace {

// A fixture that cannot be opened gives a text of its own, so the comparison fails with a readable
// message and an empty output cannot match by accident.
QByteArray fixture(const char* name) {
    QFile f(QStringLiteral(KELVARA_FIXTURES_DIR "/library/") + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing fixture");
}

TEST(CategoryFilesTest, MissingListGivesTheDefaultsAndWritesThem) {
    DataFolder folder;
    FileTestDb db;
    db.loadCategoryFiles();
    ASSERT_EQ(db.catListCount(), 14);
    EXPECT_EQ(db.catList(1), QStringLiteral("*"));
    EXPECT_EQ(db.catList(14), QStringLiteral("Wedding"));
    EXPECT_EQ(folder.read(QStringLiteral("Kelvara Categories")), fixture("default-categories.txt"));
    // Starts at 0, one below the first category, so that slot must be without a colour as well.
    for (int n = 0; n <= 14; ++n) EXPECT_EQ(db.colour(n), 0u);
}

TEST(CategoryFilesTest, SavedFilesMatchTheFixturesAndReadBack) {
    DataFolder folder;
    UiServicesDouble ui;
    FileTestDb db;
    db.setCategory(1, QStringLiteral("*"), 0);
    db.setCategory(2, QStringLiteral("Rock"), 0x00FF0000);
    db.setCategory(3, QStringLiteral("R&B"), 0x000080FF);
    db.setCategory(4, QStringLiteral("Caf\u00E9\nBar"), 0);  // a line break must not shift lines
    EXPECT_TRUE(db.saveCategoryFiles());
    EXPECT_EQ(folder.read(QStringLiteral("Kelvara Categories")), fixture("categories.txt"));
    EXPECT_EQ(folder.read(QStringLiteral("Kelvara Category Colors")),
              fixture("category-colors.txt"));
    // A second database reads the files, so the values checked below cannot be left over from the
    // one that saved them.
    FileTestDb back;
    back.loadCategoryFiles();
    ASSERT_EQ(back.catListCount(), 4);
    EXPECT_EQ(back.catList(4), QStringLiteral("Caf\u00E9 Bar"));
    EXPECT_EQ(back.colour(2), 0x00FF0000u);
    EXPECT_EQ(back.colour(3), 0x000080FFu);
}

TEST(CategoryFilesTest, PositionalReadingRules) {
    struct Case {
        const char* name;
        QByteArray list;
        int count;
        QString entry2, last;
    };
    // Builds 600 lines: the star, then c2 to c600, each named after its line number.
    QByteArray six;
    six += "*\n";
    for (int k = 2; k <= 600; ++k) six += "c" + QByteArray::number(k) + "\n";
    const std::vector<Case> cases = {
        {"first line not *", "Rock\nPop\n", 3, QStringLiteral("Rock"), QStringLiteral("Pop")},
        {"empty file", "", 2, QString(), QString()},
        {"600 lines", six, 500, QStringLiteral("c2"), QStringLiteral("c600")},
        {"NUL after line 1", QByteArray("*\nJa\0zz\n", 8), 2, QStringLiteral("Jazz"),
         QStringLiteral("Jazz")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder folder;
        folder.write(QStringLiteral("Kelvara Categories"), c.list);
        FileTestDb db;
        db.loadCategoryFiles();
        EXPECT_EQ(db.catListCount(), c.count);
        EXPECT_EQ(db.catList(1), QStringLiteral("*"));
        EXPECT_EQ(db.catList(2), c.entry2);
        // Reads the entry at the counted end, which shows what became of the lines beyond the
        // limit.
        EXPECT_EQ(db.catList(db.catListCount()), c.last);
    }
}

TEST(CategoryFilesTest, ShortColourFileKeepsTheRest) {
    DataFolder folder;
    FileTestDb db;
    // Every category starts with a colour other than zero, so one that was kept can be told from
    // one that was reset.
    for (int n = 1; n <= 10; ++n) db.setCategory(n, QStringLiteral("c%1").arg(n), 0x111111);
    folder.write(QStringLiteral("Kelvara Categories"), "*\nc2\nc3\nc4\nc5\nc6\nc7\nc8\nc9\nc10\n");
    // Three lines for ten categories. The first two are hexadecimal and set all 32 bits, the third
    // cannot be read and gives 0, and category 4 has no line and keeps 0x111111.
    folder.write(QStringLiteral("Kelvara Category Colors"),
                 "&h00ABCDEF\n&hff000001\nnot a colour\n");
    db.loadCategoryFiles();
    EXPECT_EQ(db.colour(1), 0x00ABCDEFu);
    EXPECT_EQ(db.colour(2), 0xFF000001u);
    EXPECT_EQ(db.colour(3), 0u);
    EXPECT_EQ(db.colour(4), 0x111111u);
}

}  // namespace

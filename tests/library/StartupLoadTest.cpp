// The load as the program runs it at start-up: a library object reads a library that
// another object saved, and every step the load calls does its part
// (the sort, the rotation files, the rotation refresh, the empty-category clean-up after
// rebuilt records, the duplicate merge).
#include <gtest/gtest.h>

#include <QDataStream>

#include "DatabaseTestSupport.h"
#include "core/SettingsIds.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_settings.h"
#include "library/DatabaseFormat.h"
#include "support/WaitUntil.h"

namespace {

void markVersionCurrent() { markLibraryVersionCurrent(); }

float firstFloat(const QByteArray& bytes) {
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::BigEndian);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    float v = 0;
    in >> v;
    return v;
}

QList<zuDb::Index> rotation(zuDb& db, int category) {
    QList<zuDb::Index> order;
    for (zuDb::Index p = 2; p < 100; ++p) {
        const auto r = db.shoebox(p, category);
        if (r == 0) break;
        order << r;
    }
    std::sort(order.begin(), order.end());
    return order;
}

TEST(StartupLoadTest, SavedLibraryLoadsWithEveryStepDoingItsWork) {
    DataFolder folder;
    UiServicesDouble ui;
    letReporterRun();  // an error an earlier test left pending is not this test's
    ui.alerts.clear();
    markVersionCurrent();
    {
        FileTestDb saved;
        saved.setCategory(1, QStringLiteral("*"), 0);
        saved.setCategory(2, QStringLiteral("Rock"), 0);
        saved.setCategory(3, QStringLiteral("Jazz"), 0);  // no record carries it
        const QStringList titles = {QStringLiteral("Charlie"), QStringLiteral("Alpha"),
                                    QStringLiteral("Bravo"), QStringLiteral("Alpha")};
        const QStringList paths = {QStringLiteral("HD:c.mp3"), QStringLiteral("HD:a.mp3"),
                                   QStringLiteral("HD:b.mp3"), QStringLiteral("HD:a.mp3")};
        for (int k = 0; k < 4; ++k) {
            const auto r = saved.newRecord();
            saved.title(r, 0, titles[k]);
            saved.categories(r, 0, QStringLiteral("Rock"));
            saved.playcount(r, 0, QString::number(k + 1));
            saved.filepath(r, 0, paths[k]);
        }
        saved.shoeboxLoad(2);
        ASSERT_EQ(rotation(saved, 2).size(), 4);
        saved.saveDatabase();
        ASSERT_TRUE(saved.lastSaveSucceeded());
    }
    // The save wrote both rotation files.
    EXPECT_EQ(firstFloat(folder.read(QStringLiteral("Kelvara Rotation Cache"))), 312.0f);
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("Kelvara Scheduler Prefs"))));

    // Read back as a format-3 file: its records count as rebuilt, so the load ends by
    // removing the categories no record carries.
    QByteArray bytes = folder.read(QStringLiteral("Kelvara Database"));
    ASSERT_TRUE(bytes.contains("Database 4.5\n"));
    bytes.replace("Database 4.5\n", "Database 3.0\n");
    folder.write(QStringLiteral("Kelvara Database"), bytes);

    FileTestDb loaded;
    loaded.dbLoad();
    ASSERT_TRUE(loaded.libraryLoadedWhole());
    EXPECT_FALSE(loaded.loadingDatabase());

    // The second "HD:a.mp3" block was merged into the first: three records, plays summed.
    ASSERT_EQ(loaded.recordCount(), 3);
    const auto a = loaded.FindRecordByPath(QStringLiteral("HD:a.mp3"));
    ASSERT_GT(a, 0);
    EXPECT_EQ(loaded.playcount(a, 0), QStringLiteral("6"));

    // Sorted by title, although the file holds Charlie first.
    EXPECT_EQ(loaded.title(1, 0), QStringLiteral("Charlie"));
    EXPECT_EQ(loaded.title(1, 1), QStringLiteral("Alpha"));
    EXPECT_EQ(loaded.title(2, 1), QStringLiteral("Bravo"));
    EXPECT_EQ(loaded.title(3, 1), QStringLiteral("Charlie"));

    EXPECT_EQ(loaded.catListCount(), 2);
    EXPECT_EQ(loaded.catList(2), QStringLiteral("Rock"));

    // The Rock rotation comes back from the cache without the merged block, and the
    // refresh the load started leaves it whole.
    ASSERT_TRUE(waitUntil([&] { return !loaded.shoeboxRefreshRunning(); }));
    EXPECT_EQ(rotation(loaded, 2), (QList<zuDb::Index>{1, 2, 3}));
    EXPECT_TRUE(ui.alerts.isEmpty()) << ui.alerts.join(u'|').toStdString();
}

TEST(StartupLoadTest, DrawSkipsRecordsTheirRestrictionsShutOut) {
    DataFolder folder;
    FileTestDb db;
    const auto open = db.newRecord();
    const auto shut = db.newRecord();
    const QDate today = QDate::currentDate();
    db.restrictDateEnabled(shut, 0, true);
    db.restrictDateStart(shut, 0,
                         today.addDays(-20).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
    db.restrictDateStop(shut, 0,
                        today.addDays(-10).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
    EXPECT_TRUE(db.restrictionsAllowNow(open));
    EXPECT_FALSE(db.restrictionsAllowNow(shut));
}

}  // namespace

// Following a shared data folder: the category log of another computer is replayed once per
// change (lines of three fields only, the last line of a record winning, unknown tracks still
// adding their categories, nothing logged back), other copies of the log go, conflicted
// copies are swept 200 a folder on every 300th tick, and the library is saved once a night.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/encodedecode_state.h"
#include "library/SharedFolderSync.h"
#include "library/zuDb.h"
#include "platform/TimeSource.h"

namespace {

class CountingDb : public zuDb {
  public:
    using zuDb::rec;
    void sortDatabase(std::int64_t mode) override {
        sortedWith = mode;
        ++sorts;
    }
    void shoeboxRefresh() override { ++rotationRebuilds; }
    std::int64_t sortedWith = 0;
    int sorts = 0;
    int rotationRebuilds = 0;
};

class Views final : public SharedFolderSyncWindow {
  public:
    void hideImportProgress() override { ++hidden; }
    void refreshTrackLists() override { ++refreshed; }
    int hidden = 0;
    int refreshed = 0;
};

class FixedClock final : public platform::TimeSource {
  public:
    Steady steadyNow() override { return std::chrono::steady_clock::now(); }
    void sleepUntil(Steady) override {}
    QDateTime now() override { return at; }
    QDateTime at = QDateTime(QDate(2026, 3, 10), QTime(12, 0, 0));
};

void write(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class SharedFolderSyncTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousClock = Seam<platform::TimeSource>::install(&clock);
        data = tmp.path() + QStringLiteral("/Dropbox/Station");
        ASSERT_TRUE(QDir().mkpath(changelogs()));
        encodedecode::setLibpath(data);
        for (const char* path : {"/music/a.mp3", "/music/b.mp3"}) {
            const zuDb::Index n = db.newRecord();
            db.filepath(n, 0, QString::fromLatin1(path));
            db.UniqueID(n, 0, QStringLiteral("id-%1").arg(n));
        }
    }
    void TearDown() override {
        encodedecode::setLibpath(QString());
        Seam<platform::TimeSource>::install(previousClock);
    }
    QString changelogs() const { return data + QStringLiteral("/Library/Changelogs"); }
    QString log() const { return changelogs() + QStringLiteral("/Category.log"); }
    void tick() { sync.tick(db, views, data, data + QStringLiteral("/Logs")); }
    void touchLog(int secondsLater) {
        QFile file(log());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(secondsLater),
                                     QFileDevice::FileModificationTime));
    }

    QTemporaryDir tmp;
    QString data;
    FixedClock clock;
    platform::TimeSource* previousClock = nullptr;
    CountingDb db;
    Views views;
    SharedFolderSync sync;
};

TEST_F(SharedFolderSyncTest, ReplaysTheLogOncePerChange) {
    write(log(),
          "Pop\tid-1\t/music/a.mp3\n"
          "Jazz\tid-2\t/music/b.mp3\n"
          "Rock\tid-1\t/music/a.mp3\n"           // the later line of record 1 wins
          "Folk\tid-9\t/elsewhere/none.mp3\n"    // no such track: its category still comes
          "Blues\tid-2\n"                        // two fields: skipped
          "Soul\tid-2\t/music/b.mp3\textra\n");  // four fields: skipped
    write(changelogs() + QStringLiteral("/Copy of Category.log"), "x");
    write(changelogs() + QStringLiteral("/Category.log.old"), "x");
    const QByteArray before = [&] {
        QFile f(log());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    tick();
    EXPECT_EQ(db.categories(1, 0), QStringLiteral("Rock"));
    EXPECT_EQ(db.categories(2, 0), QStringLiteral("Jazz"));
    QStringList names;
    for (zuDb::Index n = 1; n <= db.catListCount(); ++n) names << db.catList(n);
    EXPECT_TRUE(names.contains(QStringLiteral("Folk"))) << names.join(u',').toStdString();
    EXPECT_FALSE(names.contains(QStringLiteral("Blues")));
    EXPECT_EQ(db.sortedWith, -1);
    EXPECT_EQ(db.rotationRebuilds, 1);
    EXPECT_EQ(views.hidden, 1);
    EXPECT_EQ(views.refreshed, 1);
    EXPECT_TRUE(db.libraryChanged());
    EXPECT_FALSE(db.blockLogging());
    // Nothing went back into the log; its other copies are gone, the log stays.
    QFile f(log());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(changelogs()).entryList(QDir::Files),
              QStringList{QStringLiteral("Category.log")});

    // Unchanged: not replayed again, even after a local edit.
    db.rec(1).song[6] = QStringLiteral("Local");
    tick();
    EXPECT_EQ(db.sorts, 1);
    EXPECT_EQ(db.categories(1, 0), QStringLiteral("Local"));
    // Changed by the other computer: replayed.
    touchLog(30);
    tick();
    EXPECT_EQ(db.sorts, 2);
    EXPECT_EQ(db.categories(1, 0), QStringLiteral("Rock"));
}

TEST_F(SharedFolderSyncTest, NothingOutsideASynchronisedFolderOrWithoutChangelogs) {
    const QString plain = tmp.path() + QStringLiteral("/Station");
    write(plain + QStringLiteral("/Library/Changelogs/Category.log"), "Pop\tid-1\t/music/a.mp3\n");
    sync.tick(db, views, plain, QString());
    EXPECT_EQ(db.categories(1, 0), QString());
    EXPECT_EQ(db.sorts, 0);
    EXPECT_EQ(sync.checkCount(), 0);           // no sweep counted without a log to follow
    EXPECT_TRUE(sync.nextTime().has_value());  // the nightly save still runs

    SharedFolderSync other;
    const QString bare = tmp.path() + QStringLiteral("/Dropbox/Bare");
    ASSERT_TRUE(QDir().mkpath(bare + QStringLiteral("/Library")));
    other.tick(db, views, bare, QString());
    EXPECT_FALSE(other.nextTime().has_value());  // no "Changelogs": no sweep, no save
}

TEST_F(SharedFolderSyncTest, SweepsConflictedCopies200AFolderEvery300thTick) {
    write(log(), "");
    const QString playlists = data + QStringLiteral("/Playlists");
    for (int i = 0; i < 250; ++i)
        write(playlists + QStringLiteral("/Show (Mac's conflicted copy %1).txt").arg(i), "x");
    write(playlists + QStringLiteral("/Show.txt"), "x");
    write(playlists + QStringLiteral("/Deeper/Show (conflicted copy).txt"), "x");
    const auto copies = [&] {
        return QDir(playlists).entryList({QStringLiteral("*onflicted*")}, QDir::Files).size();
    };
    for (int i = 1; i < SharedFolderSync::kTicksPerSweep; ++i) tick();
    EXPECT_EQ(copies(), 250);
    tick();
    EXPECT_EQ(copies(), 50);
    for (int i = 0; i < SharedFolderSync::kTicksPerSweep; ++i) tick();
    EXPECT_EQ(copies(), 0);
    EXPECT_TRUE(QFileInfo::exists(playlists + QStringLiteral("/Show.txt")));
    EXPECT_TRUE(
        QFileInfo::exists(playlists + QStringLiteral("/Deeper/Show (conflicted copy).txt")));
}

TEST_F(SharedFolderSyncTest, SavesOnceANightAtItsDrawnTime) {
    write(log(), "");
    db.autoSaveLibraryCounter = 7;
    tick();  // draws tonight's target
    ASSERT_TRUE(sync.nextTime().has_value());
    const QTime target = sync.nextTime()->time();
    EXPECT_GE(target, QTime(2, 15, 20));
    EXPECT_LE(target, QTime(4, 45, 40));
    const QDate day(2026, 3, 11);
    clock.at = QDateTime(day, target);  // the target second itself is not past it
    tick();
    EXPECT_EQ(db.autoSaveLibraryCounter, 7);
    clock.at = QDateTime(day, target.addSecs(1));
    tick();
    EXPECT_EQ(db.autoSaveLibraryCounter, 1);
    EXPECT_FALSE(sync.nextTime().has_value());
    // The same day does not save again, whatever target the next tick draws.
    db.autoSaveLibraryCounter = 9;
    for (int s = 0; s < 3 * 3600; s += 15) {
        clock.at = QDateTime(day, QTime(2, 0)).addSecs(s);
        tick();
    }
    EXPECT_EQ(db.autoSaveLibraryCounter, 9);
}

TEST_F(SharedFolderSyncTest, ANightWithSavingOffCountsAsTheDaysAttempt) {
    write(log(), "");
    db.autoSaveLibraryCounter = 0;
    tick();
    const QTime target = sync.nextTime()->time();
    clock.at = QDateTime(QDate(2026, 3, 11), target.addSecs(1));
    tick();
    EXPECT_EQ(db.autoSaveLibraryCounter, 0);
    EXPECT_FALSE(sync.nextTime().has_value());
}

}  // namespace

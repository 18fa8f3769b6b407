// The path presence cache answers as the disk does, looks again at files in folders that are
// there, and remembers folders found missing for its own life only.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "library/PathPresenceCache.h"

namespace {

class PathPresenceCacheTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString at(const QString& relative) const { return dir.filePath(relative); }
    void touch(const QString& relative) const {
        QFile f(at(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void SetUp() override {
        ASSERT_TRUE(QDir(dir.path()).mkpath("Music/Artist"));
        touch("Music/Artist/Song.mp3");
        ASSERT_TRUE(QFile::link(at("Music/Artist/Song.mp3"), at("Music/Linked.mp3")));
        ASSERT_TRUE(QFile::link(at("Nowhere"), at("Music/Broken")));
    }
};

TEST_F(PathPresenceCacheTest, AnswersAsTheDiskDoes) {
    const char* paths[] = {
        "Music/Artist/Song.mp3",          // there
        "Music/Artist/Other.mp3",         // missing, in a folder that is there
        "Gone/Artist/Song.mp3",           // below a missing folder
        "Gone/Artist/Next.mp3",           // the same missing folder again
        "Gone/Other/Song.mp3",            // a sibling below the missing top folder
        "Gone/../Music/Artist/Song.mp3",  // a walk through a missing folder fails
        "Music/Artist/../Artist/Song.mp3",
        "Music/Linked.mp3",         // a link to a file
        "Music/Broken",             // a link to nothing
        "Music/Broken/Song.mp3",    // below a link to nothing
        "Music/Artist/Song.mp3/x",  // a file taken as a folder
        "Music/Artist",             // a folder
        "Music/Artist/",
        "Music//Artist/Song.mp3",
    };
    PathPresenceCache shared;
    for (const char* relative : paths) {
        const QString path = at(QString::fromUtf8(relative));
        SCOPED_TRACE(relative);
        PathPresenceCache fresh;
        EXPECT_EQ(fresh.exists(path), QFileInfo::exists(path));
        EXPECT_EQ(shared.exists(path), QFileInfo::exists(path));
    }
    EXPECT_FALSE(shared.exists(QString()));
    EXPECT_TRUE(shared.exists(QStringLiteral("/")));
}

TEST_F(PathPresenceCacheTest, LooksAgainInFoldersThatAreThereAndRemembersMissingOnes) {
    PathPresenceCache cache;
    EXPECT_FALSE(cache.exists(at("Music/Artist/New.mp3")));
    EXPECT_FALSE(cache.exists(at("Later/New.mp3")));
    touch("Music/Artist/New.mp3");
    ASSERT_TRUE(QDir(dir.path()).mkpath("Later"));
    touch("Later/New.mp3");
    EXPECT_TRUE(cache.exists(at("Music/Artist/New.mp3")));
    EXPECT_FALSE(cache.exists(at("Later/New.mp3")));  // its folder was missing in this cache
    EXPECT_TRUE(PathPresenceCache().exists(at("Later/New.mp3")));
}

TEST_F(PathPresenceCacheTest, ScopeRoutesThisThreadsChecksThroughTheCache) {
    const QString file = at("Later/New.mp3");
    PathPresenceCache cache;
    {
        const PathPresenceScope scope(cache);
        EXPECT_FALSE(pathExists(file));
        ASSERT_TRUE(QDir(dir.path()).mkpath("Later"));
        touch("Later/New.mp3");
        EXPECT_FALSE(pathExists(file));
    }
    EXPECT_TRUE(pathExists(file));  // without a scope the disk answers
}

}  // namespace

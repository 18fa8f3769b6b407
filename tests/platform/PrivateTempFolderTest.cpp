// The run's own temporary folder: made under a new name, private to the user, removed with
// its files; and the sweep of earlier runs' folders, which follows no link planted under the
// prefix or inside a folder, and leaves the folder of a program still running.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "platform/files/PrivateTempFolder.h"

namespace {

const QString kPrefix = QStringLiteral("kelvara-protected-");

bool writeFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("data") == 4;
}

TEST(PrivateTempFolder, IsNewPrivateAndGoesWithItsFiles) {
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    QString path;
    {
        const platform::PrivateTempFolder a(kPrefix, parent.path());
        const platform::PrivateTempFolder b(kPrefix, parent.path());
        path = a.path();
        ASSERT_FALSE(path.isEmpty());
        EXPECT_NE(a.path(), b.path());
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith(kPrefix));
        EXPECT_EQ(QFile::permissions(path) &
                      (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                  QFileDevice::Permissions());
        ASSERT_TRUE(writeFile(QDir(path).filePath(QStringLiteral("a TEMP-1.m4p"))));
        // A folder in use is not swept by another run.
        EXPECT_EQ(platform::PrivateTempFolder::sweep(kPrefix, parent.path()), 0);
        EXPECT_TRUE(QFile::exists(QDir(path).filePath(QStringLiteral("a TEMP-1.m4p"))));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(
        QDir(parent.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST(PrivateTempFolder, TheSweepRemovesLeftFoldersAndFollowsNoLink) {
    QTemporaryDir parent, victim;
    ASSERT_TRUE(parent.isValid() && victim.isValid());
    const QString precious = victim.filePath(QStringLiteral("precious.wav"));
    ASSERT_TRUE(writeFile(precious));
    ASSERT_TRUE(QFile::setPermissions(victim.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                         QFile::ExeOwner | QFile::ReadOther |
                                                         QFile::ExeOther));
    const QFile::Permissions victimMode = QFile::permissions(victim.path());

    // A run that ended abruptly: its folder holds a copy and a link to another folder's file.
    QString left;
    {
        auto run = std::make_unique<platform::PrivateTempFolder>(kPrefix, parent.path());
        left = run->path();
        ASSERT_TRUE(writeFile(QDir(left).filePath(QStringLiteral("a TEMP-1.m4p"))));
        ASSERT_TRUE(QFile::link(precious, QDir(left).filePath(QStringLiteral("link.wav"))));
        // Ended without its own clean-up: the folder stays, its lock is let go.
        const QString kept = left + QStringLiteral(".kept");
        ASSERT_TRUE(QDir().rename(left, kept));
        run.reset();
        ASSERT_TRUE(QDir().rename(kept, left));
    }
    // Links planted under the prefix, to a folder and to a file of someone else.
    const QString plantedFolder = QDir(parent.path()).filePath(kPrefix + QStringLiteral("AAAAAA"));
    const QString plantedFile = QDir(parent.path()).filePath(kPrefix + QStringLiteral("BBBBBB"));
    ASSERT_TRUE(QFile::link(victim.path(), plantedFolder));
    ASSERT_TRUE(QFile::link(precious, plantedFile));
    // Another program's folder of another name is left alone.
    const QString other = QDir(parent.path()).filePath(QStringLiteral("kelvara-protected-1000"));
    ASSERT_TRUE(QDir().mkpath(other));

    EXPECT_EQ(platform::PrivateTempFolder::sweep(kPrefix, parent.path()), 1);
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QFile::exists(precious));
    EXPECT_EQ(QFile::permissions(victim.path()), victimMode);
    EXPECT_TRUE(QFileInfo(plantedFolder).isSymLink());
    EXPECT_TRUE(QFileInfo(plantedFile).isSymLink());
    EXPECT_TRUE(QFileInfo(other).isDir());
}

}  // namespace

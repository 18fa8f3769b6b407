// Moving an item to the Trash: a file and a folder land in the desktop's Trash of a home made
// for the test, with the record that lets a file manager put them back; no value, or an item
// that is not there, fails to the caller and moves nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "core/RuntimeException.h"
#include "core/TrashFile.h"

namespace {

// HOME and XDG_DATA_HOME in a folder of the test's own, so the Trash is
// <folder>/data/Trash and the items beside it lie on the home's volume.
class TrashFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        home = qgetenv("HOME");
        dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", root.path().toUtf8());
        qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
        QDir(root.path()).mkpath(QStringLiteral("data"));
    }
    void TearDown() override {
        qputenv("HOME", home);
        if (dataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome);
    }
    QString trash(const QString& part) const {
        return root.filePath(QStringLiteral("data/Trash/") + part);
    }

    QTemporaryDir root;
    QByteArray home, dataHome;
};

}  // namespace

TEST_F(TrashFileTest, AFileAndAFolderGoToTheTrashWithTheirOrigin) {
    const QString file = root.filePath(QStringLiteral("Old Copy.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kept");
    f.close();
    const QString folder = root.filePath(QStringLiteral("Kelvara Old"));
    QDir().mkpath(folder + QStringLiteral("/Contents"));

    TrashFile({file});
    TrashFile({folder, 7, true});  // values past the first are the caller's own
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(folder));
    QFile kept(trash(QStringLiteral("files/Old Copy.txt")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));
    EXPECT_TRUE(QFileInfo(trash(QStringLiteral("files/Kelvara Old/Contents"))).isDir());
    QFile info(trash(QStringLiteral("info/Old Copy.txt.trashinfo")));
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    QString origin;
    for (const QByteArray& line : info.readAll().split('\n'))
        if (line.startsWith("Path=")) origin = QUrl::fromPercentEncoding(line.mid(5));
    EXPECT_EQ(origin, file);
}

TEST_F(TrashFileTest, NoItemOrAMissingOneFailsToTheCaller) {
    EXPECT_THROW(TrashFile({}), NilObjectException);
    EXPECT_THROW(TrashFile({root.filePath(QStringLiteral("gone"))}), IOException);
    EXPECT_THROW(TrashFile({QString()}), IOException);
    EXPECT_FALSE(QFileInfo::exists(trash(QStringLiteral("files/gone"))));
}

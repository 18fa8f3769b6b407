// User extended attributes, and the switch that makes a volume look as if it had none.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/files/ExtendedAttributes.h"

namespace xattr = platform::xattr;

namespace {

// Gives each test one empty file in its own temporary folder. A skip or a fatal failure in SetUp
// keeps the test body from running, so the tests may assume that attributes work there.
class ExtendedAttributesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        if (!xattr::supported(dir.path()))
            GTEST_SKIP() << "no user extended attributes on " << dir.path().toStdString();
        path = dir.filePath(QStringLiteral("file"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Runs even when a fatal assertion ends a test early, so the switch cannot stay on for the
    // next one.
    void TearDown() override { xattr::setDisabledForTesting(false); }

    QTemporaryDir dir;
    QString path;
};

}  // namespace

TEST_F(ExtendedAttributesTest, SetGetReplaceRemove) {
    EXPECT_EQ(xattr::get(path, xattr::kFinderInfo).status, xattr::Status::Absent);

    // The length is given because the value holds zero bytes: 8 + 2 + 9 = 19. Without it the array
    // would end after "TEXTttxt".
    const QByteArray value("TEXTttxt\0\0with zero", 19);
    ASSERT_EQ(xattr::set(path, xattr::kFinderInfo, value), xattr::Status::Ok);
    auto r = xattr::get(path, xattr::kFinderInfo);
    EXPECT_EQ(r.status, xattr::Status::Ok);
    EXPECT_EQ(r.value, value);

    // Setting an empty value keeps the attribute; only remove makes it Absent again.
    ASSERT_EQ(xattr::set(path, xattr::kFinderInfo, QByteArray()), xattr::Status::Ok);
    r = xattr::get(path, xattr::kFinderInfo);
    EXPECT_EQ(r.status, xattr::Status::Ok);  // present, empty
    EXPECT_TRUE(r.value.isEmpty());

    EXPECT_EQ(xattr::remove(path, xattr::kFinderInfo), xattr::Status::Ok);
    EXPECT_EQ(xattr::remove(path, xattr::kFinderInfo), xattr::Status::Absent);
    EXPECT_EQ(xattr::get(path, xattr::kFinderInfo).status, xattr::Status::Absent);
}

TEST_F(ExtendedAttributesTest, MissingFileAndDisabledVolume) {
    const QString missing = dir.filePath(QStringLiteral("none"));
    EXPECT_EQ(xattr::get(missing, xattr::kResourceFork).status, xattr::Status::NoFile);
    EXPECT_EQ(xattr::set(missing, xattr::kResourceFork, "x"), xattr::Status::NoFile);

    // Stored before the switch is turned on, so that the last check can show that the value was
    // merely hidden and that the refused write of "x" did not replace it.
    ASSERT_EQ(xattr::set(path, xattr::kResourceFork, "fork"), xattr::Status::Ok);
    xattr::setDisabledForTesting(true);
    EXPECT_FALSE(xattr::supported(dir.path()));
    EXPECT_EQ(xattr::get(path, xattr::kResourceFork).status, xattr::Status::Unsupported);
    // Starts at zero so that a nonzero value afterwards must have come from set.
    int err = 0;
    EXPECT_EQ(xattr::set(path, xattr::kResourceFork, "x", &err), xattr::Status::Unsupported);
    EXPECT_NE(err, 0);
    xattr::setDisabledForTesting(false);
    EXPECT_EQ(xattr::get(path, xattr::kResourceFork).value, QByteArray("fork"));
}

TEST_F(ExtendedAttributesTest, ProbeLeavesNoAttributeBehind) {
    // Asks about the file itself, so a probe attribute left behind would be found on the same path
    // by the next check.
    EXPECT_TRUE(xattr::supported(path));
    EXPECT_EQ(xattr::get(path, "user.kelvara.probe").status, xattr::Status::Absent);
}

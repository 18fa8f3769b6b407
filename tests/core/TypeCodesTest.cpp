// Mac type and creator codes in the Finder information, with extended attributes and in
// AppleDouble side files.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/encodedecode_typecodes.h"
#include "platform/files/AppleDouble.h"
#include "platform/files/ExtendedAttributes.h"
#include "platform/files/FinderInfo.h"

using encodedecode::MacCreator;
using encodedecode::MacType;

TEST(TypeCodesTest, CodesAndTheirCharacters) {
    // The first character fills the highest byte: T, E, X, T are 54, 45, 58, 54. Short text is
    // filled with spaces (20), and characters past the fourth are dropped. Code 0 turns into four
    // NUL characters, not an empty text, yet both read back as 0.
    EXPECT_EQ(encodedecode::codeFromText(QStringLiteral("TEXT")), 0x54455854u);
    EXPECT_EQ(encodedecode::codeFromText(QStringLiteral("STR")), 0x53545220u);  // padded
    EXPECT_EQ(encodedecode::codeFromText(QStringLiteral("TEXTS")), 0x54455854u);
    EXPECT_EQ(encodedecode::codeFromText(QString()), 0u);
    EXPECT_EQ(encodedecode::textFromCode(0x65564E54u), QStringLiteral("eVNT"));
    EXPECT_EQ(encodedecode::textFromCode(0), QString(4, QChar(0)));
    EXPECT_EQ(encodedecode::codeFromText(encodedecode::textFromCode(0)), 0u);
}

namespace {

// The parameter true switches extended attributes off, so the codes go to an AppleDouble side
// file; false keeps them in attributes.
class TypeCodesFileTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The attribute run needs a volume that supports them. Skipping in SetUp keeps the test
        // body from running.
        if (!GetParam() && !platform::xattr::supported(dir.path()))
            GTEST_SKIP() << "no user extended attributes here";
        // This setting outlives the fixture, so TearDown has to switch it off for later tests.
        platform::xattr::setDisabledForTesting(GetParam());
        path = dir.filePath(QStringLiteral("Kelvara Events"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void TearDown() override { platform::xattr::setDisabledForTesting(false); }

    QTemporaryDir dir;
    QString path;
};

}  // namespace

TEST_P(TypeCodesFileTest, AssignedCodesReadBack) {
    const QFileInfo file(path);
    // With a second argument the call assigns the code; without one it reads it.
    MacType(file, QStringLiteral("TEXT"));
    MacCreator(file, QStringLiteral("ttxt"));
    EXPECT_EQ(MacType(file), QStringLiteral("TEXT"));
    EXPECT_EQ(MacCreator(file), QStringLiteral("ttxt"));
    EXPECT_EQ(QFile::exists(platform::appledouble::sidePath(path)), GetParam());

    MacType(file, QStringLiteral("eVNT"));
    EXPECT_EQ(MacType(file), QStringLiteral("eVNT"));
    EXPECT_EQ(MacCreator(file), QStringLiteral("ttxt"));  // the other code stays
}

TEST_P(TypeCodesFileTest, FileWithoutCodesAndFinderFlagsKept) {
    const QFileInfo file(path);
    // An existing file without codes reads as an empty type but a creator of four NULs.
    EXPECT_EQ(MacType(file), QString());
    const QString creator = MacCreator(file);
    EXPECT_EQ(creator, QString(4, QChar(0)));
    MacCreator(file, creator);  // assigned back: still code 0, and nothing written
    EXPECT_EQ(platform::readFinderInfo(path)->creator(), 0u);
    EXPECT_FALSE(QFile::exists(platform::appledouble::sidePath(path)));
    // Absent shows that assigning code 0 stored no attribute; with attributes disabled the query
    // can only answer Unsupported.
    EXPECT_EQ(platform::xattr::get(path, platform::xattr::kFinderInfo).status,
              GetParam() ? platform::xattr::Status::Unsupported : platform::xattr::Status::Absent);

    platform::FinderInfo info;
    // The flags are stored first, so the type assignment has to update the existing record rather
    // than replace it. 0x4400 below is these two flags combined.
    info.setFlags(platform::kFinderIsInvisible | platform::kFinderHasCustomIcon);
    ASSERT_TRUE(platform::writeFinderInfo(path, info));
    MacType(file, QStringLiteral("MPG3"));
    EXPECT_EQ(platform::finderFlags(path), 0x4400);
    EXPECT_EQ(MacType(file), QStringLiteral("MPG3"));
}

TEST_P(TypeCodesFileTest, MissingFileAndNoFile) {
    const QFileInfo missing(dir.filePath(QStringLiteral("gone")));
    // Question marks set a missing file apart from one without a creator, which gives four NULs.
    EXPECT_EQ(MacCreator(missing), QStringLiteral("????"));
    EXPECT_EQ(MacType(missing), QString());
    MacType(missing, QStringLiteral("TEXT"));  // refused silently
    EXPECT_FALSE(QFile::exists(missing.absoluteFilePath()));
    EXPECT_EQ(platform::finderFlags(missing.absoluteFilePath()), -1);

    // A default-constructed QFileInfo names no file and gets the same answers as a missing one.
    EXPECT_EQ(MacCreator(QFileInfo()), QStringLiteral("????"));
    EXPECT_EQ(MacType(QFileInfo()), QString());
}

INSTANTIATE_TEST_SUITE_P(Storage, TypeCodesFileTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             // gtest appends this to the test name, so it must be unique and free
                             // of spaces.
                             return std::string(info.param ? "SideFile" : "Attribute");
                         });

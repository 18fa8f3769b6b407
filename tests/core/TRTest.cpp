#include <gtest/gtest.h>

#include "core/TR.h"
#include "platform/text/LocalizedStrings.h"
#include "support/TextsFolder.h"

TEST(TR, EnglishDefaultsComeBackExactly) {
    TextsFolder none;  // no table for any language
    EXPECT_EQ(TR::TRempty(), QString());
    EXPECT_EQ(TR::TRCancel(), QStringLiteral("Cancel"));
    EXPECT_EQ(TR::TRNoCustomSegueSet(), QStringLiteral("No Custom\rSegue Set"));
    EXPECT_EQ(TR::TRTheKey_X_isCurrentlySetToPlay_Y_DoYouWantToReplaceThisHotKey_(),
              QString::fromUtf8("The key “%@” is currently set to play “%@”. Do you want to "
                                "replace this Hot Key?"));
    EXPECT_EQ(TR::TR_X_newFilesWereAddedToTheLibrary_(),
              QStringLiteral("%@ new files were added to the Library."));
    EXPECT_EQ(TR::TRCancel(), TR::TRCancel());
}

TEST(TR, RowsAreUniqueAndOrderedByUpperCasedName) {
    const auto rows = TR::rows();
    ASSERT_GT(rows.size(), 800u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const QByteArray before = QByteArray(rows[i - 1].key).toUpper();
        const QByteArray after = QByteArray(rows[i].key).toUpper();
        EXPECT_LT(before, after) << rows[i - 1].key << " / " << rows[i].key;
    }
    // "_" sorts after the letters, digits before them.
    EXPECT_STREQ(rows.front().key, "TR.TR0_n_a");
    EXPECT_EQ(QByteArray(rows.back().key).left(6), QByteArray("TR.TR_"));
}

TEST(TR, TranslationTableOverridesOnlyTheKeysItHolds) {
    TextsFolder folder;
    folder.write("xx",
                 "# a comment\n"
                 "TR.TRCancel\tAbbrechen\r\n"
                 "TR.TRNoCustomSegueSet\tKein eigener\\rÜbergang\n"
                 "not a row\n");
    EXPECT_EQ(TR::TRCancel("xx"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(TR::TRNoCustomSegueSet("xx"), QString::fromUtf8("Kein eigener\rÜbergang"));
    EXPECT_EQ(TR::TROK("xx"), QStringLiteral("OK"));
    EXPECT_EQ(TR::TRCancel("yy"), QStringLiteral("Cancel"));  // no table for yy
}

/*
 * Checks the program's interface texts: the English defaults, the order of their table, the
 * translations laid over them and the filling of placeholders. A TextsFolder object stands in for
 * the folder of translations and has to exist before a text is asked for. Each text is looked up
 * by its key in the language's table and falls back to English if the table or the key is absent.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/TR.h"
#include "platform/text/LocalizedStrings.h"
#include "support/TextsFolder.h"

TEST(TR, EnglishDefaultsComeBackExactly) {
    TextsFolder none;  // no table for any language
    EXPECT_EQ(TR::TRempty(), QString());
    EXPECT_EQ(TR::TRCancel(), QStringLiteral("Cancel"));
    // The line break inside a text is a bare CR, and callers get it unchanged.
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
        // Strictly less, so a repeated key fails as well, and so do two keys that differ only in
        // case.
        EXPECT_LT(before, after) << rows[i - 1].key << " / " << rows[i].key;
    }
    // "_" sorts after the letters, digits before them.
    EXPECT_STREQ(rows.front().key, "TR.TR0_n_a");
    EXPECT_EQ(QByteArray(rows.back().key).left(6), QByteArray("TR.TR_"));
}

TEST(TR, TranslationTableOverridesOnlyTheKeysItHolds) {
    TextsFolder folder;
    // The first row ends in CR LF, and that CR must not end up in the text. In the second, "\\r"
    // is a backslash and an r in the file, which reading turns into a real CR. The comment and the
    // line without a tab are passed over.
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

// A text's values take its "%@" places in turn; no row holds another kind of placeholder,
// which the callers' filling would leave in the text.
TEST(TR, ValuesFillThePlaceholdersInTurnAndEveryRowUsesThem) {
    EXPECT_EQ(
        TR::fill(TR::TROutputDeviceMissing(),
                 {QStringLiteral("USB"), QStringLiteral("preview"), QStringLiteral("Built-in")}),
        QStringLiteral("The output device \u201CUSB\u201D is not connected: the preview plays "
                       "on \u201CBuilt-in\u201D until it is back."));
    // Values left over once the places are used up are dropped.
    EXPECT_EQ(TR::fill(QStringLiteral("one %@"), {QStringLiteral("a"), QStringLiteral("b")}),
              QStringLiteral("one a"));
    const QRegularExpression numbered(QStringLiteral("%[0-9]"));
    for (const TR::Row& row : TR::rows())
        EXPECT_FALSE(QString::fromUtf8(row.english).contains(numbered)) << row.key;
}

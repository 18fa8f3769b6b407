// The opening's decisions from stored settings: sort order, rules, full-screen layout, the
// segue shortcut, the web command server's default, the update-check day and media keys.
#include <gtest/gtest.h>

#include "library/zuDb.h"
#include "mainwindow/startup/LaunchChecks.h"

namespace {

using namespace launchchecks;

// A label the running language knows comes back exactly as stored, while an unknown one falls back
// to "by title". An empty setting stays empty and does not take that fallback.
TEST(StartupLaunchChecksTest, SortOrderKeepsTheRunningLanguagesLabelsInAnyLetterCase) {
    EXPECT_EQ(librarySortOrder(QStringLiteral("by artist")), QStringLiteral("by artist"));
    EXPECT_EQ(librarySortOrder(QStringLiteral("title")), QStringLiteral("title"));
    EXPECT_EQ(librarySortOrder(QString()), QString());
    EXPECT_EQ(librarySortOrder(QStringLiteral("nach Titel")), QStringLiteral("by title"));
    EXPECT_EQ(librarySortOrder(QStringLiteral("By Album")), QStringLiteral("By Album"));
    // The stored letter case may be kept, so this compares the sort modes the two labels lead to,
    // not their text.
    EXPECT_EQ(zuDb::sortLibMode(librarySortOrder(QStringLiteral("BY ALBUM"))),
              zuDb::sortLibMode(QStringLiteral("by album")));
}

// The result has three states: on, off, or no value when the switch holds neither "0", "1" nor
// nothing. EXPECT_EQ compares the held value; a plain truth test would pass for an optional
// holding false.
TEST(StartupLaunchChecksTest, RulesComeFromTheirSwitchOrTheOlderSingleRules) {
    const QStringList none{QString(), QString(), QString(), QString(), QString()};
    QStringList title = none;
    title[1] = QStringLiteral("1");
    EXPECT_EQ(rulesEnabled(QString(), none), false);
    EXPECT_EQ(rulesEnabled(QString(), title), true);
    // A switch that is set outranks the older rules: "0" keeps them off although a single rule is
    // "1".
    EXPECT_EQ(rulesEnabled(QStringLiteral("0"), {QStringLiteral("1")}), false);
    EXPECT_EQ(rulesEnabled(QStringLiteral("1"), none), true);
    EXPECT_EQ(rulesEnabled(QStringLiteral("yes"), none), std::nullopt);
}

TEST(StartupLaunchChecksTest, FullScreenLayoutFromTheSettingOrBoundsThatFillTheScreen) {
    const QSize screen(1440, 900);
    EXPECT_TRUE(fullScreenAtOpen(QStringLiteral("1"), QRect(), screen));
    // A stored "0" does not rule out full screen, because the bounds can still decide. Here 22 +
    // 878 = 900 reaches the bottom edge with 22 pixels free at the top.
    EXPECT_TRUE(fullScreenAtOpen(QStringLiteral("0"), QRect(0, 22, 1440, 878), screen));
    EXPECT_TRUE(fullScreenAtOpen(QString(), QRect(0, 0, 1440, 900), screen));
    // One pixel less is the other side of the limit: 23 + 877 also ends at 900, yet the window no
    // longer counts as filling the screen.
    EXPECT_FALSE(fullScreenAtOpen(QStringLiteral("0"), QRect(0, 23, 1440, 877), screen));
    EXPECT_FALSE(fullScreenAtOpen(QString(), QRect(0, 0, 0, 0), screen));
}

TEST(StartupLaunchChecksTest, AltAtLaunchTogglesTheSegueShortcutAndSaysSo) {
    // Without Alt there is nothing to write back, which an empty store text expresses.
    const SegueShortcut plain = segueShortcut(QString(), false);
    EXPECT_FALSE(plain.disabled);
    EXPECT_TRUE(plain.store.isEmpty());
    EXPECT_TRUE(plain.message.isEmpty());
    const SegueShortcut off = segueShortcut(QString(), true);
    EXPECT_TRUE(off.disabled);
    EXPECT_EQ(off.store, QStringLiteral("1"));
    // The notice names the keys of this keyboard: the grab is Super+Space, the launch key Alt.
    EXPECT_EQ(off.message,
              QStringLiteral("The Super+Space keyboard shortcut for Segue has been disabled. To "
                             "restore this shortcut, restart Kelvara with the Alt key held down."));
    // Turning the shortcut back on stores an explicit "0", not an empty text.
    const SegueShortcut on = segueShortcut(QStringLiteral("1"), true);
    EXPECT_FALSE(on.disabled);
    EXPECT_EQ(on.store, QStringLiteral("0"));
    EXPECT_EQ(
        on.message,
        QStringLiteral("The Super+Space keyboard shortcut for Segue has been enabled. To "
                       "turn off this shortcut, restart Kelvara with the Alt key held down."));
}

TEST(StartupLaunchChecksTest, TheWebCommandServerStartsOnlyForAnExistingLibrary) {
    EXPECT_EQ(webCommandsDefault(true), QStringLiteral("1"));
    EXPECT_EQ(webCommandsDefault(false), QStringLiteral("0"));
}

TEST(StartupLaunchChecksTest, UpdateCheckDayNumbersAndIntervals) {
    // Day numbers are no plain count of days: the last day of leap year 2024 and the first of 2025
    // share one.
    EXPECT_EQ(updateDayNumber(QDate(2024, 12, 31)), updateDayNumber(QDate(2025, 1, 1)));
    const qint64 today = updateDayNumber(QDate(2026, 3, 10));
    // With no earlier check stored, one is due at once.
    EXPECT_TRUE(updateCheckDue(today, QString(), true));
    // With the last argument true a gap of 8 is too short and 9 is due; with false the same edge
    // lies between 1 and 2.
    EXPECT_FALSE(updateCheckDue(today, QString::number(today - 8), true));
    EXPECT_TRUE(updateCheckDue(today, QString::number(today - 9), true));
    EXPECT_TRUE(updateCheckDue(today, QString::number(today - 2), false));
    EXPECT_FALSE(updateCheckDue(today, QString::number(today - 1), false));
}

TEST(StartupLaunchChecksTest, MediaKeysFromTheVersionTheyWereTurnedOnUnder) {
    EXPECT_DOUBLE_EQ(mediaKeysVersion(QStringLiteral("4326")), 10.14);
    EXPECT_TRUE(mediaKeysOn(mediaKeysVersion(QStringLiteral("4326")), 10.15));
    EXPECT_FALSE(mediaKeysOn(mediaKeysVersion(QStringLiteral("4304")), 10.15));
    // The setting may also hold a dotted version instead of a whole number, and both forms must be
    // read.
    EXPECT_TRUE(mediaKeysOn(mediaKeysVersion(QStringLiteral("10.1406")), 13.0));
    EXPECT_FALSE(mediaKeysOn(mediaKeysVersion(QStringLiteral("0")), 10.12));
    EXPECT_FALSE(mediaKeysOn(mediaKeysVersion(QString()), 10.12));
}

}  // namespace

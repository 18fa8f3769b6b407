// User defaults on an INI file: texts come back unchanged after a round trip through disk.
#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/settings/UserDefaults.h"

using platform::UserDefaults;

TEST(UserDefaultsTest, TextsSurviveTheFileUnchanged) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("prefs.ini"));
    // Texts the INI format has to escape: separators, quotes, spaces at the ends, a
    // leading @, line breaks, non-Latin letters, a decimal point, a colon path.
    const std::vector<std::pair<QString, QString>> values = {
        {QStringLiteral("3025"), QStringLiteral("Rock,Pop, Jazz")},
        {QStringLiteral("3061"), QStringLiteral("  \"quoted\" ; # not a comment  ")},
        {QStringLiteral("3062"), QStringLiteral("@Variant(nope)")},
        {QStringLiteral("3068"), QStringLiteral("line one\nline two\ttab\\back")},
        {QStringLiteral("3065"), QStringLiteral("Studio Zwei – Köln 東京")},
        {QStringLiteral("3005"), QStringLiteral("12.5")},
        {QStringLiteral("3048"), QStringLiteral("Macintosh HD:Users:dj:Kelvara:")},
        {QStringLiteral("StudioB.3012"), QStringLiteral("1")},
        {QStringLiteral("-12"), QStringLiteral("negative id")},
        {QStringLiteral("3099"), QString()},
    };
    {
        UserDefaults d(ini);
        for (const auto& [k, v] : values) d.setString(k, v);
        d.setBool(QStringLiteral("useUIP"), true);
        ASSERT_TRUE(d.synchronize());
    }
    UserDefaults d(ini);
    for (const auto& [k, v] : values) {
        EXPECT_TRUE(d.contains(k)) << k.toStdString();
        EXPECT_EQ(d.stringForKey(k), v) << k.toStdString();
    }
    EXPECT_TRUE(d.boolForKey(QStringLiteral("useUIP")));
    EXPECT_FALSE(d.boolForKey(QStringLiteral("absent")));
    EXPECT_EQ(d.stringForKey(QStringLiteral("absent")), QString());
    d.remove(QStringLiteral("3025"));
    EXPECT_FALSE(d.contains(QStringLiteral("3025")));
}

TEST(UserDefaultsTest, SynchronizeFailsWhenTheFileCannotBeWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder where the file should be: no user, root included, can write it.
    const QString ini = dir.filePath(QStringLiteral("blocked.ini"));
    ASSERT_TRUE(QDir().mkpath(ini));
    UserDefaults d(ini);
    d.setString(QStringLiteral("3012"), QStringLiteral("1"));
    EXPECT_FALSE(d.synchronize());
}

TEST(UserDefaultsTest, StandardFileLiesInTheConfigFolder) {
    UserDefaults d;
    EXPECT_EQ(d.fileName(),
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                  QStringLiteral("/Kelvara/Kelvara.ini"));
}

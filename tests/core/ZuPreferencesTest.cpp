// The user-defaults wrapper: the per-copy key prefix, the start-up switch that flips it, and
// a damaged settings file told once.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "core/UiServicesDouble.h"
#include "core/ZuPreferences.h"
#include "platform/settings/ApplicationBundle.h"
#include "platform/settings/UserDefaults.h"

// What is left of the name after the program's name and the known filler words is joined without
// spaces and closed with a dot. Only plain letters stay, so "Morning-Show_2" gives "MorningShow."
// and "Köln" gives "Kln."; fewer than three letters give no prefix at all.
TEST(ZuPreferencesTest, PrefixFromTheBundleName) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Kelvara.app", ""},
        {"kelvara", ""},
        {"Kelvara Studio B copy.app", "StudioB."},
        {"Kelvara copy copy.app", "copy."},  // only the first "copy" goes
        {"Kelvara 2.app", ""},               // digits vanish
        {"Kelvara AB.app", ""},              // two letters are too few
        {"Kelvara ABC", "ABC."},
        {"Kelvara Pro Night (web).app", "Night."},
        {"Kelvara Beta beta Alpha Morning-Show_2.app", "MorningShow."},
        {"KELVARA old old gold.app", "oldgold."},  // the first "old" only, ignoring case
        {"Kelvara Lite Köln Debug Backup.app", "Kln."},
        {"Kelvara Express kopie copie copia Test.app", "Test."},
    };
    for (const auto& [name, prefix] : cases)
        EXPECT_EQ(ZuPreferences::prefixFromBundleName(QString::fromUtf8(name)),
                  QString::fromUtf8(prefix))
            << name;
}

namespace {

// Plays a renamed copy of the program whose name yields the prefix "StudioB.", with its settings
// file in a temporary folder and the start-up switch off.
class ZuPreferencesFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ini = dir.filePath(QStringLiteral("prefs.ini"));
        bundle = dir.filePath(QStringLiteral("Kelvara Studio B copy"));
        // The copy must exist on disk, or there is no prefix; an empty file with the right name is
        // enough.
        QFile f(bundle);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        platform::setApplicationBundlePathForTesting(bundle);
        platform::setUniquePrefsToggleForTesting(0);
    }
    // Both overrides belong to the whole process and would otherwise reach the tests that run
    // later.
    void TearDown() override {
        platform::setApplicationBundlePathForTesting(QString());
        platform::setUniquePrefsToggleForTesting(-1);
    }

    // Keeps the notes Init shows.
    struct Notes final : ZuPreferences::NoteDialog {
        QStringList shown;
        // Collects the text instead of showing a window, so that Init returns at once and the
        // tests can count the notes.
        void showNote(const QString& message) override { shown << message; }
    };

    QTemporaryDir dir;
    QString ini, bundle;
    Notes noteDialog;
    QStringList& notes = noteDialog.shown;
    // Must stay the last member: it is destroyed first and so takes the double out of its place
    // while noteDialog still exists.
    ScopedSeam<ZuPreferences::NoteDialog> noteSeam{&noteDialog};
};

}  // namespace

// Writes one key twice, with the prefix off and then on, and finds both values side by side in the
// file: switching the prefix on hides the plain value but does not overwrite it.
TEST_F(ZuPreferencesFileTest, KeysCarryThePrefixOnlyWhenItIsOn) {
    ZuPreferences p(ini);
    p.Init();
    EXPECT_FALSE(p.useUniquePrefix);
    EXPECT_EQ(p.UniqueInstancePrefix(), QString());
    p.setStringValue(QStringLiteral("3012"), QStringLiteral("plain"));

    // The switch takes effect with the next call; no second Init is needed.
    p.useUniquePrefix = true;
    EXPECT_EQ(p.UniqueInstancePrefix(), QStringLiteral("StudioB."));
    p.setStringValue(QStringLiteral("3012"), QStringLiteral("prefixed"));
    EXPECT_EQ(p.stringForKey(QStringLiteral("3012")), QStringLiteral("prefixed"));
    ASSERT_TRUE(p.Synchronize());

    // Reads the file past the wrapper, to see the real key names. It relies on the Synchronize
    // above having put both values on disk.
    QSettings raw(ini, QSettings::IniFormat);
    EXPECT_EQ(raw.value(QStringLiteral("3012")).toString(), QStringLiteral("plain"));
    EXPECT_EQ(raw.value(QStringLiteral("StudioB.3012")).toString(), QStringLiteral("prefixed"));

    // The prefix follows the copy's name at every call; no copy on disk gives none.
    platform::setApplicationBundlePathForTesting(dir.filePath(QStringLiteral("gone")));
    EXPECT_EQ(p.UniqueInstancePrefix(), QString());
    // useUniquePrefix is still on here, yet an empty prefix leads back to the plain key.
    EXPECT_EQ(p.stringForKey(QStringLiteral("3012")), QStringLiteral("plain"));
    EXPECT_TRUE(notes.isEmpty());
}

// Each block is one start of the program on the same file, with the object gone before the next
// start, so only what was stored carries over. The switch turns the stored state round: off to on,
// kept at a start without it, then on to off.
TEST_F(ZuPreferencesFileTest, StartupSwitchFlipsUseUIPAndSaysSo) {
    platform::setUniquePrefsToggleForTesting(1);
    {
        ZuPreferences p(ini);
        p.Init();
        EXPECT_TRUE(p.useUniquePrefix);
        EXPECT_TRUE(p.nsd()->boolForKey(QStringLiteral("useUIP")));
        // The key tells whether keys carry a prefix, so it has to be readable before that is
        // known.
        EXPECT_FALSE(p.nsd()->contains(QStringLiteral("StudioB.useUIP")));  // never prefixed
        ASSERT_TRUE(p.Synchronize());
    }
    ASSERT_EQ(notes, QStringList{QStringLiteral("Unique Instance Preferences: On")});

    platform::setUniquePrefsToggleForTesting(0);
    {
        ZuPreferences p(ini);
        p.Init();
        EXPECT_TRUE(p.useUniquePrefix);  // stays on without the switch
    }
    platform::setUniquePrefsToggleForTesting(1);
    {
        ZuPreferences p(ini);
        p.Init();
        EXPECT_FALSE(p.useUniquePrefix);
    }
    // Two notes for three starts: the one without the switch shows none.
    EXPECT_EQ(notes.size(), 2);
    EXPECT_EQ(notes.last(), QStringLiteral("Unique Instance Preferences: Off"));
}

// Reading gives an empty text, writing does nothing and Synchronize reports false, both before
// Init and when the file cannot be written, so callers need no check of their own before a read or
// a write.
TEST_F(ZuPreferencesFileTest, FailuresGiveTheNeutralValue) {
    ZuPreferences early(ini);  // Init not called yet
    EXPECT_EQ(early.stringForKey(QStringLiteral("3012")), QString());
    EXPECT_FALSE(early.Synchronize());
    early.setStringValue(QStringLiteral("3012"), QStringLiteral("1"));  // no crash

    const QString blocked = dir.filePath(QStringLiteral("blocked.ini"));
    // A folder with the settings file's name: no file can be written there, whatever rights the
    // test runs with.
    ASSERT_TRUE(QDir().mkpath(blocked));
    ZuPreferences p(blocked);
    p.Init();
    p.setStringValue(QStringLiteral("3012"), QStringLiteral("1"));
    EXPECT_FALSE(p.Synchronize());
}

// A damaged settings file is told once, in the report window (which waits for nobody), with
// what could not be read and what the program goes on with.
TEST_F(ZuPreferencesFileTest, ADamagedSettingsFileIsToldOnce) {
    UiServicesDouble ui;
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[General]\n3005=1.0\n") + QByteArray(3, '\0') + "\n3008=0.0\n[x\n");
    }
    {
        ZuPreferences p(ini);
        p.Init();
        EXPECT_EQ(p.stringForKey(QStringLiteral("3005")), QStringLiteral("1.0"));
        ASSERT_TRUE(p.Synchronize());
    }
    ASSERT_EQ(ui.logLines.size(), 1);
    const QString& told = ui.logLines[0];
    // Only the beginning is compared, since the name of the kept file goes on after "damaged ".
    EXPECT_TRUE(told.startsWith(QStringLiteral("The settings file \u201C") + ini +
                                QStringLiteral("\u201D was damaged: 2 of its 5 lines could not be "
                                               "read (lines 3 and 5). Kelvara goes on with the 2 "
                                               "settings it could read and its defaults for the "
                                               "rest. The file as it was is kept beside it as "
                                               "\u201Cprefs.ini damaged ")))
        << told.toStdString();
    ZuPreferences again(ini);
    again.Init();
    EXPECT_EQ(ui.logLines.size(), 1) << "a repaired file says nothing";
    EXPECT_TRUE(notes.isEmpty());
}

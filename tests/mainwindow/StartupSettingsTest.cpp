// The settings copied into the main window at start-up: conversions, limits, defaults
// written back, numbers in the C locale (older comma forms still read), and no write-back
// of a section that did not run.
#include <gtest/gtest.h>

#include <QLocale>

#include "StartupFixture.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_hash.h"
#include "mainwindow/startup/StartupSettings.h"

namespace {

// Runs the sections directly on the settings object, without a window. A section has to run before
// writeBack() stores its fields, so tests about a partial start call single sections instead of
// this.
void applyAll(StartupSettings& s) {
    s.outOfProcessPlayer();
    s.adminPassword();
    s.timesAndDevices();
    s.dialogsAndTrim();
    s.listsAndFonts();
    s.listModes();
    s.volumeAndSorting();
    s.fileNameFormat();
}

// Puts the default locale back after a test that changes it.
struct LocaleGuard {
    // Takes the default locale at the moment the guard is built, so the guard must be declared
    // before the test sets another one.
    QLocale saved;
    ~LocaleGuard() { QLocale::setDefault(saved); }
};

// With nothing stored, the fields take their defaults, and those in the table below are also
// written to the store by the sections themselves, without a call to writeBack(). The segue length
// of 180 is 3 seconds at 60 units a second.
TEST(StartupSettingsTest, FirstStartTakesTheDefaultsAndStoresThem) {
    StartupFixture f;
    StartupSettings s;
    applyAll(s);
    EXPECT_EQ(s.segspeed, 180);
    EXPECT_EQ(s.globalfadein, 0);
    EXPECT_TRUE(s.AutoSegIsOn);
    EXPECT_EQ(s.outprogram, QStringLiteral("Mac OS X Audio HAL"));
    EXPECT_EQ(s.outcue, QStringLiteral("Mac OS X Audio HAL"));
    EXPECT_EQ(s.outHotKeys, QStringLiteral("Same as Current Song"));
    EXPECT_EQ(s.micatten, 128);
    EXPECT_EQ(s.autotrim, 7);
    EXPECT_TRUE(s.autoSaveLibrary);
    EXPECT_EQ(s.listFontFace, QStringLiteral("System"));
    EXPECT_EQ(s.listFontSize, 13);
    EXPECT_EQ(s.mastervol, 300);
    EXPECT_EQ(s.sortLib, QStringLiteral("by title"));
    EXPECT_FALSE(s.ListUseColorLabels);
    EXPECT_TRUE(s.ListUseCatColors);
    EXPECT_TRUE(s.pw.isEmpty());
    const std::pair<SettingsIds::Id, const char*> stored[] = {
        {SettingsIds::MicAttenuation, "128"},      {SettingsIds::AutoTrimLevel, "7"},
        {SettingsIds::AutoSaveLibrary, "1"},       {SettingsIds::TagTips, "1"},
        {SettingsIds::ListFont, "System"},         {SettingsIds::ListFontSize, "13"},
        {SettingsIds::LibraryRowDisplayMode, "0"}, {SettingsIds::PlaylistRowDisplayMode, "0"},
        {SettingsIds::TitleFileNameFormat, "0"}};
    for (const auto& [id, value] : stored) EXPECT_EQ(f.get(id), QString::fromLatin1(value)) << id;
}

// One stored text and the number it should become. The field is read through a function returning
// double, so whole numbers, fractions and switches (1 or 0) fit in one table.
struct ValueCase {
    SettingsIds::Id id;
    const char* stored;
    std::function<double(const StartupSettings&)> field;
    double expected;
};

class StartupSettingValue : public ::testing::TestWithParam<ValueCase> {};

// Stores the one setting of the case and runs every section, so the other settings are at their
// defaults.
TEST_P(StartupSettingValue, ReadsAsExpected) {
    const ValueCase& c = GetParam();
    StartupFixture f;
    f.set(c.id, QString::fromUtf8(c.stored));
    StartupSettings s;
    applyAll(s);
    EXPECT_DOUBLE_EQ(c.field(s), c.expected) << c.id << " = " << c.stored;
}

double segspeed(const StartupSettings& s) { return static_cast<double>(s.segspeed); }
double fadein(const StartupSettings& s) { return s.globalfadein; }
// The stored setting says "off" while the field says "on", so the value is inverted: "1" reads as
// 0.
double autoseg(const StartupSettings& s) { return s.AutoSegIsOn; }
double mastervol(const StartupSettings& s) { return s.mastervol; }
double fontsize(const StartupSettings& s) { return static_cast<double>(s.listFontSize); }
double colorLabels(const StartupSettings& s) { return s.ListUseColorLabels; }
double catColors(const StartupSettings& s) { return s.ListUseCatColors; }
double mp3Box(const StartupSettings& s) { return s.enableMP3Patch; }

// Lengths are stored in seconds and kept at 60 units each: "0.5" gives 30 and "2,5" gives 150. A
// value out of range is replaced by the default, not cut to the limit: "20" gives 1200, but "20.1"
// gives 180, and a fade-in of "20.5" gives 0. A master volume below 60 likewise gives 300. A font
// size of "0" is kept as it is. Colour labels need more than "1": "1" reads as off and "1.1" as
// on.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupSettingValue,
    ::testing::Values(ValueCase{SettingsIds::SegueFadeLength, "20", segspeed, 1200},
                      ValueCase{SettingsIds::SegueFadeLength, "20.1", segspeed, 180},
                      ValueCase{SettingsIds::SegueFadeLength, "0.5", segspeed, 30},
                      ValueCase{SettingsIds::SegueFadeLength, "2,5", segspeed,
                                150},  // older comma form
                      ValueCase{SettingsIds::SegueFadeLength, "3.0", segspeed, 180},
                      ValueCase{SettingsIds::FadeInLength, "20", fadein, 1200},
                      ValueCase{SettingsIds::FadeInLength, "20.5", fadein, 0},
                      ValueCase{SettingsIds::FadeInLength, "1,5", fadein, 90},
                      ValueCase{SettingsIds::AutoSegueOff, "1", autoseg, 0},
                      ValueCase{SettingsIds::AutoSegueOff, "0", autoseg, 1},
                      ValueCase{SettingsIds::MasterVolume, "59.9", mastervol, 300},
                      ValueCase{SettingsIds::MasterVolume, "60", mastervol, 60},
                      ValueCase{SettingsIds::MaximiseSystemVolume, "1", mastervol, 300},
                      ValueCase{SettingsIds::ListFontSize, "0", fontsize, 0},
                      ValueCase{SettingsIds::ColorLabelsInLists, "1", colorLabels, 0},
                      ValueCase{SettingsIds::ColorLabelsInLists, "1.1", colorLabels, 1},
                      ValueCase{SettingsIds::CategoryColorsInLists, "0", catColors, 0},
                      ValueCase{SettingsIds::Mp3FixOn, "0", mp3Box, 0}));

TEST(StartupSettingsTest, ListFontMigratesFromTheOlderSetting) {
    StartupFixture f;
    f.set(SettingsIds::LegacyListFont, QStringLiteral("Lucida Grande"));
    StartupSettings s;
    s.listsAndFonts();
    EXPECT_EQ(s.listFontFace, QStringLiteral("System"));
    EXPECT_EQ(f.get(SettingsIds::ListFont), QStringLiteral("System"));
    // The same font name now stands in the current setting, where it is the operator's choice and
    // must not be replaced. The section reads the store again on each call, so the same object can
    // be used.
    f.set(SettingsIds::ListFont, QStringLiteral("Lucida Grande"));
    s.listsAndFonts();
    EXPECT_EQ(s.listFontFace, QStringLiteral("Lucida Grande")) << "a stored font is used unchanged";
}

// The section turns the older form into a hash, stores it and empties the older setting, so the
// conversion has nothing left to work on at the next start.
TEST(StartupSettingsTest, TheOlderScrambledPasswordBecomesTheStoredHashOnce) {
    StartupFixture f;
    f.set(SettingsIds::LegacyAdminPassword,
          QString::fromLatin1(encodedecode::encode(QStringLiteral("secret"))));
    StartupSettings s;
    s.adminPassword();
    EXPECT_FALSE(s.pw.isEmpty());
    EXPECT_EQ(f.get(SettingsIds::AdminPassword), s.pw);
    EXPECT_TRUE(f.get(SettingsIds::LegacyAdminPassword).isEmpty());
    EXPECT_TRUE(encodedecode::decodeCompareSaltyHash(QStringLiteral("secret"), s.pw));
    // A second start finds the hash already stored and must take it over as it is; hashing it
    // again would change it and lock the operator out.
    StartupSettings second;
    second.adminPassword();
    EXPECT_EQ(second.pw, s.pw);
}

TEST(StartupSettingsTest, TimesAreWrittenBackWithAPeriodWhateverTheLocale) {
    StartupFixture f;
    LocaleGuard guard;
    // German writes a decimal comma, so a number formatted with the default locale would come out
    // as "3,0" and fail the check below.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    f.set(SettingsIds::SegueFadeLength, QStringLiteral("3,0"));  // as an older version stored it
    StartupSettings s;
    applyAll(s);
    s.writeBack();
    EXPECT_EQ(f.get(SettingsIds::SegueFadeLength), QStringLiteral("3.0"));
    // A zero length is still written with one decimal. The next setting is inverted on the way
    // out: automatic segue is on, so its "off" setting is stored as "0".
    EXPECT_EQ(f.get(SettingsIds::FadeInLength), QStringLiteral("0.0"));
    EXPECT_EQ(f.get(SettingsIds::AutoSegueOff), QStringLiteral("0"));
    EXPECT_EQ(f.get(SettingsIds::MasterVolume), QStringLiteral("300"));
}

// Each stored value differs from the default (5.0 against 3.0, "1" against "0", 150 against 300,
// 40 against 128), so a write-back of fields that were not read would show in the checks.
TEST(StartupSettingsTest, ASectionThatDidNotRunWritesNothingBack) {
    StartupFixture f;
    f.set(SettingsIds::SegueFadeLength, QStringLiteral("5.0"));
    f.set(SettingsIds::AutoSegueOff, QStringLiteral("1"));
    f.set(SettingsIds::MasterVolume, QStringLiteral("150"));
    f.set(SettingsIds::MicAttenuation, QStringLiteral("40"));
    StartupSettings
        s;  // the preparation failed before section 6: the fields keep their creation values
    s.outOfProcessPlayer();
    s.writeBack();
    EXPECT_EQ(f.get(SettingsIds::SegueFadeLength), QStringLiteral("5.0"));
    EXPECT_EQ(f.get(SettingsIds::AutoSegueOff), QStringLiteral("1"));
    EXPECT_EQ(f.get(SettingsIds::MasterVolume), QStringLiteral("150"));
    EXPECT_EQ(f.get(SettingsIds::MicAttenuation), QStringLiteral("40"));
}

}  // namespace

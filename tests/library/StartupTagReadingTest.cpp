// The main window's Open sets the tag reader's file-name fallback from the numbered
// settings: the file-name format (3087) and whether track numbers stay (3387).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "DatabaseTestSupport.h"
#include "core/SettingsIds.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_settings.h"
#include "library/tags/ReadTagsMod.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"

namespace {

// The tag reader's mode and trim flag and the library pointer are reached through static calls, so
// they outlive a test; the fixture puts them back around each one.
class StartupTagReading : public ::testing::Test {
  protected:
    void SetUp() override {
        encodedecode::resetSettingsStoreForTesting();
        zuDbMod::setZuData(nullptr);
    }
    // Mode 0 with trimming on is also what Open sets for two empty settings, so a later test
    // starts from the same state as an unconfigured program.
    void TearDown() override {
        zuDbMod::setZuData(nullptr);
        ReadTagsMod::setNameFormatMode(0);
        ReadTagsMod::setTrimTrackNumbersFromFilename(true);
        encodedecode::resetSettingsStoreForTesting();
    }
    static void store(std::int64_t id, const QString& value) {
        encodedecode::resWrite(value, id, QFileInfo(), true);
    }
    DataFolder folder;  // the settings store
    UiServicesDouble ui;
};

TEST_F(StartupTagReading, OpenAppliesTheFileNameFormatAndTrackNumberSettings) {
    // Letter case in the keep setting does not matter: "True", "true" and "TRUE" turn trimming
    // off, while "False", "yes" and an empty text leave it on. A format that is no number, such as
    // "x", gives mode 0, as an empty one does.
    const struct {
        const char* format;  // setting 3087
        const char* keep;    // setting 3387
        int mode;
        bool trim;
    } cases[] = {
        {"", "", 0, true},       {"1", "True", 1, false}, {"2", "true", 2, false},
        {"1", "False", 1, true}, {"0", "TRUE", 0, false}, {"x", "yes", 0, true},
    };
    for (const auto& c : cases) {
        // The opposite of what Open should set, so that nothing passes by staying put.
        ReadTagsMod::setNameFormatMode(c.mode == 1 ? 2 : 1);
        ReadTagsMod::setTrimTrackNumbersFromFilename(!c.trim);
        store(SettingsIds::TitleFileNameFormat, QString::fromUtf8(c.format));
        store(SettingsIds::MissingTitleOption, QString::fromUtf8(c.keep));
        form1 window;
        window.Open();
        EXPECT_EQ(ReadTagsMod::nameFormatMode(), c.mode) << c.format;
        EXPECT_EQ(ReadTagsMod::trimTrackNumbersFromFilename(), c.trim) << c.keep;
        // Open also fills in an empty format setting, which then reads "0" from the store.
        if (*c.format == '\0') {
            EXPECT_EQ(encodedecode::resRead(SettingsIds::TitleFileNameFormat), "0");
        }
        // The next round's Open must start from a null library pointer, as the first did after
        // SetUp.
        zuDbMod::setZuData(nullptr);
    }
}

TEST_F(StartupTagReading, TitlesReadAfterOpenFollowTheStoredChoice) {
    // The file has no bytes and so no tag, which leaves its name as the source of both fields.
    // Mode 1 splits "07 Title - Artist" at the dash, and with "True" stored the leading 07 stays
    // in the title.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("07 Title - Artist.mp3"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    store(SettingsIds::TitleFileNameFormat, QStringLiteral("1"));
    store(SettingsIds::MissingTitleOption, QStringLiteral("True"));
    form1 window;
    window.Open();
    ReadTagsMod::TagFields tags;
    ASSERT_TRUE(ReadTagsMod::readTags(path, tags));
    EXPECT_EQ(QString::fromUtf8(tags.titleTag), QStringLiteral("07 Title"));
    EXPECT_EQ(QString::fromUtf8(tags.artistTag), QStringLiteral("Artist"));
}

}  // namespace

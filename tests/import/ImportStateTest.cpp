// The import's shared state: the two fill options over settings 3033 and 3034 (read once,
// written at once), the Import window's choices and the thread test.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <thread>

#include "core/SettingsIds.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "import/ImportState.h"

namespace {

class ImportStateSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        encodedecode::resetSettingsStoreForTesting();
        prefs_ = std::make_unique<ZuPreferences>(dir_.filePath("prefs.ini"));
        prefs_->Init();
        encodedecode::setZuPrefs(prefs_.get());
        autoimport::resetOptionCache();
    }
    void TearDown() override {
        autoimport::resetOptionCache();
        encodedecode::setZuPrefs(nullptr);
        encodedecode::resetSettingsStoreForTesting();
    }
    QTemporaryDir dir_;
    std::unique_ptr<ZuPreferences> prefs_;
};

TEST(ImportState, AnOptionIsOnWhenItsNumberIsOne) {
    struct Case {
        const char* text;
        bool on;
    };
    for (const Case& c : {Case{"1", true}, Case{"1.0", true}, Case{"0", false}, Case{"2", false},
                          Case{"yes", false}, Case{"", false}})
        EXPECT_EQ(autoimport::optionIsOn(c.text), c.on) << c.text;
}

TEST_F(ImportStateSettings, AnUnsetOptionIsOnAndIsReadOnce) {
    EXPECT_TRUE(autoimport::useKelvTags());
    // A change behind the cache's back is not seen until the next program run...
    encodedecode::resWrite("0", SettingsIds::OwnTagsAsCategories, {}, true);
    EXPECT_TRUE(autoimport::useKelvTags());
    // ...a change through the setter is, and reaches the setting.
    autoimport::useKelvTags(false);
    EXPECT_FALSE(autoimport::useKelvTags());
    EXPECT_EQ(encodedecode::resRead(SettingsIds::OwnTagsAsCategories), "0");
}

TEST_F(ImportStateSettings, GenreOptionTwoIsOff) {
    encodedecode::resWrite("2", SettingsIds::GenreTagsAsCategories, {}, true);
    EXPECT_FALSE(autoimport::useGenreTags());
}

TEST(ImportState, ChoicesStartEmptyAndTheThreadTestKnowsTheWorker) {
    const autoimport::ImportChoices fresh;
    EXPECT_FALSE(fresh.doImportFolder || fresh.processDrag || fresh.suppressDialogs);
    EXPECT_TRUE(fresh.ImportCategories.isEmpty());
    EXPECT_FALSE(autoimport::BlockUIforThreads());
    bool onWorker = false;
    std::thread([&] { onWorker = autoimport::BlockUIforThreads(); }).join();
    EXPECT_TRUE(onWorker);
}

}  // namespace

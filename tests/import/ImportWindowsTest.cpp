// The import windows offscreen: the progress window's contract, the Import window's keys,
// layouts and category choice, and the options window's list of skipped extensions.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "import/ImportOptionsWindow.h"
#include "import/ImportProgressWindow.h"
#include "import/ImportState.h"
#include "import/ImportWindow.h"
#include "library/LibrarySearchTestDb.h"
#include "support/ThemedButtons.h"

namespace {

class ImportWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        encodedecode::resetSettingsStoreForTesting();
        prefs_ = std::make_unique<ZuPreferences>(dir_.filePath("prefs.ini"));
        prefs_->Init();
        encodedecode::setZuPrefs(prefs_.get());
        autoimport::resetOptionCache();
        autoimport::Import() = {};
    }
    void TearDown() override {
        autoimport::resetOptionCache();
        encodedecode::setZuPrefs(nullptr);
        encodedecode::resetSettingsStoreForTesting();
    }
    // Presses `key` in the window once its modal loop runs.
    static void pressWhenShown(QWidget& window, Qt::Key key) {
        QTimer::singleShot(0, &window, [&window, key] { QTest::keyClick(&window, key); });
    }
    QTemporaryDir dir_;
    std::unique_ptr<ZuPreferences> prefs_;
};

TEST_F(ImportWindowsTest, ProgressWindowContract) {
    ImportProgressWindow progress;
    EXPECT_FALSE(progress.isVisible());
    progress.showme();
    EXPECT_TRUE(progress.ImportInProgress());
    EXPECT_EQ(progress.imptext2()->text(), TR::TRPleaseWaitAMoment_());
    EXPECT_EQ(progress.ProgressBar1()->maximum(), 0);  // busy until counted
    progress.updateProgressTask("Sorting");
    progress.updateProgressMax(10);
    progress.updateProgress(4);
    EXPECT_EQ(progress.StaticText1()->text(), "Sorting");
    EXPECT_EQ(progress.ProgressBar1()->value(), 4);
    progress.updateProgressDetails("one", "two");
    progress.updateProgressDetails("ONE", "two");  // a change of case alone is not shown
    EXPECT_EQ(progress.imptext2()->text(), "one");

    EXPECT_FALSE(progress.cancelPressed());
    EXPECT_EQ(ThemedButtons::plainButtons(progress), QStringList());
    ThemedButtons::click(progress.waitcancel());
    EXPECT_TRUE(progress.cancelPressed());
    progress.hideme();
    EXPECT_TRUE(progress.cancelPressed());  // until the next showme
    EXPECT_FALSE(progress.ImportInProgress());
    EXPECT_EQ(progress.StaticText1()->text(), TR::TRImporting_ell());
    progress.showme();
    EXPECT_FALSE(progress.cancelPressed());
    progress.hideme();
}

TEST_F(ImportWindowsTest, DropLayoutKeysAndTheCategory) {
    TestDb db;
    db.addCategory("Rock & Roll/Jazz");
    db.updateCatLists();
    ImportWindow window(db, {});
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.options().isVisible());

    // Return accepts; f is consumed and does nothing in the drop layout.
    QString category = "unset";
    QTimer::singleShot(0, &window, [&] {
        EXPECT_EQ(window.height(), 130);
        EXPECT_TRUE(window.Label2()->isHidden());
        QTest::keyClick(&window, Qt::Key_F);
        EXPECT_TRUE(window.isVisible());
        QTest::keyClick(&window, Qt::Key_Return);
    });
    EXPECT_TRUE(window.showDragnDropOptions(category));
    EXPECT_TRUE(category.isEmpty());  // "Uncategorized" / the genre tag: no category
    EXPECT_EQ(window.height(), 320);  // back in the source layout

    window.ImportCategory()->setCurrentIndex(3);
    pressWhenShown(window, Qt::Key_Escape);
    EXPECT_FALSE(window.showDragnDropOptions(category));
    EXPECT_EQ(category, autoimport::kSameAsFolder);

    const int rock = window.ImportCategory()->findText("Rock & Roll");
    if (rock >= 0) {
        window.ImportCategory()->setCurrentIndex(rock);
        pressWhenShown(window, Qt::Key_Return);
        EXPECT_TRUE(window.showDragnDropOptions(category));
        EXPECT_EQ(category, "Rock & Roll");
    }

    // Cancel is the themed button and only hides the window.
    window.show();
    ThemedButtons::click(window.cancel());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ImportWindowsTest, FolderSourceImportsTheChosenFolderButNotHome) {
    TestDb db;
    std::vector<autoimport::ImportRequest> started;
    ImportWindow window(db, [&](autoimport::ImportRequest r) { started.push_back(r); });
    QString chosen = dir_.path();
    window.setChooseFolderForTesting([&](QWidget*) { return chosen; });

    pressWhenShown(window, Qt::Key_F);
    window.dialog();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].items, QStringList{dir_.path()});

    // Return in the source layout closes the window without an import.
    pressWhenShown(window, Qt::Key_Return);
    window.dialog();
    EXPECT_EQ(started.size(), 1u);

    chosen = QDir::homePath();
    window.ImportFolder();
    EXPECT_EQ(started.size(), 1u);
    EXPECT_TRUE(isRefusedImportFolder("/media/" + qEnvironmentVariable("USER")));
    EXPECT_FALSE(isRefusedImportFolder(QDir::homePath() + "/Music"));
}

TEST_F(ImportWindowsTest, SkippedExtensionsLoadMigrateAndStore) {
    struct Case {
        const char* stored;
        const char* mark;
        const char* field;
    };
    const Case cases[] = {
        {"", "", "jpg,gif,png,tif,bmp,m4r"},
        {"mp3,m4v,wav", "", "mp3,wav,png,tif,bmp"},
        {"jpg, gif", "", "jpg,gif,png,tif,bmp"},
        {"m4v,", "", "jpg,gif,png,tif,bmp,m4r"},
        {"m4v", "2", "m4v"},
        {"none", "2", ""},
        {"none", "", ""},
    };
    for (const Case& c : cases) {
        encodedecode::resWrite(c.stored, SettingsIds::ImportFilteredExtensions, {}, true);
        encodedecode::resWrite(c.mark, SettingsIds::ImportFilteredExtensionsMark, {}, true);
        ImportOptionsWindow options;
        EXPECT_EQ(options.filterExtentions()->toPlainText(), c.field) << c.stored;
    }

    encodedecode::resWrite("", SettingsIds::ImportFilteredExtensions, {}, true);
    ImportOptionsWindow options;
    EXPECT_EQ(encodedecode::resRead(SettingsIds::ImportFilteredExtensions), "");
    options.filterExtentions()->setPlainText(". mp3, .WAV");
    EXPECT_EQ(autoimport::userFilteredExts(), (QStringList{"mp3", "WAV"}));
    // Escape hides the window and stores the field, so what is in force is what is saved.
    options.show();
    QTest::keyClick(&options, Qt::Key_Escape);
    EXPECT_FALSE(options.isVisible());
    EXPECT_EQ(encodedecode::resRead(SettingsIds::ImportFilteredExtensions), ". mp3, .WAV");
    options.filterExtentions()->clear();
    options.show();
    QTest::mouseClick(options.OKButt(), Qt::LeftButton);
    EXPECT_EQ(encodedecode::resRead(SettingsIds::ImportFilteredExtensions), "none");

    options.UseGenreTagOption()->setChecked(!options.UseGenreTagOption()->isChecked());
    EXPECT_EQ(encodedecode::resRead(SettingsIds::GenreTagsAsCategories),
              options.UseGenreTagOption()->isChecked() ? "1" : "0");
}

}  // namespace

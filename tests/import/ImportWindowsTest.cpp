// The import windows offscreen: the progress window's contract, the Import window's keys,
// layouts and category choice, and the options window's list of skipped extensions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "controls/ZuButton.h"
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
#include "library/musiclibrary/MusicLibraryLocation.h"
#include "library/tags/ReadTagsMod.h"
#include "platform/files/Volumes.h"
#include "support/KeyToFocus.h"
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
        iTunesLibrary::resetFolderPreferenceCache();
    }
    void TearDown() override {
        iTunesLibrary::resetFolderPreferenceCache();
        platform::files::setMediaRoots({});
        autoimport::resetOptionCache();
        encodedecode::setZuPrefs(nullptr);
        encodedecode::resetSettingsStoreForTesting();
    }
    // Presses `key` in the window once its modal loop runs, where Qt delivers it. A key
    // the window does not take leaves it open: it is hidden after a while, so that the
    // test fails instead of waiting.
    static void pressWhenShown(QWidget& window, Qt::Key key) {
        QTimer::singleShot(0, &window, [&window, key] { keytofocus::press(window, key); });
        hideLater(window);
    }
    static void hideLater(QWidget& window) {
        QTimer::singleShot(10000, &window, [&window] { window.hide(); });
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
    // The button held down inside Cancel counts before its release; on its edge it does not.
    QWidget* cancel = progress.waitcancel();
    for (const QPoint at : {cancel->rect().center(), QPoint(0, cancel->height() / 2)}) {
        QCursor::setPos(cancel->mapToGlobal(at));
        QTest::mousePress(cancel, Qt::LeftButton, {}, at);
        EXPECT_EQ(progress.cancelPressed(), at != QPoint(0, cancel->height() / 2)) << at.x();
        QTest::mouseRelease(cancel->window(), Qt::LeftButton, {}, QPoint(-50, -50));
    }
    EXPECT_FALSE(progress.cancelPressed());  // released outside: no click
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
        keytofocus::press(window, Qt::Key_F);
        EXPECT_TRUE(window.isVisible());
        keytofocus::press(window, Qt::Key_Return);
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

    // The choice is kept by its name when the pop-up is made again: a category taken away in
    // front of it never shifts it onto another one.
    window.ImportCategory()->setCurrentIndex(window.ImportCategory()->findText("Jazz"));
    db.removeCategory("Rock & Roll");
    db.updateCatLists();
    pressWhenShown(window, Qt::Key_Return);
    EXPECT_TRUE(window.showDragnDropOptions(category));
    EXPECT_EQ(category, "Jazz");
    EXPECT_EQ(window.ImportCategory()->currentText(), "Jazz");

    // Cancel, Options and OK are the program's bold buttons in the window's light text;
    // Cancel only hides the window.
    for (ZuPushButton* button :
         {window.cancel(), window.ShowImportOptions(), window.DragDialogOK()}) {
        EXPECT_TRUE(button->Bold()) << button->Caption().toStdString();
        EXPECT_EQ(button->TextColor(), 0xB2B7C2u) << button->Caption().toStdString();
        EXPECT_EQ(button->TextColorOn(), 0xB2B7C2u) << button->Caption().toStdString();
    }
    window.show();
    ThemedButtons::click(window.cancel());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ImportWindowsTest, FolderSourceImportsTheChosenFolderButNotHome) {
    TestDb db;
    db.addCategory("Funk");  // a row the pop-up would jump to on "f"
    db.updateCatLists();
    std::vector<autoimport::ImportRequest> started;
    ImportWindow window(db, [&](autoimport::ImportRequest r, autoimport::FolderImportRun::Done) {
        started.push_back(r);
    });
    QString chosen = dir_.path();
    window.setChooseFolderForTesting([&](QWidget*, const QString&) { return chosen; });
    EXPECT_EQ(window.importFile()->Caption(), "Folder");
    EXPECT_EQ(window.importFile()->pdf, "iAddCategory");
    EXPECT_EQ(window.SpotlightButt()->pdf, "iITunesLibrary");

    // The key reaches the window, not the category pop-up.
    pressWhenShown(window, Qt::Key_F);
    window.dialog();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].items, QStringList{dir_.path()});
    EXPECT_EQ(window.ImportCategory()->currentIndex(), 2);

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

// The first chooser of a run starts in the drives' folder when it holds three items or
// more, else in the home folder; later ones in the last folder accepted.
TEST_F(ImportWindowsTest, TheFirstFolderChooserStartsInTheDrivesFolderWhenItHoldsSeveral) {
    TestDb db;
    const QString drives = dir_.path() + "/media";
    platform::files::setMediaRoots({drives});
    for (const char* drive : {"One", "Two"}) QDir(drives).mkpath(drive);
    const auto firstStart = [&] {
        ImportWindow window(db, {});
        QString start;
        window.setChooseFolderForTesting([&](QWidget*, const QString& folder) {
            start = folder;
            return QString();
        });
        window.ImportFolder();
        return start;
    };
    EXPECT_EQ(firstStart(), QDir::homePath());
    QDir(drives).mkpath("Three");
    EXPECT_EQ(firstStart(), drives);

    ImportWindow window(db, {});
    QStringList starts;
    window.setChooseFolderForTesting([&](QWidget*, const QString& folder) {
        starts << folder;
        return dir_.path() + "/media/Two";
    });
    window.ImportFolder();
    window.ImportFolder();
    EXPECT_EQ(starts, (QStringList{drives, dir_.path() + "/media/Two"}));
}

// The folder choosers' action buttons say what the choice does: Import for the Folder source,
// Select for the music library's media folder.
TEST_F(ImportWindowsTest, TheFolderChoosersActionButtonsSayWhatTheChoiceDoes) {
    TestDb db;
    ImportWindow window(db, {});
    QStringList seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            seen << chooser->labelText(QFileDialog::Accept) + u'|' + chooser->windowTitle();
            chooser->reject();
        }
    });
    poll.start(10);
    window.ImportFolder();
    window.options().iTunesMediaFolderSet()->click();
    EXPECT_EQ(seen, (QStringList{"Import|" + TR::TRSelectAFolderOrDriveToScanForNewFiles_(),
                                 "Select|" + TR::TRChooseYouriTunesMediaFolder_()}));
}

// After the Options sheet the no-category row says what the genre option now makes of it.
TEST_F(ImportWindowsTest, TheOptionsSheetRelabelsTheNoCategoryRow) {
    TestDb db;
    ImportWindow window(db, {});
    const bool genre = window.options().UseGenreTagOption()->isChecked();
    EXPECT_EQ(window.ImportCategory()->itemText(2),
              genre ? TR::TRSameasGenreTag() : TR::TRUncategorized());
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window.options().isVisible()) {
            window.options().UseGenreTagOption()->click();
            keytofocus::press(window.options(), Qt::Key_Escape);
        } else if (window.isVisible() &&
                   window.ImportCategory()->itemText(2) !=
                       (genre ? TR::TRSameasGenreTag() : TR::TRUncategorized())) {
            keytofocus::press(window, Qt::Key_Escape);
        }
    });
    poll.start(10);
    hideLater(window.options());
    pressWhenShown(window, Qt::Key_O);
    window.dialog();
    EXPECT_EQ(window.ImportCategory()->itemText(2),
              genre ? TR::TRUncategorized() : TR::TRSameasGenreTag());
}

TEST_F(ImportWindowsTest, TheMediaFolderIsSetAndPutBackToTheDefault) {
    ImportOptionsWindow options;
    const QString defaultText = "<" + TR::TRDefaultLocation() + ">";
    EXPECT_EQ(options.itunesPath()->text(), defaultText);
    const QString chosen = dir_.path() + "/R&B";
    QDir().mkpath(chosen);
    QString startedIn;
    options.setChooseMediaFolderForTesting([&](QWidget*, const QString& start) {
        startedIn = start;
        return chosen;
    });
    options.iTunesMediaFolderSet()->click();
    EXPECT_EQ(startedIn, QStandardPaths::writableLocation(QStandardPaths::MusicLocation));
    EXPECT_EQ(options.itunesPath()->text(), chosen);
    EXPECT_EQ(iTunesLibrary::iTunesFolderPreference().absoluteFilePath(), chosen);
    EXPECT_FALSE(encodedecode::resRead(SettingsIds::ITunesMediaFolderPath).isEmpty());
    iTunesLibrary::resetFolderPreferenceCache();  // as the next run reads it
    EXPECT_EQ(iTunesLibrary::iTunesFolderPreference().absoluteFilePath(), chosen);

    options.setChooseMediaFolderForTesting([](QWidget*, const QString&) { return QString(); });
    options.iTunesMediaFolderSet()->click();  // cancelled: nothing changes
    EXPECT_EQ(options.itunesPath()->text(), chosen);
    options.iTunesMediaFolderDefault()->click();
    EXPECT_EQ(options.itunesPath()->text(), defaultText);
    EXPECT_TRUE(encodedecode::resRead(SettingsIds::ITunesMediaFolderPath).isEmpty());
    EXPECT_TRUE(encodedecode::resRead(SettingsIds::ITunesMediaFolderFileID).isEmpty());
}

// OK clicked with Alt held asks how a title made from a file name treats a prefixed track
// number; the answer is stored and in force at once, and the sheet stays open.
TEST_F(ImportWindowsTest, OkWithAltHeldAsksTheMissingTitleMode) {
    ImportOptionsWindow options;
    EXPECT_EQ(options.size(), QSize(300, 419));
    for (const bool keep : {true, false}) {
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            EXPECT_EQ(box->text(), "Select a mode for handling missing Title metadata.");
            for (QAbstractButton* b : box->buttons())
                if (b->text() == (keep ? "Keep Track Numbers" : "Trim Track Numbers")) b->click();
        });
        answer.start(20);
        options.show();
        QTest::mouseClick(options.OKButt(), Qt::LeftButton, Qt::AltModifier);
        EXPECT_TRUE(options.isVisible());
        EXPECT_EQ(encodedecode::resRead(SettingsIds::MissingTitleOption), keep ? "True" : "False");
        EXPECT_EQ(ReadTagsMod::trimTrackNumbersFromFilename(), !keep);
    }
    options.hide();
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
    // Return in the field closes the sheet; it never goes in as a line break.
    options.show();
    options.filterExtentions()->setFocus();
    keytofocus::press(options, Qt::Key_Return);
    EXPECT_FALSE(options.isVisible());
    EXPECT_EQ(options.filterExtentions()->toPlainText(), ". mp3, .WAV");
    // The list is split at commas only; an empty element stays and never matches.
    options.filterExtentions()->setPlainText("jpg\ngif, png ,");
    EXPECT_EQ(autoimport::userFilteredExts(), (QStringList{"jpg\ngif", "png", ""}));
    options.filterExtentions()->setPlainText(". mp3, .WAV");
    // Escape hides the window: the list in force follows the field, the setting keeps what
    // OK stored last; OK stores the field as typed, "none" for an empty one.
    options.show();
    QTest::keyClick(&options, Qt::Key_Escape);
    EXPECT_FALSE(options.isVisible());
    EXPECT_EQ(encodedecode::resRead(SettingsIds::ImportFilteredExtensions), "");
    EXPECT_EQ(autoimport::userFilteredExts(), (QStringList{"mp3", "WAV"}));
    options.show();
    QTest::mouseClick(options.OKButt(), Qt::LeftButton);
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

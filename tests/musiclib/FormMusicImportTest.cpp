// The music library import in the main window: File > Import opens the Import window, and
// its Music Library source (button or "i") imports the library XML's new tracks and says
// how many were added.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "../library/LibrarySearchTestDb.h"
#include "MusicLibraryFixture.h"
#include "app/menus/Menu.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "library/musiclibrary/MusicLibraryAccess.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/import/FormImport.h"
#include "mainwindow/import/ImportState.h"
#include "mainwindow/import/ImportWindow.h"
#include "platform/Seam.h"
#include "support/WaitUntil.h"

namespace {

struct MusicFormAdmin : encodedecode::PreferencesService {
    bool isAdminModeElseShowLogin() override { return true; }
};

struct MusicFormAlerts : encodedecode::AlertService {
    void dialog(const QString& message) override { said << message; }
    QStringList said;
};

class FormMusicImport : public ::testing::Test {
  protected:
    void SetUp() override {
        QDir(dir_.path()).mkpath("Data/Library");
        encodedecode::setLibpath(dir_.path() + "/Data/Library");
        const QString xml = dir_.path() + "/Music Library.xml";
        ASSERT_TRUE(
            mlWrite(xml, mlLibraryXml({
                             {mlText("Name", "One"), mlText("Location", "http://a.example/1")},
                             {mlText("Name", "Two"), mlText("Location", "http://a.example/2")},
                         })));
        qputenv("KELVARA_MUSIC_LIBRARY_XML", xml.toUtf8());
        iTunesLibrary::resetState();
        autoimport::Import() = autoimport::ImportChoices{};
        zuDbMod::setZuData(std::make_unique<TestDb>());
        window = std::make_unique<form1>();
        imports = &FormImport::attach(*window);
        window->show();
        Menu::instance().commands().setFrontWindow([this] { return window.get(); });
    }
    void TearDown() override {
        Menu::instance().commands().setFrontWindow([] { return QApplication::activeWindow(); });
        window.reset();
        zuDbMod::setZuData(nullptr);
        qunsetenv("KELVARA_MUSIC_LIBRARY_XML");
        iTunesLibrary::resetState();
        encodedecode::setLibpath({});
    }
    void whenImportWindowShows(std::function<void(ImportWindow&)> act) {
        auto* poll = new QTimer(window.get());
        QObject::connect(poll, &QTimer::timeout, window.get(), [this, poll, act] {
            ImportWindow& w = imports->importWindow();
            if (!w.isVisible()) return;
            poll->stop();
            poll->deleteLater();
            act(w);
        });
        poll->start(5);
    }

    MusicLibSettings settings_;
    QTemporaryDir dir_;
    MusicFormAdmin admin;
    ScopedSeam<encodedecode::PreferencesService> adminSeam{&admin};
    MusicFormAlerts alerts;
    ScopedSeam<encodedecode::AlertService> alertSeam{&alerts};
    std::unique_ptr<form1> window;
    FormImport* imports = nullptr;
};

TEST_F(FormMusicImport, FileImportThenTheMusicLibrarySourceImportsTheNewTracks) {
    QAction* item = Menu::instance().item("FileImport");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), TR::TRImport_ell());
    bool sourceShown = false;
    whenImportWindowShows([&](ImportWindow& w) {
        sourceShown = w.SpotlightButt()->isVisible() &&
                      w.SpotlightButt()->text() == TR::TRiTunesLibrary() &&
                      w.spotlightText()->text() == TR::TRScanTheiTunesLibraryForNewMedia_();
        QTest::keyClick(&w, Qt::Key_I);
    });
    Menu::instance().enableItems();
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_TRUE(sourceShown);
    ASSERT_TRUE(waitUntil([&] { return !alerts.said.isEmpty(); }, 30000));
    EXPECT_EQ(zuDbMod::zuData().trackCount(), 2);
    EXPECT_EQ(alerts.said,
              QStringList{TR::TR_X_newFilesWereAddedToTheLibrary_().replace("%@", "2")});
    EXPECT_FALSE(imports->importWindow().isVisible());

    // The source row then says since when; a second import finds nothing new.
    alerts.said.clear();
    whenImportWindowShows([&](ImportWindow& w) {
        EXPECT_NE(w.spotlightText()->text(), TR::TRScanTheiTunesLibraryForNewMedia_());
        emit w.SpotlightButt()->clicked();
    });
    imports->importCommand();
    ASSERT_TRUE(waitUntil([&] { return !alerts.said.isEmpty(); }, 30000));
    EXPECT_EQ(alerts.said, QStringList{TR::TRThereWasNothingNewToImport_()});
    EXPECT_EQ(zuDbMod::zuData().trackCount(), 2);
}

}  // namespace

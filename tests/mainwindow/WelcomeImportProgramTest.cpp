// The first start with an empty library on the program as main() builds it: the new tracks of
// the exported music library come into the library, and then the welcome text shows in the
// shared alert as a notice of the opening: it holds nothing (the opening has run to its end,
// no window waits for an answer) and closes by itself. Without a music library the welcome
// still shows, and nothing asks for the library to be exported.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "../musiclib/MusicLibraryFixture.h"
#include "controls/Timer.h"
#include "controls/ZuLabelColor.h"
#include "controls/bigtext.h"
#include "controls/bigtextForm.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "library/musiclibrary/MusicLibraryAccess.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "support/ProgramOpening.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

namespace {

// The alert form on screen that shows `text`, if any.
bigtextForm* shownAlert(const QString& text) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<bigtextForm*>(widget);
        if (form && form->isVisible() && form->Label1->text() == text) return form;
    }
    return nullptr;
}

// The welcome names no music application (there is none here): the Playlist button shows
// the program's playlists and those of an exported music library, on every system version.
const QString kWelcome = QStringLiteral(
    "Welcome to Kelvara!\n\nBrowse your playlists with the Playlist button on the left, or "
    "add a folder with the Import button.\n\nThe User’s Guide is in the Help menu above, and "
    "enjoy Kelvara!");

class WelcomeImportProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        qunsetenv("KELVARA_MUSIC_LIBRARY_XML");
        iTunesLibrary::resetState();
        bigtext::instance().startupSeconds = 3;
        bigtext::instance().readingPace = 1000;  // the welcome closes at the start-up's time
    }
    void TearDown() override {
        if (window) program.finish(0);
        bigtext::instance().startupSeconds = bigtext::kStartupSeconds;
        bigtext::instance().readingPace = noticefit::kReadingPace;
        qunsetenv("KELVARA_MUSIC_LIBRARY_XML");
        iTunesLibrary::resetState();
    }
    // The program opened on a system of that version value; true once its window shows.
    bool open(double systemVersion) {
        encodedecode::setmacOSVersion(systemVersion);
        window = programopening::openOnTheNullDevice(program, data, false);
        return window != nullptr;
    }
    // The opening has run to its end: its main loop runs, and no window waits for an answer.
    bool openingRanThrough() const {
        return window->mainLoopTimer2()->mode() == Timer::Multiple &&
               QApplication::activeModalWidget() == nullptr;
    }

    // The program's own settings store reads the data folder written before it opens.
    QTemporaryDir data, music;
    Program program;
    form1* window = nullptr;
};

TEST_F(WelcomeImportProgram, TheMusicLibraryComesInAndTheWelcomeFollows) {
    const QString kept = music.filePath(QStringLiteral("Kept Song.wav"));
    tonestation::writeTone(kept, 440, 2);
    const QString gone = music.filePath(QStringLiteral("Gone Song.wav"));
    const QString xml = music.filePath(QStringLiteral("Music Library.xml"));
    ASSERT_TRUE(
        mlWrite(xml, mlLibraryXml({
                         {mlText("Name", "Kept Song"), mlText("Artist", "Ana"),
                          mlText("Location", mlLocation(kept, true))},
                         {mlText("Name", "Gone Song"), mlText("Location", mlLocation(gone, true))},
                     })));
    qputenv("KELVARA_MUSIC_LIBRARY_XML", xml.toUtf8());
    ASSERT_TRUE(open(10.14));
    EXPECT_TRUE(openingRanThrough());

    const QString welcome = kWelcome;
    bigtextForm* notice = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (notice = shownAlert(welcome)) != nullptr; }, 20000));
    // The import had ended when the welcome showed.
    zuDb& db = zuDbMod::zuData();
    ASSERT_EQ(db.trackCount(), 1);
    const std::int64_t record = db.FindRecordByPath(encodedecode::ClassicPath(QFileInfo(kept)));
    ASSERT_GT(record, 0);
    EXPECT_EQ(db.title(record, 0), QStringLiteral("Kept Song"));
    EXPECT_TRUE(report1::instance().text().contains(QStringLiteral("Gone Song.wav")))
        << report1::instance().text().toStdString();
    EXPECT_TRUE(openingRanThrough()) << "the welcome waits for nobody";

    // Nobody answers: it goes by itself.
    EXPECT_TRUE(waitUntil([&] { return shownAlert(welcome) == nullptr; }, 20000));
}

TEST_F(WelcomeImportProgram, WithoutAMusicLibraryTheWelcomeStillShows) {
    ASSERT_TRUE(open(11.0));
    const QString welcome = kWelcome;
    ASSERT_TRUE(waitUntil([&] { return shownAlert(welcome) != nullptr; }, 20000));
    EXPECT_TRUE(openingRanThrough()) << "nothing asks for the library to be exported";
    EXPECT_EQ(zuDbMod::zuData().trackCount(), 0);
    EXPECT_TRUE(waitUntil([&] { return shownAlert(welcome) == nullptr; }, 20000));
}

}  // namespace

// Long library work on the program as main() builds it, with the main loop's timer counted
// while it runs: the export of a large library and the import of that file go a slice at a
// time, and the music library's XML is read on a worker, so the main loop keeps ticking
// throughout. The import then cues the idle deck again, which held a track of the old library,
// and empties the playlist.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/cPlaylistControl.h"
#include "core/UiServices.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/logwindow/FormLibraryFiles.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "playlists/pane/loadlist1.h"
#include "support/ProgramOpening.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

namespace {

constexpr int kTracks = 40000;

class RecordingAlert final : public encodedecode::AlertServiceDefaults {
  public:
    void dialog(const QString& message) override { shown << message; }
    std::int64_t dialog(const QString& message, int, const QString&, const QString&,
                        bool) override {
        shown << message;
        return 2;
    }
    QStringList shown;
};

class LongLibraryWorkProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        window = programopening::openOnTheNullDevice(program, data);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->mainLoopTimer2()->mode(), Timer::Multiple);
        QObject::connect(window->mainLoopTimer2(), &Timer::Action, [this] { ++ticks; });
    }
    void TearDown() override { program.finish(0); }

    QTemporaryDir data;
    Program program;
    form1* window = nullptr;
    int ticks = 0;
};

TEST_F(LongLibraryWorkProgram, ExportAndImportLetTheMainLoopRunAndTheImportCuesTheIdleDeck) {
    RecordingAlert alert;
    ScopedSeam<encodedecode::AlertService> alerts{&alert};
    zuDb& db = zuDbMod::zuData();
    for (int i = 0; i < kTracks; ++i) {
        const zuDb::Index r = db.newRecord();
        db.title(r, 0, QStringLiteral("Track %1").arg(i));
        db.artist(r, 0, QStringLiteral("Artist %1").arg(i % 500));
        db.filepath(r, 0, QStringLiteral("/music/%1.mp3").arg(i));
    }
    // The next track, loaded on the idle deck and started there by its own Play button.
    const zuDb::Index toneRecord = tonestation::addTones(db, data.path(), 1, 30).front();
    db.segueTime(toneRecord, 0, QStringLiteral("00:25.00"));
    window->mainLoopTimer2()->setMode(Timer::Off);  // the deck stays the next one
    window->cPlaylist()->list()->insertRows({toneRecord}, 1, {QString()}, false);
    window->cueNext(true);
    Controler* next = window->DeckNext;
    ASSERT_TRUE(waitUntil([&] { return next->dbRecord() == toneRecord; }, 30000));
    QTest::mouseClick(next->playbutt, Qt::LeftButton, {}, next->playbutt->rect().center());
    ASSERT_TRUE(waitUntil([&] { return next->playing; }, 30000));
    window->mainLoopTimer2()->setMode(Timer::Multiple);

    FormLibraryFiles& files = FormLibraryFiles::attach(*window);
    bool ended = false, ok = false;
    QObject::connect(&files, &FormLibraryFiles::finished, [&](bool done) {
        ended = true;
        ok = done;
    });
    const QString path = data.filePath(QStringLiteral("export.tsv"));
    ticks = 0;
    ASSERT_TRUE(files.exportTo(path));
    EXPECT_TRUE(files.busy());             // the export goes on after the command returned
    EXPECT_FALSE(files.importFrom(path));  // one at a time
    ASSERT_TRUE(waitUntil([&] { return ended; }, 120000));
    EXPECT_TRUE(ok);
    EXPECT_GE(ticks, 3) << "the main loop ran while the library was written";
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().count('\n'), kTracks + 2);

    ended = false;
    ticks = 0;
    ASSERT_TRUE(files.importFrom(path));
    EXPECT_TRUE(files.busy());
    ASSERT_TRUE(waitUntil([&] { return ended; }, 120000));
    EXPECT_TRUE(ok);
    EXPECT_GE(ticks, 3) << "the main loop ran while the file was read and stored";
    EXPECT_EQ(zuDbMod::zuData().trackCount(), kTracks + 1);
    EXPECT_FALSE(zuDbMod::zuData().loadingDatabase());
    // The idle deck was cued again, so the playlist could be emptied without a warning.
    EXPECT_FALSE(next->playing);
    EXPECT_EQ(window->cPlaylist()->list()->listCount, 0);
    EXPECT_TRUE(alert.shown.isEmpty()) << alert.shown.join(u'|').toStdString();
}

TEST_F(LongLibraryWorkProgram, TheMusicLibraryIsReadOnAWorkerWhileTheMainLoopRuns) {
    // A library XML of some tens of megabytes, with one folder and one playlist at the top.
    const QString xml = data.filePath(QStringLiteral("Library.xml"));
    {
        QFile file(xml);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"(<?xml version="1.0"?><plist version="1.0"><dict><key>Tracks</key><dict>)");
        QByteArray block;
        for (int i = 1; i <= 200000; ++i) {
            const QByteArray n = QByteArray::number(i);
            block += "<key>" + n + "</key><dict><key>Track ID</key><integer>" + n +
                     "</integer><key>Name</key><string>Track " + n +
                     "</string><key>Artist</key><string>Artist " + n +
                     "</string><key>Location</key><string>file:///music/track%20" + n +
                     ".mp3</string></dict>\n";
            if (block.size() > (1 << 20)) {
                file.write(block);
                block.clear();
            }
        }
        file.write(block);
        file.write(R"(</dict><key>Playlists</key><array>
<dict><key>Name</key><string>Crates</string><key>Folder</key><true/>
 <key>Playlist Persistent ID</key><string>F</string></dict>
<dict><key>Name</key><string>Morning</string><key>Playlist Persistent ID</key><string>M</string>
 <key>Playlist Items</key><array><dict><key>Track ID</key><integer>1</integer></dict></array></dict>
</array></dict></plist>)");
    }
    qputenv("KELVARA_MUSIC_LIBRARY_XML", xml.toLocal8Bit());
    // The saved playlists beside the library, by the window's Open Playlist button.
    ZuButtonMod::ZuButton* open = window->loadlist();
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
    OpenPlaylistControl* pane = openPlaylists();
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(waitUntil([&] { return pane->isVisible(); }, 30000));
    ZuListBox* tree = pane->files1();
    tree->clear();
    QToolButton* music = pane->DisclosureiTunes();
    if (music->isChecked()) QTest::mouseClick(music, Qt::LeftButton);  // closed, to open it
    ticks = 0;
    QTest::mouseClick(music, Qt::LeftButton);
    ASSERT_TRUE(music->isChecked());
    EXPECT_EQ(tree->RowCount(), 0);  // the file is being read elsewhere
    ASSERT_TRUE(waitUntil([&] { return tree->RowCount() > 0; }, 120000));
    EXPECT_GE(ticks, 3) << "the main loop ran while the library XML was read";
    ASSERT_EQ(tree->RowCount(), 2);
    EXPECT_EQ(tree->Cell(0, 0), QStringLiteral("Crates"));
    EXPECT_EQ(tree->Cell(1, 0), QStringLiteral("Morning"));
    qunsetenv("KELVARA_MUSIC_LIBRARY_XML");
}

}  // namespace

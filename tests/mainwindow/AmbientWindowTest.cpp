// The ambient video playlist on the program as main() builds it: its rows come back from
// the backup file at the opening (a damaged file gives its good lines), the Video menu shows
// the pane and its override follows the running playlist, the switch plays a small movie on
// player index 8 and the main loop moves the mark on, the search field filters the list,
// and the rows are written back to this machine's backup.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "../platform/VideoTestMovie.h"
#include "app/menus/Menu.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuPushButton.h"
#include "controls/ZuPushButtonV1.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/media/FormVideoTitles.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "media/titles/VideoTitleOptions.h"
#include "platform/TickClock.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/ProgramOpening.h"
#include "support/ScopedFrontWindow.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

namespace {

QByteArray trackLine(const QString& name, const QString& location) {
    QStringList fields(25);
    fields[0] = name;
    fields[1] = QStringLiteral("Test Pattern");
    fields[6] = QStringLiteral("2");
    fields[23] = location;
    return fields.join(u'\t').toUtf8() + '\n';
}

// Another machine's backup (the newest in the folder when this one has none): two good
// lines around a broken one, a line cut short, and a track whose file is gone.
void writeBackup(const QString& playlists, const QString& movie) {
    QFile file(QDir(playlists).filePath(
        QStringLiteral(".Ambient Backup ffffffffffffffffffffffffffffffff")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The header line as the library writes it for a playlist.
    file.write(zuDb().playlistFormatOutputWithEncoding(std::nullopt, 0, 0) + '\n');
    file.write(trackLine(QStringLiteral("First Clip"), movie));
    file.write("\x01\x02\xff\xfe not a track line\n");
    file.write("Cut\tShort\n");
    file.write(trackLine(QStringLiteral("Gone"), QDir(playlists).filePath("gone.mkv")));
    file.write(trackLine(QStringLiteral("Second Clip"), movie + QStringLiteral(".copy.mkv")));
}

QStringList cells(const ZuListBox& list, int column) {
    QStringList out;
    for (int r = 0; r < list.RowCount(); ++r) out << list.Cell(r, column);
    return out;
}

TEST(AmbientWindow, RestoresPlaysFiltersAndSavesOnTheRealWindow) {
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // The program's data folder in a test process: the default one under its own home.
    const QString playlists = QDir::home().filePath(QStringLiteral("Music/Kelvara/Playlists"));
    ASSERT_TRUE(QDir().mkpath(playlists));
    const QString movie = videotest::makeMovie(QDir(data.path()).filePath("clip.mkv"));
    if (movie.isEmpty()) GTEST_SKIP() << "no ffmpeg tool to make a movie";
    ASSERT_TRUE(QFile::copy(movie, movie + QStringLiteral(".copy.mkv")));
    writeBackup(playlists, movie);
    Program program;
    form1* w = programopening::openAndShow(program);
    ASSERT_NE(w, nullptr);
    FormAmbient* form = FormAmbient::of(*w);
    ASSERT_NE(form, nullptr);
    AmbientPlaylistControl& pane = form->pane();
    EXPECT_EQ(w->AmbientPlaylist, &pane);

    // The good lines of the backup, in file order, each once, numbered and played once.
    ASSERT_TRUE(waitUntil([&] { return pane.avList()->RowCount() >= 2; }, 20000))
        << pane.avList()->RowCount();
    EXPECT_EQ(pane.avList()->RowCount(), 2);
    EXPECT_EQ(cells(*pane.avList(), AmbientPlaylistControl::PositionCell), QStringList({"1", "2"}));
    EXPECT_EQ(cells(*pane.avList(), AmbientPlaylistControl::RepeatCell), QStringList({"1x", "1x"}));
    const auto records = pane.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(zuDbMod::zuData().filepath(records[0], 0).endsWith(QLatin1String(":clip.mkv")));
    EXPECT_TRUE(zuDbMod::zuData().filepath(records[1], 0).endsWith(QLatin1String(".copy.mkv")));

    // Video > Show Ambient Video Playlist brings this pane in, with the playlist's font.
    platform::ManualTickClock clock(100000);
    Menu& menu = Menu::instance();
    const ScopedFrontWindow front(w);
    menu.enableItems();
    QAction* show = menu.item(QStringLiteral("VideoAmbientPlaylist"));
    ASSERT_TRUE(show && show->isEnabled());
    show->trigger();
    EXPECT_EQ(w->currentViewRight, QStringLiteral("ambient"));
    EXPECT_FALSE(pane.isHidden());
    EXPECT_TRUE(pane.avList()->isEnabled());
    // "Overlay Options" opens the title overlay's options window, as the Video menu's item does.
    QAction* overlay = menu.item(QStringLiteral("VideoOverlayOptions"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isEnabled());
    ASSERT_TRUE(pane.NowPlayingOptions()->isEnabled());
    pane.NowPlayingOptions()->open();
    QTest::mouseClick(pane.NowPlayingOptions()->b1(), Qt::LeftButton, {},
                      pane.NowPlayingOptions()->b1()->rect().center());
    FormVideoTitles* titles = FormVideoTitles::of(*w);
    ASSERT_NE(titles, nullptr);
    EXPECT_TRUE(titles->options().isVisible());
    titles->options().hide();

    // The switch plays the first clip silently on player index 8; the main loop moves the
    // mark to the second when the first ends.
    pane.cuePos = 0;
    pane.playmode()->open();
    QTest::mouseClick(pane.playmode()->b1(), Qt::LeftButton, {},
                      pane.playmode()->b1()->rect().center());
    ASSERT_TRUE(pane.running());
    EXPECT_TRUE(pane.avList()->Cell(0, AmbientPlaylistControl::PositionCell).endsWith('>'));
    EXPECT_GT(pane.length, 1.5);
    AVEngine& engine = avengine::host();
    MyPlayer* player = engine.player(8);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(waitUntil([&] { return player->GetPosition() > 0.3; }, 30000));
    ASSERT_TRUE(waitUntil(
        [&] { return pane.avList()->Cell(1, AmbientPlaylistControl::PositionCell).endsWith('>'); },
        20000));
    EXPECT_FALSE(pane.avList()->Cell(0, AmbientPlaylistControl::PositionCell).endsWith('>'));
    EXPECT_EQ(pane.cuePos, 1);

    // The ambient override shows its picture while it runs.
    QAction* only = menu.item(QStringLiteral("VideoOnlyShowAmbient"));
    ASSERT_NE(only, nullptr);
    menu.enableItems();
    if (only->isChecked()) only->trigger();
    only->trigger();
    EXPECT_EQ(engine.lastPlayerVisible, 8);
    // A track that starts meanwhile leaves the ambient picture on the screen.
    const QString tonePath = QDir(data.path()).filePath(QStringLiteral("tone.wav"));
    tonestation::writeTone(tonePath, 440, 20);
    zuDb& db = zuDbMod::zuData();
    const std::int64_t tone = db.newRecord();
    db.UniqueID(tone, 0, QStringLiteral("TONE-AMBIENT"));
    db.filepath(tone, 0, tonePath);
    db.sortDatabase(-1);
    w->cPlaylist()->list()->insertRows({tone}, 1, {QString()}, false);
    w->cueNext(true);
    // Playlist > Start Playlist; the tick clock runs on meanwhile (the start goes by it).
    menu.enableItems();
    QAction* start = menu.item(QStringLiteral("PlaylistStartPlaylist"));
    ASSERT_TRUE(start && start->isEnabled());
    start->trigger();
    ASSERT_TRUE(waitUntil(
        [&] {
            clock.advance(2);
            return w->DeckCurrent && w->DeckCurrent->playing && w->currentPlayingRecord == tone;
        },
        30000));
    EXPECT_EQ(engine.lastPlayerVisible, 8);
    only->trigger();

    // The search field filters the list; an empty field shows it whole again.
    QLineEdit* input = pane.header()->search()->input();
    const QString second = pane.avList()->Cell(1, AmbientPlaylistControl::TitleCell);
    ASSERT_FALSE(second.isEmpty());
    input->setText(second);
    pane.header()->search()->findNow();
    ASSERT_FALSE(pane.avListFiltered()->isHidden());
    EXPECT_TRUE(cells(*pane.avListFiltered(), AmbientPlaylistControl::TitleCell).contains(second));
    EXPECT_EQ(pane.listVisible(), pane.avListFiltered());
    input->clear();
    pane.header()->search()->findNow();
    EXPECT_FALSE(pane.avList()->isHidden());

    // A click stops it and clears player index 8.
    QTest::mouseClick(pane.playmode()->b1(), Qt::LeftButton, {},
                      pane.playmode()->b1()->rect().center());
    EXPECT_FALSE(pane.running());

    // The restored rows went to this machine's own backup soon after the opening.
    const QString own = QDir(form->playlistsFolder()).filePath(form->backupName());
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(own); }, 30000));
    QFile saved(own);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_EQ(bytes.count('\n'), 3);
    EXPECT_TRUE(bytes.contains("clip.mkv.copy.mkv"));
    EXPECT_EQ(encodedecode::MacType(QFileInfo(own)), QStringLiteral("TEXT"));
    EXPECT_EQ(encodedecode::MacCreator(QFileInfo(own)), QStringLiteral("ttxt"));

    program.finish(0);
}

}  // namespace

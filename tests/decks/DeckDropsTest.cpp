// Drops onto a deck and loading by command: which dragged item a drop keeps, the one pending
// drop of both decks, the drag card of the loaded track, the direct load of the left deck in
// the normal output mode, the playlist's next row for the right deck and with discrete
// outputs (where the deck first becomes the waiting deck), the administration gate, and the
// silent end of a drop that gives no track.
#include <gtest/gtest.h>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <utility>

#include "DeckTestSupport.h"
#include "DeckWindowFakes.h"
#include "controls/ZuListDrag.h"
#include "core/encodedecode_paths.h"

namespace {

// A pair of decks with every window around them replaced by a fake, and a library of two records.
// The fake loads only note what a deck asks of the playlist, the mixer and the import, so the
// tests check those calls while the decks' own state is real. A test can make several of these,
// each with its own folder.
struct DropFixture : DeckFixture {
    FakeDeckKeys keys;
    FakePanes panes;
    FakeDeckPanes deckPanes;
    FakeDeckLoads loads;
    FakePlaybackState playback;
    TestLibrary library{
        {DeckTrack{.title = QStringLiteral("Song")}, DeckTrack{.title = QStringLiteral("Other")}}};
    QTemporaryDir folder;
    QString media;  // a playable file, the file of records 1 and 2

    DropFixture() {
        // A copy in the temporary folder, so that nothing a test does can reach the shared fixture
        // file.
        media = QDir(folder.path()).filePath(QStringLiteral("song.mp3"));
        QFile::copy(QDir(QStringLiteral(KELVARA_FIXTURES_DIR)).filePath("tags/eyed3_v24.mp3"),
                    media);
        // Both records point to the one file, so a drop of its path may find either of them.
        for (std::int64_t r : {1, 2})
            library.db().filepath(r, 0, encodedecode::ClassicPath(QFileInfo(media)));
        // Volume and limit are equal, which leaves a track's level unscaled; a test that wants
        // scaling lowers the volume.
        playback.state.masterLimit = 300;
        playback.state.mastervol = 300;
    }
    // Writes a small file into the fixture's folder and returns its path. The file is closed on
    // return, so its bytes can be read by then.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = QDir(folder.path()).filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // The drop as the deck takes it, processed at once.
    void drop(Controler& deck, const QVariantMap& item) {
        // Event_DropObject would store the item and wait before processing it. Doing both steps
        // here leaves the wait out, so the result can be checked on the next line.
        deck.processDropItem = item;
        deck.processDrop();
    }
    static QVariantMap item(const QString& key, const QString& value) { return {{key, value}}; }
};

// When several kinds are offered, a fixed order decides and not the order in which they were set:
// "itun" goes before "plst" and "song" before "play", though the losing kind is set first in both
// rows. A local file or folder comes as "fold", another address or a text as "path"; of a text
// only the first line counts, without the blanks around it.
TEST(DeckDrops, ADropKeepsTheFirstItemOfTheAcceptedKinds) {
    QTemporaryDir dir;
    struct Case {
        // A function that fills the data, because a QMimeData is a QObject and cannot be copied
        // into a table.
        std::function<void(QMimeData&)> fill;
        QString key, value;
    };
    // The colon must come through unchanged. The file is never created: the kind is chosen from
    // the address alone.
    const QString file = QDir(dir.path()).filePath(QStringLiteral("a:b.mp3"));
    const Case cases[] = {
        {[&](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(file)}); }, "fold", file},
        {[&](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(dir.path())}); }, "fold",
         QFileInfo(dir.path()).absoluteFilePath()},
        {[](QMimeData& d) { d.setUrls({QUrl(QStringLiteral("http://radio.example/live"))}); },
         "path", "http://radio.example/live"},
        {[](QMimeData& d) { d.setText(QStringLiteral("  /music/x.mp3\nmore")); }, "path",
         "/music/x.mp3"},
        {[](QMimeData& d) {
             d.setData(ZuListDrag::mimeType("plst"), "5");
             d.setData(ZuListDrag::mimeType("itun"), "<plist/>");
         },
         "itun", "<plist/>"},
        {[](QMimeData& d) {
             d.setData(ZuListDrag::mimeType("play"), "3");
             d.setData(ZuListDrag::mimeType("song"), "4");
         },
         "song", "4"},
        {[](QMimeData& d) { d.setData(ZuListDrag::mimeType("avpl"), "9"); }, "avpl", "9"},
        {[](QMimeData& d) { d.setData(QStringLiteral("image/png"), "x"); }, "", ""},
    };
    for (const Case& c : cases) {
        QMimeData data;
        c.fill(data);
        const QVariantMap item = Controler::dropItem(data);
        if (c.key.isEmpty()) {
            EXPECT_TRUE(item.isEmpty());
            continue;
        }
        // Must stop the test on an empty map, since firstKey and first below need an entry.
        ASSERT_EQ(item.size(), 1) << c.key.toStdString();
        EXPECT_EQ(item.firstKey(), c.key);
        EXPECT_EQ(item.first().toString(), c.value) << c.key.toStdString();
    }
}

TEST(DeckDrops, OfTwoDropsWithinATenthOfASecondOnlyTheLaterIsProcessed) {
    DropFixture f;
    QMimeData first, second;
    first.setData(ZuListDrag::mimeType("plst"), "1");
    second.setData(ZuListDrag::mimeType("plst"), "2");
    // Taken before the drop, so that the timer it starts can be told from those the deck already
    // has.
    const QList<QTimer*> before = f.left.findChildren<QTimer*>();
    f.left.Event_DropObject(first);
    // The first drop's wait, a timer of the deck's own; the later drop ends it unfired.
    QPointer<QTimer> firstWait;
    for (QTimer* timer : f.left.findChildren<QTimer*>())
        if (!before.contains(timer) && timer->isActive()) firstWait = timer;
    ASSERT_FALSE(firstWait.isNull());
    // Goes to the other deck on purpose: the wait is shared, so a drop on the right deck also
    // cancels the one pending on the left.
    f.right.Event_DropObject(second);
    // Either way of ending the wait will do: the timer deleted, which clears the pointer, or
    // merely stopped.
    EXPECT_TRUE(firstWait.isNull() || !firstWait->isActive()) << "the first drop still waits";
    // The 30 seconds are only an upper limit; the loop ends with the first call that the second
    // drop causes.
    runEventsUntil([&] { return !f.loads.calls.isEmpty(); }, 30000);
    EXPECT_EQ(f.left.dbRecord(), 0) << "the first drop never loads";
    EXPECT_EQ(f.loads.playlistCalls(), QStringList{"insertRow 2"});
}

// Sends the events to a button, which is the widget under the pointer in a real drag. The entering
// drag must be accepted, because Qt delivers no drop to a widget that refused it.
TEST(DeckDrops, ADropOverTheDecksButtonsIsTheDecks) {
    DropFixture f;
    QMimeData data;
    data.setData(ZuListDrag::mimeType("plst"), "1");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(f.right.playbutt, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(f.right.playbutt, &drop);
    // The item is only stored at this point; the test ends without processing it.
    EXPECT_EQ(f.right.processDropItem.value(QStringLiteral("plst")).toString(), u"1");
}

// The line joins the parts that are filled in, so an empty one leaves no stray separator. The play
// count is always there: an empty one reads "0 plays" and 1 is "1 play". A chart place of "03"
// loses its zero and reads "Top 3".
TEST(DeckDrops, TheDragCardCarriesTheTrackAndItsDetailLine) {
    DropFixture f;
    auto& db = f.library.db();
    struct Case {
        QString album, year, chart, categories, plays, line;
    };
    const Case cases[] = {
        {"Blue", "1998", "3", "", "2", "Blue (1998) | Top 3 | 2 plays"},
        {"", "1998", "", "", "", "(1998) | 0 plays"},
        {"", "", "", "Rock", "1", "Rock | 1 play"},
        {"", "", "03", "", "", "Top 3 | 0 plays"},
    };
    for (const Case& c : cases) {
        db.album(1, 0, c.album);
        db.year(1, 0, c.year);
        db.rec(1).song[26] = c.chart;
        db.categories(1, 0, c.categories);
        db.playcount(1, 0, c.plays);
        EXPECT_EQ(Controler::dragDetailLine(1), c.line);
    }
    const QImage card = f.left.dragCard(1);
    EXPECT_EQ(card.size(), QSize(280, 55));
    EXPECT_EQ(qAlpha(card.pixel(0, 0)), 0) << "outside the rounded outline";
    EXPECT_NEAR(qAlpha(card.pixel(140, 30)), 189, 2) << "about three quarters opaque inside";
}

// The direct load takes the record's own values to the player: a pitch offset of 2.5 per cent
// becomes a speed of 1 + 2.5 / 100 = 1.025, and a cue-in of ":01.5" a cue mark of 1.5 s. The deck
// ends up cued and not playing.
TEST(DeckDrops, ATrackListRowOnTheLeftDeckLoadsItAtOnce) {
    DropFixture f;
    auto& db = f.library.db();
    db.pitchOffset(1, 0, QStringLiteral("2.5"));
    db.cueinTime(1, 0, QStringLiteral(":01.5"));
    db.volumeLevel(1, 0, 200);
    f.playback.state.mastervol = 150;  // half the limit
    f.drop(f.left, DropFixture::item("plst", "1"));
    EXPECT_EQ(f.left.dbRecord(), 1);
    EXPECT_EQ(f.left.trackTitle->text(), QStringLiteral("Song"));
    EXPECT_DOUBLE_EQ(f.window.pitch[4], 1.025);
    EXPECT_DOUBLE_EQ(f.left.CueMark, 1.5);
    EXPECT_TRUE(f.left.cuebutt->value());
    EXPECT_FALSE(f.left.playing);
    EXPECT_EQ(f.left.LoopOut, 1);
    EXPECT_TRUE(f.loads.calls.contains("warn 1"));
    EXPECT_TRUE(f.loads.calls.contains("onAir 1"));
    // Read back from the library instead of repeating the 200 set above. The second level is the
    // first one scaled by the master volume, here 150 / 300.
    const auto level = db.volumeLevel(1, 0);
    EXPECT_TRUE(f.loads.calls.contains(QStringLiteral("levels 4 %1 %2").arg(level).arg(level / 2)));
    EXPECT_TRUE(f.loads.calls.contains("autoGain 1")) << "the left deck's own gain";
    EXPECT_TRUE(f.loads.calls.contains("wave 4"));
    EXPECT_TRUE(f.ui.alerts.isEmpty()) << f.ui.alerts.join(u'|').toStdString();

    // The same record again, a declined warning, numbers the library does not hold: nothing.
    for (const char* value : {"1", "999", "-3", "abc"}) {
        // Needed because the first load has left "onAir 1" in the list, and the check below looks
        // for just that entry.
        f.loads.calls.clear();
        f.drop(f.left, DropFixture::item("song", QString::fromLatin1(value)));
        EXPECT_FALSE(f.loads.calls.contains("onAir 1")) << value;
    }
    // Stands for the user declining the warning: the deck must keep record 1 though record 2 could
    // be loaded.
    f.loads.keepPlaying = true;
    f.drop(f.left, DropFixture::item("play", "2"));
    EXPECT_EQ(f.left.dbRecord(), 1);
}

TEST(DeckDrops, WhatGivesNoTrackEndsTheDropWithoutAWord) {
    DropFixture f;
    // Puts a playing track on the left deck first; each failed drop must leave it loaded and
    // playing.
    f.drop(f.left, DropFixture::item("plst", "1"));
    f.left.play_click();
    ASSERT_TRUE(f.left.playing);
    const QString text = f.file(QStringLiteral("notes.txt"), "just words, no sound\n");
    // Record 2's file is gone.
    f.library.db().filepath(2, 0, encodedecode::ClassicPath(QFileInfo(text + ".gone")));
    struct Case {
        QVariantMap item;
        QString onThePlaylist;  // what the right deck's drop does
    };
    // The two decks part ways on the last rows. The left deck must open the track itself and finds
    // nothing to play, while the right one only hands a folder or a row to the playlist. A file
    // without sound and a missing path get nowhere on either.
    const Case cases[] = {
        {DropFixture::item("fold", text), ""},
        {DropFixture::item("path", text), ""},
        {DropFixture::item("path", text + ".gone"), ""},
        {DropFixture::item("fold", f.folder.path()), "import " + f.folder.path()},
        // The playlist takes the row; its cueing meets the missing file.
        {DropFixture::item("plst", "2"), "insertRow 2"},
    };
    for (const Case& c : cases) {
        const std::string what = c.item.first().toString().toStdString();
        for (Controler* deck : {&f.left, &f.right}) {
            // Cleared for each deck, so that the calls belong to this one drop.
            f.loads.calls.clear();
            f.drop(*deck, c.item);
            EXPECT_TRUE(f.ui.alerts.isEmpty())
                << what << ": " << f.ui.alerts.join(u'|').toStdString();
            const QString expected = deck == &f.right ? c.onThePlaylist : QString();
            EXPECT_EQ(f.loads.playlistCalls().join(u','), expected) << what;
        }
        EXPECT_EQ(f.left.dbRecord(), 1) << what;
        EXPECT_TRUE(f.left.playing) << what;
    }
    // The fake only notes the import of the folder, so the library must still hold its two
    // records.
    EXPECT_EQ(f.library.db().recordCount(), 2) << "nothing was imported";
}

// A failed opening does not stop the load. The drop shows one alert and goes on to the cue point,
// so the deck holds the record with a length of -1, which a caller can test for.
TEST(DeckDrops, ADroppedTrackThatDoesNotOpenIsShownAndStillLoaded) {
    DropFixture f;
    f.host.left.duration = 0;  // the engine reports no length: -1
    f.drop(f.left, DropFixture::item("plst", "1"));
    EXPECT_EQ(f.ui.alerts.size(), 1);
    EXPECT_EQ(f.left.dbRecord(), 1);
    EXPECT_EQ(f.left.Length(), -1);
    EXPECT_TRUE(f.left.cuebutt->value()) << "the load went on to its cue point";
    // Loading by command says nothing: the deck's length holds the code.
    f.ui.alerts.clear();
    // Another record than the dropped one: the deck ignores a load of the record it already holds.
    f.left.Load(2);
    EXPECT_TRUE(f.ui.alerts.isEmpty());
    EXPECT_EQ(f.left.dbRecord(), 2);
    EXPECT_EQ(f.left.Length(), -1);
}

// A cue-in at or past the segue point would put the track on air and off again at once: the
// track loaded by hand starts at its beginning instead.
TEST(DeckDrops, ALoadedTrackStartsAtItsCueInOnlyWhereItPlaysFromThere) {
    DropFixture f;
    f.host.left.duration = 300;
    // The segue point lies at 60 s, between the two cue-in times tried: 20 s is used as it is,
    // while 90 s is past it and gives 0.
    f.library.db().segueTime(2, 0, QStringLiteral("01:00.00"));
    for (const auto& [cuein, cueMark] : {std::pair{"00:20.00", 20.0}, std::pair{"01:30.00", 0.0}}) {
        SCOPED_TRACE(cuein);
        f.library.db().cueinTime(2, 0, QString::fromLatin1(cuein));
        // Takes record 2 off the deck first. Without this the second round's load would be ignored
        // and the cue mark of the first round would remain.
        f.left.Load(1);
        f.left.Load(2);
        EXPECT_DOUBLE_EQ(f.left.CueMark, cueMark);
        // The player itself must stand at the mark, not just the deck's own field.
        EXPECT_DOUBLE_EQ(f.host.left.GetPosition(), cueMark);
    }
}

// Here the deck does not load anything itself. The kind of item decides which call the playlist
// gets: a playlist or "avpl" row is inserted by its record, a library row inserts the selection, a
// "play" row is moved, and a folder goes to the import.
TEST(DeckDrops, OnTheRightDeckADropBecomesThePlaylistsNextRow) {
    struct Case {
        QString key, value, calls;
    };
    DropFixture probe;
    const Case cases[] = {
        {"plst", "1", "insertRow 1"},
        {"avpl", "2", "insertRow 2"},
        {"song", "1", "insertLibrary"},
        {"play", "1", "movePlaylistRow"},
        {"fold", probe.folder.path(), "import " + probe.folder.path()},
    };
    for (const Case& c : cases) {
        DropFixture f;
        // Each round has its own temporary folder, so the path from the table is replaced by this
        // one's, both in the item and in the expected call.
        const QString value = c.key == u"fold" ? f.folder.path() : c.value;
        f.drop(f.right, DropFixture::item(c.key, value));
        const QString expected = c.key == u"fold" ? "import " + f.folder.path() : c.calls;
        EXPECT_EQ(f.loads.playlistCalls().join(u','), expected) << c.key.toStdString();
        EXPECT_EQ(f.right.dbRecord(), 0) << "the deck itself waits for the cueing";
    }
    // The deck's own record changes nothing; a library row still inserts the selection.
    DropFixture f;
    f.right.setDbRecord(1);
    f.drop(f.right, DropFixture::item("plst", "1"));
    f.drop(f.right, DropFixture::item("song", "1"));
    // Both drops are in this list, so the single entry shows that the first one asked for nothing.
    EXPECT_EQ(f.loads.playlistCalls(), QStringList{"insertLibrary"});
}

TEST(DeckDrops, AdministrationModeGuardsPathsAndFilesAndEveryImport) {
    DropFixture f;
    f.ui.adminMode = false;
    QFile::copy(f.media, QDir(f.folder.path()).filePath(QStringLiteral("new.mp3")));
    // A playable file that no record points to: taking it would need an import, unlike the
    // library's own file in f.media.
    const QString fresh = QDir(f.folder.path()).filePath(QStringLiteral("new.mp3"));
    for (const char* key : {"fold", "path"}) {
        f.drop(f.left, DropFixture::item(key, f.media));
        f.drop(f.left, DropFixture::item(key, fresh));
    }
    f.drop(f.left, DropFixture::item("fold", f.folder.path()));
    EXPECT_EQ(f.left.dbRecord(), 0) << "the direct way asks for every path and file";
    EXPECT_TRUE(f.loads.playlistCalls().isEmpty());
    // The playlist way takes a track the library holds as it is; a file it would import
    // waits for administration mode, and a folder goes to the import, which asks itself.
    for (const char* key : {"fold", "path"}) {
        f.loads.calls.clear();
        f.drop(f.right, DropFixture::item(key, f.media));
        f.drop(f.right, DropFixture::item(key, fresh));
        // Records 1 and 2 share the file: one of them is the next row.
        const QStringList calls = f.loads.playlistCalls();
        // Two drops but one call: the file the library knows is inserted and the other is refused.
        // The ASSERT also guards the reading of the first entry.
        ASSERT_EQ(calls.size(), 1) << key;
        EXPECT_TRUE(calls[0].startsWith(u"insertRow ")) << key;
    }
    f.loads.calls.clear();
    f.drop(f.right, DropFixture::item("fold", f.folder.path()));
    EXPECT_EQ(f.loads.playlistCalls(), QStringList{"import " + f.folder.path()});
    EXPECT_EQ(f.library.db().recordCount(), 2);
}

// The deck cannot be loaded under a playing track here, so it first gives up its role and then
// waits for the playlist to cue the new row.
TEST(DeckDrops, WithDiscreteOutputsTheDeckOnAirBecomesTheWaitingDeck) {
    DropFixture f;
    f.playback.state.discreteoutput = true;
    f.right.setDbRecord(2);
    f.right.play_click();  // the other deck plays
    f.drop(f.left, DropFixture::item("plst", "1"));
    // The question must come before anything else is changed, or declining it could not leave
    // everything as it was.
    EXPECT_EQ(f.loads.calls.first(), QStringLiteral("warn 1")) << "about this deck, on air";
    EXPECT_TRUE(f.left.cuebutt->value());
    EXPECT_TRUE(f.loads.calls.contains("advance 0"));
    // The order matters: the deck is made the next one and the playlist's cue moved before the row
    // goes in, so that the row lands where this deck will take it from. The 4 is the left deck's
    // channel.
    EXPECT_EQ(f.loads.playlistCalls(), (QStringList{"next 4", "cueForward", "insertRow 1"}));
    EXPECT_EQ(f.left.dbRecord(), 0);

    // Declined: nothing of the deck, the mixer or the playlist changes.
    DropFixture g;
    g.playback.state.discreteoutput = true;
    g.loads.keepPlaying = true;
    g.drop(g.right, DropFixture::item("plst", "1"));
    // The whole list is compared, not only the playlist's calls, so a stray call to the mixer
    // would show as well. The number is 0 here, as this deck is not the one on air.
    EXPECT_EQ(g.loads.calls, QStringList{"warn 0"});
}

TEST(DeckLoad, TheLeftDeckLoadsAtOnceAndTheRightDeckTakesThePlaylistsNextRow) {
    DropFixture f;
    // Record 0 is no record: the call leaves the deck empty.
    f.left.Load(0);
    EXPECT_EQ(f.left.dbRecord(), 0);
    f.left.Load(2);
    EXPECT_EQ(f.left.dbRecord(), 2);
    EXPECT_EQ(f.left.CueMark, 0) << "no cue-in time: cued at the start";
    EXPECT_EQ(f.window.pitch[4], 1.0) << "no pitch offset: normal speed";
    // Volume and limit are both 300 in the fixture, so the full level of 255 goes out unscaled.
    EXPECT_TRUE(f.loads.calls.contains("levels 4 255 255"));
    EXPECT_FALSE(f.loads.calls.contains("autoGain 1")) << "only a drop resets the gain";
    // Removes the "onAir 2" of the first load, which would otherwise hide whether the second one
    // did anything.
    f.loads.calls.clear();
    f.left.Load(2);
    EXPECT_FALSE(f.loads.calls.contains("onAir 2")) << "the record it holds: nothing";

    // How a record reaches the playlist depends on what is selected: the library's selection is
    // inserted, a selected playlist row is moved, and a record that matches neither, as in the
    // last load, is inserted by its number.
    f.loads.librarySelected = 1;
    f.right.Load(1);
    f.loads.librarySelected = 0;
    f.loads.playlistSelected = 2;
    f.right.Load(2);
    f.right.Load(1);
    EXPECT_EQ(f.loads.playlistCalls(),
              (QStringList{"insertLibrary", "movePlaylistRow", "insertRow 1"}));
}

// In the normal mode a load of the record already held does nothing. With discrete outputs it
// still changes the deck's role and cues it, but no row is inserted, as the track is already
// there.
TEST(DeckLoad, WithDiscreteOutputsTheDeckBecomesTheWaitingDeckEvenForItsOwnRecord) {
    DropFixture f;
    f.playback.state.discreteoutput = true;
    f.left.setDbRecord(1);
    f.left.Load(1);
    EXPECT_EQ(f.loads.playlistCalls(), QStringList{"next 4"});
    EXPECT_TRUE(f.left.cuebutt->value());
}

}  // namespace

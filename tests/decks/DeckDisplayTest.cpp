// The deck's track display (the loaded record, a waiting break, or nothing, with the
// controls that need a track) and its position following (waveform marker, album-art
// progress, the controllers' position bars at most every half second for both decks).
#include <gtest/gtest.h>

#include "DeckTestSupport.h"
#include "DeckWindowFakes.h"
#include "controls/SkinColor.h"

namespace {

struct DisplayFixture : DeckFixture {
    FakeDeckKeys keys;
    FakePanes panes;
    FakeDeckPanes deckPanes;
    FakePlaybackState playback;
    TestLibrary library{{DeckTrack{.title = QStringLiteral("  Blue Monday \t")}}};
    DisplayFixture() {
        auto& db = library.db();
        db.artist(1, 0, QStringLiteral(" New Order "));
        db.album(1, 0, QStringLiteral("Blue"));
        db.rec(1).song[26] = QStringLiteral("03");
        db.categories(1, 0, QStringLiteral("Rock"));
        db.playcount(1, 0, QStringLiteral("7"));
        db.mixMemory(1, 2, 0, 1234);
    }
    std::vector<QWidget*> trackControls(Controler& d) {
        return {d.searchBPM, d.tap, d.loopButt, d.memSet, d.matchbpm};
    }
};

TEST(DeckDisplay, ALoadedRecordShowsItsTextsColourMarksAndControls) {
    DisplayFixture f;
    f.right.setDbRecord(1);
    f.right.updateTrackDisplay();
    EXPECT_EQ(f.right.trackTitle->text(), QStringLiteral("Blue Monday"));
    EXPECT_EQ(f.right.trackArtist->text(), QStringLiteral("New Order"));
    EXPECT_EQ(f.right.trackAlbum->text(), QStringLiteral("Blue | Top 3 | Rock | 7 plays"));
    EXPECT_EQ(f.right.trackTitle->textcolor, SkinColor::toQColor(SkinColor::GlobalForeColor()))
        << "no label colour: the theme's foreground";
    for (QWidget* control : f.trackControls(f.right)) EXPECT_TRUE(control->isEnabled());
    // Only a stored memory's button can be clicked (to recall it).
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.right.mem(i)->isEnabled(), i == 2) << i;
    EXPECT_EQ(f.right.memSet->Caption(), QStringLiteral("Mem"));
    EXPECT_EQ(f.deckPanes.albumArt[1], 1) << "the right deck's view always follows";

    f.library.db().labelColor(1, 0, QVariant(QColor(0x20, 0x80, 0xF0)));
    f.library.db().labelColorCustom(1, 0, true);
    f.right.updateTrackDisplay();
    EXPECT_EQ(f.right.trackArtist->textcolor, QColor(0x20, 0x80, 0xF0));

    // The left deck's view is the main album art: only while the mixer panel shows.
    f.left.setDbRecord(1);
    f.left.updateTrackDisplay();
    EXPECT_EQ(f.deckPanes.albumArt[0], -99);
    f.deckPanes.mixer = true;
    f.left.updateTrackDisplay();
    EXPECT_EQ(f.deckPanes.albumArt[0], 1);
}

TEST(DeckDisplay, AWaitingBreakShowsInRedOnTheArtistLine) {
    struct Case {
        bool currentDeck;
        QString trigger, text;
    };
    const Case cases[] = {
        {true, "", "BREAK: Waiting for Segue"},
        {true, "serial", "BREAK: Waiting for Segue"},  // the deck on air waits for no trigger
        {false, "", "BREAK: Waiting for Segue"},
        {false, "serial", "BREAK: Waiting For Serial Trigger"},
    };
    for (const Case& c : cases) {
        DisplayFixture f;
        f.deckPanes.nextRow = -1;
        f.deckPanes.serialTrigger = c.trigger;
        Controler& deck = c.currentDeck ? f.left : f.right;
        deck.updateTrackDisplay();
        EXPECT_EQ(deck.trackArtist->text(), c.text) << c.currentDeck << c.trigger.toStdString();
        EXPECT_EQ(deck.trackArtist->textcolor, QColor(255, 0, 0));
        EXPECT_TRUE(deck.trackTitle->text().isEmpty());
        EXPECT_TRUE(deck.bpm->text().isEmpty());
        EXPECT_EQ(f.deckPanes.albumArt[c.currentDeck ? 0 : 1], -1)
            << "a break shows on the album art, mixer panel or not";
    }
}

TEST(DeckDisplay, NoRecordAndNoBreakShowsNothingAndKeepsTheMemoryMarks) {
    DisplayFixture f;
    f.left.setDbRecord(1);
    f.left.updateTrackDisplay();
    f.left.setDbRecord(0);
    f.left.updateTrackDisplay();
    EXPECT_TRUE(f.left.trackTitle->text().isEmpty());
    EXPECT_TRUE(f.left.trackAlbum->text().isEmpty());
    EXPECT_EQ(f.left.bpm->text(), QStringLiteral("0.0"));
    for (QWidget* control : f.trackControls(f.left)) EXPECT_FALSE(control->isEnabled());
    EXPECT_TRUE(f.left.mem(2)->isEnabled()) << "the marks stay from the last record";
    EXPECT_EQ(f.deckPanes.albumArt[0], -99) << "the left view is left alone, mixer hidden";
    f.right.updateTrackDisplay();
    EXPECT_EQ(f.deckPanes.albumArt[1], 0);
}

TEST(DeckPosition, TheMarkerAndProgressFollowThePlayerAndAStillDeckCostsNothing) {
    DisplayFixture f;
    f.left.setDbRecord(1);
    f.host.left.duration = 200;
    f.deckPanes.progress[0] = 0;  // the view shows
    f.host.left.SetPosition(50);
    f.left.curpos_click();
    EXPECT_EQ(f.left.CurPos->value(), 50);
    EXPECT_EQ(f.deckPanes.progress[0], 25) << "50 s of a 200 s track";
    f.controllers.sent.clear();
    f.deckPanes.progress[0] = 1;  // whatever the view shows, a still deck leaves it
    f.clock.advance(100);
    f.left.curpos_click();
    EXPECT_EQ(f.deckPanes.progress[0], 1);
    EXPECT_TRUE(f.controllers.sent.isEmpty());
    // A move of a third of a per cent or less is not drawn.
    f.deckPanes.progress[0] = 25.1;
    f.host.left.SetPosition(50.5);
    f.left.curpos_click();
    EXPECT_EQ(f.deckPanes.progress[0], 25.1);
}

TEST(DeckPosition, WithoutASeguePointTheProgressIsLeftAlone) {
    DisplayFixture f;  // no record: no segue point
    f.deckPanes.progress[1] = 0;
    f.host.right.SetPosition(3);
    f.right.curpos_click();
    EXPECT_EQ(f.deckPanes.progress[1], 0);
}

TEST(DeckPosition, TheControllersBarsMoveAtMostEveryHalfSecondForBothDecks) {
    DisplayFixture f;
    // Later than any other test's clock: the half-second slot is the program's, not a deck's.
    f.clock.set(1000000);
    f.host.right.SetPosition(10);
    f.host.left.SetPosition(20);
    f.right.curpos_click();  // the main loop serves the right deck first
    f.left.curpos_click();
    f.clock.advance(30);
    f.host.right.SetPosition(11);
    f.host.left.SetPosition(21);
    f.right.curpos_click();
    f.left.curpos_click();
    f.clock.advance(1);
    f.host.left.SetPosition(22);
    f.left.curpos_click();
    QStringList positions;
    for (const QString& m : f.controllers.sent)
        if (m.startsWith(u"position")) positions << m;
    EXPECT_EQ(positions, (QStringList{"position 0 10 300", "position 1 22 300"}))
        << f.controllers.sent.join(u'|').toStdString();
}

TEST(DeckPosition, WithDiscreteOutputsAndNoMixerTheAlbumArtGoesByRole) {
    DisplayFixture f;
    f.playback.state.discreteoutput = true;
    f.playback.state.DeckCurrent = &f.right;
    f.right.setDbRecord(1);
    f.deckPanes.progress[0] = 0;
    f.deckPanes.progress[1] = 0;
    f.host.right.SetPosition(100);
    f.right.curpos_click();
    EXPECT_GT(f.deckPanes.progress[0], 0) << "the deck on air has the main album art";
    EXPECT_EQ(f.deckPanes.progress[1], 0);
}

}  // namespace

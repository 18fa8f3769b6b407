// Announce Selection: the text built from the focus and the selected record (the area named
// only when it changed, the record's pieces by what it holds, the playlist row's start time,
// the browsers), the repeat within ten seconds that silences the speech, and the real
// window's command handing its text to the speech service.
#include <gtest/gtest.h>

#include <QStringList>

#include "app/menus/Menu.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "mainwindow/form1.h"
#include "mainwindow/window/FormAnnounce.h"
#include "mainwindow/window/SelectionAnnouncer.h"
#include "platform/system/SpeechOutput.h"

namespace {

const AnnounceRecord kSong{"Blue Road", "Ann Lee", "Skies", "1999", "0:12", "3:45", "Gold", "120"};

class Announcer : public ::testing::Test {
  protected:
    QStringList spoken;
    SelectionAnnouncer announcer{[this](const QString& text) { spoken << text; }};
};

TEST_F(Announcer, TheAreaIsNamedOnlyWhenItChanged) {
    AnnounceFocus library;
    library.code = 1;
    library.row = 3;
    EXPECT_EQ(announcer.text(library, kSong, {}),
              "Library track 3: Blue Road, by Ann Lee, from the 1999 album Skies. Intro Time "
              "0:12, Length 3:45, Category Gold, Be Pee Em 120,");
    EXPECT_EQ(announcer.text(library, std::nullopt, {}),
              "with no track selected. Press Down Arrow to select first track.");
}

TEST_F(Announcer, TheRecordsPiecesFollowWhatItHolds) {
    AnnounceFocus nothing;  // code 0: the navigation help, then the record
    struct Case {
        AnnounceRecord record;
        const char* details;
    };
    const Case cases[] = {
        {{"T", "", "Skies", "", "", "1:02:03", "", "0.0"},
         "T, from the album Skies. Length 02:03,"},
        {{"T", "A", "", "1999", "", "3:45", "", ""}, "T, by A. Year 1999, Length 3:45,"},
        // With an intro the length text is "intro/length": its last five characters.
        {{"T", "", "", "", "9", "9/1:05", "", "97.5"},
         "T. Intro Time 9, Length /1:05, Be Pee Em 97.5,"},
    };
    const QString help = announcer.text(nothing, std::nullopt, {});
    EXPECT_TRUE(help.endsWith("5, Current Deck."));
    for (const Case& c : cases)
        EXPECT_EQ(announcer.text(nothing, c.record, {}), help + QString::fromUtf8(c.details));
}

TEST_F(Announcer, APlaylistRowSaysWhenItWillPlay) {
    AnnounceFocus playlist;
    playlist.code = 2;
    playlist.row = 2;
    const AnnounceRecord r{"T", "", "", "", "", "3:45", "", ""};
    EXPECT_EQ(announcer.text(playlist, r, QString::fromUtf8("0:03:45 \u2022 10:15 PM in 4:10")),
              "Playlist track 2: T. Length 3:45,Track will play at 10:15 PM,Which is 4:10 away,");
    EXPECT_EQ(announcer.text(playlist, r, "0:03:45"), "track 2: T. Length 3:45,");
}

TEST_F(Announcer, DecksAndBrowsers) {
    AnnounceFocus deck;
    deck.code = 6;
    deck.deckIsCurrent = true;
    const AnnounceRecord r{"T", "", "", "", "", "3:45", "", ""};
    EXPECT_EQ(announcer.text(deck, r, {}), "Left Current Deck: T. Length 3:45,");
    EXPECT_EQ(announcer.text(deck, r, {}), "T. Length 3:45,");
    EXPECT_EQ(announcer.text(deck, std::nullopt, {}), "Left Current Deck: ");

    AnnounceFocus browser;
    browser.code = 10;
    EXPECT_EQ(announcer.text(browser, r, {}),
              "Category Browser with no category selected .  Press down-arrow to select first "
              "category");
    browser.browserRow = 0;
    browser.browserRowText = "Gold";
    browser.browserRowChecked = true;
    EXPECT_EQ(announcer.text(browser, r, {}),
              "Gold selected and checked. Press Left-Arrow to select the Library and review the "
              "category's tracks.");
    browser.code = 11;
    browser.browserRowText = "Morning";
    EXPECT_EQ(announcer.text(browser, r, {}),
              "Kelvara Playlist Browser with Morning selected . Press Return to open playlist in "
              "the queue.");
}

TEST_F(Announcer, ARepeatWithinTenSecondsSilencesTheSpeech) {
    EXPECT_FALSE(announcer.announce("Library track 1: T.", 1000));
    EXPECT_TRUE(announcer.announce("track 1: T.", 1500));  // contained in the last text
    EXPECT_FALSE(announcer.announce("track 1: T.", 1600));
    EXPECT_FALSE(announcer.announce("track 1: T.", 2300));  // ten seconds later
    EXPECT_EQ(spoken, (QStringList{"Library track 1: T.", " ", "track 1: T.", "track 1: T."}));
}

// The real window binds the command and hands the text to the speech service; a machine
// without a speech engine runs it all the same.
TEST(AnnounceSelectionWindow, TheCommandSpeaksTheFocusedArea) {
    QStringList spoken;
    platform::setSpeakerForTesting([&spoken](const QString& text) {
        spoken << text;
        return true;
    });
    form1 window;
    FormAnnounce& announce = FormAnnounce::attach(window);
    window.ksel = 2;
    window.currentSelectedRecord = 0;
    window.cPlaylist()->list()->addRow(1, false);
    EXPECT_FALSE(announce.PlaybackAnnounceSelection_Action());
    platform::setSpeakerForTesting(nullptr);
    ASSERT_EQ(spoken.size(), 1);
    EXPECT_TRUE(spoken[0].startsWith("Playlist with no track selected."))
        << spoken[0].toStdString();
    EXPECT_TRUE(Menu::instance().commands().hasHandler(&window, "PlaybackAnnounceSelection"));
}

}  // namespace

// Reading cue sheets into sub-tracks and following the play position through them.
#include <gtest/gtest.h>

#include "logging/playlog/CueSheet.h"

namespace {

using cuesheet::Follower;

const char* const kSheet =
    "REM GENRE Mix\r\n"
    "PERFORMER \"Album Artist\"\r\n"
    "TITLE \"The Set\"\r\n"
    "FILE \"set.mp3\" MP3\r\n"
    "  TRACK 02 AUDIO\r\n"
    "    TITLE \"Middle\"\r\n"
    "    PERFORMER \"B\"\r\n"
    "    INDEX 01 05:00:00\r\n"
    "\tTrack 01 AUDIO\r\n"
    "    TITLE “Intro”\r\n"
    "    PERFORMER \"DJ X\"\r\n"
    "    INDEX 01 00:00:00\r\n"
    "   TRACK 03 AUDIO\r\n"
    "    TITLE \"Last\"\r\n"
    "    INDEX 01 10:00:00\r\n";

TEST(CueSheet, ABlockGivesItsFieldsAndStart) {
    struct Case {
        const char* block;
        const char* field;
        const char* value;
    };
    const Case cases[] = {
        {"01 AUDIO\nTITLE \"Intro\"", "title", "Intro"},
        {"01 AUDIO\nPERFORMER \"DJ X\"", "artist", "DJ X"},
        {"01 AUDIO\nINDEX 01 05:12:40", "seconds", "312"},
        {"01 AUDIO\nIndex: 75:30:00", "seconds", "4530"},
        {"01 AUDIO\nSeconds: 95", "seconds", "95"},
        {"01 AUDIO\nINDEX 00 05:10:00\nINDEX 01 05:12:40", "seconds", "312"},
        {"01 AUDIO\nINDEX 01 05:12:40\nINDEX 00 05:10:00", "index", "00 05:10:00"},
        {"01 AUDIO\nAlbum: Live", "album", "Live"},
        // A closing curly quote at the very end has no line end after it and stays.
        {"01 AUDIO\nTITLE “Intro”", "title", "Intro”"},
    };
    for (const Case& c : cases) {
        const cuesheet::Entry entry = cuesheet::entryOf(cuesheet::normalised(c.block));
        EXPECT_EQ(entry.value(c.field), c.value) << c.block;
    }
}

TEST(CueSheet, ParsingFindsTheTrackBlocksSortedByStart) {
    Follower follower;
    ASSERT_EQ(follower.parse(kSheet), true);
    ASSERT_EQ(follower.entries().size(), 3u);  // the header is no sub-track
    EXPECT_EQ(follower.entries()[0].value("title"), "Intro");
    EXPECT_EQ(follower.entries()[0].value("artist"), "DJ X");
    EXPECT_EQ(follower.entries()[1].value("title"), "Middle");
    EXPECT_EQ(follower.entries()[2].value("seconds"), "600");

    // No text: nothing is known and the list stays.
    EXPECT_EQ(follower.parse(QString()), std::nullopt);
    EXPECT_EQ(follower.entries().size(), 3u);
    // No TRACK block, or one indented by four spaces: the list is emptied.
    EXPECT_EQ(follower.parse("TITLE \"x\"\n    TRACK 01 AUDIO\nINDEX 01 00:00:00\n"), false);
    EXPECT_TRUE(follower.entries().empty());
    // A block without a start leaves nothing known.
    EXPECT_EQ(follower.parse("TRACK 01 AUDIO\nTITLE \"x\"\n"), std::nullopt);
}

TEST(CueSheet, EachSubTrackIsLoggedOnceAsThePositionEntersIt) {
    Follower follower;
    ASSERT_EQ(follower.parse(kSheet), true);
    const auto titlesAt = [&](double position) {
        QStringList titles;
        for (const auto& sub : follower.follow(position, 900)) titles << sub.title;
        return titles.join(u',');
    };
    EXPECT_EQ(titlesAt(0), "");  // the start itself is not yet inside
    EXPECT_EQ(titlesAt(0.5), "Intro");
    EXPECT_EQ(titlesAt(100), "");
    EXPECT_EQ(titlesAt(300), "");
    EXPECT_EQ(titlesAt(300.5), "Middle");
    EXPECT_EQ(titlesAt(700), "Last");
    EXPECT_EQ(titlesAt(100), "Intro");  // back into the first: logged again
    EXPECT_EQ(titlesAt(950), "");       // past the segue point
    const auto last = follower.follow(650, 900);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].length, 300);
}

TEST(CueSheet, ANewSheetLikeTheLastIsNotTakenAsNew) {
    Follower follower;
    ASSERT_EQ(follower.parse(kSheet), true);
    EXPECT_EQ(follower.follow(400, 900).size(), 1u);
    ASSERT_EQ(follower.parse(kSheet), true);  // same count, same first title
    EXPECT_TRUE(follower.follow(400, 900).empty());
    // The first title is compared without letter case: "INTRO" is the same sheet.
    QString shouting = QString::fromUtf8(kSheet);
    shouting.replace(QStringLiteral("“Intro”"), QStringLiteral("“INTRO”"));
    ASSERT_EQ(follower.parse(shouting), true);
    EXPECT_TRUE(follower.follow(400, 900).empty());
}

TEST(CueSheet, TheNowPlayingLineLeavesOutEmptyParts) {
    EXPECT_EQ(cuesheet::nowPlayingLine("Intro", "DJ X", ""), "Intro - DJ X");
    EXPECT_EQ(cuesheet::nowPlayingLine("Intro", "DJ X", "Live"), "Intro - DJ X - Live");
}

}  // namespace

/*
 * Checks the text, colour and album art that the display derives from the queue, the library and a
 * context of playback values. One test calls infoLine directly with table rows; the others go
 * through compose, which first decides whether the row on air is a break. Queue and library come
 * from the fixture, fresh for each test but shared by the cases inside one.
 */
#include <gtest/gtest.h>

#include "OnAirFixture.h"
#include "core/TR.h"
#include "mainwindow/transitions/NowPlayingDisplay.h"

namespace {

class NowPlayingDisplayTest : public OnAirFixture {
  protected:
    std::int64_t record(const char* album, const char* year, const char* chart, const char* bpm,
                        const char* categories, const char* plays) {
        // Bpm and categories are written only when given, so an empty string leaves the new
        // record's own value; the other columns are written even when empty. The chart goes
        // straight into its stored column through rec.
        const auto r = db.newRecord();
        db.album(r, 0, album);
        db.year(r, 0, year);
        db.rec(r).song[26] = chart;
        if (*bpm) db.bpm(r, 0, bpm);
        if (*categories) db.categories(r, 0, categories);
        db.playcount(r, 0, plays);
        return r;
    }
};

TEST_F(NowPlayingDisplayTest, TheInfoLineJoinsWhatTheRecordHas) {
    struct Case {
        const char *album, *year, *chart, *bpm, *categories, *plays;
        bool discrete, onLeft;
        QString line;
    };
    // Parts that are empty drop out together with their separator. Chart "03" loses its zero and
    // reads "Top 3"; "1" gives the singular "1 play", and "0" gives no part at all. The output
    // label follows two spaces, or stands alone when nothing precedes it.
    const Case cases[] = {
        {"", "", "", "", "", "", false, true, ""},
        {"", "1971", "", "", "", "", false, true, "(1971)"},
        {"", "", "", "120.0", "", "", false, true, "120.0 bpm"},
        {"Blue", "1971", "03", "92.0", "Folk", "12", true, true,
         "Blue (1971) | Top 3 | 92.0 bpm | Folk | 12 plays  [Output 1]"},
        {"Blue", "", "", "", "", "1", true, false, "Blue | 1 play  [Output 2]"},
        {"", "", "", "", "", "0", true, true, "[Output 1]"},
    };
    for (const Case& c : cases) {
        const auto r = record(c.album, c.year, c.chart, c.bpm, c.categories, c.plays);
        EXPECT_EQ(NowPlayingDisplay::infoLine(db, r, c.discrete, c.onLeft), c.line)
            << c.line.toStdString();
    }
}

TEST_F(NowPlayingDisplayTest, ABreakShowsItsNoticeInRedInsteadOfATrack) {
    struct Case {
        std::int64_t row;
        QHash<QString, QString> meta;
        QString notice;
    };
    // A row of -3 counts as a break too, but has no notice. For -1 the row's meta chooses between
    // the two notices.
    const Case cases[] = {
        {-1, {{"SerialTrigger", "[T015]"}}, TR::TRBREAK_WaitingForSerialTrigger()},
        {-1, {}, TR::TRBREAK_WaitingForSegue()},
        {-3, {}, ""},
    };
    for (const Case& c : cases) {
        // Without this the rows of the previous case would stay, and offset 2 would still point at
        // that case's break.
        queue.clear();
        queue.append(track(100));
        queue.append(c.row, c.meta);
        queue.setCueOffset(2);
        // A current record is passed on purpose: the break row on air must win over it.
        const auto lines = NowPlayingDisplay::compose(queue, db, {.currentPlayingRecord = 1});
        EXPECT_TRUE(lines.atBreak);
        EXPECT_EQ(lines.color, QColor(255, 0, 0));
        EXPECT_EQ(lines.title, "");
        EXPECT_EQ(lines.artist, c.notice);
        EXPECT_EQ(lines.info, "");
        // Here the optional holds -1, a value of its own, unlike the unset optional that compose
        // gives while the mixer is shown.
        EXPECT_EQ(lines.albumArtRecord, -1);
    }
}

TEST_F(NowPlayingDisplayTest, TheTrackOnAirShowsInItsLabelColourOrTheThemes) {
    const auto r = track(100);
    db.artist(r, 0, " Joni ");
    queue.append(-1);  // the first row is not on air before the playlist starts
    const NowPlayingDisplay::Context plain{.currentPlayingRecord = r, .foreground = Qt::darkGray};
    auto lines = NowPlayingDisplay::compose(queue, db, plain);
    EXPECT_FALSE(lines.atBreak);
    EXPECT_EQ(lines.title, db.title(r, 0));
    EXPECT_EQ(lines.artist, "Joni");
    EXPECT_EQ(lines.color, QColor(Qt::darkGray));  // black is no colour
    EXPECT_EQ(lines.albumArtRecord, r);

    // The label colour takes effect with the custom flag set and a colour other than black; before
    // this the theme's foreground was used.
    db.labelColorCustom(r, 0, true);
    db.labelColor(r, 0, QVariant::fromValue(QColor(0, 128, 255)));
    lines = NowPlayingDisplay::compose(queue, db, {.currentPlayingRecord = r, .mixerShown = true});
    EXPECT_EQ(lines.color, QColor(0, 128, 255));
    EXPECT_FALSE(lines.albumArtRecord.has_value());  // the mixer keeps the picture

    lines =
        NowPlayingDisplay::compose(queue, db, {.currentPlayingRecord = 0, .discreteoutput = true});
    // Record 0 means no track: the title is empty, and the output label is all that remains of the
    // info line.
    EXPECT_EQ(lines.title, "");
    EXPECT_EQ(lines.info, "[Output 1]");
}

}  // namespace

// The track information text of the tag tips.
#include <gtest/gtest.h>

#include <QLocale>

#include "LibrarySearchTestDb.h"
#include "library/MaintenanceServices.h"

namespace {

// Stands in for the maintenance services while it exists: construction installs it and destruction
// installs null, so no pointer to a dead object stays behind.
class NotesDouble final : public MaintenanceServicesDefaults {
  public:
    NotesDouble() { Seam<MaintenanceServices>::install(this); }
    ~NotesDouble() override { Seam<MaintenanceServices>::install(nullptr); }
    std::optional<QString> requestNotes(std::int64_t record) override {
        // A record without an entry gives nullopt, which differs from an entry holding an empty
        // text.
        const auto it = notes.find(record);
        if (it == notes.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::int64_t, QString> notes;
};

class SongTag : public ::testing::Test {
  protected:
    // A track of 3:10 with only its title, then the given columns set as stored.
    zuDb::Index track(const std::map<int, QString>& columns = {}) {
        // The stored length 03:10.00 is shown as 3:10. The columns are set afterwards, in
        // ascending number, because std::map iterates by key.
        const auto r = db.add({"Song", "", {}, {}, {}, {}, {}, {}, "03:10.00"});
        for (const auto& [c, v] : columns) db.setColumnText(r, c, v);
        return r;
    }
    std::string text(zuDb::Index r) {
        // Lines of the tag text end in a carriage return, character 13. Showing it as | makes the
        // line ends visible in the expected strings, including the one after the last line.
        return db.formatSongTag(r).replace(QChar(13), u'|').toStdString();
    }

    // Declared before the database, so it is installed before the database is built and removed
    // only after it is destroyed.
    NotesDouble services;
    TestDb db;
};

TEST_F(SongTag, TitleAndLengthOnly) { EXPECT_EQ(text(track()), "Song|3:10|"); }

TEST_F(SongTag, IndexOutsideTheRecordsGivesNothing) {
    track();
    // There is one record, at index 1, so 0 and -1 lie below the range and 2 just beyond it.
    for (zuDb::Index r : {0, -1, 2}) EXPECT_EQ(db.formatSongTag(r), QString()) << r;
}

TEST_F(SongTag, TimeLineItemsInOrder) {
    // The year comes first, the ending follows the length after a slash, and the tempo is last. A
    // tempo of 1 is left out while 1.5 is shown.
    const struct {
        const char* bpm;
        const char* line;
    } cases[] = {
        {"120.5", "1999  3:10/Fade  120.5 bpm"},
        {"1", "1999  3:10/Fade"},
        {"1.5", "1999  3:10/Fade  1.5 bpm"},
    };
    for (const auto& c : cases) {
        const auto r = track({{10, "1999"}, {17, "Fade"}, {11, c.bpm}});
        EXPECT_EQ(text(r), QStringLiteral("Song|%1|").arg(c.line).toStdString()) << c.bpm;
    }
}

TEST_F(SongTag, NamesCategoriesCreditsAndNotesLines) {
    // Columns 2 and 3 are joined by a blank into one name line. The bytes C2 B6 are the UTF-8
    // paragraph sign, which the notes line shows as a blank.
    const auto r = track({{2, "Ann"},
                          {3, "Lee"},
                          {9, "Album"},
                          {6, "Rock/Pop"},
                          {22, "Comp"},
                          {23, "Lyr"},
                          {25, "ID-9"},
                          {20, "One\xC2\xB6two"}});
    EXPECT_EQ(text(r),
              "Song|Ann Lee|Album|3:10|Rock/Pop|Composer: Comp|Lyricist: Lyr|ID: ID-9|"
              "Notes: One two|");
}

TEST_F(SongTag, RestrictionsNeedBothBounds) {
    // The expected dates and times are formatted with the system's own locale, so the test holds
    // under any regional setting.
    const QLocale l = QLocale::system();
    const QString day1 = l.toString(QDate(2026, 1, 2), QLocale::ShortFormat);
    const QString day2 = l.toString(QDate(2026, 3, 4), QLocale::ShortFormat);
    const QString t1 = l.toString(QTime(6, 0), QLocale::ShortFormat);
    const QString t2 = l.toString(QTime(9, 30), QLocale::ShortFormat);
    // Column 18 switches on the dates in 19 and 29, and column 30 the times in 31 and 32.
    const auto both = track({{18, "True"},
                             {19, "2026-01-02 00:00:00"},
                             {29, "2026-03-04 00:00:00"},
                             {30, "True"},
                             {31, "06:00:00"},
                             {32, "09:30:00"}});
    EXPECT_EQ(text(both), QStringLiteral("Song|3:10|Dates: %1 - %2|Time: %3 - %4|")
                              .arg(day1, day2, t1, t2)
                              .toStdString());
    const auto noStop = track({{18, "True"}, {19, "2026-01-02 00:00:00"}});
    EXPECT_EQ(text(noStop), "Song|3:10|");
    // Both dates are present, but without the switch in column 18 they are ignored.
    const auto off = track({{19, "2026-01-02 00:00:00"}, {29, "2026-03-04 00:00:00"}});
    EXPECT_EQ(text(off), "Song|3:10|");
}

TEST_F(SongTag, RatingsLine) {
    // The line appears only if some rating is neither empty nor "0". Once it does, a chart of "0"
    // is printed, while a mood of "0" is not. Chart and popularity each bring two trailing blanks,
    // and mood 7 has no description, so only its number appears.
    const struct {
        const char *chart, *pop, *mood, *line;
    } cases[] = {
        {"", "", "", ""},
        {"0", "0", "0", ""},
        {"", "4", "", "Popularity: 4  |"},
        {"0", "", "2", "Chart: 0  Mood: 2 (light, laid back)|"},
        {"", "", "7", "Mood: 7|"},
        {"5", "", "0", "Chart: 5  |"},
        {"", "", "1", "Mood: 1 (ballad, mellow)|"},
        {"", "", "5", "Mood: 5 (heavy, intense)|"},
    };
    for (const auto& c : cases) {
        const auto r = track({{26, c.chart}, {27, c.pop}, {28, c.mood}});
        EXPECT_EQ(text(r), std::string("Song|3:10|") + c.line)
            << c.chart << "/" << c.pop << "/" << c.mood;
    }
}

TEST_F(SongTag, PlaysAndRequests) {
    // A stored count of 0 gives a line of its own, whereas a track without a count has none.
    const auto zero = track({{14, "0"}});
    EXPECT_EQ(text(zero), "Song|3:10|0 plays|");
    const auto one = track({{14, "1"}, {15, "2026-12-01"}});
    // The note is keyed by the record index, so the track has to be added first.
    services.notes[one] = "for Ann";
    EXPECT_EQ(text(one), "Song|3:10|1 play as of 2026-12-01|Requests: for Ann|");
}

}  // namespace

// The playlist rules on the program as main() builds it with imported MP3 tracks, switched on
// by their button: a track that breaks the artist separation replaced by the next of its
// category, or reported when its category is gone; the vocalist limit moving a track below a
// different voice; the same hour of yesterday, read from yesterday's log after midnight; and
// a track's daypart outside the hour.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "../StationProgram.h"
#include "controls/ZuButton.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "logging/playlog/PlayLog.h"
#include "logging/report1.h"
#include "mainwindow/rules/FormRules.h"
#include "platform/Seam.h"
#include "support/SetClock.h"

namespace {

// Plays five rule scenarios on a running program, each a named function that one parameterised
// test calls. A scenario builds its own StationProgram, imports tones, queues them and presses the
// rules button last, since that press starts the check over the rows waiting by then. The outcome
// shows up later in the waiting rows, the report or a row's warning, so the first look at it polls
// with waitUntil.
struct Case {
    const char* name;
    std::function<void()> run;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Values are written as text, numbers and switches alike: "60" for minutes, "1" for on.
void store(SettingsIds::Id id, const char* value) {
    encodedecode::resWrite(QString::fromLatin1(value), id, {}, true);
}

// The title also names the file, so the titles within one import have to differ.
importedtracks::Track tone(const char* title, const char* artist, int pitch) {
    importedtracks::Track t{QString::fromLatin1(title) + QStringLiteral(".mp3"), 30, pitch};
    t.title = QString::fromLatin1(title);
    t.artist = QString::fromLatin1(artist);
    return t;
}

// Positions count from 1, and the track on air is not among them.
std::vector<std::int64_t> waiting(StationProgram& s) {
    std::vector<std::int64_t> rows;
    for (int p = 1; p <= s.playlist().cueCount(); ++p) rows.push_back(s.playlist().CuedRecord(p));
    return rows;
}

// The rules button switched on: its check runs over the waiting rows.
void switchRulesOn(StationProgram& s) {
    // The button toggles, so a press with the rules already on would switch them off. A failed
    // ASSERT leaves only this helper, not the scenario that called it.
    ASSERT_FALSE(s.w->rules().RulesEnabled());
    OpenedProgram::press(s.w->rulesToggle());
    ASSERT_TRUE(s.w->rules().RulesEnabled());
}

// Writes the category on the track and also adds it to the list of known categories; a track given
// a category by the first step alone has one that the rules cannot find.
void fileUnder(std::int64_t record, const QString& category) {
    zuDb& db = zuDbMod::zuData();
    db.categories(record, 0, category);
    db.addCategory(category);
}

// Ana's first track on air, logged, before the rows under test.
std::vector<std::int64_t> anaOnAir(StationProgram& s) {
    // The first two share an artist and the third does not: with r[0] on air, r[1] breaks the
    // artist separation and r[2] keeps it.
    const std::vector<std::int64_t> r =
        s.importTracks({tone("Ana One", "Ana Silva", 440), tone("Ana Two", "Ana Silva", 550),
                        tone("Bo Song", "Bo Lind", 660)});
    // EXPECT, because ASSERT needs a function returning void.
    for (const std::int64_t record : r) EXPECT_GT(record, 0);
    s.queue({r[0]});
    EXPECT_TRUE(s.play());
    return r;
}

// Building this table runs none of the bodies; a program starts only when the test calls run.
const Case kCases[] = {
    {"ATrackBreakingTheArtistRuleIsReplacedByTheNextOfItsCategory",
     [] {
         StationProgram s(0);
         store(SettingsIds::RulesMode, "prevent");
         store(SettingsIds::RulesAction, "replace");
         store(SettingsIds::ArtistSeparationOn, "1");
         store(SettingsIds::ArtistSeparationMinutes, "60");
         const std::vector<std::int64_t> r = anaOnAir(s);
         fileUnder(r[1], QStringLiteral("Rock"));
         fileUnder(r[2], QStringLiteral("Rock"));
         zuDbMod::zuData().shoeboxRefresh();
         // r[1] waits behind r[0] by the same artist, well inside 60 minutes. Rock holds r[1] and
         // r[2], so the waiting rows go from {r[1]} to {r[2]}.
         s.queue({r[1]});
         switchRulesOn(s);
         EXPECT_TRUE(
             waitUntil([&] { return waiting(s) == std::vector<std::int64_t>{r[2]}; }, 30000))
             << "waiting: " << waiting(s).size();
     }},
    {"ATrackBreakingTheArtistRuleWhoseCategoryIsGoneIsReported",
     [] {
         StationProgram s(0);
         store(SettingsIds::RulesMode, "prevent");
         store(SettingsIds::RulesAction, "replace");
         store(SettingsIds::ArtistSeparationOn, "1");
         store(SettingsIds::ArtistSeparationMinutes, "60");
         const std::vector<std::int64_t> r = anaOnAir(s);
         // Set on the track only and not added to the category list, which is what makes "Gone"
         // missing.
         zuDbMod::zuData().categories(r[1], 0, QStringLiteral("Gone"));
         s.queue({r[1]});
         switchRulesOn(s);
         // The curly quotes take several bytes each, so the literal is read as UTF-8; fromLatin1
         // would garble them and the search would fail.
         const QString line = QString::fromUtf8(
             "Rules: Could not replace track due to missing category \u201CGone\u201D.");
         EXPECT_TRUE(waitUntil([&] { return report1::instance().text().contains(line); }, 30000))
             << report1::instance().text().toStdString();
     }},
    {"TheVocalistLimitMovesATrackBelowADifferentVoice",
     [] {
         StationProgram s(0);
         store(SettingsIds::RulesMode, "prevent");
         store(SettingsIds::RulesAction, "movedown");
         store(SettingsIds::VocalistLimitOn, "1");
         store(SettingsIds::MostMaleVocalists, "1");
         const std::vector<std::int64_t> r = s.importTracks(
             {tone("He One", "Al", 440), tone("He Two", "Ben", 550), tone("She One", "Cat", 660)});
         zuDb& db = zuDbMod::zuData();
         db.vocalist(r[0], 0, QStringLiteral("Male"));
         db.vocalist(r[1], 0, QStringLiteral("Male"));
         db.vocalist(r[2], 0, QStringLiteral("Female"));
         // Two male voices in a row exceed the limit of one, so r[1] drops below the female voice:
         // {r[0], r[1], r[2]} becomes {r[0], r[2], r[1]}.
         s.queue({r[0], r[1], r[2]});
         switchRulesOn(s);
         EXPECT_TRUE(waitUntil(
             [&] {
                 return waiting(s) == std::vector<std::int64_t>{r[0], r[2], r[1]};
             },
             30000));
     }},
    {"TheSameHourRuleReadsYesterdaysLogAfterMidnight",
     [] {
         // Declared before the seam and the program, so it is destroyed after both, which read the
         // time from it.
         SetClock clock;
         clock.at = QDateTime(QDate(2026, 12, 13), QTime(10, 5, 0));
         ScopedSeam<platform::TimeSource> time(&clock);
         StationProgram s(0);
         store(SettingsIds::RulesSameHour, "1");
         const std::vector<std::int64_t> r = anaOnAir(s);
         // The play log writes its lines a few seconds after the start: the 13th's file.
         const auto logged = [] {
             // Opened afresh at each poll, so newly written lines are seen; a file that does not
             // exist yet counts as not logged.
             QFile file(PlayLog::instance().logFile());
             return file.open(QIODevice::ReadOnly) && file.readAll().contains("Ana One");
         };
         // The line must be on disk before the clock moves on, as the rule later looks for it in
         // yesterday's log.
         ASSERT_TRUE(waitUntil(logged, 20000)) << PlayLog::instance().logFile().toStdString();
         // The next day: Bo's track goes on air and into the new day's log.
         clock.at = QDateTime(QDate(2026, 12, 14), QTime(10, 6, 0));
         // 10:05 on the 13th and 10:06 on the 14th both fall in the hour from 10. r[2] goes on air
         // first, which leaves r[0] as the only waiting row.
         s.queue({r[2], r[0]});
         ASSERT_TRUE(s.cued(r[2]));
         OpenedProgram::press(s.w->Segway());
         ASSERT_TRUE(s.onAir(r[2]));
         // Ana's first track waits again: it was on air in this hour yesterday.
         switchRulesOn(s);
         ASSERT_EQ(waiting(s), std::vector<std::int64_t>{r[0]});
         // This rule is seen through a warning on the row, not through a change to the list.
         EXPECT_TRUE(waitUntil([&] { return !s.playlist().RuleWarnings[1][0].isEmpty(); }, 30000))
             << "no warning on the waiting row";
     }},
    {"ATrackOutsideItsDaypartIsTakenOutAndSaidSo",
     [] {
         SetClock clock;
         clock.at = QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0));
         ScopedSeam<platform::TimeSource> time(&clock);
         StationProgram s(0);
         const std::vector<std::int64_t> r =
             s.importTracks({tone("Night Song", "Owl", 440), tone("Day Song", "Lark", 550)});
         zuDb& db = zuDbMod::zuData();
         // The daypart runs from 02:00 to 03:00 and the clock stands at 10:00, so r[0] is outside
         // it. r[1] has no daypart and stays.
         db.restrictDaypartEnabled(r[0], 0, true);
         db.restrictDaypartStart(r[0], 0, QDateTime(clock.at.date(), QTime(2, 0)));
         db.restrictDaypartStop(r[0], 0, QDateTime(clock.at.date(), QTime(3, 0)));
         s.queue({r[1], r[0]});
         switchRulesOn(s);
         EXPECT_TRUE(
             waitUntil([&] { return waiting(s) == std::vector<std::int64_t>{r[1]}; }, 30000));
         // Read once, without polling: the entries have to be there by the time the row is gone.
         const QString report = report1::instance().text();
         EXPECT_TRUE(report.contains(QStringLiteral("has a restricted daypart set from:")))
             << report.toStdString();
         EXPECT_TRUE(report.contains(QStringLiteral("Night Song"))) << report.toStdString();
     }},
};

class RulesRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(RulesRoadsProgram, Case) { GetParam().run(); }

// The generated names become part of the test names, which GoogleTest limits to letters, digits
// and underscores and requires to be unique; new cases must be named accordingly.
INSTANTIATE_TEST_SUITE_P(Roads, RulesRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

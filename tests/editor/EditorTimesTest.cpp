// The editor's time texts: the segue field a text goes to, the readings of the arrows and play
// buttons, and the checks that bring the times into their stored forms before a save.
#include <gtest/gtest.h>

#include "editor/EditorTimes.h"

using namespace editortimes;

TEST(EditorTimes, ASegueTextGoesToTheFieldItsMinutesFit) {
    // Two or three minute digits with full seconds choose a masked field, and so does an empty
    // text. Words, one minute digit or four go to the field without a mask.
    const std::pair<QString, SegueField> cases[] = {
        {"", SegueField::TwoDigit},
        {"12:34.56", SegueField::TwoDigit},
        {"123:45.67", SegueField::ThreeDigit},
        {"Native", SegueField::NoMask},
        {"Auto", SegueField::NoMask},
        {"1:2", SegueField::NoMask},
        {"1000:00.00", SegueField::NoMask},
        {"5:00.00", SegueField::NoMask},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(segueFieldFor(text), field) << text.toStdString();
}

TEST(EditorTimes, TimesCarryAcrossMinutesAndChaptersCarryHours) {
    // The sum must carry into the minutes and not show 00:60.00.
    EXPECT_EQ(displayTime(59.99 + 0.01), "01:00.00");
    // Minutes have no upper turn into hours here: after 99:59.99 comes a third digit.
    EXPECT_EQ(displayTime(99 * 60 + 59.99 + 0.01), "100:00.00");
    EXPECT_EQ(displayTime(187.25), "03:07.25");
    // 83.456 is rounded to 83.46, which is one minute and 23.46 seconds.
    EXPECT_EQ(chapterTime(83.456), "00:01:23.46");
    // 3725.5 is 3600 + 2 * 60 + 5.5.
    EXPECT_EQ(chapterTime(3725.5), "01:02:05.50");
    EXPECT_DOUBLE_EQ(displaySeconds("01:02:05.50"), 3725.5);
    // The intro arrows read 7.5 where its Play button reads from the second character.
    EXPECT_DOUBLE_EQ(introArrowSeconds("7.5"), 7.5);
    // The first character is dropped, normally the colon: "7.5" leaves ".5", while ":12.5" leaves
    // "12.5".
    EXPECT_DOUBLE_EQ(introPlaySeconds("7.5"), 0.5);
    EXPECT_DOUBLE_EQ(introPlaySeconds(":12.5"), 12.5);
    EXPECT_DOUBLE_EQ(cueinPlaySeconds("01:23.45"), 83.45);
}

TEST(EditorTimes, IntroCheck) {
    using Outcome = IntroCheck::Outcome;
    struct Case {
        QString text, stored;
        Outcome outcome;
        QString expected;
    };
    // A fixed locale keeps the decimal sign independent of the machine the test runs on.
    const QLocale point(QLocale::English, QLocale::UnitedStates);
    // Tenths are cut, negatives become zero and 999 is the highest value taken. The stored text
    // matters for a typed "0": it empties the field when "0" was stored, but gives ":00.0" over
    // ":05.0". "1:30" is reported as minutes, whereas "12:30" is read up to its colon.
    const Case cases[] = {
        {":12.5", "", Outcome::Ok, ":12.5"},
        {"12", "", Outcome::Ok, ":12.0"},
        {"12.34", "", Outcome::Ok, ":12.3"},
        {"-3.5", "", Outcome::Ok, ":00.0"},
        {"", "", Outcome::Ok, ""},
        {"1:30", "", Outcome::MinutesForm, "1:30"},
        {":1:30", "", Outcome::MinutesForm, ":1:30"},
        {"1000", "", Outcome::AboveMaximum, ":999"},
        {"5", "", Outcome::Ok, ":05.0"},
        {"12:30", "", Outcome::Ok, ":12.0"},
        {"0", "0", Outcome::Ok, ""},
        {"0", ":05.0", Outcome::Ok, ":00.0"},
        {"0.0", "0.0", Outcome::Ok, ":00.0"},
        {"999", "", Outcome::Ok, ":999.0"},
    };
    for (const Case& c : cases) {
        const IntroCheck r = checkIntro(c.text, c.stored, point);
        EXPECT_EQ(r.outcome, c.outcome) << c.text.toStdString();
        // For MinutesForm the text is not compared, so the expected column of those rows has no
        // effect.
        if (r.outcome == Outcome::Ok || r.outcome == Outcome::AboveMaximum) {
            EXPECT_EQ(r.text, c.expected) << c.text.toStdString();
        }
    }
    // Where the decimal sign is a comma, a comma and a point both read as decimals.
    const QLocale comma(QLocale::German, QLocale::Germany);
    EXPECT_EQ(checkIntro("12,5", "", comma).text, ":12.5");
    EXPECT_EQ(checkIntro("12.5", "", comma).text, ":12.5");
    EXPECT_EQ(checkIntro("0,0", "", comma).text, ":00.0");
}

TEST(EditorTimes, SegueAndCueinChecks) {
    // Minutes need two or three digits. Missing hundredths are filled with zeros and further
    // digits are cut, not rounded: .125 becomes .12.
    const std::pair<QString, std::optional<QString>> segues[] = {
        {"03:25", "03:25.00"},       {"03:25.5", "03:25.50"},    {"03:25.", "03:25.00"},
        {"103:25.125", "103:25.12"}, {"000:00.00", "000:00.00"}, {"3:25", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : segues)
        EXPECT_EQ(canonicalSegue(text), expected) << text.toStdString();
    // Stricter than a segue about the point and looser about nothing at all: "00:05" is refused
    // though "00:05." passes, and an empty text becomes zero.
    const std::pair<QString, std::optional<QString>> cueins[] = {
        {"", "00:00.00"},          {"00:05.5", "00:05.50"},  {"00:05.", "00:05.00"},
        {"00:05.123", "00:05.12"}, {"00:05", std::nullopt},  {"0:05.50", std::nullopt},
        {"100:05.5", "100:05.50"}, {"100:05", std::nullopt},
    };
    for (const auto& [text, expected] : cueins)
        EXPECT_EQ(canonicalCuein(text), expected) << text.toStdString();
}

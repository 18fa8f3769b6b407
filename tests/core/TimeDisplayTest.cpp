/*
 * Checks the time functions in both directions against tables of inputs and exact results: seconds
 * to display text and back, number reading, period wording, time-of-day comparison and parsing,
 * and weekday names. The display rows run as a parameterized suite, so each reports as its own
 * test; the other tables are looped over inside one test, with the failing input streamed into the
 * message. Tests that change the default QLocale share process-wide state, so they put the C
 * locale back as their last step.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <cmath>
#include <cstring>
#include <random>

#include "core/encodedecode_time.h"

using namespace encodedecode;

namespace {

// One call and its result. The flags go to convertTimeSecondsToDisplay in this order: whole drops
// the hundredths, hours splits off an hour field, units writes letters instead of colons. 3725
// with whole alone stays 62:05, and with hours it becomes 01:02:05.
struct DisplayCase {
    double seconds;
    bool whole, hours, units;
    const char* expected;
};

class TimeDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(TimeDisplay, WritesTheDisplayForm) {
    const DisplayCase& c = GetParam();
    // gtest has no printer for DisplayCase and would show raw bytes, so the message spells out the
    // row.
    EXPECT_EQ(convertTimeSecondsToDisplay(c.seconds, c.whole, c.hours, c.units),
              QString::fromUtf8(c.expected))
        << c.seconds << " whole=" << c.whole << " hours=" << c.hours << " units=" << c.units;
}

// Hundredths are rounded (125.456 ends in .46) but whole seconds are cut (125.999 gives 02:05).
// Below one hour the colon form omits the hour field, while the letter form with hours keeps it as
// 0h. 90061 is 86400 + 3600 + 60 + 1, one of each unit. -0.001 rounds to zero, so it loses its
// minus sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeDisplay,
    ::testing::Values(
        // record fields: hundredths, no hours
        DisplayCase{0, false, false, false, "00:00.00"},
        DisplayCase{65.5, false, false, false, "01:05.50"},
        DisplayCase{7500, false, false, false, "125:00.00"},
        DisplayCase{125.456, false, false, false, "02:05.46"},
        // list rows: whole seconds, truncated never rounded up
        DisplayCase{0, true, false, false, "00:00"}, DisplayCase{65.5, true, false, false, "01:05"},
        DisplayCase{125.999, true, false, false, "02:05"},
        DisplayCase{3725, true, false, false, "62:05"},
        // totals: hours from one hour on
        DisplayCase{3725, true, true, false, "01:02:05"},
        DisplayCase{3599, true, true, false, "59:59"},
        DisplayCase{3600, true, true, false, "01:00:00"},
        DisplayCase{360000, true, true, false, "100:00:00"},
        // chapter marks
        DisplayCase{3725.25, false, true, false, "01:02:05.25"},
        DisplayCase{5.25, false, true, false, "00:05.25"},
        // unit letters
        DisplayCase{90061, true, true, true, "1d 1h 1m 01s"},
        DisplayCase{65.5, true, true, true, "0h 1m 05s"},
        DisplayCase{86400, true, true, true, "1d 0h 0m 00s"},
        DisplayCase{65.5, false, false, true, "1m 05.50s"},
        // a rest that rounds up to 60 s carries into the minute, and on into the hour
        DisplayCase{59.999, false, false, false, "01:00.00"},
        DisplayCase{119.996, false, false, false, "02:00.00"},
        DisplayCase{3599.999, false, true, false, "01:00:00.00"},
        DisplayCase{59.999, false, false, true, "1m 00.00s"},
        // negative values carry one minus sign in front
        DisplayCase{-3.5, false, false, false, "-00:03.50"},
        DisplayCase{-65, false, false, false, "-01:05.00"},
        DisplayCase{-0.001, false, false, false, "00:00.00"}));

TEST(TimeDisplayEdges, UnwritableValuesGiveTheEmptyText) {
    // QString() compares equal to any empty string, so a null and an empty result both pass.
    EXPECT_EQ(convertTimeSecondsToDisplay(std::numeric_limits<double>::quiet_NaN()), QString());
    EXPECT_EQ(convertTimeSecondsToDisplay(std::numeric_limits<double>::infinity(), true, true),
              QString());
}

TEST(TimeDisplayEdges, DecimalMarkIsAPointInEveryLocale) {
    // Only EXPECT checks run before the reset below, so a mismatch does not leave the German
    // default to later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(convertTimeSecondsToDisplay(65.5), QStringLiteral("01:05.50"));
    QLocale::setDefault(QLocale::c());
}

struct ReadCase {
    const char* text;
    double expected;
};

TEST(TimeDisplayRead, ReadsFieldsAsTheyStand) {
    // With a colon, the fields count from the left as minutes and seconds, or as hours, minutes
    // and seconds: 03:25.50 is 3 * 60 + 25.5. A fourth field is ignored, so 1:2:3:4 is 3600 + 120
    // + 3. Without a colon the number is hours, so 05.50 is 5.5 * 3600 = 19800. Fields are not
    // range-checked: 00:60.00 is 60.
    const ReadCase cases[] = {
        {"03:25.50", 205.5},
        {"1:02:05", 3725},
        {"45", 162000},  // no colon: hours
        {"", 0},
        {"-1:00", 0},
        {"05.50", 19800},
        {"15 PM:00", 900},
        {"1:2:3:4", 3723},
        {"01:00.00", 60},
        {"00:60.00", 60},
        {"-00:03.50", 0},
        {"-0:30", 0},  // a leading minus is a negative time, whatever its fields read
        {"abc:xyz", 0},
        {"1e1:00", 600},
        {" 2:30", 150},
    };
    for (const ReadCase& c : cases) {
        EXPECT_DOUBLE_EQ(convertTimeDisplayToSeconds(QString::fromUtf8(c.text)), c.expected)
            << c.text;
    }
}

TEST(TimeDisplayRead, WrittenTextsReadBack) {
    // The text keeps hundredths, so a value may come back off by half of one, hence 0.005. 7500
    // passes through both shapes: 125:00.00 with two fields and 02:05:00.00 with three.
    for (double s : {0.0, 5.25, 59.99, 65.5, 3599.5, 7500.0}) {
        EXPECT_NEAR(convertTimeDisplayToSeconds(convertTimeSecondsToDisplay(s)), s, 0.005) << s;
        EXPECT_NEAR(convertTimeDisplayToSeconds(convertTimeSecondsToDisplay(s, false, true)), s,
                    0.005)
            << s;
    }
}

TEST(TimeDisplayRead, LeadingNumberStopsWhereTheNumberEnds) {
    // Leading blanks are skipped, and an exponent without digits is left out, so 1e+ reads as 1.
    // Only ASCII digits count: the Arabic-Indic three ends the number or, standing first, gives 0.
    // A value too large for a double gives 0, not infinity.
    const std::pair<const char16_t*, double> cases[] = {
        {u"  42 tracks", 42}, {u"-3.5x", -3.5}, {u".25", 0.25},
        {u"5.", 5},           {u"1e3", 1000},   {u"1e", 1},
        {u"1e+", 1},          {u"2e٣", 2},      {u"٣", 0},
        {u"abc", 0},          {u"-", 0},        {u"1e999", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QStringView(text)), expected)
            << QString::fromUtf16(text).toStdString();
}

// The in-place reading gives the toolkit reader's double, bit for bit, on texts that sit at
// the edges of rounding and range as on generated ones.
TEST(TimeDisplayRead, LeadingNumberReadsAsTheToolkitDoes) {
    const auto toolkit = [](const QString& text) {
        bool ok = false;
        const double v = text.toDouble(&ok);
        return ok && std::isfinite(v) ? v : 0.0;
    };
    // 9007199254740993 is 2^53 + 1, halfway between two doubles. The texts near e-308 and e-324
    // sit at the subnormal range, 1e-400 underflows to zero, and the last two e308 texts lie on
    // either side of overflow.
    QStringList texts = {QStringLiteral("205.50"),
                         QStringLiteral("+3"),
                         QStringLiteral("-0"),
                         QStringLiteral("0.1"),
                         QStringLiteral("9007199254740993"),
                         QStringLiteral("123456789012345678901234567890"),
                         QStringLiteral("2.2250738585072011e-308"),
                         QStringLiteral("4.9e-324"),
                         QStringLiteral("1e-400"),
                         QStringLiteral("1.7976931348623157e308"),
                         QStringLiteral("1.7976931348623159e308"),
                         QStringLiteral("0.") + QString(80, u'3')};
    // The fixed seed repeats the same texts on every run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> digit(0, 9), count(0, 20), exponent(-330, 330), pick(0, 3);
    for (int k = 0; k < 20000; ++k) {
        // Each text has 1 to 21 digits, a minus one time in four, a point three times in four with
        // 0 to 20 digits after it (so it may end in a bare point), and an exponent one time in
        // four. Exponents of up to 330 either way pass both ends of the double range.
        QString text = pick(rng) == 0 ? QStringLiteral("-") : QString();
        for (int d = count(rng) + 1; d > 0; --d) text += QChar(u'0' + digit(rng));
        if (pick(rng) != 0) {
            text += u'.';
            for (int d = count(rng); d > 0; --d) text += QChar(u'0' + digit(rng));
        }
        if (pick(rng) == 0) text += u'e' + QString::number(exponent(rng));
        texts << text;
    }
    for (const QString& text : texts) {
        const double got = leadingNumber(text), want = toolkit(text);
        // Comparing bytes tells -0.0 from 0.0, which == would accept as equal; the text -0 depends
        // on this.
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
            << text.toStdString() << " " << got << " " << want;
    }
}

struct PeriodCase {
    double seconds;
    const char* shortForm;
    const char* longForm;
};

TEST(TimePeriod, WorkedPeriodsInEnglish) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Under a minute both forms are empty, and from a day on both read the same. The long form
    // uses one unit: 5400 / 3600 is 1.5 hours, and 3725 s, 1.03 hours, drops its zero decimal.
    // 86399 s is 23.9997 hours but reads 23.9, not 24. 2592000 s is exactly 30 days and still
    // counts as weeks, 4.29 written as 4.3; 365 days still count as months of 30 days, 12.17
    // written as 12.2.
    const PeriodCase cases[] = {
        {45, "", ""},
        {59, "", ""},
        {60, "1m 0s", "1 minute"},
        {125, "2m 5s", "2 minutes"},
        {3596, "59m 56s", "60 minutes"},
        {3600, "1h 0m 0s", "1 hour"},
        {3725, "1h 2m 5s", "1 hour"},
        {5400, "1h 30m 0s", "1.5 hours"},
        {36000, "10h 0m 0s", "10 hours"},
        {86399, "23h 59m 59s", "23.9 hours"},
        {90000, "1 day", "1 day"},
        {129600, "1.5 days", "1.5 days"},
        {604800, "1 week", "1 week"},
        {2592000, "4.3 weeks", "4.3 weeks"},
        {2678400, "1 month", "1 month"},
        {31536000, "12.2 months", "12.2 months"},
        {63072000, "2 years", "2 years"},
    };
    for (const PeriodCase& c : cases) {
        EXPECT_EQ(formatSecondsToPeriod(c.seconds, true), QString::fromUtf8(c.shortForm))
            << c.seconds;
        EXPECT_EQ(formatSecondsToPeriod(c.seconds, false), QString::fromUtf8(c.longForm))
            << c.seconds;
    }
    QLocale::setDefault(QLocale::c());
}

TEST(TimePeriod, OneDecimalNumbersUseTheLocale) {
    // 129600 / 86400 is 1.5, written with the German decimal comma, while the unit words stay
    // English. Whole numbers show no decimal at all.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(formatSecondsToPeriod(129600, false), QStringLiteral("1,5 days"));
    EXPECT_EQ(formatSecondsToPeriod(90000, true), QStringLiteral("1 day"));
    EXPECT_EQ(formatSecondsToPeriod(63072000, true), QStringLiteral("2 years"));
    QLocale::setDefault(QLocale::c());
}

TEST(TimeOfDayCompare, NamesTheSameTime) {
    struct Case {
        const char* a;
        const char* b;
        bool ignoreSeconds, relax, expected;
    };
    // ignoreSeconds disregards seconds that differ; relax lets a time without seconds match one
    // that has them, though the minutes must still agree. Words match regardless of case. Bare
    // digits such as 1515 are not taken as a time here, although parseTime accepts 0930.
    const Case cases[] = {
        {"3:15 PM", "15:15:00", false, false, true},
        {"12:30 AM", "0:30", false, false, true},
        {"12:30 PM", "12:30", false, false, true},
        {"15:15:30", "15:15:00", true, false, true},
        {"15:15:30", "15:15:00", false, false, false},
        {"15.15.30", "15:15:30", false, false, true},
        {"noon", "NOON", false, false, true},
        {"1515", "15:15", false, false, false},
        {"15:15", "15:15:30", false, false, false},
        {"15:15", "15:15:30", false, true, true},
        {"15:16", "15:15:30", false, true, false},
        {"15:15", "3:15:00 PM", false, true, true},  // the mark survives the cut
        {"3:15", "3:15:00 PM", false, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compareTimeString(QString::fromUtf8(c.a), QString::fromUtf8(c.b), c.ignoreSeconds,
                                    c.relax),
                  c.expected)
            << c.a << " vs " << c.b;
    }
}

TEST(TimeOfDayParse, ReadsTodayAtTheTime) {
    struct Case {
        const char* text;
        int h, m, s;
    };
    // A point, an h or a colon may separate the fields, and missing minutes or seconds become 0.
    // Without separators, four or six digits are read in pairs; three, as in 930 below, are
    // refused.
    const Case cases[] = {
        {"3.15", 3, 15, 0}, {"3h15", 3, 15, 0}, {"3:15 PM", 15, 15, 0}, {"12:05 am", 0, 5, 0},
        {"7 PM", 19, 0, 0}, {"0930", 9, 30, 0}, {"153045", 15, 30, 45}, {"15:30:00", 15, 30, 0},
    };
    for (const Case& c : cases) {
        const auto t = parseTime(QString::fromUtf8(c.text));
        // ASSERT leaves the test here, since the lines below dereference the optional.
        ASSERT_TRUE(t.has_value()) << c.text;
        EXPECT_EQ(t->date(), QDate::currentDate()) << c.text;
        EXPECT_EQ(t->time(), QTime(c.h, c.m, c.s)) << c.text;
    }
    EXPECT_FALSE(parseTime(QStringLiteral("930")).has_value());
    EXPECT_FALSE(parseTime(QString()).has_value());
}

TEST(TimeOfDayParse, OutOfRangeFieldsRollOver) {
    // 25 hours plus 75 minutes is 26:15, which is 02:15 on the following day.
    const auto t = parseTime(QStringLiteral("25:75"));
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->date(), QDate::currentDate().addDays(1));
    EXPECT_EQ(t->time(), QTime(2, 15));
}

TEST(Weekday, NamesAndAbbreviations) {
    struct Case {
        const char* text;
        int expected;
    };
    // Sunday is 1, Saturday 7, and 0 means no match. Case and surrounding white space do not
    // matter. The ambiguous single letters are settled as T for Tuesday and S for Saturday.
    // Abbreviations must match a known form: thurs is accepted, Thur and Tues are not.
    const Case cases[] = {
        {"Sun", 1},  {"monday", 2},   {"T", 3},       {"tu", 3},
        {"Wed", 4},  {" thurs\t", 5}, {"Th", 5},      {"F", 6},
        {"S", 7},    {"Sa", 7},       {"Mon/Wed", 2}, {"Tues", 0},
        {"Thur", 0}, {"", 0},         {"Sonntag", 0}, {"\n Saturday \r\n", 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(convertDayToValue(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

}  // namespace

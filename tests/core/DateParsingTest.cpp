/*
 * Checks how typed or imported text becomes a date, with the default locale deciding between
 * month-first and day-first order. Table-driven tests set the locale, pass each text to a parser
 * and compare the result or the refusal. Besides plain dates they cover texts that begin with a
 * time, raw bytes whose encoding isn't known, and the rewriting of malformed SQL date-times. The
 * default locale is process-wide, so each test sets the one it needs and the fixture puts the C
 * locale back afterwards.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include "core/encodedecode_date.h"

using namespace encodedecode;

namespace {

// Decodes explicitly as UTF-8, which the German month name further down needs.
QString u(const char* s) { return QString::fromUtf8(s); }

// Runs with the user's locale set to one whose short date of 3 February 2001 is the sample.
class DateParsing : public ::testing::Test {
  protected:
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    static void useUS() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    static void useGB() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    // Turns the success flag and output argument into one optional value and drops the time of
    // day, so that a refusal and a wrong date can both be compared directly.
    static std::optional<QDate> parse(const char* text) {
        QDateTime d;
        if (!ZuParseDate(u(text), d)) return std::nullopt;
        return d.date();
    }
};

// The expected values below rest on these short formats. If the locale data of the Qt in use
// differs, this test fails and explains the failures in the others.
TEST_F(DateParsing, LocaleSamplesAreTheOnesTheCasesAssume) {
    useUS();
    EXPECT_EQ(QLocale().toString(QDate(2001, 2, 3), QLocale::ShortFormat), u("2/3/01"));
    useGB();
    EXPECT_EQ(QLocale().toString(QDate(2001, 2, 3), QLocale::ShortFormat), u("03/02/2001"));
}

TEST_F(DateParsing, ThreePartDatesFollowLocaleAndValues) {
    struct Case {
        const char* text;
        QDate us;
        QDate gb;
    };
    // The locale settles just the ambiguous cases: 1/5/2023 is 5 January in the US and 1 May in
    // Britain, while 13 can't be a month, so 13/5/2023 is 13 May in both. With the year in front,
    // the other two still follow the locale, so 2023/5/1 is 5 January in Britain. Two-digit years
    // turn over between 80 and 81: 80 gives 2080 and 81 gives 1981.
    const Case cases[] = {
        {"1/5/2023", QDate(2023, 1, 5), QDate(2023, 5, 1)},
        {"13/5/2023", QDate(2023, 5, 13), QDate(2023, 5, 13)},
        {"5/13/2023", QDate(2023, 5, 13), QDate(2023, 5, 13)},
        {"2023/5/1", QDate(2023, 5, 1), QDate(2023, 1, 5)},
        {"2023.13.1", QDate(2023, 1, 13), QDate(2023, 1, 13)},
        {"1.5.23", QDate(2023, 1, 5), QDate(2023, 5, 1)},
        {"5/1/99", QDate(1999, 5, 1), QDate(1999, 1, 5)},
        {"7-4-24", QDate(2024, 7, 4), QDate(2024, 4, 7)},
        {"1/5/7", QDate(2007, 1, 5), QDate(2007, 5, 1)},
        {"5/1/80", QDate(2080, 5, 1), QDate(2080, 1, 5)},
        {"5/1/81", QDate(1981, 5, 1), QDate(1981, 1, 5)},
        {"1_5_2023", QDate(2023, 1, 5), QDate(2023, 5, 1)},
    };
    for (const Case& c : cases) {
        useUS();
        EXPECT_EQ(parse(c.text), std::optional<QDate>(c.us)) << c.text << " (US)";
        useGB();
        EXPECT_EQ(parse(c.text), std::optional<QDate>(c.gb)) << c.text << " (GB)";
    }
}

TEST_F(DateParsing, CompactIsoAndSqlForms) {
    useUS();
    EXPECT_EQ(parse("20240315"), QDate(2024, 3, 15));
    EXPECT_EQ(parse("20240101"), QDate(2024, 1, 1));
    EXPECT_EQ(parse("2023-05-01"), QDate(2023, 5, 1));
    EXPECT_EQ(parse("  2023-5-1 \n"), QDate(2023, 5, 1));
    for (const char* text : {"20240315T101500", "20240315101500", "20240315t101500.123Z"}) {
        QDateTime d;
        ASSERT_TRUE(ZuParseDate(u(text), d)) << text;
        // The expected value is 10:15 local time with no fraction, so the .123 is dropped and the
        // Z causes no shift to another zone.
        EXPECT_EQ(d, QDateTime(QDate(2024, 3, 15), QTime(10, 15))) << text;
    }
    // Compact numbers before 2024 are not taken as dates.
    EXPECT_NE(parse("20231231"), std::optional<QDate>(QDate(2023, 12, 31)));
}

TEST_F(DateParsing, RejectedTexts) {
    useUS();
    for (const char* text :
         {"1/5", "12/5", "", "    ", "Saturday 1/5/2023", "2023-05-01 Mon", "Month 5",
          "Mon, 15 Mar 2024", "2024-13-45 10:15:00", "2023-02-30", "31/31/2023", "not a date"}) {
        EXPECT_FALSE(parse(text).has_value()) << text;
    }
    QDateTime d;
    // The explicit length of 12 carries the null character and the text after it into the string.
    // Without it the conversion would stop at the null and test just "15 Mar".
    EXPECT_FALSE(ZuParseDate(QString::fromUtf8("15 Mar\0 2024", 12), d));
}

TEST_F(DateParsing, WrittenFormsGoToTheLocaleReader) {
    useUS();
    EXPECT_EQ(parse("15 Mar 2024"), QDate(2024, 3, 15));
    EXPECT_EQ(parse("March 15, 2024"), QDate(2024, 3, 15));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(parse("15. März 2024"), QDate(2024, 3, 15));
}

TEST_F(DateParsing, BytesOfUndeclaredEncoding) {
    useUS();
    QDateTime d;
    EXPECT_TRUE(ZuParseDate(QByteArray("2024-03-15"), d));
    EXPECT_EQ(d.date(), QDate(2024, 3, 15));
    // The stray byte at the end isn't valid UTF-8, so the text has to be decoded in some other way
    // before the blanks at both ends are trimmed.
    EXPECT_TRUE(ZuParseDate(QByteArray(" 1/5/2023\xCA"), d));  // Mac Roman no-break space
    EXPECT_EQ(d.date(), QDate(2023, 1, 5));
}

TEST_F(DateParsing, TimeCommaDate) {
    useUS();
    const int year = QDate::currentDate().year();
    struct Case {
        const char* text;
        QDateTime expected;
    };
    // The part after the first comma is read as the date and later parts are ignored. A date
    // without a year gets the current one, and a missing or unreadable date falls back to today,
    // so "15:30, no date" still succeeds. A dot may separate hours and minutes, as in 9.05.
    const Case cases[] = {
        {"15:30, 2024-03-15", QDateTime(QDate(2024, 3, 15), QTime(15, 30))},
        {"3:15 PM, 05-01", QDateTime(QDate(year, 5, 1), QTime(15, 15))},
        {"15:30", QDateTime(QDate::currentDate(), QTime(15, 30))},
        {"9.05, 1/5/2023, extra", QDateTime(QDate(2023, 1, 5), QTime(9, 5))},
        {"15:30, no date", QDateTime(QDate::currentDate(), QTime(15, 30))},
    };
    for (const Case& c : cases) {
        const auto r = parseTimeDate(u(c.text));
        ASSERT_TRUE(r.has_value()) << c.text;
        EXPECT_EQ(*r, c.expected) << c.text;
    }
    // The text must begin with the time itself: a leading word or blank is refused, and so are
    // digits without a separator.
    for (const char* text : {"Mon 15:30", " 15:30", "1530", ""}) {
        EXPECT_FALSE(parseTimeDate(u(text)).has_value()) << text;
    }
}

TEST_F(DateParsing, RepairsBadSqlDateTimes) {
    useUS();
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"2023-05-01 13:04:05", "2023-05-01 13:04:05"},
        {"2023-5-1 1:04", "2023-5-1 1:04"},
        {"5/1/2023 13:04:05", "5/1/2023 13:04:05"},
        {"5/1/2023 13:04", "2023-05-01 13:04:00"},
        {"5/1/2023 1:04 PM", "2023-05-01 01:04:00"},
        {"5/1/2023", "5/1/2023"},
        {"not a date", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZuParseBadSQLDateTime(u(c.in)), u(c.out)) << c.in;
    }
}

}  // namespace

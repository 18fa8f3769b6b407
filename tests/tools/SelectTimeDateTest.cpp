// The date and time picker: the texts it composes from its controls, and the rules that tie
// the weekdays to Every Day and the options to their controls.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>
#include <functional>

#include "tools/selectTimeDate.h"

namespace {

// One row of the table: choose works the controls of a fresh picker, and expected is the text
// result() must then give.
struct ResultCase {
    const char* name;
    std::function<void(selectTimeDate&)> choose;
    const char* expected;
};

}  // namespace

TEST(SelectTimeDate, ComposesTheEventTimeTextLocaleFree) {
    const ResultCase cases[] = {
        {"untouched: midnight, every day", [](selectTimeDate&) {}, "00:00"},
        {"seconds give the long form",
         [](selectTimeDate& p) { p.TheTime()->setTime(QTime(9, 30, 15)); }, "09:30:15"},
        {"weekdays Sunday first, whatever the click order",
         [](selectTimeDate& p) {
             p.TheTime()->setTime(QTime(21, 5));
             // Every Day starts on with all seven weekdays ticked. This click clears them, so the
             // clicks below switch days on instead of off. Index 0 is Sunday: clicking 6, 0, 3
             // gives Sun/Wed/Sat.
             p.daysEvery()->click();
             for (int d : {6, 0, 3}) p.day(d)->click();
         },
         "21:05, Sun/Wed/Sat"},
        {"Every Day off and no day: the time alone",
         [](selectTimeDate& p) { p.daysEvery()->click(); }, "00:00"},
        {"a specific date",
         [](selectTimeDate& p) {
             p.TheTime()->setTime(QTime(9, 30));
             // The date option comes first because it enables the calendar and Every Year.
             p.OptionDate()->click();
             p.DateCalendar()->setSelectedDate(QDate(2031, 3, 5));
         },
         "09:30, 2031-03-05"},
        {"every year: month and day with leading zeros",
         [](selectTimeDate& p) {
             p.TheTime()->setTime(QTime(9, 30));
             p.OptionDate()->click();
             p.DateCalendar()->setSelectedDate(QDate(2031, 3, 5));
             // Needs the date option chosen before it, since click() does nothing on a disabled
             // button. The year then drops out: 2031-03-05 becomes 03-05.
             p.everyYear()->click();
         },
         "09:30, 03-05"},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new picker for each case, so no choice carries over into the next.
        selectTimeDate picker;
        c.choose(picker);
        EXPECT_EQ(picker.result(), QString::fromLatin1(c.expected));
    }
}

TEST(SelectTimeDate, WeekdaysFollowEveryDayAndOptionsEnableTheirControls) {
    selectTimeDate picker;
    // The link runs both ways: a single day off unticks Every Day, and the last missing day ticks
    // it again.
    picker.day(2)->click();
    EXPECT_FALSE(picker.daysEvery()->isChecked()) << "one day off while all were on";
    picker.day(2)->click();
    EXPECT_TRUE(picker.daysEvery()->isChecked()) << "the seventh day back on";
    // Every Day is on at this point, so the click turns it off and takes all seven days with it.
    picker.daysEvery()->click();
    for (int d = 0; d < 7; ++d) EXPECT_FALSE(picker.day(d)->isChecked());

    EXPECT_FALSE(picker.everyYear()->isEnabled());
    EXPECT_FALSE(picker.DateCalendar()->isEnabled());
    picker.OptionDate()->click();
    EXPECT_TRUE(picker.everyYear()->isEnabled());
    EXPECT_TRUE(picker.DateCalendar()->isEnabled());
    EXPECT_FALSE(picker.day(0)->isEnabled());
    // Ticked while still enabled, so that the switch back to the weekday option has something to
    // clear.
    picker.everyYear()->click();
    picker.OptionDay()->click();
    EXPECT_FALSE(picker.everyYear()->isChecked()) << "switching options clears Every Year";
    EXPECT_FALSE(picker.everyYear()->isEnabled());
    EXPECT_TRUE(picker.daysEvery()->isEnabled());
}

// The controls show what they hold whole at their places: the captions of the options and of
// Every Day, and the month calendar, which cannot show its month, year and day columns in less
// than its minimum size.
TEST(SelectTimeDate, EveryControlShowsItsContentWhole) {
    selectTimeDate picker;
    for (QWidget* w : std::initializer_list<QWidget*>{picker.OptionDay(), picker.OptionDate(),
                                                      picker.daysEvery(), picker.everyYear()})
        EXPECT_GE(w->width(), w->sizeHint().width()) << w->metaObject()->className();
    // The calendar's own minimum depends on font and style, so it is asked for at run time instead
    // of being written as a number.
    const QSize least = picker.DateCalendar()->minimumSizeHint();
    EXPECT_GE(picker.DateCalendar()->width(), least.width());
    EXPECT_GE(picker.DateCalendar()->height(), least.height());
    EXPECT_GE(picker.DateCalendar()->x(), 0);
    // QRect's right() and bottom() name the last pixel inside, one less than position plus size.
    // The strict comparison below therefore lets the calendar end directly above Every Year
    // without sharing a row with it.
    EXPECT_LE(picker.DateCalendar()->geometry().right(), picker.width());
    EXPECT_LT(picker.DateCalendar()->geometry().bottom(), picker.everyYear()->y());
}

/*
 * Checks that catchAll passes on a callable's result, turns an exception into a fallback value and
 * a report, and lets the two end exceptions through. Reports arrive only when letReporterRun is
 * called, so the tests call it to deliver them and to keep them from the next test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "UiServicesDouble.h"
#include "core/CatchAll.h"

TEST(CatchAll, ReturnsNeutralValueAndPassesEndExceptions) {
    EXPECT_EQ(catchAll("t.value", [] { return 7; }), 7);
    EXPECT_EQ(catchAll(
                  "t.throws", []() -> int { throw NilObjectException(); }, -1),
              -1);
    // With no fallback given, the result is a default-constructed value of the return type.
    EXPECT_EQ(catchAll("t.std", []() -> QString { throw std::out_of_range("x"); }), QString());
    EXPECT_THROW(catchAll("t.end", []() -> int { throw EndException(); }), EndException);
    EXPECT_THROW(catchAll("t.thread", [] { throw ThreadEndException(); }), ThreadEndException);
    bool ran = false;
    catchAll("t.void", [&] { ran = true; });
    EXPECT_TRUE(ran);
    letReporterRun();  // the errors above are not the next test's
}

TEST(CatchAll, TheErrorReachesTheReporterUnderTheMethodsName) {
    UiServicesDouble ui;
    letReporterRun();  // an error an earlier test left pending is not this test's
    struct Case {
        std::function<void()> run;
        QString line;
    };
    const Case cases[] = {
        {[] { catchAll("form1.mainloop", [] { throw NilObjectException("x"); }); },
         "NilObject: x (form1.mainloop)"},
        {[] { catchAll("zuDb.refresh", []() -> int { throw std::out_of_range("idx"); }); },
         "out_of_range: idx (zuDb.refresh)"},
        {[] { catchAll("Timer1.Action", [] { throw 42; }); }, "Timer1.Action: unknown exception"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the count of exactly 1 also catches an error reported twice.
        ui.reports.clear();
        c.run();
        letReporterRun();
        ASSERT_EQ(ui.reports.size(), 1u) << c.line.toStdString();
        EXPECT_EQ(ui.reports[0].line, c.line);
    }
}

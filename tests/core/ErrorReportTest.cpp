/*
 * Checks how exceptions become one-line reports and how those reports are shown, counted or
 * suppressed. ReportError may be called from any thread and doesn't display anything itself; it
 * leaves one pending error that a timer on the main thread shows later. Tests therefore report
 * first, then run the event loop, and then inspect what the double recorded. The table of ignored
 * errors and the reporter's pending state outlive a single test, so the fixture drains and clears
 * them and moves a manual clock forward.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <stdexcept>
#include <thread>
#include <vector>

#include "UiServicesDouble.h"
#include "core/BoundedLines.h"
#include "core/encodedecode_errors.h"
#include "platform/TickClock.h"

using encodedecode::errorLine;
using encodedecode::ReportError;

namespace {

// A class whose whole name is "Exception", as the framework's base class is named.
class Exception : public RuntimeException {
  public:
    using RuntimeException::RuntimeException;
};

// Lets the event loop run until the reporter's timer has shown what is pending, then a
// little more, so that a report that should leave no trace has had its chance.
void letTimerFire() {
    letReporterRun();
    // The condition is never true, so the loop runs for its whole limit.
    runEventsUntil([] { return false; }, 10);
}

class ErrorReporter : public ::testing::Test {
  protected:
    void SetUp() override {
        // This must come before the lists are cleared, or the leftover report would appear among
        // the calls of the new test.
        letTimerFire();  // shows whatever an earlier test left pending, into the double
        ui.calls.clear();
        ui.alerts.clear();
        ui.reports.clear();
        // A line suppressed by an earlier test would otherwise be counted silently here instead of
        // being shown. The table may not exist yet, hence the null check.
        if (auto* ignored = encodedecode::ignoredErrors()) ignored->clear();
        // Far beyond every earlier test's ten-minute warning window.
        static std::int64_t epoch = 0;
        // The static value grows with each test, so time never runs backwards from one test to the
        // next. The window is 36,000 ticks long, far less than the 10,000,000 added here.
        epoch += 10'000'000;
        clock.set(epoch);
    }

    void report(const QString& name, const std::exception& e) { ReportError(name, &e, false); }

    platform::ManualTickClock clock;
    UiServicesDouble ui;
};

// The kind is the class name without its "Exception" ending, so RuntimeException gives "Runtime".
// A class called just "Exception" would leave nothing, and "Unknown" is used instead. Standard
// exceptions such as out_of_range keep their names. An empty message is left out together with its
// colon, and a non-zero error number follows the kind. With no exception at all, the first
// argument is the whole line.
TEST(ErrorLine, NamesTheExceptionKindMessageAndMethod) {
    struct Case {
        // Each case builds its exception inside the lambda because errorLine takes a pointer, and
        // the object has to live until the line has been made.
        std::function<QString()> line;
        QString expected;
    };
    const Case cases[] = {
        {[] {
             // The cast gives the temporary a name-like reference whose address may be taken; it
             // lives until the end of the full expression, which includes the call.
             return errorLine("form1.mainloop",
                              &static_cast<const std::exception&>(NilObjectException()));
         },
         "NilObject (form1.mainloop)"},
        {[] {
             NilObjectException e("x");
             return errorLine("form1.mainloop", &e);
         },
         "NilObject: x (form1.mainloop)"},
        {[] {
             Exception e({}, 5);
             return errorLine("m.n", &e);
         },
         "Unknown 5 (m.n)"},
        {[] {
             RuntimeException e;
             return errorLine("m.n", &e);
         },
         "Runtime (m.n)"},
        {[] {
             PlatformServiceException e("boom");
             return errorLine("m.n", &e);
         },
         "NSExceptionMBS: boom (m.n)"},
        {[] {
             std::out_of_range e("idx");
             return errorLine("m.n", &e);
         },
         "out_of_range: idx (m.n)"},
        {[] { return errorLine("Could not create OpenDialog for dbImport", nullptr); },
         "Could not create OpenDialog for dbImport"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.line(), c.expected);
}

TEST(ErrorLine, CountTextsAtTheirLimits) {
    QLocale::setDefault(QLocale::c());
    // The values sit on both sides of each change of wording: 999 and 1,000, 99,999 and 100,000,
    // 999,999 and 1,000,000.
    const std::pair<std::int64_t, const char*> cases[] = {
        {3, "3 times"},
        {999, "999 times"},
        {1000, "over a thousand times (1,000)"},
        {99999, "over a thousand times (99,999)"},
        {100000, "over one-hundred thousand times (100,000)"},
        {999999, "over one-hundred thousand times (999,999)"},
        {1000000, "a butt load of times"},
    };
    for (const auto& [count, text] : cases)
        EXPECT_EQ(encodedecode::suppressedErrorCountText(count), QString::fromUtf8(text)) << count;
}

TEST_F(ErrorReporter, EndExceptionsPassOnAndLeaveNoTrace) {
    // These two exceptions serve to end the program or a thread, so ReportError must let them pass
    // on with their own type and leave nothing pending for the timer.
    EXPECT_THROW(report("t.end", EndException()), EndException);
    EXPECT_THROW(report("t.thread", ThreadEndException()), ThreadEndException);
    letTimerFire();
    EXPECT_TRUE(ui.calls.isEmpty());
}

TEST_F(ErrorReporter, ShowsOnlyTheFirstOfTwoErrorsOnTheMainThreadLater) {
    report("first.method", NilObjectException("x"));
    // One slot holds the pending error and the first report keeps it, so this second one is
    // dropped rather than queued.
    report("second.method", IOException());
    EXPECT_TRUE(ui.calls.isEmpty()) << "nothing is shown from the reporting call itself";
    letTimerFire();
    ASSERT_EQ(ui.calls, (QStringList{"wait1.hideme", "bigtext.dialog", "ErrorReport.Dialog"}));
    const QString alert = ui.alerts.at(0);
    EXPECT_TRUE(alert.startsWith("An unexpected error occurred at "));
    // Just the start and end are compared, because the time between them changes with each run.
    EXPECT_TRUE(
        alert.endsWith(":\r\rNilObject: x (first.method)\r\rKelvara will attempt to continue..."))
        << alert.toStdString();
    ASSERT_EQ(ui.reports.size(), 1u);
    EXPECT_EQ(ui.reports[0].line, "NilObject: x (first.method)");
    EXPECT_FALSE(ui.reports[0].stack.isEmpty());
    EXPECT_EQ(ui.reports[0].seconds, -1) << "no launch time";
    EXPECT_FALSE(ui.reports[0].suppressVisible);

    // The slot is free again: the next error is shown, with the seconds since launch.
    ui.launch = QDateTime::currentDateTime().addSecs(-75);
    ReportError("Could not create OpenDialog for dbImport", nullptr, false);
    letTimerFire();
    ASSERT_EQ(ui.reports.size(), 2u);
    EXPECT_EQ(ui.reports[1].line, "Could not create OpenDialog for dbImport");
    EXPECT_TRUE(ui.reports[1].stack.isEmpty());
    EXPECT_GE(ui.reports[1].seconds, 75);
    EXPECT_LE(ui.reports[1].seconds, 76);
}

// An exception that quotes a whole input line reaches the windows cut.
TEST_F(ErrorReporter, AnErrorQuotingALongInputIsCut) {
    report("reader.parse", IOException(QStringLiteral("bad line ") + QString(1'000'000, u'x')));
    letTimerFire();
    ASSERT_EQ(ui.reports.size(), 1u);
    // The allowance of 40 is for the kind, the note about the cut and the method name around the
    // shortened message. The alert adds its own sentences, so it gets 200.
    EXPECT_LE(ui.reports[0].line.size(), boundedlines::kMaxLineChars + 40);
    EXPECT_TRUE(ui.reports[0].line.contains("more characters)"));
    ASSERT_EQ(ui.alerts.size(), 1u);
    EXPECT_LT(ui.alerts[0].size(), boundedlines::kMaxLineChars + 200);
}

TEST_F(ErrorReporter, SuppressedLineIsCountedAndWarnedAtMostEveryTenMinutes) {
    const QString line = "NilObject (s.m)";
    // The double would press the button from the start, but the first report doesn't offer it.
    // Suppression therefore begins with the second showing, when the count is 2.
    ui.pressSuppress = true;
    report("s.m", NilObjectException());  // shown, no Suppress offered
    letTimerFire();
    report("s.m", NilObjectException());  // shown with Suppress, which is pressed
    letTimerFire();
    ASSERT_EQ(ui.reports.size(), 2u);
    EXPECT_FALSE(ui.reports[0].suppressVisible);
    EXPECT_TRUE(ui.reports[1].suppressVisible);
    EXPECT_EQ(encodedecode::ignoredErrors()->value(line), 2);

    ui.calls.clear();
    report("s.m", NilObjectException());  // third: counted and warned
    letTimerFire();
    EXPECT_EQ(encodedecode::ignoredErrors()->value(line), 3);
    ASSERT_EQ(ui.calls, (QStringList{"wait1.hideme", "report1.logLineWithTimeStamp"}));
    EXPECT_EQ(ui.logLines.at(0),
              QString::fromUtf8("Warning: You\u2019ve suppressed an error which has now occurred "
                                "3 times: NilObject (s.m)"));

    // 36,000 ticks make ten minutes, so 60 ticks are a second. At exactly this distance the error
    // is still counted, as the 4 shows, but no second warning is logged.
    clock.advance(36000);  // still inside the window (the next tick is outside)
    report("s.m", NilObjectException());
    letTimerFire();
    EXPECT_EQ(encodedecode::ignoredErrors()->value(line), 4);
    EXPECT_EQ(ui.logLines.size(), 1);

    report("other.m", NilObjectException());  // a different error is shown normally
    letTimerFire();
    EXPECT_EQ(ui.reports.back().line, "NilObject (other.m)");

    clock.advance(1);
    // Raising the count to 500 makes the next report number 501, which brings the longer warning
    // with the advice to relaunch. The extra tick above has just opened the window for it.
    encodedecode::ignoredErrors()->setValue(line, 500);
    report("s.m", NilObjectException());
    letTimerFire();
    ASSERT_EQ(ui.logLines.size(), 2);
    EXPECT_TRUE(ui.logLines[1].contains(
        "501 times. It is highly recommended you relaunch Kelvara and report this error to us: "
        "NilObject (s.m)"))
        << ui.logLines[1].toStdString();
}

TEST_F(ErrorReporter, ManyThreadsReportingAtOnceGiveOneShownError) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                // The exception lives on the worker's stack and is gone soon after the call, so
                // the reporter can't keep a pointer to it for the later display.
                NilObjectException e(QString::number(t));
                ReportError(QStringLiteral("Worker.Run"), &e, false);
            }
        });
    }
    // All 1,600 reports are made before the event loop runs, so they compete for the one slot.
    // Which thread wins is open, and just the start of the line is compared.
    for (auto& thread : threads) thread.join();
    letTimerFire();
    ASSERT_EQ(ui.reports.size(), 1u);
    EXPECT_TRUE(ui.reports[0].line.startsWith("NilObject: "));
}

// A failing alert must not leave the reporter stuck with its error pending for the run.
class ThrowingAlert final : public encodedecode::AlertServiceDefaults {
  public:
    // This is the overload behind the error alert; throwing here makes the display fail halfway,
    // after the pending error has been picked up.
    void dialog(const QString&) override { throw IOException("no screen"); }
    std::int64_t dialog(const QString&, int, const QString&, const QString&, bool) override {
        return 0;
    }
    void setMissingfile(const QString&) override {}
    QFileInfo pickedFile() const override { return {}; }
};

TEST_F(ErrorReporter, FailureWhileShowingFreesTheSlot) {
    ThrowingAlert alert;
    Seam<encodedecode::AlertService>::install(&alert);
    report("a.m", NilObjectException());
    letTimerFire();
    // The double is put back before the second report, so that one can be shown and recorded. It
    // also takes the place of the local alert before that object is destroyed.
    Seam<encodedecode::AlertService>::install(&ui);
    report("b.m", NilObjectException());
    letTimerFire();
    ASSERT_EQ(ui.reports.size(), 1u);
    EXPECT_EQ(ui.reports[0].line, "NilObject (b.m)");
}

}  // namespace

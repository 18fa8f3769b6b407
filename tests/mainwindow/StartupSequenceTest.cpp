// The opening sequence and the start-up preparation as numbered steps: a failing opening
// step is reported under its part number and the steps after it (the main loop's start
// among them) still run; a failing preparation section is reported and ends the
// preparation; a quit ends either without a report.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QScreen>

#include "StartupFixture.h"
#include "controls/Timer.h"
#include "controls/ZuKnob.h"
#include "core/RuntimeException.h"
#include "core/SettingsIds.h"
#include "core/UiServicesDouble.h"
#include "decks/Controler.h"
#include "devices/MIDIcontrolCodes.h"
#include "devices/MidiRuntime.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/startup/StepSequence.h"
#include "platform/Seam.h"
#include "tools/DebugLog.h"

namespace {

// One row of the step table. `ran` lists the parts expected to have completed: a part that throws
// is left out of it, while a part that asks for the quit returns normally and is counted. So
// "error" at 7 with GoOn expects {1, 62, 1313}, but "quit" at 7 expects {1, 7}.
struct SequenceCase {
    const char* name;
    StepSequence::AfterFailure after;
    int throwAt;       // the step number that fails
    const char* kind;  // "error", "nil", "quit", "end"
    std::vector<std::int64_t> ran;
    const char* report;  // "" for none
};

class StepSequenceRun : public ::testing::TestWithParam<SequenceCase> {};

// Builds a sequence of four steps, makes one of them misbehave as the case says, and compares both
// the parts that ran and the reports that came out. The quit flag is global, so it is cleared
// before the run, or an earlier quit could end it at once, and again after it for the tests that
// follow.
TEST_P(StepSequenceRun, RunsReportsAndStops) {
    const SequenceCase& c = GetParam();
    UiServicesDouble ui;
    // Reports still pending from earlier code are delivered first and then thrown away, so that
    // the count below covers this run alone.
    letReporterRun();
    ui.reports.clear();
    encodedecode::setQuitnow(false);
    StepSequence steps(
        c.after, c.after == StepSequence::AfterFailure::GoOn ? openPartReport : getGoingPartReport);
    // The numbers have gaps on purpose of the check: a report that gave the step's position
    // instead of its part number would say 2 for part 7 and fail the comparison.
    for (const std::int64_t part : {1, 7, 62, 1313}) {
        // The part is captured by value because the loop variable is gone by the time run() calls
        // the step; the case is captured by reference and lives as long as the test.
        steps.add(part, [&c, part] {
            if (part != c.throwAt) return;
            const std::string kind = c.kind;
            if (kind == "error") throw RuntimeException(QStringLiteral("broken"));
            if (kind == "nil") throw NilObjectException(QStringLiteral("no object"));
            if (kind == "end") throw EndException(QStringLiteral("quitting"));
            // Reached for "quit": the step raises the flag and returns without throwing, so the
            // sequence has to look at the flag itself before it goes on to part 62.
            encodedecode::setQuitnow(true);
        });
    }
    const StepSequence::Outcome outcome = steps.run();
    encodedecode::setQuitnow(false);
    // Gives the reporter its turn before the reports are read; without it a report still pending
    // would look like none.
    letReporterRun();
    EXPECT_EQ(outcome.ran, c.ran);
    const QString report = QString::fromLatin1(c.report);
    if (report.isEmpty()) {
        EXPECT_TRUE(ui.reports.empty());
    } else {
        // Stops the test here when the count is wrong, since the next line reads the first report
        // and would be out of range on an empty list.
        ASSERT_EQ(ui.reports.size(), 1u);
        EXPECT_TRUE(ui.reports[0].line.contains(report)) << ui.reports[0].line.toStdString();
    }
}

using After = StepSequence::AfterFailure;
// The last argument turns each case's name into the test's name, so names must be unique and hold
// no spaces or punctuation. The two GoOn cases that end early, "quit" and "end", show that a quit
// overrides going on after a failure: parts after it do not run even there.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepSequenceRun,
    ::testing::Values(
        SequenceCase{
            "OpenGoesOnAfterAFailure", After::GoOn, 7, "error", {1, 62, 1313}, "form1.Open Part 7"},
        SequenceCase{"OpenNamesAMissingObject",
                     After::GoOn,
                     62,
                     "nil",
                     {1, 7, 1313},
                     "Missing Object while Launching (Open part 62)"},
        SequenceCase{
            "PreparationStopsAtAFailure", After::Stop, 7, "error", {1}, "form1.getGoing part 7"},
        SequenceCase{"AQuitEndsWithoutAReport", After::GoOn, 7, "quit", {1, 7}, ""},
        SequenceCase{"TheEndOfTheProgramIsNotReported", After::GoOn, 62, "end", {1, 7}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Judges by the timer's mode, which shows that the loop was started, not that a tick has already
// happened.
bool mainLoopRuns(form1& window) { return window.mainLoopTimer2()->mode() == Timer::Multiple; }

// The main window opened on a fresh home, with doubles for the prompts and MIDI.
struct OpenedWindow : StartupFixture {
    // Members are destroyed in reverse order, so the order here matters: the seam lets go of the
    // window before the window dies, and the services double outlives both.
    UiServicesDouble ui;
    form1 window;
    ScopedSeam<encodedecode::MainWindowService> mainWindowSeam{&window};
    int quitRequests = 0;
    // Prepares the window but leaves Open() to the test, which can still store settings or replace
    // options first. The reports are drained and the library pointer cleared so that nothing from
    // an earlier test counts.
    OpenedWindow() {
        letReporterRun();
        ui.reports.clear();
        zuDbMod::setZuData(nullptr);
        window.startup.options.prompts = &prompts;
        window.startup.options.folders = folders();
        window.startup.options.splashMinimumTicks = 0;
        // Counts the request instead of ending the test program. The callback holds this object's
        // address, so the object must stay where it was built.
        window.startup.options.requestQuit = [this] { ++quitRequests; };
        window.startup.options.midiSystem = [] {
            return std::unique_ptr<platform::midi::MidiSystem>();
        };
    }
    // Runs while the window member still exists; it clears the global library pointer so that the
    // next test starts without a library.
    ~OpenedWindow() { zuDbMod::setZuData(nullptr); }
    // Looks in the opening's own list of completed parts. Sections of the preparation are numbered
    // separately and are not found here.
    bool ran(std::int64_t part) const {
        const auto& r = window.startup.opening.ran;
        return std::find(r.begin(), r.end(), part) != r.end();
    }
    QString reported() {
        letReporterRun();
        QStringList lines;
        for (const auto& r : ui.reports) lines << r.line;
        return lines.join(u'|');
    }
};

TEST(StartupSequenceTest, AFirstStartMakesTheTreeStoresItsDefaultsAndStartsTheMainLoop) {
    OpenedWindow o;
    // The MIDI debug log's lines during the opening.
    static QStringList midiLines;
    // The list is static because a message handler is a plain function pointer, so the lambda
    // below cannot capture a local. Being static it keeps its lines between runs in one process
    // and has to be emptied.
    midiLines.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("kelvara.midi.debug=true"));
    // While this handler is installed, messages of other categories are dropped, so the previous
    // one is put back directly after Open(), before any check can fail.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (context.category &&
                QLatin1String(context.category) == QLatin1String("kelvara.midi"))
                midiLines << text;
        });
    // The debug window is shared by the whole process and may already be up; only when it was
    // hidden before can the later check blame the opening for showing it.
    const bool debugWindowBefore = debuglog::window() && debuglog::window()->isVisible();
    o.window.Open();
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    EXPECT_TRUE(o.window.startup.opening.failed.empty()) << o.reported().toStdString();
    EXPECT_TRUE(o.window.startup.preparationCompleted);
    EXPECT_FALSE(encodedecode::startingup());
    EXPECT_TRUE(mainLoopRuns(o.window));
    EXPECT_EQ(o.window.mainLoopTimer2()->Period(), 35);
    EXPECT_TRUE(o.window.isVisible());
    EXPECT_TRUE(QFileInfo(o.path(QStringLiteral("Music/Kelvara/Library"))).isDir());
    EXPECT_EQ(o.ui.calls.count(QStringLiteral("zuDb.dbLoad")), 1);
    EXPECT_TRUE(zuDbMod::hasZuData());
    EXPECT_EQ(o.get(SettingsIds::WebCommandsEnabled), QStringLiteral("0"));
    EXPECT_EQ(o.get(SettingsIds::EventsEnabled), QStringLiteral("1"));
    EXPECT_EQ(o.get(SettingsIds::MixerShown), QStringLiteral("1"));
    EXPECT_TRUE(o.window.startup.eventsEnabled);
    EXPECT_EQ(o.window.startup.rulesEnabled, false);
    ASSERT_NE(o.window.ControllerLeft, nullptr);
    ASSERT_NE(o.window.ControllerRight, nullptr);
    EXPECT_EQ(o.window.DeckCurrent, o.window.ControllerLeft);
    EXPECT_EQ(o.window.DeckNext, o.window.ControllerRight);
    EXPECT_EQ(o.window.ControllerLeft->Channel, 4);
    EXPECT_EQ(o.window.ControllerRight->Channel, 1);
    EXPECT_TRUE(o.window.ControllerLeft->isVisible());
    EXPECT_TRUE(o.window.ControllerRight->isVisible());
    EXPECT_LT(o.window.ControllerLeft->x(), o.window.ControllerRight->x());
    EXPECT_EQ(o.window.currentView, QStringLiteral("Library"));
    // A first start shows the mixer: the window has grown to the mixer layout from within the
    // screen's free area, and the track box of the deck that plays next holds the keys.
    const QRect freeArea = o.window.screen()->availableGeometry();
    EXPECT_GE(o.window.width(), 840);
    EXPECT_GE(o.window.height(), 720);
    EXPECT_GE(o.window.geometry().left(), freeArea.left());
    EXPECT_GE(o.window.geometry().top(), freeArea.top());
    // Needed before the comparison: a missing box and no focused widget would both be null and
    // compare equal.
    ASSERT_NE(o.window.DeckNext->selectionBox, nullptr);
    EXPECT_EQ(o.window.focusWidget(), o.window.DeckNext->selectionBox)
        << (o.window.focusWidget() ? o.window.focusWidget()->objectName().toStdString() : "none");
    // A machine without a MIDI sequencer: the opening's one notice, a line in the debug log
    // and the reason in the MIDI settings window.
    EXPECT_EQ(o.prompts.notices.filter(QStringLiteral("initializing CoreMIDI device")).size(), 1)
        << o.prompts.notices.join(u'|').toStdString();
    // Counts list entries equal to the whole note, unlike the notice check above, which accepts
    // any notice containing the text.
    EXPECT_EQ(midiLines.count(MidiRuntime::noSequencerNote()), 1)
        << midiLines.join(u'|').toStdString();
    if (!debugWindowBefore) {
        EXPECT_FALSE(debuglog::window() && debuglog::window()->isVisible());
    }
    ASSERT_TRUE(o.window.midi);
    EXPECT_EQ(o.window.midi->mapping().sequencerNote->text(), MidiRuntime::noSequencerNote());
}

// The cue (preview) level comes from the stored preview volume, unity when none is stored:
// a preview on the cue output is heard from the start.
TEST(StartupSequenceTest, ThePreviewVolumeIsRestoredIntoTheCueLevel) {
    // Each pass builds a window of its own, and the setting is stored before Open(), which reads
    // it. The empty text gives 256 and "200" gives 200, in both the level and the knob.
    for (const auto& [stored, level] : {std::pair{"", 256}, std::pair{"200", 200}}) {
        OpenedWindow o;
        o.set(SettingsIds::PreviewVolume, QString::fromLatin1(stored));
        o.window.Open();
        EXPECT_EQ(o.window.mastercuevol, level) << stored;
        EXPECT_EQ(o.window.previewVol()->value(), level) << stored;
    }
}

TEST(StartupSequenceTest, AnExistingLibraryKeepsTheWebCommandServerOff) {
    OpenedWindow o;
    o.set(SettingsIds::WebCommandsEnabled, QString());
    o.window.Open();
    EXPECT_EQ(o.get(SettingsIds::WebCommandsEnabled), QStringLiteral("0"));
    o.set(SettingsIds::WebCommandsEnabled, QStringLiteral("1"));  // the operator turned it on
    // A second start on the same stored settings: the options are copied so that it uses the same
    // prompts and folders. Its seam is declared after it and therefore ends before this window is
    // destroyed.
    form1 again;
    again.startup.options = o.window.startup.options;
    ScopedSeam<encodedecode::MainWindowService> againSeam(&again);
    again.Open();
    EXPECT_EQ(o.get(SettingsIds::WebCommandsEnabled), QStringLiteral("1"));
}

TEST(StartupSequenceTest, AFailingOpenStepIsReportedAndTheMainLoopStillStarts) {
    OpenedWindow o;
    // The hook is called with the part's number, and what it throws counts as that part's own
    // failure, so part 7 is the one listed as failed.
    o.window.startup.options.beforeOpenPart = [](std::int64_t part) {
        if (part == 7) throw RuntimeException(QStringLiteral("sort order"));
    };
    o.window.Open();
    EXPECT_EQ(o.window.startup.opening.failed, std::vector<std::int64_t>{7});
    EXPECT_TRUE(o.reported().contains(QStringLiteral("form1.Open Part 7")));
    EXPECT_TRUE(o.ran(11)) << "the events switches";
    EXPECT_TRUE(o.ran(16)) << "the placement";
    EXPECT_TRUE(mainLoopRuns(o.window));
    EXPECT_FALSE(encodedecode::startingup());
}

TEST(StartupSequenceTest, AMissingLibraryObjectIsNamedAndTheMainLoopStillStarts) {
    OpenedWindow o;
    // The hook throws nothing here: it takes the library away, and part 13 itself runs into the
    // missing object. That is why the report has the missing-object wording and not the plain one.
    o.window.startup.options.beforeOpenPart = [](std::int64_t part) {
        if (part == 13) zuDbMod::setZuData(nullptr);
    };
    o.window.Open();
    EXPECT_EQ(o.window.startup.opening.failed, std::vector<std::int64_t>{13});
    EXPECT_TRUE(
        o.reported().contains(QStringLiteral("Missing Object while Launching (Open part 13)")));
    EXPECT_TRUE(mainLoopRuns(o.window));
}

// Section 6 fails after section 4 was applied and before section 10 was, so the preparation is
// left half done while the opening goes on to load the library and start the main loop.
TEST(StartupSequenceTest, AFailedPreparationSectionEndsThePreparationButNotTheOpening) {
    OpenedWindow o;
    o.set(SettingsIds::MasterVolume, QStringLiteral("150"));
    o.window.startup.options.beforeSection = [](std::int64_t section) {
        if (section == 6) throw RuntimeException(QStringLiteral("devices"));
    };
    o.window.Open();
    const StepSequence::Outcome& prep = o.window.startup.preparation;
    EXPECT_EQ(prep.failed, std::vector<std::int64_t>{6});
    EXPECT_TRUE(o.reported().contains(QStringLiteral("form1.getGoing part 6")));
    EXPECT_FALSE(o.window.startup.preparationCompleted);
    EXPECT_TRUE(o.window.startup.settings.applied(4));
    EXPECT_FALSE(o.window.startup.settings.applied(10));
    EXPECT_EQ(o.ui.calls.count(QStringLiteral("zuDb.dbLoad")), 1) << "the library still loads";
    EXPECT_TRUE(mainLoopRuns(o.window));
    // The master volume was never read: the quit's write-back leaves the stored one.
    o.window.startup.settings.writeBack();
    // Had the unread section been written back, the field's own value would have replaced the 150
    // and the empty fade length below would have been filled.
    EXPECT_EQ(o.get(SettingsIds::MasterVolume), QStringLiteral("150"));
    EXPECT_TRUE(o.get(SettingsIds::SegueFadeLength).isEmpty());
}

TEST(StartupSequenceTest, AQuitDuringThePreparationEndsTheOpeningWithoutAReport) {
    OpenedWindow o;
    o.window.startup.options.folders =
        UserFolders{};  // no Music folder, and the dialog is cancelled
    // With no folder to work in, the preparation raises the quit flag. Unlike a failed section,
    // this ends the opening too: the library is not loaded and the window is not shown.
    o.window.Open();
    EXPECT_TRUE(encodedecode::quitnow());
    EXPECT_TRUE(o.window.startup.opening.quit);
    EXPECT_EQ(o.quitRequests, 1);
    EXPECT_FALSE(mainLoopRuns(o.window));
    EXPECT_TRUE(o.reported().isEmpty());
    EXPECT_EQ(o.ui.calls.count(QStringLiteral("zuDb.dbLoad")), 0);
    EXPECT_FALSE(o.window.isVisible());
}

}  // namespace

namespace {

TEST(StartupSequenceTest, TheMainLoopRunsWhileTheSplashWindowHasItsMinimumTime) {
    OpenedWindow o;
    o.window.startup.options.splashMinimumTicks = 30;
    o.window.Open();
    EXPECT_TRUE(mainLoopRuns(o.window));
    // Valid only directly after Open(): no events run in between, and it is the event loop that
    // later lets the window appear.
    EXPECT_FALSE(o.window.isVisible()) << "the splash window is still up";
    runEventsUntil([&] { return o.window.isVisible(); }, 20000);
    EXPECT_TRUE(o.window.isVisible());
}

}  // namespace

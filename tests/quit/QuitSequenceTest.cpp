// The close request and the quit sequence on a main window of their own: the library save
// that refuses the quit when it fails, the order of the library's steps, the question and who
// is asked, the steps that never stop each other, the settings written back and the pause
// ramp of the track on air.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

#include "controls/Timer.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "logging/playlog/PlayLog.h"
#include "mainwindow/form1.h"
#include "mainwindow/quit/IsolatedSteps.h"
#include "mainwindow/quit/QuitLibrary.h"
#include "mainwindow/quit/QuitPause.h"
#include "mainwindow/quit/QuitSettings.h"
#include "platform/Seam.h"
#include "support/IdlePlayer.h"
#include "support/WaitUntil.h"

namespace {

// The library as the quit sees it, recording what was done to it in order.
class QuitTestLibrary final : public QuitLibrary {
  public:
    bool changedNow = true;
    // With the defaults of these fields (changed, not matching, whole) a quit takes the full save:
    // the calls are "stop", then "save".
    bool matching = false;  // the database file holds the library as it is
    bool saveWorks = true;
    bool whole = true;
    // Filled by the overrides that act on the library. The const queries leave no entry, so a test
    // that compares this list does not depend on how often the quit asks them.
    QStringList calls;
    bool exists() const override { return true; }
    void stopBackgroundWork() override { calls << QStringLiteral("stop"); }
    void resumeBackgroundWork() override { calls << QStringLiteral("resume"); }
    bool changed() const override { return changedNow; }
    bool matchesFile() const override { return matching; }
    bool loadedWhole() const override { return whole; }
    bool saveLibrary() override {
        // Noted before the result is returned, so a refused save shows in the list just as one
        // that worked.
        calls << QStringLiteral("save");
        return saveWorks;
    }
    bool saveRotationCache() override {
        calls << QStringLiteral("rotation");
        return true;
    }
    bool saveCompanions() override {
        calls << QStringLiteral("companions");
        return true;
    }
};

// Takes the place of the program's alert service and answers at once, so no test waits for a
// person. Both overloads add to messages, but only the one with buttons adds to confirmsByItself,
// whose size therefore counts the questions asked.
class QuitTestAlert final : public encodedecode::AlertServiceDefaults {
  public:
    // The answer that lets the quit go on; the cancel test sets 1 instead.
    std::int64_t answer = 2;
    QStringList messages;
    std::vector<bool> confirmsByItself;
    void dialog(const QString& message) override { messages << message; }
    std::int64_t dialog(const QString& message, int, const QString&, const QString&,
                        bool autoConfirm) override {
        messages << message;
        confirmsByItself.push_back(autoConfirm);
        return answer;
    }
};

class QuitSequenceTest : public ::testing::Test {
  protected:
    // The preferences and the library path are put in place before the window is made, so a window
    // that reads them while it is constructed finds this test's own temporary folder.
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        encodedecode::resetSettingsStoreForTesting();
        prefs = std::make_unique<ZuPreferences>(data.filePath(QStringLiteral("prefs.ini")));
        prefs->Init();
        encodedecode::setZuPrefs(prefs.get());
        encodedecode::setLibpath(data.path());
        window = std::make_unique<form1>();
        // The window gets a plain pointer to a member of the fixture; TearDown destroys the window
        // while the library still exists.
        window->quitLibrary = &library;
        // The exit status is recorded and the test process lives on. An empty list means that the
        // quit was refused.
        window->quitApplication = [this](int status) { exits.push_back(status); };
        // The wait of the pause ramp returns at once, so a quit here takes no real time for it.
        window->quitPauseWait = [](int) {};
        // A known running mode, so that a test can tell a timer that was stopped (Off) from one
        // that was left alone or started again.
        window->mainLoopTimer2()->setMode(Timer::Multiple);
    }
    void TearDown() override {
        // The window goes first, while the preferences it was built with are still installed. The
        // resets after it clear state that lies outside the fixture and would otherwise reach the
        // next test in the same process.
        window.reset();
        encodedecode::setQuitnow(false);
        encodedecode::setStartingup(false);
        encodedecode::setLibpath(QString());
        encodedecode::setZuPrefs(nullptr);
        encodedecode::resetSettingsStoreForTesting();
    }

    QTemporaryDir data;
    std::unique_ptr<ZuPreferences> prefs;
    QuitTestLibrary library;
    QuitTestAlert alert;
    // Declared after alert, whose address it holds, and before window. Members are destroyed in
    // reverse order, so the seam ends before the alert it points to.
    ScopedSeam<encodedecode::AlertService> alertSeam{&alert};
    std::unique_ptr<form1> window;
    std::vector<int> exits;
};

TEST_F(QuitSequenceTest, AFailedLibrarySaveRefusesTheQuitAndTheNextQuitTriesAgain) {
    library.saveWorks = false;
    window->nodialogs = true;
    // One timer in a mode other than Multiple shows that a refused quit gives each timer its own
    // mode back, and does not set them all to the same one.
    window->RulesCheck()->setMode(Timer::Single);  // armed by the last cue
    EXPECT_TRUE(window->Event_CancelClose(form1::QuitAsker::Operator));
    EXPECT_FALSE(encodedecode::quitnow());
    EXPECT_TRUE(exits.empty());
    // The program goes on as it was: its timers, and the library's work started again.
    EXPECT_EQ(window->mainLoopTimer2()->mode(), Timer::Multiple);
    EXPECT_EQ(window->CueNextDelay()->mode(), Timer::Multiple);
    EXPECT_EQ(window->RulesCheck()->mode(), Timer::Single);
    ASSERT_FALSE(alert.messages.isEmpty());
    EXPECT_TRUE(alert.messages.last().startsWith(QStringLiteral("Kelvara did not quit because")));

    library.saveWorks = true;
    EXPECT_FALSE(window->Event_CancelClose(form1::QuitAsker::Operator));
    EXPECT_TRUE(encodedecode::quitnow());
    EXPECT_EQ(exits, std::vector<int>{0});
    // The first three entries are the refused quit, the last two the one that went through. The
    // refusal did not use up the library's steps: they run again from "stop", and "resume" follows
    // only the save that failed.
    EXPECT_EQ(library.calls, (QStringList{"stop", "save", "resume", "stop", "save"}));
    EXPECT_EQ(window->mainLoopTimer2()->mode(), Timer::Off);
}

TEST_F(QuitSequenceTest, ALibraryLoadedInPartIsNeverSavedOverItsFileAndDoesNotHoldTheQuit) {
    library.saveWorks = false;  // the save refuses such a library
    library.whole = false;
    // True lets the quit go on, although the library would count as changed and not matching its
    // file.
    EXPECT_TRUE(window->QuitSequence1());
    // Nothing is written from it, not even the files beside the library.
    EXPECT_EQ(library.calls, QStringList{QStringLiteral("stop")});
}

TEST_F(QuitSequenceTest, AnUnchangedLibraryWritesOnlyTheRotationCacheAndTheFirstHalfRunsOnce) {
    library.changedNow = false;
    library.matching = true;
    EXPECT_TRUE(window->QuitSequence1());
    // The second call still answers true but adds nothing to the list, so a caller may repeat the
    // first half without a second write.
    EXPECT_TRUE(window->QuitSequence1());
    EXPECT_EQ(library.calls, (QStringList{"stop", "rotation"}));
}

// The file's bytes decide whether it is written: a change flag set by a change beside the
// file writes only those files, and a change that set no flag is still saved.
TEST(QuitLibraryFile, TheDatabaseFileIsWrittenOnlyWhenItsBytesWouldChange) {
    // Three of the four pairs of flag and matching; the fourth, false with true, is the unchanged
    // library of the test above. In the last two rows the result is the same whatever the flag
    // says, because the file does not match.
    const struct {
        bool flag, matching;
        QStringList calls;
    } cases[] = {
        {true, true, {"stop", "companions"}},
        {false, false, {"stop", "save"}},
        {true, false, {"stop", "save"}},
    };
    for (const auto& c : cases) {
        QuitTestLibrary library;
        library.changedNow = c.flag;
        library.matching = c.matching;
        EXPECT_TRUE(saveLibraryForQuit(library));
        // The two values printed on failure tell which row it was.
        EXPECT_EQ(library.calls, c.calls) << c.flag << c.matching;
    }
}

TEST_F(QuitSequenceTest, TheQuestionConfirmsItselfForTheOperatorAndForARemoteCommand) {
    alert.answer = 1;  // Cancel
    EXPECT_TRUE(window->Event_CancelClose(form1::QuitAsker::Operator));
    EXPECT_FALSE(encodedecode::quitnow());
    // The question comes before the library's steps, so a cancelled quit has not even stopped the
    // background work.
    EXPECT_TRUE(library.calls.isEmpty());
    ASSERT_EQ(alert.confirmsByItself.size(), 1u);
    EXPECT_TRUE(alert.confirmsByItself[0]);
    EXPECT_EQ(alert.messages[0], QStringLiteral("Are you sure you want to quit?"));
    // A remote command (a script, the web server): the same.
    EXPECT_TRUE(window->Event_CancelClose(form1::QuitAsker::Remote));
    EXPECT_TRUE(alert.confirmsByItself[1]);
    // The system is not asked.
    EXPECT_FALSE(window->Event_CancelClose(form1::QuitAsker::System));
    EXPECT_EQ(alert.confirmsByItself.size(), 2u);
    // One status for three requests: the two cancelled ones added none.
    EXPECT_EQ(exits, std::vector<int>{0});
}

TEST_F(QuitSequenceTest, NoQuitDuringTheOpeningExceptTheSystemsAndNoneOverASheet) {
    encodedecode::setStartingup(true);
    EXPECT_TRUE(window->Event_CancelClose(form1::QuitAsker::Operator));
    encodedecode::setStartingup(false);

    QDialog sheet;
    sheet.setModal(true);
    sheet.show();
    EXPECT_TRUE(window->Event_CancelClose(form1::QuitAsker::Operator));
    // The request that meets an open sheet closes it and is refused without a question, so it
    // takes a second request to quit.
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_TRUE(alert.messages.isEmpty());
    // With the sheet gone the next quit asks.
    EXPECT_FALSE(window->Event_CancelClose(form1::QuitAsker::Operator));
    EXPECT_EQ(alert.messages.size(), 1);

    // The quit just above set this flag. It is cleared so that the last check can only pass
    // through the system's request.
    encodedecode::setQuitnow(false);
    encodedecode::setStartingup(true);
    EXPECT_FALSE(window->Event_CancelClose(form1::QuitAsker::System));
    EXPECT_TRUE(encodedecode::quitnow());
}

TEST_F(QuitSequenceTest, TheSecondHalfWritesTheLiveValuesBack) {
    struct Case {
        int segspeed;
        double globalfadein;
        bool autoSegue;
        const char* segueText;
        const char* fadeInText;
        const char* autoText;
    };
    // The two lengths are written as the value divided by 60, with one decimal: 180 gives "3.0",
    // 90 gives "1.5" and 30 gives "0.5". The switch is inverted, since the setting says that the
    // automatic segue is off: true is written as "0".
    const Case cases[] = {{180, 90, true, "3.0", "1.5", "0"}, {30, 0, false, "0.5", "0.0", "1"}};
    for (const Case& c : cases) {
        window->segspeed = c.segspeed;
        window->globalfadein = c.globalfadein;
        window->AutoSegIsOn = c.autoSegue;
        window->mastervol = 212.5;
        window->sortLib = QStringLiteral("Artist");
        // Called once for each case on the same window, and the second case's values must replace
        // the first's. Unlike the first half, this half does its work again on each call.
        window->QuitSequence2();
        using encodedecode::resRead;
        EXPECT_EQ(resRead(SettingsIds::SegueFadeLength), QString::fromLatin1(c.segueText));
        EXPECT_EQ(resRead(SettingsIds::FadeInLength), QString::fromLatin1(c.fadeInText));
        EXPECT_EQ(resRead(SettingsIds::AutoSegueOff), QString::fromLatin1(c.autoText));
        // Compared as a number, so the test does not fix how the text is formatted.
        EXPECT_EQ(resRead(SettingsIds::MasterVolume).toDouble(), 212.5);
        EXPECT_EQ(resRead(SettingsIds::LibrarySortOrder), QStringLiteral("Artist"));
        EXPECT_EQ(resRead(SettingsIds::LegacyTakeoverDone), QStringLiteral("True"));
    }
    EXPECT_EQ(window->mainLoopTimer2()->mode(), Timer::Off);
}

TEST_F(QuitSequenceTest, WhatThePlayLogStillHoldsIsWrittenAtQuitAndTheNextOpeningWritesAgain) {
    QTemporaryDir logs;
    // Set before createLogFile, so that the log file is made in the temporary folder.
    encodedecode::setLogsFolder(logs.path());
    PlayLog::instance().createLogFile();
    Logging::writeLine(QStringLiteral("last words"));
    // The line is still held in memory here; without this check the test could pass on a line
    // written before the quit.
    ASSERT_TRUE(PlayLog::instance().writePending());
    window->QuitSequence2();
    QFile file(PlayLog::instance().logFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\t> last words\n"));
    EXPECT_FALSE(PlayLog::instance().writePending());

    // The log outlives the quit: the next program's opening makes it write again.
    PlayLog::instance().createLogFile();
    Logging::writeLine(QStringLiteral("next run"));
    EXPECT_TRUE(PlayLog::instance().writePending());
    PlayLog::instance().saveAll();
    // The first readAll left the position at the end of the file. Going back to the start reads
    // the old and the new lines together.
    ASSERT_TRUE(file.seek(0));
    EXPECT_TRUE(file.readAll().contains("\t> next run\n"));
    encodedecode::setLogsFolder(QString());
}

TEST(QuitSettings, AreWrittenInTheirOrder) {
    const auto settings = quitSettings({});
    std::vector<SettingsIds::Id> ids;
    for (const auto& setting : settings) ids.push_back(setting.first);
    // Compared as a whole list, so a setting that is added, dropped or moved fails here and this
    // list has to change with it.
    EXPECT_EQ(ids, (std::vector<SettingsIds::Id>{3200, 3005, 3008, 3049, 3045, 3020, 3201, 3097,
                                                 3016, 3099, 3050, 3366}));
}

TEST(QuitIsolatedSteps, AFailingStepIsReportedAndTheStepsAfterItStillRun) {
    IsolatedSteps steps(QStringLiteral("form1.QuitSequence1"));
    QStringList ran;
    steps.add(QStringLiteral("first"), [&] { ran << "first"; });
    steps.add(QStringLiteral("backup"), [] { throw std::runtime_error("disk gone"); });
    steps.add(QStringLiteral("library"), [&] { ran << "library"; });
    // run() hands back the names of the steps that threw, and the exception itself does not come
    // out of it.
    EXPECT_EQ(steps.run(), std::vector<QString>{QStringLiteral("backup")});
    EXPECT_EQ(ran, (QStringList{"first", "library"}));
    EXPECT_TRUE(encodedecode::errorPending());
    // The report is still pending when run() returns; waiting for it to clear keeps it out of the
    // tests that follow.
    waitUntil([] { return !encodedecode::errorPending(); });
}

TEST(QuitLibraryOrder, TheBackgroundWorkEndsBeforeTheSave) {
    QuitTestLibrary library;
    EXPECT_TRUE(saveLibraryForQuit(library));
    EXPECT_EQ(library.calls, (QStringList{"stop", "save"}));
}

class QuitRampPlayer final : public IdlePlayer {
  public:
    bool playing = true;
    // setVolume changes this value too, so a ramp that reads the volume again between its steps
    // sees what it last set.
    std::int64_t volume = 200;
    std::vector<std::int64_t> volumes;
    bool stopped = false;
    bool isPlaying() override { return playing; }
    std::int64_t getVolume() override { return volume; }
    void setVolume(std::int64_t v) override {
        volume = v;
        volumes.push_back(v);
    }
    void Stop() override { stopped = true; }
};

TEST(QuitPause, TheTrackOnAirFadesToSilenceOverASecondAndAHalfThenStops) {
    QuitRampPlayer player;
    int waited = 0;
    // The waits are added up and not slept, so the length of the ramp is checked without spending
    // it.
    quitpause::rampToSilenceAndPause(player, [&](int ms) { waited += ms; });
    EXPECT_EQ(waited, 1500);
    ASSERT_FALSE(player.volumes.empty());
    // Sorted when read backwards means that the volume does not rise on the way: 150, 100, 0 would
    // pass and 100, 150, 0 would not. Equal neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(player.volumes.rbegin(), player.volumes.rend()));
    // The first value set is already below the starting 200, so the fade begins with its first
    // step.
    EXPECT_LT(player.volumes.front(), 200);
    EXPECT_EQ(player.volumes.back(), 0);
    EXPECT_TRUE(player.stopped);

    QuitRampPlayer paused;
    // A track that is not playing is left as it is: its volume is not touched and Stop is not
    // called.
    paused.playing = false;
    quitpause::rampToSilenceAndPause(paused, [](int) {});
    EXPECT_TRUE(paused.volumes.empty());
    EXPECT_FALSE(paused.stopped);
}

}  // namespace

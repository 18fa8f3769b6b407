// What the opening restores of the operator's settings into the running window: the lists'
// font, size and row forms, the library's automatic save and colour choices, the preview
// volume, automatic gain, discrete outputs and the global track times (with the one notice
// they call for). A restart keeps the row forms the operator chose, since the quit writes
// back what the start applied.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/UiServicesDouble.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/onair/MainLoopWindow.h"
#include "mainwindow/quit/QuitSettings.h"
#include "mainwindow/startup/StartupPreferences.h"
#include "platform/Seam.h"
#include "platform/audio/SystemOutputVolume.h"
#include "support/PrivatePulseServer.h"

namespace {

struct RestoredWindow : StartupFixture {
    UiServicesDouble ui;
    std::unique_ptr<form1> window;
    std::unique_ptr<ScopedSeam<encodedecode::MainWindowService>> seam;

    RestoredWindow() { zuDbMod::setZuData(nullptr); }
    ~RestoredWindow() {
        seam.reset();
        window.reset();
        zuDbMod::setZuData(nullptr);
    }
    QString pulseServer;
    // A start of its own: the window of the last start closes first.
    form1& open() {
        seam.reset();
        window.reset();
        window = std::make_unique<form1>();
        seam = std::make_unique<ScopedSeam<encodedecode::MainWindowService>>(window.get());
        window->startup.options.prompts = &prompts;
        window->startup.options.folders = folders();
        window->startup.options.splashMinimumTicks = 0;
        window->startup.options.requestQuit = [] {};
        window->startup.options.crashReportFolders = QStringList();
        window->startup.options.systemVolumeServer = pulseServer;
        window->startup.options.midiSystem = [] {
            return std::unique_ptr<platform::midi::MidiSystem>();
        };
        window->Open();
        return *window;
    }
};

TEST(StartupRestoreTest, TheListsTheLibraryAndThePlaybackSwitchesTakeTheStoredSettings) {
    RestoredWindow r;
    r.set(SettingsIds::ListFont, QStringLiteral("DejaVu Serif"));
    r.set(SettingsIds::ListFontSize, QStringLiteral("15"));
    r.set(SettingsIds::LibraryRowDisplayMode, QStringLiteral("2"));
    r.set(SettingsIds::PlaylistRowDisplayMode, QStringLiteral("1"));
    r.set(SettingsIds::AutoSaveLibrary, QStringLiteral("1"));
    r.set(SettingsIds::ColorLabelsInLists, QStringLiteral("1.1"));
    r.set(SettingsIds::CategoryColorsInLists, QStringLiteral("0"));
    r.set(SettingsIds::PreviewVolume, QStringLiteral("100.7"));
    form1& w = r.open();

    for (cPlaylistControl* pane : {w.cLibrary(), w.cPlaylist()}) {
        for (ZuList* list : {pane->list(), pane->listFiltered()}) {
            EXPECT_EQ(list->fontface, QStringLiteral("DejaVu Serif"));
            EXPECT_EQ(list->fontsize, 15);
        }
    }
    EXPECT_EQ(w.cLibrary()->list()->mode, 2);
    EXPECT_EQ(w.cLibrary()->listFiltered()->mode, 2);
    EXPECT_EQ(w.cLibrary()->rowsDisplayedPlist()->pdf, cPlaylistControl::rowsIconOf(2));
    EXPECT_EQ(w.cPlaylist()->list()->mode, 1);
    ASSERT_TRUE(zuDbMod::hasZuData());
    EXPECT_EQ(zuDbMod::zuData().autoSaveLibraryCounter, 1);
    EXPECT_TRUE(zuDbMod::zuData().useFinderColorLabels());
    EXPECT_FALSE(zuDbMod::zuData().useCategoryColors());
    // The preview knob as a user's change would set it, truncated.
    EXPECT_EQ(w.previewVol()->value(), 100);
    EXPECT_EQ(w.mastercuevol, 100);
    // Automatic volume control defaults to on, stored, with the raised master limit.
    EXPECT_EQ(r.get(SettingsIds::AutomaticGain), QStringLiteral("1"));
    EXPECT_TRUE(w.autoGainOn);
    EXPECT_EQ(w.masterLimit, 325);
    // No global track times: no notice, and the cueing takes no limit and no cue-in.
    EXPECT_TRUE(r.prompts.notices.filter(QStringLiteral("Global Start/End")).isEmpty());
    double seconds = -1;
    EXPECT_FALSE(w.onAir().restrictSongLength(seconds));
    EXPECT_FALSE(w.onAir().globalCuein(seconds));
}

TEST(StartupRestoreTest, TheOperatorsRowFormsSurviveARestart) {
    RestoredWindow r;
    form1& first = r.open();
    first.cLibrary()->list()->mode = 1;
    first.cPlaylist()->list()->mode = 2;
    QuitSettingValues values;
    values.libraryRowMode = first.cLibrary()->list()->mode;
    values.playlistRowMode = first.cPlaylist()->list()->mode;
    for (const auto& [id, text] : quitSettings(values))
        if (id == SettingsIds::LibraryRowDisplayMode || id == SettingsIds::PlaylistRowDisplayMode)
            r.set(id, text);
    form1& again = r.open();
    EXPECT_EQ(again.cLibrary()->list()->mode, 1);
    EXPECT_EQ(again.cPlaylist()->list()->mode, 2);
}

TEST(StartupRestoreTest, GlobalTrackTimesGiveOneNoticeAndReachTheCueing) {
    RestoredWindow r;
    r.set(SettingsIds::TrackLengthLimitOn, QStringLiteral("1"));
    r.set(SettingsIds::TrackLengthLimit, QStringLiteral("03:30"));
    r.set(SettingsIds::GlobalCueinOn, QStringLiteral("1"));
    r.set(SettingsIds::GlobalCueinTime, QStringLiteral("0:05"));
    r.set(SettingsIds::AutomaticGain, QStringLiteral("0"));
    form1& w = r.open();
    EXPECT_EQ(r.prompts.notices.filter(QStringLiteral("Global Start/End")).size(), 1);
    double seconds = 0;
    ASSERT_TRUE(w.onAir().restrictSongLength(seconds));
    EXPECT_EQ(seconds, 210);
    ASSERT_TRUE(w.onAir().globalCuein(seconds));
    EXPECT_EQ(seconds, 5);
    EXPECT_FALSE(w.autoGainOn);
    EXPECT_EQ(w.masterLimit, 300);

    // A limit switched on without a stored time plays to the field's first time, 02:30.
    r.set(SettingsIds::TrackLengthLimit, QString());
    form1& again = r.open();
    ASSERT_TRUE(again.onAir().restrictSongLength(seconds));
    EXPECT_EQ(seconds, 150);
}

// "Maximize system volume": the start notes the system's volume and raises it; the quit
// gives it back.
TEST(StartupRestoreTest, TheSystemVolumeIsRaisedForTheRunAndGivenBackAtTheQuit) {
    PrivatePulseServer server;
    if (!server.whyNot().isEmpty()) GTEST_SKIP() << server.whyNot().toStdString();
    const platform::SystemOutputVolume system(server.address());
    ASSERT_TRUE(system.set(0.3));
    RestoredWindow r;
    r.pulseServer = server.address();
    r.set(SettingsIds::MaximiseSystemVolume, QStringLiteral("1"));
    r.set(SettingsIds::MasterVolume, QStringLiteral("150"));
    form1& w = r.open();
    EXPECT_NEAR(*system.read(), 1.0, 0.001);
    EXPECT_NEAR(encodedecode::originalOutputVolume(), 0.3, 0.001);
    EXPECT_EQ(w.mastervol, 300);
    w.QuitSequence2();
    EXPECT_NEAR(*system.read(), 0.3, 0.001);

    // Off: nothing is noted or changed.
    r.set(SettingsIds::MaximiseSystemVolume, QStringLiteral("0"));
    r.open();
    EXPECT_EQ(encodedecode::originalOutputVolume(), -69);
    EXPECT_NEAR(*system.read(), 0.3, 0.001);
}

TEST(StartupRestoreTest, TimesReadAsMinutesAndSeconds) {
    const std::pair<const char*, double> cases[] = {{"03:30", 210}, {"3:30", 210}, {"0:05", 5},
                                                    {"45", 45},     {"", 0},       {"x:y", 0}};
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(GlobalTrackTimes::seconds(QString::fromLatin1(text)), seconds) << text;
}

TEST(StartupRestoreTest, StoredPreferencesOfSectionFifteen) {
    StartupFixture f;
    struct Case {
        const char *preview, *gain, *discrete, *keynote;
        int previewVolume;
        bool autoGain, discreteOutput, keynoteShortcuts;
    };
    const Case cases[] = {
        {"", "", "", "", 256, true, false, false},
        {"300", "0", "1", "TRUE", 300, false, true, true},
        {"12abc", "1", "0", "False", 12, true, false, false},
    };
    for (const Case& c : cases) {
        f.set(SettingsIds::PreviewVolume, QString::fromLatin1(c.preview));
        f.set(SettingsIds::AutomaticGain, QString::fromLatin1(c.gain));
        f.set(SettingsIds::DiscreteOutput, QString::fromLatin1(c.discrete));
        f.set(SettingsIds::PresentationRemoteShortcuts, QString::fromLatin1(c.keynote));
        StartupPreferences p;
        p.playbackSwitches();
        EXPECT_EQ(p.previewVolume, c.previewVolume) << c.preview;
        EXPECT_EQ(p.autoGain, c.autoGain) << c.gain;
        EXPECT_EQ(p.discreteOutput, c.discreteOutput) << c.discrete;
        EXPECT_EQ(p.keynoteShortcuts, c.keynoteShortcuts) << c.keynote;
    }
}

}  // namespace

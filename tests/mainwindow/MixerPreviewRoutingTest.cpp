// Cue and preview routing: the mixer's preview toggle as a state machine over a recording
// player host (the order of Stop, SetOutput, Play, SetRate and volume calls, the lamps, the
// flags), its deferral while the idle deck is being cued, its refusal of a deck that does not
// exist; and the preview deck's routing and open decisions, and its start.
#include <gtest/gtest.h>

#include <functional>

#include "../core/UiServicesDouble.h"
#include "MixerTestSupport.h"
#include "controls/ZuButton.h"
#include "devices/MIDIcc.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/mixer/PreviewRouting.h"
#include "mainwindow/mixer/PreviewStart.h"
#include "platform/audio/AudioLaws.h"

namespace {

// The two codes differ so that a logged lamp call tells which deck it belongs to: lamp(101,127)
// lights the left one, lamp(102,0) puts out the right one.
constexpr std::int64_t kLeftLamp = 101, kRightLamp = 102;

// The preview lamps have codes of their own; both decks at level 300 (217 effective) with a
// cue volume of 200, so a cued deck plays at 234.
class MixerPreviewTest : public ::testing::Test {
  protected:
    // The codes are static members of MIDIcc, so they are set before each test and reset after it.
    void SetUp() override {
        MIDIcc::outLeftPreview = kLeftLamp;
        MIDIcc::outRightPreview = kRightLamp;
    }
    void TearDown() override { MIDIcc::reset(); }

    // Players and decks are numbered differently: the left deck 0 is player 4 and the right deck 1
    // is player 1. The level arrays and the last argument of changeVolume use the player number,
    // while playing, next, heard and outpitch use the deck number.
    static void prepare(FakeMixerHost& host) {
        host.outvolset[1] = host.outvolset[4] = 300;
        host.outvol[1] = host.outvol[4] = 217;
        host.mastercuevol = 200;
        // The middle of the crossfader's range of 0 to 256, which leaves both decks at their full
        // effective level of 217.
        host.mixlevel = 128;
    }
};

// One press of a preview button with the complete list of host calls it must cause, in order, and
// the state it must leave behind.
struct ToggleCase {
    const char* name;
    std::function<void(FakeMixerHost&)> setUp;
    std::vector<std::pair<int, bool>> before;  // calls made first, their log not checked
    int deck;
    // False stands for a call that is not a press: it routes the deck but neither starts it nor
    // shows the cue volume.
    bool interactive;
    QStringList calls;
    bool cueactive, leftLit, rightLit, split, volumeShown;
};

TEST_F(MixerPreviewTest, ToggleRoutesTheDeckAndBack) {
    const auto none = [](FakeMixerHost&) {};
    const ToggleCase cases[] = {
        {"a stopped deck goes to the cue output and starts",
         none,
         {},
         1,
         true,
         {"lamp(102,127)", "Stop()", "SetOutput(outCue,0)", "changeVolume(0,217,4)",
          "changeVolume(0,234,1)", "play_click(1)"},
         true,
         false,
         true,
         false,
         true},
        {"a playing deck restarts at its pitch on the cue output",
         [](FakeMixerHost& h) {
             // The host's flag and the player's own state are separate in the double and have to
             // agree. A playing deck is stopped for the change of output and started again, so its
             // rate of 0.95 is set anew after Play, and no play_click follows.
             h.playing[1] = h.deckPlayer(MixerHost::Right).playing = true;
             h.outpitch[1] = 0.95;
         },
         {},
         1,
         true,
         {"lamp(102,127)", "Stop()", "SetOutput(outCue,0)", "Play()", "SetRate(0.95)",
          "changeVolume(0,217,4)", "changeVolume(0,234,1)"},
         true,
         false,
         true,
         false,
         true},
        {"the previewed deck pressed again goes back silent, at the rate it had",
         [](FakeMixerHost& h) {
             // The press in the next field puts the deck on the cue output first. On the way back
             // its level is 0 before the output changes and returns to 217 as the last call, so
             // the restart on the program output is not heard.
             h.playing[1] = h.deckPlayer(MixerHost::Right).playing = true;
             h.outpitch[1] = 1.02;
         },
         {{1, true}},
         1,
         true,
         {"lamp(102,0)", "Stop()", "changeVolume(0,0,1)", "SetOutput(outPlay,0)", "Play()",
          "SetRate(1.02)", "changeVolume(0,217,4)", "changeVolume(0,217,1)"},
         false,
         false,
         false,
         false,
         false},
        {"pressing the other deck moves the preview",
         [](FakeMixerHost& h) { h.playing[0] = h.deckPlayer(MixerHost::Left).playing = true; },
         {{0, true}},
         1,
         true,
         {"lamp(101,0)", "Stop()", "changeVolume(0,0,4)", "SetOutput(outPlay,0)", "Play()",
          "SetRate(1)", "changeVolume(0,217,4)", "changeVolume(0,217,1)", "lamp(102,127)", "Stop()",
          "SetOutput(outCue,0)", "changeVolume(0,217,4)", "changeVolume(0,234,1)", "play_click(1)"},
         true,
         false,
         true,
         false,
         true},
        {"a shared output splits instead of routing",
         [](FakeMixerHost& h) { h.sameOutput = true; },
         {},
         0,
         true,
         {"lamp(101,127)", "changeVolume(0,234,4)", "changeVolume(128,217,1)", "play_click(0)"},
         true,
         true,
         false,
         true,
         true},
        {"a shared output ends the split",
         [](FakeMixerHost& h) { h.sameOutput = true; },
         {{0, true}},
         0,
         true,
         {"lamp(101,0)", "changeVolume(0,217,4)", "changeVolume(0,217,1)"},
         false,
         false,
         false,
         false,
         false},
        {"discrete outputs switch flags, buttons and lamps only",
         [](FakeMixerHost& h) { h.discreteoutput = true; },
         {},
         1,
         true,
         {"lamp(102,127)", "play_click(1)"},
         true,
         false,
         true,
         false,
         true},
        {"the scripted player changes output while it plays",
         [](FakeMixerHost& h) {
             // This player keeps running through SetOutput, so the Stop, Play and SetRate of the
             // other playing decks are absent and the track is not interrupted.
             h.scripted = true;
             h.playing[1] = h.deckPlayer(MixerHost::Right).playing = true;
         },
         {},
         1,
         true,
         {"lamp(102,127)", "SetOutput(outCue,0)", "changeVolume(0,217,4)", "changeVolume(0,234,1)"},
         true,
         false,
         true,
         false,
         true},
        {"the preferences re-apply without showing or starting",
         none,
         {},
         1,
         false,
         {"lamp(102,127)", "Stop()", "SetOutput(outCue,0)", "changeVolume(0,217,4)",
          "changeVolume(0,234,1)"},
         true,
         false,
         true,
         false,
         false},
        // A deck heard on the air is not taken off it to be heard, though it holds the next
        // track (started by hand): a copy of it goes to the cue output, the deck keeps its
        // level.
        {"the deck on air stays on air, a copy of it in the headphones",
         [](FakeMixerHost& h) {
             // The heard flag decides here, not next: although the deck is marked as next, it is
             // neither stopped nor moved. Its own level stays at 217 and only the copy gets the
             // cue level of 234.
             h.next[1] = h.heard[1] = true;
             h.playing[1] = h.deckPlayer(MixerHost::Right).playing = true;
         },
         {},
         1,
         true,
         {"lamp(102,127)", "SetCopyOutput(outCue,0)", "changeVolume(0,217,4)",
          "changeVolume(0,217,1)", "setCopyVolume(234)"},
         true,
         false,
         true,
         false,
         true},
        {"out of the headphones, its copy ends and the deck plays on untouched",
         [](FakeMixerHost& h) {
             // The first press made the copy, and the second ends it through SetCopyOutput. There
             // is no Stop or Play in the list, because the deck never left the program output.
             h.next[1] = h.heard[1] = true;
             h.playing[1] = h.deckPlayer(MixerHost::Right).playing = true;
         },
         {{1, true}},
         1,
         true,
         {"lamp(102,0)", "SetCopyOutput(,0)", "changeVolume(0,217,4)", "changeVolume(0,217,1)"},
         false,
         false,
         false,
         false,
         false},
        {"on a shared output the deck on air keeps the right side, the cue level the left",
         [](FakeMixerHost& h) {
             // With one output for both there is no room for a copy, so a single player carries
             // two levels. sideLevels takes the cue level 234 for the left and the air level 217
             // for the right and returns the one balance and volume that give both. The other deck
             // moves over to balance 128.
             h.sameOutput = true;
             h.next[1] = h.heard[1] = true;
             h.playing[1] = h.deckPlayer(MixerHost::Right).playing = true;
         },
         {},
         1,
         true,
         {"lamp(102,127)", "changeVolume(128,217,4)",
          QStringLiteral("changeVolume(%1,%2,1)")
              .arg(audiolaws::sideLevels(234, 217).balance)
              .arg(audiolaws::sideLevels(234, 217).volume)},
         true,
         false,
         true,
         true,
         true},
        {"a deck playing where the crossfader keeps it off the air is heard in them alone",
         [](FakeMixerHost& h) {
             // The deck plays, but heard is not set for it, so it may be taken off the program
             // output: it is moved itself, with a restart, and no copy is made.
             h.next[0] = true;
             h.playing[1] = h.deckPlayer(MixerHost::Right).playing = true;
         },
         {},
         1,
         true,
         {"lamp(102,127)", "Stop()", "SetOutput(outCue,0)", "Play()", "SetRate(1)",
          "changeVolume(0,217,4)", "changeVolume(0,234,1)"},
         true,
         false,
         true,
         false,
         true},
        {"the preview deck in use keeps the cue volume shown",
         [](FakeMixerHost& h) {
             // The first press splits the shared output and this one ends the split. A nonzero
             // eplay means that the preview deck still needs the cue volume, so the control stays
             // shown, unlike in the other rows that switch a preview off.
             h.sameOutput = true;
             h.eplay = 180;
         },
         {{1, true}},
         1,
         true,
         {"lamp(102,0)", "changeVolume(0,217,4)", "changeVolume(0,217,1)"},
         false,
         false,
         false,
         false,
         true},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMixerHost host;
        prepare(host);
        Mixer panel(host);
        // Runs after the panel is built, so the rows also prove that the mixer reads the outputs,
        // flags and rates at the time of the press and keeps no copy from its creation.
        c.setUp(host);
        for (const auto& [deck, interactive] : c.before) panel.mixPreview_click(deck, interactive);
        // Drops the calls of the preparing presses; the comparison below covers the whole log and
        // its order, so one extra call would fail the row.
        host.log.clear();
        panel.mixPreview_click(c.deck, c.interactive);
        EXPECT_EQ(host.log, c.calls);
        EXPECT_EQ(host.cueactive, c.cueactive);
        EXPECT_EQ(panel.mixPreviewButtLeft()->value(), c.leftLit);
        EXPECT_EQ(panel.mixPreviewButtRight()->value(), c.rightLit);
        EXPECT_EQ(host.splitMixPreviewMode, c.split);
        EXPECT_EQ(host.previewVolumeShown, c.volumeShown);
    }
}

TEST_F(MixerPreviewTest, TheIdleDeckBeingCuedIsRoutedLater) {
    FakeMixerHost host;
    prepare(host);
    Mixer panel(host);
    host.playing[0] = host.deckPlayer(MixerHost::Left).playing = true;
    panel.mixPreview_click(0, true);
    // Together these two lines make the right deck the idle one with its cueing still under way.
    // Routing it now would disturb that work, so the press has to be put off.
    host.next[1] = true;
    host.cueDirty = true;
    host.log.clear();
    panel.mixPreview_click(1, true);
    // The other deck's preview ends at once; the pressed deck waits for the cueing.
    EXPECT_EQ(host.log.value(0), QStringLiteral("lamp(101,0)"));
    // One lamp call in all: the left lamp goes out, and the right one is not lit before its deck
    // is really routed.
    EXPECT_TRUE(host.calls("lamp").size() == 1);
    EXPECT_TRUE(host.calls("play_click").isEmpty());
    // The waiting press is stored as text, with the deck and the interactive flag in it, to be
    // carried out after the cueing.
    EXPECT_EQ(host.cueNextPostAction, QStringList{"mixPreview_click-1,true"});
    EXPECT_FALSE(host.cueactive);
    EXPECT_TRUE(panel.mixPreviewButtRight()->isEnabled());
    // A call with the other flag is a different entry: it is added in front and does not replace
    // the one already waiting.
    panel.mixPreview_click(1, false);
    EXPECT_EQ(host.cueNextPostAction,
              (QStringList{"mixPreview_click-1,false", "mixPreview_click-1,true"}));
}

// The idle deck its headphone button started goes back to its cue point when the preview is
// switched off, and the playlist runs as it did before: a preview is no start. The
// preferences taking the preview off and back around an output change keep that in mind.
TEST_F(MixerPreviewTest, TheIdleDeckStartedForItsPreviewIsCuedBackAndStartsNoPlaylist) {
    struct Case {
        const char* name;
        bool startedBefore;
        bool outputsChanged;
    };
    // The middle row keeps the test honest: where the playlist was running before the preview,
    // switching off must leave it running, so the flag has to be restored and not simply cleared.
    for (const Case& c : {Case{"nothing on air", false, false}, Case{"on air", true, false},
                          Case{"outputs changed meanwhile", false, true}}) {
        SCOPED_TRACE(c.name);
        FakeMixerHost host;
        prepare(host);
        Mixer panel(host);
        host.next[1] = true;
        host.playlistStarted = c.startedBefore;
        panel.mixPreview_click(1, true);
        // The press found the deck stopped and started it through play_click. Without that start
        // there would be nothing to cue back, so the test ends here if it failed.
        ASSERT_TRUE(host.playing[1]);
        EXPECT_TRUE(host.playlistStarted) << "the deck's start marks it";
        if (c.outputsChanged) {
            // The first call takes the preview off and the second puts it back. Neither is a
            // press, so the deck must not be cued back between them, and the earlier playlist
            // state must survive both.
            panel.mixPreview_click(1, false);
            panel.mixPreview_click(1, false);
        }
        host.log.clear();
        panel.mixPreview_click(1, true);
        // The list holds exactly one entry: the deck returns to its cue point once, and only on
        // the real press.
        EXPECT_EQ(host.calls("cue"), QStringList{"cue(1)"});
        EXPECT_EQ(host.playlistStarted, c.startedBefore);
    }
}

// An output change while the right deck, playing, is in the headphones: it takes the route
// the outputs now give it, and switched off it undoes that route, not the one it took first.
TEST_F(MixerPreviewTest, TheDeckInTheHeadphonesFollowsAChangeOfTheOutputs) {
    // Computed with the same law that the mixer uses, from the cue level 234 on the left and the
    // air level 217 on the right, so the expected text follows a change of that law.
    const audiolaws::SideMix onAirSplit = audiolaws::sideLevels(234, 217);
    const QString onAirSplitLevels =
        QStringLiteral("changeVolume(%1,%2,1)").arg(onAirSplit.balance).arg(onAirSplit.volume);
    // "followed" lists the calls made when the outputs change, "off" those of the press that ends
    // the preview. No lamp call stands in "followed", as the deck stays in the headphones
    // throughout. Where only the cue device changes, the copy is sent out again and no level is
    // touched.
    const struct {
        const char* name;
        bool heard, sharedBefore, sharedAfter;
        QStringList followed, off;
    } cases[] = {
        {"the outputs come together: the deck on air ends its copy and splits",
         true,
         false,
         true,
         {"SetCopyOutput(,0)", "changeVolume(128,217,4)", onAirSplitLevels},
         {"lamp(102,0)", "changeVolume(0,217,4)", "changeVolume(0,217,1)"}},
        {"the outputs part: the deck on air stays, its copy on the cue output",
         true,
         true,
         false,
         {"SetCopyOutput(outCue,0)", "changeVolume(0,217,4)", "changeVolume(0,217,1)",
          "setCopyVolume(234)"},
         {"lamp(102,0)", "SetCopyOutput(,0)", "changeVolume(0,217,4)", "changeVolume(0,217,1)"}},
        {"the outputs come together: the deck moved to the cue output comes back and splits",
         false,
         false,
         true,
         {"Stop()", "changeVolume(0,0,1)", "SetOutput(outPlay,0)", "Play()", "SetRate(1)",
          "changeVolume(128,217,4)", "changeVolume(0,234,1)"},
         {"lamp(102,0)", "changeVolume(0,217,4)", "changeVolume(0,217,1)"}},
        {"another cue device: the copy follows it",
         true,
         false,
         false,
         {"SetCopyOutput(outCue,0)"},
         {"lamp(102,0)", "SetCopyOutput(,0)", "changeVolume(0,217,4)", "changeVolume(0,217,1)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMixerHost host;
        prepare(host);
        Mixer panel(host);
        host.playing[1] = host.deckPlayer(MixerHost::Right).playing = true;
        host.next[1] = true;
        // Decides the first route when the outputs are separate: a copy for a deck on the air, a
        // move of the deck itself otherwise.
        host.heard[1] = c.heard;
        host.sameOutput = c.sharedBefore;
        panel.mixPreview_click(1, true);
        // The change is made behind the mixer's back; it learns of it only through outputsChanged
        // below and must compare the new state with the route it took.
        host.sameOutput = c.sharedAfter;
        host.log.clear();
        panel.outputsChanged();
        EXPECT_EQ(host.log, c.followed);
        // The split flag follows the new state of the outputs, whichever route was taken first.
        EXPECT_EQ(host.splitMixPreviewMode, c.sharedAfter);
        host.log.clear();
        panel.mixPreview_click(1, true);
        EXPECT_EQ(host.log, c.off);
        EXPECT_FALSE(host.splitMixPreviewMode);
        // Holds for the moved deck too, which is stopped and started again on its way back to the
        // program output.
        EXPECT_TRUE(host.deckPlayer(MixerHost::Right).playing);
    }
}

TEST_F(MixerPreviewTest, ADeckThatDoesNotExistChangesNothingAndIsReported) {
    UiServicesDouble ui;
    // Lets reports from earlier work come through, so that the clear below removes them and the
    // count of one belongs to this test.
    letReporterRun();
    FakeMixerHost host;
    prepare(host);
    Mixer panel(host);
    ui.reports.clear();
    // Decks are 0 and 1, so 2 is the first number out of range. The refusal comes before any lamp,
    // player or flag is touched.
    panel.mixPreview_click(2, true);
    // The report does not arrive within the call itself, so the reporter has to run before the
    // list is read.
    letReporterRun();
    EXPECT_TRUE(host.log.isEmpty());
    EXPECT_FALSE(host.cueactive);
    // An ASSERT, because the next check reads the first element.
    ASSERT_EQ(ui.reports.size(), 1u);
    EXPECT_TRUE(ui.reports[0].line.endsWith("(Mixer.mixPreview_click)"))
        << ui.reports[0].line.toStdString();
}

TEST_F(MixerPreviewTest, ButtonsFocusTheirDeckThenToggle) {
    FakeMixerHost host;
    prepare(host);
    // With discrete outputs no player is stopped or moved, which leaves a log short enough to show
    // the order of focus, lamps and start.
    host.discreteoutput = true;
    Mixer panel(host);
    panel.mixPreviewButtLeft_MouseUp();
    EXPECT_EQ(host.log.mid(0, 2), (QStringList{"focus(0)", "lamp(101,127)"}));
    host.log.clear();
    panel.mixPreviewButtRight_MouseUp();
    // Focus comes first, then the left preview from the press above is ended, and only then is the
    // right deck lit and started.
    EXPECT_EQ(host.log, (QStringList{"focus(1)", "lamp(101,0)", "lamp(102,127)", "play_click(1)"}));
}

// Discrete outputs are decided first: the preview takes the program output if the left deck is
// idle and the cue output if not, whatever the Option key or the sharing of outputs says. The
// second member of the route is the split, which needs a shared output and a running playlist
// together. Inputs left out of a row are false.
TEST(PreviewDeckRoutingTest, OptionHeldSendsThePreviewToTheProgramWithoutDiscreteOutputs) {
    using previewrouting::Route;
    struct Case {
        const char* name;
        previewrouting::Inputs in;
        Route route;
    };
    const Case cases[] = {
        {"cue output by default", {}, {"outCue", false}},
        {"program output with Option held", {.optionHeld = true}, {"outPlay", false}},
        {"discrete, left deck idle", {.discrete = true, .leftDeckIdle = true}, {"outPlay", false}},
        {"discrete, right deck idle", {.discrete = true}, {"outCue", false}},
        {"discrete ignores Option", {.discrete = true, .optionHeld = true}, {"outCue", false}},
        {"shared output while the playlist plays splits",
         {.sameOutputAndChannel = true, .playlistStarted = true},
         {"outCue", true}},
        {"shared output with the playlist stopped stays centred",
         {.sameOutputAndChannel = true},
         {"outCue", false}},
        {"discrete never splits",
         {.discrete = true, .sameOutputAndChannel = true, .playlistStarted = true},
         {"outCue", false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(previewrouting::previewRoute(c.in), c.route);
    }
}

// The sign of the result decides: above 0 the track plays, even at 0.02, below 0 the preview is
// stopped and the failure reported, and exactly 0 leaves things as they are, with no second
// report.
TEST(PreviewDeckRoutingTest, AFailedOpenIsNeverPlayed) {
    using previewrouting::AfterOpen;
    struct Case {
        double result;
        AfterOpen then;
    };
    for (const Case& c : {Case{187.4, AfterOpen::Play}, Case{0.02, AfterOpen::Play},
                          Case{-43, AfterOpen::StopAndReport}, Case{-1, AfterOpen::StopAndReport},
                          Case{-403, AfterOpen::StopAndReport}, Case{0, AfterOpen::LeaveShown}}) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(previewrouting::afterOpen(c.result), c.then);
    }
}

// Records each step of the preview's start as "name(args)".
class RecordingPreviewSteps final : public PreviewSteps {
  public:
    // What openRecord will return; the test sets it before the start to play out a success or a
    // failure.
    double openResult = 0;
    QStringList steps;
    double openRecord(std::int64_t record) override {
        steps << QStringLiteral("open(%1)").arg(record);
        return openResult;
    }
    void setOutput(const QString& role) override {
        steps << QStringLiteral("output(%1)").arg(role);
    }
    void changeVolume(std::int64_t balance, std::int64_t level) override {
        steps << QStringLiteral("volume(%1,%2)").arg(balance).arg(level);
    }
    void enterSplitMix() override { steps << QStringLiteral("split"); }
    void cueAndPlay(double cueIn, double rate) override {
        steps << QStringLiteral("play(%1,%2)").arg(cueIn).arg(rate);
    }
    void stopPreview() override { steps << QStringLiteral("stop"); }
    void reportOpenFailure(std::int64_t record, double result) override {
        steps << QStringLiteral("report(%1,%2)").arg(record).arg(result);
    }
};

// The open comes first and its result decides whether anything else happens. On success the output
// and the level are set before cueAndPlay, so the track does not begin on the wrong output or at
// an old level.
TEST(PreviewDeckRoutingTest, StartPlaysOnlyWhatOpened) {
    struct Case {
        const char* name;
        double openResult;
        previewrouting::Inputs routing;
        int masterCue;
        QStringList steps;
        double eplay;
    };
    // The level is 255 * masterCue / 256 with the fraction cut off: 255 at 256, and 127 from 127.5
    // at 128. For a split the level is first set centred, then the split is entered, and then the
    // same level is set again at balance -128, still before the start.
    const Case cases[] = {
        {"opened, on the cue output",
         180,
         {},
         256,
         {"open(7)", "output(outCue)", "volume(0,255)", "play(10,0.975)"},
         180},
        {"opened, on the program with Option held",
         180,
         {.optionHeld = true},
         128,
         {"open(7)", "output(outPlay)", "volume(0,127)", "play(10,0.975)"},
         180},
        {"opened, split on a shared output",
         180,
         {.sameOutputAndChannel = true, .playlistStarted = true},
         128,
         {"open(7)", "output(outCue)", "volume(0,127)", "split", "volume(-128,127)",
          "play(10,0.975)"},
         180},
        {"the open failed", -43, {}, 256, {"open(7)", "stop", "report(7,-43)"}, 0},
        {"the host reported the failure: the strip stays", 0, {}, 256, {"open(7)"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPreviewSteps steps;
        steps.openResult = c.openResult;
        // Record 7 at level 255 with its cue point at 10 and a pitch of -2.5 percent, which gives
        // the rate 1 - 2.5 / 100 = 0.975.
        const PreviewTrack track{7, 255, 10, -2.5};
        // The returned value is the open's result of 180 when the track plays and 0 in both other
        // cases, so a negative error code never gets out as a playing preview.
        EXPECT_EQ(startPreview(steps, track, c.routing, c.masterCue), c.eplay);
        EXPECT_EQ(steps.steps, c.steps);
    }
}

}  // namespace

// The decks and their displays through cues and transitions, on the program as main() builds
// it over the null device: the mixer's level strips follow each cue and hand-over, the loop
// button's lit state moves with the track, the compact deck shows the record's label colour
// (a break in red) and its times as the deck does, a stop leaves it bare, the Pause menu item
// follows every way the deck on air resumes, an idle deck cleared for a break puts its
// controller lamps and the fade-and-cut icon back, a cue in the discrete mode tells the MIDI
// crossfader that it is out of step, a fade keeps the level of a deck that other commands
// re-apply meanwhile (a volume glide in the discrete mode, a MIDI volume control during a
// pause's ramp), a pause ramping past the segue point keeps the track on air, a MIDI Segue
// or Stop handled inside a pause's ramp takes the deck from it, and a held mouse button over
// a run of missing files offers to clear the playlist.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "MappedMidiController.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuList.h"
#include "controls/ZuMonoLabel.h"
#include "controls/ZuPushButton.h"
#include "controls/ZuTextScroll.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "decks/Controler.h"
#include "devices/MIDIcontrolCodes.h"
#include "devices/MidiRuntime.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "media/levelstrip/WaveViewer.h"
#include "platform/Seam.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"
#include "support/WindowInFront.h"
#include "tools/Splash1.h"

namespace {

class OnAirDecksProgram : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(window, nullptr); }

    ZuList& playlist() { return *window->cPlaylist()->list(); }
    // The rows in the playlist, the idle deck cued with the first.
    void queue(const std::vector<std::int64_t>& rows, const std::vector<QString>& metas = {}) {
        std::vector<QString> texts = metas;
        texts.resize(rows.size());
        playlist().insertRows(rows, 1, texts, false);
        window->cueNext(true);
    }
    bool cuedWith(std::int64_t record, int ms = 10000) {
        return waitUntil(
            [&] {
                return window->DeckNext && window->DeckNext->dbRecord() == record &&
                       window->cueNextStep == 0 && !window->cueNextIsDirty();
            },
            ms);
    }
    bool onAir(std::int64_t record, int ms = 15000) {
        return waitUntil(
            [&] {
                return window->DeckCurrent && window->DeckCurrent->playing &&
                       window->DeckCurrent->dbRecord() == record;
            },
            ms);
    }
    // The strip follows the deck and the player at the deck's index now.
    static bool follows(WaveViewer& strip, Controler& deck) {
        return strip.deck() && strip.channel == deck.Channel &&
               strip.player() == avengine::host().player(deck.Channel);
    }
    QString pauseItemText() {
        QAction* item = Menu::instance().item(QStringLiteral("PlaybackPause"));
        return item ? item->text() : QString();
    }
    // The outputs' discrete mode, switched as the preferences' box does, its notice unanswered.
    void setDiscrete(bool on) {
        if (Splash1* splash = Splash1::existing()) splash->hide();
        struct Quiet final : encodedecode::AlertServiceDefaults {
            void dialog(const QString&) override {}
            using AlertServiceDefaults::dialog;
        } quiet;
        ScopedSeam<encodedecode::AlertService> alerts(&quiet);
        window->outputs()->devicesPage()->discreteBox()->setChecked(on);
    }
    bool run(const char* command) {
        return Menu::instance().commands().dispatch(QString::fromLatin1(command));
    }
    // MIDI functions mapped to a status and a number of the controller's messages.
    struct MidiCode {
        const char* function;
        int status, number;
    };
    void mapMidi(std::initializer_list<MidiCode> mapped) {
        MIDIcontrolCodes& codes = window->midi->mapping();
        for (const MidiCode& m : mapped)
            codes.mapping().SetCode(QLatin1String(m.function), QString::number(m.status),
                                    QString::number(m.number));
        codes.updateValues();
    }

    OpenedProgram opened;
    form1* window = opened.window;
};

TEST_F(OnAirDecksProgram, TheLevelStripsAndTheLoopButtonFollowTheDecksThroughTheHandOvers) {
    const std::vector<std::int64_t> tones = opened.addTones(3, 30);
    queue(tones);
    ASSERT_TRUE(cuedWith(tones[0]));
    WaveViewer& left = *window->mixerWin->waveView(0);
    WaveViewer& right = *window->mixerWin->waveView(1);
    EXPECT_TRUE(follows(right, *window->ControllerRight)) << "the cue links the right strip";

    // A loop set on the cued track: its button moves with the track into the left deck.
    ZuPushButton& cuedLoop = *window->ControllerRight->loopButt;
    cuedLoop.setCaption(TR::TRLoopOut());
    cuedLoop.setValue(true);
    OpenedProgram::press(window->play());
    ASSERT_TRUE(onAir(tones[0]));
    EXPECT_EQ(window->ControllerLeft->loopButt->Caption(), TR::TRLoopOut());
    EXPECT_TRUE(window->ControllerLeft->loopButt->Value());
    EXPECT_EQ(cuedLoop.Caption(), TR::TRLoopIn());
    EXPECT_FALSE(cuedLoop.Value());

    // Each hand-over gives the decks new player indexes; the strips take them.
    for (int next = 1; next < 3; ++next) {
        EXPECT_TRUE(follows(left, *window->ControllerLeft)) << next;
        ASSERT_TRUE(cuedWith(tones[std::size_t(next)])) << next;
        EXPECT_TRUE(follows(right, *window->ControllerRight)) << next;
        OpenedProgram::press(window->Segway());
        ASSERT_TRUE(onAir(tones[std::size_t(next)])) << next;
    }
    EXPECT_TRUE(follows(left, *window->ControllerLeft));
    EXPECT_FALSE(window->ControllerLeft->loopButt->Value()) << "the later tracks loop nothing";
}

// A loop begun on the idle deck does not outlive its cue: the next cue leaves it, with the
// button back to "Loop" and the loop spanning the new track.
TEST_F(OnAirDecksProgram, ACueLeavesTheLoopBegunOnTheIdleDeck) {
    const std::vector<std::int64_t> tones = opened.addTones(2, 30);
    queue(tones);
    ASSERT_TRUE(cuedWith(tones[0]));
    Controler& idle = *window->DeckNext;
    // The player converts its file on a worker; a loop waits for its length.
    ASSERT_TRUE(waitUntil([&] { return idle.player()->GetDuration() > 0; }, 30000));
    // The button is pressed through the window, where the pointer reaches it.
    ASSERT_TRUE(windowInFront(window));
    const QPoint at = idle.loopButt->mapTo(window, idle.loopButt->rect().center());
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at);
    ASSERT_EQ(idle.loopButt->Caption(), TR::TRLoopOut()) << "the loop's start is marked";
    window->cueNext(true);
    ASSERT_TRUE(cuedWith(tones[0]));
    EXPECT_EQ(idle.loopButt->Caption(), TR::TRLoopIn());
    EXPECT_FALSE(idle.loopButt->Value());
    EXPECT_EQ(idle.LoopIn, 0.0);
    EXPECT_DOUBLE_EQ(idle.LoopDuration(), idle.Length()) << "the loop spans the whole track";
}

TEST_F(OnAirDecksProgram, TheCompactDeckShowsTheLabelColourTheBreakInRedAndTheDecksTimes) {
    const std::vector<std::int64_t> tones = opened.addTones(2, 30);
    zuDb& db = zuDbMod::zuData();
    const QColor label(0, 128, 255);
    db.labelColorCustom(tones[0], 0, true);
    db.labelColor(tones[0], 0, QVariant::fromValue(label));
    queue({tones[0], -1, tones[1]});
    ASSERT_TRUE(cuedWith(tones[0]));
    OpenedProgram::press(window->play());
    ASSERT_TRUE(onAir(tones[0]));

    cControllerMini& mini = *window->DeckMini();
    EXPECT_EQ(mini.now_playing()->textcolor, label);
    EXPECT_EQ(mini.albumbpm()->textcolor, label);
    EXPECT_EQ(mini.time()->textColor(), label);
    EXPECT_EQ(mini.smalltime()->textColor(), label);
    EXPECT_EQ(mini.introtext()->TextColor(), label);
    // Under a minute the clock writes no minute digits.
    const QRegularExpression deckTime(QStringLiteral("^:\\d\\d"));
    EXPECT_TRUE(waitUntil([&] { return deckTime.match(mini.time()->text()).hasMatch(); }))
        << mini.time()->text().toStdString();

    // The break: its notice in red, the clocks as they were.
    OpenedProgram::press(window->Segway());
    ASSERT_TRUE(waitUntil([&] {
        return mini.now_playing2()->text() == TR::TRBREAK_WaitingForSegue();
    })) << mini.now_playing2()->text().toStdString();
    EXPECT_EQ(mini.now_playing2()->textcolor, QColor(255, 0, 0));
    EXPECT_EQ(mini.now_playing()->textcolor, QColor(255, 0, 0));
    EXPECT_EQ(mini.time()->textColor(), label);
}

TEST_F(OnAirDecksProgram, AStopLeavesTheCompactDeckBareAndThePauseItemFollowsEveryResume) {
    const std::vector<std::int64_t> tones = opened.addTones(2, 60);
    queue(tones);
    ASSERT_TRUE(cuedWith(tones[0]));
    OpenedProgram::press(window->play());
    ASSERT_TRUE(onAir(tones[0]));
    cControllerMini& mini = *window->DeckMini();
    for (QWidget* control :
         std::initializer_list<QWidget*>{mini.playpausecur(), mini.playcurend(), mini.rewind(),
                                         mini.fastforward(), mini.CurrentPos()})
        EXPECT_TRUE(control->isVisibleTo(&mini));

    // Each way the paused deck on air plays again reads "Pause" on the Playback menu.
    for (const char* resume : {"PlaybackPause", "PlaybackRew", "PlaybackFF", "PlaybackEnd"}) {
        run("PlaybackPause");
        ASSERT_FALSE(window->DeckCurrent->playing) << resume;
        EXPECT_EQ(pauseItemText(), TR::TRPlay()) << resume;
        run(resume);
        EXPECT_TRUE(window->DeckCurrent->playing) << resume;
        EXPECT_EQ(pauseItemText(), TR::TRPause()) << resume;
        EXPECT_TRUE(mini.showsPlaying()) << resume;
    }

    OpenedProgram::press(window->play());
    ASSERT_FALSE(window->playlistStarted);
    EXPECT_EQ(mini.time()->text(), QString());
    EXPECT_EQ(mini.smalltime()->text(), QString());
    EXPECT_FALSE(mini.introtext()->isVisibleTo(&mini));
    for (QWidget* control :
         std::initializer_list<QWidget*>{mini.playpausecur(), mini.playcurend(), mini.rewind(),
                                         mini.fastforward(), mini.CurrentPos()})
        EXPECT_FALSE(control->isVisibleTo(&mini));
    EXPECT_EQ(pauseItemText(), TR::TRPlay());
}

// A break next: the idle deck is cleared for it, with the right deck's lamps back to cued
// and the fade-and-cut button showing its fade-in icon again.
TEST_F(OnAirDecksProgram, AnIdleDeckClearedForABreakPutsItsLampsAndTheFadeIconBack) {
    ASSERT_TRUE(window->midi);
    MappedMidiController controller(
        *window,
        {{"outRightPlayPause", 110}, {"outRightCue", 111}, {"outRightPlayPauseBlink", 112}});

    const std::vector<std::int64_t> tones = opened.addTones(2, 30);
    queue({tones[0], -1, tones[1]});
    ASSERT_TRUE(cuedWith(tones[0]));
    ZuButtonMod::ZuButton& fadeCut = *window->mixerWin->autofadecut();
    fadeCut.pdf = QStringLiteral("iSlam");
    OpenedProgram::press(window->play());
    ASSERT_TRUE(onAir(tones[0]));
    ASSERT_TRUE(waitUntil([&] { return fadeCut.pdf == QLatin1String("iFadeIn"); }))
        << "the cleared idle deck is ready to fade in";

    const auto message = &MappedMidiController::note;
    std::vector<QByteArray> sent;
    for (const auto& m : controller.out.sent) sent.push_back(m.second);
    // After the right deck's start for the transition: blink off, play off, cue on.
    const auto started = std::find(sent.rbegin(), sent.rend(), message(110, 127));
    ASSERT_NE(started, sent.rend()) << "the right deck started";
    const std::vector<QByteArray> after(started.base(), sent.end());
    const std::vector<QByteArray> cleared{message(112, 0), message(110, 0), message(111, 127)};
    EXPECT_NE(std::search(after.begin(), after.end(), cleared.begin(), cleared.end()), after.end())
        << after.size() << " messages after the start";
}

TEST_F(OnAirDecksProgram, ACueInTheDiscreteModeTellsTheMidiCrossfaderItIsOutOfStep) {
    setDiscrete(true);
    ASSERT_TRUE(window->discreteoutput);
    const std::vector<std::int64_t> tones = opened.addTones(1, 30);
    ASSERT_TRUE(cuedWith(0));
    window->midiCrossFaderOutOfSync = false;
    window->mixlevel = 40;
    queue(tones);
    ASSERT_TRUE(cuedWith(tones[0]));
    EXPECT_TRUE(window->midiCrossFaderOutOfSync);
    EXPECT_EQ(window->mixlevel, 128);
    setDiscrete(false);
}

// In the discrete mode the deck that goes idle keeps its player index: its pitch knobs are
// redrawn after that index is set back to normal speed, not with the rate of the track gone.
TEST_F(OnAirDecksProgram, TheDeckEmptiedAtATransitionShowsNormalSpeed) {
    setDiscrete(true);
    const std::vector<std::int64_t> tones = opened.addTones(3, 30);
    zuDbMod::zuData().pitchOffset(tones[0], 0, QStringLiteral("5"));
    queue(tones);
    ASSERT_TRUE(cuedWith(tones[0]));
    OpenedProgram::press(window->play());
    ASSERT_TRUE(onAir(tones[0]));
    Controler& fast = *window->DeckCurrent;
    ASSERT_TRUE(cuedWith(tones[1]));
    Controler& normal = *window->DeckNext;
    ASSERT_NE(fast.pitchTB->text(), normal.pitchTB->text()) << "the track on air plays faster";

    // The transition runs within the click; the cue of the row after it waits for the timer.
    OpenedProgram::press(window->Segway());
    ASSERT_EQ(window->DeckNext, &fast);
    EXPECT_EQ(window->outpitch[std::size_t(fast.Channel)], 1.0);
    EXPECT_EQ(fast.pitchTB->text(), normal.pitchTB->text());
    EXPECT_EQ(fast.pitchBar->value(), normal.pitchBar->value());
    ASSERT_TRUE(onAir(tones[1]));
    setDiscrete(false);
}

// The volume a player is given at every move of the master volume knob (the knob's own handler
// has applied the levels by then).
class KnobMoves {
  public:
    KnobMoves(form1& w, MyPlayer& player) {
        watch_ = QObject::connect(w.volControl(), &ZuKnob::ValueChanged,
                                  [&player, this] { given.push_back(player.getVolume()); });
    }
    ~KnobMoves() { QObject::disconnect(watch_); }
    KnobMoves(const KnobMoves&) = delete;
    KnobMoves& operator=(const KnobMoves&) = delete;
    std::vector<std::int64_t> given;

  private:
    QMetaObject::Connection watch_;
};

std::string listed(const std::vector<std::int64_t>& values) {
    std::string text;
    for (std::int64_t v : values) text += ' ' + std::to_string(v);
    return text;
}

// Each deck on an output of its own, the right deck on air fading out at the playlist's stop:
// a Volume Down glide meanwhile re-applies the levels at each step, and the fade keeps the
// deck's level (lower by the glide) rather than see it set back to the full level between its
// steps.
TEST_F(OnAirDecksProgram, AFadeOnTheRightDeckKeepsItsLevelUnderAVolumeGlide) {
    setDiscrete(true);
    const std::vector<std::int64_t> tones = opened.addTones(2, 40);
    window->segspeed = 600;  // a fade of ten seconds
    queue(tones);
    ASSERT_TRUE(cuedWith(tones[0]));
    OpenedProgram::press(window->play());
    ASSERT_TRUE(onAir(tones[0]));
    if (window->DeckCurrent != window->ControllerRight) {
        ASSERT_TRUE(cuedWith(tones[1]));
        OpenedProgram::press(window->Segway());
        ASSERT_TRUE(onAir(tones[1]));
    }
    Controler& right = *window->ControllerRight;
    ASSERT_EQ(window->DeckCurrent, &right);
    OpenedProgram::press(window->play());  // the stop
    const auto rn = std::size_t(right.Channel);
    MyPlayer& fading = *right.player();
    ASSERT_TRUE(waitUntil([&] { return window->fadenow[rn] == 1 && fading.getVolume() < 180; }))
        << "the right deck fades out, at " << fading.getVolume();
    ASSERT_DOUBLE_EQ(window->mixlevel, 128);

    const std::int64_t before = fading.getVolume();
    const double master = window->mastervol;
    KnobMoves moves(*window, fading);
    run("PlaybackVolumeDown");
    ASSERT_TRUE(waitUntil([&] { return window->mastervol <= master - 30; }, 30000));
    ASSERT_EQ(window->fadenow[rn], 1) << "the fade runs on to the glide's end";
    ASSERT_GE(moves.given.size(), 5u);
    // The law hands the player's own volume back, which counts one above the level it was
    // given: a step or two more between two of the fade's ticks, never the full level.
    EXPECT_LE(*std::max_element(moves.given.begin(), moves.given.end()), before + 4)
        << listed(moves.given);
    EXPECT_LT(moves.given.back(), before) << listed(moves.given);
    setDiscrete(false);
}

// A MIDI master volume control moved up while the deck on air ramps down for a pause (its
// message handled in one of the ramp's main-loop ticks): the ramp keeps the deck's level
// falling from the level heard, and the deck plays again at the level the control set.
TEST_F(OnAirDecksProgram, AMidiVolumeControlDuringAPauseLeavesTheRampsLevel) {
    ASSERT_TRUE(window->midi);
    MappedMidiController controller(*window, {});
    mapMidi({{"MasterVolume", 176, 15}});
    const std::vector<std::int64_t> tones = opened.addTones(1, 60);
    queue(tones);
    ASSERT_TRUE(cuedWith(tones[0]));
    OpenedProgram::press(window->play());
    ASSERT_TRUE(onAir(tones[0]));
    window->volControl()->setValue(200, true);
    Controler& deck = *window->DeckCurrent;
    const std::int64_t heard = deck.player()->getVolume();

    KnobMoves moves(*window, *deck.player());
    // Up by 50 from the control (a relative step), taken from the queue at the next tick.
    window->midi->queue().appendPacket(QByteArray{} + char(0xB0) + char(15) + char(2));
    run("PlaybackPause");
    ASSERT_FALSE(deck.playing);
    EXPECT_EQ(window->mastervol, 250) << "the control moved the master volume";
    ASSERT_EQ(moves.given.size(), 1u);
    EXPECT_LE(moves.given[0], heard) << "the deck's player at the control's move";
    run("PlaybackPause");
    ASSERT_TRUE(deck.playing);
    EXPECT_EQ(deck.player()->getVolume(), window->outvol[std::size_t(deck.Channel)] + 1)
        << "played again at the control's level";
    EXPECT_GT(deck.player()->getVolume(), heard);
}

// The operator's Pause half a second before the segue point: the point passes inside the
// pause's ramp (the turntable effect's, a second and a half), whose main-loop ticks start no
// transition, so the track on air pauses there and the next one waits on its deck; played
// again, the deck segues at the next tick.
TEST_F(OnAirDecksProgram, APauseRampingPastTheSeguePointPausesTheTrackOnAir) {
    const std::vector<std::int64_t> tones =
        opened.addTones(2, 30, QStringLiteral("Tone"), QStringLiteral("00:06.00"));
    window->AutoSegIsOn = true;
    window->nobreakeffect = false;  // the effect, with Option up
    queue(tones);
    ASSERT_TRUE(cuedWith(tones[0]));
    OpenedProgram::press(window->play());
    ASSERT_TRUE(onAir(tones[0]));
    ASSERT_TRUE(cuedWith(tones[1]));
    Controler& onAirDeck = *window->DeckCurrent;
    MyPlayer& player = *onAirDeck.player();
    const double point = onAirDeck.lengthSegueTime();
    ASSERT_TRUE(waitUntil([&] { return player.GetPosition() >= point - 0.5; }, 30000));
    ASSERT_LT(player.GetPosition(), point - 0.3) << "the test came too late to the point";
    run("PlaybackPause");
    EXPECT_GT(player.GetPosition(), point) << "the ramp ran past the point";
    EXPECT_EQ(window->DeckCurrent, &onAirDeck);
    EXPECT_EQ(onAirDeck.dbRecord(), tones[0]);
    EXPECT_FALSE(onAirDeck.playing);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(window->DeckNext->dbRecord(), tones[1]);
    EXPECT_FALSE(window->DeckNext->playing);
    run("PlaybackPause");
    EXPECT_TRUE(onAir(tones[1])) << "played again past its point, the track segues";
}

// A MIDI Segue handled in the first tick of a pause's or a resume's ramp (a message that came
// since the last tick): the later command has the deck, so the next track starts and plays,
// the ramp ends where it stood and the track it drove fades out from the level heard; a MIDI
// Stop likewise.
TEST_F(OnAirDecksProgram, AMidiSegueDuringAPausesRampPlaysTheNextTrack) {
    ASSERT_TRUE(window->midi);
    MappedMidiController controller(*window, {});
    mapMidi({{"AdvanceSegue", 144, 60}, {"PlaylistStop", 144, 61}});
    if (window->mixerButt()->value()) OpenedProgram::press(window->mixerButt());
    ASSERT_FALSE(window->mixerButt()->value()) << "the Segue is the plain one";
    const std::vector<std::int64_t> tones = opened.addTones(3, 60);
    window->segspeed = 600;
    queue(tones);
    ASSERT_TRUE(cuedWith(tones[0]));
    OpenedProgram::press(window->play());
    ASSERT_TRUE(onAir(tones[0]));
    // Once the Segue has taken it, the player of the track on air is never above the level
    // heard before, or above `ceiling` when one is given.
    const auto segueWithin = [&](std::size_t next, std::optional<std::int64_t> ceiling) {
        SCOPED_TRACE(next);
        ASSERT_TRUE(cuedWith(tones[next]));
        const std::int64_t n = window->DeckCurrent->Channel;
        MyPlayer& driven = *window->DeckCurrent->player();
        if (!ceiling) ceiling = driven.getVolume();
        window->midi->queue().appendPacket(MappedMidiController::note(60, 127));
        run("PlaybackPause");
        ASSERT_TRUE(onAir(tones[next], 0)) << "the Segue started the next track";
        EXPECT_TRUE(window->DeckCurrent->player()->isPlaying());
        EXPECT_TRUE(driven.isPlaying()) << "the track gone off air fades out";
        EXPECT_EQ(window->fadenow[std::size_t(n)], 1);
        ASSERT_TRUE(waitUntil([&] { return window->fademark[std::size_t(n)] >= 0; }));
        // (The player's volume read back counts one above the level it was given.)
        EXPECT_LE(driven.getVolume(), *ceiling + 1) << "it fades out from the level heard";
    };
    segueWithin(1, std::nullopt);
    // Paused, and played again with the Segue waiting: the resume's ramp stood near silence.
    run("PlaybackPause");
    ASSERT_FALSE(window->DeckCurrent->playing);
    segueWithin(2, 40);

    // The same with the MIDI Stop: the playlist's stop fades the deck out from there.
    ASSERT_TRUE(onAir(tones[2]));
    run("PlaybackPause");
    const std::int64_t n = window->DeckCurrent->Channel;
    MyPlayer& stopped = *window->DeckCurrent->player();
    window->midi->queue().appendPacket(MappedMidiController::note(61, 127));
    run("PlaybackPause");
    EXPECT_FALSE(window->playlistStarted);
    EXPECT_EQ(window->fadenow[std::size_t(n)], 1);
    ASSERT_TRUE(waitUntil([&] { return window->fademark[std::size_t(n)] >= 0; }))
        << "the fade-out takes its first step";
    EXPECT_LE(stopped.getVolume(), 41) << "the stop's fade-out falls from silence";
}

// More than five rows in a row that do not open, with the mouse button held down: the
// operator is asked, and "Clear" empties the playlist.
TEST_F(OnAirDecksProgram, AHeldMouseButtonOverManyMissingFilesOffersToClearThePlaylist) {
    struct Asking final : encodedecode::AlertServiceDefaults {
        QStringList asked;
        std::int64_t dialog(const QString& message, int type, const QString& ok,
                            const QString& cancel, bool) override {
            asked << QStringLiteral("%1|%2|%3|%4").arg(message).arg(type).arg(ok, cancel);
            return 2;
        }
        void dialog(const QString&) override {}
    } alerts;
    ScopedSeam<encodedecode::AlertService> installed(&alerts);

    // The good track first: its record number is not one a player may still hold open.
    const std::vector<std::int64_t> tone = opened.addTones(1, 30);
    zuDb& db = zuDbMod::zuData();
    std::vector<std::int64_t> rows;
    for (int i = 0; i < 8; ++i) {
        const std::int64_t r = db.newRecord();
        db.title(r, 0, QStringLiteral("Gone %1").arg(i));
        db.filepath(r, 0, opened.data.filePath(QStringLiteral("gone%1.wav").arg(i)));
        rows.push_back(r);
    }
    rows.push_back(tone[0]);

    // The button is held on a window of the test's own, so that no control takes the press.
    QWidget pad;
    pad.resize(40, 40);
    pad.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pad, 30000));
    QTest::mousePress(pad.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    queue(rows);
    const bool asked = waitUntil([&] { return !alerts.asked.isEmpty(); }, 20000);
    QTest::mouseRelease(pad.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(asked) << "cue offset " << playlist().cueOffset;
    EXPECT_EQ(alerts.asked.size(), 1);
    EXPECT_EQ(alerts.asked.first(),
              QStringLiteral("There appears to be many missing files in the playist. Do you want "
                             "to stop trying to load tracks and clear the playlist?|0|Clear|"
                             "Continue"));
    EXPECT_TRUE(waitUntil([&] { return playlist().cueCount() == 0; }))
        << playlist().cueCount() << " rows left";
    // The cueing ends its steps on a later pass of the main loop.
    EXPECT_TRUE(waitUntil([&] { return window->cueNextStep == 0; }))
        << "the cueing stands at step " << window->cueNextStep;
}

}  // namespace

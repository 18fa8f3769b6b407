// The decks' faces and the transport row on the program as main() builds it, over the null
// device, driven by pointer and key events delivered through the window system's input path
// (QTest's window events), at the controls' drawn places: the deck buttons' icons, the deck on
// air showing its track with its controls usable, the cue memories of the track cued, fine
// steps of a playing deck, the transport and keys of a deck without a track moving nothing,
// the idle deck's headphone button, the deck keys that reach the window (presentation remote,
// break pause, Tab), and the transport row's Segue, Jump To, default-segue box and cue
// position button.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "../playback/AVEngineTestSupport.h"
#include "app/menus/Menu.h"
#include "controls/Canvas.h"
#include "controls/SkinColor.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/buttons/CuePositionStepping.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "mainwindow/panes/LeftPaneViews.h"
#include "playback/MyPlayer.h"
#include "support/ProgramOpening.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"
#include "support/WindowClockAt.h"
#include "tools/folderview/folderViewControl.h"

namespace {

class DeckFacesProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        window = programopening::openOnTheNullDevice(program, data);
        ASSERT_NE(window, nullptr);
        // The window lies in its shell: the shell's top level takes the window system's events.
        ASSERT_TRUE(waitUntil(
            [&] { return window->window()->isVisible() && window->window()->windowHandle(); },
            30000));
        top = window->window();
    }
    void TearDown() override { program.finish(0); }

    // Tone tracks in the library, "Tone 0" by "Artist 0" on "Album 0", ...
    std::vector<std::int64_t> makeTones(int count, double seconds) {
        zuDb& db = zuDbMod::zuData();
        const std::vector<std::int64_t> records =
            tonestation::addTones(db, data.path(), count, seconds);
        for (std::size_t i = 0; i < records.size(); ++i) {
            db.artist(records[i], 0, QStringLiteral("Artist %1").arg(i));
            db.album(records[i], 0, QStringLiteral("Album %1").arg(i));
        }
        return records;
    }
    ZuList& playlist() { return *window->cPlaylist()->list(); }
    void queue(const std::vector<std::int64_t>& rows) {
        playlist().insertRows(rows, 1, std::vector<QString>(rows.size()), false);
        window->cueNext(true);
    }
    // Plays from the first row; true once `record` is on air and the next row is cued. (The
    // start is the setting up here, not what is tested.)
    bool playFirst(std::int64_t record, std::int64_t next) {
        window->playstart_click();
        return waitUntil(
            [&] {
                return window->playlistStarted && window->DeckCurrent->playing &&
                       window->DeckCurrent->dbRecord() == record &&
                       window->DeckNext->dbRecord() == next;
            },
            15000);
    }
    double position(Controler& deck) { return deck.player()->GetPosition(); }
    // The event loop for a while, as the program runs it.
    static void runFor(int ms) {
        waitUntil([] { return false; }, ms);
    }

    // Pointer events through the window, at a place of the control.
    QPoint inWindow(QWidget* control, QPoint at) { return control->mapTo(top, at); }
    void press(QWidget* control, QPoint at) {
        QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, inWindow(control, at));
    }
    void release(QWidget* control, QPoint at) {
        QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, inWindow(control, at));
    }
    void click(QWidget* control) { click(control, control->rect().center()); }
    void click(QWidget* control, QPoint at) {
        press(control, at);
        release(control, at);
    }
    // Keys through the window: they reach the focused widget.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(top->windowHandle(), k, modifiers);
    }
    void focusBox(Controler& deck) {
        // A Tab's focus (no lock-out), given again until it holds: a widget of a window that
        // is not yet the active one only takes it once the window is.
        ASSERT_TRUE(waitUntil([&] {
            if (deck.selectionBox->hasFocus()) return true;
            QApplication::setActiveWindow(deck.selectionBox->window());
            deck.selectionBox->setFocus(Qt::TabFocusReason);
            return deck.selectionBox->hasFocus();
        })) << "the deck's track box never took the focus";
    }

    TestSettings settings;
    QTemporaryDir data;
    Program program;
    form1* window = nullptr;
    QWidget* top = nullptr;
};

// The extent of the button's drawing: the pixels of its picture that differ clearly from the
// corner's.
QSize drawnExtent(QWidget* control) {
    const QImage picture = control->grab().toImage();
    const QColor corner = picture.pixelColor(0, 0);
    int top = picture.height(), bottom = -1, left = picture.width(), right = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (std::abs(c.red() - corner.red()) + std::abs(c.green() - corner.green()) +
                    std::abs(c.blue() - corner.blue()) >
                60) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    return bottom < 0 ? QSize() : QSize(right - left + 1, bottom - top + 1);
}

TEST_F(DeckFacesProgram, TheDecksIconButtonsDrawTheirIconsAcrossTheButton) {
    Controler& deck = *window->ControllerLeft;
    const std::pair<const char*, QWidget*> buttons[] = {
        {"key lock", deck.pitchLock}, {"rewind", deck.REW},   {"fast forward", deck.FF},
        {"step back", deck.Back},     {"step", deck.Forward}, {"cue", deck.cuebutt},
        {"play", deck.playbutt}};
    for (const auto& [name, button] : buttons) {
        const QSize drawn = drawnExtent(button);
        SCOPED_TRACE(name);
        EXPECT_GE(drawn.height(), button->height() / 2) << drawn.width() << "x" << drawn.height();
        EXPECT_GE(drawn.width(), button->width() / 3);
    }
}

// A segue moves the track into the deck on air: it shows the track's lines and its loop
// button takes a click; the idle deck shows the next track and its stored memories recall,
// while a memory only the last track had is no longer there to recall.
TEST_F(DeckFacesProgram, TheDeckOnAirShowsItsTrackAndTheCuedTracksMemoriesRecall) {
    const std::vector<std::int64_t> tones = makeTones(2, 30);
    zuDb& db = zuDbMod::zuData();
    db.mixMemory(tones[0], 0, 0, 500);
    db.mixMemory(tones[1], 2, 0, 1234);
    queue(tones);
    Controler& onAir = *window->ControllerLeft;
    Controler& idle = *window->ControllerRight;
    ASSERT_TRUE(waitUntil([&] { return idle.dbRecord() == tones[0]; }, 30000));
    EXPECT_TRUE(idle.mem(0)->isEnabled());
    ASSERT_TRUE(playFirst(tones[0], tones[1]));

    EXPECT_EQ(onAir.trackTitle->text(), QStringLiteral("Tone 0"));
    EXPECT_EQ(onAir.trackArtist->text(), QStringLiteral("Artist 0"));
    EXPECT_TRUE(onAir.trackAlbum->text().startsWith(QStringLiteral("Album 0")))
        << onAir.trackAlbum->text().toStdString();
    EXPECT_EQ(idle.trackTitle->text(), QStringLiteral("Tone 1"));
    ASSERT_TRUE(onAir.loopButt->isEnabled());
    click(onAir.loopButt);
    EXPECT_EQ(onAir.loopButt->Caption(), TR::TRLoopOut()) << "the loop start is marked";

    EXPECT_FALSE(idle.mem(0)->isEnabled()) << "the last track's memory is gone";
    // The player converts its file on a worker; a cue point waits for its length.
    ASSERT_TRUE(waitUntil([&] { return idle.player()->GetDuration() > 20; }, 30000));
    click(idle.mem(0));
    EXPECT_DOUBLE_EQ(idle.CueMark, 0);
    ASSERT_TRUE(idle.mem(2)->isEnabled());
    click(idle.mem(2));
    EXPECT_DOUBLE_EQ(idle.CueMark, 12.34);
    EXPECT_TRUE(waitUntil([&] { return std::abs(position(idle) - 12.34) < 0.05; }, 30000))
        << position(idle);
    EXPECT_FALSE(idle.playing) << "cued there, not started";
}

// |< and >| on the deck on air nudge it from where it plays, not from its cue point.
TEST_F(DeckFacesProgram, FineStepsOfThePlayingDeckGoFromWhereItPlays) {
    const std::vector<std::int64_t> tones = makeTones(2, 30);
    queue(tones);
    ASSERT_TRUE(playFirst(tones[0], tones[1]));
    Controler& onAir = *window->DeckCurrent;
    ASSERT_TRUE(waitUntil([&] { return position(onAir) > 2.5; }, 30000));
    for (decks::ZuButton* button : {onAir.Back, onAir.Forward}) {
        const double before = position(onAir);
        click(button);
        EXPECT_GT(position(onAir), before - 0.5) << button->objectName().toStdString();
        EXPECT_TRUE(onAir.playing);
    }
}

// A deck without a track: its transport stays usable, and neither its buttons nor its keys
// move anything: no cue point past the end of no track, no clock running, no lamp lit.
struct EmptyDeckLook {
    double cue;
    bool playing, lit;
    QString clock, remaining;
    bool operator==(const EmptyDeckLook&) const = default;
};
EmptyDeckLook lookOf(Controler& deck) {
    return {deck.CueMark, deck.playing, deck.playbutt->value() || deck.PauseButt->value(),
            deck.display->text(), deck.remain->text()};
}
std::string describe(const EmptyDeckLook& l) {
    return QStringLiteral("cue %1, playing %2, lit %3, clocks %4 / %5")
        .arg(l.cue)
        .arg(l.playing)
        .arg(l.lit)
        .arg(l.clock, l.remaining)
        .toStdString();
}

class EmptyDeckProgram : public DeckFacesProgram {
  protected:
    // Each transport button pressed and released at its drawn place, then each seek and
    // transport key typed into the deck's track box: the deck looks as it did before.
    void pressEverything(Controler& deck, const char* side) {
        ASSERT_LT(deck.dbRecord(), 1) << side;
        // The presses start from the clocks as the deck's tick draws an empty deck.
        ASSERT_TRUE(waitUntil(
            [&] {
                return deck.display->text() == QStringLiteral("0:00") &&
                       deck.remain->text() == QStringLiteral("0:00.00");
            },
            30000))
            << side << describe(lookOf(deck));
        const EmptyDeckLook before = lookOf(deck);
        const auto unchanged = [&](const std::string& what) {
            const EmptyDeckLook after = lookOf(deck);
            EXPECT_TRUE(after == before)
                << side << what << ": " << describe(after) << ", was " << describe(before);
        };
        const std::pair<const char*, decks::ZuButton*> buttons[] = {
            {"REW", deck.REW},           {"FF", deck.FF},
            {"Back", deck.Back},         {"Forward", deck.Forward},
            {"playbutt", deck.playbutt}, {"PauseButt", deck.PauseButt}};
        for (auto [name, button] : buttons) {
            EXPECT_TRUE(button->isEnabled()) << side << name;
            click(button);
            unchanged(name);
        }
        focusBox(deck);
        // Rewind and fast forward by 2 s, 0.5 s steps, fine steps, play, pause.
        for (char typed : {'d', 'e', ';', '\'', ',', '.', 'p', '/'}) {
            QTest::keyClick(top->windowHandle(), typed);
            unchanged(std::string("key ") + typed);
        }
    }
};

TEST_F(EmptyDeckProgram, BothDecksAtTheFirstStartMoveNothing) {
    pressEverything(*window->ControllerLeft, "left ");
    pressEverything(*window->ControllerRight, "right ");
}

TEST_F(EmptyDeckProgram, TheDeckEmptiedByClearingThePlaylistMovesNothing) {
    const std::vector<std::int64_t> tones = makeTones(1, 30);
    queue(tones);
    Controler& cued = *window->ControllerRight;
    ASSERT_TRUE(waitUntil([&] { return cued.dbRecord() == tones[0]; }, 30000));
    window->clearplaylist(true, false);
    window->cueNext(true);
    // The cueing takes the record off the deck one step before it empties the deck's clocks
    // and cue point: the presses wait for the clocks of an empty deck.
    ASSERT_TRUE(waitUntil([&] { return cued.dbRecord() < 1; }, 30000));
    pressEverything(cued, "right ");
}

// The idle deck's headphone button plays it on the cue output; switched off, the deck waits
// at its cue point again, so that the segue starts its track from there.
TEST_F(DeckFacesProgram, TheIdleDecksHeadphoneButtonAuditionsItAndCuesItBack) {
    const std::vector<std::int64_t> tones = makeTones(2, 30);
    queue(tones);
    ASSERT_TRUE(playFirst(tones[0], tones[1]));
    Controler& idle = *window->DeckNext;
    ZuButtonMod::ZuButton* headphones = window->mixerWin->mixPreviewButtRight();
    const double cue = idle.CueMark;
    click(headphones);
    EXPECT_TRUE(waitUntil([&] { return headphones->value(); }, 30000));
    ASSERT_TRUE(waitUntil([&] { return idle.playing && position(idle) > cue + 3; }, 30000));
    click(headphones);
    EXPECT_FALSE(headphones->value());
    EXPECT_FALSE(idle.playing);
    EXPECT_TRUE(waitUntil([&] { return std::abs(position(idle) - cue) < 0.05; }, 30000));

    // On the air from its cue point: it cannot have played longer than the time since.
    QElapsedTimer since;
    since.start();
    click(window->Segway());
    ASSERT_TRUE(waitUntil([&] { return window->DeckCurrent->dbRecord() == tones[1]; }, 30000));
    EXPECT_LT(position(*window->DeckCurrent), cue + since.elapsed() / 1000.0 + 0.3);
}

// Keys typed into a deck's track box: with the presentation remote's shortcuts on, Page Down
// segues; "b" pauses the deck with the break effect whatever the setting says (the effect's
// ramp takes 1.5 s where the plain pause takes a third of a second) and leaves the setting.
TEST_F(DeckFacesProgram, DeckKeysReachThePresentationRemoteAndTheBreakPause) {
    const std::vector<std::int64_t> tones = makeTones(3, 30);
    queue(tones);
    ASSERT_TRUE(playFirst(tones[0], tones[1]));
    Menu::instance().setChecked(QStringLiteral("PlaybackUseKeynoteShorcuts"), true);
    focusBox(*window->DeckNext);
    key(Qt::Key_PageDown);
    ASSERT_TRUE(waitUntil([&] { return window->DeckCurrent->dbRecord() == tones[1]; }, 30000));
    Menu::instance().setChecked(QStringLiteral("PlaybackUseKeynoteShorcuts"), false);

    Controler& onAir = *window->DeckCurrent;
    ASSERT_TRUE(waitUntil([&] { return onAir.playing; }, 30000));
    window->nobreakeffect = true;
    focusBox(onAir);
    QElapsedTimer took;
    took.start();
    key(Qt::Key_B);
    ASSERT_TRUE(waitUntil([&] { return onAir.PauseButt->value(); }, 30000));
    EXPECT_GE(took.elapsed(), 1300) << "paused with the break effect";
    EXPECT_TRUE(window->nobreakeffect) << "the setting is put back";
}

// Tab in the idle deck's box, the folders view showing: the folder view's search field.
TEST_F(DeckFacesProgram, TabFromADeckGoesToTheSearchOfTheViewShowing) {
    ASSERT_NE(window->folderView, nullptr);
    FormLibraryPanes::of(*window)->views().swapLeftDisplay(QStringLiteral("folders"), true, false);
    ASSERT_TRUE(waitUntil([&] { return window->folderView->isVisible(); }, 30000));
    focusBox(*window->ControllerRight);
    key(Qt::Key_Tab);
    EXPECT_TRUE(waitUntil(
        [&] { return QApplication::focusWidget() == window->folderView->searchField(); }));
}

// The Segue button segues on the press; a held key's repeat made before its release acts on
// nothing once it reaches the deck; the pointer over it gives the segue-and-set button its
// hover look.
TEST_F(DeckFacesProgram, SegueActsOnThePressAndItsReleaseDropsTheKeysMadeBefore) {
    const std::vector<std::int64_t> tones = makeTones(3, 30);
    queue(tones);
    ASSERT_TRUE(playFirst(tones[0], tones[1]));
    ZuButtonMod::ZuButton* segue = window->Segway();
    const QPoint centre = segue->rect().center();
    QTest::mouseMove(top->windowHandle(), QPoint(2, 2));
    QTest::mouseMove(top->windowHandle(), inWindow(segue, centre));
    EXPECT_TRUE(waitUntil([&] { return window->segandset()->hovered(); }));
    press(segue, centre);
    ASSERT_TRUE(waitUntil([&] { return window->DeckCurrent->dbRecord() == tones[1]; }, 30000));
    Controler& onAir = *window->DeckCurrent;
    ASSERT_TRUE(waitUntil([&] { return onAir.playing; }, 30000));
    WindowClockAt clock(1000);
    release(segue, centre);
    // A held pause key's repeat, made before the release.
    keyFromWindowSystem(onAir.selectionBox, QEvent::KeyPress, Qt::Key_Slash, 990, "/", true);
    runFor(200);
    EXPECT_TRUE(onAir.playing) << "the repeat made before the release paused the deck";
    clock.set(0);  // the pointer's moves are stamped by the test's own clock
    QTest::mouseMove(top->windowHandle(), QPoint(2, 2));
    EXPECT_TRUE(waitUntil([&] { return !window->segandset()->hovered(); }));
}

// The tempo search of a deck lists the library's tracks near its tempo in BPM order; the
// search field emptied by its keys puts the library back in the order it had, even at the
// first start, whose stored order is none (the title order).
TEST_F(DeckFacesProgram, TheTempoSearchEmptiedPutsTheLibraryBackInItsOrder) {
    const std::vector<std::int64_t> tones = makeTones(3, 10);
    zuDb& db = zuDbMod::zuData();
    for (const auto& [record, bpm] :
         {std::pair{tones[0], "120.0"}, {tones[1], "100.0"}, {tones[2], "121.0"}})
        db.bpm(record, 0, QString::fromLatin1(bpm));
    db.sortDatabase(-1);
    window->displaysongs(true);
    ZuList& library = *window->cLibrary()->list();
    const auto rows = [&] {
        std::vector<std::int64_t> shown;
        for (int i = 1; i <= library.listCount; ++i) shown.push_back(library.recordAt(i));
        return shown;
    };
    ASSERT_EQ(rows(), tones) << "the title order";
    queue({tones[0]});
    Controler& deck = *window->ControllerRight;
    ASSERT_TRUE(waitUntil([&] { return deck.dbRecord() == tones[0]; }, 30000));
    ASSERT_TRUE(deck.searchBPM->isEnabled());

    click(deck.searchBPM);
    ASSERT_TRUE(waitUntil(
        [&] { return window->cLibrary()->ViewName() == TR::TRSearch() && library.listCount == 2; },
        30000));
    QLineEdit* input = window->cLibrary()->header()->search()->input();
    ASSERT_TRUE(input->hasFocus());
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Backspace);
    ASSERT_TRUE(waitUntil(
        [&] { return window->cLibrary()->ViewName() == TR::TRLibrary() && library.listCount == 3; },
        30000));
    EXPECT_EQ(rows(), tones) << "the title order again";
    EXPECT_EQ(zuDb::sortLibMode(window->cLibrary()->SortOrder()), 1);
}

// Jump To makes the selected row the next to play; the rows passed over stay in the list.
TEST_F(DeckFacesProgram, JumpToMakesTheSelectedRowTheNextToPlay) {
    const std::vector<std::int64_t> tones = makeTones(6, 30);
    queue(tones);
    ASSERT_TRUE(playFirst(tones[0], tones[1]));
    ZuList& list = playlist();
    const int offset = list.cueOffset;
    list.listIndex(false, 1);
    click(window->jumpto());  // the next row is selected: nothing to do
    EXPECT_EQ(list.cueOffset, offset);
    list.listIndex(false, 5);
    click(window->jumpto());
    EXPECT_EQ(list.cueOffset, offset + 4);
    EXPECT_EQ(list.listCount, 6);
    EXPECT_EQ(list.listIndex(), 1);
    EXPECT_TRUE(waitUntil([&] { return window->DeckNext->dbRecord() == tones[5]; }, 30000));
}

// The default-segue box, in the top strip that shows while the mixer panel is hidden, is a
// rounded box in the theme's colours with a line between its two rows; a click opens the
// preferences, a second one closes them.
TEST_F(DeckFacesProgram, TheDefaultSegueBoxIsDrawnAndOpensThePreferences) {
    Canvas* box = window->defseg();
    box->setVisible(true);  // it shows while the deck on air trims its end automatically
    if (window->mixerButt()->value()) click(window->mixerButt());
    ASSERT_TRUE(waitUntil([&] { return box->mapTo(top, QPoint(0, 0)).y() >= 0; }, 30000));
    const QImage picture = box->grab().toImage();
    const QColor bar = SkinColor::toQColor(SkinColor::GlobalBarColor());
    const QColor back = SkinColor::toQColor(SkinColor::GlobalBackColor());
    // Left of the lower label, which covers most of the box.
    EXPECT_EQ(picture.pixelColor(3, box->height() / 2).rgb(), bar.rgb()) << "the middle line";
    EXPECT_EQ(picture.pixelColor(3, box->height() / 2 + 8).rgb(), back.rgb()) << "the fill";

    const auto preferencesShown = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("zaRorur") && top->isVisible()) return true;
        return false;
    };
    ASSERT_FALSE(preferencesShown());
    const QPoint inside(3, box->height() / 2 + 8);
    // The window's one-second job hides the box again, since the deck on air trims nothing
    // here: it is shown before each click, as a trimming deck would keep it.
    box->setVisible(true);
    click(box, inside);
    ASSERT_TRUE(waitUntil(preferencesShown, 30000));
    box->setVisible(true);
    click(box, inside);
    EXPECT_TRUE(waitUntil([&] { return !preferencesShown(); }, 30000));
}

// The cue position button: a press steps at once and holds the cueing back; held, it steps on
// and on; released, it stops, and the idle deck is cued with the row it stopped at.
TEST_F(DeckFacesProgram, TheCuePositionButtonHoldsTheCueingBackAndRepeatsWhileHeld) {
    const std::vector<std::int64_t> tones = makeTones(2, 30);
    std::vector<std::int64_t> rows(16, tones[0]);
    rows[0] = tones[1];
    rows.back() = tones[1];
    queue(rows);
    ASSERT_TRUE(playFirst(tones[1], tones[0]));
    ASSERT_TRUE(waitUntil([&] { return window->cueNextStep == 0; }, 30000));
    ZuList& list = playlist();
    ZuButtonMod::ZuButton* button = window->PL_rew();
    const QPoint rightHalf(button->width() * 3 / 4, button->height() / 2);
    const int offset = list.cueOffset;
    press(button, rightHalf);
    EXPECT_EQ(list.cueOffset, offset + 1);
    EXPECT_EQ(window->CueNextDelay()->Period(), CuePositionStepping::kHoldBackMs);
    EXPECT_EQ(window->cueNextStep, 0);
    EXPECT_TRUE(waitUntil([&] { return list.cueOffset >= offset + 6; }, 20000))
        << "held, it repeats";
    release(button, rightHalf);
    const int stoppedAt = list.cueOffset;
    runFor(300);
    EXPECT_EQ(list.cueOffset, stoppedAt) << "released, it stops";
    EXPECT_TRUE(waitUntil(
        [&] { return window->DeckNext->dbRecord() == list.CuedRecord(1) && list.cueCount() > 0; },
        30000));
}

// The pace of a held cue position button: the first repeat 500 ms after the held events
// begin, then every 166, 150, 134 ... ms down to 16; a pause of 666 ms only restarts it.
TEST(CueStepPace, RepeatsFasterAndFasterAndRestartsAfterAPause) {
    CueStepPace pace;
    pace.pressed();
    double t = 10000;
    EXPECT_FALSE(pace.held(t)) << "the first held event starts the pace";
    EXPECT_FALSE(pace.held(t + 499));
    ASSERT_TRUE(pace.held(t += 500));
    const double gaps[] = {166, 150, 134, 118, 102, 86, 70, 54, 38, 22, 16, 16};
    for (double gap : gaps) {
        EXPECT_FALSE(pace.held(t + gap - 1)) << gap;
        EXPECT_TRUE(pace.held(t += gap)) << gap;
    }
    EXPECT_FALSE(pace.held(t += 666)) << "after a pause the pace starts over";
    EXPECT_FALSE(pace.held(t + 499));
    EXPECT_TRUE(pace.held(t + 500));
}

}  // namespace

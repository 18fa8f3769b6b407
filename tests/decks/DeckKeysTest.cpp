// The keys typed into a deck's track box: how the window system's keys become the deck's key
// texts, the command table (for this deck, for the other deck while Enter or backslash is
// held, and for the window and the mixer), the repeat guard, the lock-out of the deck on air
// after a focus by code, the re-entry guard, and the release that ends a keyboard jog.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <functional>

#include "DeckTestSupport.h"
#include "DeckWindowFakes.h"

namespace {

// Two decks with their fakes around them. Tests steer the keyboard through keys.modifiers and
// keys.held, then read what reached the window and the mixer from keys.calls, in order.
struct KeysFixture : DeckFixture {
    FakeDeckKeys keys;
    FakePanes panes;
    FakeDeckPanes deckPanes;
    FakeDeckLoads loads;
    FakePlaybackState playback;
    TestLibrary library{
        {DeckTrack{.title = QStringLiteral("One")}, DeckTrack{.title = QStringLiteral("Two")}}};

    // Both decks start cued at 10 seconds, the base that movedBy compares with. The left deck
    // holds record 1 and the right deck record 2, which is how the memory test tells their stored
    // marks apart.
    KeysFixture() {
        clock.set(10000);
        for (Controler* deck : {&left, &right}) {
            deck->setDbRecord(deck == &left ? 1 : 2);
            deck->CueMark = 10;
            deck->cuebutt_click();
        }
    }
    // A press and its release on the deck's box; the press's answer.
    bool type(Controler& deck, const QString& key, Qt::KeyboardModifiers withKey = {}) {
        // The release matters: without it the repeat guard would swallow a second press of the
        // same command key. withKey goes to the deck as an argument and is separate from
        // keys.modifiers, which the fake reports.
        const bool consumed = deck.selectionBox_KeyDown(key, withKey);
        deck.selectionBox_KeyUp(key);
        return consumed;
    }
};

// Makes a one-character key text from a UTF-16 code, for control codes and symbols that are
// awkward to write as literals.
QString ch(int code) { return QString(QChar(code)); }

TEST(DeckKeys, WindowKeysBecomeTheDecksKeyTexts) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int expected;
    };
    const Case cases[] = {
        {Qt::Key_Backspace, Qt::NoModifier, {}, 8},
        {Qt::Key_Delete, Qt::ControlModifier, {}, 8},
        {Qt::Key_Tab, Qt::NoModifier, "\t", 9},
        {Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 3},  // held for the other deck, no command
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
        {Qt::Key_Left, Qt::NoModifier, {}, 28},
        {Qt::Key_Right, Qt::NoModifier, {}, 29},
        {Qt::Key_Up, Qt::NoModifier, {}, 30},
        {Qt::Key_Down, Qt::NoModifier, {}, 31},
        {Qt::Key_Space, Qt::NoModifier, " ", 32},
        {Qt::Key_Space, Qt::AltModifier, " ", 160},
        {Qt::Key_O, Qt::MetaModifier, "o", 15},
        {Qt::Key_I, Qt::MetaModifier, "i", 9},
        {Qt::Key_Q, Qt::MetaModifier, "q", 17},
        {Qt::Key_W, Qt::MetaModifier, "w", 23},
        {Qt::Key_L, Qt::AltModifier | Qt::ControlModifier, {}, 172},
        {Qt::Key_Slash, Qt::AltModifier, "/", 247},
        {Qt::Key_Semicolon, Qt::AltModifier, ";", 8230},
        {Qt::Key_Apostrophe, Qt::AltModifier, "'", 230},
        {Qt::Key_Comma, Qt::AltModifier, ",", 8804},
        {Qt::Key_Period, Qt::AltModifier, ".", 8805},
        {Qt::Key_4, Qt::AltModifier | Qt::ControlModifier, {}, 164},
        {Qt::Key_P, Qt::NoModifier, "p", 'p'},
        {Qt::Key_P, Qt::ShiftModifier, "P", 'P'},
        {Qt::Key_P, Qt::ControlModifier, "\x10", 'p'},  // Command+P gives a control byte
        {Qt::Key_3, Qt::MetaModifier, "3", '3'},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        const QString text = Controler::keyText(event);
        // This has to be an assertion that stops the test, because at(0) on an empty text is out
        // of range.
        ASSERT_EQ(text.size(), 1) << c.key;
        EXPECT_EQ(text.at(0).unicode(), c.expected) << c.key;
    }
    // A modifier pressed alone gives an empty text, not a character.
    EXPECT_TRUE(Controler::keyText(QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier))
                    .isEmpty());
}

TEST(DeckKeys, WindowAndMixerCommands) {
    struct Case {
        QString key;
        Qt::KeyboardModifiers held;
        QString call;  // empty: none
    };
    const Qt::KeyboardModifiers optionCommand = Qt::AltModifier | Qt::ControlModifier;
    // The number after a mixer command is its argument: "w" fades with 6, Shift makes it 11 and
    // Control 3. The same key text can mean different commands: 160 is segueNow with Option and
    // Command, but slamToNext with Option alone.
    const Case cases[] = {
        {"1", {}, "mixer SlamFade 0"},
        {"2", {}, "mixer AutoCross 0"},
        {"3", {}, "mixer FadeCut 0"},
        {"4", {}, "mixer SlamToggle 0"},
        {"s", {}, "mixer SlamToggle 0"},
        {"a", {}, "mixer Advance 0"},
        {"w", {}, "mixer FadeRight 6"},
        {"W", Qt::ShiftModifier, "mixer FadeRight 11"},
        {"q", {}, "mixer FadeLeft 6"},
        {"Q", Qt::ShiftModifier, "mixer FadeLeft 11"},
        {ch(23), Qt::MetaModifier, "mixer FadeRight 3"},
        {ch(17), Qt::MetaModifier, "mixer FadeLeft 3"},
        {"c", {}, "mixer CuePreview 0"},
        {ch(172), optionCommand, "previewToggle"},
        {ch(164), optionCommand, "playPauseBreak current 0"},
        {ch(247), optionCommand, "segueNow"},
        {ch(160), optionCommand, "segueNow"},
        {ch(160), Qt::AltModifier, "slamToNext"},
        {ch(8), Qt::ControlModifier, "removeFromLibrary"},
        {" ", Qt::ControlModifier, "segueClicked"},
        {"b", {}, "playPauseBreak 4 1"},
        {"z", {}, ""},
        {ch(3), {}, ""},  // Enter, pressed to be held
        {ch(27), {}, ""},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each row keeps recorded calls and deck state from leaking into the
        // next one.
        KeysFixture f;
        f.keys.modifiers = c.held;
        EXPECT_TRUE(f.type(f.left, c.key)) << c.key.toStdString();
        // Joining the calls checks their number too: a second call would add a comma and fail the
        // row. Keys with no command must record nothing, yet still count as consumed.
        EXPECT_EQ(f.keys.calls.join(u','), c.call) << c.key.toStdString();
    }
}

TEST(DeckKeys, CommandsOfThisDeckAndOfTheOtherDeck) {
    struct Case {
        QString key;
        bool otherDeck;  // Enter held
        // The check is run on both decks and must hold for the target and fail for the other, so
        // it has to be false for a deck that is merely cued at 10.
        std::function<bool(Controler&)> done;
    };
    // For example, movedBy(-0.5) accepts a cue mark of 9.5, within a rounding tolerance.
    const auto movedBy = [](double delta) {
        return [delta](Controler& d) { return std::abs(d.CueMark - (10 + delta)) < 1e-9; };
    };
    const Case cases[] = {
        {"/", false, [](Controler& d) { return d.PauseButt->value(); }},
        {"/", true, [](Controler& d) { return d.PauseButt->value(); }},
        {" ", false, [](Controler& d) { return d.playing; }},  // cued: cue play starts it
        {";", false, movedBy(-0.5)},
        {"'", true, movedBy(0.5)},
        {"d", false, movedBy(-2)},
        {"E", false, movedBy(2)},
        {ch(8230), false, movedBy(-6)},
        {ch(230), true, movedBy(6)},
        {ch(8804), false, movedBy(-2)},
        {ch(8805), false, movedBy(2)},
    };
    for (const Case& c : cases) {
        KeysFixture f;
        if (c.otherDeck) f.keys.held.insert(Qt::Key_Enter);
        ASSERT_TRUE(f.type(f.left, c.key));
        Controler& acted = c.otherDeck ? f.right : f.left;
        Controler& untouched = c.otherDeck ? f.left : f.right;
        EXPECT_TRUE(c.done(acted)) << c.key.toStdString() << " other " << c.otherDeck;
        EXPECT_FALSE(c.done(untouched)) << c.key.toStdString() << " other " << c.otherDeck;
    }
}

TEST(DeckKeys, PlayIsAlwaysThisDeckAndReturnCuesTheTarget) {
    KeysFixture f;
    // Backslash stays held for the whole test, so Return is aimed at the right deck while P still
    // starts the left one.
    f.keys.held.insert(Qt::Key_Backslash);
    f.type(f.left, QStringLiteral("P"));
    EXPECT_TRUE(f.left.playing);
    EXPECT_FALSE(f.right.playing);
    f.right.CueMark = 20;
    // The fixture left this deck cued; unless that is undone, the cue button would already be on
    // and the check after Return would prove nothing.
    f.right.pause_click();  // no longer cued
    f.type(f.left, ch(13));
    EXPECT_TRUE(f.right.cuebutt->value());
    EXPECT_TRUE(f.left.playing) << "Return cued the other deck only";
}

TEST(DeckKeys, TheCuePreviewKeyDoesNothingWithDiscreteOutputs) {
    KeysFixture f;
    // The key is still consumed, but the CuePreview call it makes in the command table must not
    // appear.
    f.playback.state.discreteoutput = true;
    EXPECT_TRUE(f.type(f.left, QStringLiteral("c")));
    EXPECT_TRUE(f.keys.calls.isEmpty());
}

TEST(DeckKeys, CommandSpaceCuePlaysWhenItsSegueIsSwitchedOff) {
    KeysFixture f;
    // With this flag off, the same key press calls segueClicked; with it on, the press falls back
    // to what a plain space does on a cued deck.
    f.playback.state.disableCommandSpaceSegue = true;
    f.keys.modifiers = Qt::ControlModifier;
    f.type(f.left, QStringLiteral(" "));
    EXPECT_TRUE(f.keys.calls.isEmpty());
    EXPECT_TRUE(f.left.playing);
}

TEST(DeckKeys, PadsPlayOnlyWhileTheGraveKeyIsHeld) {
    KeysFixture f;
    // The held grave key takes precedence over the deck's own commands: "p" would otherwise start
    // this deck.
    f.keys.held.insert(Qt::Key_QuoteLeft);
    EXPECT_TRUE(f.type(f.left, QStringLiteral("p")));
    EXPECT_EQ(f.keys.calls, QStringList{QStringLiteral("pad p")});
    EXPECT_FALSE(f.left.playing);
}

TEST(DeckKeys, ControlThreeAndFourFocusThePanesLists) {
    KeysFixture f;
    // Control is passed as the argument here while keys.modifiers stays empty, so the pane
    // shortcut must work from the argument.
    EXPECT_TRUE(f.left.selectionBox_KeyDown(QStringLiteral("3"), Qt::MetaModifier));
    EXPECT_TRUE(f.left.selectionBox_KeyDown(QStringLiteral("4"), Qt::MetaModifier));
    EXPECT_EQ(f.keys.calls, (QStringList{"focusPaneList 3", "focusPaneList 4"}));
    // Without Control "3" is the mixer's fade.
    f.keys.calls.clear();
    // The "3" pressed above was never released, yet this press must still reach the mixer.
    f.type(f.left, QStringLiteral("3"));
    EXPECT_EQ(f.keys.calls, QStringList{"mixer FadeCut 0"});
}

TEST(DeckKeys, AHeldCommandKeyRunsOnceUntilItIsReleased) {
    KeysFixture f;
    f.left.play_click();
    ASSERT_TRUE(f.left.selectionBox_KeyDown(QStringLiteral("/"), {}));
    EXPECT_TRUE(f.left.PauseButt->value());
    // The automatic repeats come without a release: swallowed, however long it is held.
    for (int i = 0; i < 5; ++i) {
        // Five repeats is an odd number on purpose of the check: without the guard the pause would
        // toggle six times in all and end up off, whereas four repeats would end paused and look
        // correct.
        f.clock.advance(30);
        EXPECT_TRUE(f.left.selectionBox_KeyDown(QStringLiteral("/"), {}));
    }
    EXPECT_TRUE(f.left.PauseButt->value()) << "a second pause would have resumed";
    f.left.selectionBox_KeyUp(QStringLiteral("/"));
    f.left.selectionBox_KeyDown(QStringLiteral("/"), {});
    EXPECT_TRUE(f.left.playing) << "the next press acts again";
}

TEST(DeckKeys, AHeldLoopNudgeRepeats) {
    KeysFixture f;
    f.keys.modifiers = Qt::ShiftModifier;
    f.left.LoopIn = 5;
    // No release comes between the presses, so the loop nudge must be exempt from the repeat
    // guard. Three steps of 0.01 take 5 to 5.03, and the one with Control takes it back to 5.02.
    for (int i = 0; i < 3; ++i) f.left.selectionBox_KeyDown(QStringLiteral("L"), {});
    EXPECT_NEAR(f.left.LoopIn, 5.03, 1e-9);
    f.keys.modifiers = Qt::MetaModifier;
    f.left.selectionBox_KeyDown(QStringLiteral("l"), {});
    EXPECT_NEAR(f.left.LoopIn, 5.02, 1e-9);
}

TEST(DeckKeys, TheLoopEndNudgeIsTenMillisecondsOfTheLengthAndNeedsALength) {
    KeysFixture f;
    f.host.left.duration = 200;
    f.left.LoopOut = 0.5;
    f.keys.modifiers = Qt::ShiftModifier;
    f.left.selectionBox_KeyDown(QStringLiteral("O"), {});
    // LoopOut is a fraction of the track's length, unlike LoopIn, which is a position. Ten
    // milliseconds of 200 seconds is 0.00005, so 0.5 becomes 0.50005.
    EXPECT_NEAR(f.left.LoopOut, 0.5 + 0.01 / 200, 1e-12);
    f.host.left.duration = 0;
    // With a length of zero the step 0.01 / 0 would turn LoopOut into infinity, so the nudge must
    // not divide by it.
    f.left.setLength(0);
    f.left.selectionBox_KeyDown(QStringLiteral("O"), {});
    EXPECT_TRUE(std::isfinite(f.left.LoopOut));
}

TEST(DeckKeys, TheDeckOnAirIgnoresKeysForTwoSecondsAfterAFocusByCode) {
    KeysFixture f;  // the left deck is on air
    f.left.selectionBox_GotFocus(false);
    EXPECT_TRUE(f.type(f.left, QStringLiteral("z"))) << "the key of the focus's own tick";
    f.clock.advance(1);
    // A locked-out key answers false, unlike a swallowed repeat, which answers true.
    EXPECT_FALSE(f.type(f.left, QStringLiteral("p"))) << "left to the window";
    EXPECT_FALSE(f.left.playing);
    // The clock is now 121 ticks past the focus and the lock-out has ended.
    f.clock.advance(120);
    EXPECT_TRUE(f.type(f.left, QStringLiteral("p")));
    EXPECT_TRUE(f.left.playing);

    // The cued deck has no lock-out; Control held at the focus, or a press, none either.
    f.right.selectionBox_GotFocus(false);
    f.clock.advance(1);
    EXPECT_TRUE(f.type(f.right, QStringLiteral("p")));
    f.keys.modifiers = Qt::MetaModifier;
    f.left.selectionBox_GotFocus(false);
    // Control is let go before the key is typed, so what counts is its state at the moment of the
    // focus.
    f.keys.modifiers = {};
    f.clock.advance(1);
    EXPECT_TRUE(f.type(f.left, QStringLiteral("z")));
    f.left.selectionBox_MouseDown(10, 100, {}, false);
    f.left.selectionBox_GotFocus(false);
    // The step is needed because a key in the focus's own tick is accepted even under a lock-out,
    // which would let this check pass for the wrong reason.
    f.clock.advance(1);
    EXPECT_TRUE(f.type(f.left, QStringLiteral("z")));
}

TEST(DeckKeys, AKeyForADeckWhoseCommandRunsIsSwallowedAndAFailedCommandFreesTheKeyboard) {
    KeysFixture f;
    // Runs a callback from inside the mixer command, so a test can press a key, or throw, while
    // the deck is still handling the first one.
    struct Reentering final : DeckKeyWindowDefaults {
        std::function<void()> duringFade;
        void mixer(MixerCommand, int) override { duringFade(); }
    } window;
    // Declared after window so that it is destroyed first and does not outlast the object it
    // points to.
    ScopedSeam<DeckKeyWindow> seam(&window);
    bool inner = false;
    // inner starts false, so a true value proves both that the fade ran and that the nested key
    // was consumed.
    window.duringFade = [&] { inner = f.left.selectionBox_KeyDown(QStringLiteral("p"), {}); };
    f.type(f.left, QStringLiteral("1"));
    EXPECT_TRUE(inner);
    EXPECT_FALSE(f.left.playing) << "the key that came while the fade ran did nothing";

    window.duringFade = [] { throw RuntimeException(QStringLiteral("fade")); };
    // The exception does not leave the key handler: the press just answers false. The busy mark
    // must be cleared on this path too, or the next key would be swallowed.
    EXPECT_FALSE(f.type(f.left, QStringLiteral("1")));
    EXPECT_TRUE(f.type(f.left, QStringLiteral("p")));
    EXPECT_TRUE(f.left.playing) << "the deck's keyboard is not left blocked";
}

TEST(DeckKeys, ReleasingACommaOrFullStopEndsTheJogUnlessItWasAPitchStep) {
    KeysFixture f;
    f.window.jogKey = true;  // the key is still down while the press is handled
    f.left.selectionBox_KeyDown(QStringLiteral(","), {});
    EXPECT_EQ(f.left.updateTimeDelay, -1) << "the jog goes on while the key is held";
    // The modifier is read at the release: with Shift down the comma counts as a pitch step, so
    // the jog's -1 stays until a release without Shift sets it to 0.
    f.keys.modifiers = Qt::ShiftModifier;
    f.left.selectionBox_KeyUp(QStringLiteral(","));
    EXPECT_EQ(f.left.updateTimeDelay, -1);
    f.keys.modifiers = {};
    f.left.selectionBox_KeyUp(QStringLiteral(","));
    EXPECT_EQ(f.left.updateTimeDelay, 0);

    // With Enter held the other deck jogs, and the release ends the other deck's jog.
    f.keys.held.insert(Qt::Key_Enter);
    const double before = f.right.CueMark;
    f.left.selectionBox_KeyDown(QStringLiteral("."), {});
    EXPECT_GT(f.right.CueMark, before);
    EXPECT_EQ(f.right.updateTimeDelay, -1);
    f.left.selectionBox_KeyUp(QStringLiteral("."));
    EXPECT_EQ(f.right.updateTimeDelay, 0);
}

TEST(DeckKeys, TabFromTheLeftDeckGoesToTheRightDeckAndFromTheRightDeckToTheSearch) {
    KeysFixture f;
    QWidget frame;
    f.left.setParent(&frame);
    f.right.setParent(&frame);
    // A widget takes the keyboard focus only in a window that is shown, so the decks need a
    // visible common parent.
    frame.show();
    frame.activateWindow();
    f.left.selectionBox->setFocus();
    f.panes.selection().ksel = Controler::kKselLeft;
    EXPECT_TRUE(f.left.selectionBox_KeyDown(ch(9), {}));
    EXPECT_TRUE(f.keys.calls.isEmpty());
    EXPECT_TRUE(f.right.selectionBox_KeyDown(ch(9), {}));
    EXPECT_EQ(f.keys.calls, QStringList{"focusSearchField"});
    // The fixture owns the decks, but a QWidget deletes its children. The frame is destroyed
    // before the fixture, so the decks must be detached first or they would be destroyed twice.
    f.left.setParent(nullptr);
    f.right.setParent(nullptr);
}

// The pitch, bend, loop, memory and tap keys reach the deck's pitch side.
TEST(DeckKeys, PitchStepKeysStepTheTargetDecksRate) {
    for (const QString& key : {ch(29), QStringLiteral(">")}) {
        KeysFixture f;
        f.keys.held.insert(Qt::Key_Enter);
        f.type(f.left, key);
        // In this array index 1 is the right deck's rate and index 4 the left deck's; 1.0 means
        // unchanged.
        EXPECT_GT(f.window.pitch[1], 1.0) << key.toStdString();
        EXPECT_EQ(f.window.pitch[4], 1.0) << key.toStdString();
    }
    for (const QString& key : {ch(28), QStringLiteral("<")}) {
        KeysFixture f;
        f.type(f.left, key);
        EXPECT_LT(f.window.pitch[4], 1.0) << key.toStdString();
    }
    KeysFixture f;
    f.keys.modifiers = Qt::ShiftModifier;
    f.type(f.left, QStringLiteral(","));
    EXPECT_LT(f.window.pitch[4], 1.0) << "Shift+comma is a pitch step, not a jog";
    // A jog would have moved the cue mark away from 10.
    EXPECT_EQ(f.left.CueMark, 10);
}

TEST(DeckKeys, LoopAndMemoryKeysReachTheTargetDeck) {
    KeysFixture f;
    f.right.play_click();
    // The right deck must play on past its cue at 10, or the strict comparison for LoopIn could
    // not hold.
    f.clock.advance(60);
    f.keys.held.insert(Qt::Key_Enter);
    f.type(f.left, QStringLiteral("l"));
    EXPECT_GT(f.right.LoopIn, 10);
    f.type(f.left, QStringLiteral("m"));
    // The first argument is the record: the mark must be stored for the right deck's record 2 and
    // leave the left deck's record 1 at zero.
    EXPECT_GT(f.library.db().mixMemory(2, 0, 0), 0);
    EXPECT_EQ(f.library.db().mixMemory(1, 0, 0), 0);
}

}  // namespace

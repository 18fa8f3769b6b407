// The player host's slots: which engine object serves each player index, by engine kind.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWebEnginePage>

#include "AVEngineTestSupport.h"
#include "AVEngineWindowFake.h"
#include "ScriptedPlayerSupport.h"
#include "core/RuntimeException.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/ASSPlayer.h"
#include "playback/AUPlayer.h"
#include "playback/AVEngine.h"
#include "playback/IPCPlayer.h"
#include "playback/QTAudioPlayer.h"
#include "playback/VideoView.h"
#include "playback/myAVFoundataion.h"
#include "playback/myHTMLAudioPlayer.h"

namespace {

// Members are constructed before SetUp runs, so the host already exists when the backend is set.
// The host is declared last and so destroyed first, while its settings and services are still in
// place.
class AVEngineSlots : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    }
    TestSettings settings;
    FakeHostServices services;
    AVEngine host;
};

TEST_F(AVEngineSlots, EveryIndexMapsToItsSlotForEachKind) {
    struct Case {
        std::int64_t index;
        int slot;
    };
    // Indexes 1 to 7 use the slot one below them. The ends share: 0 uses slot 0 together with 1,
    // and 8 uses slot 6 together with 7. Indexes 9 and 10 have a table entry but fall back to slot
    // 0.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4},
                          {6, 5}, {7, 6}, {8, 6}, {9, 0}, {10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // A reference into the host's table: each assignment below changes which engine the next
        // player() call picks.
        auto& kind = host.playerType[c.index];
        kind = AVEngine::AU;
        EXPECT_EQ(host.player(c.index), host.playerAU(c.slot));
        kind = AVEngine::Stream;
        EXPECT_EQ(host.player(c.index), host.playerStream(c.slot));
        kind = AVEngine::AVA;
        EXPECT_EQ(host.player(c.index), host.PlayerAVA(c.slot));
        kind = 6;  // no such kind: the Audio Unit player
        EXPECT_EQ(host.player(c.index), host.playerAU(c.slot));
        kind = AVEngine::MK;
        EXPECT_EQ(host.player(c.index), host.playerMK());
        // Index 5 with kind QT is answered by the editor's player instead of a slot, which has a
        // test of its own below.
        if (c.index != 5) {
            kind = AVEngine::QT;
            EXPECT_EQ(host.player(c.index), host.playerQT(c.slot));
        }
        // Back to AU, so that no index keeps the last kind tried on it.
        kind = AVEngine::AU;
    }
}

// Indexes 0 and 1 share slot 0 but not the kind: turning index 1 to QT leaves index 0 on the Audio
// Unit player.
TEST_F(AVEngineSlots, IndexZeroUsesItsOwnKindAndBadIndexesAreLogged) {
    host.playerType[1] = AVEngine::QT;
    EXPECT_EQ(host.player(0), host.playerAU(0));
    EXPECT_EQ(host.player(1), host.playerQT(0));
    EXPECT_TRUE(services.log.isEmpty());

    // Index 9 lies inside the kind table, so it is logged as invalid and still served, from slot 0
    // and with its own kind.
    host.playerType[9] = AVEngine::Stream;
    EXPECT_EQ(host.player(9), host.playerStream(0));
    EXPECT_EQ(services.log, QStringList{QStringLiteral("Invalid Player Index: 9")});

    // Outside the per-index tables: logged, then an out-of-range error for the caller.
    EXPECT_THROW(host.player(11), OutOfBoundsException);
    EXPECT_THROW(host.player(-1), OutOfBoundsException);
    // One line each for 9, 11 and -1: the log entry is written before the exception leaves
    // player().
    EXPECT_EQ(services.log.size(), 3);
    EXPECT_EQ(services.log.last(), QStringLiteral("Invalid Player Index: -1"));
}

// The switch is asked for on each player() call, so flipping it takes effect without a new host.
// Only the AU kind is redirected: index 4 with the unknown kind 6 stays on the Audio Unit player
// of slot 3 even with the switch on.
TEST_F(AVEngineSlots, HelperSwitchChoosesTheOutOfProcessPlayerForKindZero) {
    EXPECT_EQ(host.player(4), host.playerAU(3));
    services.mp3Patch = true;
    EXPECT_EQ(host.player(4), host.playerIPC(3));
    host.playerType[4] = 6;
    EXPECT_EQ(host.player(4), host.playerAU(3));
    host.playerType[4] = AVEngine::AU;
    services.mp3Patch = false;
    EXPECT_EQ(host.player(4), host.playerAU(3));
}

// The editor's player replaces only index 5. Index 1 with the same kind still gets the host's own
// player while an editor is present.
TEST_F(AVEngineSlots, PreviewOfKindMovieIsTheEditorsPlayer) {
    RecordingPlayer editorMp;
    host.playerType[5] = AVEngine::QT;
    services.editor = &editorMp;
    EXPECT_EQ(host.player(5), &editorMp);
    host.playerType[1] = AVEngine::QT;
    EXPECT_EQ(host.player(1), host.playerQT(0));
}

// A proxy is made when an index first asks for it and then kept by slot, so a repeated call
// returns the same object, and indexes 7 and 8 get one proxy between them.
TEST_F(AVEngineSlots, ScriptedProxiesAreMadeOncePerSlot) {
    host.playerType[1] = AVEngine::ASS;
    host.playerType[4] = AVEngine::ASS;
    host.playerType[7] = AVEngine::ASS;
    host.playerType[8] = AVEngine::ASS;
    auto* p1 = dynamic_cast<ASSPlayer*>(host.player(1));
    auto* p4 = dynamic_cast<ASSPlayer*>(host.player(4));
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p4, nullptr);
    // setChannel carries the slot, not the player index: index 1 gives 0 and index 4 gives 3.
    EXPECT_EQ(p1->setChannel, 0);
    EXPECT_EQ(p4->setChannel, 3);
    EXPECT_EQ(host.player(1), p1);
    EXPECT_EQ(host.player(7), host.player(8));
    EXPECT_EQ(host.ASSplayers[6]->setChannel, 6);
    EXPECT_EQ(p1->ASS, host.ASSsingleton.get());  // one player behind every proxy
    EXPECT_EQ(p4->ASS, host.ASSsingleton.get());
}

TEST_F(AVEngineSlots, OneWebPlayerForEveryIndexThatOpensASignInWindowPerRequest) {
    host.playerType[1] = AVEngine::MK;
    host.playerType[4] = AVEngine::MK;
    EXPECT_EQ(host.player(1), host.playerMK());
    EXPECT_EQ(host.player(4), host.playerMK());
#if !defined(__SANITIZE_ADDRESS__)  // Qt WebEngine does not run under AddressSanitizer
    // The same name is passed twice on purpose: a page is not looked up by name, each request
    // makes a new one.
    auto* first = qobject_cast<QWebEnginePage*>(host.playerMK_NewWindow(QStringLiteral("x")));
    auto* second = qobject_cast<QWebEnginePage*>(host.playerMK_NewWindow(QStringLiteral("x")));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    // The page's parent is a widget inside the sign-in window, so window() climbs from there to
    // the top-level widget.
    auto* window = qobject_cast<QWidget*>(first->parent())->window();
    EXPECT_FALSE(window->isVisible());  // hidden until a page begins to load
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled"));
    // The test deletes both windows itself; each takes its child widgets, and with them the page,
    // along.
    for (QWebEnginePage* p : {first, second}) delete qobject_cast<QWidget*>(p->parent())->window();
#endif
}

TEST_F(AVEngineSlots, EveryElementHasAParkedViewButTheCanvas) {
    for (int s = 0; s < AVEngine::kSlots; ++s) {
        for (MyPlayer* p : {static_cast<MyPlayer*>(host.playerQT(s)),
                            static_cast<MyPlayer*>(host.playerStream(s)),
                            static_cast<MyPlayer*>(host.playerAU(s)), host.PlayerAVA(s),
                            static_cast<MyPlayer*>(host.playerIPC(s))}) {
            ASSERT_NE(host.viewOf(p), nullptr);
            // A position far outside the window keeps a view out of sight until it is placed for
            // showing.
            EXPECT_EQ(host.viewOf(p)->pos(), QPoint(9999, 9999));
        }
    }
    EXPECT_EQ(host.viewOf(host.playerQT(0))->size(), QSize(100, 100));
    EXPECT_EQ(host.viewOf(host.playerAU(0))->size(), QSize(32, 32));
    // The host itself is hidden here, so isVisible() would be false for any child. isVisibleTo
    // asks whether the view would show if the host did.
    EXPECT_FALSE(host.viewOf(host.playerQT(4))->isVisibleTo(&host));
    EXPECT_FALSE(host.viewOf(host.playerMK())->isVisibleTo(&host));
    EXPECT_EQ(host.Canvas1()->pos(), QPoint(0, 0));
    EXPECT_FALSE(host.playerStream(0)->useVLC);  // empty until an address opens there
    EXPECT_FALSE(host.isVisible());
    ASSERT_NE(host.myAVF, nullptr);
    EXPECT_EQ(host.playerIPC(0)->pendingLines(), 0);
    EXPECT_FALSE(host.playerIPC(0)->isConnected());
}

// With the quit flag unset, the close event is refused and the mode goes from 1 to 3, in the host
// and in the Video menu alike.
TEST_F(AVEngineSlots, ACloseWhileRunningOnlyHidesTheWindow) {
    host.vidshow = 1;
    QCloseEvent close;
    QCoreApplication::sendEvent(&host, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_EQ(host.vidshow, 3);
    EXPECT_EQ(services.videoMenuMode, 3);
    EXPECT_FALSE(host.isVisible());
    // The stored mode reads "0" although the running mode is now 3: the two values differ after
    // such a close.
    EXPECT_EQ(encodedecode::resRead(SettingsIds::VideoOutputMode), QStringLiteral("0"));
}

// Move and resize reports must reach both the remembered viewer frame and the real widget, so each
// is checked in both places.
TEST_F(AVEngineSlots, HelperWindowReportsKeepTheVideoWindowInStep) {
    IPCPlayerVideoHost& v = host.helperVideoHost();
    v.helperWindowMoved(100, 50);
    EXPECT_EQ(host.viewerLeft, 100);
    EXPECT_EQ(host.viewerTop, 50);
    EXPECT_EQ(host.pos(), QPoint(100, 50));
    v.helperWindowResized(640, 360);
    EXPECT_EQ(host.viewerWidth, 640);
    EXPECT_EQ(host.size(), QSize(640, 360));
    host.vidshow = 1;
    // The mode stays 1 because showing is still false; the same report changes it to 3 once the
    // window is up.
    v.helperWindowHidden();  // not showing: nothing
    EXPECT_EQ(host.vidshow, 1);
    host.show();
    // The host's own flag is set along with the widget's visibility, since the report is judged by
    // whether the host counts as showing.
    host.showing = true;
    v.helperWindowHidden();
    EXPECT_EQ(host.vidshow, 3);
    EXPECT_FALSE(host.showing);
    EXPECT_EQ(v.vidshow(), 3);
    services.current = 4;
    EXPECT_EQ(v.currentDeckChannel(), std::optional<std::int64_t>(4));
    // The fake's next channel is still -1, which comes out as no value rather than as channel -1.
    EXPECT_EQ(v.nextDeckChannel(), std::nullopt);
}

// The helper's full-screen video hides the pointer through the desktop's presentation.
TEST_F(AVEngineSlots, TheHelperHidesThePointerThroughTheVideoPresentation) {
    // Installs itself on construction, so it has to exist before the call it is meant to count.
    FakePresentation presentation;
    host.helperVideoHost().obscureCursor();
    EXPECT_EQ(presentation.cursorHides, 1);
}

TEST_F(AVEngineSlots, CloseAtQuitUnloadsScriptedIndexesAndStoresTheFrame) {
    // Two scripted indexes and one of another kind: only the scripted ones may be reset. Index 6
    // is never asked for its player, so the reset must not depend on a proxy having been made.
    host.playerType[1] = AVEngine::ASS;
    host.playerType[6] = AVEngine::ASS;
    host.playerType[4] = AVEngine::QT;
    UseRecordingScript script;
    auto* proxy = dynamic_cast<ASSPlayer*>(host.player(1));
    ASSERT_NE(proxy, nullptr);
    host.setGeometry(40, 60, 320, 240);
    // The quit flag decides whether the close is accepted or only hides the window. It is shared
    // state, so it is cleared right after the event, before any check can fail.
    encodedecode::setQuitnow(true);
    QCloseEvent close;
    QCoreApplication::sendEvent(&host, &close);
    encodedecode::setQuitnow(false);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_EQ(host.playerType[1], AVEngine::AU);
    EXPECT_EQ(host.playerType[6], AVEngine::AU);
    EXPECT_EQ(host.playerType[4], AVEngine::QT);
    // Each scripted index was unloaded (its slot stopped and closed), then the helpers quit.
    EXPECT_EQ(script.state.handlers().last(), QStringLiteral("quitQT"));
    const auto& ids = SettingsIds::PlayerHostWindowPosition;
    // The frame is stored as text; 320 and 240 come from the setGeometry call above.
    EXPECT_EQ(encodedecode::resRead(ids.width), QStringLiteral("320"));
    EXPECT_EQ(encodedecode::resRead(ids.height), QStringLiteral("240"));
}

}  // namespace

namespace {

// The first host is built with the setting absent and reads false; the second is built after the
// write and reads true. The inner scope ends the first host before the second one starts.
TEST(AVEngineSettings, AlternativeEngineSwitchIsReadAtCreation) {
    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    TestSettings settings;
    FakeHostServices services;
    {
        AVEngine host;
        EXPECT_FALSE(host.forceAVA);
    }
    // Goes to the temporary store that TestSettings has put in place, so the value is gone with
    // this test.
    encodedecode::resWrite(QStringLiteral("1"), SettingsIds::Mp3FixOn, QFileInfo(), true);
    AVEngine host;
    EXPECT_TRUE(host.forceAVA);
}

}  // namespace

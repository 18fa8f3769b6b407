// The road of a trigger break through the main window: the break row comes on air and arms
// the listener with the row's code and the fail-safe from its timeout; the awaited text
// stops the fail-safe; leaving the break disarms the listener and switches the microphone
// back; a fail-safe that fires writes its line; the serial console writes its lines to the
// diagnostic log window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_state.h"
#include "events/triggers/addEventInsertBreakSerial.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/events/Form1BreakTriggers.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"
#include "support/ReportedErrors.h"
#include "support/WaitUntil.h"
#include "tools/DebugLog.h"

namespace {

class BreakTriggerRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        encodedecode::setLibpath(dir.path());
        prefs = std::make_unique<ZuPreferences>(QDir(dir.path()).filePath("prefs.ini"));
        prefs->Init();
        encodedecode::setZuPrefs(prefs.get());
        auto db = std::make_unique<zuDb>();
        const auto r = db->newRecord();
        db->title(r, 0, QStringLiteral("Song"));
        zuDbMod::setZuData(std::move(db));
        window = std::make_unique<form1>();
        triggers::openBreakTriggers(*window);
    }
    void TearDown() override {
        triggers::closeBreakTriggers();
        window.reset();
        zuDbMod::setZuData(nullptr);
        encodedecode::setZuPrefs(savedPrefs);
        encodedecode::setLibpath(savedLibpath);
    }
    // A track on air, then the break row with the code, which comes on air.
    void breakOnAir(const QString& code) {
        ZuList& playlist = *window->cPlaylist()->list();
        playlist.deleteAllRows(false);
        playlist.addRow(1, false);
        playlist.addRow(-1, false, QStringLiteral("serialtrigger"), code);
        playlist.cueOffset = 2;
        triggers::beginTriggerBreak(*window, window->playQueue());
    }

    QTemporaryDir dir;
    QString savedLibpath = encodedecode::libpath();
    ZuPreferences* savedPrefs = encodedecode::ZuPrefs();
    std::unique_ptr<ZuPreferences> prefs;
    std::unique_ptr<form1> window;
};

}  // namespace

TEST_F(BreakTriggerRoadTest, TheBreakArmsTheListenerAndItsEndDisarmsIt) {
    const QString code = QStringLiteral("[A430000S5Mic] (GO) {NEXT}");
    breakOnAir(code);
    auto& listener = triggers::addEventInsertBreakSerial::instance();
    EXPECT_TRUE(listener.inUse());
    Timer& failSafe = *window->SerialBreakFailSafe();
    EXPECT_EQ(failSafe.mode(), Timer::Single);
    EXPECT_EQ(failSafe.Period(), 5000);
    EXPECT_TRUE(window->playthru()->value());

    listener.buffers().append(triggers::kSerialSender, "NEXT\r");
    listener.CheckBuffer({});
    EXPECT_EQ(failSafe.mode(), Timer::Off);

    triggers::leaveTriggerBreak(*window, window->playQueue());
    EXPECT_FALSE(listener.inUse());
    // The microphone button goes dark once the master volume has come back.
    EXPECT_TRUE(waitUntil([&] { return !window->playthru()->value(); }, 30000));
}

TEST_F(BreakTriggerRoadTest, ABreakWithoutTimeoutWaitsWithoutFailSafe) {
    breakOnAir(QStringLiteral("[A430000S0] (GO) {NEXT}"));
    EXPECT_EQ(window->SerialBreakFailSafe()->mode(), Timer::Off);
    // A plain break row arms nothing.
    triggers::leaveTriggerBreak(*window, window->playQueue());
    breakOnAir(QStringLiteral("[T015]"));
    EXPECT_FALSE(triggers::addEventInsertBreakSerial::instance().inUse());
}

// A row digit past its list: the error is reported, nothing is sent, and the break still
// ends by its fail-safe; its end disarms the listener.
TEST_F(BreakTriggerRoadTest, ACodeWithARowPastItsListIsReportedAndTheBreakStillTimesOut) {
    ReportedErrors errors;
    breakOnAir(QStringLiteral("[A470000S5] (GO) {NEXT} (OK)"));
    const QStringList shown = errors.shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("(form1.nextsong)"))) << shown[0].toStdString();
    auto& listener = triggers::addEventInsertBreakSerial::instance();
    EXPECT_EQ(listener.bits()->currentIndex(), 3) << "the row past its list stays as it was";
    EXPECT_EQ(window->SerialBreakFailSafe()->mode(), Timer::Single);
    EXPECT_EQ(window->SerialBreakFailSafe()->Period(), 5000);
    // Its end reads the code again for the reply, which fails the same way: disarmed all the
    // same.
    triggers::leaveTriggerBreak(*window, window->playQueue());
    EXPECT_FALSE(listener.inUse());
    errors.shown();
}

TEST_F(BreakTriggerRoadTest, TheFailSafeWritesItsLine) {
    report1::instance().tbox()->clear();
    triggers::failSafeTimeout(*window);
    EXPECT_TRUE(report1::instance().text().contains(TR::TRSerialBreakFail_safeTimeout()));
}

TEST_F(BreakTriggerRoadTest, PortTriggerChecksReachTheListener) {
    auto& listener = triggers::addEventInsertBreakSerial::instance();
    listener.buffers().append(triggers::kSerialSender, "READY");
    EXPECT_TRUE(window->eventEngine().checkBuffer(QStringLiteral("READY")));
    EXPECT_FALSE(window->eventEngine().checkBuffer(QStringLiteral("READY")));
}

// The console's lines go to the program's diagnostic log window, sized for them.
TEST_F(BreakTriggerRoadTest, TheSerialConsoleWritesToTheDiagnosticLog) {
    auto& editor = triggers::addEventInsertBreakSerial::instance();
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor, 30000));
    QPushButton* test = editor.SendNow();
    const QPoint at = test->mapTo(&editor, test->rect().center());
    QTest::mouseClick(editor.windowHandle(), Qt::LeftButton, Qt::AltModifier, at);
    ASSERT_TRUE(encodedecode::serialConsoleMode());
    ASSERT_NE(debuglog::EditField1(), nullptr);
    EXPECT_TRUE(
        debuglog::EditField1()->toPlainText().contains(QStringLiteral("Serial Console Enabled")));
    EXPECT_EQ(debuglog::window()->size(), QSize(400, 500));
    QTest::mouseClick(editor.windowHandle(), Qt::LeftButton, Qt::AltModifier, at);
    EXPECT_FALSE(encodedecode::serialConsoleMode());
    EXPECT_TRUE(
        debuglog::EditField1()->toPlainText().contains(QStringLiteral("Serial Console Disabled")));
    editor.hide();
}

// The break trigger window as the editor, offscreen: Continue hands back the action text,
// Cancel nothing; the editor keeps the last setting; texts the code would cut are refused;
// a refused code changes no control; the serial console comes and goes with an Alt-click.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "TriggerTestFixture.h"
#include "core/RuntimeException.h"
#include "core/TR.h"
#include "core/encodedecode_state.h"
#include "support/WaitUntil.h"

using namespace triggertest;
using triggers::addEventInsertBreakSerial;

namespace {

// Runs `whileShown` once the modal editor is up, then returns what the editor handed back.
QString editWith(addEventInsertBreakSerial& w, const std::function<void()>& whileShown) {
    QTimer::singleShot(0, &w, [&] {
        waitUntil([&] { return w.isVisible(); });
        whileShown();
    });
    return w.dialog();
}

}  // namespace

class TriggerEditorTest : public TriggerWindowTest {};

TEST_F(TriggerEditorTest, ContinueHandsBackTheActionTextAndCancelNothing) {
    addEventInsertBreakSerial& w = make();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), TR::TRAddEvent_col_InsertBreak_SerialTrigger());
    const QString action = editWith(w, [&] {
        w.send()->setText(QStringLiteral("GO"));
        w.receive()->setText(QStringLiteral("NEXT"));
        w.timeout()->setText(QStringLiteral("300"));
        w.MicOn()->setChecked(true);
        w.ContinueButton()->click();
    });
    // No serial port here: the port code of an empty list is "A".
    EXPECT_EQ(action, "Insert Break Serial: [A430000S300Mic] (GO) {NEXT}");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(editWith(w, [&] { w.CancelButton()->click(); }), "");
}

// The timeout is the break's fail-safe: a letter would be written as no timeout at all, so
// the field takes whole seconds only, as they are typed.
TEST_F(TriggerEditorTest, TheSegueTimeoutTakesDigitsOnly) {
    addEventInsertBreakSerial& w = make();
    QString typed;
    const QString action = editWith(w, [&] {
        w.timeout()->clear();
        QTest::keyClicks(w.timeout(), QStringLiteral("ten 2x0 s"));
        typed = w.timeout()->text();
        w.ContinueButton()->click();
    });
    EXPECT_EQ(typed, "20");
    EXPECT_TRUE(action.contains(QStringLiteral("S20"))) << action.toStdString();
}

TEST_F(TriggerEditorTest, TheNextUseShowsTheLastSetting) {
    addEventInsertBreakSerial& w = make();
    editWith(w, [&] {
        w.baud()->setCurrentIndex(8);
        w.send()->setText(QStringLiteral("HELLO"));
        w.ContinueButton()->click();
    });
    QString shownSend;
    int shownBaud = -1;
    editWith(w, [&] {
        shownSend = w.send()->text();
        shownBaud = w.baud()->currentIndex();
        w.CancelButton()->click();
    });
    EXPECT_EQ(shownSend, "HELLO");
    EXPECT_EQ(shownBaud, 8);
}

TEST_F(TriggerEditorTest, TextsTheCodeWouldCutAreRefusedOnContinue) {
    addEventInsertBreakSerial& w = make();
    bool stillShown = false;
    const QString action = editWith(w, [&] {
        w.receive()->setText(QStringLiteral("NE}XT"));
        w.ContinueButton()->click();
        stillShown = w.isVisible();
        w.CancelButton()->click();
    });
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(action, "");
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].contains(QStringLiteral("%7D")));
}

TEST_F(TriggerEditorTest, ACodeSetsTheControlsItReads) {
    addEventInsertBreakSerial& w = make();
    ASSERT_TRUE(w.updateSettingsUsingEventCodes(QStringLiteral("[A920019S12D2.5Mic] (a) {b} (c)")));
    EXPECT_EQ(w.baud()->currentText(), "230400");
    EXPECT_EQ(w.bits()->currentText(), "7");
    EXPECT_EQ(w.stopbits()->currentText(), "1");
    EXPECT_EQ(w.LineEnd()->currentText(), "LF");
    EXPECT_EQ(w.HIDTriggerButton()->currentText(), "USB Trigger 10");
    EXPECT_EQ(w.timeout()->text(), "12");
    EXPECT_EQ(w.segueDelay()->text(), "2.5");
    EXPECT_TRUE(w.MicOn()->isChecked());
    EXPECT_EQ(w.sendOnReceive()->text(), "c");
    EXPECT_EQ(w.lineEnd(), QByteArray("\n"));

    // A bits digit naming no row: the baud before it is set, the rest stays, and the caller
    // gets the error.
    EXPECT_THROW(w.updateSettingsUsingEventCodes(QStringLiteral("[A470000S0] (x) {y}")),
                 OutOfBoundsException);
    EXPECT_EQ(w.baud()->currentText(), "9600");
    EXPECT_EQ(w.bits()->currentText(), "7");
    EXPECT_EQ(w.send()->text(), "a");
    EXPECT_TRUE(host.reports.isEmpty());

    // A code without its separators changes nothing, and the operator is told.
    EXPECT_FALSE(w.updateSettingsUsingEventCodes(QStringLiteral("[A000000S0] x {y}")));
    EXPECT_EQ(w.baud()->currentText(), "9600");
    ASSERT_EQ(host.reports.size(), 1);
    EXPECT_EQ(host.reports[0], "Invalid Serial Trigger setting: [A000000S0] x {y}");
}

TEST_F(TriggerEditorTest, AnAwaitedTextWhileTheEditorIsOpenIsShownNotSegued) {
    addEventInsertBreakSerial& w = make();
    editWith(w, [&] {
        w.buffers().append(triggers::kSerialSender, "*010\r");
        w.CheckBuffer({});
        w.CancelButton()->click();
    });
    EXPECT_EQ(host.segues, 0);
    EXPECT_EQ(host.messages, QStringList{TR::TRReceivedSegueCommandFromSerialDevice_()});
}

TEST_F(TriggerEditorTest, AnAltClickOnTestSwitchesTheSerialConsole) {
    addEventInsertBreakSerial& w = make();
    w.show();
    EXPECT_FALSE(w.debugUpdateSettings()->isVisible());
    host.option = true;
    w.SendNow()->click();
    EXPECT_TRUE(w.debugUpdateSettings()->isVisible());
    EXPECT_TRUE(w.debugSegue()->isVisible());
    // The console's code text drives the controls; "Add Break" inserts it as typed.
    w.debugUpdateSettings()->setPlainText(QStringLiteral("[A000000S0] (p) {q}"));
    EXPECT_EQ(w.baud()->currentText(), "300");
    w.debugAddBreak()->click();
    EXPECT_EQ(host.breaks, QStringList{"[A000000S0] (p) {q}"});
    w.SendNow()->click();
    EXPECT_FALSE(w.debugUpdateSettings()->isVisible());
    EXPECT_EQ(host.debug, (QStringList{"Serial Console Enabled", "Serial Console Disabled"}));
    w.hide();
}

// In serial console mode the window's opening and its closing with the program are noted.
TEST_F(TriggerEditorTest, TheSerialConsoleNotesTheWindowsOpeningAndClosing) {
    encodedecode::setSerialConsoleMode(true);
    make();
    EXPECT_EQ(host.debug, QStringList{"Serial window opened"});
    window.reset();
    EXPECT_EQ(host.debug, (QStringList{"Serial window opened", "Serial window closed"}));
    encodedecode::setSerialConsoleMode(false);
    make();
    window.reset();
    EXPECT_EQ(host.debug.size(), 2) << "outside the console nothing is noted";
}

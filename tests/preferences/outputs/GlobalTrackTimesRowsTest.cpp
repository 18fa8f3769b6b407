// The global track times on the Playback page with a recording main window: the time
// texts, the check boxes and the warning, what is stored when, and the start-up restore.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "OutputsTestHost.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "preferences/outputs/GlobalTrackTimesRows.h"

namespace {

// The two time setters keep only the latest state and text. Limits are collected in a list, so an
// extra or a missing application shows up as well as a wrong value.
class RecordingWindow final : public GlobalTrackTimesHost {
  public:
    void setEndTime(bool on, const QString& text) override {
        endOn = on;
        endText = text;
    }
    void setStartTime(bool on, const QString& text) override {
        startOn = on;
        startText = text;
    }
    void applyLimit(bool on, double seconds) override {
        // A whole number of seconds prints without decimals, so 150.0 is recorded as "on 150".
        applied << QStringLiteral("%1 %2").arg(on ? "on" : "off").arg(seconds);
    }
    bool endOn = false, startOn = false;
    QString endText, startText;
    QStringList applied;
};

QString setting(SettingsIds::Id id) { return encodedecode::resRead(id); }
void put(SettingsIds::Id id, const QString& v) { encodedecode::resWrite(v, id, {}, true); }

class GlobalTrackTimesRowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The rows are already built when this runs, and they read the settings again only when a
        // test calls restore(). Until then they show their first texts, 02:30 and 00:50.
        for (SettingsIds::Id id : {SettingsIds::TrackLengthLimitOn, SettingsIds::TrackLengthLimit,
                                   SettingsIds::GlobalCueinOn, SettingsIds::GlobalCueinTime})
            put(id, QString());
    }
    OutputsSettingsStore settings;
    RecordingWindow window;
    GlobalTrackTimesRows rows{window};
};

TEST(GlobalTrackTimesText, MinutesFromTheFirstTwoCharactersSecondsFromTheLastTwo) {
    // Each half is read up to its first character that is no digit: "1x:3y" gives 1 * 60 + 3 = 63.
    // Seconds above 59 are not capped, so "01:75" is 60 + 75 = 135.
    const std::pair<const char*, double> cases[] = {{"02:30", 150}, {"00:50", 50}, {"01:75", 135},
                                                    {"ab:cd", 0},   {"1x:3y", 63}, {"", 0}};
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(GlobalTrackTimesRows::seconds(QString::fromLatin1(text)), seconds) << text;
}

TEST_F(GlobalTrackTimesRowsTest, TheBoxesSwitchTheTimesAndTheWarningShowsWhileEitherIsOn) {
    EXPECT_FALSE(rows.endField()->isEnabled());
    rows.endBox()->setChecked(true);
    EXPECT_TRUE(rows.endField()->isEnabled());
    EXPECT_FALSE(rows.warning()->isHidden());
    EXPECT_EQ(setting(SettingsIds::TrackLengthLimitOn), QStringLiteral("1"));
    EXPECT_TRUE(window.endOn);
    EXPECT_EQ(window.endText, QStringLiteral("02:30"));
    // 02:30 is 2 * 60 + 30 = 150 seconds. Ticking applies the limit at once, without Return.
    EXPECT_EQ(window.applied, QStringList{"on 150"});

    rows.startBox()->setChecked(true);
    EXPECT_TRUE(window.startOn);
    EXPECT_EQ(rows.startSeconds(), 50);
    rows.endBox()->setChecked(false);
    EXPECT_FALSE(rows.warning()->isHidden());  // the start time is still on
    // Ticking the start box added nothing here: only the end time goes through applyLimit().
    // Switching off still passes the seconds along, with the flag false.
    EXPECT_EQ(window.applied, (QStringList{"on 150", "off 150"}));
    EXPECT_EQ(setting(SettingsIds::TrackLengthLimitOn), QStringLiteral("0"));
    rows.startBox()->setChecked(false);
    EXPECT_TRUE(rows.warning()->isHidden());
    EXPECT_EQ(setting(SettingsIds::GlobalCueinOn), QStringLiteral("0"));
}

TEST_F(GlobalTrackTimesRowsTest, ReturnAppliesTheTextAndLeavingTheFieldStoresIt) {
    rows.endBox()->setChecked(true);
    // Ticking the box has just applied 150, so the list is emptied to see what the typing and
    // Return do by themselves.
    window.applied.clear();
    QLineEdit* field = rows.endField();
    field->setFocus();
    // Typing begins at the front, so the four digits fill both sides of the colon.
    field->setCursorPosition(0);
    QTest::keyClicks(field, QStringLiteral("0345"));
    EXPECT_EQ(field->text(), QStringLiteral("03:45"));
    // The typed text counts before Return: 3 * 60 + 45 = 225.
    EXPECT_EQ(rows.endSeconds(), 225);
    QTest::keyClick(field, Qt::Key_Return);
    // A single entry shows that the four keystrokes applied nothing on the way, not even the
    // half-typed times.
    EXPECT_EQ(window.applied, QStringList{"on 225"});
    EXPECT_TRUE(setting(SettingsIds::TrackLengthLimit).isEmpty());
    // The focus moves on (sent as the window would: offscreen windows are never active).
    QFocusEvent out(QEvent::FocusOut);
    // sendEvent() delivers the event before it returns, so the setting can be read on the next
    // line.
    QApplication::sendEvent(field, &out);
    EXPECT_EQ(setting(SettingsIds::TrackLengthLimit), QStringLiteral("03:45"));
}

// An emptied time is no time: the one in force stays applied, and leaving the field puts it
// back and stores it, where reading ":" as 00:00 would cut every track at its start.
TEST_F(GlobalTrackTimesRowsTest, AnEmptiedTimeKeepsTheTimeInForce) {
    rows.endBox()->setChecked(true);
    window.applied.clear();
    QLineEdit* field = rows.endField();
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    // The checks below mean something only if the field really was emptied, hence the assertion
    // that ends the test.
    ASSERT_EQ(field->text(), QStringLiteral(":"));
    EXPECT_EQ(rows.endSeconds(), 150);
    EXPECT_EQ(window.endText, QStringLiteral("02:30"));
    QTest::keyClick(field, Qt::Key_Return);
    // Return on an emptied field applies nothing, not even the old time again. That happens only
    // on leaving the field, which applies 150 once.
    EXPECT_TRUE(window.applied.isEmpty()) << window.applied.join(u'|').toStdString();
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(field, &out);
    EXPECT_EQ(field->text(), QStringLiteral("02:30"));
    EXPECT_EQ(setting(SettingsIds::TrackLengthLimit), QStringLiteral("02:30"));
    EXPECT_EQ(window.applied, QStringList{"on 150"});
}

TEST_F(GlobalTrackTimesRowsTest, StartUpTicksOnlyAStoredOneAndKeepsTheFirstTextsWhenNoneIsStored) {
    put(SettingsIds::TrackLengthLimitOn, QStringLiteral("1"));
    put(SettingsIds::GlobalCueinOn, QStringLiteral("yes"));
    put(SettingsIds::GlobalCueinTime, QStringLiteral("01:05"));
    // Has to follow the puts, since this is the call that reads them.
    rows.restore();
    EXPECT_TRUE(rows.endBox()->isChecked());
    EXPECT_EQ(rows.endField()->text(), QStringLiteral("02:30"));
    EXPECT_EQ(window.applied, QStringList{"on 150"});
    EXPECT_FALSE(rows.startBox()->isChecked());
    EXPECT_FALSE(window.startOn);
    // A stored time is taken over and passed to the window even though its box stays off. "yes"
    // does not tick the box, but 01:05 still gives 65 seconds.
    EXPECT_EQ(window.startText, QStringLiteral("01:05"));
    EXPECT_EQ(rows.startSeconds(), 65);
}

}  // namespace

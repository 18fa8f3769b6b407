// Giving pads hot keys with the Set Key sheet: a new key, the same key, a key taken from
// another track after asking, None, a sheet that could not be shown; the Enable Hot Keys
// setting; and the sheet's own answers to the keys pressed in it.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "SoundEffectsFixture.h"
#include "core/SettingsIds.h"
#include "media/pads/setKey.h"

namespace {

using PadHotKeys = SoundEffectsTest;

TEST_F(PadHotKeys, AKeyIsStoredUpperCaseAndReplacesThePadsOldKey) {
    choose(0);
    select(horn);
    keyAnswers = {"a"};
    pads->setkeybutt_MouseUp();
    EXPECT_EQ(host.keys, (QList<QPair<QString, Index>>{{"A", horn}}));
    EXPECT_EQ(pads->ListBox1()->Cell(pads->listRecords.value(horn), 1), QStringLiteral("A"));
    EXPECT_TRUE(db.libraryChanged());
    keyAnswers = {"b"};
    pads->setkeybutt_MouseUp();
    EXPECT_EQ(host.keys, (QList<QPair<QString, Index>>{{"B", horn}}));  // "A" plays nothing now
    db.libraryChanged(false);
    keyAnswers = {"B"};  // the key it has: nothing changes
    pads->setkeybutt_MouseUp();
    EXPECT_FALSE(db.libraryChanged());
    EXPECT_TRUE(alerts.messages.isEmpty());
}

TEST_F(PadHotKeys, TakingAnotherTracksKeyAsksFirst) {
    host.keys = {{"A", bell}, {"D", drum}};
    choose(1);
    choose(0);
    select(horn);
    alerts.answers = {1};  // Cancel
    keyAnswers = {"a"};
    pads->setkeybutt_MouseUp();
    ASSERT_EQ(alerts.messages.size(), 1);
    EXPECT_TRUE(alerts.messages[0].contains(QStringLiteral("“A”")));
    EXPECT_TRUE(alerts.messages[0].contains(QStringLiteral("“Bell”")));
    EXPECT_EQ(host.keys.value(0), (QPair<QString, Index>{"A", bell}));
    alerts.answers = {2};  // Replace
    keyAnswers = {"a"};
    pads->setkeybutt_MouseUp();
    EXPECT_EQ(host.keys, (QList<QPair<QString, Index>>{{"D", drum}, {"A", horn}}));
    EXPECT_EQ(pads->ListBox1()->Cell(pads->listRecords.value(bell), 1), QString());
    EXPECT_EQ(pads->ListBox1()->Cell(pads->listRecords.value(horn), 1), QStringLiteral("A"));
    // A key of a track outside the list is taken the same way.
    keyAnswers = {"d"};
    pads->setkeybutt_MouseUp();
    EXPECT_EQ(host.keys, (QList<QPair<QString, Index>>{{"D", horn}}));
}

TEST_F(PadHotKeys, NoneClearsAndAFailedSheetChangesNothing) {
    host.keys = {{"A", horn}};
    choose(1);
    choose(0);
    select(horn);
    keyAnswers = {""};  // the sheet could not be shown
    pads->setkeybutt_MouseUp();
    EXPECT_EQ(host.keys.size(), 1);
    keyAnswers = {"cancel"};
    pads->setkeybutt_MouseUp();
    EXPECT_EQ(host.keys.size(), 1);
    keyAnswers = {"none"};
    pads->setkeybutt_MouseUp();
    EXPECT_TRUE(host.keys.isEmpty());
    EXPECT_EQ(pads->ListBox1()->Cell(pads->listRecords.value(horn), 1), QString());
    EXPECT_TRUE(db.libraryChanged());
}

TEST_F(PadHotKeys, EnableHotKeysIsStoredAtOnce) {
    EXPECT_FALSE(pads->hotKeysEnabled()->isChecked());  // a fresh installation
    pads->hotKeysEnabled()->setChecked(true);
    pads->hotKeysEnabled_Action();
    EXPECT_EQ(encodedecode::resRead(SettingsIds::HotKeysEnabled), QStringLiteral("1"));
    SoundEffects again(host, player, db);
    EXPECT_TRUE(again.hotKeysEnabled()->isChecked());
}

TEST(SetKeySheet, AnswersForTheKeysPressed) {
    struct Case {
        int key;
        const char* text;
        Qt::KeyboardModifiers mods;
        const char* answer;
    };
    const Case cases[] = {
        {Qt::Key_A, "a", Qt::NoModifier, "a"},
        {Qt::Key_Period, ".", Qt::NoModifier, "."},
        {Qt::Key_Period, ".", Qt::ControlModifier, "cancel"},
        {Qt::Key_Escape, "\x1b", Qt::NoModifier, "cancel"},
        {Qt::Key_QuoteLeft, "`", Qt::NoModifier, ""},  // the modifier key: the sheet stays
        {Qt::Key_AsciiTilde, "~", Qt::ShiftModifier, ""},
        // A key without a text answers the character a Mac keyboard gives it.
        {Qt::Key_F5, "", Qt::NoModifier, "\xef\x9c\x88"},
        {Qt::Key_Up, "", Qt::NoModifier, "\x1e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(setKey::answerFor(c.key, QString::fromLatin1(c.text), c.mods),
                  QString::fromUtf8(c.answer));
    }
}

// The sheet as it is shown, in the platform's default look (white, black text, the key field
// in its border): F5, pressed in its key field, is its answer.
TEST(SetKeySheet, TakesAFunctionKeyPressedInIt) {
    QWidget parent;
    parent.show();
    QTimer press;
    QColor background, label;
    QRect border;
    QObject::connect(&press, &QTimer::timeout, [&] {
        QWidget* sheet = QApplication::activeModalWidget();
        if (!sheet) return;
        press.stop();
        background = sheet->palette().color(QPalette::Window);
        if (auto* l = sheet->findChild<QLabel*>(QStringLiteral("StaticText1")))
            label = l->palette().color(QPalette::WindowText);
        if (auto* b = sheet->findChild<QWidget*>(QStringLiteral("inputBorder")))
            border = b->geometry();
        QWidget* field = sheet->focusWidget() ? sheet->focusWidget() : sheet;
        QTest::keyClick(field, Qt::Key_F5);
    });
    press.start(10);
    EXPECT_EQ(setKey::dialog(&parent), QString(QChar(char16_t(0xF708))));
    EXPECT_EQ(background, QColor(Qt::white));
    EXPECT_EQ(label, QColor(Qt::black));
    EXPECT_EQ(border, QRect(84, 45, 32, 24));
}

}  // namespace

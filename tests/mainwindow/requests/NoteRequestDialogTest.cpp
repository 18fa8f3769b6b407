// The note and request dialog offscreen: its track line, the note it starts with, the keys
// that confirm, cancel or type, the text size steps and their bounds, and the wheel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "app/menus/AppMenuHandlers.h"
#include "app/menus/Menu.h"
#include "core/encodedecode_state.h"
#include "mainwindow/requests/NoteRequestDialog.h"
#include "support/ThemedButtons.h"

namespace {

// Drives the dialog with synthetic keys, clicks and wheel events and reads back its result,
// visibility, note text, geometry and font. The dialog is shown without a modal loop, so a test
// sends its events and then looks at result() directly. The text size lives outside the dialog, in
// an int that the constructor takes and the dialog changes; the bench therefore declares textSize
// before dialog, as members are initialised in that order. A test that needs a shown window builds
// a bench, while the others use a bare dialog.
struct NoteDialogBench {
    int textSize = 13;
    NoteRequestDialog dialog{textSize};
    NoteDialogBench() {
        // With false the dialog starts on an empty note, so what a test types is the whole of what
        // result() can return.
        dialog.fill(QStringLiteral("Song / Artist"), false, QString());
        dialog.show();
        dialog.activateWindow();
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return from the
        // function and cannot be used in a constructor. Being exposed is not the same as being
        // active: tests that rely on the active window wait for that themselves.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog, 30000));
    }
    void type(const QString& text) { QTest::keyClicks(dialog.note(), text); }
};

TEST(NoteRequestDialog, TrackLine) {
    // With false the third argument comes back unchanged and the second plays no part.
    EXPECT_EQ(NoteRequestDialog::trackLine(false, QStringLiteral("Rock & Roll"),
                                           QStringLiteral("Rock & Roll / Band")),
              QStringLiteral("Rock & Roll / Band"));
    // With true the second argument goes into the sentence between curly quotes, and the empty
    // third one leaves no trace.
    EXPECT_EQ(NoteRequestDialog::trackLine(true, QStringLiteral("Rock & Roll"), QString()),
              QStringLiteral("The track \u201cRock & Roll\u201d is already noted as a request."));
    // Shown as typed: one ampersand, no markup.
    int size = 13;
    NoteRequestDialog dialog(size);
    dialog.fill(QStringLiteral("<b>Rock & Roll</b>"), false, QString());
    EXPECT_EQ(dialog.StaticText1()->text(), QStringLiteral("<b>Rock & Roll</b>"));
    // text() returns the markup as it was set whatever the format, so the format needs a check of
    // its own: under QLabel's default, AutoText, the tags would be taken as rich text and vanish
    // from view.
    EXPECT_EQ(dialog.StaticText1()->textFormat(), Qt::PlainText);
}

TEST(NoteRequestDialog, StartingNote) {
    int size = 13;
    NoteRequestDialog dialog(size);
    // The flag decides, not the text: a note handed over with false is not put into the field.
    dialog.fill(QStringLiteral("line"), false, QStringLiteral("kept elsewhere"));
    EXPECT_TRUE(dialog.note()->toPlainText().isEmpty());

    dialog.fill(QStringLiteral("line"), true, QStringLiteral("For Anna"));
    EXPECT_EQ(dialog.note()->toPlainText(), QStringLiteral("For Anna"));
    // "For Anna" has 8 characters, so position 8 is the end of the text and typing carries on from
    // there.
    EXPECT_EQ(dialog.note()->textCursor().position(), 8);
    EXPECT_EQ(dialog.note()->verticalScrollBar()->value(), 0);
}

// The application's menus in a bar of the dialog's own, the designed content below it.
TEST(NoteRequestDialog, Layout) {
    NoteDialogBench b;
    const QMenuBar* bar = b.dialog.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // A bar made without a parent belongs to the caller, hence the unique_ptr. The comparison
    // below is by QAction pointer and order, so both bars must share the very same actions, not
    // look-alikes.
    const std::unique_ptr<QMenuBar> application(Menu::instance().newBar(nullptr));
    EXPECT_EQ(bar->actions(), application->actions()) << "the same six menus";
    // The bar's height depends on style and font, so the positions below are given relative to it.
    const int top = bar->height();
    // Stops here on a bar of no height, as the offsets below would then prove nothing about the
    // content making room for it.
    ASSERT_GT(top, 0);
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 350, top));
    EXPECT_EQ(b.dialog.size(), QSize(350, 200 + top));
    EXPECT_EQ(b.dialog.minimumSize(), QSize(350, 200 + top));
    EXPECT_EQ(b.dialog.note()->geometry(), QRect(20, 90 + top, 310, 55));
    // One pixel larger than the note on each side: 20 - 1 = 19 and 90 - 1 = 89 for the corner, 310
    // + 2 = 312 and 55 + 2 = 57 for the size.
    EXPECT_EQ(b.dialog.noteBorder()->geometry(), QRect(19, 89 + top, 312, 57));
    EXPECT_EQ(b.dialog.OK()->geometry(), QRect(253, 159 + top, 84, 29));
    EXPECT_EQ(b.dialog.Cancel()->geometry(), QRect(162, 159 + top, 84, 29));
    EXPECT_EQ(b.dialog.OK()->Caption(), QStringLiteral("Note"));
    EXPECT_EQ(b.dialog.windowTitle(), QStringLiteral("Note Request"));
    // The window grows by 150 by 100. The note takes all of it (310 + 150 = 460, 55 + 100 = 155),
    // while the button keeps its size and moves with the corner (253 + 150 = 403, 159 + 100 =
    // 259).
    b.dialog.resize(500, 300 + top);
    EXPECT_EQ(b.dialog.note()->geometry(), QRect(20, 90 + top, 460, 155));
    EXPECT_EQ(b.dialog.OK()->geometry(), QRect(403, 259 + top, 84, 29));
}

TEST(NoteRequestDialog, KeysConfirmCancelOrType) {
    struct KeyCase {
        const char* name;
        QString typed;
        Qt::Key key;
        // On macOS Qt reports the Command key as ControlModifier and the Control key as
        // MetaModifier.
        Qt::KeyboardModifiers modifiers;
        // nullopt stands for no note, whether cancelled or not yet answered; an empty string is a
        // confirmed note. stillOpen tells the two nullopt cases apart.
        std::optional<QString> result;
        bool stillOpen;
    } cases[] = {
        {"Return confirms", "For Anna", Qt::Key_Return, Qt::NoModifier, QString("For Anna"), false},
        {"Shift-Return confirms", "x", Qt::Key_Return, Qt::ShiftModifier, QString("x"), false},
        {"Enter confirms", "x", Qt::Key_Enter, Qt::KeypadModifier, QString("x"), false},
        {"an empty note is a note", "", Qt::Key_Return, Qt::NoModifier, QString(""), false},
        {"*cancel typed is a note", "*cancel", Qt::Key_Return, Qt::NoModifier, QString("*cancel"),
         false},
        {"Escape cancels", "typed", Qt::Key_Escape, Qt::NoModifier, std::nullopt, false},
        {"Command-period cancels", "typed", Qt::Key_Period, Qt::ControlModifier, std::nullopt,
         false},
        {"a period is typed", "a", Qt::Key_Period, Qt::NoModifier, std::nullopt, true},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        NoteDialogBench b;
        b.type(c.typed);
        QTest::keyClick(b.dialog.note(), c.key, c.modifiers);
        EXPECT_EQ(b.dialog.result(), c.result);
        EXPECT_EQ(b.dialog.isVisible(), c.stillOpen);
        if (c.stillOpen) {
            // The "a" typed first plus the period from the key under test.
            EXPECT_EQ(b.dialog.note()->toPlainText(), QStringLiteral("a."));
        }
    }
}

TEST(NoteRequestDialog, ButtonsConfirmAndCancel) {
    NoteDialogBench confirmed;
    EXPECT_EQ(ThemedButtons::plainButtons(confirmed.dialog), QStringList());
    EXPECT_FALSE(confirmed.dialog.OK()->showsDrawn());
    EXPECT_TRUE(confirmed.dialog.OK()->Default());
    confirmed.type(QStringLiteral("hello"));
    ThemedButtons::click(confirmed.dialog.OK());
    EXPECT_EQ(confirmed.dialog.result(), std::optional<QString>(QStringLiteral("hello")));

    NoteDialogBench cancelled;
    cancelled.type(QStringLiteral("hello"));
    ThemedButtons::click(cancelled.dialog.Cancel());
    // The typed text is dropped: Cancel gives nullopt, not "hello".
    EXPECT_EQ(cancelled.dialog.result(), std::nullopt);
    EXPECT_FALSE(cancelled.dialog.isVisible());
}

// Control (Meta) with "=" or "-" steps the size and the key is still typed; Command (Ctrl)
// with "+" or "-" is the menus' Volume Up or Down, which the dialog takes for the size.
TEST(NoteRequestDialog, TextSizeSteps) {
    ApplicationAddMenuHandlers(Menu::instance());  // the application's menus, as it starts
    // The rows at 35 and 10 start on the upper and lower bound, where a further step leaves the
    // size as it is.
    struct SizeCase {
        int start;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int expected;
        const char* typed;
    } cases[] = {
        {13, Qt::Key_Equal, Qt::MetaModifier, 14, "="},
        {13, Qt::Key_Minus, Qt::MetaModifier, 12, "-"},
        {35, Qt::Key_Equal, Qt::MetaModifier, 35, "="},
        {10, Qt::Key_Minus, Qt::MetaModifier, 10, "-"},
        {13, Qt::Key_Plus, Qt::ControlModifier, 14, ""},
        {13, Qt::Key_Minus, Qt::ControlModifier, 12, ""},
        {35, Qt::Key_Plus, Qt::ControlModifier, 35, ""},
        {10, Qt::Key_Minus, Qt::ControlModifier, 10, ""},
    };
    for (const SizeCase& c : cases) {
        NoteDialogBench b;
        b.textSize = c.start;
        // The dialog was built with 13, so a step of zero makes it take up the new start value
        // without moving it.
        b.dialog.stepTextSize(0);
        // Shortcuts are matched against the active window, so the Command rows need the dialog to
        // be active before the key is sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&b.dialog, 30000));
        QTest::keyClick(b.dialog.note(), c.key, c.modifiers);
        EXPECT_EQ(b.textSize, c.expected) << c.start << " " << c.key;
        EXPECT_EQ(b.dialog.note()->font().pointSize(), c.expected);
        EXPECT_EQ(b.dialog.note()->toPlainText(), QString::fromLatin1(c.typed));
        EXPECT_TRUE(b.dialog.isVisible());
    }
}

// The keyboard's state counts, not the key pressed: with Control and "=" held, every other
// key typed in the note steps the size too.
TEST(NoteRequestDialog, ControlAndEqualsHeldStepTheSizeAtEveryKey) {
    NoteDialogBench b;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b.dialog, 30000));
    // keyPress leaves "=" down, unlike keyClick. The size goes from 13 to 14 here, to 15 at A and
    // to 16 at B.
    QTest::keyPress(b.dialog.note(), Qt::Key_Equal, Qt::MetaModifier);
    QTest::keyClick(b.dialog.note(), Qt::Key_A, Qt::MetaModifier);
    QTest::keyClick(b.dialog.note(), Qt::Key_B, Qt::MetaModifier);
    QTest::keyRelease(b.dialog.note(), Qt::Key_Equal, Qt::MetaModifier);
    QTest::keyRelease(b.dialog.note(), Qt::Key_Meta, Qt::NoModifier);
    EXPECT_EQ(b.textSize, 16);
    QTest::keyClick(b.dialog.note(), Qt::Key_C);
    EXPECT_EQ(b.textSize, 16) << "the keys are up again";
}

// The system's colours (the program runs as a system from 10.14 on): labels in the label
// colour, the note on the control background.
TEST(NoteRequestDialog, SystemColours) {
    const double version = encodedecode::macOSVersion();
    encodedecode::setmacOSVersion(encodedecode::kSystemVersion);
    // The version is shared by the whole process, so it is put back as soon as the bench stands.
    // The dialog must therefore settle its colours while it is built, filled and shown.
    NoteDialogBench b;
    encodedecode::setmacOSVersion(version);
    const QPalette system = QApplication::palette(&b.dialog);
    EXPECT_TRUE(b.dialog.StaticText1()->darkMode);
    EXPECT_EQ(b.dialog.StaticText1()->TextColor(), system.color(QPalette::WindowText));
    EXPECT_EQ(b.dialog.StaticText2()->TextColor(), system.color(QPalette::WindowText));
    EXPECT_EQ(b.dialog.note()->palette().color(QPalette::Base), system.color(QPalette::Base));
    // The note's text uses the label colour, WindowText, and not the palette's Text role.
    EXPECT_EQ(b.dialog.note()->palette().color(QPalette::Text), system.color(QPalette::WindowText));
    EXPECT_EQ(b.dialog.noteBorder()->palette().color(QPalette::Window),
              system.color(QPalette::Base));
}

TEST(NoteRequestDialog, SizeOutlivesTheDialog) {
    int size = 13;
    {
        // The first dialog is gone before the second is built, so only the int can carry the two
        // steps over: 13 + 2 = 15.
        NoteRequestDialog first(size);
        first.volumeUp();
        first.volumeUp();
    }
    NoteRequestDialog second(size);
    EXPECT_EQ(size, 15);
    EXPECT_EQ(second.note()->font().pointSize(), 15);
}

TEST(NoteRequestDialog, WheelMovesByLinesAndIsAlwaysTaken) {
    NoteDialogBench b;
    // Forty lines are far more than the field can show, so there is room to scroll.
    QStringList lines;
    for (int i = 1; i <= 40; ++i) lines << QString::number(i);
    b.dialog.fill(QStringLiteral("line"), true, lines.join(QLatin1Char('\n')));
    QScrollBar* bar = b.dialog.note()->verticalScrollBar();
    bar->setValue(0);
    auto wheel = [&](int angle) {
        const QPointF at(10, 10);
        // The pixel delta is left null, so only the angle counts. 120 is one notch of a common
        // wheel, and a negative angle scrolls down.
        QWheelEvent event(at, b.dialog.note()->viewport()->mapToGlobal(at), QPoint(),
                          QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        return QApplication::sendEvent(b.dialog.note()->viewport(), &event);
    };
    EXPECT_TRUE(wheel(-120));
    // A QPlainTextEdit's vertical bar counts lines, not pixels, so one notch moves it by exactly
    // the system's lines per notch.
    EXPECT_EQ(bar->value(), QApplication::wheelScrollLines());
    EXPECT_TRUE(wheel(120));
    EXPECT_EQ(bar->value(), 0);
    // sendEvent must still return true though nothing moves.
    EXPECT_TRUE(wheel(120));  // above the first line: stays there
    EXPECT_EQ(bar->value(), 0);
}

}  // namespace

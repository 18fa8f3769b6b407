// The request note pop-up: one note, two with the newest on top, the third dropping the
// oldest; the two OK buttons; the keys that hide it and step the text size within its
// bounds; notes shown exactly as typed; a closed window replaced by a fresh one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include "controls/ZuPushButton.h"
#include "mainwindow/requests/DisplayNote.h"
#include "support/ThemedButtons.h"

namespace {

struct NoteWindow : ::testing::Test {
    int size = 13;
    void TearDown() override {
        if (DisplayNote* w = DisplayNote::existing()) w->close();
    }
    DisplayNote& show(std::int64_t record, const char* note) {
        DisplayNote& w = DisplayNote::instance();
        w.showNote(record, QStringLiteral("Track %1").arg(record), QString::fromUtf8(note), size);
        return w;
    }
    // A key pressed and released, as the keyboard sends it.
    static void key(DisplayNote& w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(&w, static_cast<Qt::Key>(k), mods);
    }
};

TEST_F(NoteWindow, NewestNoteOnTopAndTheOKButtons) {
    DisplayNote& w = show(101, "first");
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.splitView());
    EXPECT_EQ(w.height(), DisplayNote::kSingleHeight);

    show(102, "second");
    EXPECT_TRUE(w.splitView());
    EXPECT_EQ(w.height(), DisplayNote::kSplitHeight);
    EXPECT_EQ(w.upperNote(), QStringLiteral("second"));
    EXPECT_EQ(w.lowerNote(), QStringLiteral("first"));
    show(102, "changed");  // cued again while on top: nothing changes
    EXPECT_EQ(w.upperNote(), QStringLiteral("second"));
    show(103, "third");
    EXPECT_EQ(w.upperTrack(), QStringLiteral("Track 103"));
    EXPECT_EQ(w.lowerNote(), QStringLiteral("second"));

    ThemedButtons::click(w.okButton());  // the lower note moves up
    EXPECT_FALSE(w.splitView());
    EXPECT_EQ(w.upperNote(), QStringLiteral("second"));
    EXPECT_TRUE(w.isVisible());
    ThemedButtons::click(w.okButton());
    EXPECT_FALSE(w.isVisible());

    show(104, "a");
    show(105, "b");
    ThemedButtons::click(w.ok2Button());  // the lower note goes, the window stays
    EXPECT_FALSE(w.splitView());
    EXPECT_TRUE(w.lowerNote().isEmpty());
    EXPECT_EQ(w.upperNote(), QStringLiteral("b"));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(NoteWindow, KeysHideAndStepTheSizeWithinItsBounds) {
    for (int k : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Escape)}) {
        DisplayNote& w = show(200 + k % 50, "x");
        key(w, k);
        EXPECT_FALSE(w.isVisible()) << k;
    }
    DisplayNote& w = show(300, "x");
    key(w, Qt::Key_Period, Qt::ControlModifier);
    EXPECT_FALSE(w.isVisible());

    size = 34;
    show(301, "x");
    key(w, Qt::Key_Equal, Qt::MetaModifier);
    key(w, Qt::Key_Equal, Qt::MetaModifier);
    EXPECT_EQ(size, 35);
    size = 11;
    key(w, Qt::Key_Minus, Qt::MetaModifier);
    key(w, Qt::Key_Minus, Qt::MetaModifier);
    EXPECT_EQ(size, 10);
    EXPECT_TRUE(w.isVisible()) << "the size keys do not hide it";

    // The keyboard's state counts: with Control and "=" held, any key steps the size.
    size = 13;
    QTest::keyPress(&w, Qt::Key_Equal, Qt::MetaModifier);
    key(w, Qt::Key_A, Qt::MetaModifier);
    QTest::keyRelease(&w, Qt::Key_Equal, Qt::MetaModifier);
    QTest::keyRelease(&w, Qt::Key_Meta, Qt::NoModifier);
    EXPECT_EQ(size, 15);
}

TEST_F(NoteWindow, NotesShowAsTypedAndAClosedWindowStartsAfresh) {
    DisplayNote& w = show(400, "Rock & <b>Roll</b>");
    EXPECT_EQ(w.upperNote(), QStringLiteral("Rock & <b>Roll</b>"));
    show(401, "b");
    ASSERT_TRUE(w.splitView());
    w.close();
    EXPECT_EQ(DisplayNote::existing(), nullptr);
    DisplayNote& fresh = show(402, "c");
    EXPECT_FALSE(fresh.splitView());
    EXPECT_EQ(fresh.upperNote(), QStringLiteral("c"));
}

// The track lines in the small system font, bold, the notes in the system font; the OK
// buttons are the program's push buttons, bold, their captions B2B7C2 pressed or not.
TEST_F(NoteWindow, TrackLinesInTheSmallFontAndThemedOKButtons) {
    DisplayNote& w = show(600, "x");
    const QList<QLabel*> labels = w.findChildren<QLabel*>();
    const auto byText = [&](const QString& text) -> QLabel* {
        for (QLabel* label : labels)
            if (label->text() == text) return label;
        return nullptr;
    };
    QLabel* track = byText(QStringLiteral("Track 600"));
    QLabel* note = byText(QStringLiteral("x"));
    ASSERT_TRUE(track && note);
    EXPECT_TRUE(track->font().bold());
    EXPECT_LT(track->font().pointSizeF(), QApplication::font().pointSizeF());
    EXPECT_FALSE(note->font().bold());
    EXPECT_TRUE(ThemedButtons::plainButtons(w).isEmpty())
        << ThemedButtons::plainButtons(w).join(u',').toStdString();
    for (ZuPushButton* ok : {w.okButton(), w.ok2Button()}) {
        EXPECT_EQ(ok->Caption(), QStringLiteral("OK"));
        EXPECT_TRUE(ok->Bold());
        EXPECT_EQ(ok->TextColor(), SkinColor::Color(0xB2B7C2));
        EXPECT_EQ(ok->TextColorOn(), SkinColor::Color(0xB2B7C2));
        EXPECT_EQ(ok->focusPolicy(), Qt::NoFocus);
    }
}

// A floating window with close and zoom buttons and no minimise button; the note's tip names
// the key that steps the size here.
TEST_F(NoteWindow, TheTitleBarButtonsAndTheSizeKeysTip) {
    DisplayNote& w = show(500, "x");
    const Qt::WindowFlags flags = w.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QStringList tips;
    for (const QLabel* label : w.findChildren<QLabel*>())
        if (!label->toolTip().isEmpty()) tips << label->toolTip();
    EXPECT_EQ(tips, QStringList{"Use Meta and -/= keys to change the text size."});
}

}  // namespace

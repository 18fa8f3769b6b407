// The keyboard shortcuts window: the keys as this platform types them, the mixer columns
// facing line by line, the system's colours, and the keys and click that close it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/TR.h"
#include "support/ThemedButtons.h"
#include "support/WaitUntil.h"
#include "tools/WindowEffects.h"
#include "tools/help1.h"

namespace {

// A closed window goes at the next turn of the event loop.
bool gone(const QPointer<help1>& window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window.isNull();
}

}  // namespace

TEST(ShortcutsWindow, ListsTheKeysAsThisPlatformTypesThem) {
    const struct {
        const char* macKeys;
        const char* shown;
    } cases[] = {
        {"⌘-Spacebar or ⌘-/ Segues", "Ctrl+Spacebar or Ctrl+/ Segues"},
        {"Control-Option-Right inserts", "Super+Alt+Right inserts"},
        {"Option-Up/Down Arrows", "Alt+Up/Down Arrows"},
        {"Control Mod.", "Super Mod."},
        {"Option->", "Alt+>"},
        {"Up Arrow", "Up Arrow"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(help1::platformKeys(QString::fromUtf8(c.macKeys)), QString::fromUtf8(c.shown));

    help1 window;
    EXPECT_FALSE(window.StaticText5()->text().contains(QStringLiteral("⌘")));
    EXPECT_FALSE(window.StaticText5()->text().contains(QStringLiteral("Option")));
    EXPECT_EQ(window.StaticText5()->text().split(u'\n').size(), 20);
    EXPECT_EQ(window.StaticText8()->text().split(u'\n').size(), 31);
    EXPECT_EQ(window.StaticText9()->text().split(u'\n').size(), 31);
    EXPECT_EQ(window.StaticText8()->font(), window.StaticText9()->font())
        << "the facing columns keep one line height";
    // The stored "Seg && Set" reads with one "&".
    EXPECT_EQ(window.StaticText5()->text().split(u'\n').value(1),
              QStringLiteral("Ctrl+Alt+/ to Seg & Set new Segue Time."));
    EXPECT_EQ(window.StaticText5()->palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::WindowText));
}

// An alert panel: its fades show and hide it at once and leave its opacity alone.
TEST(ShortcutsWindow, ItsFadesShowAndHideItAtOnce) {
    QPointer<help1> window = &help1::showShortcuts();
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);  // a movable modal dialog
    window->setWindowOpacity(0.5);
    encodedecode::fadeMe(window.data(), true, -1);
    EXPECT_FALSE(window->isVisible());
    encodedecode::fadeMe(window.data(), false, -1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_NEAR(window->windowOpacity(), 0.5, 0.01);
    window->close();
    waitUntil([&] { return gone(window); });
}

TEST(ShortcutsWindow, ClosingKeysAndAClickEndTheWindow) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    } cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, true},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, true},
        {"Ctrl+.", Qt::Key_Period, Qt::ControlModifier, true},
        {". alone", Qt::Key_Period, Qt::NoModifier, false},
        {"another key", Qt::Key_A, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<help1> window = &help1::showShortcuts();
        ASSERT_TRUE(window && window->isVisible()) << "shown at once";
        QTest::keyClick(window.data(), c.key, c.modifiers);
        EXPECT_EQ(waitUntil([&] { return gone(window); }, c.closes ? 5000 : 100), c.closes);
        if (window) window->close();
        waitUntil([&] { return gone(window); });
    }
    QPointer<help1> clicked = &help1::showShortcuts();
    ASSERT_TRUE(waitUntil([&] { return clicked && clicked->isVisible(); }));
    QTest::mouseClick(clicked.data(), Qt::LeftButton, {}, QPoint(300, 420));
    EXPECT_TRUE(waitUntil([&] { return gone(clicked); }));
    EXPECT_EQ(help1::existing(), nullptr);

    // OK is the window's themed default button and closes it too.
    QPointer<help1> confirmed = &help1::showShortcuts();
    ASSERT_TRUE(waitUntil([&] { return confirmed && confirmed->isVisible(); }));
    EXPECT_EQ(ThemedButtons::plainButtons(*confirmed), QStringList());
    EXPECT_TRUE(confirmed->OK()->Default());
    ThemedButtons::click(confirmed->OK());
    EXPECT_TRUE(waitUntil([&] { return gone(confirmed); }));
}

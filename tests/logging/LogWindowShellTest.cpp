// The log window's shell: the keys that hide it, the Alt key's caption of Open as Playlist,
// the Track menu's items for a track row and for a row without a file, and the frame and
// column widths stored at quit and put back by the next run's window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>

#include "controls/ZuPushButton.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServicesDouble.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "logging/logwindow/LogListModel.h"
#include "logging/logwindow/LogListView.h"
#include "logging/logwindow/LogRow.h"
#include "logging/logwindow/LogTrackMenu.h"
#include "logging/logwindow/LogWindowHost.h"
#include "logging/logwindow/log1.h"
#include "platform/system/HeldKeys.h"

namespace {

using namespace logwindow;

class LogShellTestHost final : public LogWindowHostDefaults {
  public:
    int focused = 0;
    QStringList hotKeys;
    void focusMainWindow() override { ++focused; }
    void playHotKey(const QString& key) override { hotKeys << key; }
};

class LogWindowShellFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        prefs_ = std::make_unique<ZuPreferences>(QDir(dir_.path()).filePath("prefs.ini"));
        prefs_->Init();
        encodedecode::setZuPrefs(prefs_.get());
    }
    void TearDown() override { encodedecode::setZuPrefs(savedPrefs_); }

    QTemporaryDir dir_;
    ZuPreferences* savedPrefs_ = encodedecode::ZuPrefs();
    std::unique_ptr<ZuPreferences> prefs_;
    UiServicesDouble services_;
    LogShellTestHost host_;
    ScopedSeam<LogWindowHost> seam_{&host_};
};

TEST_F(LogWindowShellFixture, KeysThatEndALookHideTheWindow) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool hides;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, true},  {Qt::Key_Enter, Qt::KeypadModifier, true},
        {Qt::Key_Escape, Qt::NoModifier, true},  {Qt::Key_Period, Qt::ControlModifier, true},
        {Qt::Key_Period, Qt::NoModifier, false}, {Qt::Key_A, Qt::NoModifier, false},
    };
    log1 window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        window.show();
        const int before = host_.focused;
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(&window, &press);
        EXPECT_TRUE(press.isAccepted());  // every key stops here
        EXPECT_EQ(window.isVisible(), !c.hides);
        EXPECT_EQ(host_.focused, before + (c.hides ? 1 : 0));
    }
}

// Typed into the list, which has the keys while the window shows: with the grave accent held
// (as the program's table of held keys has it) every key plays a pad's hot key, even Escape;
// without it a letter moves no selection (the list searches nothing) and Escape hides.
TEST_F(LogWindowShellFixture, WithTheGraveAccentHeldKeysAreHotKeys) {
    platform::HeldKeys::instance();  // follows the keys, as the program's does
    log1 window;
    window.model()->setRows({rowFromLine(QStringLiteral("2024-03-15\t10:00:00\tAlpha")),
                             rowFromLine(QStringLiteral("2024-03-15\t10:04:00\tBravo")),
                             rowFromLine(QStringLiteral("2024-03-15\t10:08:00\tCharlie"))});
    window.show();
    LogListView& list = *window.logbox();
    list.setFocus();
    list.selectRow(0);
    const auto send = [&](QEvent::Type type, int key, const QString& text) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        QApplication::sendEvent(&list, &event);
    };
    send(QEvent::KeyPress, Qt::Key_QuoteLeft, QStringLiteral("`"));
    send(QEvent::KeyPress, Qt::Key_Escape, QStringLiteral("\x1b"));
    send(QEvent::KeyPress, Qt::Key_C, QStringLiteral("c"));
    EXPECT_TRUE(window.isVisible());  // not even Escape hides it
    EXPECT_EQ(host_.hotKeys, (QStringList{"\x1b", "c"}));
    send(QEvent::KeyRelease, Qt::Key_QuoteLeft, QStringLiteral("`"));
    send(QEvent::KeyPress, Qt::Key_B, QStringLiteral("b"));
    EXPECT_EQ(list.currentIndex().row(), 0);
    send(QEvent::KeyPress, Qt::Key_Down, QString());
    EXPECT_EQ(list.currentIndex().row(), 1);  // the arrows are the list's own
    send(QEvent::KeyPress, Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(LogWindowShellFixture, TheDateAndTimeColumnsFitASampleMoment) {
    log1 window;
    const QFontMetricsF metrics(window.logbox()->font());
    const QDateTime sample(QDate(2020, 10, 20), QTime(22, 50, 48));
    EXPECT_EQ(window.logbox()->columnWidth(0),
              static_cast<int>(metrics.horizontalAdvance(
                                   QLocale().toString(sample.date(), QLocale::ShortFormat)) +
                               8));
    EXPECT_EQ(window.logbox()->columnWidth(1),
              static_cast<int>(metrics.horizontalAdvance(
                                   QLocale().toString(sample.time(), QLocale::LongFormat)) +
                               10));
}

TEST_F(LogWindowShellFixture, TheButtonReadsOpenAsPlaylistWithoutAlt) {
    log1 window;
    window.openAsPlaylistButton()->setCaption(TR::TRAddToPlaylist());
    window.show();
    EXPECT_TRUE(window.optionCheck()->isActive());
    window.optionCheck_Action();  // no key is held here
    EXPECT_EQ(window.openAsPlaylistButton()->Caption(), TR::TROpenAsPlaylist());
    window.hide();
    EXPECT_FALSE(window.optionCheck()->isActive());
}

TEST_F(LogWindowShellFixture, TheTrackMenuFollowsTheRowsFile) {
    const auto visibleItems = [](bool hasFile) {
        QMenu menu;
        fillLogTrackMenu(menu, &menu, hasFile);
        QStringList names;
        for (const QAction* action : menu.actions())
            if (action->isVisible()) names << action->objectName();
        return names;
    };
    EXPECT_EQ(visibleItems(true),
              (QStringList{"TrackEdit", "TrackPreview", "TrackNoteRequest", "TrackEditCategories",
                           "TrackShowHistory", "TrackShowFile", "TrackMenuSeparator",
                           "TrackRemovefromRequests", "TrackRemovefromLibrary"}));
    EXPECT_EQ(visibleItems(false),
              (QStringList{"TrackRemovefromRequests", "TrackRemovefromLibrary"}));
}

TEST_F(LogWindowShellFixture, FrameAndColumnWidthsComeBackInTheNextRun) {
    QRect frame;
    {
        log1 window;
        window.show();
        window.setGeometry(40, 50, 700, 420);
        window.logbox()->setColumnWidth(2, 211);
        window.logbox()->setColumnWidth(3, 97);
        frame = window.geometry();
        window.saveFrameAndWidths();
    }
    EXPECT_EQ(encodedecode::resRead(SettingsIds::LogWindowPosition.width), QStringLiteral("700"));
    log1 next;
    EXPECT_EQ(next.geometry().size(), frame.size());
    EXPECT_EQ(next.logbox()->columnWidth(2), 211);
    EXPECT_EQ(next.logbox()->columnWidth(3), 97);
}

}  // namespace

// The library list under the mouse in the program's window: Shift-clicks select from the
// selection to the clicked row; the floating scroll bar, once faded, lets a click in its strip
// select the row there and a hover there bring it back; while the system's setting shows
// scroll bars always the bar never fades, and with no setting it fades.
#include <gtest/gtest.h>

#include <QPropertyAnimation>
#include <QSettings>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/encodedecode_state.h"
#include "mainwindow/form1.h"
#include "support/OpenedProgram.h"
#include "support/PostedBefore.h"
#include "support/WaitUntil.h"
#include "support/WindowInFront.h"

namespace {

// The system's scroll-bar setting as the program reads it when its window opens (none: the
// key absent); taken out again at the end of the test.
class ScrollBarSetting {
  public:
    explicit ScrollBarSetting(const std::optional<QString>& value) {
        QSettings global = store();
        if (value)
            global.setValue(kKey, *value);
        else
            global.remove(kKey);
    }
    ~ScrollBarSetting() { store().remove(kKey); }
    ScrollBarSetting(const ScrollBarSetting&) = delete;
    ScrollBarSetting& operator=(const ScrollBarSetting&) = delete;

  private:
    static QSettings store() {
        return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kelvara"),
                         QStringLiteral("GlobalPreferences"));
    }
    static constexpr const char* kKey = "AppleShowScrollBars";
};

// The program with 40 one-second tones in its library pane.
class LibraryListProgram {
  public:
    explicit LibraryListProgram(const std::optional<QString>& scrollBars = std::nullopt)
        : setting_(scrollBars) {
        opened_ = std::make_unique<OpenedProgram>();
        w = opened_->window;
        if (!w) return;
        opened_->addTones(40, 1.0);
        w->displaysongs(true);
        list = w->cLibrary()->list();
        bar = list->FloatScroll;
    }

    // The window shown and active, the list holding more rows than it shows.
    bool ready() {
        if (!w || !bar) return false;
        return windowInFront(w) &&
               waitUntil([&] { return list->listCount == 40 && list->rowCount > 0; }, 10000) &&
               list->rowCount < 40;
    }

    // End typed into the list, which scrolls to the last row and shows the bar.
    void scrollToTheEnd() {
        list->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(list, Qt::Key_End);
    }

    // A point of display slot `slot` at `x` in the list, in the window's coordinates.
    QPoint atSlot(int slot, int x) const {
        const int pitch = list->rowHeight + list->rowSpace;
        return list->mapTo(w, QPoint(x, (slot - 1) * pitch + pitch / 2));
    }
    // In the bar's strip, 9 points inside the list's right edge.
    QPoint inTheStrip(int slot) const { return atSlot(slot, list->width() - 9); }

    void click(QPoint at, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, keys, at);
    }

    std::vector<int> selectedRows() const {
        std::vector<int> rows;
        for (int row = 1; row <= list->listCount; ++row)
            if (list->Selected(row)) rows.push_back(row);
        return rows;
    }

  private:
    ScrollBarSetting setting_;
    std::unique_ptr<OpenedProgram> opened_;

  public:
    form1* w = nullptr;
    ZuList* list = nullptr;
    ZuFloatingScrollBar* bar = nullptr;
};

TEST(LibraryListMouseProgram, AShiftClickSelectsFromTheSelectionToTheClickedRow) {
    LibraryListProgram p;
    ASSERT_TRUE(p.ready());
    struct Case {
        const char* what;
        std::vector<int> before;
        int clicked;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"on the only selected row", {3}, 3, {3}},
        {"on a selected row above another", {3, 6}, 3, {3, 6}},
        {"above the selection", {6}, 3, {3, 4, 5, 6}},
        {"below the selection", {3}, 6, {3, 4, 5, 6}},
        {"with nothing selected", {}, 4, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.list->listIndex(true, 0);  // nothing selected, no current row
        for (int row : c.before) p.list->setSelected(row, true);
        p.click(p.atSlot(c.clicked, p.list->width() / 2), Qt::ShiftModifier);
        EXPECT_TRUE(waitUntil([&] { return p.selectedRows() == c.after; }, 30000))
            << "selected " << ::testing::PrintToString(p.selectedRows());
    }
    QTest::mouseMove(p.w->windowHandle(), p.atSlot(8, 20));  // Shift no longer held
}

TEST(LibraryListMouseProgram, AFadedBarLetsTheClickSelectTheRowAndTheHoverBringsItBack) {
    LibraryListProgram p(QStringLiteral("WhenScrolling"));
    ASSERT_TRUE(p.ready());
    p.scrollToTheEnd();
    ASSERT_TRUE(waitUntil([&] { return p.list->listIndex() == 40; }, 30000));
    ASSERT_TRUE(waitUntil([&] { return p.bar->isVisible() && !p.bar->faded(); }, 30000));
    ASSERT_TRUE(waitUntil([&] { return p.bar->faded(); }, 30000)) << p.bar->opacity();
    ASSERT_TRUE(p.bar->isVisible());

    // The click in the strip goes through the faded bar to the row under it.
    const int expected = p.list->ScrollPosition + 3;
    p.click(p.inTheStrip(3));
    EXPECT_TRUE(waitUntil([&] { return p.list->listIndex() == expected; }, 30000))
        << "the cursor stayed at " << p.list->listIndex();
    EXPECT_EQ(p.selectedRows(), std::vector<int>{expected});

    // The pointer resting in the strip brings the bar in with its channel.
    QTest::mouseMove(p.w->windowHandle(), p.inTheStrip(4));
    EXPECT_TRUE(waitUntil([&] { return !p.bar->faded(); }, 30000)) << p.bar->opacity();
    EXPECT_TRUE(p.bar->drawChannel);
}

// The setting's value as stored; with no value the system version decides: the bars are
// always shown only below 10.07, and this program answers as the newest system
// (kSystemVersion), so with no setting the bar fades as while scrolling.
TEST(LibraryListMouseProgram, TheBarNeverFadesWhileScrollBarsShowAlwaysAndFadesWithNoSetting) {
    struct Case {
        std::optional<QString> setting;
        bool fades;
    };
    for (const Case& c : {Case{QStringLiteral("Always"), false}, Case{std::nullopt, true}}) {
        SCOPED_TRACE(c.setting.value_or(QStringLiteral("(none)")).toStdString());
        LibraryListProgram p(c.setting);
        ASSERT_TRUE(p.ready());
        ASSERT_GE(encodedecode::macOSVersion(), 10.07);
        p.scrollToTheEnd();
        ASSERT_TRUE(waitUntil([&] { return p.bar->isVisible() && !p.bar->faded(); }, 30000));
        if (c.fades) {
            EXPECT_TRUE(waitUntil([&] { return p.bar->faded(); }, 30000)) << p.bar->opacity();
            continue;
        }
        EXPECT_FALSE(p.bar->fadeTimer.isActive());
        // The pointer leaving starts the pause a fade follows: it runs out with no fade.
        p.bar->HideMe();
        ASSERT_TRUE(waitUntil([&] { return !p.bar->fadeTimer.isActive(); }, 30000));
        ASSERT_TRUE(postedBeforeRan());
        const auto* fade = p.bar->findChild<QPropertyAnimation*>();
        EXPECT_FALSE(fade && fade->state() == QAbstractAnimation::Running) << "the bar fades";
        EXPECT_FALSE(p.bar->faded()) << p.bar->opacity();
    }
}

}  // namespace

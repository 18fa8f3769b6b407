// The search field of the list headers: entered empty it starts in its menu's first mode
// (shown as the cue text) and tells the main window the keyboard is in a search field; the
// first click selects all text; empty and unfocused it collapses to the magnifier; the clear
// button empties it, searches everything and collapses it; its keys (Backspace on empty,
// Tab, Return, hot keys while ~ is held); the library field's toggle between searching the
// whole library and filtering the list; typed text searches, text set by the program not;
// the mode menu pops up at the pointer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/PlaylistPaneHost.h"
#include "controls/ZuButton.h"
#include "controls/ZuListServices.h"
#include "controls/ZuSearchField.h"
#include "core/TR.h"
#include "core/UiServicesDouble.h"
#include "platform/Seam.h"
#include "support/WaitUntil.h"

namespace {

struct HotKeys : ZuListHostDefaults {
    bool tilde = false;
    QStringList played;
    bool hotKeyHeld() const override { return tilde; }
    void playHotKey(const QString& key) override { played << key; }
};

class SearchFieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString all = TR::TRSearch() + QStringLiteral(" All");
        menu.addAction(all);
        menu.addSeparator();
        for (const char* m : {"Filter List", "Titles", "Artists"}) menu.addAction(m);
        field = new ZuSearchField(&window);
        other = new QLineEdit(&window);
        field->setGeometry(0, 0, 170, 24);
        other->setGeometry(0, 30, 100, 20);
        field->menu = &menu;
        field->method = [this](const QString& text, const QString& mode) {
            searches << text + QLatin1Char('/') + mode;
        };
        QObject::connect(field, &ZuSearchField::LostFocusEmpty, field,
                         [this] { events << "empty"; });
        QObject::connect(field, &ZuSearchField::NextFocus, field, [this] { events << "next"; });
        window.resize(200, 60);
        window.show();
        window.activateWindow();
        waitUntil([this] { return window.isActiveWindow(); });
        focusElsewhere();
        events.clear();
    }
    void focusField() {
        field->setFocus();
        waitUntil([this] { return field->input()->hasFocus(); });
    }
    void focusElsewhere() {
        other->setFocus();
        waitUntil([this] { return other->hasFocus(); });
    }
    bool key(int k, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        press.ignore();
        QApplication::sendEvent(field->input(), &press);
        return press.isAccepted();
    }

    // Declared before the window: they outlive what the field reports while it goes.
    QStringList searches, events;
    PlaylistPaneHostDefaults panes;
    ScopedSeam<PlaylistPaneHost> panesSeam{&panes};
    HotKeys hot;
    ScopedSeam<ZuListHost> hotSeam{&hot};
    QMenu menu;
    QWidget window;
    ZuSearchField* field = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(SearchFieldTest, EnteredEmptyItStartsInTheFirstModeAndExpands) {
    EXPECT_TRUE(field->input()->isHidden());  // collapsed at first
    EXPECT_EQ(field->input()->font().pointSize(), 12);
    EXPECT_EQ(field->input()->font().family(), QApplication::font().family());
    field->mode = QStringLiteral("Artists");
    focusField();
    ASSERT_TRUE(field->input()->hasFocus());
    EXPECT_EQ(field->mode, TR::TRSearch() + QStringLiteral(" All"));
    EXPECT_EQ(field->input()->placeholderText(), field->mode);
    EXPECT_TRUE(field->borderShown());
    EXPECT_EQ(panes.selection().ksel, 4);
    focusElsewhere();
    EXPECT_EQ(panes.selection().ksel, 0);
    EXPECT_TRUE(field->input()->isHidden());
    EXPECT_FALSE(field->borderShown());
    EXPECT_EQ(events, QStringList{"empty"});
}

TEST_F(SearchFieldTest, WithTextItKeepsItsModeStaysOpenAndSelectsAllOnReturn) {
    focusField();
    field->chooseMode(QStringLiteral("Titles"));
    field->input()->setText(QStringLiteral("love"));
    focusElsewhere();
    EXPECT_TRUE(field->input()->isVisible());
    EXPECT_TRUE(field->clearButt()->isVisible());
    EXPECT_TRUE(events.isEmpty());
    // The first click back selects the whole text instead of placing the caret.
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field->input(), &click);
    waitUntil([this] { return field->input()->hasFocus(); });
    EXPECT_EQ(field->input()->selectedText(), QStringLiteral("love"));
    EXPECT_EQ(field->mode, QStringLiteral("Titles"));
}

TEST_F(SearchFieldTest, TheClearButtonEmptiesSearchesEverythingAndCollapses) {
    focusField();
    field->input()->setText(QStringLiteral("abc"));
    focusElsewhere();
    searches.clear();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(field->clearButt(), &release);
    EXPECT_TRUE(field->input()->text().isEmpty());
    EXPECT_EQ(searches.size(), 1);
    EXPECT_TRUE(searches.value(0).startsWith(QLatin1Char('/')));
    EXPECT_TRUE(field->input()->isHidden());
    EXPECT_TRUE(field->clearButt()->isHidden());
    EXPECT_EQ(events, (QStringList{"next", "empty"}));
}

TEST_F(SearchFieldTest, KeysOfTheField) {
    focusField();
    EXPECT_TRUE(key(Qt::Key_Backspace));  // nothing to delete: taken
    field->input()->setText(QStringLiteral("x"));
    key(Qt::Key_Backspace, QStringLiteral("\b"));  // the text field's
    EXPECT_TRUE(field->input()->text().isEmpty());
    field->input()->setText(QStringLiteral("love"));
    searches.clear();
    EXPECT_TRUE(key(Qt::Key_Return, QStringLiteral("\r")));
    EXPECT_EQ(searches.size(), 1);
    EXPECT_TRUE(key(Qt::Key_Tab, QStringLiteral("\t")));
    EXPECT_EQ(events, (QStringList{"next", "next"}));
    hot.tilde = true;
    EXPECT_TRUE(key(Qt::Key_Q, QStringLiteral("q")));
    EXPECT_EQ(hot.played, QStringList{"q"});
    EXPECT_EQ(field->input()->text(), QStringLiteral("love"));
}

TEST_F(SearchFieldTest, TheLibraryFieldTogglesBetweenTheLibraryAndTheList) {
    focusField();
    const QString all = TR::TRSearch() + QStringLiteral(" All");
    EXPECT_EQ(field->mode, all);
    field->findClear(true);
    EXPECT_EQ(field->mode, QStringLiteral("Filter List"));
    field->findClear(true);
    EXPECT_EQ(field->mode, all);
    EXPECT_TRUE(field->input()->hasFocus());
}

// A field its owner left without a mode menu or a search method reports the missing object
// and does nothing more: clearing the empty field does not collapse it.
TEST_F(SearchFieldTest, AFieldWithoutItsMenuOrMethodReportsTheMissingObject) {
    UiServicesDouble ui;
    focusField();
    field->menu = nullptr;
    field->findClear(false);
    letReporterRun();
    field->method = nullptr;
    field->findNow();
    letReporterRun();
    QStringList lines;
    for (const auto& r : ui.reports) lines << r.line;
    ASSERT_EQ(lines.size(), 2) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("ZuSearchField.findClear")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("ZuSearchField.findNow")));
    EXPECT_TRUE(events.isEmpty()) << "the focus handling did not run";
    EXPECT_TRUE(field->input()->hasFocus());
    field->menu = &menu;
    field->method = [](const QString&, const QString&) {};
}

TEST_F(SearchFieldTest, OnlyTypedTextSearches) {
    field->input()->setText(QStringLiteral("set by a command"));
    // The search would come on the field's own timer, which gives no sign: three of its
    // delays pass here.
    waitUntil([] { return false; }, 3 * ZuSearchField::kFindDelayMs);
    EXPECT_TRUE(searches.isEmpty());
    // The collapsed field shows its clear button only, until it gains the focus.
    EXPECT_TRUE(field->findChild<QWidget*>(QStringLiteral("clearButt"))->isVisible());
    EXPECT_TRUE(field->input()->isHidden());
    EXPECT_FALSE(field->borderShown());
    focusField();
    field->input()->setText(QStringLiteral("typed"));
    EXPECT_TRUE(waitUntil([this] { return !searches.isEmpty(); }));
}

// The magnifier pops the mode menu up where the pointer is.
TEST_F(SearchFieldTest, TheModeMenuPopsUpAtThePointer) {
    focusField();
    ZuButtonMod::ZuButton* magnifier = field->MagImage();
    const QPoint pointer = magnifier->mapToGlobal(QPoint(10, 2));
    QCursor::setPos(pointer);
    QPoint shownAt(-1, -1);
    QTimer::singleShot(50, &menu, [&] {
        shownAt = menu.pos();
        menu.close();
    });
    QTest::mousePress(magnifier, Qt::LeftButton, {}, QPoint(10, 2));
    QTest::mouseRelease(magnifier, Qt::LeftButton, {}, QPoint(10, 2));
    EXPECT_EQ(shownAt, pointer);
}

}  // namespace

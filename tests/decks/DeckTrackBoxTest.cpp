// The deck's track box: the keyboard marker of the main window while the box has the focus,
// presses in and below the track band, the tag tip, the highlight that pulls the keyboard to
// a marked deck, the pitch scale, and the clicks on the track (select, edit, menu).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

#include "DeckTestSupport.h"
#include "DeckWindowFakes.h"
#include "controls/ZuListServices.h"
#include "support/PostedBefore.h"
#include "support/WaitUntil.h"

namespace {

class TagTipsOn final : public ZuListHostDefaults {
  public:
    TagTipsOn() : seam_(this) {}
    bool on = true;
    bool enableTagTips() const override { return on; }

  private:
    ScopedSeam<ZuListHost> seam_;
};

struct BoxFixture : DeckFixture {
    FakeDeckKeys keys;
    FakePanes panes;
    FakeDeckPanes deckPanes;
    TestLibrary library{{DeckTrack{.title = QStringLiteral("Blue Monday")}}};
    BoxFixture() {
        clock.set(5000);
        left.setDbRecord(1);
    }
    PaneSelection& selection() { return panes.selection(); }
};

TEST(DeckTrackBox, TheFocusedBoxNamesItsDeckAndItsTrackAsTheSelection) {
    BoxFixture f;
    f.selection().multiSelectList = reinterpret_cast<ZuList*>(&f);  // some list
    f.left.selectionBox_GotFocus(false);
    EXPECT_EQ(f.selection().ksel, 6);
    EXPECT_EQ(f.selection().currentSelectedRecord, 1);
    EXPECT_EQ(f.selection().multiSelectList, nullptr);
    EXPECT_EQ(f.panes.refreshes, 1);
    f.left.selectionBox_LostFocus();
    EXPECT_EQ(f.selection().ksel, 0);
    f.right.selectionBox_GotFocus(true);
    EXPECT_EQ(f.selection().ksel, 5);
    EXPECT_EQ(f.selection().currentSelectedRecord, 0) << "the right deck is empty";
}

TEST(DeckTrackBox, APressInTheTrackBandIsTakenAndSelectsTheTrackBelowItIsNot) {
    BoxFixture f;
    EXPECT_TRUE(f.left.selectionBox_MouseDown(20, 54, {300, 200}, false));
    EXPECT_EQ(f.selection().currentSelectedRecord, 1);
    f.selection().currentSelectedRecord = 0;
    EXPECT_FALSE(f.left.selectionBox_MouseDown(20, 55, {300, 200}, false));
    EXPECT_EQ(f.selection().currentSelectedRecord, 0);
    // Either press leaves the focus that follows without a lock-out of the deck on air.
    f.left.selectionBox_GotFocus(false);
    f.clock.advance(1);
    EXPECT_TRUE(f.left.selectionBox_KeyDown(QStringLiteral("z"), {}));
}

TEST(DeckTrackBox, ATrackLinePressLocksTheDeckOnAirUnlessControlIsHeld) {
    BoxFixture f;
    f.left.trackText_MouseDown({300, 200}, false);
    f.left.selectionBox_GotFocus(false);  // the focus the press asked for
    f.clock.advance(1);
    EXPECT_FALSE(f.left.selectionBox_KeyDown(QStringLiteral("z"), {}));
    f.keys.modifiers = Qt::MetaModifier;
    f.left.selectionBox_GotFocus(false);
    f.keys.modifiers = {};
    f.clock.advance(1);
    EXPECT_TRUE(f.left.selectionBox_KeyDown(QStringLiteral("z"), {}));
}

TEST(DeckTrackBox, TheTagTipShowsOverTheTrackBandAsPlainText) {
    BoxFixture f;
    TagTipsOn tips;
    f.library.db().title(1, 0, QStringLiteral("<b>Bold</b> & <i>more</i>"));
    f.left.selectionBox_MouseMove(10, 20);
    const QString tip = f.left.selectionBox->toolTip();
    EXPECT_TRUE(tip.contains(QStringLiteral("&lt;b&gt;Bold&lt;/b&gt;"))) << tip.toStdString();
    f.left.selectionBox_MouseMove(10, 60);
    EXPECT_TRUE(f.left.selectionBox->toolTip().isEmpty());
    f.left.selectionBox_MouseMove(10, 20);
    EXPECT_FALSE(f.left.selectionBox->toolTip().isEmpty());
    f.left.selectionBox_MouseExit();
    EXPECT_TRUE(f.left.selectionBox->toolTip().isEmpty());
    tips.on = false;
    f.left.selectionBox_MouseMove(10, 20);
    EXPECT_TRUE(f.left.selectionBox->toolTip().isEmpty());
}

// Painting the box of the deck named as holding the keyboard pulls the keyboard to it, from
// wherever it was; a box of a deck not named draws nothing and takes nothing.
TEST(DeckTrackBox, APaintOfTheMarkedDeckTakesTheKeyboard) {
    BoxFixture f;
    QWidget frame;
    f.left.setParent(&frame);
    auto* field = new QLineEdit(&frame);
    frame.show();
    frame.activateWindow();
    runEventsUntil([&] { return frame.isActiveWindow(); }, 30000);
    if (!frame.isActiveWindow()) {
        f.left.setParent(nullptr);
        GTEST_SKIP() << "the platform gives the test window no activation";
    }
    field->setFocus();
    runEventsUntil([&] { return field->hasFocus(); }, 30000);
    ASSERT_TRUE(field->hasFocus());
    f.selection().ksel = 5;  // the other deck
    f.left.selectionBox->repaint();
    ASSERT_TRUE(postedBeforeRan());
    EXPECT_TRUE(field->hasFocus());
    f.selection().ksel = 6;
    f.left.selectionBox->repaint();
    runEventsUntil([&] { return f.left.selectionBox->hasFocus(); }, 30000);
    EXPECT_TRUE(f.left.selectionBox->hasFocus());
    f.left.setParent(nullptr);
}

TEST(DeckTrackBox, ThePitchScaleHasSeventeenTicksAndACentreLine) {
    QImage image(45, 122, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter g(&image);
        Controler::pbars_Paint(g, 45, 122);
    }
    const auto inked = [&](int x, int y) { return qAlpha(image.pixel(x, y)) > 0; };
    // Major ticks (every fourth) from x 12 to 30 around y = 11.5 + 6.0625 i, three thick.
    for (int i : {0, 4, 8, 12, 16}) {
        const int y = int(11.5 + 6.0625 * i);
        EXPECT_TRUE(inked(13, y)) << i;
        EXPECT_TRUE(inked(29, y)) << i;
    }
    // Minor ticks from x 14 to 21 at y = 12.5 + 6.0625 i.
    const int y1 = int(12.5 + 6.0625);
    EXPECT_TRUE(inked(15, y1));
    EXPECT_FALSE(inked(27, y1)) << "a minor tick stops short of the right";
    EXPECT_FALSE(inked(10, y1));
    // The centre line from y 2 to 118.
    EXPECT_TRUE(inked(22, 60) || inked(23, 60));
    EXPECT_FALSE(inked(22, 121));
}

// The clicks' own times (in ticks) decide.
TEST(DeckTrackMenu, ADoubleClickEditsAndAThirdClickIsNoSecondDoubleClick) {
    BoxFixture f;
    f.left.SelectionBoxMouseClick({100, 100}, false, 1000);
    f.left.SelectionBoxMouseClick({100, 100}, false, 1010);
    f.left.SelectionBoxMouseClick({100, 100}, false, 1020);
    EXPECT_EQ(f.deckPanes.commands, QStringList{"TrackEdit 1"});
    // Control-click right after a click: the menu, not the editor.
    f.left.SelectionBoxMouseClick({100, 100}, false, 1120);
    f.keys.modifiers = Qt::MetaModifier;
    f.left.SelectionBoxMouseClick({100, 100}, true, 1125);
    EXPECT_EQ(f.deckPanes.commands.size(), 1);
    auto* menu = f.left.findChild<QMenu*>(QStringLiteral("TrackMenu"));
    ASSERT_NE(menu, nullptr);
    menu->close();
}

TEST(DeckTrackMenu, TheMenuShowsTheDecksItemsAndActsOnTheDecksTrack) {
    BoxFixture f;
    f.deckPanes.available = {"TrackEditCategories", "TrackRemovefromLibrary"};
    f.left.SelectionBoxMouseClick({100, 100}, true, 1000);
    auto* menu = f.left.findChild<QMenu*>(QStringLiteral("TrackMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList shown, enabled;
    for (QAction* action : menu->actions()) {
        if (!action->isVisible() || action->isSeparator()) continue;
        shown << action->objectName();
        if (action->isEnabled()) enabled << action->objectName();
    }
    EXPECT_EQ(shown, (QStringList{"TrackEdit", "TrackEditCategories", "TrackShowFile",
                                  "TrackRemovefromRequests", "TrackRemovefromLibrary"}));
    EXPECT_EQ(enabled, (QStringList{"TrackEditCategories", "TrackRemovefromLibrary"}));
    for (QAction* action : menu->actions())
        if (action->objectName() == u"TrackRemovefromLibrary") action->trigger();
    // The command is queued, to run once the menu has finished with the click.
    EXPECT_TRUE(f.deckPanes.commands.isEmpty());
    EXPECT_TRUE(waitUntil([&] { return !f.deckPanes.commands.isEmpty(); }, 30000));
    EXPECT_EQ(f.deckPanes.commands, QStringList{"TrackRemovefromLibrary 1"});
    menu->close();
}

TEST(DeckTrackMenu, AContextualClickOnAnEmptyDeckSelectsNothingAndShowsNoMenu) {
    BoxFixture f;
    f.selection().currentSelectedRecord = 7;
    f.right.SelectionBoxMouseClick({100, 100}, true, 1000);
    EXPECT_EQ(f.selection().currentSelectedRecord, 0);
    EXPECT_EQ(f.right.findChild<QMenu*>(QStringLiteral("TrackMenu")), nullptr);
}

}  // namespace

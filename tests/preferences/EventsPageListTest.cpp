// The Events page's list as the operator edits it: the options menu of a row's Options
// cell, in-place edits of the Time and Event cells (saved, line breaks stripped), pasting a
// row of six TAB-separated fields, and the keys that delete rows or never reach the list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include "core/SettingsIds.h"
// (the fixture reads settings by id)
#include "PreferencesTestWindow.h"
#include "library/events/EventFlags.h"
#include "preferences/EventsPage.h"

namespace {

class EventsPageListTest : public PreferencesWindowFixture {
  protected:
    void SetUp() override {
        PreferencesWindowFixture::SetUp();
        encodedecode::setLibpath(dir_.path() + u'/');
        for (const char* event : {"Insert Break", "Adjust Volume: 50%", "Rules On"}) {
            events::EventRow row;
            row.time = QStringLiteral("10:00");
            row.event = QString::fromUtf8(event);
            events_.rows().push_back(row);
        }
        page = &window().eventsPage();
        list = page->EventList();
    }
    // The menu's item texts as enabled ("+") or not ("-"), and the choice of one text.
    QStringList offered;
    void choose(const QString& text) {
        page->setMenuRunner([this, text](QMenu& menu) -> QAction* {
            offered.clear();
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                if (action->isSeparator()) continue;
                offered << (action->isEnabled() ? "+" : "-") + action->text();
                if (action->text() == text) chosen = action;
            }
            return chosen;
        });
    }
    void pressOptions(int row) { emit list->itemPressed(list->topLevelItem(row), 2); }
    QString savedFile() {
        QFile file(events_.eventsFile().absoluteFilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    prefs::EventsPage* page = nullptr;
    QTreeWidget* list = nullptr;
};

}  // namespace

TEST_F(EventsPageListTest, TheOptionsMenuSetsTheFlagAndSaves) {
    const QString interrupt = events::optionsCell(events::EventFlag::Interrupt);
    choose(interrupt);
    pressOptions(0);
    EXPECT_EQ(events_.rows()[0].options, interrupt);
    EXPECT_EQ(list->topLevelItem(0)->text(2), interrupt);
    EXPECT_FALSE(list->topLevelItem(0)->toolTip(2).isEmpty());
    EXPECT_TRUE(savedFile().contains(events::kInterruptGlyph));

    // A control action offers only Default; dismissing the menu changes nothing.
    choose(QString());
    pressOptions(1);
    EXPECT_EQ(offered.filter(QRegularExpression("^\\+")).size(), 1);
    EXPECT_TRUE(events_.rows()[1].options.isEmpty());
}

TEST_F(EventsPageListTest, AnInPlaceEditIsCleanedAndSaved) {
    list->topLevelItem(0)->setText(1, QStringLiteral("Insert Category: Jingles\nextra"));
    EXPECT_EQ(events_.rows()[0].event, QStringLiteral("Insert Category: Jinglesextra"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), events_.rows()[0].event);
    EXPECT_TRUE(savedFile().contains(QStringLiteral("Insert Category: Jinglesextra\t")));
}

TEST_F(EventsPageListTest, KeysPasteSelectAllAndDelete) {
    list->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("11:00\tInsert Break\t\t\t\t"));
    list->topLevelItem(0)->setSelected(true);
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(events_.rows().size(), 4u);
    EXPECT_EQ(events_.rows()[1].time, QStringLiteral("11:00"));
    EXPECT_FALSE(events_.rows()[1].enabled) << "a pasted row waits to be switched on";
    EXPECT_FALSE(savedFile().contains(QStringLiteral("11:00"))) << "a paste is not saved";

    QApplication::clipboard()->setText(QStringLiteral("12:00\tInsert Break\t\t\t"));
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(events_.rows().size(), 4u) << "five fields are no row";

    QTest::keyClick(list, Qt::Key_X);
    EXPECT_EQ(events_.rows().size(), 4u);
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(list->selectedItems().size(), 4);
    QTest::keyClick(list, Qt::Key_Backspace);
    EXPECT_TRUE(events_.rows().empty());
}

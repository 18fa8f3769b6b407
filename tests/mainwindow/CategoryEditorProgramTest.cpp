// The category editor on the program as main() builds it, opened from the menus: Set Color
// turns on the preferences' "Use Category Colors" box (stored and applied by the box), and
// OK on the selected track counts one edit of the library's automatic save, which saves the
// library at its twentieth.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "categories/cat1.h"
#include "controls/MyNSColorPanel.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/views/ViewsPage.h"
#include "support/ShownProgram.h"
#include "support/WaitUntil.h"

namespace {

// A click as the window system hands it to the window holding the widget.
void clickThroughItsWindow(QWidget* widget) {
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(top, widget->rect().center()));
}

class CategoryEditorProgram : public ShownProgram {
  protected:
    // The editor from the main window's menu item, with `step` run on it once it is up.
    bool withEditor(const char* item, const std::function<void(cat1&)>& step) {
        bool up = false;
        QTimer::singleShot(0, [&] {
            up = waitUntil([] { return qobject_cast<cat1*>(QApplication::activeModalWidget()); },
                           10000);
            if (up) step(*qobject_cast<cat1*>(QApplication::activeModalWidget()));
        });
        // The main window's own handler of the item, as the menu bar runs it.
        Menu::instance().commands().dispatchTo(window_, QString::fromLatin1(item));
        return up;
    }
    static QTreeWidgetItem* row(cat1& editor, const QString& name) {
        const QList<QTreeWidgetItem*> found = editor.catsel()->findItems(name, Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
};

}  // namespace

TEST_F(CategoryEditorProgram, SetColorTurnsOnThePreferencesCategoryColorsBox) {
    zuDbMod::zuData().addCategory(QStringLiteral("Jazz"));
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    ASSERT_NE(shell, nullptr);
    QCheckBox* box = shell->window().views().ListUseCatColors();
    box->setChecked(false);
    ASSERT_FALSE(zuDbMod::zuData().useCategoryColors());

    EXPECT_TRUE(withEditor("FileEditCategories", [](cat1& editor) {
        QTreeWidget* list = editor.catsel();
        list->setCurrentItem(list->topLevelItem(1));  // a category, not the none row
        clickThroughItsWindow(editor.setColor());
        MyNSColorPanel::instance().dialog()->hide();
        editor.cancel()->click();
    }));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(encodedecode::resRead(SettingsIds::CategoryColorsInLists), QStringLiteral("1"));
    EXPECT_TRUE(zuDbMod::zuData().useCategoryColors());
}

TEST_F(CategoryEditorProgram, OkOnTheSelectedTrackCountsAnEditOfTheAutomaticSave) {
    struct Case {
        int counter, after;
        bool saved;
    };
    const Case cases[] = {{20, 1, true}, {5, 6, false}, {0, 0, false}};
    zuDb& db = zuDbMod::zuData();
    const std::int64_t track = db.newRecord();
    db.title(track, 0, QStringLiteral("Song"));
    db.filepath(track, 0, QStringLiteral("/music/song.mp3"));
    for (const char* name : {"Jazz", "Soul", "Rock"}) db.addCategory(QString::fromLatin1(name));
    const char* ticks[] = {"Jazz", "Soul", "Rock"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        db.autoSaveLibraryCounter = c.counter;
        window_->currentSelectedRecord = track;
        EXPECT_TRUE(withEditor("FileEditCategories", [&](cat1& editor) {
            QTreeWidgetItem* item = row(editor, QString::fromLatin1(ticks[i]));
            ASSERT_NE(item, nullptr);
            item->setCheckState(0, Qt::Checked);
            clickThroughItsWindow(editor.okCat());
        }));
        EXPECT_TRUE(db.categories(track, 0).contains(QString::fromLatin1(ticks[i])));
        EXPECT_EQ(db.autoSaveLibraryCounter, c.after) << "from " << c.counter;
        EXPECT_EQ(db.databaseMatchesFile(), c.saved) << "from " << c.counter;
    }
}

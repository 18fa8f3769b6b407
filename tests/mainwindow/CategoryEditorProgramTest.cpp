// The category editor on the program as main() builds it, opened from the menus: Set Color
// turns on the preferences' "Use Category Colors" box (stored and applied by the box), OK on
// the selected track counts one edit of the library's automatic save, which saves the library
// at its twentieth, and the library pane keeps the category it shows, and the editor its
// ticks, whatever the editor does to the category list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "categories/CatBrowserControl.h"
#include "categories/NameDialog.h"
#include "categories/RemoveCat1.h"
#include "categories/cat1.h"
#include "controls/MyNSColorPanel.h"
#include "controls/ZuButton.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuListBox.h"
#include "controls/bigtextForm.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/views/ViewsPage.h"
#include "support/ShownProgram.h"
#include "support/ThemedButtons.h"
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
    // Categories Oldies (empty), Pop (three tracks), Rock (two) and Zydeco (empty), and the
    // category view with Pop ticked as the operator clicks its name: the library pane shows
    // Pop. The Pop tracks are returned.
    std::vector<std::int64_t> showPop() {
        zuDb& db = zuDbMod::zuData();
        for (const char* name : {"Oldies", "Pop", "Rock", "Zydeco"})
            db.addCategory(QString::fromLatin1(name));
        std::vector<std::int64_t> popTracks;
        for (const char* title : {"Pop A", "Pop B", "Pop C", "Rock A", "Rock B"}) {
            const std::int64_t r = db.newRecord();
            db.title(r, 0, QString::fromLatin1(title));
            const QString category = QString::fromLatin1(title).section(u' ', 0, 0);
            db.categories(r, 0, category);
            if (category == u"Pop") popTracks.push_back(r);
        }
        db.sortDatabase(-1);
        emit window_->browseCategories()->MouseUp();
        tickInBrowser(QStringLiteral("Pop"));
        return popTracks;
    }
    void tickInBrowser(const QString& name) {
        CatBrowserControl* browser = window_->CatBrowser;
        ASSERT_NE(browser, nullptr);
        ZuListBox* list = browser->catList();
        for (int r = 2; r < list->RowCount(); ++r)
            if (list->Cell(r, 0) == name) return browser->clickRow(r, 40, false, false);
        ADD_FAILURE() << "no row " << name.toStdString();
    }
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

namespace {

// The shared alert as the operator answers it: the merge question with Merge, any other
// question (the offer to remove an empty category) with Cancel; each question is noted.
struct AlertAnswers {
    QStringList asked;
    QTimer poll;
    AlertAnswers() {
        QObject::connect(&poll, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* alert = qobject_cast<bigtextForm*>(modal); alert && alert->isVisible()) {
                const QString text = alert->Label1->text();
                asked << text;
                ThemedButtons::click(merges(text) ? alert->bOK : alert->bCancel);
            } else if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
                asked << box->text();
                QAbstractButton* merge = nullptr;
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == TR::TRMerge()) merge = button;
                if (merges(box->text()) && merge)
                    merge->click();
                else
                    QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        poll.start(20);
    }
    static bool merges(const QString& question) {
        return question.contains(QStringLiteral("merge the categories"));
    }
};

}  // namespace

// The library pane shows "Pop", ticked in the category browser, and the editor is opened for
// one of its tracks. Whatever the editor does to the list (a category added, renamed or
// removed before Pop, Pop renamed or merged), Save leaves the pane on Pop, or on the name Pop
// went by, with its tracks; nothing is offered for removal (an empty category sorts before
// it); and the ticks the operator made stay on their categories.
TEST_F(CategoryEditorProgram, TheLibraryPaneAndTheTicksKeepTheirCategoriesAcrossEveryChange) {
    zuDb& db = zuDbMod::zuData();
    const std::vector<std::int64_t> popTracks = showPop();
    cPlaylistControl* pane = window_->cLibrary();
    ASSERT_EQ(pane->CategoryName(), QStringLiteral("Pop"));
    ASSERT_EQ(pane->list()->listCount, 3);
    AlertAnswers alerts;

    const auto answerName = [](cat1& editor, const QString& name) {
        QTimer::singleShot(0, &editor, [&editor, name] {
            NameDialog& names = editor.nameDialog();
            names.field()->setText(name);
            QTest::keyClick(names.field(), Qt::Key_Return);
        });
    };
    const auto selectRow = [](cat1& editor, const QString& name) {
        editor.catsel()->clearSelection();
        QTreeWidgetItem* item = row(editor, name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        editor.catsel()->setCurrentItem(item);
    };
    struct Case {
        const char* change;
        std::function<void(cat1&)> step;
        const char* shown;  // what the pane shows after Save
        int tracks;
        QStringList ticked;  // the editor's ticks just before Save
    };
    const Case cases[] = {
        {"a category added before Pop, and ticked",
         [&](cat1& editor) {
             answerName(editor, QStringLiteral("Jingles"));
             clickThroughItsWindow(editor.addCat());
             ASSERT_NE(row(editor, QStringLiteral("Jingles")), nullptr);
             row(editor, QStringLiteral("Jingles"))->setCheckState(0, Qt::Checked);
         },
         "Pop",
         3,
         {"Jingles", "Pop"}},
        {"a category after Pop renamed to sort before it",
         [&](cat1& editor) {
             selectRow(editor, QStringLiteral("Zydeco"));
             answerName(editor, QStringLiteral("Acid Jazz"));
             clickThroughItsWindow(editor.renameCat());
         },
         "Pop",
         3,
         {"Jingles", "Pop"}},
        {"a ticked category before Pop removed",
         [&](cat1& editor) {
             row(editor, QStringLiteral("Oldies"))->setCheckState(0, Qt::Checked);
             selectRow(editor, QStringLiteral("Jingles"));
             QTimer::singleShot(0, &editor, [&editor] {
                 editor.removeDialog().option(1)->setChecked(true);
                 editor.removeDialog().action()->click();
             });
             clickThroughItsWindow(editor.delCat());
         },
         "Pop",
         3,
         {"Oldies", "Pop"}},
        {"Pop renamed",
         [&](cat1& editor) {
             selectRow(editor, QStringLiteral("Pop"));
             answerName(editor, QStringLiteral("Classic Pop"));
             clickThroughItsWindow(editor.renameCat());
         },
         "Classic Pop",
         3,
         {"Classic Pop", "Oldies"}},
        {"Pop merged into Rock",
         [&](cat1& editor) {
             selectRow(editor, QStringLiteral("Classic Pop"));
             answerName(editor, QStringLiteral("Rock"));
             clickThroughItsWindow(editor.renameCat());
         },
         "Rock",
         5,
         {"Oldies", "Rock"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        window_->currentSelectedRecord = popTracks.front();
        QStringList ticked;
        EXPECT_TRUE(withEditor("FileEditCategories", [&](cat1& editor) {
            c.step(editor);
            for (int r = 1; r < editor.rowCount(); ++r)
                if (editor.tick(r) == categories::Tick::On) ticked << editor.rowText(r);
            clickThroughItsWindow(editor.okCat());
        }));
        EXPECT_EQ(ticked.join(u'/').toStdString(), c.ticked.join(u'/').toStdString());
        EXPECT_EQ(pane->CategoryName().toStdString(), c.shown);
        EXPECT_EQ(pane->list()->listCount, c.tracks);
        EXPECT_EQ(db.categories(popTracks.front(), 0), ticked.join(u'/'));
        for (const QString& question : alerts.asked)
            EXPECT_FALSE(question.contains(QStringLiteral("is empty"))) << question.toStdString();
        alerts.asked.clear();
    }
}

// A library loaded again (the library sync's reload after another station's save) whose list
// holds a new category before Pop leaves the pane on Pop.
TEST_F(CategoryEditorProgram, TheLibraryPaneKeepsItsCategoryAcrossALibraryLoadedAgain) {
    showPop();
    AlertAnswers alerts;
    zuDb& db = zuDbMod::zuData();
    db.saveDatabase();
    ASSERT_TRUE(db.lastSaveSucceeded());
    QFile categories(
        encodedecode::libFileItem(QStringLiteral("Kelvara Categories")).absoluteFilePath());
    ASSERT_TRUE(categories.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = categories.readAll().split('\n');
    categories.close();
    lines.insert(1, "Acid Jazz");  // after the list's own first entry
    ASSERT_TRUE(categories.open(QIODevice::WriteOnly | QIODevice::Truncate));
    categories.write(lines.join('\n'));
    categories.close();

    Seam<encodedecode::LibraryService>::get().dbLoad();
    Seam<encodedecode::MainWindowService>::get().displaysongs(false);
    cPlaylistControl* pane = window_->cLibrary();
    ASSERT_GE(zuDbMod::zuData().shoeboxGetCategoryRecord(QStringLiteral("Acid Jazz")), 2);
    EXPECT_EQ(pane->CategoryName().toStdString(), "Pop");
    EXPECT_EQ(pane->list()->listCount, 3);
    EXPECT_TRUE(alerts.asked.isEmpty()) << alerts.asked.join(u'\n').toStdString();
}

// The categories of the program as main() builds it, with imported MP3 tracks: with two
// categories ticked in the category browser, its Match All choice lists the tracks in both and
// Match Any those in either, and the choice outlives the list built again; and a category renamed
// in the category editor while the playlist schedule is open is renamed in the schedule's rows and
// in its list of categories; and an empty category chosen in the browser is removed on the
// operator's word, with the other empty ones on Remove All, which the report window names, and
// the library pane lists the whole library again.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "../StationProgram.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "categories/CatBrowserControl.h"
#include "categories/CategorySettings.h"
#include "categories/NameDialog.h"
#include "categories/cat1.h"
#include "controls/ZuButton.h"
#include "controls/ZuListBox.h"
#include "events/scheduler/ScheduleListModel.h"
#include "events/scheduler/SchedulerListViews.h"
#include "events/scheduler/SchedulerPage.h"
#include "logging/report1.h"
#include "platform/Seam.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/SchedulerPage.h"
#include "support/MessageBoxes.h"
#include "support/WindowInFront.h"

namespace {

struct Case {
    const char* name;
    std::function<void(StationProgram&)> run;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

int browserRow(CatBrowserControl& browser, const QString& name) {
    ZuListBox* list = browser.catList();
    for (int r = 2; r < list->RowCount(); ++r)
        if (list->Cell(r, 0) == name) return r;
    return -1;
}

// The category browser opened by its button, Pop ticked by a click on its name and Rock
// added by a click on its box; null when the browser did not list Rock.
CatBrowserControl* popAndRockTicked(StationProgram& s) {
    emit s.w->browseCategories()->MouseUp();
    CatBrowserControl* browser = s.w->CatBrowser;
    if (!browser || !waitUntil([&] { return browserRow(*browser, QStringLiteral("Rock")) > 0; }))
        return nullptr;
    browser->clickRow(browserRow(*browser, QStringLiteral("Pop")), 40, false, false);
    browser->clickRow(browserRow(*browser, QStringLiteral("Rock")), 5, false, false);
    return browser;
}

// `from` renamed `to` in the category editor opened from the File menu, the name typed in
// its window, and the editor ended with its OK button; whether the rename was made.
bool renameInTheEditor(StationProgram& s, const QString& from, const QString& to) {
    bool renamed = false;
    QTimer::singleShot(0, [&] {
        if (!waitUntil([] { return qobject_cast<cat1*>(QApplication::activeModalWidget()); },
                       10000))
            return;
        cat1& editor = *qobject_cast<cat1*>(QApplication::activeModalWidget());
        const QList<QTreeWidgetItem*> found = editor.catsel()->findItems(from, Qt::MatchExactly, 0);
        if (!found.isEmpty()) {
            editor.catsel()->clearSelection();
            editor.catsel()->setCurrentItem(found.first());
            QTimer::singleShot(0, &editor, [&editor, to] {
                NameDialog& names = editor.nameDialog();
                names.field()->setText(to);
                QTest::keyClick(names.field(), Qt::Key_Return);
            });
            editor.renameCat()->click();
            renamed = true;
        }
        editor.okCat()->click();
    });
    Menu::instance().commands().dispatchTo(s.w, QStringLiteral("FileEditCategories"));
    return renamed;
}

// On a choice's round box itself, at its left end.
QPoint onTheBox(const QWidget& choice) { return {6, choice.height() / 2}; }

const Case kCases[] = {
    {"MatchAllListsTheTracksInBothTickedCategoriesAndMatchAnyInEither",
     [](StationProgram& s) {
         zuDb& db = zuDbMod::zuData();
         db.categories(s.tracks[0], 0, QStringLiteral("Pop/Rock"));
         db.categories(s.tracks[1], 0, QStringLiteral("Pop"));
         db.categories(s.tracks[2], 0, QStringLiteral("Rock"));
         db.updateCatLists();
         CatBrowserControl* browser = popAndRockTicked(s);
         ASSERT_NE(browser, nullptr);
         ASSERT_FALSE(browser->multigroup()->isHidden());
         ZuList& library = *s.w->cLibrary()->list();
         QTest::mouseClick(browser->multiAnd(), Qt::LeftButton, {}, onTheBox(*browser->multiAnd()));
         EXPECT_TRUE(waitUntil([&] { return library.listCount == 1; }, 30000))
             << library.listCount << " tracks listed";
         EXPECT_EQ(library.recordAt(1), s.tracks[0]);
         // A category added meanwhile builds the browser's list again: the choice stays.
         db.addCategory(QStringLiteral("Jingles"));
         db.updateCatLists();
         ASSERT_TRUE(
             waitUntil([&] { return browserRow(*browser, QStringLiteral("Jingles")) > 0; }));
         EXPECT_TRUE(browser->multiAnd()->isChecked()) << "the list built again chose Match Any";
         QTest::mouseClick(browser->multiOr(), Qt::LeftButton, {}, onTheBox(*browser->multiOr()));
         EXPECT_TRUE(waitUntil([&] { return library.listCount == 3; }, 30000))
             << library.listCount << " tracks listed";
     }},
    {"ACategoryRenamedInTheEditorIsRenamedInTheOpenSchedule",
     [](StationProgram& s) {
         zuDb& db = zuDbMod::zuData();
         db.categories(s.tracks[0], 0, QStringLiteral("Pop"));
         db.updateCatLists();
         ASSERT_TRUE(enableMenuItemsInFront(s.w));
         QAction* item = Menu::instance().item(QStringLiteral("PlaylistPlaylistScheduler"));
         ASSERT_NE(item, nullptr);
         item->trigger();
         auto* shell =
             dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
         ASSERT_NE(shell, nullptr);
         ASSERT_TRUE(waitUntil([&] { return shell->window().isVisible(); }, 30000));
         ::SchedulerPage* page = shell->window().scheduler().heldSchedule();
         ASSERT_NE(page, nullptr);
         const auto listed = [&](const QString& name) {
             const QAbstractItemModel* model = page->categories()->model();
             for (int r = 0; r < model->rowCount(); ++r)
                 if (model->index(r, 0).data().toString() == name) return r;
             return -1;
         };
         ASSERT_TRUE(waitUntil([&] { return listed(QStringLiteral("Pop")) >= 0; }, 30000));
         // Pop double-clicked in the schedule's list of categories: a row of the schedule.
         QAbstractItemView& view = *page->categories();
         const QModelIndex pop = view.model()->index(listed(QStringLiteral("Pop")), 0);
         const QPoint at = view.visualRect(pop).center();
         QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
         QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
         ASSERT_EQ(page->rows().count(), 1);
         ASSERT_EQ(page->rows().row(0).text, QStringLiteral("Pop"));

         ASSERT_TRUE(renameInTheEditor(s, QStringLiteral("Pop"), QStringLiteral("Classic Pop")));
         EXPECT_EQ(page->rows().row(0).text, QStringLiteral("Classic Pop"))
             << "the schedule's row kept the old name";
         EXPECT_TRUE(waitUntil([&] { return listed(QStringLiteral("Classic Pop")) >= 0; }, 30000))
             << "the schedule's list of categories kept the old name";
         page->setDirty(false);
     }},
    {"AnEmptyCategoryChosenInTheBrowserGoesWithTheOtherEmptyOnesOnRemoveAll",
     [](StationProgram& s) {
         zuDb& db = zuDbMod::zuData();
         db.categories(s.tracks[0], 0, QStringLiteral("Pop"));
         for (const char* empty : {"Jingles", "Promos"}) db.addCategory(QString::fromUtf8(empty));
         db.updateCatLists();
         MessageBoxes boxes([](const QString& text) {
             return text.contains(QStringLiteral("is empty")) ? QStringLiteral("Remove")
                                                              : QStringLiteral("Remove All");
         });
         emit s.w->browseCategories()->MouseUp();
         CatBrowserControl* browser = s.w->CatBrowser;
         ASSERT_NE(browser, nullptr);
         ASSERT_TRUE(waitUntil([&] { return browserRow(*browser, QStringLiteral("Promos")) > 0; }));
         browser->clickRow(browserRow(*browser, QStringLiteral("Jingles")), 40, false, false);
         ASSERT_TRUE(boxes.waitFor(QStringLiteral("Remove all empty categories?")))
             << boxes.shown.join(u'|').toStdString();
         EXPECT_EQ(
             boxes.matching(QStringLiteral("The category \u201cJingles\u201d is empty")).size(), 1)
             << boxes.shown.join(u'|').toStdString();
         // The library's own empty categories go too; the one asked about was removed first.
         const QString heading = QStringLiteral("The following empty categories were removed:\n\n");
         EXPECT_TRUE(waitUntil([&] {
             return report1::instance().isVisible() &&
                    report1::instance().text().startsWith(heading);
         })) << "the report window: "
             << report1::instance().text().toStdString();
         const QStringList named = report1::instance().text().mid(heading.size()).split(u'\n');
         EXPECT_TRUE(named.contains(QStringLiteral("Promos"))) << named.join(u'|').toStdString();
         EXPECT_FALSE(named.contains(QStringLiteral("Pop"))) << named.join(u'|').toStdString();
         EXPECT_FALSE(named.contains(QStringLiteral("Jingles"))) << named.join(u'|').toStdString();
         EXPECT_TRUE(waitUntil([&] {
             return browserRow(*browser, QStringLiteral("Jingles")) < 0 &&
                    browserRow(*browser, QStringLiteral("Promos")) < 0;
         })) << "the browser still lists an empty category";
         EXPECT_GT(browserRow(*browser, QStringLiteral("Pop")), 0);
         ZuList& library = *s.w->cLibrary()->list();
         EXPECT_TRUE(waitUntil([&] { return library.listCount == 3; }, 30000))
             << library.listCount << " tracks listed under "
             << s.w->cLibrary()->CategoryName().toStdString();
     }},
    {"ACategoryClickedInTheBrowserIsShownThoughTheListWasSortedBehindIt",
     [](StationProgram& s) {
         zuDb& db = zuDbMod::zuData();
         for (int t : {0, 1}) db.categories(s.tracks[t], 0, QStringLiteral("Pop"));
         db.updateCatLists();
         emit s.w->browseCategories()->MouseUp();
         CatBrowserControl* browser = s.w->CatBrowser;
         ASSERT_NE(browser, nullptr);
         ASSERT_TRUE(waitUntil([&] { return browserRow(*browser, QStringLiteral("Pop")) > 0; }));
         // A category that comes in without the lists refreshed (a URL event's insert adds its
         // own) stands at the end of the library's list until a window sorts it; the rotation
         // settings do as they open, and the browser's rows stay as they were built.
         db.addCategory(QStringLiteral("Acid Jazz"));
         ASSERT_TRUE(enableMenuItemsInFront(s.w));
         QAction* item = Menu::instance().item(QStringLiteral("PlaylistCategorySettings"));
         ASSERT_NE(item, nullptr);
         bool shown = false;
         QTimer::singleShot(0, [&] {
             shown = waitUntil(
                 [] { return dynamic_cast<CategorySettings*>(QApplication::activeModalWidget()); });
             if (auto* settings =
                     dynamic_cast<CategorySettings*>(QApplication::activeModalWidget()))
                 QTest::keyClick(settings, Qt::Key_Escape);
         });
         item->trigger();
         ASSERT_TRUE(shown);
         ASSERT_EQ(db.catList(2), QStringLiteral("Acid Jazz"));
         MessageBoxes boxes([](const QString&) { return QStringLiteral("Cancel"); });
         browser->clickRow(browserRow(*browser, QStringLiteral("Pop")), 40, false, false);
         cPlaylistControl& pane = *s.w->cLibrary();
         EXPECT_TRUE(waitUntil(
             [&] {
                 return pane.CategoryName() == QLatin1String("Pop") && pane.list()->listCount == 2;
             },
             30000))
             << pane.CategoryName().toStdString() << ", " << pane.list()->listCount << " tracks";
         EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(u'|').toStdString();
     }},
    {"TwoTickedCategoriesStayTickedAndListedWhenOneIsRenamed",
     [](StationProgram& s) {
         zuDb& db = zuDbMod::zuData();
         for (int t : {0, 1}) db.categories(s.tracks[t], 0, QStringLiteral("Pop"));
         db.categories(s.tracks[2], 0, QStringLiteral("Rock"));
         db.updateCatLists();
         CatBrowserControl* browser = popAndRockTicked(s);
         ASSERT_NE(browser, nullptr);
         QTest::mouseClick(browser->multiOr(), Qt::LeftButton, {}, onTheBox(*browser->multiOr()));
         ZuList& library = *s.w->cLibrary()->list();
         ASSERT_TRUE(waitUntil([&] { return library.listCount == 3; }, 30000));
         ASSERT_TRUE(renameInTheEditor(s, QStringLiteral("Pop"), QStringLiteral("Classic Pop")));
         QStringList ticked;
         const catbrowser::Ticks ticks = browser->ticks();
         for (std::size_t r = 0; r < ticks.size(); ++r)
             if (ticks[r]) ticked << browser->catList()->Cell(static_cast<int>(r), 0);
         EXPECT_EQ(ticked.join(u'/').toStdString(), "Classic Pop/Rock");
         EXPECT_TRUE(waitUntil([&] { return library.listCount == 3; }, 30000))
             << library.listCount << " tracks listed";
     }},
};

class CategoryRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(CategoryRoadsProgram, Case) {
    StationProgram s(3);
    ASSERT_NE(s.w, nullptr);
    ASSERT_EQ(s.tracks.size(), 3u);
    Menu::instance().commands().setFrontWindowForTesting([&s]() -> QWidget* { return s.w; });
    GetParam().run(s);
    Menu::instance().commands().setFrontWindowForTesting(
        [] { return QApplication::activeWindow(); });
}

INSTANTIATE_TEST_SUITE_P(Roads, CategoryRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

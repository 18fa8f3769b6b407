// The category editor offscreen over a small library: its modes, the login, ticks and
// results, several tracks' common preset, and Cancel leaving everything as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "CategoryTestLibrary.h"
#include "categories/cat1.h"
#include "controls/ZuListModel.h"
#include "core/TR.h"

using categories::Tick;

namespace {

class CategoryEditorTest : public CategoriesTestBase, public ::testing::Test {
  protected:
    QTreeWidgetItem* row(int r) { return editor.catsel()->topLevelItem(r); }
    void tickBox(int r, bool on) { row(r)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked); }
    cat1 editor{db};
};

TEST_F(CategoryEditorTest, ModesShowTheirTitleBoxesAndOkCaption) {
    struct Seen {
        QString title, ok;
        bool boxes = false, okEnabled = false;
        int rows = 0;
    };
    struct Case {
        const char* mode;
        QString title;
        bool boxes, okEnabled;
        QString ok;
    };
    const Case cases[] = {
        {"Import", TR::TRSelectMultiple_ell(), true, true, TR::TROK()},
        {"Add Event", TR::TRSelectCategory(), false, false, TR::TROK()},
        {"playlist", TR::TRSavePlaylistAsCategory_ell(), false, false, TR::TRSave()},
        {"Logging", QStringLiteral("Ignore categories"), true, true, TR::TROK()},
    };
    for (const Case& c : cases) {
        Seen seen;
        whenShown(editor, [&] {
            seen = {editor.windowTitle(), editor.okCat()->text(),
                    row(1)->data(0, Qt::CheckStateRole).isValid(), editor.okCat()->isEnabled(),
                    editor.rowCount()};
            editor.cancel()->click();
        });
        EXPECT_EQ(editor.catdialog(QString::fromUtf8(c.mode), nullptr, 0, {}),
                  QStringLiteral("*cancel"));
        EXPECT_EQ(seen.title, c.title) << c.mode;
        EXPECT_EQ(seen.ok, c.ok) << c.mode;
        EXPECT_EQ(seen.boxes, c.boxes) << c.mode;
        EXPECT_EQ(seen.okEnabled, c.okEnabled) << c.mode;
        EXPECT_EQ(seen.rows, 5) << c.mode;  // the none row and four categories
        EXPECT_FALSE(editor.isVisible());
    }
}

TEST_F(CategoryEditorTest, RefusedLoginCancelsWithoutShowing) {
    login.grant = false;
    EXPECT_EQ(editor.catdialog(QStringLiteral("Rules"), nullptr, 0, {}), QStringLiteral("*cancel"));
    EXPECT_EQ(login.asked, 1);
    EXPECT_EQ(editor.myLastCallWindow, QStringLiteral("Rules"));
    EXPECT_FALSE(editor.isVisible());
    // Outside administration mode an empty mode is remembered as it is: the plain editor.
    login.grant = true;
    QString title;
    bool boxes = true;
    whenShown(editor, [&] {
        title = editor.windowTitle();
        boxes = row(1)->data(0, Qt::CheckStateRole).isValid();
        editor.cancel()->click();
    });
    editor.catdialog(QString(), nullptr, 0, {});
    EXPECT_EQ(title, TR::TRSelect_EditCategories());
    EXPECT_FALSE(boxes);
}

TEST_F(CategoryEditorTest, TickedNamesComeBackInListOrder) {
    fields.logging = QStringLiteral("Soul/Gone");
    whenShown(editor, [&] {
        EXPECT_EQ(editor.tick(4), Tick::On);  // Soul from the preset
        tickBox(1, true);                     // Jazz
        editor.okCat()->click();
    });
    EXPECT_EQ(editor.catdialog(QStringLiteral("logging"), nullptr, 0, {}),
              QStringLiteral("Jazz/Soul"));
    // Ticking the none row clears the categories: the empty text.
    whenShown(editor, [&] {
        tickBox(1, true);
        tickBox(0, true);
        EXPECT_EQ(editor.tick(1), Tick::Off);
        editor.okCat()->click();
    });
    EXPECT_EQ(editor.catdialog(QStringLiteral("Import"), nullptr, 0, {}), QString());
}

// With more categories than the list shows, the list opens at the row of the preset's first
// piece, not at the first ticked row.
TEST_F(CategoryEditorTest, ThePresetsFirstCategoryIsTheFirstRowShown) {
    for (int i = 1; i <= 60; ++i)
        db.addCategory(QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')));
    QString top;
    bool scrolls = false;
    whenShown(editor, [&] {
        scrolls = editor.catsel()->verticalScrollBar()->maximum() > 0;
        const QModelIndex first = editor.catsel()->indexAt(QPoint(4, 2));
        top = first.data().toString();
        editor.cancel()->click();
    });
    editor.catdialog(QStringLiteral("Log"), nullptr, 0, QStringLiteral("C20/C10"));
    ASSERT_TRUE(scrolls) << "the list must be longer than its window";
    EXPECT_EQ(top, QStringLiteral("C20"));
}

// The two strips above the list: white and near-white on a light palette, the list's and the
// window's own backgrounds on a dark one.
TEST_F(CategoryEditorTest, TheStripsAboveTheListFollowADarkPalette) {
    const auto stripColour = [](const cat1& window, const char* name) {
        return window.findChild<QFrame*>(QLatin1String(name))->palette().color(QPalette::Window);
    };
    EXPECT_EQ(stripColour(editor, "catselMarginTop"), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(stripColour(editor, "catselScrollbarMarginTop"), QColor(0xFA, 0xFA, 0xFA));
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2B));
    dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    QApplication::setPalette(dark);
    {
        cat1 darkEditor{db};
        EXPECT_EQ(stripColour(darkEditor, "catselMarginTop"), QColor(0x1E, 0x1E, 0x1E));
        EXPECT_EQ(stripColour(darkEditor, "catselScrollbarMarginTop"), QColor(0x2B, 0x2B, 0x2B));
    }
    QApplication::setPalette(light);
}

TEST_F(CategoryEditorTest, SingleChoiceNeedsASelectedRow) {
    whenShown(editor, [&] {
        EXPECT_FALSE(editor.okCat()->isEnabled());
        row(3)->setSelected(true);  // Rock
        EXPECT_TRUE(editor.okCat()->isEnabled());
        editor.okCat()->click();
    });
    EXPECT_EQ(editor.catdialog(QStringLiteral("Add Event"), nullptr, 0, {}),
              QStringLiteral("Rock"));
    // A hidden preset ("Log") counts whether or not its row is selected.
    whenShown(editor, [&] {
        row(2)->setSelected(true);
        editor.okCat()->click();
    });
    EXPECT_EQ(editor.catdialog(QStringLiteral("Log"), nullptr, 0, QStringLiteral("Rock")),
              QStringLiteral("Pop/Rock"));
}

// OK reads the ticked and selected rows by their names: the library's list sorted and grown
// behind the open window (an import's category, another window's refill) moves the entries,
// not what the rows stand for.
TEST_F(CategoryEditorTest, OkTakesTheRowsNamesAfterTheListChangedBehindIt) {
    const auto changeBehind = [&] {
        db.addCategory(QStringLiteral("Blues"));
        db.sortCatList();
    };
    whenShown(editor, [&] {
        changeBehind();
        tickBox(3, true);  // Rock
        editor.okCat()->click();
    });
    EXPECT_EQ(editor.catdialog(QStringLiteral("Import"), nullptr, 0, {}).toStdString(), "Rock");
    db.removeCategory(QStringLiteral("Blues"));
    whenShown(editor, [&] {
        changeBehind();
        row(4)->setSelected(true);  // Soul
        editor.okCat()->click();
    });
    EXPECT_EQ(editor.catdialog(QStringLiteral("Add Event"), nullptr, 0, {}).toStdString(), "Soul");
}

TEST_F(CategoryEditorTest, SelectionSetsButtonsAndMergeCaption) {
    QStringList seen;
    whenShown(editor, [&] {
        row(2)->setSelected(true);
        seen << editor.renameCat()->text() << QString::number(editor.delCat()->isEnabled());
        row(3)->setSelected(true);
        seen << editor.renameCat()->text();
        row(0)->setSelected(true);  // the none row first: nothing to rename
        seen << QString::number(editor.delCat()->isEnabled());
        editor.cancel()->click();
    });
    editor.catdialog(QString(), nullptr, 0, {});
    EXPECT_EQ(seen, (QStringList{TR::TRRename(), "1", TR::TRMerge(), "0"}));
}

// Several tracks tick only a category text they all share; OK gives each of them the ticked
// categories, whatever they carried before.
TEST_F(CategoryEditorTest, SeveralTracksTickWhatTheyShareAndTakeTheTickedCategories) {
    ZuListModel list;
    list.setRows({jazzRock, rock, oldRock, pop});
    for (int r = 1; r <= 3; ++r) list.setSelected(r, true);
    QString title;
    std::vector<Tick> shown;
    whenShown(editor, [&] {
        title = editor.windowTitle();
        for (int r = 0; r < editor.rowCount(); ++r) shown.push_back(editor.tick(r));
        tickBox(4, true);  // Soul
        editor.okCat()->click();
    });
    EXPECT_EQ(editor.catdialog(QStringLiteral("Kelvara"), &list, jazzRock, {}),
              QStringLiteral("Soul"));
    EXPECT_EQ(title, QStringLiteral("(3 Selected Tracks)"));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), Tick::On), 0);  // texts differ
    for (std::int64_t record : {jazzRock, rock, oldRock})
        EXPECT_EQ(db.categories(record, 0), QStringLiteral("Soul")) << record;
    EXPECT_EQ(db.categories(pop, 0), QStringLiteral("Pop"));  // not selected
    EXPECT_TRUE(db.libraryChanged());

    // The same text on every selected track is ticked.
    list.setSelected(2, false);
    list.setSelected(4, true);
    db.categories(pop, 0, QStringLiteral("soul"));
    bool soulTicked = false;
    whenShown(editor, [&] {
        soulTicked = editor.tick(4) == Tick::On;
        editor.cancel()->click();
    });
    editor.catdialog(QStringLiteral("Kelvara"), &list, jazzRock, {});
    EXPECT_TRUE(soulTicked);
}

TEST_F(CategoryEditorTest, OneTrackAndDoubleClick) {
    whenShown(editor, [&] {
        EXPECT_EQ(editor.windowTitle(), db.title(rock, 0));
        row(2)->setSelected(true);  // Pop
        editor.lastRowsClicked = {2, 2};
        emit editor.catsel()->itemDoubleClicked(row(2), 0);
    });
    EXPECT_EQ(editor.catdialog(QStringLiteral("Kelvara"), nullptr, rock, {}),
              QStringLiteral("Pop"));
    EXPECT_EQ(db.categories(rock, 0), QStringLiteral("Pop"));
    EXPECT_EQ(db.categories(jazzRock, 0), QStringLiteral("Rock/Jazz"));
}

TEST_F(CategoryEditorTest, CancelLeavesEverythingAsItWas) {
    const QStringList names = categoryNames();
    whenShown(editor, [&] {
        tickBox(1, true);
        tickBox(3, false);
        editor.cancel()->click();
    });
    EXPECT_EQ(editor.catdialog(QStringLiteral("Kelvara"), nullptr, jazzRock, {}),
              QStringLiteral("*cancel"));
    // Hidden by something else: a cancel too.
    whenShown(editor, [&] {
        tickBox(2, true);
        editor.hide();
    });
    EXPECT_EQ(editor.catdialog(QStringLiteral("Kelvara"), nullptr, jazzRock, {}),
              QStringLiteral("*cancel"));
    EXPECT_EQ(db.categories(jazzRock, 0), QStringLiteral("Rock/Jazz"));
    EXPECT_EQ(categoryNames(), names);
    EXPECT_FALSE(db.libraryChanged());
}

}  // namespace

// The category editor's Add, Remove, Rename/Merge and colour buttons over a small library:
// tracks keep their other categories, entries keep their colour, schedule and rotation, a
// merge keeps the entry the sorted list keeps, Cancel at any question changes nothing, and
// Cancel on the progress sheet ends the passes over the tracks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "../support/PrivateMounts.h"
#include "CategoryTestLibrary.h"
#include "categories/CategoryWindowHost.h"
#include "categories/NameDialog.h"
#include "categories/RemoveCat1.h"
#include "categories/cat1.h"
#include "core/TR.h"
#include "core/encodedecode_state.h"
#include "library/CategoryPasses.h"
#include "library/seams/LibraryWindowUi.h"
#include "support/KeyToFocus.h"
#include "tools/waitSheet.h"

using categories::Tick;

namespace {

// The shared alert: records what it was asked and answers as told (2 the action button).
struct CategoriesAlertDouble : encodedecode::AlertServiceDefaults {
    QStringList asked;
    std::int64_t answer = 1;
    void dialog(const QString& message) override { asked.append(message); }
    std::int64_t dialog(const QString& message, int, const QString&, const QString&,
                        bool) override {
        asked.append(message);
        return answer;
    }
};

// The report window's time-stamped lines.
struct TimeStampedLines final : encodedecode::ErrorReportServiceDefaults {
    QStringList lines;
    void logLineWithTimeStamp(const QString& text) override { lines << text; }
};

class CategoryListActionsTest : public CategoriesTestBase, public ::testing::Test {
  protected:
    CategoryListActionsTest() { editor.displaycats(); }
    void select(std::initializer_list<const char*> names) {
        editor.catsel()->clearSelection();
        for (int r = 0; r < editor.rowCount(); ++r) {
            for (const char* n : names) {
                if (editor.rowText(r) == QLatin1String(n))
                    editor.catsel()->topLevelItem(r)->setSelected(true);
            }
        }
    }
    // Answers the next modal window (the name or removal question) once it runs.
    void answerName(const QString& name) {
        QTimer::singleShot(0, &editor, [this, name] {
            NameDialog& names = editor.nameDialog();
            if (name.isEmpty()) {
                names.cancel()->click();
                return;
            }
            names.field()->setText(name);
            names.action()->click();
        });
    }
    void answerRemove(int choice) {
        QTimer::singleShot(0, &editor, [this, choice] {
            RemoveCat1& remove = editor.removeDialog();
            if (choice == 0) {
                remove.cancel()->click();
                return;
            }
            remove.option(choice)->setChecked(true);
            remove.action()->click();
        });
    }
    int rowOf(const QString& name) {
        for (int r = 0; r < editor.rowCount(); ++r) {
            if (editor.rowText(r) == name) return r;
        }
        return -1;
    }
    cat1 editor{db};
    CategoriesAlertDouble alert;
    ScopedSeam<encodedecode::AlertService> alertSeam{&alert};
};

TEST_F(CategoryListActionsTest, AddPutsTheNewCategoryInPlaceAndRefusesTwins) {
    answerName(QStringLiteral("Blues"));
    editor.addCat_Action();
    EXPECT_EQ(categoryNames(), (QStringList{"Blues", "Jazz", "Pop", "Rock", "Soul"}));
    EXPECT_EQ(editor.catsel()->currentItem()->text(0), QStringLiteral("Blues"));
    EXPECT_EQ(db.reshuffleMode(2), QStringLiteral("Every 1 Rotation"));
    EXPECT_TRUE(db.libraryChanged());
    answerName(QStringLiteral("blues"));
    editor.addCat_Action();
    EXPECT_EQ(alert.asked, QStringList{TR::TRCategoryAlreadyExists_()});
    for (const char* nothing : {"", "   "}) {
        answerName(QString::fromUtf8(nothing));
        editor.addCat_Action();
    }
    EXPECT_EQ(db.catListCount(), 6);
}

// Ctrl+. cancels the removal question and the name question as Escape does; in the name's
// field a typed "/" goes in as "-", a pasted one stays.
TEST_F(CategoryListActionsTest, ControlPeriodCancelsTheQuestionsAndOnlyATypedSlashIsADash) {
    select({"Rock"});
    QTimer::singleShot(0, &editor, [this] {
        keytofocus::press(editor.removeDialog(), Qt::Key_Period, Qt::ControlModifier);
    });
    // A key not taken would leave the question open: it is answered after a while, so
    // that the test fails instead of waiting.
    QTimer::singleShot(10000, &editor, [this] {
        if (editor.removeDialog().isVisible()) editor.removeDialog().action()->click();
    });
    editor.delCat_Action();
    EXPECT_TRUE(categoryNames().contains("Rock"));
    RemoveCat1& remove = editor.removeDialog();
    EXPECT_FALSE(remove.isVisible());
    // The question in bold over the three options; the action button names the choice.
    EXPECT_EQ(remove.size(), QSize(310, 221));
    EXPECT_TRUE(remove.question()->font().bold());
    EXPECT_EQ(remove.action()->text(), TR::TRRemoveCategory());
    remove.option(3)->setChecked(true);
    EXPECT_EQ(remove.action()->text(), QStringLiteral("Trash Files"));
    remove.option(2)->setChecked(true);
    EXPECT_EQ(remove.action()->text(), QStringLiteral("Remove Tracks"));

    NameDialog& names = editor.nameDialog();
    QTimer::singleShot(0, &editor, [&names] {
        QWidget* field = keytofocus::receiver(names);
        QTest::keyClicks(field, QStringLiteral("Rock/Pop"));
        QApplication::clipboard()->setText(QStringLiteral("/Live"));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Return);
    });
    EXPECT_EQ(names.go(QString(), TR::TRAdd(), TR::TRAddCategory()),
              QStringLiteral("Rock-Pop/Live"));
    // The prompt is the caller's, in bold; the title stays the window's own.
    const QLabel* prompt = names.findChild<QLabel*>(QStringLiteral("Prompt"));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->text(), TR::TRAddCategory());
    EXPECT_TRUE(prompt->font().bold());
    EXPECT_EQ(names.windowTitle(), TR::TRRenameCategory());
    QTimer::singleShot(0, &editor,
                       [&names] { keytofocus::press(names, Qt::Key_Period, Qt::ControlModifier); });
    QTimer::singleShot(10000, &editor, [&names] {
        if (names.isVisible()) names.action()->click();
    });
    EXPECT_EQ(names.go(QStringLiteral("Jazz"), TR::TRRename(), TR::TRRenameCategory()), QString());
    EXPECT_TRUE(names.field()->text().isEmpty());
}

TEST_F(CategoryListActionsTest, RemoveKeepingTracksTakesOnlyThatCategoryAway) {
    db.reshuffleMode(5, QStringLiteral("Never"));  // Soul's settings follow its entry
    db.catListColor(-1, QStringLiteral("Soul"), QVariant::fromValue(0x336699u));
    select({"Rock"});
    answerRemove(1);
    editor.delCat_Action();
    EXPECT_EQ(categoryNames(), (QStringList{"Jazz", "Pop", "Soul"}));
    EXPECT_EQ(db.categories(jazzRock, 0), QStringLiteral("Jazz"));
    EXPECT_EQ(db.categories(rock, 0), QString());
    EXPECT_EQ(db.categories(oldRock, 0), QStringLiteral("Gone"));
    EXPECT_EQ(db.categories(pop, 0), QStringLiteral("Pop"));
    EXPECT_EQ(db.reshuffleMode(4), QStringLiteral("Never"));
    EXPECT_EQ(db.catListColor(-1, QStringLiteral("Soul")), 0x336699u);
    EXPECT_EQ(db.trackCount(), 4);
    // Cancel at the question: nothing at all.
    select({"Pop"});
    answerRemove(0);
    editor.delCat_Action();
    EXPECT_EQ(categoryNames(), (QStringList{"Jazz", "Pop", "Soul"}));
}

// The library pane keeps showing its category when one above it in the list goes, and shows
// all tracks when its own goes.
TEST_F(CategoryListActionsTest, TheLibraryPaneKeepsItsCategoryAcrossARemoval) {
    struct PaneDouble final : CategoryWindowHost, LibraryWindowUiDefaults {
        int shown = 1, refills = 0;
        // The window follows its entry as the library numbers its list anew.
        void categoriesRenumbered(const std::function<Index(Index)>& entryNow) override {
            if (shown >= 2) shown = entryNow(shown) >= 2 ? static_cast<int>(entryNow(shown)) : 1;
        }
        bool adminMode() override { return true; }
        void mainloop() override {}
        int libraryCategory() override { return shown; }
        void setLibraryCategory(int entry) override { shown = entry; }
        void categoryRenamed(const QString&, const QString&) override {}
        void displaysongs(bool) override { ++refills; }
        void redrawTrackLists(bool, bool) override {}
        void displayCurrent() override {}
        void useCategoryColors() override {}
    } pane;
    ScopedSeam<CategoryWindowHost> paneSeam{&pane};
    ScopedSeam<LibraryWindowUi> windowSeam{&pane};
    pane.shown = 5;  // Soul
    select({"Rock"});
    answerRemove(1);
    editor.delCat_Action();
    EXPECT_EQ(db.catList(pane.shown), QStringLiteral("Soul"));
    EXPECT_EQ(pane.refills, 0);
    select({"Soul"});
    answerRemove(1);
    editor.delCat_Action();
    EXPECT_EQ(pane.shown, 1);
    EXPECT_EQ(pane.refills, 1);
}

TEST_F(CategoryListActionsTest, RemovingTracksAndTrashingFiles) {
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QTemporaryDir music;
    auto file = [&](const QString& name) {
        const QString path = music.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        return path;
    };
    const QString kept = file(QStringLiteral("a.mp3"));
    const QString trashed = file(QStringLiteral("b.mp3"));
    const QString inTrash = file(QStringLiteral(".Trash-0/files/c.mp3"));
    const QString locked = file(QStringLiteral("d.mp3"));
    db.add(QStringLiteral("E"), QStringLiteral("Soul/Jazz"), trashed);
    db.add(QStringLiteral("F"), QStringLiteral("Soul"), inTrash);
    db.add(QStringLiteral("G"), QStringLiteral("Jazz"), kept);
    // A locked file (chattr +i, where the test may set it) stays, and is told once.
    const QString lockedTitle =
        db.title(db.add(QStringLiteral("L"), QStringLiteral("Soul"), locked), 0);
    const privatemounts::Unchangeable lock(locked);
    TimeStampedLines reports;
    ScopedSeam<encodedecode::ErrorReportService> reporting(&reports);
    select({"Soul"});
    answerRemove(3);
    editor.delCat_Action();
    EXPECT_EQ(db.trackCount(), 5);
    EXPECT_FALSE(QFile::exists(trashed));
    EXPECT_TRUE(QFile::exists(inTrash));  // already in a trash folder
    EXPECT_TRUE(QFile::exists(kept));
    if (lock.set()) {
        EXPECT_TRUE(QFile::exists(locked));
        ASSERT_EQ(reports.lines.size(), 1) << reports.lines.join(u'|').toStdString();
        EXPECT_TRUE(reports.lines.front().startsWith(
            QStringLiteral("The track \u201C%1\u201D was removed from the library, but its file "
                           "\u201Cd.mp3\u201D could not be put in the Trash: ")
                .arg(lockedTitle)))
            << reports.lines.front().toStdString();
    }
    EXPECT_EQ(categoryNames(), (QStringList{"Jazz", "Pop", "Rock"}));
    // Removing tracks only: the file stays.
    select({"Pop"});
    answerRemove(2);
    editor.delCat_Action();
    EXPECT_EQ(db.trackCount(), 4);
    EXPECT_EQ(categoryNames(), (QStringList{"Jazz", "Rock"}));
}

TEST_F(CategoryListActionsTest, RenameRewritesTracksAndKeepsTheEntry) {
    db.add(QStringLiteral("H"), QStringLiteral("Rock Classics"));
    db.reshuffleMode(4, QStringLiteral("Every 3 Days"));
    db.catListColor(-1, QStringLiteral("Rock"), QVariant::fromValue(0x112233u));
    editor.thecats = QStringLiteral("/Rock/");
    editor.displaycats();
    ASSERT_EQ(editor.tick(3), Tick::On);
    select({"Rock"});
    answerName(QStringLiteral("Blues"));
    editor.renameCat_Action();
    EXPECT_EQ(categoryNames(), (QStringList{"Blues", "Jazz", "Pop", "Soul"}));
    EXPECT_EQ(db.categories(jazzRock, 0), QStringLiteral("Blues/Jazz"));  // sorted
    EXPECT_EQ(db.categories(oldRock, 0), QStringLiteral("Blues/Gone"));
    EXPECT_EQ(db.categories(db.trackCount(), 0), QStringLiteral("Rock Classics"));
    EXPECT_EQ(db.reshuffleMode(2), QStringLiteral("Every 3 Days"));
    EXPECT_EQ(db.catListColor(-1, QStringLiteral("Blues")), 0x112233u);
    EXPECT_EQ(editor.tick(rowOf(QStringLiteral("Blues"))), Tick::On);
    EXPECT_EQ(editor.catsel()->currentItem()->text(0), QStringLiteral("Blues"));
    // Under 100 tracks the sheet says nothing until the last pass is through.
    EXPECT_EQ(waitSheet::instance().imptext()->text(), QStringLiteral("100%"));
}

// Selected categories merged under the name of one of them: of the two entries then named
// Pop the earlier goes when the list is sorted, so the entry that was Rock stays, with Rock's
// colour and schedule.
TEST_F(CategoryListActionsTest, MergeUnderASelectedNameKeepsTheLastEntryOfThatName) {
    db.catListColor(-1, QStringLiteral("Pop"), QVariant::fromValue(0x00FF00u));
    db.catListColor(-1, QStringLiteral("Rock"), QVariant::fromValue(0xFF0000u));
    db.reshuffleMode(4, QStringLiteral("Never"));  // Rock
    select({"Pop", "Rock"});
    answerName(QStringLiteral("Pop"));
    editor.renameCat_Action();
    EXPECT_TRUE(alert.asked.isEmpty());  // both selected: no question
    EXPECT_EQ(categoryNames(), (QStringList{"Jazz", "Pop", "Soul"}));
    EXPECT_EQ(db.catListColor(-1, QStringLiteral("Pop")), 0xFF0000u);
    EXPECT_EQ(db.reshuffleMode(3), QStringLiteral("Never"));
    EXPECT_EQ(db.categories(jazzRock, 0), QStringLiteral("Jazz/Pop"));
    EXPECT_EQ(db.categories(rock, 0), QStringLiteral("Pop"));
    EXPECT_EQ(db.categories(oldRock, 0), QStringLiteral("Gone/Pop"));
    EXPECT_EQ(db.categories(pop, 0), QStringLiteral("Pop"));
}

TEST_F(CategoryListActionsTest, MergeIntoAnotherCategoryAsksFirst) {
    select({"Rock"});
    alert.answer = 1;  // Cancel
    answerName(QStringLiteral("jazz"));
    editor.renameCat_Action();
    ASSERT_EQ(alert.asked.size(), 1);
    EXPECT_EQ(categoryNames(), (QStringList{"Jazz", "Pop", "Rock", "Soul"}));
    EXPECT_EQ(db.categories(jazzRock, 0), QStringLiteral("Rock/Jazz"));
    alert.answer = 2;  // Merge
    answerName(QStringLiteral("Jazz"));
    editor.renameCat_Action();
    EXPECT_EQ(categoryNames(), (QStringList{"Jazz", "Pop", "Soul"}));
    EXPECT_EQ(db.categories(jazzRock, 0), QStringLiteral("Jazz"));
    EXPECT_EQ(db.categories(oldRock, 0), QStringLiteral("Gone/Jazz"));
}

// Presses the progress sheet's Cancel as soon as the sheet stands.
struct CancelOnTheSheet {
    QTimer timer;
    CancelOnTheSheet() {
        QObject::connect(&timer, &QTimer::timeout, [] {
            waitSheet& sheet = waitSheet::instance();
            if (sheet.isVisible() && !sheet.cancel) sheet.waitcancel()->click();
        });
        timer.start(0);
    }
};

// Cancel on the progress sheet ends the passes over the tracks, and still every selected
// category leaves the list; tracks not come to keep the name in their field.
TEST_F(CategoryListActionsTest, ARemovalCancelledOnTheSheetStillTakesEverySelectedCategory) {
    std::vector<zuDb::Index> pops;
    for (int i = 0; i < 60; ++i)
        pops.push_back(db.add(QStringLiteral("Eve"), QStringLiteral("Pop")));
    select({"Pop", "Rock"});
    answerRemove(1);  // keep the tracks
    CancelOnTheSheet cancel;
    editor.delCat_Action();
    EXPECT_EQ(categoryNames(), (QStringList{"Jazz", "Soul"}));
    EXPECT_EQ(db.categories(pop, 0), QString()) << "the pass took Pop from the first tracks";
    EXPECT_EQ(db.categories(pops.back(), 0), QStringLiteral("Pop"));
    EXPECT_EQ(db.categories(jazzRock, 0), QStringLiteral("Rock/Jazz")) << "Rock's pass never ran";
    EXPECT_FALSE(waitSheet::instance().isVisible());
}

// A rename cancelled on the progress sheet: the entry has its new name, the tracks not come to
// keep the old one, and the saved lists still name the old one.
TEST_F(CategoryListActionsTest, ARenameCancelledOnTheSheetLeavesTheSavedListsAlone) {
    const QString previous = encodedecode::libpath();
    encodedecode::setLibpath(dir_.path());
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Events")));
    const QString events = dir_.filePath(QStringLiteral("Events/Week.evn"));
    const QByteArray list =
        "D** ---- Kelvara Events List\n10:00\tInsert Category: Rock\t\t\t\t\t\n";
    {
        QFile file(events);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(list);
    }
    std::vector<zuDb::Index> rocks;
    for (int i = 0; i < 60; ++i)
        rocks.push_back(db.add(QStringLiteral("Eve"), QStringLiteral("Rock")));
    select({"Rock"});
    answerName(QStringLiteral("Metal"));
    {
        CancelOnTheSheet cancel;
        editor.renameCat_Action();
    }
    EXPECT_EQ(categoryNames(), (QStringList{"Jazz", "Metal", "Pop", "Soul"}));
    EXPECT_EQ(db.categories(jazzRock, 0), QStringLiteral("Jazz/Metal"));
    EXPECT_EQ(db.categories(rocks.back(), 0), QStringLiteral("Rock"));
    QFile file(events);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), list);
    encodedecode::setLibpath(previous);
}

TEST_F(CategoryListActionsTest, ColoursGoToEverySelectedCategory) {
    select({"Jazz", "Soul"});
    editor.setColor_Action();
    QColorDialog& panel = editor.colorPanel();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(db.catListColor(-1, QStringLiteral("Jazz")), 0u);  // opening picks nothing
    panel.setCurrentColor(QColor(0, 0, 0));
    EXPECT_EQ(db.catListColor(-1, QStringLiteral("Jazz")), 0x010101u);  // black is not "none"
    EXPECT_EQ(db.catListColor(-1, QStringLiteral("Soul")), 0x010101u);
    panel.hide();
    select({"Soul"});
    editor.NoColor_Action();
    EXPECT_EQ(db.catListColor(-1, QStringLiteral("Soul")), 0u);
    EXPECT_EQ(db.catListColor(-1, QStringLiteral("Jazz")), 0x010101u);
}

TEST(CategoryPassFields, RemoveAndRename) {
    using categorypasses::fieldRenamed;
    using categorypasses::fieldWithout;
    EXPECT_EQ(fieldWithout("Rock/Jazz", "rock"), QStringLiteral("Jazz"));
    EXPECT_EQ(fieldWithout("Rock", "Rock"), QString());
    EXPECT_FALSE(fieldWithout("Rock Classics", "Rock").has_value());
    EXPECT_EQ(fieldRenamed("Pop/Rock", "Rock", "Jazz"), QStringLiteral("Jazz/Pop"));
    EXPECT_EQ(fieldRenamed("Jazz/Rock", "Rock", "Jazz"), QStringLiteral("Jazz"));
    EXPECT_EQ(fieldRenamed("Rock/Pop", "Rock", "rock"), QStringLiteral("Pop/rock"));
    EXPECT_FALSE(fieldRenamed("Rock", "Rock", "Rock").has_value());
    EXPECT_FALSE(fieldRenamed("Rock Classics", "Rock", "Jazz").has_value());
    EXPECT_TRUE(categorypasses::insideTrash("/media/disk/.Trash-1000/files/a.mp3"));
    EXPECT_TRUE(categorypasses::insideTrash(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        "/Trash/files/a.mp3"));
    EXPECT_FALSE(categorypasses::insideTrash("/music/Trash Talk/a.mp3"));
}

}  // namespace

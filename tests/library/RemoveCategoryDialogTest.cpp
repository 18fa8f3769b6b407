// Removing the empty category the library pane shows: only the questions' action buttons
// (answer 2) remove; Cancel (1) at the first question changes nothing.
#include <gtest/gtest.h>

#include "LibrarySeamDoubles.h"
#include "core/UiServices.h"
#include "library/zuDb.h"
#include "support/TextsFolder.h"

namespace {

struct CategoryWindow : WindowDouble {
    std::int64_t shown = 2;
    std::int64_t catnum() override { return shown; }
    void setCatnum(std::int64_t c) override { shown = c; }
};

struct Answers final : encodedecode::AlertServiceDefaults {
    std::vector<std::int64_t> answers;
    QStringList asked;  // message, then action button, for every question
    std::int64_t dialog(const QString& message, int, const QString& action, const QString&,
                        bool) override {
        asked << message << action;
        if (answers.empty()) return 0;
        const std::int64_t a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
};

TEST(RemoveCategoryDialogTest, OnlyTheActionButtonsRemove) {
    struct Case {
        const char* what;
        std::vector<std::int64_t> answers;
        std::int64_t removed;  // categories gone
    };
    const Case cases[] = {
        {"cancel at the first question", {1}, 0},
        {"remove the one, keep the other empty one", {2, 1}, 1},
        {"remove the one, then every empty one", {2, 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zuDb db;
        db.addCategory(QStringLiteral("*"));  // entry 1, as a loaded library has it
        db.addCategory(QStringLiteral("Rock/Jazz"));
        const std::int64_t before = db.catListCount();
        CategoryWindow window;
        window.shown = before;  // the pane shows the last one added, "Jazz"
        ASSERT_EQ(db.catList(window.shown), QStringLiteral("Jazz"));
        Answers alert;
        alert.answers = c.answers;
        ScopedSeam<encodedecode::AlertService> seam(&alert);
        db.removeCategoryDialog();
        EXPECT_EQ(db.catListCount(), before - c.removed);
    }
}

// The questions, their buttons and the report of the removed categories are the operator's
// texts, read from the text table.
TEST(RemoveCategoryDialogTest, QuestionsButtonsAndReportAreTheOperatorsTexts) {
    TextsFolder texts;
    texts.writeForOperator(
        "TR.TRTheCategoryXIsEmpty_DoYouWantToRemoveIt_\tKategorie %@ ist leer. Entfernen?\n"
        "TR.TRRemove\tEntfernen\n"
        "TR.TRRemoveAllEmptyCategories_\tAlle leeren entfernen?\n"
        "TR.TRRemoveAll\tAlle entfernen\n"
        "TR.TRTheFollowingEmptyCategoriesWereRemoved_col\tEntfernt:\n");
    zuDb db;
    db.addCategory(QStringLiteral("*"));
    db.addCategory(QStringLiteral("Rock/Jazz"));
    CategoryWindow window;
    window.shown = db.catListCount();
    Answers alert;
    alert.answers = {2, 2};
    ScopedSeam<encodedecode::AlertService> seam(&alert);
    db.removeCategoryDialog();
    EXPECT_EQ(alert.asked, QStringList({"Kategorie Jazz ist leer. Entfernen?", "Entfernen",
                                        "Alle leeren entfernen?", "Alle entfernen"}));
    EXPECT_EQ(window.reportText, QStringLiteral("Entfernt:\r\rRock\r"));
}

}  // namespace

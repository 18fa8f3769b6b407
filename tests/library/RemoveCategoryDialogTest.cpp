// Removing the empty category the library pane shows: only the questions' action buttons
// (answer 2) remove; Cancel (1) at the first question changes nothing.
#include <gtest/gtest.h>

#include "LibrarySeamDoubles.h"
#include "core/UiServices.h"
#include "library/zuDb.h"

namespace {

struct CategoryWindow : WindowDouble {
    std::int64_t shown = 2;
    std::int64_t catnum() override { return shown; }
    void setCatnum(std::int64_t c) override { shown = c; }
};

struct Answers final : encodedecode::AlertServiceDefaults {
    std::vector<std::int64_t> answers;
    std::int64_t dialog(const QString&, int, const QString&, const QString&, bool) override {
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

}  // namespace

// The Import window's "Edit Categories..." and "Select Multiple..." rows open the category
// editor: a chosen name is selected, the ticked names become the import's categories, and
// a cancel falls back to no category.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include "CategoryTestLibrary.h"
#include "import/ImportState.h"
#include "import/ImportWindow.h"
#include "library/seams/CategoryEditorUi.h"

namespace {

// The category editor as the Import window reaches it: answers as told, notes the modes.
struct ImportEditorDouble : CategoryEditorUiDefaults {
    QString answer;
    QStringList modes;
    std::function<void()> meanwhile;
    QString catdialog(const QString& mode, std::int64_t, const QString&) override {
        modes.append(mode);
        if (meanwhile) meanwhile();
        return answer;
    }
};

class ImportCategoryRowsTest : public CategoriesTestBase, public ::testing::Test {
  protected:
    ImportCategoryRowsTest() {
        autoimport::resetOptionCache();
        autoimport::Import() = {};
    }
    ~ImportCategoryRowsTest() override { autoimport::resetOptionCache(); }
    // In the drop options, chooses the pop-up's row as the operator does and confirms;
    // answers what the drop imports into.
    QString choose(int row) {
        QString category;
        QTimer::singleShot(0, &window, [this, row] {
            window.ImportCategory()->setCurrentIndex(row);
            emit window.ImportCategory()->activated(row);
            QTest::keyClick(&window, Qt::Key_Return);
        });
        window.showDragnDropOptions(category);
        return category;
    }
    ImportEditorDouble editor;
    ScopedSeam<CategoryEditorUi> editorSeam{&editor};
    ImportWindow window{db, {}};
};

TEST_F(ImportCategoryRowsTest, SelectMultipleImportsTheTickedNames) {
    editor.answer = QStringLiteral("Jazz/Soul");
    EXPECT_EQ(choose(1), QStringLiteral("Jazz/Soul"));
    EXPECT_EQ(editor.modes, QStringList{QStringLiteral("Import")});
    editor.answer = QStringLiteral("*cancel");
    EXPECT_TRUE(choose(1).isEmpty());
    EXPECT_EQ(window.ImportCategory()->currentIndex(), 2);
}

TEST_F(ImportCategoryRowsTest, EditCategoriesSelectsTheFirstChosenName) {
    // The editor adds a category meanwhile; the pop-up is rebuilt to show it.
    editor.meanwhile = [this] { db.addCategory(QStringLiteral("Blues")); };
    editor.answer = QStringLiteral("Blues/Jazz");
    EXPECT_EQ(choose(0), QStringLiteral("Blues"));
    EXPECT_EQ(editor.modes.first(), QString());
    editor.meanwhile = {};
    // A name that no row holds: no row is chosen and the category in force stays.
    editor.answer = QStringLiteral("Nowhere");
    EXPECT_EQ(choose(0), QStringLiteral("Blues"));
    EXPECT_EQ(window.ImportCategory()->currentIndex(), -1);
    editor.answer = QString();
    choose(0);
    EXPECT_EQ(window.ImportCategory()->currentIndex(), 2);
}

}  // namespace

// The scheduler's list dialogs: the playlists folder listed without hidden files and with
// "/" shown for ":", the chosen file's path, and typed names that would leave the folder or
// name a hidden file refused.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "events/scheduler/ScheduleFileDialog.h"

namespace {

class ScheduleFileDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"Morning:Drive", ".tempfile", "Evening"}) {
            QFile f(QDir(folder.path()).filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    QTemporaryDir folder;
};

TEST_F(ScheduleFileDialogTest, ChooserListsThePlaylists) {
    ScheduleFileDialog dialog(ScheduleFileDialog::Mode::Choose, folder.path(), "Open");
    ASSERT_EQ(dialog.files()->count(), 2);
    EXPECT_EQ(dialog.files()->item(0)->text(), "Evening");
    EXPECT_EQ(dialog.files()->item(1)->text(), "Morning/Drive");
    EXPECT_FALSE(dialog.ok()->isEnabled());
    dialog.files()->setCurrentRow(1);
    EXPECT_TRUE(dialog.ok()->isEnabled());
    EXPECT_EQ(dialog.targetPath(), QDir(folder.path()).filePath("Morning:Drive"));
}

TEST_F(ScheduleFileDialogTest, SaveNames) {
    ScheduleFileDialog dialog(ScheduleFileDialog::Mode::Save, folder.path(), "Save");
    struct Case {
        const char* typed;
        const char* file;  // empty: refused
    };
    const Case cases[] = {
        {"Late/Night", "Late:Night"},
        {"evening", "Evening"},  // an existing file by any case
        {".tempfile", ""},
        {"../Outside", ""},
        {"", ""},
        {"/etc/passwd", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialog.name()->setText(QString::fromLatin1(c.typed));
        const QString expected =
            *c.file ? QDir(folder.path()).filePath(QString::fromLatin1(c.file)) : QString();
        EXPECT_EQ(dialog.targetPath(), expected);
        EXPECT_EQ(dialog.ok()->isEnabled(), *c.file != 0);
    }
    // Picking a listed playlist puts its name in the field.
    dialog.files()->setCurrentRow(0);
    EXPECT_EQ(dialog.name()->text(), "Evening");
}

}  // namespace

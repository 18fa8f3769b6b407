// Control-period in the windows that hold the program, on the program as main() builds it:
// typed to the control that has the focus, it cancels as Escape does the category editor of
// a track, the question of Remove from Library and the report window's file window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "categories/cat1.h"
#include "controls/ZuPushButton.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/form1.h"
#include "support/KeyToFocus.h"
#include "support/OpenedProgram.h"
#include "support/ShownProgram.h"
#include "support/WaitUntil.h"

namespace {

class ControlPeriodProgram : public ShownProgram {
  protected:
    // Runs `open`, which returns once the window it opens is gone, and types Control-period
    // into that window when it is up. True when the key closed it (Escape closes it after
    // 30 s otherwise, so that the test ends); `opened` is told the window that came.
    bool cancelledByControlPeriod(const std::function<void()>& open,
                                  const std::function<void(QWidget&)>& opened) {
        bool closed = false;
        QTimer::singleShot(0, [&] {
            QWidget* modal = nullptr;
            if (!waitUntil([&] { return (modal = QApplication::activeModalWidget()); }, 10000))
                return;
            opened(*modal);
            const QPointer<QWidget> window(modal);
            keytofocus::press(*modal, Qt::Key_Period, Qt::ControlModifier);
            closed = waitUntil([&] { return !window || !window->isVisible(); });
            if (!closed && window) QTest::keyClick(window, Qt::Key_Escape);
        });
        open();
        return closed;
    }
    std::int64_t track() {
        zuDb& db = zuDbMod::zuData();
        const std::int64_t r = db.newRecord();
        db.title(r, 0, QStringLiteral("Song"));
        db.filepath(r, 0, QDir(data_.path()).filePath(QStringLiteral("song.mp3")));
        db.categories(r, 0, QStringLiteral("Jazz"));
        db.sortDatabase(-1);
        window_->currentSelectedRecord = r;
        return r;
    }
};

}  // namespace

TEST_F(ControlPeriodProgram, TheCategoryEditorOfATrackIsCancelled) {
    zuDb& db = zuDbMod::zuData();
    for (const char* name : {"Jazz", "Soul"}) db.addCategory(QString::fromLatin1(name));
    const std::int64_t song = track();
    QString shown;
    EXPECT_TRUE(cancelledByControlPeriod(
        [&] {
            Menu::instance().commands().dispatchTo(window_, QStringLiteral("TrackEditCategories"));
        },
        [&](QWidget& window) {
            auto* editor = qobject_cast<cat1*>(&window);
            ASSERT_NE(editor, nullptr);
            shown = editor->windowTitle();
            // A tick the key must not keep; the list has the focus.
            editor->catsel()->topLevelItem(2)->setCheckState(0, Qt::Checked);
            editor->catsel()->setFocus();
        }));
    EXPECT_EQ(shown, QStringLiteral("Song"));
    EXPECT_EQ(db.categories(song, 0), QStringLiteral("Jazz"));
}

TEST_F(ControlPeriodProgram, TheQuestionOfRemoveFromLibraryKeepsTheTrack) {
    window_->adminmode = true;
    const std::int64_t song = track();
    QString asked;
    EXPECT_TRUE(cancelledByControlPeriod(
        [&] {
            Menu::instance().commands().dispatchTo(window_,
                                                   QStringLiteral("TrackRemovefromLibrary"));
        },
        [&](QWidget& window) {
            auto* box = qobject_cast<QMessageBox*>(&window);
            ASSERT_NE(box, nullptr);
            asked = box->text();
        }));
    EXPECT_TRUE(asked.contains(QStringLiteral("from the Library"))) << asked.toStdString();
    EXPECT_EQ(zuDbMod::zuData().title(song, 0), QStringLiteral("Song"));
}

TEST_F(ControlPeriodProgram, TheReportWindowsFileWindowIsCancelled) {
    report1& report = report1::instance();
    report.logLineWithTimeStamp(QStringLiteral("A line to save"));
    report.show();
    QString title;
    ZuPushButton* save = report.SaveAsButt();
    QWidget* face = save->childAt(save->rect().center());  // the button drawn inside it
    EXPECT_TRUE(cancelledByControlPeriod([&] { OpenedProgram::press(face ? face : save); },
                                         [&](QWidget& window) {
                                             ASSERT_NE(qobject_cast<QFileDialog*>(&window),
                                                       nullptr);
                                             title = window.windowTitle();
                                         }));
    EXPECT_EQ(title, QStringLiteral("Save Kelvara Report"));
    EXPECT_TRUE(report.isVisible());
    report.close();
}

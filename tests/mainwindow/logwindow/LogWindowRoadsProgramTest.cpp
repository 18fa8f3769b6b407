// The play log's windows of the program as main() builds it, with imported MP3 tracks: a
// track's play history, opened from the File menu, prints its grid through the print window
// (the system's print dialog, here answered by printing to a file, is up with the program's
// secondary-modal flag set), and in the log window the grave-accent key makes a key a
// sound-effect hot key, and Return hides the window and gives the main window back, as Escape
// does from the list of missing files a scan for them opens, whose Save As tells a file it
// cannot write. A play history read from a station's years of logs shows the wait window,
// whose Cancel ends the reading.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../StationProgram.h"
#include "app/App.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuPushButton.h"
#include "core/encodedecode_state.h"
#include "logging/history/PlayHistory.h"
#include "logging/logwindow/log1.h"
#include "logging/missing/report2.h"
#include "mainwindow/logwindow/FormLogWindow.h"
#include "media/pads/PadPlayer.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/FileDialogAnswer.h"
#include "support/MessageBoxes.h"
#include "support/PrivateMounts.h"
#include "support/WaitCancelClick.h"
#include "support/WatchedClock.h"
#include "tools/print/PrintListBox.h"
#include "tools/wait1.h"

namespace {

// Days of archived play logs, each line a play of `record`: long enough a read for the wait
// window to show before it ends.
void writeArchivedLogs(std::int64_t record, int days, int linesPerDay) {
    zuDb& db = zuDbMod::zuData();
    const QByteArray track = (QStringLiteral(":15:00\t") + db.title(record, 0) + u'\t' +
                              db.artistFull(record, 0) + QStringLiteral("\t\n"))
                                 .toUtf8();
    const QDir archive(QDir(encodedecode::logsFolder()).filePath(QStringLiteral("Archived Logs")));
    ASSERT_TRUE(QDir().mkpath(archive.path()));
    for (int day = 1; day <= days; ++day) {
        QFile log(archive.filePath(QStringLiteral("Log 2026-02-%1.txt").arg(day)));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        QByteArray text;
        for (int i = 0; i < linesPerDay; ++i)
            text += "1/2/2026\t" + QByteArray::number(i % 24) + track;
        ASSERT_EQ(log.write(text), text.size());
    }
}

// File > Library Tools > Scan for Missing Files with the track's file deleted: the list of
// missing files shown, holding that track.
missingfiles::report2* missingFilesListOf(StationProgram& s, std::int64_t record) {
    const QString gone = s.fileOf(record);
    EXPECT_TRUE(QFile::remove(gone));
    s.w->adminmode = true;
    Menu::instance().commands().dispatch(QStringLiteral("FileScanforMissingFiles"));
    missingfiles::report2* list = nullptr;
    const bool shown = waitUntil(
        [&] {
            list = missingfiles::report2::current();
            return list && list->isVisible();
        },
        10000);
    EXPECT_TRUE(shown) << "no list of missing files; the deleted " << gone.toStdString()
                       << " is now recorded as " << s.fileOf(record).toStdString();
    if (!shown) return nullptr;
    EXPECT_EQ(list->rows(), std::vector<zuDb::Index>{record});
    return list;
}

struct Case {
    const char* name;
    std::function<void(StationProgram&)> run;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"ThePlayHistoryPrintsItsGrid",
     [](StationProgram& s) {
         QTemporaryDir out;
         const QString pdf = out.filePath(QStringLiteral("history.pdf"));
         PrintListBox& printing = PrintListBox::instance();
         bool flaggedWhileAsked = false;
         printing.askPrinter = [&](QPrinter& printer, QWidget*) {
             flaggedWhileAsked = App::instance() && App::instance()->secondaryModalVisible;
             printer.setOutputFormat(QPrinter::PdfFormat);
             printer.setOutputFileName(pdf);
             return true;
         };
         // Each window as it comes up: the history's Print, the print window's Continue,
         // and the history closed once the print window is gone again. Each button is
         // clicked from a pass of its own, as a person's click comes: a window it opens runs
         // while the watch goes on.
         bool printed = false;
         QTimer steps;
         QObject::connect(&steps, &QTimer::timeout, [&] {
             QWidget* modal = QApplication::activeModalWidget();
             if (auto* history = dynamic_cast<PlayHistory*>(modal)) {
                 if (!printed) {
                     printed = true;
                     QTimer::singleShot(0, history->PushButton2(), &QPushButton::click);
                 } else {
                     history->close();
                 }
             } else if (modal == &printing) {
                 QTimer::singleShot(0, printing.continueButton(), &QPushButton::click);
             }
         });
         steps.start(100);
         s.w->currentSelectedRecord = s.tracks[0];
         ASSERT_TRUE(Menu::instance().commands().dispatch(QStringLiteral("FileShowHistory")));
         steps.stop();
         printing.askPrinter = {};
         EXPECT_TRUE(printed);
         EXPECT_TRUE(flaggedWhileAsked) << "the print dialog was up without the flag";
         EXPECT_FALSE(App::instance()->secondaryModalVisible) << "the flag outlived the dialog";
         EXPECT_GT(QFileInfo(pdf).size(), 0) << "nothing was printed";
     }},
    {"CancelOnTheWaitWindowEndsAPlayHistoryRead",
     [](StationProgram& s) {
         writeArchivedLogs(s.tracks[0], 20, 5000);
         // A history window that opens all the same is closed and noted.
         WaitCancelClick operatorAtTheWindow;
         bool historyShown = false;
         QTimer watch;
         QObject::connect(&watch, &QTimer::timeout, [&] {
             if (auto* history = dynamic_cast<PlayHistory*>(QApplication::activeModalWidget())) {
                 historyShown = true;
                 history->close();
             }
         });
         watch.start(20);
         s.w->currentSelectedRecord = s.tracks[0];
         {
             WatchedClock clock;  // the wait window shows once its delay has gone by
             ASSERT_TRUE(Menu::instance().commands().dispatch(QStringLiteral("FileShowHistory")));
         }
         watch.stop();
         EXPECT_TRUE(operatorAtTheWindow.clicked())
             << "the wait window took no click while the logs were read";
         EXPECT_FALSE(historyShown) << "the history opened after Cancel";
         EXPECT_FALSE(wait1::instance().isVisible());
     }},
    {"TheGraveKeyPlaysAPadAndReturnGivesTheMainWindowBack",
     [](StationProgram& s) {
         s.w->addHotkey(QStringLiteral("A"), s.tracks[1]);
         ASSERT_TRUE(Menu::instance().commands().dispatch(QStringLiteral("PlaylistShowLog")));
         logwindow::log1& log = FormLogWindow::of(*s.w)->logWindow();
         ASSERT_TRUE(waitUntil([&] { return log.isVisible(); }, 30000));
         log.activateWindow();
         ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &log; }, 30000));

         typeHotKey(&log, 'a');
         MyPlayer* pad = avengine::host().player(PadPlayer::kIndex);
         ASSERT_TRUE(pad && waitUntil([&] { return pad->isPlaying(); }))
             << "the hot key did not reach the pads";
         EXPECT_TRUE(log.isVisible()) << "a hot key ended the look at the log";
         typeHotKey(&log, 'a');
         EXPECT_TRUE(waitUntil([&] { return !pad->isPlaying(); }, 30000));

         QTest::keyClick(&log, Qt::Key_Return);
         EXPECT_TRUE(waitUntil([&] { return !log.isVisible(); }, 30000));
         EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == s.w; }, 30000))
             << "the main window was not given back the keys";
     }},
    // Save As into a folder that cannot be changed (chattr +i): the operator is told the file
    // was not written, with its name, and the list stays.
    {"TheMissingFilesListSavedWhereItCannotBeWrittenIsTold",
     [](StationProgram& s) {
         missingfiles::report2* list = missingFilesListOf(s, s.tracks[1]);
         ASSERT_NE(list, nullptr);
         QTemporaryDir place;
         const privatemounts::Unchangeable lock(place.path());
         if (!lock.set()) GTEST_SKIP() << "folders cannot be made unchangeable here (root only)";
         const QString path = QDir(place.path()).filePath(QStringLiteral("Missing.txt"));
         MessageBoxes boxes;
         FileDialogAnswer answer(path);
         ZuPushButton* save = list->SaveAsButt();
         QWidget* face = save->childAt(save->rect().center());  // the button drawn inside it
         OpenedProgram::press(face ? face : save);
         ASSERT_TRUE(waitUntil([&] { return answer.asked; }, 30000)) << "no file window";
         EXPECT_TRUE(boxes.waitFor(path)) << boxes.shown.join(u'|').toStdString();
         EXPECT_EQ(boxes.matching(path).size(), 1) << boxes.shown.join(u'|').toStdString();
         EXPECT_FALSE(QFileInfo::exists(path));
         EXPECT_EQ(list->rows(), std::vector<zuDb::Index>{s.tracks[1]});
         list->close();
     }},
    {"TheMissingFilesListClosedWithEscapeGivesTheMainWindowBack",
     [](StationProgram& s) {
         missingfiles::report2* list = missingFilesListOf(s, s.tracks[1]);
         ASSERT_NE(list, nullptr);
         list->activateWindow();
         ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == list; }, 30000));
         QTest::keyClick(list, Qt::Key_Escape);
         EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == s.w; }, 30000))
             << "the main window was not given back the keys";
     }},
};

class LogWindowRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(LogWindowRoadsProgram, Case) {
    StationProgram s(2);
    ASSERT_NE(s.w, nullptr);
    ASSERT_EQ(s.tracks.size(), 2u);
    Menu::instance().commands().setFrontWindowForTesting([&s]() -> QWidget* { return s.w; });
    GetParam().run(s);
    Menu::instance().commands().setFrontWindowForTesting(
        [] { return QApplication::activeWindow(); });
}

INSTANTIATE_TEST_SUITE_P(Roads, LogWindowRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

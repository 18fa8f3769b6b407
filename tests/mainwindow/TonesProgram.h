#pragma once
// The program as main() builds it (the shared opening) with a few tones in its library, shown
// in the library pane, and the same tracks queued in the playlist; its window shown and
// active, so that key events reach the focused control. The other lists with rows of their
// own (the ambient video list, the folders view, the log window) show the tones on request.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/cPlaylistControl.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "logging/logwindow/LogRow.h"
#include "logging/logwindow/log1.h"
#include "logging/playlog/PlayLogLine.h"
#include "mainwindow/form1.h"
#include "mainwindow/logwindow/FormLogWindow.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "mainwindow/panes/RightPaneViews.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "playlists/pane/loadlist1.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"
#include "support/WindowInFront.h"
#include "tools/folderview/FolderList.h"
#include "tools/folderview/folderViewControl.h"

class TonesProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        opened = std::make_unique<OpenedProgram>(audio());
        w = opened->window;
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(encodedecode::errorPending());
        tracks = opened->addTones(trackCount(), 30);
        w->displaysongs(true);
        library = w->cLibrary()->list();
        playlist = w->cPlaylist()->list();
        if (queueTracks())
            for (std::int64_t r : tracks) playlist->insertRow(r, playlist->cueCount() + 1, false);
        ASSERT_TRUE(windowInFront(w));
    }
    void TearDown() override {
        settle();
        encodedecode::setQuitnow(false);
        opened.reset();
    }
    virtual OpenedProgram::Audio audio() const { return OpenedProgram::Audio::NullDevice; }
    virtual int trackCount() const { return 4; }
    virtual bool queueTracks() const { return true; }

    // The list gets the keyboard focus as a click would give it.
    void focus(ZuList* list) {
        list->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(waitUntil([&] { return list->hasFocus(); }, 30000));
    }
    // The vertical middle of a row slot of a list, or -1 when the slot is not drawn.
    static int rowMiddle(ZuList* list, int slot) {
        int first = -1, last = -1;
        for (int y = 0; y < list->height(); ++y) {
            if (list->slotAt(y) != slot) continue;
            if (first < 0) first = y;
            last = y;
        }
        return first < 0 ? -1 : (first + last) / 2;
    }
    // A click on a row of a track list, as the operator selects it.
    static void clickRow(ZuList* list, int slot) {
        const int y = rowMiddle(list, slot);
        ASSERT_GE(y, 0) << "no row " << slot << " in view";
        QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(40, y));
        settle();
    }
    // A key typed to the control that has the focus.
    static void type(int key, Qt::KeyboardModifiers mods = {}) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, static_cast<Qt::Key>(key), mods);
        settle();
        releaseModifiers();
    }
    // A used key's flush drops the releases that QTest sends at once after the press (a
    // window system sends them later), and with them Qt's note that the modifiers went up: a
    // modifier left down would count as held when the next program opens (Alt held at launch
    // toggles the segue shortcut).
    static void releaseModifiers() {
        if (QGuiApplication::queryKeyboardModifiers() == Qt::NoModifier) return;
        QWidget* target = QApplication::focusWidget();
        if (!target) target = QApplication::activeWindow();
        if (target) QTest::keyRelease(target, Qt::Key_Alt, Qt::NoModifier);
    }
    // The ambient video playlist in the right pane with the first two tracks, once it has
    // slid in over the playlist; true when it shows.
    bool showAmbientRows() {
        // Asked again until it switches: the window refuses a pane switch that comes too soon
        // after the last one.
        const auto ambientShown = [&] {
            return w->currentViewRight.compare(QLatin1String("ambient"), Qt::CaseInsensitive) == 0;
        };
        if (!waitUntil(
                [&] {
                    if (!ambientShown()) RightPaneViews::of(*w).AmbientView(false);
                    return ambientShown();
                },
                10000))
            return false;
        AmbientPlaylistControl& ambient = FormAmbient::of(*w)->pane();
        ambient.AddRow(tracks[0], false);
        ambient.AddRow(tracks[1], false);
        AmbientListBox* rows = ambient.avList();
        return waitUntil([&] { return rows->isVisible() && rows->width() > 100; }, 10000);
    }
    // The saved playlists in the left pane, by a click on the main window's Open button;
    // their file list, or null when the pane did not come.
    ZuListBox* clickOpenPlaylists() {
        ZuButtonMod::ZuButton* open = w->loadlist();
        if (!open) return nullptr;
        QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
        OpenPlaylistControl* pane = openPlaylists();
        return pane ? pane->files() : nullptr;
    }
    // Where an ambient row shows in its list's viewport: the middle of its first column that
    // has a width (the origin when none has).
    QPoint ambientRowPoint(int row) const {
        AmbientListBox* rows = FormAmbient::of(*w)->pane().avList();
        for (int column = 0; column < rows->columnCount(); ++column) {
            if (rows->columnWidth(column) <= 0 || rows->isColumnHidden(column)) continue;
            return rows->visualRect(rows->model()->index(row, column)).center();
        }
        return {};
    }
    // A click on an ambient row where it shows.
    void clickAmbientRow(int row) {
        QTest::mouseClick(FormAmbient::of(*w)->pane().avList()->viewport(), Qt::LeftButton, {},
                          ambientRowPoint(row));
        settle();
    }

  public:  // named in the tests' tables of lists
    // A list drawn by one of Qt's item views, with a track menu of its own, showing the
    // tones: the view and where its rows lie in its viewport.
    struct ViewRows {
        QAbstractItemView* view = nullptr;
        std::function<QPoint(int row)> at;
    };
    void showAmbient(ViewRows& rows) {
        ASSERT_TRUE(showAmbientRows());
        rows.view = FormAmbient::of(*w)->pane().avList();
        rows.at = [this](int row) { return ambientRowPoint(row); };
    }
    // The folders view down to the tones' folder, their files stored as the program stores
    // them (colon paths), which the view lists by their folders.
    void showFolders(ViewRows& rows) {
        zuDb& db = zuDbMod::zuData();
        for (std::int64_t r : tracks)
            if (db.filepath(r, 0).startsWith(u'/'))
                db.filepath(r, 0, encodedecode::ClassicPath(QFileInfo(db.filepath(r, 0))));
        const QString file = db.filepath(tracks[0], 0);
        const QString folder = file.left(file.lastIndexOf(u':') + 1);
        // A switch so soon after the last one of either pane is refused: asked again until
        // it is taken.
        QTreeWidget* list = w->folderView->list();
        ASSERT_TRUE(waitUntil(
            [&] {
                FormLibraryPanes::of(*w)->views().swapLeftDisplay(QStringLiteral("folders"), true,
                                                                  false);
                return list->isVisible() && list->topLevelItemCount() > 0;
            },
            30000))
            << "shown " << list->isVisible() << ", rows " << list->topLevelItemCount()
            << ", the view " << w->currentView.toStdString();
        QTreeWidgetItem* row = list->topLevelItem(0);
        while (row && row->data(0, folderview::kPathRole).toString() != folder) {
            row->setExpanded(true);
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; i < row->childCount(); ++i)
                if (folder.startsWith(row->child(i)->data(0, folderview::kPathRole).toString()))
                    next = row->child(i);
            row = next;
        }
        ASSERT_NE(row, nullptr) << "no row of " << folder.toStdString();
        row->setExpanded(true);
        std::vector<QTreeWidgetItem*> files;
        for (int i = 0; i < row->childCount(); ++i)
            if (!folderview::tagOf(row->child(i)).isEmpty()) files.push_back(row->child(i));
        ASSERT_GE(files.size(), 3u);
        rows.view = list;
        rows.at = [list, files](int n) {
            QTreeWidgetItem* item = files[static_cast<std::size_t>(n)];
            list->scrollToItem(item);
            return list->visualItemRect(item).center();
        };
    }
    // The log window from the Log button, with a play log of the tones opened in it.
    void showLog(ViewRows& rows) {
        const QDir logs(encodedecode::logsFolder());
        ASSERT_TRUE(logs.mkpath(QStringLiteral(".")));
        const QString path = logs.filePath(playlog::dayFileName(QDate(2024, 3, 10)));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        int minute = 0;
        for (std::int64_t r : tracks)
            file.write(playlog::trackLine(QDateTime(QDate(2024, 3, 10), QTime(9, minute++)),
                                          playlog::trackValues(zuDbMod::zuData(), r))
                           .toUtf8() +
                       '\n');
        file.close();
        FormLogWindow& logWindow = *FormLogWindow::of(*w);
        logwindow::log1& log = logWindow.logWindow();
        if (!log.isVisible()) logWindow.log_click();  // the button closes an open window
        ASSERT_TRUE(waitUntil([&] { return log.isVisible(); }, 30000));
        log.openLog(path);
        QTableView* box = log.logbox();
        ASSERT_GE(box->model()->rowCount(), 3);
        rows.view = box;
        rows.at = [box](int row) {
            const QModelIndex cell = box->model()->index(row, logwindow::ColTitle);
            box->scrollTo(cell);
            return box->visualRect(cell).center();
        };
    }

  protected:
    // The event loop comes round twice: input queued meanwhile is delivered (or dropped by
    // the window's flush, which ends as the loop comes round again).
    static void settle() {
        for (int round = 0; round < 2; ++round) {
            QEventLoop loop;
            QTimer::singleShot(10, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }

    std::unique_ptr<OpenedProgram> opened;
    form1* w = nullptr;
    ZuList* library = nullptr;
    ZuList* playlist = nullptr;
    std::vector<std::int64_t> tracks;
};

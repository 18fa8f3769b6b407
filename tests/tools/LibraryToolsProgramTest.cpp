// The library tools and the Print command on the program's own window: the menu items are
// enabled by their handlers, the tools open behind the administration check, Print opens the
// track print window for the focused library pane and tells the operator to pick a list when
// none is meant, and the window's view for the tools is the program's.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <optional>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "support/ProgramOpening.h"
#include "support/ScopedFrontWindow.h"
#include "tools/LibraryToolsHost.h"
#include "tools/cleaner/TextCleaner.h"
#include "tools/libtools/ScanForDupesDialog.h"
#include "tools/print/PrintListBox.h"
#include "tools/print/PrintOptions.h"
#include "tools/tagimport/tagImport.h"

namespace {

class Gate : public encodedecode::PreferencesServiceDefaults {
  public:
    bool isAdminModeElseShowLogin() override { return open; }
    bool open = false;
};

class RecordingAlert : public encodedecode::AlertServiceDefaults {
  public:
    void dialog(const QString& message) override { shown << message; }
    // Questions are answered OK.
    std::int64_t dialog(const QString& message, int, const QString&, const QString&,
                        bool) override {
        shown << message;
        return 2;
    }
    QStringList shown;
};

// Runs the item and answers the modal window it opens with `answer`; gives the window's
// title, empty when none came up. Any other modal window is closed after a while, so that a
// fault fails the test rather than hanging it.
QString runModal(Menu& menu, const char* item, const std::function<void(QWidget*)>& answer) {
    QString shown;
    int waits = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (modal->isVisible() && shown.isEmpty()) {
            shown = modal->windowTitle();
            answer(modal);
        } else if (auto* d = qobject_cast<QDialog*>(modal); d && ++waits > 250) {
            d->reject();
        }
    });
    closer.start(20);
    menu.item(QString::fromLatin1(item))->trigger();
    closer.stop();
    return shown;
}

TEST(LibraryToolsProgram, MenuItemsOpenTheirWindowsOnTheRealWindow) {
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // The user defaults the data folder setting goes to.
    ZuPreferences* savedPrefs = encodedecode::ZuPrefs();
    ZuPreferences prefs(data.filePath(QStringLiteral("prefs.ini")));
    prefs.Init();
    encodedecode::setZuPrefs(&prefs);
    const auto restorePrefs = qScopeGuard([savedPrefs] { encodedecode::setZuPrefs(savedPrefs); });
    programopening::useDataFolder(data);
    Program program;
    form1* w = programopening::openAndShow(program);
    ASSERT_NE(w, nullptr);
    Menu& menu = Menu::instance();
    const ScopedFrontWindow front(w);
    Gate gate;
    ScopedSeam<encodedecode::PreferencesService> gateSeam{&gate};
    RecordingAlert alert;
    ScopedSeam<encodedecode::AlertService> alertSeam{&alert};

    EXPECT_EQ(Seam<LibraryToolsHost>::get().leftPaneList(),
              static_cast<ZuListModel*>(w->cLibrary()->list()));
    menu.enableItems();
    for (const char* name :
         {"LibraryToolsReImportTags", "LibraryToolsLibraryTextCleaner", "FilePrint"}) {
        EXPECT_TRUE(menu.item(QString::fromLatin1(name))->isEnabled()) << name;
        EXPECT_TRUE(menu.commands().hasHandler(QString::fromLatin1(name))) << name;
    }

    // Administration mode closed: nothing opens.
    const auto cancel = [](QWidget* modal) {
        if (auto* cleaner = dynamic_cast<TextCleaner*>(modal)) cleaner->Cancel()->click();
    };
    EXPECT_EQ(runModal(menu, "LibraryToolsLibraryTextCleaner", cancel), QString());
    gate.open = true;
    EXPECT_EQ(runModal(menu, "LibraryToolsLibraryTextCleaner", cancel),
              QStringLiteral("Library Text Cleaner"));

    w->ksel = 0;
    w->multiSelectList = nullptr;
    menu.item(QStringLiteral("FilePrint"))->trigger();
    EXPECT_EQ(
        alert.shown,
        QStringList{"Please click to select the Library or Playlist to print, and try again."});

    w->ksel = 1;
    const QString printWindow = runModal(menu, "FilePrint", [](QWidget* modal) {
        if (auto* print = dynamic_cast<PrintOptions*>(modal)) print->cancelButton()->click();
    });
    EXPECT_EQ(printWindow, QStringLiteral("Print Settings"));
    EXPECT_EQ(PrintOptions::instance().theList,
              static_cast<ZuListModel*>(w->cLibrary()->listVisible()));

    w->ksel = 2;
    runModal(menu, "FilePrint", [](QWidget* modal) {
        if (auto* print = dynamic_cast<PrintOptions*>(modal)) print->cancelButton()->click();
    });
    EXPECT_EQ(PrintOptions::instance().titleOfPrintSub, QStringLiteral("0 items \u2022 "));
    EXPECT_EQ(PrintOptions::instance().theList,
              static_cast<ZuListModel*>(w->cPlaylist()->listVisible()));

    // The ambient video playlist with the focus: its visible list box, "0 items" without rows.
    w->ksel = 8;
    const QString ambientPrint = runModal(menu, "FilePrint", [](QWidget* modal) {
        if (auto* print = dynamic_cast<PrintListBox*>(modal)) print->cancelButton()->click();
    });
    EXPECT_EQ(ambientPrint, QStringLiteral("Print Settings"));
    EXPECT_TRUE(PrintListBox::instance().titleOfPrintSub.startsWith(QStringLiteral("0 items")))
        << PrintListBox::instance().titleOfPrintSub.toStdString();

    program.finish(0);
}

// A library in which a removal left records numbered above the track count: Re-import
// Tags from its menu item, with its own Process button, reads every listed record's file,
// and a file's genre replaces the categories it had.
// The program on the null device with the administration gate open, its menu commands going
// to the main window.
class LibraryToolsOpen : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        w = programopening::openOnTheNullDevice(program, data);
        ASSERT_NE(w, nullptr);
        front.emplace(w);
        gate.open = true;
    }
    void TearDown() override { program.finish(0); }
    static Menu& menu() { return Menu::instance(); }

    QTemporaryDir data;
    Program program;
    form1* w = nullptr;
    std::optional<ScopedFrontWindow> front;
    Gate gate;
    ScopedSeam<encodedecode::PreferencesService> gateSeam{&gate};
};

TEST_F(LibraryToolsOpen, TagReimportReachesRecordsAboveTheTrackCountAfterARemoval) {
    Menu& menu = LibraryToolsOpen::menu();
    RecordingAlert alert;
    ScopedSeam<encodedecode::AlertService> alertSeam{&alert};

    // Three copies of a file tagged "Title One" by "Artist One", genre Rock.
    zuDb& db = zuDbMod::zuData();
    const QString source = QStringLiteral(KELVARA_FIXTURES_DIR "/tags/id3v2tool_v23.mp3");
    for (int i = 1; i <= 3; ++i) {
        const QString path = QDir(data.path()).filePath(QStringLiteral("t%1.mp3").arg(i));
        ASSERT_TRUE(QFile::copy(source, path));
        const zuDb::Index r = db.newRecord();
        db.filepath(r, 0, encodedecode::ClassicPath(QFileInfo(path)));
        db.title(r, 0, QStringLiteral("Edited %1").arg(i));
        db.categories(r, 0, QStringLiteral("Oldies/Jazz"));
    }
    db.clearRecord(1, 0);
    db.clearEmptyRecords();
    ASSERT_EQ(db.trackCount(), 2);
    ASSERT_EQ(db.recordCount(), 3);
    db.sortDatabase(-1);
    w->displaysongs(false);
    ASSERT_EQ(w->cLibrary()->list()->listCount, 2);

    menu.enableItems();
    const QString shown = runModal(menu, "LibraryToolsReImportTags", [](QWidget* modal) {
        auto* window = dynamic_cast<tagImport*>(modal);
        if (!window) return;
        ASSERT_TRUE(window->GenreTag()->isChecked());
        window->Process()->click();
    });
    EXPECT_EQ(shown, TR::TRImportID3_AACTags());
    for (const zuDb::Index r : {2, 3}) {
        EXPECT_EQ(db.title(r, 0), QStringLiteral("Title One")) << r;
        EXPECT_EQ(db.categories(r, 0), QStringLiteral("Rock")) << r;
    }
    EXPECT_GT(db.shoeboxGetCategoryRecord(QStringLiteral("Rock")), 0);
    // No question came before the run, and the changes wait for the library's own saving.
    EXPECT_TRUE(alert.shown.isEmpty()) << alert.shown.join(u'|').toStdString();
    EXPECT_TRUE(db.libraryChanged());
}

// The duplicate scan's note and the text cleaner's question are caution sheets on their
// windows: the note with OK alone, the question with OK and Cancel, whose Cancel leaves the
// cleaner open with nothing run.
TEST_F(LibraryToolsOpen, TheScansNoteAndTheCleanersQuestionAreCautionSheets) {
    Menu& menu = LibraryToolsOpen::menu();

    struct Sheet {
        QMessageBox::Icon icon;
        QStringList buttons;
        QString over;  // the window the sheet stands on
    };
    std::vector<Sheet> sheets;
    int cleanerCancels = 0;
    bool pending = false;
    // Scan Now and Process are pressed once each: the poll sees their window again while the
    // run they start has not yet shown its sheet, and a second press would run it again.
    bool scanPressed = false, processPressed = false;
    // Each press runs from the event loop, so that the modal run it starts never holds the poll.
    const auto pressLater = [&](QAbstractButton* button) {
        pending = true;
        QTimer::singleShot(0, button, [&pending, button] {
            pending = false;
            button->click();
        });
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (pending || !modal || !modal->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            QWidget* over = box->parentWidget();
            Sheet sheet{box->icon(),
                        {},
                        dynamic_cast<ScanForDupesDialog*>(over) ? QStringLiteral("scan")
                        : dynamic_cast<TextCleaner*>(over)      ? QStringLiteral("cleaner")
                                                                : QString()};
            for (QAbstractButton* b : box->buttons()) sheet.buttons << b->text();
            sheets.push_back(sheet);
            QAbstractButton* cancel = box->button(QMessageBox::Cancel);
            pressLater(cancel ? cancel : box->buttons().front());
        } else if (auto* dupes = dynamic_cast<ScanForDupesDialog*>(modal)) {
            if (!scanPressed) {
                scanPressed = true;
                pressLater(dupes->ScanNow());
            }
        } else if (auto* cleaner = dynamic_cast<TextCleaner*>(modal)) {
            if (!processPressed) {
                processPressed = true;
                pressLater(cleaner->Process());
            } else if (sheets.size() >= 2) {
                ++cleanerCancels;
                pressLater(cleaner->Cancel());
            }
        }
    });
    poll.start(20);
    menu.enableItems();
    menu.item(QStringLiteral("FileScanforDuplicateFiles"))->trigger();
    menu.item(QStringLiteral("LibraryToolsLibraryTextCleaner"))->trigger();
    poll.stop();

    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].icon, QMessageBox::Warning);
    EXPECT_EQ(sheets[0].buttons, QStringList{TR::TROK()});
    EXPECT_EQ(sheets[0].over, QStringLiteral("scan"));
    EXPECT_EQ(sheets[1].icon, QMessageBox::Warning);
    EXPECT_EQ(sheets[1].buttons.size(), 2);
    EXPECT_TRUE(sheets[1].buttons.contains(TR::TROK()));
    EXPECT_EQ(sheets[1].over, QStringLiteral("cleaner"));
    EXPECT_EQ(cleanerCancels, 1) << "the question's Cancel left the cleaner open";
}

}  // namespace

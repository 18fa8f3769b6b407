// The track editor under a real X server (Xvfb): the main window with a small library, a
// library row's track menu opened with xdotool's right click and its Edit chosen with the
// keyboard; the editor must open on that record, its daypart pickers (the record has no
// daypart stored) at the time it opened. Each of its five pages is then chosen by a
// click on its segment and photographed (XVFB_SCREENSHOT_DIR/editor-page-N.png, from the X
// server's own screen), and Escape closes the editor. Run by run_drag.sh, which starts the X
// server; exit status 0 when every step held.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "editor/EditorControls.h"
#include "editor/edit1.h"
#include "library/LibrarySearchTestDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/editor/FormEditor.h"
#include "mainwindow/form1.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "support/ScopedFrontWindow.h"
#include "xvfb/ProbeSteps.h"

using probesteps::clickAt;
using probesteps::xdotool;

namespace {

// The administrator is signed in: the editor opens without the login.
struct Administrator final : encodedecode::PreferencesServiceDefaults {
    bool isAdminModeElseShowLogin() override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Administrator administrator;
    Seam<encodedecode::PreferencesService>::install(&administrator);
    auto db = std::make_unique<TestDb>();
    for (const char* title : {"Alpha", "Bravo", "Charlie"})
        db->add({.title = title, .artist = "The Probe", .album = "Screens", .segue = "03:30.00"});
    db->sortDatabase(-1);
    zuDbMod::setZuData(std::move(db));

    form1 window;
    window.nodialogs = true;
    window.catnum = 1;
    window.sortLib = TR::TRbyTitle();
    FormLibraryPanes::attach(window);
    FormEditor& editorSide = FormEditor::attach(window);
    const ScopedFrontWindow front(&window, ScopedFrontWindow::WhileNoneIsActive{});
    window.displaysongs(true);
    window.move(0, 0);
    window.show();
    window.activateWindow();

    const QString shots = QStringLiteral(XVFB_SCREENSHOT_DIR);
    QDir().mkpath(shots);
    ZuList& library = *window.cLibrary()->list();
    int status = 1;
    bool pagesOk = true;
    bool daypartOk = false;
    std::int64_t opened = 0;
    QDateTime asked;

    std::function<void(int)> photographPage;
    photographPage = [&](int page) {
        edit1& editor = editorSide.editor();
        if (page == 5) {
            xdotool(
                {"key", "Escape"}, [&] { return !editor.isVisible(); },
                [&] {
                    const bool closed = !editor.isVisible() && editor.RecordNumber == 0;
                    std::printf("Escape: editor %s\n", closed ? "closed" : "STILL OPEN");
                    status = pagesOk && daypartOk && closed && opened > 0 ? 0 : 1;
                    app.quit();
                });
            return;
        }
        const QPoint segment = editor.tabs->mapToGlobal(editor.tabs->tabRect(page).center());
        xdotool(
            clickAt(segment, 1), [&, page] { return editor.TabPanel1->currentIndex() == page; },
            [&, page] {
                QApplication::processEvents();
                const bool shown = editor.TabPanel1->currentIndex() == page;
                const QString file = shots + QStringLiteral("/editor-page-%1.png").arg(page + 1);
                const QPixmap shot = editor.screen()->grabWindow(0).copy(editor.frameGeometry());
                const bool saved = shot.save(file);
                std::printf("page %d (%s): %s, %s\n", page + 1,
                            qPrintable(editor.tabs->tabText(page)), shown ? "shown" : "NOT SHOWN",
                            saved ? qPrintable(file) : "NOT SAVED");
                pagesOk = pagesOk && shown && saved;
                photographPage(page + 1);
            });
    };

    // The track menu is chosen from with keys: once the window is shown and has them.
    probesteps::whenShownWithTheKeys(&window, [&] {
        const std::int64_t record = library.recordAt(2);
        const QPoint row = probesteps::rowOnScreen(library, 2);
        std::printf("right click on library row 2 (record %lld)\n", static_cast<long long>(record));
        // The track menu opens on the click; Edit is its first item.
        const QStringList args = probesteps::editFromTheTrackMenu(row);
        asked = QDateTime::currentDateTime().addSecs(-1);
        xdotool(
            args, [&] { return editorSide.editorMade() && editorSide.editor().isVisible(); },
            [&, record] {
                if (!editorSide.editorMade() || !editorSide.editor().isVisible()) {
                    std::printf("the editor did not open\n");
                    app.quit();
                    return;
                }
                edit1& editor = editorSide.editor();
                opened = editor.RecordNumber;
                std::printf("editor open on record %lld, title \"%s\": %s\n",
                            static_cast<long long>(opened), qPrintable(editor.title1->text()),
                            opened == record ? "ok" : "WRONG RECORD");
                if (opened != record) opened = 0;
                // Both pickers of a record with no daypart show the moment the editor opened.
                const QDateTime shownAt = QDateTime::currentDateTime().addSecs(1);
                daypartOk = true;
                for (const EditorDatePicker* picker :
                     {editor.restrictDaypartStart, editor.restrictDaypartStop}) {
                    const QDateTime shown = picker->dateTime();
                    const bool now = shown >= asked && shown <= shownAt;
                    std::printf("daypart picker at %s (opened between %s and %s): %s\n",
                                qPrintable(shown.toString(Qt::ISODate)),
                                qPrintable(asked.toString(Qt::ISODate)),
                                qPrintable(shownAt.toString(Qt::ISODate)), now ? "ok" : "NOT NOW");
                    daypartOk = daypartOk && now;
                }
                photographPage(0);
            });
    });
    QTimer::singleShot(probesteps::scaled(80000), &app, [&] {
        std::printf("the probe did not finish\n");
        app.quit();
    });
    app.exec();
    Seam<encodedecode::PreferencesService>::install(nullptr);
    zuDbMod::setZuData(nullptr);
    return status;
}

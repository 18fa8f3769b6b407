// The track lists' keys under a real X server: the main window with a small library and the
// same rows in the playlist, its lists clicked and typed into with xdotool. Each step is a
// row of the keyboard table: the key (with its modifiers) and the cursor, selection or rows
// it leaves. Run by run_drag.sh, which starts the X server; exit status 0 when every key
// did what the table says.
#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/UiServicesDouble.h"
#include "library/LibrarySearchTestDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlist/FormPlaylistNeighbours.h"
#include "platform/Seam.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace {

QPoint rowCentre(ZuList& list, int slot) {
    int first = -1, last = -1;
    for (int y = 0; y < list.height(); ++y) {
        if (list.slotAt(y) != slot) continue;
        if (first < 0) first = y;
        last = y;
    }
    return list.mapToGlobal(QPoint(40, (first + last) / 2));
}

struct Step {
    const char* name;
    QStringList xdotoolArgs;
    std::function<bool()> ok;
};

QStringList keys(const QStringList& names) {
    QStringList args{"key", "--delay", "80"};
    return args + names;
}

std::vector<int> selectedPositions(ZuList& list) {
    std::vector<int> out;
    for (int row = 1; row <= list.listCount; ++row)
        if (list.Selected(row)) out.push_back(row - list.cueOffset);
    return out;
}

QString titleAt(ZuList& list, int position) {
    return zuDbMod::zuData().title(list.recordAt(list.cueOffset + position), 0);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UiServicesDouble ui;
    auto db = std::make_unique<TestDb>();
    for (const char* title : {"Alpha", "Bravo", "Brown Sugar", "Charlie", "Delta", "Echo"})
        db->add({.title = title, .artist = "Someone"});
    zuDbMod::setZuData(std::move(db));

    form1 window;
    window.nodialogs = true;
    // The playlist's removals flash their rows first, through the neighbours the program
    // installs for its main window.
    FormPlaylistNeighbours neighbours{[&window] { return &window; }};
    ScopedSeam<PlaylistNeighbours> neighboursSeam{&neighbours};
    window.sortLib = TR::TRbyTitle();
    ZuList& library = *window.cLibrary()->list();
    ZuList& playlist = *window.cPlaylist()->list();
    for (std::int64_t r = 1; r <= 6; ++r) {
        library.addRow(r, false);
        playlist.addRow(r, false);
    }
    window.move(0, 0);
    window.show();
    window.activateWindow();  // no window manager hands out the keyboard

    const std::vector<Step> steps = {
        {"a click on library row 1 gives it the focus and the cursor",
         {},
         [&] { return library.hasFocus() && library.listIndex() == 1; }},
        {"Down moves the cursor to row 2", keys({"Down"}),
         [&] { return selectedPositions(library) == std::vector<int>{2}; }},
        {"Shift+Down extends the selection to row 3", keys({"shift+Down"}),
         [&] {
             return selectedPositions(library) == std::vector<int>{2, 3};
         }},
        {"Up alone selects row 2 alone", keys({"Up"}),
         [&] { return selectedPositions(library) == std::vector<int>{2}; }},
        {"End takes the last row", keys({"End"}), [&] { return library.listIndex() == 6; }},
        {"Home takes the first row", keys({"Home"}), [&] { return library.listIndex() == 1; }},
        {"typing \"ch\" jumps to Charlie", keys({"c", "h"}),
         [&] { return library.listIndex() == 4; }},
        {"Right moves the focus to the playlist, its cursor on row 1", keys({"Right"}),
         [&] { return playlist.hasFocus() && playlist.listIndex() == 1; }},
        {"Down twice takes playlist row 3", keys({"Down", "Down"}),
         [&] { return playlist.listIndex() == 3; }},
        {"Control+Up moves Brown Sugar up one place", keys({"ctrl+Up"}),
         [&] { return titleAt(playlist, 2) == "Brown Sugar" && playlist.listIndex() == 2; }},
        {"Alt+Down moves it to the bottom", keys({"alt+Down"}),
         [&] { return titleAt(playlist, 6) == "Brown Sugar" && playlist.listIndex() == 6; }},
        {"Delete removes it from the playlist", keys({"Delete"}),
         [&] { return playlist.cueCount() == 5 && titleAt(playlist, 5) == "Echo"; }},
        {"Space first is no search text and removes nothing", keys({"space"}),
         [&] { return playlist.cueCount() == 5 && window.jumpSearch.isEmpty(); }},
        {"typing \"d\" in the playlist jumps to Delta", keys({"d"}),
         [&] { return titleAt(playlist, playlist.listIndex()) == "Delta"; }},
    };

    int status = 0;
    std::function<void(std::size_t)> run = [&](std::size_t i) {
        if (i == steps.size()) {
            app.quit();
            return;
        }
        const Step& step = steps[i];
        QStringList args = step.xdotoolArgs;
        if (args.isEmpty()) {
            const QPoint at = rowCentre(library, 1);
            args = {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()),
                    "click",     "1"};
        }
        xdriver::xdotool(args, [&, i] {
            // A type-ahead search runs 250 ms after its last key: wait for the step's rows.
            probesteps::whenReady(
                steps[i].ok,
                [&, i] {
                    const bool ok = steps[i].ok();
                    std::printf("%s: %s\n", steps[i].name, ok ? "ok" : "WRONG");
                    if (!ok) {
                        status = 1;
                        std::printf("  library cursor %d, playlist cursor %d, rows %d\n",
                                    library.listIndex(), playlist.listIndex(), playlist.cueCount());
                    }
                    // A second apart, so that the type-ahead texts of two steps never join: the
                    // program keeps a text for a second after its last key.
                    QTimer::singleShot(1100, [&, i] { run(i + 1); });
                },
                30000);
        });
    };
    probesteps::whenShownWithTheKeys(&window, [&] { run(0); });
    QTimer::singleShot(probesteps::scaled(80000), &app, [&] {
        std::printf("the keys did not finish\n");
        status = 1;
        app.quit();
    });
    app.exec();
    if (!ui.alerts.isEmpty()) std::printf("alerts: %s\n", qPrintable(ui.alerts.join(" | ")));
    zuDbMod::setZuData(nullptr);
    return status;
}

// The library pane in its three-row view across a restart, on the program as main() builds it
// under a real X server and a window manager (openbox): at the first start the pane's rows
// button, pressed twice with the pointer, gives the three-row view with the first rows shown,
// and Ctrl+Q quits; at the start after it the restored view shows the list from its first row,
// with nothing above the top. Run by run_drag.sh with --wm on a home of its own: the probe
// starts itself twice on that home, each start a process of its own; exit status 0 when every
// check held at both.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/KelvaraApplication.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"

namespace {

using probesteps::Step;

// The list shows its first row in its first slot, nothing scrolled above the top.
bool showsItsFirstRows(const ZuList& list) {
    return list.ScrollPosition == 0 && list.slotAt(list.rowHeight / 2) == 1;
}

QString said(const ZuList& list) {
    return QStringLiteral("row view %1, scrolled by %2, %3 rows, first slot shows row %4")
        .arg(list.mode)
        .arg(list.ScrollPosition)
        .arg(list.listCount)
        .arg(list.slotAt(list.rowHeight / 2) + list.ScrollPosition);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || QByteArray(argv[1]) != "--start") return probeprogram::runBothStarts(argv[0]);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const bool firstStart = QByteArray(argv[2]) == "first";
    if (firstStart) {
        std::vector<std::pair<int, double>> tones;
        for (int i = 0; i < 40; ++i) tones.push_back({300 + 10 * i, 1.0});
        probeprogram::writeToneLibrary(tones);
    }
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    Program program;
    form1* main = probeprogram::openWindow(program);
    if (!main) return 1;
    cPlaylistControl& pane = *main->cLibrary();
    ZuList& library = *pane.list();

    auto steps = std::make_shared<std::vector<Step>>();
    if (firstStart) {
        for (int press = 1; press <= 2; ++press)
            steps->push_back({[main, &pane] {
                                  return probesteps::clickInWindow(main, pane.rowsDisplayedPlist());
                              },
                              [&library, press] { return library.mode == press; }, [] {}});
        steps->push_back({[] {
                              return QStringList{"sleep", "0.5"};
                          },
                          [] { return true; },
                          [&library] {
                              probesteps::check(library.mode == 2 && showsItsFirstRows(library),
                                                QStringLiteral("the three-row view shows the "
                                                               "first rows: ") +
                                                    said(library));
                          }});
        steps->push_back(
            {[main] {
                 return QStringList{
                     "windowactivate",   "--sync", QString::number(main->winId()), "key",
                     "--clearmodifiers", "ctrl+q"};
             },
             [] { return false; }, [] {}});
    } else {
        steps->push_back({[] {
                              return QStringList{"sleep", "0.5"};
                          },
                          [] { return true; },
                          [&library] {
                              probesteps::check(
                                  library.mode == 2 && showsItsFirstRows(library),
                                  QStringLiteral("restored, the three-row view shows the first "
                                                 "rows: ") +
                                      said(library));
                              probesteps::check(library.listIndex() == 1,
                                                QStringLiteral("... with its first row selected"));
                          }});
    }
    QTimer::singleShot(
        0, [&] { probesteps::runSteps(steps, 0, [&] { app.exit(firstStart ? 1 : 0); }); });
    return probeprogram::runProbe(app, program, 80000);
}

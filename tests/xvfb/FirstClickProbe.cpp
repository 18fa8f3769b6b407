// The first click after a key or a menu, and the click made while a command ran, on the
// program as main() builds it under a real X server and a window manager (openbox): at the
// first start, the welcome notice answered with Return and the library side's Import button
// clicked at once opens the Import window; at the start after it, with tones on the playlist,
// a click on Play made while the program was busy, behind Ctrl+D (Duplicate) or behind a
// click on Segue, acts on nothing once the command ran, the Segue also of a playing playlist,
// whose decks then cross; a click on Play right after the segue or the crossfade stops the
// playlist; each of the menus opened by Alt and its letter and closed with Escape,
// then the big Play button clicked at once starts the playlist; a key typed with modifiers
// while the program was busy acts. Each click is made once. Run
// by run_drag.sh with --wm on a home of its own: the probe starts itself twice on that home,
// each start a process of its own; exit status 0 when every check held at both.
#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/KelvaraApplication.h"
#include "app/menus/Menu.h"
#include "controls/ZuButton.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuList.h"
#include "controls/bigtextForm.h"
#include "controls/cPlaylistControl.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "import/ImportWindow.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/WindowKeys.h"

namespace {

const QString kWelcome = QStringLiteral("Welcome to Kelvara!");

QWidget* welcomeShowing() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<bigtextForm*>(w);
            form && form->isVisible() && form->Label1->text().startsWith(kWelcome))
            return w;
    return nullptr;
}

bool importWindowShowing() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<ImportWindow*>(w) && w->isVisible()) return true;
    return false;
}

// The title's Alt letter ("P&layback": l).
QString mnemonicOf(const QMenu* title) {
    const qsizetype at = title->title().indexOf(QLatin1Char('&'));
    return at >= 0 ? title->title().mid(at + 1, 1).toLower() : QString();
}

// xdotool's arguments for a click in the middle of a control of the main window, moved there
// with no pause before the press.
QStringList clickAtOnce(const form1& main, const QWidget* control) {
    return probesteps::moveInWindow(main, control->mapTo(&main, control->rect().center())) +
           QStringList{"click", "1"};
}

// Runs xdotool while the program is busy: the main thread waits for it, so that what it types
// and clicks waits in the queues, as input made while a command runs does. Its own step then
// runs nothing more.
QStringList whileBusy(const QStringList& args) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), args);
    xdotool.waitForFinished(10000);
    return {"sleep", "0"};
}

// The one click on Play, right after what the steps before did, stops the playlist.
void playStops(probesteps::Steps& steps, form1* main, const QString& after) {
    steps.push_back({[main] { return clickAtOnce(*main, main->play()); },
                     [main] { return !main->playlistStarted; },
                     [main, after] {
                         probesteps::check(!main->playlistStarted,
                                           QStringLiteral("the one click on Play right after the "
                                                          "%1 stops the playlist")
                                               .arg(after));
                     }});
}

// The playlist playing: a click on Play made while Segue ran leaves the decks crossing with
// the playlist going; the one click on Play after the crossfade stops it.
void clicksDuringAndAfterACrossfade(probesteps::Steps& steps, form1* main, ZuList& playlist) {
    auto outgoing = std::make_shared<std::size_t>(0);
    const auto fading = [main, outgoing] { return main->fadenow[*outgoing] == 1; };
    // More rows to cross to, and Play clicked right after the click that stopped the list.
    steps.push_back({[main, &playlist] {
                         playlist.insertRows({1, 2, 1, 2}, playlist.cueCount() + 1,
                                             {QString(), QString(), QString(), QString()}, false);
                         return clickAtOnce(*main, main->play());
                     },
                     [main] { return main->playlistStarted && !main->cueNextIsDirty(); }, [] {}});
    steps.push_back({[] {
                         return QStringList{"sleep", "1"};
                     },
                     [] { return true; },
                     [main, outgoing] {
                         probesteps::check(main->playlistStarted && main->DeckCurrent,
                                           QStringLiteral("Play starts the playlist again"));
                         if (main->DeckCurrent)
                             *outgoing = static_cast<std::size_t>(main->DeckCurrent->Channel);
                     }});
    steps.push_back({[main] {
                         return whileBusy(clickAtOnce(*main, main->Segway()) +
                                          clickAtOnce(*main, main->play()));
                     },
                     [main, outgoing, fading] {
                         return fading() && main->DeckCurrent &&
                                static_cast<std::size_t>(main->DeckCurrent->Channel) != *outgoing;
                     },
                     [main, fading] {
                         probesteps::check(fading() && main->playlistStarted,
                                           QStringLiteral("Segue crosses the decks with the "
                                                          "playlist going, and a click on Play "
                                                          "made while it ran acts on nothing"));
                     }});
    steps.push_back({[] {
                         return QStringList{"sleep", "0"};
                     },
                     [fading] { return !fading(); },
                     [main] {
                         probesteps::check(main->playlistStarted,
                                           QStringLiteral("the playlist plays on after the "
                                                          "crossfade"));
                     }});
    playStops(steps, main, QStringLiteral("crossfade"));
}

// Input made while a command ran acts on nothing; the click made after it acts.
void clicksDuringAndAfterCommands(probesteps::Steps& steps, form1* main, ZuList& playlist) {
    // Duplicate of the first row by its key, the click on Play behind it.
    steps.push_back(
        {[main, &playlist] {
             playlist.listIndex(true, 1);
             return whileBusy(QStringList{"key", "ctrl+d"} + clickAtOnce(*main, main->play()));
         },
         [&playlist] { return playlist.listCount == 3; }, [] {}});
    steps.push_back({[] {
                         return QStringList{"sleep", "1"};
                     },
                     [] { return true; },
                     [main, &playlist] {
                         probesteps::check(playlist.listCount == 3,
                                           QStringLiteral("Ctrl+D duplicates the row once"));
                         probesteps::check(!main->playlistStarted,
                                           QStringLiteral("a click on Play made while Duplicate "
                                                          "ran acts on nothing"));
                     }});
    // Segue starts the stopped playlist; the click on Play behind it would stop it.
    steps.push_back({[main] {
                         return whileBusy(clickAtOnce(*main, main->Segway()) +
                                          clickAtOnce(*main, main->play()));
                     },
                     [main] { return main->playlistStarted; }, [] {}});
    steps.push_back({[] {
                         return QStringList{"sleep", "1"};
                     },
                     [] { return true; },
                     [main] {
                         probesteps::check(main->playlistStarted,
                                           QStringLiteral("Segue starts the playlist, and a click "
                                                          "on Play made while it ran acts on "
                                                          "nothing"));
                     }});
    playStops(steps, main, QStringLiteral("segue"));
    clicksDuringAndAfterACrossfade(steps, main, playlist);
}

// The preferences window, when it shows.
QWidget* preferencesShowing() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("zaRorur") && w->isVisible()) return w;
    return nullptr;
}

// A key typed with modifiers while the program was busy, the focus in a list: each modifier's
// press comes to the list after the key was made, and the key still acts (Ctrl+Alt+Shift+T
// opens the scheduler's preferences); Ctrl+W closes them again.
void aChordTypedWhileBusyActs(probesteps::Steps& steps, form1* main) {
    steps.push_back({[main] {
                         main->cLibrary()->list()->setFocus();
                         return whileBusy(QStringList{"key", "ctrl+alt+shift+t"});
                     },
                     [] { return preferencesShowing() != nullptr; },
                     [] {
                         probesteps::check(preferencesShowing() != nullptr,
                                           QStringLiteral("Ctrl+Alt+Shift+T typed while the "
                                                          "program was busy opens the "
                                                          "preferences"));
                     }});
    steps.push_back({[] {
                         return QStringList{"key", "ctrl+w"};
                     },
                     [] { return preferencesShowing() == nullptr; },
                     [main] {
                         probesteps::check(preferencesShowing() == nullptr,
                                           QStringLiteral("Ctrl+W closes the preferences"));
                         probesteps::check(windowkeys::takenBy(*main),
                                           QStringLiteral("the main window has the keys again"));
                     }});
}

// The welcome answered with Return and Import clicked in the same breath.
void returnThenImport(QApplication& app, Program& program) {
    probesteps::whenReady(
        [&] {
            form1* main = program.mainWindow();
            QWidget* notice = welcomeShowing();
            return main && main->isVisible() && !encodedecode::startingup() && notice &&
                   QApplication::activeWindow() == notice;
        },
        [&] {
            form1* main = program.mainWindow();
            probesteps::check(main && welcomeShowing(),
                              QStringLiteral("the welcome shows in front of the main window"));
            if (!main || !welcomeShowing()) return app.exit(1);
            const QStringList args =
                QStringList{"key", "Return"} + clickAtOnce(*main, main->addsong());
            probesteps::xdotool(args, importWindowShowing, [&] {
                probesteps::check(welcomeShowing() == nullptr,
                                  QStringLiteral("Return answers the welcome"));
                probesteps::check(importWindowShowing(),
                                  QStringLiteral("the one click on Import opens the Import "
                                                 "window"));
                app.exit(0);
            });
        },
        20000);
}

// Each menu opened and closed with the keys, then Play clicked once.
void menusThenPlay(QApplication& app, Program& program) {
    form1* main = probeprogram::openWindow(program);
    if (!main) return app.exit(1);
    ZuList& playlist = *main->cPlaylist()->list();
    playlist.insertRows({1, 2}, 1, {QString(), QString()}, false);
    windowkeys::giveTo(*main);
    auto steps = std::make_shared<probesteps::Steps>();
    steps->push_back({[] {
                          return QStringList{"sleep", "0"};
                      },
                      [main] { return !main->cueNextIsDirty(); },
                      [main] {
                          probesteps::check(!main->cueNextIsDirty(),
                                            QStringLiteral("the idle deck holds the first tone"));
                      }});
    clicksDuringAndAfterCommands(*steps, main, playlist);
    aChordTypedWhileBusyActs(*steps, main);
    const std::vector<QMenu*>& titles = Menu::instance().titles();
    for (QMenu* title : titles) {
        const QString letter = mnemonicOf(title);
        steps->push_back({[letter] {
                              return QStringList{"key", "alt+" + letter};
                          },
                          [title] { return QApplication::activePopupWidget() == title; },
                          [title] {
                              probesteps::check(
                                  QApplication::activePopupWidget() == title,
                                  QStringLiteral("Alt opens the %1 menu").arg(title->objectName()));
                          }});
        if (title == titles.back()) break;
        steps->push_back({[] {
                              return QStringList{"key", "Escape"};
                          },
                          [] { return QApplication::activePopupWidget() == nullptr; }, [] {}});
    }
    // The last menu's Escape and the click in the same breath.
    steps->push_back({[main] {
                          return QStringList{"key", "Escape"} + clickAtOnce(*main, main->play());
                      },
                      [main] { return main->playlistStarted; },
                      [main] {
                          probesteps::check(main->playlistStarted,
                                            QStringLiteral("the one click on Play starts the "
                                                           "playlist"));
                      }});
    probesteps::runSteps(steps, 0, [&] { app.exit(0); });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || QByteArray(argv[1]) != "--start") return probeprogram::runBothStarts(argv[0]);
    const bool firstStart = QByteArray(argv[2]) == "first";
    if (!firstStart) probeprogram::writeToneLibrary({{440, 20}, {660, 20}});
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    Program program;
    if (firstStart) {
        program.open();
        returnThenImport(app, program);
    } else {
        QTimer::singleShot(0, [&] { menusThenPlay(app, program); });
    }
    return probeprogram::runProbe(app, program, 80000);
}

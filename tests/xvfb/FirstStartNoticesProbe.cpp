// The notices of a first start, on the program as main() builds it under a real X server and
// a window manager (openbox): with an empty library the welcome text, and without an ALSA
// sequencer (this display has none) the MIDI notice, each open above the main window they
// belong to, never beneath it, the one in front takes the keys, and the welcome names what
// the Playlist button shows here.
// The order is the window manager's (_NET_CLIENT_LIST_STACKING, read with xprop). Run by
// run_drag.sh with --wm on a home of its own; exit status 0 when every check held.
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "app/KelvaraApplication.h"
#include "controls/ZuLabelColor.h"
#include "controls/bigtextForm.h"
#include "core/encodedecode_state.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/Stacking.h"

namespace {

// The visible window of the program showing a text that starts so, or null.
QWidget* noticeShowing(const QString& start) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (auto* form = qobject_cast<bigtextForm*>(w);
            form && form->Label1->text().startsWith(start))
            return w;
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->text().startsWith(start))
            return w;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    qunsetenv("KELVARA_MIDI");  // the machine's own MIDI service, none on this display
    KelvaraApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));
    Program program;
    program.open();
    const bool noSequencer = !QFile::exists(QStringLiteral("/dev/snd/seq"));

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        form1* main = program.mainWindow();
        if (!main || !main->isVisible() || encodedecode::startingup()) return;
        poll.stop();
        const QString welcome = QStringLiteral("Welcome to Kelvara!");
        const QString midi = QStringLiteral("An error occurred initializing CoreMIDI device.");
        probesteps::whenReady(
            [&, welcome, midi] {
                return noticeShowing(welcome) && (!noSequencer || noticeShowing(midi));
            },
            [&, main, welcome, midi] {
                QApplication::processEvents();
                QWidget* shown = noticeShowing(welcome);
                probesteps::check(shown != nullptr, QStringLiteral("the welcome showed"));
                if (shown) {
                    probesteps::check(stacking::above(shown, main),
                                      QStringLiteral("the welcome is above the main window"));
                    const auto* form = qobject_cast<bigtextForm*>(shown);
                    const QString text = form ? form->Label1->text() : QString();
                    std::printf("welcome: %s\n", qPrintable(text));
                    probesteps::check(!text.contains(QStringLiteral("Music.app")) &&
                                          text.contains(QStringLiteral("Playlist button")),
                                      QStringLiteral("the welcome says what is here"));
                }
                if (noSequencer) {
                    QWidget* notice = noticeShowing(midi);
                    probesteps::check(notice != nullptr, QStringLiteral("the MIDI notice showed"));
                    if (notice)
                        probesteps::check(
                            stacking::above(notice, main),
                            QStringLiteral("the MIDI notice is above the main window"));
                }
                // The notice in front takes the keys (once the window manager has given them):
                // Return answers it.
                const QString front = noSequencer ? midi : welcome;
                probesteps::whenReady(
                    [front] {
                        QWidget* notice = noticeShowing(front);
                        return notice && QApplication::activeWindow() == notice;
                    },
                    [&, front] {
                        probesteps::xdotool(
                            {QStringLiteral("key"), QStringLiteral("Return")},
                            [front] { return noticeShowing(front) == nullptr; },
                            [&, front] {
                                probesteps::check(
                                    noticeShowing(front) == nullptr,
                                    QStringLiteral("Return answers the notice in front"));
                                app.exit(0);
                            });
                    });
            },
            600);
    });
    poll.start(100);
    return probeprogram::runProbe(app, program, 80000);
}

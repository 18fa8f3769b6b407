// The notices of a start, on the program as main() builds it under a real X server and a
// window manager (openbox), at the first start and at the start after it: with the first
// start's empty library the welcome text (none at the next start, which has a library), and
// without an ALSA sequencer (this display has none) the MIDI notice, each open above the main
// window they belong to, never beneath it, the one in front takes the keys and keeps them as
// the main window shows (no notice is taken down and shown again, the main window never takes
// them while a notice is up), and the welcome names what the Playlist button shows here; a
// line written to the report window while the program starts, before its main window shows,
// leaves the report above the main window too;
// and the main window shows at the frame it keeps (the default 1024 x 750 of a first start,
// the stored one after), never first at another, nor at another on the way while it is placed.
// The order is the window manager's (_NET_CLIENT_LIST_STACKING, read with xprop). Run by
// run_drag.sh with --wm on a home of its own: the probe starts itself twice on that home,
// each start a process of its own; exit status 0 when every check held at both.
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "app/KelvaraApplication.h"
#include "controls/ZuLabelColor.h"
#include "controls/bigtextForm.h"
#include "core/encodedecode_state.h"
#include "logging/report1.h"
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

// The main window's frame as it first shows (its show event comes before the window system
// maps it), and each other frame it was given after that: a window moved there and back in
// one go stands there for as long as the window manager takes, under the operator's pointer.
class FirstShowFrame final : public QObject {
  public:
    std::optional<QRect> frame;
    QList<QRect> others;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* main = qobject_cast<form1*>(watched);
        if (!main) return false;
        if (event->type() == QEvent::Show && !frame) frame = main->geometry();
        const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        if (moved && frame && main->isVisible() && main->geometry() != *frame &&
            !others.contains(main->geometry()))
            others << main->geometry();
        return false;
    }
};

// A notice of the start: the shared alert's window or a message box.
bool isNotice(const QObject* window) {
    return qobject_cast<const bigtextForm*>(window) || qobject_cast<const QMessageBox*>(window);
}

// What becomes of the keys while the start's notices wait for their answer: a notice taken
// down (and shown again) before it was answered, or the main window made the active one while
// a notice was on the screen, lets a key typed to the notice in front go elsewhere.
class NoticeKeys final : public QObject {
  public:
    bool answering = false;  // the probe's own Return is on its way
    QStringList takenDown;
    bool mainActivated = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (answering || !watched->isWidgetType()) return false;
        if (event->type() == QEvent::Hide && isNotice(watched))
            takenDown << static_cast<QWidget*>(watched)->windowTitle();
        if (event->type() == QEvent::WindowActivate && qobject_cast<form1*>(watched))
            for (const QWidget* w : QApplication::topLevelWidgets())
                if (isNotice(w) && w->isVisible()) mainActivated = true;
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || QByteArray(argv[1]) != "--start") return probeprogram::runBothStarts(argv[0]);
    // The start after the first has a library, as a station's later starts have: no welcome
    // then, the MIDI notice alone.
    const bool firstStart = QByteArray(argv[2]) == "first";
    if (!firstStart) probeprogram::writeToneLibrary({{440, 5}});
    qunsetenv("KELVARA_MIDI");  // the machine's own MIDI service, none on this display
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    FirstShowFrame firstShow;
    app.installEventFilter(&firstShow);
    NoticeKeys noticeKeys;
    app.installEventFilter(&noticeKeys);
    Program program;
    program.open();
    const bool noSequencer = !QFile::exists(QStringLiteral("/dev/snd/seq"));
    // A line for the report window while the main window is still to show, as the start's
    // own reports come.
    probesteps::check(!program.mainWindow() || !program.mainWindow()->isVisible(),
                      QStringLiteral("the report's line comes before the main window shows"));
    report1::instance().logLineWithTimeStamp(QStringLiteral("A line of the start"));

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        form1* main = program.mainWindow();
        if (!main || !main->isVisible() || encodedecode::startingup()) return;
        poll.stop();
        const QString welcome = QStringLiteral("Welcome to Kelvara!");
        const QString midi = QStringLiteral("An error occurred initializing CoreMIDI device.");
        // Shown, and stacked by the window manager, which takes a moment after each window
        // maps (a window beneath the main window never gets there: the checks then say so).
        probesteps::whenReady(
            [&, main, welcome, midi] {
                QWidget* notice = noticeShowing(welcome);
                QWidget* midiNotice = noticeShowing(midi);
                return main->startup.framePlaced &&
                       (!firstStart || (notice && stacking::above(notice, main))) &&
                       (!noSequencer || (midiNotice && stacking::above(midiNotice, main))) &&
                       stacking::above(&report1::instance(), main);
            },
            [&, main, welcome, midi] {
                QApplication::processEvents();
                const QRect kept = main->geometry();
                probesteps::check(firstShow.frame == kept,
                                  QStringLiteral("the main window first shows at the frame it "
                                                 "keeps, %1 (first %2)")
                                      .arg(probesteps::said(kept),
                                           probesteps::said(firstShow.frame.value_or(QRect()))));
                QStringList others;
                for (const QRect& other : firstShow.others) others << probesteps::said(other);
                probesteps::check(others.isEmpty(),
                                  QStringLiteral("the main window takes no other frame while it "
                                                 "is placed (it took %1)")
                                      .arg(others.isEmpty() ? QStringLiteral("none")
                                                            : others.join(QStringLiteral(", "))));
                QWidget* shown = noticeShowing(welcome);
                probesteps::check((shown != nullptr) == firstStart,
                                  firstStart ? QStringLiteral("the welcome showed")
                                             : QStringLiteral("no welcome with a library"));
                if (shown) {
                    probesteps::check(stacking::aboveOnceStacked(shown, main),
                                      QStringLiteral("the welcome is above the main window"));
                    probesteps::check(stacking::transientFor(shown) == stacking::shownId(main),
                                      QStringLiteral("the welcome belongs to the main window"));
                    const auto* form = qobject_cast<bigtextForm*>(shown);
                    const QString text = form ? form->Label1->text() : QString();
                    std::printf("welcome: %s\n", qPrintable(text));
                    probesteps::check(!text.contains(QStringLiteral("Music.app")) &&
                                          text.contains(QStringLiteral("Playlist button")),
                                      QStringLiteral("the welcome says what is here"));
                }
                const report1& report = report1::instance();
                probesteps::check(report.isVisible() && stacking::aboveOnceStacked(&report, main),
                                  QStringLiteral("the report is above the main window"));
                if (noSequencer) {
                    QWidget* notice = noticeShowing(midi);
                    probesteps::check(notice != nullptr, QStringLiteral("the MIDI notice showed"));
                    if (notice) {
                        probesteps::check(
                            stacking::aboveOnceStacked(notice, main),
                            QStringLiteral("the MIDI notice is above the main window"));
                        probesteps::check(
                            stacking::transientFor(notice) == stacking::shownId(main),
                            QStringLiteral("the MIDI notice belongs to the main window"));
                    }
                }
                // The notice in front (the one asked last) takes the keys (once the window
                // manager has given them): Return answers it.
                const QWidget* midiNotice = noSequencer ? noticeShowing(midi) : nullptr;
                if (!midiNotice && !shown) {
                    app.exit(0);  // no notice at this start (a machine with a sequencer)
                    return;
                }
                const QString front =
                    midiNotice && (!shown || stacking::above(midiNotice, shown)) ? midi : welcome;
                std::printf("in front: %s\n", qPrintable(front));
                probesteps::check(noticeKeys.takenDown.isEmpty(),
                                  QStringLiteral("no notice is taken down before it is answered "
                                                 "(%1 were)")
                                      .arg(noticeKeys.takenDown.size()));
                probesteps::check(!noticeKeys.mainActivated,
                                  QStringLiteral("the main window does not take the keys while "
                                                 "a notice is on the screen"));
                probesteps::whenReady(
                    [front] {
                        QWidget* notice = noticeShowing(front);
                        return notice && QApplication::activeWindow() == notice;
                    },
                    [&, front] {
                        noticeKeys.answering = true;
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
            15000);  // well within the notices' own 30 s
    });
    poll.start(100);
    return probeprogram::runProbe(app, program, 80000);
}

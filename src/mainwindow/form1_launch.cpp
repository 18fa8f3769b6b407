// The closing steps of form1.Open: the launch switches and notices, the end of start-up,
// the hand-over from the splash window and the main loop's start.
#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QTimer>
#include <optional>

#include "app/App.h"
#include "app/VideoModes.h"
#include "app/menus/Menu.h"
#include "controls/Timer.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_windowplacement.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/ErrorReport.h"
#include "mainwindow/FormHelp.h"
#include "mainwindow/devices/HotKeyMethods.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"
#include "mainwindow/import/WelcomeImport.h"
#include "mainwindow/quit/UnkeptSettings.h"
#include "mainwindow/startup/CrashReports.h"
#include "mainwindow/startup/OpenSteps.h"
#include "mainwindow/window/FullScreenMode.h"
#include "network/network1.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "platform/system/SessionBus.h"
#include "playback/AVEngine.h"
#include "tools/ProductSite.h"
#include "tools/Splash1.h"
#include "tools/WindowEffects.h"
#include "tools/wait1.h"

namespace {

QString read(SettingsIds::Id id) { return encodedecode::resRead(id); }
void store(const QString& value, SettingsIds::Id id) {
    encodedecode::resWrite(value, id, {}, true);
}

// Alt held at launch toggles the segue shortcut, and says so.
void segueShortcut(form1& window) {
    const bool altHeld = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
    const launchchecks::SegueShortcut shortcut =
        launchchecks::segueShortcut(read(SettingsIds::CommandSpaceSegueOff), altHeld);
    window.disableCommandSpaceSegue = shortcut.disabled;
    if (!shortcut.store.isEmpty()) store(shortcut.store, SettingsIds::CommandSpaceSegueOff);
    if (!shortcut.message.isEmpty()) window.startup.prompts().notice(shortcut.message);
    if (!window.disableCommandSpaceSegue) HotKeyMethods::RegisterHotKey(window);
}

// Open part 152: a MIDI system that could not be opened (no ALSA sequencer) is said once;
// the start goes on.
void midiNotice(form1& window) {
    if (!window.startup.midi.clientMissing()) return;
    window.startup.prompts().notice(QStringLiteral(
        "An error occurred initializing CoreMIDI device.  Please check your system’s MIDI "
        "settings, or ignore this message if you are not using a MIDI device."));
}

// A bus the start refused for want of an answer (its daemon stopped, or wedged) is told once,
// in the report window and the error output: the program runs on as without that bus.
void unansweredBusNotice() {
    for (const QString& bus : platform::sessionbus::unanswered()) {
        const QString text =
            QStringLiteral(
                "The %1 is not reachable: it did not answer within %2 seconds, and "
                "Kelvara runs without it.")
                .arg(bus)
                .arg(platform::sessionbus::kAnswerSeconds);
        qWarning().noquote() << text;
        Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(text);
    }
}

// Open part 18: the web command server's switch is decided once, on the first start that
// finds it empty (on for an existing library, off for a new one); with "1" it starts here.
void webCommandsSwitch() {
    if (read(SettingsIds::WebCommandsEnabled).isEmpty()) {
        const bool existing = zuDbMod::hasZuData() && zuDbMod::zuData().trackCount() != 0;
        store(launchchecks::webCommandsDefault(existing), SettingsIds::WebCommandsEnabled);
    }
    network::network1::instance().initNetwork();
}

// Open part 20: remote, media keys, the panes' views and one main-loop pass.
void remoteAndPanes(form1& window) {
    window.startup.appleRemote = read(SettingsIds::RemoteControlOn) != QStringLiteral("0");
    window.startup.mediaKeys =
        launchchecks::mediaKeysOn(launchchecks::mediaKeysVersion(read(SettingsIds::MediaKeysOn)),
                                  encodedecode::macOSVersion());
    window.currentView = QStringLiteral("Library");
    window.currentViewRight = QStringLiteral("Playlist");
    window.centerFadeTicks = platform::ticks();
    window.startup.centerFadeIn = false;
    window.mainloop();
}

// Open part 21: the floating scroll bars laid out, the video window's modes as stored, then
// the end of start-up.
void videoModesAndEndOfStartup(form1& window) {
    window.ResizeFloatingScrollbars(false);
    if (App* app = App::instance()) {
        VideoModes& video = app->video();
        video.restoreSize(read(SettingsIds::VideoWindowSize));
        // The window hidden and opening with a video, until the stored mode applies. Not
        // stored: the menu bar hides around full-screen video at every start.
        AVEngine& host = avengine::host();
        host.hideMe();
        host.vidshow = 3;
        video.checks.VideoOnWithVideoTrack = true;
        video.checks.VideoHideMenubarWhenFull = true;
        const QString mode = read(SettingsIds::VideoOutputMode);
        video.restoreWindowMode(mode);
        // A window kept open says how full screen is left.
        if (mode.trimmed() == QLatin1String("1")) host.videoFullExitWarning();
    }
    // The presentation-remote key mode as last chosen.
    Menu::instance().setChecked(
        QStringLiteral("PlaybackUseKeynoteShorcuts"),
        read(SettingsIds::PresentationRemoteShortcuts) == QStringLiteral("True"));
    wait1::instance().setText(QString());
    encodedecode::setStartingup(false);
}

// Open part 15: the quick library check, then the splash window gives way to the main window
// once it has been up for its minimum time after the preparation. The rest of the opening
// does not wait for that: the main loop starts at once, and no nested event loop runs inside
// the opening (where a modal window could hold it up).
void handOver(form1& window) {
    zuDbMod::zuData().refreshDatabaseQuickScan(true);
    const std::int64_t until =
        window.startup.ticksAfterGetGoing + window.startup.options.splashMinimumTicks;
    const std::int64_t left = until - platform::ticks();
    if (left <= 0) {
        showMainWindow(window);
        return;
    }
    window.startup.handOverPending = true;
    form1* w = &window;
    // (An activation of the program meanwhile may have ended the hand-over already.)
    QTimer::singleShot(static_cast<int>(left * 1000 / 60), w, [w] {
        catchAll("form1.Open Part 15", [w] {
            if (w->startup.handOverPending) showMainWindow(*w);
        });
    });
}

// Open part 1312: the release notes of a version run here for the first time open once the
// product's site answers its probe (never waited for); the version is stored only then, so a
// start without the site offers them again.
void welcomeReleaseNotes() {
    const QString version = QCoreApplication::applicationVersion();
    if (read(SettingsIds::LastRunVersion) == version || !productsite::computerOnline()) return;
    FormHelp::probeSite([version](productsite::Reach reach) {
        if (reach != productsite::Reach::Reachable || read(SettingsIds::LastRunVersion) == version)
            return;
        store(version, SettingsIds::LastRunVersion);
        FormHelp::showReleaseNotes(true);
    });
}

// Open parts 13, 1312 and 1311: a library with records sees the new version's notes; an
// empty one takes everything of the music library in and is welcomed.
void libraryTest(form1& window) {
    if (zuDbMod::zuData().trackCount() != 0) {
        welcomeReleaseNotes();
        return;
    }
    store(QString(), SettingsIds::LastITunesImport);
    welcomeimport::start(window);
}

// Open part 1313: the 35 ms heartbeat runs from here on.
void startMainLoop(form1& window) { window.mainLoopTimer2()->setMode(Timer::Multiple); }

// Open part 132: the last run's crash or hang report, offered once. The report window is
// modal: it opens once the opening has ended, with the main loop already running.
void offerCrashReport(form1& window) {
    const QStringList folders = window.startup.options.crashReportFolders
                                    ? *window.startup.options.crashReportFolders
                                    : crashreports::reportFolders();
    crashreports::offerLastRunsReport(folders, [](const crashreports::Offer& offer) {
        QTimer::singleShot(0, qApp, [offer] {
            catchAll("form1.Open Part 132",
                     [&] { ErrorReport::instance().Dialog(offer.title, offer.text, -1); });
        });
    });
}

// Open part 134: the settings the last quit could not write, told once (a notice that closes
// itself, a line of the report window and of the error output) with why and what was not
// kept, since that run's changes are missing from this one.
void tellUnkeptSettings(form1& window) {
    const std::optional<unkeptsettings::Unkept> unkept = unkeptsettings::takeFromLastQuit();
    if (!unkept) return;
    const QString text = unkeptsettings::atNextStart(*unkept);
    qWarning().noquote() << text;
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(text);
    window.startup.prompts().notice(text);
}

// Says in the start-up report when the window's first paint has ended (the paint of the
// window and its children runs in one pass; the zero timer fires after it).
class FirstPaintReport final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        catchAll("form1.firstPaint", [&] {
            if (event->type() != QEvent::Paint || watched != parent()) return;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                catchAll("form1.firstPaint", [this] {
                    qCInfo(lcStartup).noquote() << "main window painted";
                    deleteLater();
                });
            });
        });
        return false;
    }
};

}  // namespace

void reportFirstPaint(form1& window) {
    if (lcStartup().isInfoEnabled()) window.installEventFilter(new FirstPaintReport(&window));
}

namespace {

constexpr int kFrameCheckMs = 50;
constexpr int kFrameWaitMs = 10000;

// Platforms with no window manager at all: no frame ever comes.
bool hasNoWindowManager() {
    const QString name = QGuiApplication::platformName();
    for (const char* none : {"offscreen", "minimal", "eglfs", "linuxfb", "vnc"})
        if (name == QLatin1String(none)) return true;
    return false;
}

// The shown window is placed once the window manager has put its frame round it. Before that
// the window system knows no title bar, so a frame placed then puts the content where the
// title bar belongs (the title bar off the top of the screen) and stores that as the
// operator's frame. A window manager that draws no frame is waited for 10 s at the most; a
// platform without one places at once (waiting there moved the window 10 s after the start,
// over whatever size and place it had been given meanwhile).
void placeOnceFramed(form1& window, int waitedMs = 0) {
    const bool framed = window.frameGeometry() != window.geometry() || hasNoWindowManager();
    if (!framed && waitedMs < kFrameWaitMs && !encodedecode::quitnow()) {
        form1* w = &window;
        QTimer::singleShot(kFrameCheckMs, w, [w, waitedMs] {
            catchAll("form1.PlaceOnceFramed",
                     [w, waitedMs] { placeOnceFramed(*w, waitedMs + kFrameCheckMs); });
        });
        return;
    }
    // Leaving full screen gives the window a sound frame at every start: the stored one when
    // it is usable (restored and kept on a screen as the opening restored it), else the
    // default frame for the main screen. It alone places the shown window, so that the window
    // moves once at most: a restore before it gave a window with no stored frame the large
    // first-start frame, taken back in the same pass, and the window stood there until the
    // window manager had done both, under the operator's pointer, where a click on it landed
    // beside the control it was aimed at.
    if (!window.isFullScreen()) fullscreen::FullScreenMode(window, false);
    window.startup.framePlaced = true;
}

}  // namespace

void showMainWindow(form1& window) {
    window.startup.handOverPending = false;
    encodedecode::fadeMe(Splash1::existing(), true, -1);
    // The window shows at the frame it keeps, never first at its design size.
    if (!window.startup.fullScreen) fullscreen::frameBeforeFirstShow(window);
    // The main window fades in over 20 ticks.
    encodedecode::fadeMe(&window, false, 20);
    if (window.startup.fullScreen) {
        fullscreen::FullScreenMode(window, true);
        window.startup.framePlaced = true;
    } else {
        placeOnceFramed(window);
    }
    qCInfo(lcStartup).noquote() << "main window shown: decks" << visibleDecks(window);
}

void addLaunchSteps(form1& window, const AddOpenStep& step) {
    form1* w = &window;
    step(151, [w] { segueShortcut(*w); });
    step(152, [w] {
        midiNotice(*w);
        unansweredBusNotice();
    });
    step(18, [] { webCommandsSwitch(); });
    // Open part 19, the periodic update check: the program does not update itself (it is built
    // from its source and installed again for an update), so there is no updater to ask.
    step(20, [w] { remoteAndPanes(*w); });
    step(21, [w] { videoModesAndEndOfStartup(*w); });
    step(15, [w] { handOver(*w); });
    step(13, [w] { libraryTest(*w); });
    step(1313, [w] { startMainLoop(*w); });
    step(132, [w] { offerCrashReport(*w); });
    step(134, [w] { tellUnkeptSettings(*w); });
    // Open part 133: the library sync joins its station group when it is switched on, and the
    // list loaded at start-up, before any repair could run, is checked for cells naming
    // several categories. (There is no Applications folder to move to and no translocation
    // to warn of.)
    step(133, [w] {
        network::network1::instance().initAuto();
        w->eventEngine().eventsBugScan();
    });
}

#include "app/App.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QWindow>

#include "app/ColourRefresh.h"
#include "app/ControllerDevices.h"
#include "app/DarkAppearance.h"
#include "app/PlayerHostVideoOutput.h"
#include "app/ReviewWindow.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuItems.h"
#include "controls/ActiveWindowFollowsFocus.h"
#include "controls/FocusWindowFollowsServer.h"
#include "controls/ModalKeys.h"
#include "controls/MyNSColorPanel.h"
#include "controls/OpenerKeys.h"
#include "controls/WindowCancelKey.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_state.h"
#include "platform/Seam.h"
#include "platform/TimeSource.h"
#include "platform/system/HeldKeys.h"
#include "tools/MainWindowShell.h"
#include "tools/ProductSite.h"
#include "tools/Splash1.h"
#include "tools/WindowEffects.h"

namespace {
App* theApp = nullptr;

// The guide's probe: plain HTTP to the site (at the port its address names, if any), at
// most 5 seconds.
constexpr quint16 kGuideProbePort = 80;
constexpr int kProbeMs = 5000;
// The web dialog's size for the guide.
constexpr QSize kGuideWindow(800, 770);

// The window levels while the program is active: floating windows (tool windows) and the
// preferences window stay above the other windows; when another program comes to the
// front, they go back to the normal level. The level is the platform window's, set without
// making the window again (a window never shown has none and is passed over).
void setFloatingLevel(bool floating) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const bool preferences = widget->objectName() == QLatin1String("zaRorur");
        const bool palette = widget->isVisible() && widget->windowType() == Qt::Tool;
        if (!preferences && !palette) continue;
        if (QWindow* window = widget->windowHandle())
            window->setFlag(Qt::WindowStaysOnTopHint, floating);
    }
}

// The desktop's events the application object answers: activation and deactivation, and
// a change of the desktop's theme (light and dark).
class DesktopEvents final : public QObject {
  public:
    explicit DesktopEvents(App& app) : app_(app) {
        connect(qApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive) app_.Event_Activate();
                    if (state == Qt::ApplicationInactive) app_.Event_Deactivate();
                });
        // One theme change reaches every window: the windows' events are folded into one.
        themeChanged_.setSingleShot(true);
        themeChanged_.setInterval(0);
        connect(&themeChanged_, &QTimer::timeout, this, [this] {
            // No handler of its own: an error is the program's unhandled one.
            catchAll("App.UnhandledException", [this] { app_.Event_AppearanceChanged(); });
        });
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ThemeChange && !themeChanged_.isActive())
            themeChanged_.start();
        return false;
    }

  private:
    App& app_;
    QTimer themeChanged_;
};

}  // namespace

App::App() {
    theApp = this;
    Seam<encodedecode::AppService>::install(this);
    Seam<AppEvents>::install(this);
    Seam<ShellCommands>::install(this);
    launchTime_ = platform::currentDateTime();
    catchAll("App.Constructor", [this] {
        encodedecode::radman().Randomize();
        encodedecode::setmacOSVersion(encodedecode::kSystemVersion);
        AppearanceDarkMode(true);
    });
    followDesktop();
}

void App::followDesktop() {
    if (qApp) desktopEvents_ = std::make_unique<DesktopEvents>(*this);
}

void App::Event_Activate() {
    catchAll("App.Activate", [this] {
        if (encodedecode::quitnow()) return;
        if (!appInit) Init();
        if (encodedecode::startingup()) return;
        // Showing the main window makes it and runs its whole opening when it does not exist.
        Seam<MainWindowShell>::get().show();
        if (encodedecode::quitnow()) return;
        AppIsFrontmost = true;
        setFloatingLevel(true);
    });
}

void App::Event_Deactivate() {
    catchAll("App.Deactivate", [this] {
        if (encodedecode::quitnow()) return;
        AppIsFrontmost = false;
        setFloatingLevel(false);
    });
}

App::~App() {
    if (&Seam<encodedecode::AppService>::get() == this)
        Seam<encodedecode::AppService>::install(nullptr);
    if (&Seam<ZuPreferences::NoteDialog>::get() == this)
        Seam<ZuPreferences::NoteDialog>::install(nullptr);
    if (encodedecode::ZuPrefs() == prefs_.get()) encodedecode::setZuPrefs(nullptr);
    if (&Seam<AppEvents>::get() == this) Seam<AppEvents>::install(nullptr);
    if (&Seam<ShellCommands>::get() == this) Seam<ShellCommands>::install(nullptr);
    theApp = nullptr;
}

App* App::instance() { return theApp; }

void App::showNote(const QString& message) {
    secondaryModalVisible = true;
    Seam<encodedecode::AlertService>::get().dialog(message);
    secondaryModalVisible = false;
}

void App::Init() {
    if (appInit) return;
    appInit = true;  // first: a second trigger during this run skips it too
    catchAll("App.Init", [this] { initSteps(); });
}

void App::initSteps() {
    Seam<ZuPreferences::NoteDialog>::install(this);
    prefs_ = std::make_unique<ZuPreferences>();
    encodedecode::setZuPrefs(prefs_.get());
    prefs_->Init();
    MyNSColorPanel::instance();  // the one colour panel of the run, made hidden

    platform::HeldKeys::instance();  // follows the keys from now on
    windowcancelkey::install();
    modalkeys::install();
    openerkeys::install();
    activewindow::install();
    focuswindow::install();

    // From system version 13 on the preferences item is named "Settings...".
    if (Menu::exists() && encodedecode::macOSVersion() >= 13)
        menuitems::FilePreferences().setText(TR::TRSettings_ell());

    Splash1& splash = Splash1::instance();
    splash.vers()->setText(QStringLiteral("Version ") + QCoreApplication::applicationVersion());
    splash.repaint();
    encodedecode::fadeMe(&splash, false, -1);
    splash.show();

    ControllerDevices& controllers = Seam<ControllerDevices>::get();
    dacON = controllers.DAC3OpenDevice();
    controllers.HIDOpenDevice();
}

void App::AppearanceDarkMode(bool dark) {
    appearance::apply(dark);
    if (appInit) AppearanceUpdate();
}

void App::AppearanceUpdate() { Seam<ColourRefresh>::get().updateColorsRefresh(); }

bool App::DoEventsQuit(int milliseconds) {
    doEventsLoopRunning = true;
    struct Done {
        App& app;
        ~Done() { app.doEventsLoopRunning = false; }
    } done{*this};
    processPendingEvents(milliseconds);
    const bool quitRequested = doEventsLoopQuitRequest;
    doEventsLoopQuitRequest = false;
    return quitRequested;
}

VideoModes& App::video() {
    if (!videoModes_) {
        videoOutput_ = std::make_unique<PlayerHostVideoOutput>();
        videoModes_ = std::make_unique<VideoModes>(*videoOutput_);
    }
    return *videoModes_;
}

// The guide for the running major version: online when the site answers (a plain connection
// within 5 seconds; offline, none is tried), else the copy shipped with the program.
void App::ViewPDFManual() {
    catchAll("App.ViewPDFManual", [] {
        const int major = productsite::majorVersion();
        productsite::probe(
            productsite::host(), productsite::port(kGuideProbePort), productsite::computerOnline(),
            kProbeMs, [major](productsite::Reach reach) {
                QUrl address = productsite::onlineGuide(major);
                if (reach != productsite::Reach::Reachable) {
                    const QString local = productsite::localGuide(major);
                    if (local.isEmpty()) {
                        // A guide that is not installed is no program error.
                        Seam<encodedecode::AlertService>::get().dialog(
                            QStringLiteral("The User’s Guide cannot be shown: the "
                                           "product’s site could not be reached, and no "
                                           "copy of the guide is installed (") +
                            productsite::localGuidePath(major) + QStringLiteral(")."));
                        return;
                    }
                    address = QUrl::fromLocalFile(local);
                }
                Review::ShowWebDialog(address.toString(), kGuideWindow);
            });
    });
}

void App::CheckForUpdates() {
    Review::closeIfVisible();
    Seam<encodedecode::AlertService>::get().dialog(
        QStringLiteral("Kelvara does not update itself.\r\rIt is built from its source with "
                       "scripts/run and installed with cmake --install. To update it, get the "
                       "newer source and run scripts/run again, then cmake --install again for "
                       "an installed copy."));
}

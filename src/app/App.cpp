#include "app/App.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>

#include "app/ControllerDevices.h"
#include "app/DarkAppearance.h"
#include "app/PlayerHostVideoOutput.h"
#include "core/CatchAll.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_state.h"
#include "platform/Seam.h"
#include "platform/TimeSource.h"
#include "platform/system/HeldKeys.h"
#include "platform/system/SystemVersion.h"
#include "tools/Splash1.h"
#include "tools/WindowEffects.h"

namespace {
App* theApp = nullptr;
}

App::App() {
    theApp = this;
    Seam<encodedecode::AppService>::install(this);
    Seam<AppEvents>::install(this);
    Seam<ShellCommands>::install(this);
    launchTime_ = platform::currentDateTime();
    catchAll("App.Constructor", [this] {
        encodedecode::radman().Randomize();
        const platform::VersionNumbers v = platform::systemVersionNumbers();
        encodedecode::setmacOSVersion(
            encodedecode::systemVersionFromNumbers(v.major, v.minor, v.patch));
        AppearanceDarkMode(true);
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

    platform::HeldKeys::instance();  // follows the keys from now on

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

void App::AppearanceUpdate() {
    // The theme colours follow the palette; windows that paint themselves repaint.
    for (QWidget* window : QApplication::topLevelWidgets()) window->update();
}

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

void App::ViewPDFManual() {
    // The user guide is not shipped yet.
}

void App::CheckForUpdates() {
    Seam<encodedecode::AlertService>::get().dialog(
        QStringLiteral("Updates come with your system's software updates.\r\rKelvara is "
                       "installed from a package; it does not update itself."));
}

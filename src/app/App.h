#pragma once
// The application object: made once by main() after the Qt application and the file types.
// The constructor seeds the shared random generator, works out the system version and
// applies the dark appearance; Init (once) creates the settings store, puts the version into
// the splash window and fades it in, and opens the USB controllers. It also carries the
// nested event processing that long operations use (DoEvents, DoEventsQuit): a quit asked
// for while one runs is refused by the main window and handed back to DoEventsQuit's caller.
//
// There is no software updater: the program is built from its source and installed again for
// an update. `zuUpdate` stays null and the update check tells the operator so.
#include <QDateTime>
#include <memory>

#include "app/OpenedDocuments.h"
#include "app/VideoModes.h"
#include "app/scripting/ScriptingSuite.h"
#include "core/UiServices.h"
#include "core/ZuPreferences.h"
#include "tools/AppEvents.h"
#include "tools/ShellCommands.h"

class App final : public encodedecode::AppService,
                  public ZuPreferences::NoteDialog,
                  public AppEvents,
                  public ShellCommands {
  public:
    App();
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The one instance, or null outside its life.
    static App* instance();

    // The one-time initialization; a second call does nothing.
    void Init();
    void Event_Open() {
        if (!appInit) Init();
    }

    void AppearanceDarkMode(bool dark);
    // Asks the preferences window to re-apply the theme colours, which recolours it and the
    // main, log and sound-effects windows.
    void AppearanceUpdate();

    // The program becomes the active one, or another program comes to the front: the main
    // window shows (made and opened at the first activation when the launch timer has not
    // done it yet), and the floating windows and the preferences window float above the
    // other windows only while the program is active.
    void Event_Activate();
    void Event_Deactivate();
    // The desktop switched between light and dark: the windows are recoloured, and the
    // program keeps its own dark appearance.
    void Event_AppearanceChanged() { AppearanceUpdate(); }

    // The scripting suite, which the session bus delivers to (ScriptingBus), and the
    // documents opened with the program.
    scripting::ScriptingSuite& scripting() { return scripting_; }
    OpenedDocuments& documents() { return documents_; }
    void Event_OpenDocument(const QString& path) { documents_.Event_OpenDocument(path); }

    // Lets pending events run for up to `milliseconds` (-1: what is pending); answers whether
    // a quit was refused meanwhile, and clears that request.
    bool DoEventsQuit(int milliseconds);
    // The same, with the answer dropped: a quit asked for meanwhile is forgotten.
    void DoEvents(int milliseconds) override { DoEventsQuit(milliseconds); }

    // The user guide and the update check (the About box's buttons).
    void ViewPDFManual() override;
    void CheckForUpdates() override;

    QDateTime launchTime() const override { return launchTime_; }
    // The preferences' note, with secondaryModalVisible set while it shows.
    void showNote(const QString& message) override;

    // The Video menu's window and size modes (App.VideoAlwaysOnMethod and the others), on
    // the program's player host.
    VideoModes& video();

    bool appInit = false;
    bool AppIsFrontmost = false;
    bool dacON = false;
    bool doEventsLoopRunning = false;
    bool doEventsLoopQuitRequest = false;
    // True while a secondary modal dialog is on screen.
    bool secondaryModalVisible = false;
    // The software updater: none on this platform.
    QObject* zuUpdate = nullptr;

  private:
    void initSteps();
    void followDesktop();
    scripting::ScriptingSuite scripting_;
    OpenedDocuments documents_;
    // Delivers the desktop's activation and theme changes to the Event_ handlers.
    std::unique_ptr<QObject> desktopEvents_;
    QDateTime launchTime_;
    std::unique_ptr<ZuPreferences> prefs_;
    std::unique_ptr<VideoOutput> videoOutput_;
    std::unique_ptr<VideoModes> videoModes_;
};

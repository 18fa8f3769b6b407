// Kelvara: start-up in the program's order, as far as the program is built.
#include "app/App.h"
#include "app/KelvaraApplication.h"
#include "mainwindow/LibraryBridge.h"
#include "mainwindow/form1.h"
#include "app/zaRorur.h"
#include "controls/bigtext.h"
#include "core/FileTypes.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/LoggingServices.h"
#include "playback/AVEngine.h"
#include "playback/IPCPlayer.h"
#include "tools/ToolsServices.h"

#include <QTimer>

namespace {

// Exit status when the AV helper program is missing while the program needs it.
constexpr int kExitHelperMissing = 3;

}  // namespace

int main(int argc, char** argv) {
    // With no display, run on Qt's offscreen platform rather than fail.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The stream player's web page shares its drawing contexts with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    KelvaraApplication qtApp(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));

    // The windows and services that the utility module reaches upward for.
    LoggingServices logging;
    ToolsServices tools;
    LibraryBridge library;
    zaRorur preferences;
    ScopedSeam<encodedecode::AlertService> alert(&bigtext::instance());
    ScopedSeam<encodedecode::ErrorReportService> errorReport(&logging);
    ScopedSeam<encodedecode::DialogService> dialogs(&tools);
    ScopedSeam<encodedecode::LibraryService> libraryService(&library);
    ScopedSeam<encodedecode::PreferencesService> preferencesService(&preferences);

    FileTypes::_Initialize();  // before the application object
    App app;                   // random generator, system version, launch time
    app.Init();                // the user defaults, before any setting is read

    // The main window's Open makes the library object and loads the library file under the
    // wait window, with startingup set.
    form1 window;
    ScopedSeam<encodedecode::MainWindowService> mainWindow(&window);
    window.show();
    window.Open();

    // The player host, hidden until a video shows. Without its AV helper program the
    // out-of-process players cannot play at all: the operator is told and the program ends
    // with a failure status (once, whichever control notices first).
    AVEngine& host = avengine::host();
    int exitStatus = 0;
    for (std::int64_t slot = 0; slot < 7; ++slot) {
        if (IPCPlayer* ipc = host.playerIPC(slot)) {
            ipc->setHelperMissingHandler([&exitStatus](const QString& message) {
                if (exitStatus != 0) return;
                exitStatus = kExitHelperMissing;
                encodedecode::setQuitnow(true);
                bigtext::instance().dialog(message);
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(kExitHelperMissing); });
            });
        }
    }

    const int result = qtApp.exec();
    // Tag writes still queued reach their files before the library object goes.
    if (zuDbMod::hasZuData()) zuDbMod::zuData().updateTagsDrain();
    // The library's hooks reach the window: the library (and its refresh thread) goes first.
    zuDbMod::setZuData(nullptr);
    return exitStatus != 0 ? exitStatus : result;
}

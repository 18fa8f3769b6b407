// Kelvara: start-up in the program's order, as far as the program is built.
#include <QIcon>
#include <QTextStream>
#include <QUrl>

#include "app/KelvaraApplication.h"
#include "app/scripting/ScriptingBus.h"
#include "controls/bigtext.h"
#include "mainwindow/Program.h"
#include "platform/files/FolderPathsAsText.h"
#include "platform/system/CrashRecorder.h"
#include "platform/system/ProgramLock.h"
#include "platform/system/SessionBus.h"

namespace {

// The files the desktop hands over (the desktop entry's %F): every argument that is not a
// switch; file URLs are taken as their paths.
QStringList documentArguments(const QStringList& arguments) {
    QStringList documents;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.startsWith(QLatin1String("--"))) continue;
        const QUrl url(argument);
        documents << (url.isLocalFile() ? url.toLocalFile() : argument);
    }
    return documents;
}

// The status of a start refused because Kelvara already runs for this user.
constexpr int kExitAlreadyRunning = 1;
// The status of a start refused because a folder's path is no text.
constexpr int kExitFolderNotText = 5;

// Why a start is refused: to the error output, and to a notice that closes itself when there
// is a screen to show it on.
void tellRefusal(const QString& message) {
    QTextStream(stderr) << message << '\n';
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        bigtext::instance().dialog(message);
}

// Refuses a start whose folders the program could not name (their paths are no UTF-8),
// before any folder is read or made.
bool foldersAreText() {
    const QStringList names = platform::foldersNotText();
    if (names.isEmpty()) return true;
    tellRefusal(platform::foldersNotTextMessage(names));
    return false;
}

// Refuses a start while another run of this user's holds the lock. A lock that cannot be had
// at all lets the start go on (a station is never kept off the air by it), and says so.
bool onlyRun(const platform::ProgramLock& lock) {
    if (lock.heldElsewhere()) {
        tellRefusal(platform::ProgramLock::heldElsewhereMessage(lock.holder()));
        return false;
    }
    if (!lock.held())
        QTextStream(stderr) << "Kelvara cannot tell whether it is already running, as it could "
                               "not take its lock: "
                            << lock.problem() << '\n';
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // With no display, run on Qt's offscreen platform rather than fail.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    platform::sessionbus::refuseWhereNoneAnswers();
    // The stream player's web page shares its drawing contexts with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    KelvaraApplication qtApp(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KELVARA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("kelvara"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kelvara.svg")));
    if (!foldersAreText()) return kExitFolderNotText;

    // One program per desktop session: a second start hands its files to the first one
    // (or asks it to come forward) and ends.
    const QStringList documents = documentArguments(QCoreApplication::arguments());
    const bool ownName = scripting::claimProgramName();
    if (!ownName && scripting::programNameHeldElsewhere()) {
        if (scripting::handOverToRunningProgram(documents)) return 0;
        QTextStream(stderr) << "Kelvara is already running and did not answer.\n";
        return kExitAlreadyRunning;
    }
    // And one per user on this computer, with a bus or without: the lock lives as long as
    // this process.
    const platform::ProgramLock lock;
    if (!onlyRun(lock)) return kExitAlreadyRunning;

    // A fatal signal leaves a report of this run, offered at the next start.
    const platform::CrashRecorder crashes(platform::CrashRecorder::defaultFolder(),
                                          QCoreApplication::applicationVersion());
    Program program;
    program.serveScripting(ownName);
    program.open();
    program.openDocuments(documents);
    const int result = qtApp.exec();
    return program.finish(result);
}

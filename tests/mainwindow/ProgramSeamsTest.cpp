// What the running program installs: the program is built as main() builds it, its main
// window made and opened over a data folder and its preferences window opened by its menu
// item, and then every interface the tree reaches upward through has the program's own
// implementation installed, unless it is named below as one the platform serves itself. Every
// method that the program leaves to an interface's defaults class is named with the class
// that leaves it (an implementation on the defaults, a bridge it forwards to, or the defaults
// object installed as it is) and why: the defaults hold the real code (and then their body is
// more than a constant), or there is nothing to do on this system. A method implemented
// since, or newly left on the defaults, fails the test.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <typeinfo>

#include "app/ColourRefresh.h"
#include "app/ControllerDevices.h"
#include "app/LibrarySyncGroup.h"
#include "app/MidiSettingsWindow.h"
#include "app/VideoModes.h"
#include "app/menus/MenuMainWindow.h"
#include "app/scripting/ScriptingWindow.h"
#include "categories/CatBrowserHost.h"
#include "categories/CategoryWindowHost.h"
#include "controls/AnimationKit.h"
#include "controls/NoticeOwner.h"
#include "controls/PlaylistPaneHost.h"
#include "controls/ZuListServices.h"
#include "controls/lists/ListDialogsHost.h"
#include "core/CloseWindowCommand.h"
#include "core/ServerVolumeMounter.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "decks/DeckControllerSink.h"
#include "decks/DeckKeyWindow.h"
#include "decks/DeckLoadWindow.h"
#include "decks/DeckPanesWindow.h"
#include "decks/DeckTempoWindow.h"
#include "decks/DeckWindow.h"
#include "decks/PlaybackState.h"
#include "editor/EditorHost.h"
#include "events/editor/EventEditorOpener.h"
#include "events/editor/EventTargetChoosers.h"
#include "events/url/EventDownloads.h"
#include "import/DroppedFileImport.h"
#include "library/LibraryScanUi.h"
#include "library/MaintenanceServices.h"
#include "library/getSongFile_helpers.h"
#include "library/musiclibrary/NativeMusicLibrary.h"
#include "library/seams/CategoryEditorUi.h"
#include "library/seams/HotkeyTable.h"
#include "library/seams/LibraryChoiceUi.h"
#include "library/seams/LibraryHost.h"
#include "library/seams/LibraryProgressUi.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/seams/SchedulerCategoryUi.h"
#include "logging/ErrorReportHost.h"
#include "logging/logwindow/LogWindowHost.h"
#include "logging/missing/MissingFilesHost.h"
#include "logging/playlog/PlayLogHost.h"
#include "logging/server/ServerFileUploads.h"
#include "logging/server/ServerLoggingSource.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlist/PlaylistNeighbours.h"
#include "network/LibraryReloadTarget.h"
#include "network/WebCommandTarget.h"
#include "platform/Seam.h"
#include "platform/TimeSource.h"
#include "platform/audio/MicDeviceSource.h"
#include "platform/audio/OutputDeviceSource.h"
#include "platform/system/UsbDeviceMonitor.h"
#include "platform/system/WindowSystemClock.h"
#include "platform/video/VideoPresentation.h"
#include "playback/ASSPlayerHost.h"
#include "playback/AUPlayerHost.h"
#include "playback/AVEngineServices.h"
#include "playback/IPCPlayerVideoHost.h"
#include "playback/VideoWindowServices.h"
#include "preferences/AdvancedOptionsHost.h"
#include "preferences/KeepDrivesSwitch.h"
#include "preferences/OutputPagesPlacement.h"
#include "preferences/PreferencesSwitchesView.h"
#include "preferences/SchedulerWindowAccess.h"
#include "preferences/WaveViewerSwitch.h"
#include "preferences/admin/AdminModeHost.h"
#include "preferences/views/ListsLook.h"
#include "support/ProgramOpening.h"
#include "support/SourceFiles.h"
#include "tools/AppEvents.h"
#include "tools/HideButtonsDialog.h"
#include "tools/ImportProgress.h"
#include "tools/LibraryToolsHost.h"
#include "tools/MainWindowShell.h"
#include "tools/ShellCommands.h"
#include "tools/folderview/FolderViewHost.h"

namespace {

// How the running program serves an interface: not at all (the default answers), by its own
// implementation, or by an implementation that leaves some methods on the interface's
// do-nothing defaults (it derives from the defaults class).
enum class Served { Default, Own, PartlyOnDefaults };

// A class name without its namespaces.
QString plainName(const std::type_info& type) {
    int status = 0;
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 ? text : type.name());
    std::free(text);
    return name.section(QStringLiteral("::"), -1);
}

struct Serving {
    Served served = Served::Default;
    QString implementation;  // the installed object's class
    QString defaults;        // the interface's defaults class
};

template <class Interface>
Serving state() {
    using Defaults = typename SeamDefault<Interface>::type;
    Serving serving;
    serving.defaults = plainName(typeid(Defaults));
    if (!Seam<Interface>::isInstalled()) return serving;
    Interface& installed = Seam<Interface>::get();
    serving.implementation = plainName(typeid(installed));
    serving.served = dynamic_cast<Defaults*>(&installed) ? Served::PartlyOnDefaults : Served::Own;
    return serving;
}

// Every interface reached through Seam, by its class name without its namespace.
const std::map<QString, std::function<Serving()>>& seams() {
    static const std::map<QString, std::function<Serving()>> table = {
        {"AdminModeHost", &state<AdminModeHost>},
        {"AlertService", &state<encodedecode::AlertService>},
        {"AppEvents", &state<AppEvents>},
        {"AppService", &state<encodedecode::AppService>},
        {"ASSPlayerHost", &state<ASSPlayerHost>},
        {"AUPlayerHost", &state<AUPlayerHost>},
        {"AutomationSwitches", &state<AutomationSwitches>},
        {"AVEngineServices", &state<AVEngineServices>},
        {"CategoryEditorUi", &state<CategoryEditorUi>},
        {"CategoryWindowHost", &state<CategoryWindowHost>},
        {"CloseWindowCommand", &state<CloseWindowCommand>},
        {"ColourRefresh", &state<ColourRefresh>},
        {"ControllerDevices", &state<ControllerDevices>},
        {"DeckControllerSink", &state<DeckControllerSink>},
        {"DeckKeyWindow", &state<DeckKeyWindow>},
        {"DeckLoadWindow", &state<DeckLoadWindow>},
        {"DeckPanesWindow", &state<DeckPanesWindow>},
        {"DeckTempoWindow", &state<DeckTempoWindow>},
        {"DeckWindow", &state<DeckWindow>},
        {"DialogService", &state<encodedecode::DialogService>},
        {"DropImportOptions", &state<DropImportOptions>},
        {"EditorHost", &state<EditorHost>},
        {"ErrorReportService", &state<encodedecode::ErrorReportService>},
        {"EventDownloads", &state<events::EventDownloads>},
        {"EventEditorOpener", &state<eventeditor::EventEditorOpener>},
        {"EventTargetChoosers", &state<eventeditor::EventTargetChoosers>},
        {"SchedulerWindowAccess", &state<SchedulerWindowAccess>},
        {"HotkeyTable", &state<HotkeyTable>},
        {"KeepDrivesSwitch", &state<KeepDrivesSwitch>},
        {"AdvancedOptionsHost", &state<AdvancedOptionsHost>},
        {"ListsLook", &state<prefs::ListsLook>},
        {"WaveViewerSwitch", &state<WaveViewerSwitch>},
        {"ImportProgress", &state<ImportProgress>},
        {"InterfaceButtons", &state<hidebuttons::InterfaceButtons>},
        {"IPCPlayerVideoHost", &state<IPCPlayerVideoHost>},
        {"LibraryChoiceUi", &state<LibraryChoiceUi>},
        {"LibraryHost", &state<LibraryHost>},
        {"LibraryProgressUi", &state<LibraryProgressUi>},
        {"LibraryReloadTarget", &state<network::LibraryReloadTarget>},
        {"LibraryService", &state<encodedecode::LibraryService>},
        {"LibraryToolsHost", &state<LibraryToolsHost>},
        {"LibrarySyncGroup", &state<LibrarySyncGroup>},
        {"LibraryWindowUi", &state<LibraryWindowUi>},
        {"LogWindowHost", &state<logwindow::LogWindowHost>},
        {"MissingFilesHost", &state<missingfiles::MissingFilesHost>},
        {"ErrorReportHost", &state<errorreport::ErrorReportHost>},
        {"CatBrowserHost", &state<CatBrowserHost>},
        {"ListDialogsHost", &state<ListDialogsHost>},
        {"FolderViewHost", &state<FolderViewHost>},
        {"MainWindowService", &state<encodedecode::MainWindowService>},
        {"MainWindowShell", &state<MainWindowShell>},
        {"NoticeOwner", &state<NoticeOwner>},
        {"MaintenanceServices", &state<MaintenanceServices>},
        {"MenuMainWindow", &state<MenuMainWindow>},
        {"MidiSettingsWindow", &state<MidiSettingsWindow>},
        {"MissingFileActions", &state<getsongfile::MissingFileActions>},
        {"MoveCompletion", &state<AnimationKit::MoveCompletion>},
        {"NativeMusicLibraryLoader", &state<NativeMusicLibraryLoader>},
        {"NoteDialog", &state<ZuPreferences::NoteDialog>},
        {"MicDeviceSource", &state<MicDeviceSource>},
        {"OutputDeviceSource", &state<OutputDeviceSource>},
        {"OutputPagesSource", &state<OutputPagesSource>},
        {"PaneReportWindow", &state<PaneReportWindow>},
        {"PlaybackStateView", &state<PlaybackStateView>},
        {"PlayerHostService", &state<encodedecode::PlayerHostService>},
        {"PlaylistNeighbours", &state<PlaylistNeighbours>},
        {"PlaylistPaneHost", &state<PlaylistPaneHost>},
        {"PlayLogHost", &state<PlayLogHost>},
        {"PreferencesService", &state<encodedecode::PreferencesService>},
        {"PreferencesSwitchesView", &state<PreferencesSwitchesView>},
        {"ScanUi", &state<libraryscan::ScanUi>},
        {"ScriptingWindow", &state<ScriptingWindow>},
        {"SchedulerCategoryUi", &state<SchedulerCategoryUi>},
        {"ServerFileUploads", &state<ServerFileUploads>},
        {"ServerVolumeMounter", &state<ServerVolumeMounter>},
        {"ServerLoggingSource", &state<ServerLoggingSource>},
        {"ShellCommands", &state<ShellCommands>},
        {"TimeSource", &state<platform::TimeSource>},
        {"VideoModeWindow", &state<VideoModeWindow>},
        {"VideoPresentation", &state<platform::VideoPresentation>},
        {"UsbDeviceMonitor", &state<platform::UsbDeviceMonitor>},
        {"VideoWindowServices", &state<VideoWindowServices>},
        {"WebCommandTarget", &state<network::WebCommandTarget>},
        {"WindowSystemClock", &state<platform::WindowSystemClock>},
        {"ZuListHost", &state<ZuListHost>},
    };
    return table;
}

// The interfaces the running program does not install: the platform serves them itself.
const std::map<QString, const char*>& notInstalled() {
    static const std::map<QString, const char*> list = {
        {"NativeMusicLibraryLoader", "Linux has none: an exported library XML is read instead"},
        {"TimeSource", "the system's clocks (a soak installs its own)"},
        {"UsbDeviceMonitor", "the kernel's device events (tests install theirs)"},
        {"WindowSystemClock", "the X server's time (tests install theirs)"},
    };
    return list;
}

// Why a method is left to its interface's defaults class.
enum class Why {
    RealCode,  // the defaults' body is the real behaviour (the test reads that it is one)
    NoneHere,  // nothing to do on this system, or the seam over it answers
};
struct Left {
    Why why;
    const char* reason;
};

// By the class that leaves them: the methods left to the defaults, each with why.
const std::map<QString, std::map<QString, Left>>& onDefaults() {
    static const std::map<QString, std::map<QString, Left>> list = {
        {"WindowMaintenance",
         {{"nowSeconds",
           {Why::RealCode, "the monotonic clock the relocation prefix list is timed by"}}}},
        {"ProgramLibraryHost",
         {{"now", {Why::RealCode, "the local clock"}},
          {"postToMain", {Why::RealCode, "the application's event queue"}},
          {"reportLine", {Why::RealCode, "the report window, reached on the main thread"}},
          {"messageBox", {Why::RealCode, "the shared alert"}}}},
        {"LibraryMissingFileActions",
         {{"removeRecord", {Why::RealCode, "the library's own removal"}},
          {"refreshDatabase", {Why::RealCode, "the library's own scan"}}}},
        {"OutputDeviceSourceDefaults",
         {{"outputDevices", {Why::RealCode, "the audio engine's device list"}},
          {"defaultOutputDevice", {Why::RealCode, "the audio engine's default device"}}}},
        {"VideoPresentationDefaults",
         {{"setSystemUIMode", {Why::RealCode, "the desktop's full-screen state"}},
          {"systemUIMode", {Why::RealCode, "the mode last set"}},
          {"obscureCursor", {Why::RealCode, "the pointer hidden over the video"}}}},
        {"CategoryBridge",
         {{"rulesExcludeCategories",
           {Why::RealCode, "the stored setting, which the Rules page shows when shown"}},
          {"loggingExcludeCategories",
           {Why::RealCode, "the stored setting, which the Logging page shows when shown"}},
          {"rotationWindow",
           {Why::NoneHere, "the category windows' seam, installed over the bridge, answers"}}}},
    };
    return list;
}
// The interfaces the sources reach through Seam<...>, by class name without namespace.
QSet<QString> seamsInTheSources() {
    QSet<QString> names;
    static const QRegularExpression use(QStringLiteral(R"(\bSeam<([A-Za-z_:]+)>)"));
    for (const SourceFile& file : sourceFiles()) {
        if (file.path.endsWith(QLatin1String("platform/Seam.h"))) continue;
        for (const auto& match : use.globalMatch(file.text)) {
            const QString name = match.captured(1).section(QStringLiteral("::"), -1);
            // "Service" names the pattern in a comment.
            if (name != QLatin1String("Service")) names.insert(name);
        }
    }
    return names;
}

struct ClassText {
    QString bases;  // the base clause
    QString body;
};

// The definition of the class of that name in the sources; empty when none is found.
ClassText classText(const QString& name) {
    const QRegularExpression head(
        QStringLiteral(R"(\b(?:class|struct)\s+(?:\w+::)*%1\b(?:\s+final)?\s*(:[^;{]*)?\{)")
            .arg(QRegularExpression::escape(name)));
    for (const SourceFile& file : sourceFiles()) {
        const QString& text = file.text;
        const QRegularExpressionMatch found = head.match(text);
        if (!found.hasMatch()) continue;
        qsizetype at = found.capturedEnd();
        int depth = 1;
        const qsizetype start = at;
        while (at < text.size() && depth > 0) {
            if (text[at] == u'{') ++depth;
            if (text[at] == u'}') --depth;
            ++at;
        }
        return {found.captured(1), text.mid(start, at - start - 1)};
    }
    return {};
}

// The names of the methods a class body declares with `override`.
QSet<QString> overridesOf(const QString& className) {
    static const QRegularExpression method(
        QStringLiteral(R"(\b(\w+)\s*\((?:[^()]|\([^()]*\))*\)\s*(?:const\s*)?override\b)"));
    QSet<QString> names;
    for (const auto& match : method.globalMatch(classText(className).body))
        if (match.captured(1) != className) names.insert(match.captured(1));  // not ~Class()
    return names;
}

// The methods a class and its bases up to (not including) the defaults class override.
QSet<QString> overridesAlongTheWay(const QString& className, const QString& defaults) {
    QSet<QString> names = overridesOf(className);
    static const QRegularExpression base(
        QStringLiteral(R"((?:public|protected|private)\s+([\w:]+))"));
    for (const auto& match : base.globalMatch(classText(className).bases)) {
        const QString name = match.captured(1).section(QStringLiteral("::"), -1);
        if (name != defaults && !name.endsWith(QLatin1String("Defaults")) &&
            !classText(name).body.isEmpty())
            names += overridesAlongTheWay(name, defaults);
    }
    return names;
}

// The body of a method the class defines (in its own body, or outside it as Class::method);
// null when none is found.
std::optional<QString> bodyOf(const QString& className, const QString& method) {
    const auto braced = [](const QString& text, qsizetype open) {
        int depth = 1;
        qsizetype at = open + 1;
        while (at < text.size() && depth > 0) {
            if (text[at] == u'{') ++depth;
            if (text[at] == u'}') --depth;
            ++at;
        }
        return text.mid(open + 1, at - open - 2);
    };
    const QString parameters = QStringLiteral(R"(\s*\((?:[^()]|\([^()]*\))*\)\s*(?:const\s*)?)");
    const QString body = classText(className).body;
    const QRegularExpression inside(
        QStringLiteral("\\b%1%2override\\s*\\{").arg(method, parameters));
    if (const auto found = inside.match(body); found.hasMatch())
        return braced(body, found.capturedEnd() - 1);
    const QRegularExpression outside(
        QStringLiteral("\\b%1::%2%3\\{").arg(className, method, parameters));
    for (const SourceFile& file : sourceFiles())
        if (const auto found = outside.match(file.text); found.hasMatch())
            return braced(file.text, found.capturedEnd() - 1);
    return std::nullopt;
}

// A body that only answers a constant, or does nothing.
bool answersAConstant(QString body) {
    static const QRegularExpression comments(QStringLiteral(R"(//[^\n]*)"));
    static const QRegularExpression constant(QStringLiteral(
        R"(^(return\s*(\{\s*\}|false|true|nullptr|QString\(\)|-?\d+(\.\d+)?|"[^"]*")?\s*;)?$)"));
    return constant.match(body.remove(comments).trimmed()).hasMatch();
}

// The methods that `className` leaves to the defaults class, checked against the listing.
void expectListed(const QString& className, const QSet<QString>& left) {
    const auto listed = onDefaults().find(className);
    QSet<QString> given;
    if (listed != onDefaults().end())
        for (const auto& [method, why] : listed->second) given.insert(method);
    for (const QString& method : left - given)
        ADD_FAILURE() << className.toStdString() << " leaves " << method.toStdString()
                      << " on the defaults, with no reason given";
    for (const QString& method : given - left)
        ADD_FAILURE() << className.toStdString() << ": " << method.toStdString()
                      << " is implemented now; its reason no longer holds";
}

struct ClassBases {
    QString name;
    QStringList bases;
};

// Every class the sources define with a base clause, by its name without namespaces.
const std::vector<ClassBases>& classesWithBases() {
    static const std::vector<ClassBases> classes = [] {
        std::vector<ClassBases> out;
        static const QRegularExpression head(QStringLiteral(
            R"(\b(?:class|struct)\s+((?:\w+::)*\w+)(?:\s+final)?\s*:\s*([^;{]*)\{)"));
        static const QRegularExpression base(
            QStringLiteral(R"((?:public|protected|private)\s+([\w:]+))"));
        for (const SourceFile& file : sourceFiles()) {
            for (const auto& match : head.globalMatch(file.text)) {
                ClassBases c{match.captured(1).section(QStringLiteral("::"), -1), {}};
                for (const auto& b : base.globalMatch(match.captured(2)))
                    c.bases << b.captured(1).section(QStringLiteral("::"), -1);
                out.push_back(c);
            }
        }
        return out;
    }();
    return classes;
}

bool derivesFrom(const QString& className, const QString& base, int depth = 0) {
    if (depth > 10) return false;
    for (const ClassBases& c : classesWithBases()) {
        if (c.name != className) continue;
        for (const QString& b : c.bases)
            if (b == base || derivesFrom(b, base, depth + 1)) return true;
    }
    return false;
}

TEST(ProgramSeams, EveryInterfaceOfTheSourcesIsInTheTable) {
    const QSet<QString> used = seamsInTheSources();
    ASSERT_FALSE(used.isEmpty());
    for (const QString& name : used)
        EXPECT_TRUE(seams().count(name)) << name.toStdString() << " is missing from the table";
    for (const auto& [name, reason] : notInstalled())
        EXPECT_TRUE(seams().count(name)) << name.toStdString() << " is listed but not a seam";
}

// Every class built on an interface's defaults, whether the program installs it or forwards
// to it from what it installs: each method it leaves to them is listed with why, and a method
// said to be the real code has a body that does more than answer a constant.
TEST(ProgramSeams, EveryClassOnTheDefaultsSaysWhyForEachMethodItLeaves) {
    QSet<QString> bases;
    for (const ClassBases& c : classesWithBases())
        for (const QString& b : c.bases) bases.insert(b);
    QSet<QString> checked;
    for (const auto& [seam, serving] : seams()) {
        const QString defaults = serving().defaults;
        if (defaults == seam) continue;  // an interface with no defaults class
        for (const ClassBases& c : classesWithBases()) {
            if (c.name == defaults || bases.contains(c.name) || checked.contains(c.name) ||
                !derivesFrom(c.name, defaults))
                continue;
            checked.insert(c.name);
            expectListed(c.name, overridesOf(defaults) - overridesAlongTheWay(c.name, defaults));
        }
    }
    for (const auto& [className, methods] : onDefaults()) {
        for (const auto& [method, why] : methods) {
            if (why.why != Why::RealCode) continue;
            // The defaults class the method is left to: the listed class itself when it is one.
            QString defaults;
            for (const auto& [seam, serving] : seams()) {
                const QString d = serving().defaults;
                if (d != seam && (d == className || derivesFrom(className, d))) defaults = d;
            }
            ASSERT_FALSE(defaults.isEmpty()) << className.toStdString() << " is on no defaults";
            const std::optional<QString> body = bodyOf(defaults, method);
            ASSERT_TRUE(body.has_value())
                << defaults.toStdString() << "::" << method.toStdString() << " has no body";
            EXPECT_FALSE(answersAConstant(*body))
                << className.toStdString() << " leaves " << method.toStdString() << " to "
                << defaults.toStdString() << ", whose body does nothing: " << why.reason;
        }
    }
}

const char* named(Served served) {
    switch (served) {
        case Served::Default:
            return "not installed";
        case Served::Own:
            return "its own implementation";
        case Served::PartlyOnDefaults:
            return "partly on the defaults";
    }
    return "";
}

TEST(ProgramSeams, TheRunningProgramInstallsEveryInterface) {
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    Program program;
    program.open();
    program.showMainWindow();
    ASSERT_NE(program.mainWindow(), nullptr);
    // The preferences window is made when first asked for, here by its menu item; its pages
    // install their own.
    ASSERT_TRUE(programopening::chooseInTheMainWindow(program.mainWindow(), "FilePreferences"));
    for (const auto& [name, serving] : seams()) {
        const Serving now = serving();
        if (notInstalled().count(name)) {
            EXPECT_STREQ(named(now.served), named(Served::Default)) << name.toStdString();
            continue;
        }
        EXPECT_STRNE(named(now.served), named(Served::Default)) << name.toStdString();
        if (now.served != Served::PartlyOnDefaults) continue;
        // The defaults object installed as it is leaves every method to itself.
        const QSet<QString> left = now.implementation == now.defaults
                                       ? overridesOf(now.defaults)
                                       : overridesOf(now.defaults) -
                                             overridesAlongTheWay(now.implementation, now.defaults);
        expectListed(now.implementation, left);
    }
    program.finish(0);
}

}  // namespace

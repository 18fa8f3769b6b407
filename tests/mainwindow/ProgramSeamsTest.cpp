// What the running program installs: the program is built as main() builds it, its main
// window made and opened over a data folder, and then every interface the tree reaches
// upward through has the program's own implementation installed, unless it is named below as
// a default the program keeps on purpose, with the reason. An implementation that derives
// from its interface's defaults class is named with each method it leaves on the defaults,
// and why; a method implemented since, or newly left on the defaults, fails the test.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <map>
#include <typeinfo>

#include "app/ControllerDevices.h"
#include "app/LibrarySyncGroup.h"
#include "app/MidiSettingsWindow.h"
#include "app/VideoModes.h"
#include "app/menus/MenuMainWindow.h"
#include "app/scripting/ScriptingWindow.h"
#include "categories/CatBrowserHost.h"
#include "categories/CategoryWindowHost.h"
#include "controls/AnimationKit.h"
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
        {"ZuListHost", &state<ZuListHost>},
    };
    return table;
}

// What the running program leaves on the defaults on purpose, with the reason: an interface
// the platform serves itself (not installed), or the methods of the defaults class that are
// the real code. Anything else is served by the program's own implementation.
struct Kept {
    Served served;
    const char* reason;
    // Of an implementation on the defaults: each method left to them, with its reason.
    std::map<QString, const char*> methods;
};
const std::map<QString, Kept>& kept() {
    static const std::map<QString, Kept> list = {
        // Linux has none: the playlists of an exported library XML are read instead.
        {"NativeMusicLibraryLoader", {Served::Default, "no native music library", {}}},
        {"TimeSource", {Served::Default, "the system's clocks (a soak installs its own)", {}}},
        {"UsbDeviceMonitor",
         {Served::Default, "the kernel's device events (tests install theirs)", {}}},
        // The outputs' part is built on the defaults so that it can be tried alone; the
        // window's implementation overrides every method.
        {"AVEngineServices", {Served::PartlyOnDefaults, "the outputs' base class", {}}},
        // The defaults class holds the real code for these methods.
        {"MaintenanceServices",
         {Served::PartlyOnDefaults,
          "the relocation clock",
          {{"nowSeconds", "the monotonic clock the relocation prefix list is timed by"}}}},
        {"LibraryHost",
         {Served::PartlyOnDefaults,
          "the clock, the main thread, the report window and the alert",
          {{"now", "the local clock"},
           {"postToMain", "the application's event queue"},
           {"reportLine", "the report window, reached on the main thread"},
           {"messageBox", "the shared alert"}}}},
        {"MissingFileActions", {Served::PartlyOnDefaults, "the library's own actions", {}}},
        {"OutputDeviceSource", {Served::PartlyOnDefaults, "the audio engine's device list", {}}},
        {"VideoPresentation",
         {Served::PartlyOnDefaults, "the desktop's screensaver inhibit and pointer", {}}},
    };
    return list;
}

// The interfaces the sources reach through Seam<...>, by class name without namespace.
QSet<QString> seamsInTheSources() {
    QSet<QString> names;
    static const QRegularExpression use(QStringLiteral(R"(\bSeam<([A-Za-z_:]+)>)"));
    QDirIterator files(QStringLiteral(KELVARA_SOURCE_DIR), {"*.h", "*.cpp"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly) || file.fileName().endsWith("platform/Seam.h"))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto& match : use.globalMatch(text)) {
            const QString name = match.captured(1).section(QStringLiteral("::"), -1);
            // "Service" names the pattern in a comment.
            if (name != QLatin1String("Service")) names.insert(name);
        }
    }
    return names;
}

// The text of every source file, read once.
const QStringList& sourceTexts() {
    static const QStringList texts = [] {
        QStringList out;
        QDirIterator files(QStringLiteral(KELVARA_SOURCE_DIR), {"*.h", "*.cpp"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly)) out << QString::fromUtf8(file.readAll());
        }
        return out;
    }();
    return texts;
}

struct ClassText {
    QString bases;  // the base clause
    QString body;
};

// The definition of the class of that name in the sources; empty when none is found.
ClassText classText(const QString& name) {
    const QRegularExpression head(
        QStringLiteral(R"(\b(?:class|struct)\s+%1\b(?:\s+final)?\s*(:[^;{]*)?\{)")
            .arg(QRegularExpression::escape(name)));
    for (const QString& text : sourceTexts()) {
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
        names.insert(match.captured(1));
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

TEST(ProgramSeams, EveryInterfaceOfTheSourcesIsInTheTable) {
    const QSet<QString> used = seamsInTheSources();
    ASSERT_FALSE(used.isEmpty());
    for (const QString& name : used)
        EXPECT_TRUE(seams().count(name)) << name.toStdString() << " is missing from the table";
    for (const auto& [name, reason] : kept())
        EXPECT_TRUE(seams().count(name)) << name.toStdString() << " is kept but not a seam";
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
    // The preferences window is made when first asked for; its pages install their own.
    Seam<encodedecode::PreferencesService>::get().showMe(QString(), false);
    for (const auto& [name, serving] : seams()) {
        const Serving now = serving();
        const auto listed = kept().find(name);
        const Served expected = listed == kept().end() ? Served::Own : listed->second.served;
        EXPECT_STREQ(named(now.served), named(expected)) << name.toStdString();
        if (now.served != Served::PartlyOnDefaults) continue;
        // The methods left on the defaults are those the listing names, no more, no fewer.
        const QSet<QString> left =
            overridesOf(now.defaults) - overridesAlongTheWay(now.implementation, now.defaults);
        QSet<QString> given;
        if (listed != kept().end())
            for (const auto& [method, reason] : listed->second.methods) given.insert(method);
        for (const QString& method : left - given)
            ADD_FAILURE() << name.toStdString() << ": " << now.implementation.toStdString()
                          << " leaves " << method.toStdString()
                          << " on the defaults, with no reason given";
        for (const QString& method : given - left)
            ADD_FAILURE() << name.toStdString() << ": " << method.toStdString()
                          << " is implemented now; its kept reason no longer holds";
    }
    program.finish(0);
}

}  // namespace

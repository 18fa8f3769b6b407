// What the running program installs: the program is built as main() builds it, its main
// window made and opened over a data folder, and then every interface the tree reaches
// upward through has the program's own implementation installed, unless it is named below as
// a default the program keeps on purpose, with the reason.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <map>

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

template <class Interface>
Served state() {
    if (!Seam<Interface>::isInstalled()) return Served::Default;
    using Defaults = typename SeamDefault<Interface>::type;
    return dynamic_cast<Defaults*>(&Seam<Interface>::get()) ? Served::PartlyOnDefaults
                                                            : Served::Own;
}

// Every interface reached through Seam, by its class name without its namespace.
const std::map<QString, std::function<Served()>>& seams() {
    static const std::map<QString, std::function<Served()>> table = {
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

// What the running program leaves on the defaults on purpose, with the reason: the parts that
// would implement them are not built yet (the list shrinks as they are), or the defaults
// class holds the real code. Anything else is served by the program's own implementation.
struct Kept {
    Served served;
    const char* reason;
};
const std::map<QString, Kept>& kept() {
    static const std::map<QString, Kept> list = {
        // Not built yet.
        {"PlaylistNeighbours",
         {Served::PartlyOnDefaults,
          "the ambient video playlist (34), hiding the video (30), the editors before a "
          "removal (a save of a removed record is refused instead)"}},
        {"AVEngineServices",
         {Served::PartlyOnDefaults,
          "only through the outputs' base class: every method is the window's"}},
        {"ControllerDevices", {Served::PartlyOnDefaults, "HID controllers but the DAC-3 (34)"}},
        {"MaintenanceServices",
         {Served::PartlyOnDefaults,
          "the clock is the defaults' own, the cancel flag nothing reads"}},
        {"MenuMainWindow", {Served::PartlyOnDefaults, "Add Random (28)"}},
        {"PlaylistPaneHost", {Served::PartlyOnDefaults, "the sort menu pop-up (30)"}},
        {"ScanUi", {Served::PartlyOnDefaults, "the full scan question, which a scan confirms"}},
        {"VideoModeWindow", {Served::PartlyOnDefaults, "the ambient video playlist (34)"}},
        {"VideoWindowServices", {Served::PartlyOnDefaults, "ambient video (34)"}},
        // Linux has none: the playlists of an exported library XML are read instead.
        {"NativeMusicLibraryLoader", {Served::Default, "no native music library"}},
        // The defaults class is the real code, installed by the program as it stands.
        {"LibraryHost",
         {Served::PartlyOnDefaults,
          "the clock, the post to the main thread, the report line and the message box"}},
        {"MissingFileActions", {Served::PartlyOnDefaults, "the library's own actions"}},
        {"TimeSource", {Served::Default, "the system's clocks (a soak installs its own)"}},
        {"UsbDeviceMonitor",
         {Served::Default, "the kernel's device events (tests install theirs)"}},
        {"OutputDeviceSource", {Served::PartlyOnDefaults, "the audio engine's device list"}},
        {"VideoPresentation",
         {Served::PartlyOnDefaults, "the desktop's screensaver inhibit and pointer"}},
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
    for (const auto& [name, served] : seams()) {
        const auto listed = kept().find(name);
        const Served expected = listed == kept().end() ? Served::Own : listed->second.served;
        EXPECT_STREQ(named(served()), named(expected)) << name.toStdString();
    }
    program.finish(0);
}

}  // namespace

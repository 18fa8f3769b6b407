/*
 * Moves the running program to a data folder the user picks. selectUserFolder asks until
 * classifyDataFolder accepts a choice and hands it to adopt, which creates missing subfolders,
 * stores the path and reloads what depends on it. The play queue outlives the reload: its rows are
 * noted by unique ID and path beforehand and matched to records of the new library afterwards. An
 * exception on the way skips the remaining steps and ends in the catchAll of selectUserFolder.
 */
#include "core/encodedecode_datafolder.h"

#include <QDir>
#include <utility>
#include <vector>

#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_desktop.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_volumes.h"

namespace encodedecode {
namespace {

const QString kLibrary = QStringLiteral("Library");
const QString kDatabase = QStringLiteral("Kelvara Database");
const QString kLogs = QStringLiteral("Logs");
const QString kPlaylists = QStringLiteral("Playlists");

bool exists(const QDir& dir, const QString& name) { return QFileInfo::exists(dir.filePath(name)); }

// Whatever already lies at the path is left alone. A folder that cannot be made throws, which ends
// adopt before the setting is written.
void makeMissing(const QString& path) {
    if (QFileInfo::exists(path)) return;
    // Created rwxr-xr-x: a folder of the program is never writable by everyone.
    if (!makeFolder(path)) throw IOException(QStringLiteral("Could not create ") + path);
}

// The queue's rows as they were before the reload: unique ID and path per row.
using Memo = std::vector<std::pair<QString, QString>>;

Memo memoQueue() {
    MainWindowService& form1 = Seam<MainWindowService>::get();
    LibraryService& library = Seam<LibraryService>::get();
    Memo memo;
    const int rows = form1.queueRowCount();
    for (int row = 1; row <= rows; ++row) {
        const std::int64_t record = form1.queueRowRecord(row);
        // A row without a record still gets an entry, because reResolveQueue looks for row n at
        // memo[n - 1]; leaving it out would shift the rows after it.
        if (record > 0)
            memo.emplace_back(library.UniqueID(record, 0), library.filepath(record, 0));
        else
            memo.emplace_back(QString(), QString());
    }
    return memo;
}

void reResolveQueue(const Memo& memo) {
    MainWindowService& form1 = Seam<MainWindowService>::get();
    LibraryService& library = Seam<LibraryService>::get();
    const int rows = form1.queueRowCount();
    for (int row = 1; row <= rows; ++row) {
        if (static_cast<std::size_t>(row) > memo.size()) break;
        const std::int64_t record = form1.queueRowRecord(row);
        if (record <= 0) continue;
        const auto& [uniqueID, path] = memo[static_cast<std::size_t>(row - 1)];
        // After the reload the same number may stand for another item. It is kept only if its
        // unique ID is the noted one; otherwise the item is looked up by path and unique ID, and a
        // row without a match gets record 0.
        if (library.UniqueID(record, 0) == uniqueID) continue;
        const std::int64_t found =
            library.resolvePlaylistRecord(QString(), path, uniqueID, false, false, false);
        form1.setQueueRowRecord(row, found > 0 ? found : 0);
    }
    form1.queueRemoveSelectedRows(true, true);
}

void adopt(const DataFolderChoice& choice) {
    const QDir data(choice.folder);
    setLibpath(data.absolutePath());
    // A flat folder has its database at the top. A "Library" made there would hold none, and
    // classifyDataFolder would reject the folder the next time it is chosen.
    if (choice.layout == DataFolderLayout::Nested) makeMissing(data.filePath(kLibrary));
    setLogsFolder(data.filePath(kLogs));
    makeMissing(data.filePath(kLogs));
    makeMissing(data.filePath(kPlaylists));
    const QString stored = ClassicPath(QFileInfo(data.absolutePath()));
    resWrite(stored, SettingsIds::UserDataFolder, QFileInfo(), true);
    // A folder on a server share: its server is kept now, so that a start that finds the
    // share missing can mount it again.
    isVolumeMounted(stored);
    PreferencesService& zaRorur = Seam<PreferencesService>::get();
    zaRorur.setUserDataFolderPath(dataFolderLabel(data.absolutePath()));

    // Taken before dbLoad, while the record numbers still lead to the old library's IDs and paths.
    const Memo memo = memoQueue();
    DialogService& dialogs = Seam<DialogService>::get();
    MainWindowService& form1 = Seam<MainWindowService>::get();
    LibraryService& library = Seam<LibraryService>::get();
    dialogs.showme(false);
    {
        // The wait window never stays up after a failed reload.
        struct HideWait {
            DialogService& dialogs;
            bool done = false;
            ~HideWait() {
                if (!done) dialogs.hideme();
            }
        } hideOnFailure{dialogs};
        library.dbLoad();
        form1.resetLogFiles();
        form1.createLogFile();
        form1.displaysongs(false);
        // Reached only if no reload step threw; the plain call below then closes the window, and
        // the destructor does not do it a second time.
        hideOnFailure.done = true;
    }
    dialogs.hideme();
    reResolveQueue(memo);
    zaRorur.eventsLoad(QString(), false);
    library.updateCatLists();
    form1.showKelvaraPlaylists(true);
    zaRorur.SendMessageToGroup(1, QString());
}

}  // namespace

DataFolderChoice classifyDataFolder(const QString& chosen) {
    const QDir folder(chosen);
    // Hidden and system entries count too, so a folder holding just a dot file is not empty and
    // must pass the tests below.
    if (folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return {DataFolderLayout::Nested, folder.absolutePath()};
    // Once "Library" exists it alone decides: a database lying beside it does not make the folder
    // flat.
    if (exists(folder, kLibrary)) {
        if (QFileInfo(QDir(folder.filePath(kLibrary)).filePath(kDatabase)).isFile())
            return {DataFolderLayout::Nested, folder.absolutePath()};
        return {};
    }
    if (!QFileInfo(folder.filePath(kDatabase)).isFile()) return {};
    if (folder.dirName() == kLibrary && !folder.isRoot()) {
        // The chosen folder may be the inner one: "/music/Library" with "/music/Playlists" and
        // "/music/Logs" beside it gives "/music". If either is absent, the chosen folder itself is
        // taken as flat.
        QDir parent(folder);
        if (parent.cdUp() && exists(parent, kPlaylists) && exists(parent, kLogs))
            return {DataFolderLayout::Nested, parent.absolutePath()};
    }
    return {DataFolderLayout::Flat, folder.absolutePath()};
}

// "/Volumes/Radio & News" becomes "Radio && News/". Qt shows a doubled "&" as one, where a single
// one would mark a shortcut key.
QString dataFolderLabel(const QString& posixPath) {
    QString text = posixPath;
    const auto at = text.indexOf(QLatin1String("/Volumes/"));
    if (at >= 0) text.remove(at, 9);
    text.replace(QLatin1Char(' '), QChar(0x00A0));
    text.replace(QLatin1String("&"), QLatin1String("&&"));
    return text + QLatin1Char('/');
}

void selectUserFolder(QWidget* parent) {
    catchAll("encodedecode.selectUserFolder", [parent] {
        if (!Seam<PreferencesService>::get().isAdminModeElseShowLogin()) return;
        for (;;) {
            const QString chosen = Seam<DialogService>::get().selectFolder(
                parent, TR::TRSelect(), TR::TRSelectAKelvaraDataFolder_(),
                TR::TRSelectAKelvaraDataFolder_(), QStringLiteral("special/any"));
            if (chosen.isEmpty()) return;
            const DataFolderChoice choice = classifyDataFolder(chosen);
            if (choice.layout != DataFolderLayout::Rejected) {
                adopt(choice);
                return;
            }
            const QString message =
                TR::TRThatFolderDoesNotContainTheCorrectFilesToBeAKelvaraDataFolder_();
            if (parent)
                Seam<DialogService>::get().OKDialogSheet(parent, message);
            else
                Seam<AlertService>::get().dialog(message);
        }
    });
}

void Reveal(const QFileInfo& file) {
    catchAll("encodedecode.Reveal", [&file] {
        if (isNone(file)) throw NilObjectException();
        showInFileManager(file.absoluteFilePath());
    });
}

}  // namespace encodedecode

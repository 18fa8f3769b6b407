/*
 * Maps a kind of list to its folders below the data folder, reads and filters their entries into
 * sorted rows, and works out titles, delete questions and save paths. displayFiles picks the
 * folders first and reads them only when no error was set, so a listing carries either an error or
 * rows, never both. Kinds are plain strings compared without regard to letter case. Nothing is
 * cached: each call looks at the disk again. Names pass through PlaylistNames on the way to the
 * user, while rows keep the real path for opening and deleting.
 */
#include "controls/lists/SavedListFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/TR.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "library/playlistfile/PlaylistNames.h"

namespace savedlists {

namespace {

const QStringList kMediaExtensions = {
    QStringLiteral("mp2"),  QStringLiteral("mp3"),  QStringLiteral("mp4"), QStringLiteral("m4a"),
    QStringLiteral("m4p"),  QStringLiteral("wav"),  QStringLiteral("aif"), QStringLiteral("aiff"),
    QStringLiteral("aifc"), QStringLiteral("flac"), QStringLiteral("mov")};

const QString kEvn = QStringLiteral(".evn");

bool is(const QString& kind, const char* name) {
    return kind.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A period followed by a media extension anywhere in the name ("Notes.mp3 backup" too).
bool namesMedia(const QString& name) {
    for (const QString& extension : kMediaExtensions)
        if (name.contains(u'.' + extension, Qt::CaseInsensitive)) return true;
    return false;
}

// Gives the path only when it is an existing folder, so callers test for empty instead of checking
// the disk again. An empty parent is refused first, because QDir("") means the current directory.
QString child(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return {};
    const QString path = QDir(folder).filePath(name);
    return QFileInfo(path).isDir() ? path : QString();
}

bool isFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

void addEntries(const QString& folder, const QString& kind, bool eventsTypeFilter,
                std::vector<Row>& rows) {
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (namesMedia(name)) continue;
        // The logs folder may hold other files; only names such as "Log Monday" count as play
        // logs.
        if (is(kind, "logs") && !name.startsWith(QLatin1String("Log "), Qt::CaseInsensitive))
            continue;
        if (name == QStringLiteral("Icon\r") || name.startsWith(u'.')) continue;
        // Set only when the data folder itself is read for events lists. Either mark is enough to
        // be listed: the "eVNT" type or the ".evn" ending. An entry with neither is skipped, since
        // that folder holds other things too.
        if (eventsTypeFilter && encodedecode::MacType(entry) != QLatin1String("eVNT") &&
            !name.endsWith(kEvn, Qt::CaseInsensitive))
            continue;
        // A "/" of a list's name is stored as ":" in its file name (saveTarget); lists show
        // the name.
        rows.push_back(
            {PlaylistNames::listedNameFor(name),
             entry.birthTime().isValid() ? entry.birthTime().date() : entry.lastModified().date(),
             entry.absoluteFilePath()});
    }
}

}  // namespace

QString title(const QString& kind, Dialog dialog) {
    const bool save = dialog == Dialog::Save;
    if (is(kind, "playlists"))
        return save ? TR::TRSavePlaylist() : TR::TRAddEvent_col_SelectPlaylist();
    if (is(kind, "schedules"))
        return save ? TR::TRSavePlaylistSchedule() : TR::TRSelectAPlaylistSchedule();
    if (is(kind, "events"))
        return save ? TR::TRSaveEventList()
                    : TR::TRAddEvent() + QStringLiteral(": ") + TR::TRSwitchEventsList();
    if (is(kind, "logs") && !save) return TR::TRSelectALogFile();
    return {};
}

QString heading(const QString& kind) {
    if (is(kind, "playlists")) return TR::TRSelectAPlaylist_col();
    if (is(kind, "schedules")) return TR::TRSelectAPlaylistSchedule() + u':';
    if (is(kind, "events")) return TR::TRSelectAnEventsListFile() + u':';
    if (is(kind, "logs")) return TR::TRSelectALogFile() + u':';
    return {};
}

// An unknown kind, or logs asked for by the save dialog, gives an error but leaves dataFolderValid
// true.
Listing displayFiles(const QString& kind, Dialog dialog) {
    Listing listing;
    const QString data = encodedecode::libpath();
    if (!isFolder(data)) {
        listing.error =
            QStringLiteral("There was an error displaying files. (The library path is not valid.)");
        listing.dataFolderValid = false;
        return listing;
    }
    QStringList folders;
    bool eventsTypeFilter = false;
    if (is(kind, "playlists") || is(kind, "schedules")) {
        folders << child(data, QStringLiteral("Playlists"));
        if (folders[0].isEmpty())
            listing.error = QStringLiteral("There was an error finding the Playlists folder.");
    } else if (is(kind, "events")) {
        // child gives an empty path when the folder is absent, and that alone switches the type
        // filter on. Inside a real Events folder entries need no mark.
        const QString events = child(data, QStringLiteral("Events"));
        // Without an Events folder the data folder's own events lists stand in.
        eventsTypeFilter = events.isEmpty();
        folders << (events.isEmpty() ? data : events);
    } else if (is(kind, "logs") && dialog == Dialog::Chooser) {
        // The logs folder from encodedecode comes first; "Logs" in the data folder is tried only
        // when that one is not a folder.
        QString logs = encodedecode::logsFolder();
        if (!isFolder(logs)) logs = child(data, QStringLiteral("Logs"));
        if (logs.isEmpty()) {
            listing.error = QStringLiteral("There was an error finding the Logs folder.");
        } else {
            folders << logs;
            // A missing archive is no error. When it exists, its rows are merged with the others
            // and sorted together.
            if (const QString archive = child(logs, QStringLiteral("Archived Logs"));
                !archive.isEmpty())
                folders << archive;
        }
    } else {
        listing.error = QStringLiteral("Could not display files. (Wrong folder type requested)");
    }
    // Must stay ahead of the loop: a missing Playlists folder leaves an empty string in folders,
    // and QDir would read the current directory for it.
    if (!listing.found()) return listing;
    for (const QString& folder : folders) addEntries(folder, kind, eventsTypeFilter, listing.rows);
    if (is(kind, "logs")) {
        // The key is a date without a time, so logs of one day compare as equal. The stable sort
        // keeps them in the order they were read, with the logs folder ahead of its archive.
        std::stable_sort(listing.rows.begin(), listing.rows.end(),
                         [](const Row& a, const Row& b) { return a.created > b.created; });
    } else {
        std::stable_sort(listing.rows.begin(), listing.rows.end(), [](const Row& a, const Row& b) {
            return a.shown.compare(b.shown, Qt::CaseInsensitive) < 0;
        });
    }
    return listing;
}

QString deleteQuestion(const QStringList& paths) {
    const QString text = TR::TRAreYouSureYouWantToDelete_X_();
    if (paths.size() == 1) {
        // The name as the lists show it.
        QString message = text;
        return message.replace(message.indexOf(QStringLiteral("%@")), 2,
                               PlaylistNames::displayNameFor(QFileInfo(paths[0]).fileName()));
    }
    QString message = text;
    // For several entries the quotation marks go together with the placeholder, so that three
    // paths give delete 3 files and not a quoted count. A text without these marks has just its
    // "%@" replaced below.
    const QString quoted = QStringLiteral("“%@”");
    const qsizetype at = message.indexOf(quoted);
    const QString count = QString::number(paths.size()) + u' ' + TR::TRfiles_lowercase();
    if (at >= 0) return message.replace(at, quoted.size(), count);
    return message.replace(message.indexOf(QStringLiteral("%@")), 2, count);
}

QStringList deleteEntries(const QStringList& paths) {
    QStringList kept;
    const auto stayed = [&kept](const QFileInfo& entry, const QString& why) {
        // Both values go into one arg call, so a "%2" inside a list's name is not taken for the
        // place of the reason.
        kept << QStringLiteral("\u201C%1\u201D could not be deleted: %2.")
                    .arg(PlaylistNames::displayNameFor(entry.fileName()), why);
    };
    for (const QString& path : paths) {
        const QFileInfo entry(path);
        // A link to a folder is not treated as a folder: the branch below removes the link and
        // leaves its target alone. An entry that has already gone matches neither branch and is
        // not reported.
        if (entry.isDir() && !entry.isSymLink()) {
            // Only an empty folder goes: what is inside it may be no list at all.
            if (!QDir().rmdir(path))
                stayed(entry, QDir(path).isEmpty() ? QStringLiteral("the folder cannot be changed")
                                                   : QStringLiteral("the folder is not empty"));
        } else if (entry.exists() || entry.isSymLink()) {
            // exists() follows links and is false for one whose target is gone, hence the separate
            // isSymLink test that lets such a link be removed.
            QFile file(path);
            if (!file.remove()) stayed(entry, file.errorString());
        }
    }
    return kept;
}

// Only builds the path; it neither creates the folder nor checks that it exists. For "events" the
// name "News 3/4" becomes "News 3:4" in the Events folder.
QString saveTarget(const QString& kind, const QString& name) {
    const QString data = encodedecode::libpath();
    if (data.isEmpty() || name.isEmpty()) return {};
    QString fileName = name;
    // Must come before filePath, which would otherwise take the "/" as a step into a subfolder.
    fileName.replace(u'/', u':');
    const QString folder = QDir(data).filePath(is(kind, "events") ? QStringLiteral("Events")
                                                                  : QStringLiteral("Playlists"));
    return QDir(folder).filePath(fileName);
}

}  // namespace savedlists

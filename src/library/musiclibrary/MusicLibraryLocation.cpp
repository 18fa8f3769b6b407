/*
 * Finds the music library's files by probing a fixed set of folders, and keeps the operator's
 * choice of media folder. The folder preference feeds both searches: xmlCandidates looks in and
 * around it before the usual folders, and iTunesImportFolder prefers it to the default media
 * folder. It is resolved from the settings once, then served from a cache under a mutex, since
 * workers search for the XML as well. Folder and file tests go to the disk on each call, so a new
 * export is found without a reset.
 */
#include "library/musiclibrary/MusicLibraryLocation.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <mutex>

#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_fileid.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_text.h"
#include "core/encodedecode_volumes.h"

namespace iTunesLibrary {

namespace {

constexpr const char* kXmlNames[] = {"iTunes Library.xml", "iTunes Media Library.xml",
                                     "iTunes Music Library.xml"};

QString musicFolder() { return QStandardPaths::writableLocation(QStandardPaths::MusicLocation); }

QString documentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Qt returns an empty path for a standard location it cannot determine; that counts as no folder.
bool isFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

// Adds the names without testing that the files exist; getiTunesXMLFolderItem does that.
void addNamesIn(QStringList& out, const QString& folder) {
    for (const char* name : kXmlNames) out << QDir(folder).filePath(QLatin1String(name));
}

// The folder preference is read once per run by whichever thread asks first.
struct PreferenceCache {
    std::mutex lock;
    // Kept apart from `folder` because an empty folder is a valid answer: "none chosen" is
    // remembered too and not looked up again.
    bool done = false;
    QFileInfo folder;
};

PreferenceCache& preferenceCache() {
    static PreferenceCache cache;
    return cache;
}

// Tries the stored path first and the file ID second, so a folder that was moved or renamed on its
// volume can still be found. An empty path means no choice, whatever the ID setting holds.
QFileInfo resolvePreference() {
    const QString stored = encodedecode::resRead(SettingsIds::ITunesMediaFolderPath);
    if (stored.isEmpty()) return {};
    const QString path = encodedecode::ZuGuessUTF8orMacRoman(stored.toUtf8());
    const QFileInfo item = encodedecode::ZuGetFolderItem(path);
    // Existence is enough here, so the item may be a file; xmlCandidates therefore tests isDir
    // itself.
    if (!encodedecode::isNone(item) && item.exists()) return item;
    const QFileInfo volume = encodedecode::isVolumeMounted(path);
    if (encodedecode::isNone(volume)) return {};
    const std::uint64_t id =
        encodedecode::resRead(SettingsIds::ITunesMediaFolderFileID).trimmed().toULongLong();
    // toULongLong gives 0 for empty or unreadable text, so 0 means that no ID is stored.
    if (id == 0) return {};
    const QFileInfo found = encodedecode::ZuResolveFileID(volume, id);
    // The ID may lead to something that is not a folder, which is refused.
    return found.isDir() ? found : QFileInfo();
}

}  // namespace

QFileInfo fileOfLocation(const QString& location) {
    const QUrl url(location);
    if (!url.isValid() || url.scheme().compare(u"file", Qt::CaseInsensitive) != 0) return {};
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(u"localhost", Qt::CaseInsensitive) != 0) return {};
    const QString path = url.path(QUrl::FullyDecoded);
    if (!path.startsWith(u'/')) return {};
    return QFileInfo(path);
}

QStringList xmlCandidates() {
    QStringList out;
    // A file named outright is the only candidate.
    const QString given = qEnvironmentVariable("KELVARA_MUSIC_LIBRARY_XML");
    if (!given.isEmpty()) return {given};
    const QFileInfo preference = iTunesFolderPreference();
    if (!encodedecode::isNone(preference) && preference.isDir()) {
        const QString p = preference.absoluteFilePath();
        // For a preference of "/m/Lib/Media" the parent is "/m/Lib", which covers an operator who
        // chose the media folder inside the library folder that holds the XML.
        const QString parent = preference.absolutePath();
        addNamesIn(out, p);
        if (isFolder(p + "/iTunes")) addNamesIn(out, p + "/iTunes");
        if (isFolder(parent)) addNamesIn(out, parent);
        if (isFolder(parent + "/iTunes")) addNamesIn(out, parent + "/iTunes");
    }
    const QString music = musicFolder();
    if (isFolder(music)) {
        // The name a current music application exports under, beside the older ones.
        out << QDir(music).filePath(QStringLiteral("Music Library.xml"));
        if (isFolder(music + "/iTunes")) addNamesIn(out, music + "/iTunes");
    }
    const QString documents = documentsFolder();
    if (isFolder(documents + "/iTunes")) addNamesIn(out, documents + "/iTunes");
    return out;
}

QFileInfo getiTunesXMLFolderItem() {
    QFileInfo best;
    for (const QString& path : xmlCandidates()) {
        const QFileInfo candidate(path);
        if (!candidate.isFile()) continue;
        // The same file can be listed twice, for instance when the preference is the Music
        // folder's own "iTunes" folder. Only a strictly newer date replaces the best so far, so
        // repeats change nothing.
        if (encodedecode::isNone(best) || candidate.lastModified() > best.lastModified())
            best = candidate;
    }
    return best;
}

// On the system the program declares, the library XML plays no part here: the media folder
// is the Music folder's "Music/Media" (or "Music/Media.localized"), else its iTunes media.
QFileInfo getiTunesDefaultImportFolder() {
    return catchAll("iTunesLibrary.getiTunesDefaultImportFolder", []() -> QFileInfo {
        const QString music = musicFolder();
        if (!isFolder(music)) return {};
        // A "Music" subfolder with neither media folder inside does not end the search: it goes on
        // to the "iTunes" folders.
        if (isFolder(music + "/Music")) {
            for (const char* sub : {"/Music/Media", "/Music/Media.localized"})
                if (isFolder(music + QLatin1String(sub)))
                    return QFileInfo(music + QLatin1String(sub));
        }
        if (isFolder(music + "/iTunes")) {
            for (const char* sub : {"/iTunes/iTunes Media", "/iTunes/iTunes Music"})
                if (isFolder(music + QLatin1String(sub)))
                    return QFileInfo(music + QLatin1String(sub));
            return QFileInfo(music + "/iTunes");
        }
        return QFileInfo(music);
    });
}

// Returns a copy made while the lock is held, so the caller can use it freely while another thread
// changes the preference.
QFileInfo iTunesFolderPreference() {
    PreferenceCache& cache = preferenceCache();
    std::lock_guard<std::mutex> hold(cache.lock);
    if (!cache.done) {
        // Set before the lookup, so a lookup that throws is not repeated and leaves the preference
        // at none. The lock is held throughout; resolvePreference must not call back into this
        // function, as the mutex is not recursive.
        cache.done = true;
        cache.folder = resolvePreference();
    }
    return cache.folder;
}

void setiTunesFolderPreference(const QFileInfo& folder) {
    {
        // The inner block releases the lock before the settings are written, so readers do not
        // wait for the writes and already get the new folder.
        PreferenceCache& cache = preferenceCache();
        std::lock_guard<std::mutex> hold(cache.lock);
        cache.done = true;
        cache.folder = folder;
    }
    const bool none = encodedecode::isNone(folder);
    encodedecode::resWrite(none ? QString() : encodedecode::ClassicPath(folder),
                           SettingsIds::ITunesMediaFolderPath, QFileInfo(), true);
    // The ID is stored beside the path as the fallback that resolvePreference uses once the path
    // no longer exists.
    encodedecode::resWrite(none ? QString() : QString::number(encodedecode::ZuGetFileID(folder)),
                           SettingsIds::ITunesMediaFolderFileID, QFileInfo(), true);
}

void resetFolderPreferenceCache() {
    PreferenceCache& cache = preferenceCache();
    std::lock_guard<std::mutex> hold(cache.lock);
    cache.done = false;
    cache.folder = QFileInfo();
}

QFileInfo iTunesImportFolder(const std::function<void()>& askForFolder) {
    return catchAll("iTunesLibrary.iTunesImportFolder", [&]() -> QFileInfo {
        const QFileInfo preference = iTunesFolderPreference();
        // The default folder is looked up only when no preference is set; a preference that has
        // vanished leads to the chooser, not to the default.
        const QFileInfo candidate =
            encodedecode::isNone(preference) ? getiTunesDefaultImportFolder() : preference;
        // Asked anew: the kept preference may have gone since it was read.
        if (!encodedecode::isNone(candidate) && QFileInfo::exists(candidate.absoluteFilePath()))
            return candidate;
        // The chooser stores what the operator picks; a cancel leaves the preference as it was.
        if (askForFolder) askForFolder();
        // This is not tested again: after a cancel it can still be the preference whose folder is
        // gone.
        return iTunesFolderPreference();
    });
}

}  // namespace iTunesLibrary

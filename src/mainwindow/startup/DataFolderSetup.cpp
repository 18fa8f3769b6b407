/*
 * Settles where the program keeps its data and makes the folders it needs there. The steps build
 * on each other through dataFolder_: storedLocation tries the stored choice, musicFolder prepares
 * the fallback, defaultLocation fills the gap, and writeTest and createDataFolder bring the folder
 * into being before its subfolders are made. created_ tells eventsFolder that the folder is new. A
 * step that cannot go on calls quit, which only sets ends_ and the quit flag; the steps here do
 * not test ends_ themselves, so the one running them has to look at it between steps.
 */
#include "mainwindow/startup/DataFolderSetup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include "core/RuntimeException.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "core/encodedecode_volumes.h"
#include "mainwindow/startup/StartupPrompts.h"

namespace {

const QString kNewFolderPrompt = QStringLiteral("Create a new Kelvara Data folder.");
const QString kNewFolderTitle = QStringLiteral("New Kelvara Data Folder");
const QString kQuit = QStringLiteral("Quit");

QString child(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }

bool isFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

QString parentOf(const QString& path) {
    // An empty path stays empty, which createWithDialogs uses to choose a notice that names no
    // folder.
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

// Makes the folder (and missing parents) rwxr-xr-x; true when it is a folder afterwards.
bool makeFolder(const QString& path) { return encodedecode::makeFolder(path) && isFolder(path); }

void makeOrFail(const QString& path) {
    // For folders whose absence has no dialog of its own: the exception leaves the step at once,
    // and the lines after it do not run. Where a failure can be lived with or explained,
    // makeFolder is called directly.
    if (!makeFolder(path)) throw IOException(QStringLiteral("cannot create ") + path);
}

// The stored folder shows: its volume is mounted and the folder can be reached on it.
bool storedFolderShows(const QString& stored) {
    // The volume is tested first, so the folder is only looked up on a volume that is there.
    if (encodedecode::isNone(encodedecode::isVolumeMounted(stored))) return false;
    const QFileInfo item = encodedecode::ZuGetFolderItem(stored);
    return !encodedecode::isNone(item) && item.exists();
}

QString driveFullMessage(const QString& folder) {
    return TR::TRKelvaraMustQuitBecauseEitherYourDriveIsFullOr() +
           QStringLiteral("\n\nFolder path: ") + QDir::toNativeSeparators(folder);
}

}  // namespace

UserFolders UserFolders::fromDesktop() {
    UserFolders folders;
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A desktop without its own folder of a kind answers with the home folder: that is none.
    if (!music.isEmpty() && QDir(music) != QDir::home()) folders.music = music;
    // Documents must already exist because nothing here makes it, while a Music folder that is
    // only named is kept for musicFolder to make.
    if (isFolder(documents) && QDir(documents) != QDir::home()) folders.documents = documents;
    return folders;
}

DataFolderSetup::DataFolderSetup(StartupPrompts& prompts, UserFolders folders)
    : prompts_(prompts),
      folders_(std::move(folders)),
      writable_([](const QString& folder) { return QFileInfo(folder).isWritable(); }) {}

void DataFolderSetup::setWritableTestForTesting(std::function<bool(const QString&)> writable) {
    writable_ = std::move(writable);
}

// False for an empty dataFolder_ too, so a location not yet chosen and one not yet made look the
// same to the callers.
bool DataFolderSetup::exists() const { return QFileInfo::exists(dataFolder_); }

void DataFolderSetup::quit() {
    // Only marks the end. The calling step must still return by itself.
    ends_ = true;
    encodedecode::setQuitnow(true);
}

void DataFolderSetup::storedLocation() {
    // dataFolder_ is set only when the stored folder is really found; in the other cases it stays
    // as it was, and defaultLocation takes over. A stored text that begins with a slash is looked
    // up directly, without asking for a mount.
    const QString stored = encodedecode::resRead(SettingsIds::UserDataFolder);
    if (stored.isEmpty()) return;
    // A folder on a volume that is not mounted: the mount is asked for and waited for.
    if (!stored.startsWith(u'/') && encodedecode::isNone(encodedecode::isVolumeMounted(stored)) &&
        !mountStoredVolume(stored))
        return;
    // Looked up anew even after a successful wait, since a path beginning with a slash comes here
    // without any test.
    const QFileInfo item = encodedecode::ZuGetFolderItem(stored);
    if (!encodedecode::isNone(item) && item.exists()) dataFolder_ = item.absoluteFilePath();
}

bool DataFolderSetup::mountStoredVolume(const QString& stored) {
    prompts_.showTask(QStringLiteral("Mounting Volume..."));
    QString explanation;
    // A mount that was taken but whose volume does not come up in time shows nothing: the
    // default location serves this run, and the stored one is tried again at the next start.
    if (encodedecode::MountServer(stored, explanation)) return waitForVolume(stored);
    tellTheDefaultServes(explanation);
    return false;
}

bool DataFolderSetup::waitForVolume(const QString& stored) const {
    QElapsedTimer waited;
    waited.start();
    // Blocks the calling thread for up to kMountWaitMs, looking about every 20 ms.
    while (waited.elapsed() <= kMountWaitMs) {
        if (storedFolderShows(stored)) return true;
        QThread::msleep(20);  // the mount service's thread does the work meanwhile
    }
    // One last look, for a volume that came up during the final sleep.
    return storedFolderShows(stored);
}

// The alert of a stored location whose volume could not be mounted: what happened, and that
// the default location serves this run. "Always Use Default" drops the stored location; OK
// keeps it, so that the next start tries the volume again.
void DataFolderSetup::tellTheDefaultServes(const QString& explanation) {
    // The added line end guarantees that the search for the first one below succeeds, even when
    // the explanation is empty; the message is then just the sentence about the default location.
    QString text = explanation + u'\r';
    const qsizetype quote = text.indexOf(QStringLiteral("\u201D "));
    if (quote >= 0) {
        // Replaces the closing quote and its blank, so “Studio” did not answer. becomes “Studio”
        // which you’ve selected for Kelvara’s data folder, did not answer. Without a quoted name
        // the text stays as it is.
        text.replace(quote, 2,
                     QStringLiteral("\u201D which you\u2019ve selected for Kelvara\u2019s "
                                    "data folder, "));
    }
    const qsizetype cr = text.indexOf(u'\r');
    text.replace(cr, 1,
                 QStringLiteral(" Kelvara will use its default data location for this "
                                "session.\r"));
    // The first empty line parts the message from its details. With "A.\r\rB.\r\rC." as the
    // explanation, the message is A. plus the sentence about the default location, the details are
    // B., and C. is dropped.
    const qsizetype pair = text.indexOf(QStringLiteral("\r\r"));
    const QString message = pair < 0 ? text.trimmed() : text.left(pair);
    QString rest = pair < 0 ? QString() : text.mid(pair + 2);
    const qsizetype next = rest.indexOf(QStringLiteral("\r\r"));
    if (next >= 0) rest = rest.left(next);
    const bool keep = prompts_.ask(message, rest.trimmed(), TR::TROK(),
                                   QStringLiteral("Always Use Default"), true);
    // With the setting emptied, storedLocation returns at once at the next start and no mount is
    // tried.
    if (!keep) encodedecode::resWrite(QString(), SettingsIds::UserDataFolder, {}, true);
    prompts_.showSplash(true);
}

void DataFolderSetup::musicFolder() {
    // The desktop's Music folder is the one look-up here (no folder domains to search). The
    // desktop names it even before it was ever made (a new account, a machine without a
    // desktop session): it is made now, so that such a start, often one nobody attends, goes
    // on with the default data folder instead of waiting for a person to choose one.
    if (!folders_.music.isEmpty() && !isFolder(folders_.music)) makeFolder(folders_.music);
    // From here on a filled folders_.music means a folder that exists, which the later steps rely
    // on.
    if (!isFolder(folders_.music)) folders_.music.clear();
}

void DataFolderSetup::defaultLocation() {
    // A stored folder that was found is left alone; the search below is for a location that is
    // missing or has vanished.
    if (dataFolder_.isEmpty() || !exists()) {
        const QString userData =
            folders_.documents.isEmpty()
                ? QString()
                : child(folders_.documents, QStringLiteral("Kelvara User Data"));
        // An existing "Kelvara User Data" in Documents goes before Music, so data already kept
        // there stays in use. It is never made here.
        if (isFolder(userData)) {
            dataFolder_ = userData;
        } else if (isFolder(folders_.music)) {
            // This folder may not exist yet; createDataFolder makes it.
            dataFolder_ = child(folders_.music, QStringLiteral("Kelvara"));
        } else {
            prompts_.notice(
                QStringLiteral("Kelvara could not locate your Music folder to save its "
                               "data. Please choose a new data location..."));
            for (;;) {
                const QString chosen = prompts_.chooseNewFolder(
                    folders_.documents.isEmpty() ? QDir::homePath() : folders_.documents,
                    kNewFolderPrompt, QStringLiteral("Kelvara Data"), kNewFolderTitle, kQuit);
                // An empty answer means that no folder was chosen, and the run ends here.
                if (chosen.isEmpty()) {
                    prompts_.quitMessage(
                        QStringLiteral("Kelvara must quit without a valid data folder location."));
                    quit();
                    return;
                }
                const QFileInfo item(chosen);
                // An existing folder is accepted as the choice; only a file of that name leads to
                // another round.
                if (item.exists() && !item.isDir()) {
                    prompts_.notice(
                        QStringLiteral("A file already exists with that name. Please "
                                       "choose a unique name and try again."));
                    continue;
                }
                // Stored so that storedLocation finds the choice at the next start instead of
                // asking again.
                encodedecode::resWrite(encodedecode::ClassicPath(item), SettingsIds::UserDataFolder,
                                       {}, true);
                dataFolder_ = item.absoluteFilePath();
                break;
            }
        }
    }
    if (dataFolder_.isEmpty()) {
        prompts_.showSplash(false);
        prompts_.quitMessage(QStringLiteral(
            "Kelvara must quit because it\u2019s data folder could not be found or created for an "
            "unknown reason. Please report this error..."));
        encodedecode::ReportError(
            QStringLiteral("The Kelvara data folder could not be found or created."), nullptr,
            false);
        quit();
    }
}

void DataFolderSetup::writeTest() {
    // Only a folder still to be made needs the test.
    if (exists()) return;
    const QString parent = parentOf(dataFolder_);
    // A missing parent is no reason to quit, since createDataFolder can make parents as well. Only
    // a parent that exists and refuses writing ends the run here.
    if (!isFolder(parent) || writable_(parent)) return;
    prompts_.showSplash(false);
    prompts_.quitMessage(driveFullMessage(parent));
    encodedecode::ReportError(
        QStringLiteral(
            "Your drive is full or the \u2018%1\u2019 folder or volume does not have the "
            "proper write permissions. (error #1: %2)")
            .arg(QFileInfo(parent).fileName(), QDir::toNativeSeparators(dataFolder_)),
        nullptr, false);
    quit();
}

void DataFolderSetup::createDataFolder() {
    if (exists()) return;
    if (makeFolder(dataFolder_)) {
        // Set only when this run made the folder, so eventsFolder can skip its search for older
        // files in it.
        created_ = true;
        return;
    }
    createWithDialogs();
}

void DataFolderSetup::createWithDialogs() {
    // Repeats until a folder exists or the person gives up. Each round works on the latest choice,
    // so the notice names the parent of the folder that failed last.
    for (;;) {
        const QString parent = parentOf(dataFolder_);
        prompts_.notice(!dataFolder_.isEmpty() && !parent.isEmpty()
                            ? QStringLiteral("Kelvara could not save its data inside your \u201C") +
                                  QFileInfo(parent).fileName() +
                                  QStringLiteral("\u201D folder. Please choose a new data "
                                                 "location...")
                            : QStringLiteral("Kelvara could not create its data folder. Please "
                                             "choose a new location..."));
        const QString chosen = prompts_.chooseNewFolder(
            folders_.music.isEmpty() ? QDir::homePath() : folders_.music, kNewFolderPrompt,
            QStringLiteral("Kelvara"), kNewFolderTitle, kQuit);
        if (chosen.isEmpty()) {
            quit();
            return;
        }
        dataFolder_ = QFileInfo(chosen).absoluteFilePath();
        encodedecode::resWrite(encodedecode::ClassicPath(QFileInfo(dataFolder_)),
                               SettingsIds::UserDataFolder, {}, true);
        // Choosing a folder that already exists leaves created_ false, as it may hold event files
        // from before.
        if (!isFolder(dataFolder_) && makeFolder(dataFolder_)) created_ = true;
        if (isFolder(dataFolder_)) return;
    }
}

void DataFolderSetup::libraryLogsPlaylists() {
    encodedecode::setLibpath(dataFolder_);
    // A "Kelvara Database" lying directly in the data folder makes the "Library" folder
    // unnecessary, so it is made only when there is none.
    if (!QFileInfo::exists(child(dataFolder_, QStringLiteral("Kelvara Database")))) {
        if (!makeFolder(child(dataFolder_, QStringLiteral("Library")))) {
            prompts_.showSplash(false);
            prompts_.quitMessage(driveFullMessage(dataFolder_));
            encodedecode::ReportError(
                QStringLiteral("The drive is full or the Kelvara data folder does not have the "
                               "proper permissions. (error #2: %1)")
                    .arg(QDir::toNativeSeparators(dataFolder_)),
                nullptr, false);
            quit();
            return;
        }
    }
    QString logs = child(dataFolder_, QStringLiteral("Logs"));
    // "Logs" is made even when a subfolder of it will be used, and only a folder that was made is
    // handed to setLogsFolder below.
    makeOrFail(logs);
    const QString stored = encodedecode::resRead(SettingsIds::SharedLogsFolderName);
    const QString own = logsSubfolderName(stored);
    if (!own.isEmpty()) {
        logs = child(logs, own);
        makeOrFail(logs);
    } else if (stored.compare(QStringLiteral("Logs for "), Qt::CaseInsensitive) == 0) {
        // A system name never set; a name that would leave "Logs" is kept but not used.
        encodedecode::resWrite(QString(), SettingsIds::SharedLogsFolderName, {}, true);
    }
    encodedecode::setLogsFolder(logs);
    makeOrFail(child(dataFolder_, QStringLiteral("Playlists")));
}

void DataFolderSetup::eventsFolder() {
    const QString events = child(dataFolder_, QStringLiteral("Events"));
    QStringList loose;
    // A folder made in this run is not searched. The names are gathered before anything is moved,
    // so the moves cannot disturb the listing.
    if (!created_) {
        const QDir data(dataFolder_);
        for (const QString& name :
             data.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                            QDir::Name)) {
            if (isLooseEventsFile(data.filePath(name))) loose << name;
        }
    }
    // With nothing to move there is no question to ask, and "Events" is simply made.
    if (loose.isEmpty()) {
        makeOrFail(events);
        return;
    }
    // Nobody answering leaves the files where they are: the question comes again next time.
    const bool move =
        prompts_.ask(TR::TRYouCanNowConsolidateYourEventFiles(), TR::TRIfYouRevertToVersion4_5(),
                     TR::TRMoveFiles(), TR::TRNotYet(), false);
    prompts_.showSplash(true);
    if (!move) return;
    makeOrFail(events);
    const QDir data(dataFolder_);
    // The first file that cannot be moved, for example because "Events" already holds one of that
    // name, stops the step. Files moved before it stay in "Events".
    for (const QString& name : loose) {
        if (!QDir().rename(data.filePath(name), child(events, name)))
            throw IOException(QStringLiteral("cannot move ") + data.filePath(name));
    }
}

void DataFolderSetup::downloadsLocation() {
    QString downloads = child(dataFolder_, QStringLiteral("Downloads"));
    // Only the direct parent counts: Music/Kelvara lies in Music, while Music/Radio/Kelvara does
    // not.
    const bool inMusic =
        !folders_.music.isEmpty() && QDir(parentOf(dataFolder_)) == QDir(folders_.music);
    // With data in /data/Kelvara and a Music folder present, downloads go to
    // Music/Kelvara/Downloads. If either folder there cannot be made, the one inside the data
    // folder stays in use.
    if (!inMusic && isFolder(folders_.music)) {
        const QString own = child(folders_.music, QStringLiteral("Kelvara"));
        const QString shared = child(own, QStringLiteral("Downloads"));
        if (makeFolder(own) && makeFolder(shared)) downloads = shared;
    }
    encodedecode::setDownloadsFolder(downloads);
}

void DataFolderSetup::downloadsFolder() {
    // Reads the path that downloadsLocation stored, so that step has to run first.
    const QString downloads = encodedecode::DownloadsFolder();
    if (isFolder(downloads) || makeFolder(downloads)) return;
    QString text = QStringLiteral("There was an error creating Kelvara\u2019s Downloads folder.");
    if (!downloads.isEmpty()) text += QStringLiteral("\r\r") + QDir::toNativeSeparators(downloads);
    // A missing Downloads folder is only reported and does not end the run, unlike a missing data
    // folder.
    prompts_.notice(text);
}

QString DataFolderSetup::logsSubfolderName(const QString& setting) {
    // The bare prefix "Logs for " holds no system name and counts as not set, while "Logs for
    // Studio A" is returned unchanged. An empty answer tells the caller to use "Logs" itself.
    if (setting.isEmpty() || setting.compare(QStringLiteral("Logs for "), Qt::CaseInsensitive) == 0)
        return {};
    // The name is one folder inside "Logs": nothing that names another place.
    if (setting.contains(u'/') || setting.contains(QStringLiteral("..")) ||
        setting.startsWith(u'.') || setting.contains(QChar(0)))
        return {};
    return setting;
}

bool DataFolderSetup::isLooseEventsFile(const QString& path) {
    const QFileInfo item(path);
    // exists() follows links and is false for one whose target is gone; such a link is still an
    // entry that can be moved.
    if (!item.exists() && !item.isSymLink()) return false;
    // The events backup is left where it is, even though its type or ending could match below.
    if (item.fileName().compare(QStringLiteral("Kelvara Events Backup"), Qt::CaseInsensitive) == 0)
        return false;
    // Either sign is enough: a file named "Show.EVN" counts without the type code, and a file with
    // the code counts without the ending.
    return encodedecode::MacType(item).compare(QStringLiteral("eVNT"), Qt::CaseInsensitive) == 0 ||
           encodedecode::extension(item).compare(QStringLiteral("evn"), Qt::CaseInsensitive) == 0;
}

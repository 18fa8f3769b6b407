// The search that turns a record into its media file: the stored path, then the places a
// moved file is looked for, in a fixed order; the first file accepted is written back
// into the record and returned. Only an interactive caller on the main thread may end in
// the missing-file prompt.
//
// Threads: the main thread writes what it finds into the record at once. A worker reads
// the record under a ReadLock and hands its write-back to the main thread, which applies
// it only while the record still holds the path the worker started from.
#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <array>
#include <functional>
#include <optional>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_fileid.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_time.h"
#include "core/encodedecode_volumes.h"
#include "library/MainThreadWriteBack.h"
#include "library/getSongFile_helpers.h"
#include "library/zuDb.h"
#include "library/zuDbData.h"
#include "library/zuDbMod.h"
#include "library/zuDb_scanSupport.h"
#include "platform/TickClock.h"
#include "platform/files/FileId.h"

using namespace encodedecode;

namespace {

// The library's files bound the search by file ID: the folder around the file's own folder,
// so that a file moved to a sibling folder is still found, but never the whole root.
void noteLibraryFolder(const QFileInfo& file) {
    const QString folder = file.absolutePath();
    const QString around = QFileInfo(folder).path();
    platform::files::addLibraryFolder(around == QLatin1String("/") ? folder : around);
}

// Display names of the localized media folder "Media.localized".
const std::array<QString, 12> kMediaFolderNames = {QStringLiteral("Media"),
                                                   QStringLiteral("Medien"),
                                                   QStringLiteral("Contenido"),
                                                   QStringLiteral("Multimédia"),
                                                   QStringLiteral("File multimediali"),
                                                   QStringLiteral("媒体"),
                                                   QStringLiteral("メディア"),
                                                   QStringLiteral("미디어"),
                                                   QStringLiteral("Mídia"),
                                                   QStringLiteral("Медиафайлы"),
                                                   QStringLiteral("Ortamlar"),
                                                   QStringLiteral("สื่อ")};
const QString kLocalizedMedia = QStringLiteral(":Media.localized:");

// Places a file found by its ID is never taken from (the first two also for other volumes).
const std::array<QString, 20> kExcludedFragments = {QStringLiteral(":.Trash"),
                                                    QStringLiteral(":.tmp:"),
                                                    QStringLiteral(":Applications:"),
                                                    QStringLiteral(":Developer:"),
                                                    QStringLiteral(":Documents:"),
                                                    QStringLiteral(":Library:"),
                                                    QStringLiteral(":Network:"),
                                                    QStringLiteral(":System:"),
                                                    QStringLiteral(":TheVolumeSettingsFolder:"),
                                                    QStringLiteral(":Volumes:"),
                                                    QStringLiteral(":bin:"),
                                                    QStringLiteral(":cores:"),
                                                    QStringLiteral(":dev:"),
                                                    QStringLiteral(":etc:"),
                                                    QStringLiteral(":home:"),
                                                    QStringLiteral(":net:"),
                                                    QStringLiteral(":private:"),
                                                    QStringLiteral(":sbin:"),
                                                    QStringLiteral(":usr:"),
                                                    QStringLiteral(":var:")};

constexpr std::int64_t kMountWaitTicks = 180;
constexpr std::int64_t kAfterMountTicks = 60;
constexpr int kAliasWalkLimit = 256;

bool equalsCI(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool exists(const QFileInfo& item) { return !isNone(item) && item.exists(); }

bool usable(const QFileInfo& item) { return exists(item) && !item.isDir(); }

// What the stored path may name: a file, or a movie package (a folder).
bool acceptableAtStoredPath(const QFileInfo& item) {
    return exists(item) && (!item.isDir() || item.fileName().endsWith(QLatin1String(".movpkg"),
                                                                      Qt::CaseInsensitive));
}

bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// The n-th field (from 1) of the text split at sep, ignoring case; empty when absent.
QString nthField(const QString& text, const QString& sep, int n) {
    return text.split(sep, Qt::KeepEmptyParts, Qt::CaseInsensitive).value(n - 1);
}

QString replaceFirstCI(const QString& text, const QString& what, const QString& with) {
    const qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive);
    if (at < 0) return text;
    return text.left(at) + with + text.mid(at + what.size());
}

// The name without its extension, as pathPart's "displayname" reads a bare file name.
QString displayNameOfName(const QString& name) {
    QString probe = name;
    probe.replace(QLatin1Char(':'), QLatin1Char('_')).replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString ext = pathPart(probe, QStringLiteral("ext"));
    return ext.isEmpty() ? name : name.left(name.size() - ext.size() - 1);
}

// Without a final space and digit 1 to 9 ("Song 2" -> "Song").
QString cutCopyNumber(const QString& text) {
    const qsizetype n = text.size();
    if (n >= 2 && text.at(n - 2) == QLatin1Char(' ') && text.at(n - 1) >= QLatin1Char('1') &&
        text.at(n - 1) <= QLatin1Char('9'))
        return text.left(n - 2);
    return text;
}

// The copy number cutCopyNumber takes away ("Song 2" -> 2); 0 for a name without one.
int copyNumber(const QString& text) {
    return cutCopyNumber(text) == text ? 0 : text.back().digitValue();
}

// The track number getSongRemoveTrackNum took from the front of `text`; 0 when it took none.
double trackNumber(const QString& text, const QString& withoutNumber) {
    return text == withoutNumber ? 0 : leadingNumber(text);
}

// A number added to a name, or taken from it, still names the same track ("Song 2" is the
// file manager's copy of "Song", "01 Song" the same song numbered); two different numbers name
// two tracks ("Track 1" and "Track 2", "01 Intro" and "02 Intro"), never one another.
bool numbersAgree(double a, double b) { return a == 0 || b == 0 || a == b; }

// Canonically equivalent texts compare equal; letter case counts.
bool equalNonLiteral(const QString& a, const QString& b) {
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

QString posixName(const QString& colonName) {
    QString name = colonName;
    return name.replace(QLatin1Char('/'), QLatin1Char(':'));
}

QFileInfo parentOf(const QFileInfo& item) {
    const QString path = item.absoluteFilePath();
    if (path == QLatin1String("/") || path.isEmpty()) return {};
    return QFileInfo(item.absolutePath());
}

// Colon paths of the folder that holds the users' home folders and of the user's own.
struct HomeFolders {
    QString sfh, sfuh;
};

HomeFolders homeFolders() {
    // Never destroyed: a tag update thread may still ask while the process exits.
    static QMutex& mutex = *new QMutex;
    static HomeFolders& kept = *new HomeFolders;
    const QFileInfo home(QDir::homePath());
    QMutexLocker lock(&mutex);
    if (home.isDir()) {
        kept.sfuh = ClassicPath(home);
        const QFileInfo users = parentOf(home);
        if (users.isDir()) kept.sfh = ClassicPath(users);
    }
    return kept;
}

}  // namespace

namespace {

using Index = zuDbData::Index;
using Found = std::optional<QFileInfo>;

// One search for a record's file, step by step; a step gives the file it accepted (written
// back into the record), or nothing to go on. `item` is what the last step left: the next
// steps run only while it names nothing that exists.
class SongFileSearch {
  public:
    SongFileSearch(zuDbData& store, Index record, const QString& stored, std::uint64_t fileId,
                   const QString& uniqueId, bool mainThread)
        : store_(store),
          record_(record),
          mainThread_(mainThread),
          startedFrom_(stored),
          uniqueId_(uniqueId),
          stored_(stored),
          fileId_(fileId) {}

    const QFileInfo& item() const { return item_; }
    // The stored file name, and the places of the wider search, read when that begins.
    const QString& fileName();

    // A file URL becomes the file's colon path; then the stored path.
    Found atStoredPath();
    // A server volume that is not mounted is asked for, then the stored path
    // is tried again.
    Found afterMountingItsVolume();
    // The localized media folder under its other names. A plain folder found this
    // way is no media file and is not returned.
    Found inTheMediaFolderUnderAnotherName();
    // The same path, or the same file ID, on the other volumes.
    Found onTheOtherVolumes();
    // The same place in the current user's home folder, for a library brought from
    // another user.
    Found inThisUsersHome();
    // Ever shorter tails of the path, below the home folder and on the volumes.
    Found byShorterTails();
    // The file ID on the record's own volume. Inode numbers are reused, so a file
    // under another name is taken only when its size is the one last seen for it.
    Found byIdOnItsOwnVolume();
    // A folder on the way that became a link to a folder elsewhere.
    Found throughAFolderThatBecameALink();
    // A similar name in the stored folder: another apostrophe, a track number in
    // front, a copy number behind, another extension; another track or copy number never.
    Found bySimilarNameInItsFolder();

  private:
    bool searching() const { return !exists(item_); }
    // A file found by the record's file ID that another file's freed number may have led to:
    // born since the file seen at the track's place in this run, or, when none was seen, since
    // the record was made.
    bool bornSinceTheTrack(const QFileInfo& found, getsongfile::Seen seen) const;
    // Writing back: at once on the main thread, else queued to it.
    void writeBack(std::optional<QString> path, std::optional<std::uint64_t> id, bool changed);
    // Write back in full: the path, the file's ID, and the change flag.
    QFileInfo acceptFull(const QString& path, const QFileInfo& file);
    // At the stored path: the ID is refreshed when it changed.
    QFileInfo acceptStored(const QFileInfo& file);

    zuDbData& store_;
    const Index record_;
    const bool mainThread_;
    const QString startedFrom_;
    const QString uniqueId_;
    QString stored_;
    std::uint64_t fileId_;
    const QStringList& volumes();
    const HomeFolders& homes();
    QFileInfo item_;
    QFileInfo volume_;  // the record's own volume, once asked for
    std::optional<QString> fname_;
    std::optional<QStringList> volumes_;
    std::optional<HomeFolders> homes_;
};

const QString& SongFileSearch::fileName() {
    if (!fname_) fname_ = pathPart(stored_, QStringLiteral("file"));
    return *fname_;
}

const QStringList& SongFileSearch::volumes() {
    if (!volumes_) volumes_ = getsongfile::allowedVolumes();
    return *volumes_;
}

const HomeFolders& SongFileSearch::homes() {
    if (!homes_) homes_ = homeFolders();
    return *homes_;
}

void SongFileSearch::writeBack(std::optional<QString> path, std::optional<std::uint64_t> id,
                               bool changed) {
    if (path) stored_ = *path;
    if (id) fileId_ = *id;
    if (mainThread_) {
        if (path) store_.filepath(record_, 0, *path);
        if (id) store_.fileID(record_, 0, *id);
        if (changed) store_.libraryChanged(true);
        return;
    }
    zuDbData* store = &store_;
    writeback::postToMain("zuDbData.getSongFile", store, nullptr,
                          [store, record = record_, startedFrom = startedFrom_, path, id, changed] {
                              // Only while the record still holds the path the search
                              // started from.
                              if (store->filepath(record, 0) != startedFrom) return;
                              if (path) store->filepath(record, 0, *path);
                              if (id) store->fileID(record, 0, *id);
                              if (changed) store->libraryChanged(true);
                          });
}

bool SongFileSearch::bornSinceTheTrack(const QFileInfo& found, getsongfile::Seen seen) const {
    if (seen == getsongfile::Seen::reborn) return true;
    if (seen != getsongfile::Seen::unseen) return false;  // the file seen there, moved
    return getsongfile::bornAfterItsRecord(found, uniqueId_);
}

QFileInfo SongFileSearch::acceptFull(const QString& path, const QFileInfo& file) {
    writeBack(path, ZuGetFileID(file), true);
    noteLibraryFolder(file);
    return file;
}

QFileInfo SongFileSearch::acceptStored(const QFileInfo& file) {
    const std::uint64_t id = ZuGetFileID(file);
    if (id != fileId_) writeBack(std::nullopt, id, true);
    if (!file.isDir()) getsongfile::rememberFile(record_, id, file);
    noteLibraryFolder(file);
    return file;
}

Found SongFileSearch::atStoredPath() {
    if (stored_.left(7).compare(QLatin1String("file://"), Qt::CaseInsensitive) == 0) {
        const QFileInfo file = ZuGetFolderItem(stored_);
        if (exists(file)) writeBack(ClassicPath(file), std::nullopt, false);
    }
    item_ = ZuGetFolderItem(stored_);
    if (acceptableAtStoredPath(item_)) return acceptStored(item_);
    return std::nullopt;
}

// Waits until `ticks` have passed since `t0` (or the clock went back), letting the other
// threads run.
static void waitTicks(std::int64_t t0, std::int64_t ticks, const std::function<bool()>& done = {}) {
    for (;;) {
        if (done && done()) return;
        const std::int64_t now = platform::ticks();
        if (now > t0 + ticks || now < t0) return;
        QThread::msleep(20);
    }
}

// The main thread never waits for the keyring or the mount: both are asked on a worker, the
// share appears once mounted and the next look finds the file. Another thread waits up to
// three seconds for the volume, then one second more, come or not: a share is listed a
// moment before its folders can be reached.
Found SongFileSearch::afterMountingItsVolume() {
    volume_ = isVolumeMounted(stored_);
    if (isNone(volume_) && onMainThread()) {
        MountServerInBackground(stored_);
    } else if (isNone(volume_)) {
        QString explanation;
        if (MountServer(stored_, explanation)) {
            waitTicks(platform::ticks(), kMountWaitTicks, [this] {
                volume_ = isVolumeMounted(stored_);
                return !isNone(volume_);
            });
            waitTicks(platform::ticks(), kAfterMountTicks);
        }
    }
    item_ = ZuGetFolderItem(stored_);
    if (acceptableAtStoredPath(item_)) return acceptStored(item_);
    return std::nullopt;
}

Found SongFileSearch::inTheMediaFolderUnderAnotherName() {
    for (const QString& name : kMediaFolderNames) {
        QString candidate;
        const QString shown = QLatin1Char(':') + name + QLatin1Char(':');
        if (stored_.contains(kLocalizedMedia, Qt::CaseInsensitive))
            candidate = replaceFirstCI(stored_, kLocalizedMedia, shown);
        else if (stored_.contains(shown, Qt::CaseInsensitive))
            candidate = replaceFirstCI(stored_, shown, kLocalizedMedia);
        else
            continue;
        item_ = ZuGetFolderItem(candidate);
        if (acceptableAtStoredPath(item_)) return item_;
        if (exists(item_)) item_ = QFileInfo();
    }
    return std::nullopt;
}

Found SongFileSearch::onTheOtherVolumes() {
    if (!searching()) return std::nullopt;
    const qsizetype colon = stored_.indexOf(QLatin1Char(':'));
    const QString rest = colon < 0 ? stored_ : stored_.mid(colon + 1);
    for (const QString& v : volumes()) {
        item_ = ZuGetFolderItem(v + rest);
        if (usable(item_)) return acceptFull(v + rest, item_);
        if (fileId_ == 0) {
            item_ = QFileInfo();
            continue;
        }
        const QFileInfo volumeFile = ZuGetFolderItem(v);
        item_ = isNone(volumeFile) ? QFileInfo() : ZuResolveFileID(volumeFile, fileId_);
        if (!isNone(item_)) {
            const QString cp = ClassicPath(item_);
            // Of the same name, and not a file born since the track's.
            if (!cp.contains(QLatin1String(":.Trash"), Qt::CaseInsensitive) &&
                !cp.contains(QLatin1String(":.tmp:"), Qt::CaseInsensitive) &&
                equalsCI(pathPart(cp, QStringLiteral("file")), fileName()) && !item_.isDir() &&
                !equalsCI(cp, stored_) &&
                !bornSinceTheTrack(item_, getsongfile::seenAs(record_, fileId_, item_))) {
                writeBack(cp, std::nullopt, true);
                return item_;
            }
        }
        item_ = QFileInfo();
    }
    return std::nullopt;
}

Found SongFileSearch::inThisUsersHome() {
    if (!searching() || homes().sfh.isEmpty() ||
        !stored_.startsWith(homes().sfh, Qt::CaseInsensitive))
        return std::nullopt;
    const QString after = nthField(stored_, homes().sfh, 2);
    const QString user = after.section(QLatin1Char(':'), 0, 0);
    const QString tail = nthField(after, user + QLatin1Char(':'), 2);
    const QString candidate = homes().sfuh + tail;
    item_ = ZuGetFolderItem(candidate);
    if (usable(item_)) return acceptFull(candidate, item_);
    item_ = QFileInfo();
    return std::nullopt;
}

Found SongFileSearch::byShorterTails() {
    if (!searching()) return std::nullopt;
    const qsizetype n = stored_.count(QLatin1Char(':')) + 1;
    QString rem = stored_;
    for (qsizetype i = 1; i <= n - 1; ++i) {
        rem = rem.mid(rem.indexOf(QLatin1Char(':')) + 1);
        item_ = ZuGetFolderItem(homes().sfuh + rem);
        if (usable(item_)) return acceptFull(homes().sfuh + rem, item_);
        item_ = QFileInfo();
        if (i < 2) continue;
        for (const QString& v : volumes()) {
            item_ = ZuGetFolderItem(v + rem);
            if (usable(item_)) return acceptFull(v + rem, item_);
            item_ = QFileInfo();
        }
    }
    return std::nullopt;
}

Found SongFileSearch::byIdOnItsOwnVolume() {
    if (!searching() || isNone(volume_)) return std::nullopt;
    item_ = fileId_ == 0 ? QFileInfo() : ZuResolveFileID(volume_, fileId_);
    if (isNone(item_)) return std::nullopt;
    const QString cp = ClassicPath(item_);
    bool excluded = false;
    for (const QString& fragment : kExcludedFragments)
        excluded = excluded || cp.contains(fragment, Qt::CaseInsensitive);
    // The same name, or the size seen at the stored path earlier in this run; never a file
    // born since the track's: an inode number alone may name another file after the track
    // was deleted, even one of the same name in a sibling folder.
    const getsongfile::Seen seen = getsongfile::seenAs(record_, fileId_, item_);
    const bool sameFile = seen == getsongfile::Seen::same ||
                          (!bornSinceTheTrack(item_, seen) &&
                           equalsCI(pathPart(cp, QStringLiteral("file")), fileName()));
    if (!excluded && sameFile && !item_.isDir() && !equalsCI(cp, stored_) &&
        equalsCI(pathPart(stored_, QStringLiteral("ext")), pathPart(cp, QStringLiteral("ext")))) {
        writeBack(cp, std::nullopt, true);
        return item_;
    }
    item_ = QFileInfo();
    return std::nullopt;
}

Found SongFileSearch::throughAFolderThatBecameALink() {
    if (!searching()) return std::nullopt;
    item_ = ZuGetFolderItem(stored_);
    if (isNone(item_)) return std::nullopt;
    QStringList names;
    for (int pass = 0; pass < kAliasWalkLimit; ++pass) {
        const QFileInfo parent = parentOf(item_);
        if (isNone(parent)) break;
        item_ = parent;
        const QFileInfo above = parentOf(item_);
        if (item_.isSymLink() && !isNone(above)) {
            item_ = childResolved(above, item_.fileName());
            while (!names.isEmpty() && !isNone(item_))
                item_ = childResolved(item_, names.takeLast());
            if (isNone(item_)) break;
            if (item_.exists()) {
                item_ = childResolved(item_, posixName(fileName()));
                if (usable(item_)) return acceptFull(ClassicPath(item_), item_);
                item_ = QFileInfo();
                break;
            }
        }
        names << item_.fileName();
    }
    if (!isNone(item_) && (item_.isSymLink() || item_.isDir())) item_ = QFileInfo();
    return std::nullopt;
}

Found SongFileSearch::bySimilarNameInItsFolder() {
    if (!searching()) return std::nullopt;
    item_ = ZuGetFolderItem(stored_);
    if (isNone(item_) || item_.exists()) return std::nullopt;
    item_ = parentOf(item_);
    if (isNone(item_)) return std::nullopt;
    const QString w = pathPart(fileName(), QStringLiteral("displayname"));
    const QString tStd = zuDbData::getSongStandardizeFilename(w);
    const QString tNum = zuDbData::getSongRemoveTrackNum(tStd);
    const QString tCut = cutCopyNumber(tStd);
    if (item_.isSymLink()) {
        const QFileInfo above = parentOf(item_);
        item_ = isNone(above) ? QFileInfo() : childResolved(above, item_.fileName());
    }
    if (!exists(item_) || !item_.isDir()) return std::nullopt;
    const QFileInfoList children =
        QDir(item_.absoluteFilePath())
            .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& child : children) {
        if (child.isDir()) continue;
        const QString cStd =
            zuDbData::getSongStandardizeFilename(displayNameOfName(child.fileName()));
        const QString cNum = zuDbData::getSongRemoveTrackNum(cStd);
        const QString cCut = cutCopyNumber(cStd);
        const bool sameTrackNumber = numbersAgree(trackNumber(cStd, cNum), trackNumber(tStd, tNum));
        const bool sameCopyNumber = numbersAgree(copyNumber(cStd), copyNumber(tStd));
        if (equalsCI(cStd, tStd) || (equalsCI(cNum, tNum) && sameTrackNumber) ||
            (!tCut.isEmpty() && equalNonLiteral(cCut, tCut) && sameCopyNumber))
            return acceptFull(ClassicPath(child), child);
    }
    return std::nullopt;
}

// A stream or any other address but a file's ("rtsp://", "ftp://"): no file to search for,
// nor to ask the operator for.
bool isStreamLocation(const QString& stored) {
    return stored.left(6).compare(QLatin1String("icy://"), Qt::CaseInsensitive) == 0 ||
           stored.left(4).compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
           libraryscan::isStreamLocation(stored);
}

}  // namespace

QFileInfo zuDbData::getSongFile(Index index, std::int64_t sortMode, bool askUser) {
    return catchAll(
        "zuDbData.getSongFile",
        [&]() -> QFileInfo {
            const bool mainThread = onMainThread();

            // The record, its stored path and file ID.
            Index record = index;
            QString stored;
            std::uint64_t fileId = 0;
            QString uniqueId;
            {
                std::optional<ReadLock> lock;
                if (!mainThread) lock.emplace(*this);
                if (index < 0 || index > songMaxRecordSpace()) return QFileInfo();
                if (!resolve(record, sortMode)) return QFileInfo();
                stored = filepath(record, 0);
                fileId = fileID(record, 0);
                uniqueId = UniqueID(record, 0);
            }
            // Streams have no file.
            if (stored.isEmpty() || isStreamLocation(stored)) return QFileInfo();

            SongFileSearch search(*this, record, stored, fileId, uniqueId, mainThread);
            using Step = Found (SongFileSearch::*)();
            for (const Step step :
                 {&SongFileSearch::atStoredPath, &SongFileSearch::afterMountingItsVolume,
                  &SongFileSearch::inTheMediaFolderUnderAnotherName,
                  &SongFileSearch::onTheOtherVolumes, &SongFileSearch::inThisUsersHome,
                  &SongFileSearch::byShorterTails, &SongFileSearch::byIdOnItsOwnVolume,
                  &SongFileSearch::throughAFolderThatBecameALink,
                  &SongFileSearch::bySimilarNameInItsFolder}) {
                if (Found found = (search.*step)()) return *found;
            }
            const QFileInfo& item = search.item();
            if (askUser && mainThread && (!exists(item) || item.isDir()))
                return askForMissingFile(record, search.fileName());
            // Only an existing file is a result.
            return usable(item) ? item : QFileInfo();
        },
        QFileInfo());
}

// The missing-file prompt, for an interactive caller on the main thread.
QFileInfo zuDbData::askForMissingFile(Index record, const QString& fileName) {
    findfile_ = QFileInfo();
    AlertService& alert = Seam<AlertService>::get();
    alert.setMissingfile(fileName);
    const QString message = TR::TRMissingFile_col() + QLatin1Char(' ') +
                            displayTitleAndArtist(record, 0, false) + QStringLiteral("\r\r") +
                            filepathDisplayed(record, 0);
    const std::int64_t answer = alert.dialog(message, 2, QString(), QString(), false);
    switch (answer) {
        case 1:
            Seam<getsongfile::MissingFileActions>::get().removeRecord(record);
            return QFileInfo();
        case 3:
            Seam<getsongfile::MissingFileActions>::get().refreshDatabase();
            return getsongfile::cancelEditDialogFile();
        case 5: {
            findfile_ = alert.pickedFile();
            if (!isNone(findfile_)) {
                const QFileInfo file = findfile_;
                filepath(record, 0, ClassicPath(file));
                fileID(record, 0, ZuGetFileID(file));
                findfile_ = QFileInfo(file.absolutePath());
                libraryChanged(true);
            }
            return QFileInfo();
        }
        default:
            return QFileInfo();
    }
}

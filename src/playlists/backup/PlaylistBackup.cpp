#include "playlists/backup/PlaylistBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/CatchAll.h"
#include "core/RepeatedFailure.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "library/LibraryFileCheck.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "platform/TimeSource.h"
#include "platform/files/BackgroundWrites.h"
#include "platform/files/FileWriting.h"
#include "playlists/backup/MachineIdentity.h"

namespace {

using playlistbackup::Index;

// Files shorter than this hold no playlist (an old empty backup is 0 bytes).
constexpr qint64 kShortestBackup = 6;

double modificationSeconds(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? static_cast<double>(info.lastModified().toSecsSinceEpoch()) : 0.0;
}

// The backup's failed saves, told to the report window once per cause: a disk that stays
// full fails every save, each with a temporary file of its own.
RepeatedFailure& saveFailures() {
    static RepeatedFailure failures;
    return failures;
}

void tellFailure(const QString& path, const platform::WriteResult& failed) {
    if (!saveFailures().isNew(failed.cause(), path)) return;
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(
        TR::TRThePlaylistBackupCouldNotBeSaved_col() + QLatin1Char(' ') + path +
        QStringLiteral(": ") + failed.message);
}

// A backup written after its failure was told says so, once: the trouble is over.
void tellSaved(const QString& path) {
    if (!saveFailures().succeeded(path)) return;
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(
        QStringLiteral("The playlist backup is saved again: ") + path);
}

}  // namespace

// ---- The library's records ----

PlaylistBackupLibrary& PlaylistBackupLibrary::standard() {
    static PlaylistBackupLibrary library;
    return library;
}

bool PlaylistBackupLibrary::ready() const {
    return zuDbMod::hasZuData() && zuDbMod::zuData().libraryLoadedWhole() &&
           !zuDbMod::zuData().loadingDatabase();
}

bool PlaylistBackupLibrary::readInPart() const {
    return zuDbMod::hasZuData() && zuDbMod::zuData().awaitingLibraryChoice();
}

QString PlaylistBackupLibrary::uniqueID(Index record) const {
    return zuDbMod::hasZuData() ? zuDbMod::zuData().UniqueID(record, 0) : QString();
}

QByteArray PlaylistBackupLibrary::fullLine(Index record) const {
    if (!zuDbMod::hasZuData()) return {};
    QByteArray line = zuDbMod::zuData().playlistFormatOutputWithEncoding(std::nullopt, record, 0);
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    return line;
}

Index PlaylistBackupLibrary::resolve(const QString& location, const QString& uniqueID) {
    if (!zuDbMod::hasZuData()) return 0;
    zuDb& library = zuDbMod::zuData();
    if (!location.isEmpty()) {
        const Index record = library.resolvePlaylistRecordByFilepath(location);
        if (record > 0) return record;
    }
    if (!uniqueID.isEmpty()) {
        const Index record = library.recordFromUniqueID(uniqueID);
        if (record > 0) return record;
    }
    return 0;
}

// ---- The backup ----

QString PlaylistBackup::defaultName() {
    return catchAll("form1.playlistBackupFilename",
                    [] { return machineidentity::fileName(QString::fromLatin1(kBase)); });
}

QString PlaylistBackup::playlistsFolder() {
    const QString data = encodedecode::libpath();
    return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("Playlists"));
}

PlaylistBackup::PlaylistBackup(PlaylistBackupHost& host, PlaylistBackupLibrary& library)
    : host_(host), library_(library) {}

bool PlaylistBackup::save(const QString& name, bool uniqueIDsOnly) {
    return catchAll("form1.PlaylistBackupSave", [&] {
        waitForOwnWrites();
        const QString folder = playlistsFolder();
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
        const QString own = defaultName();
        const QString fileName = name.isEmpty() ? own : name;
        if (fileName.isEmpty()) return false;
        // This machine's backup may hold rows a short library lacks: it waits for it.
        if (fileName == own && !library_.ready()) return false;
        QByteArray text;
        if (uniqueIDsOnly) {
            text = compactText();
        } else {
            playlistbackup::TrackLines lines;
            lines.header = library_.fullLine(0);
            lines.line = [this](Index record) { return library_.fullLine(record); };
            text = playlistbackup::write(host_.playlist(), host_.playlistStarted(), lines);
        }
        const QString path = QDir(folder).filePath(fileName);
        if (!writeFile(path, text)) return false;
        if (fileName == own) lastWritten_ = text;
        noteModificationTime(path);
        return true;
    });
}

bool PlaylistBackup::saveChanges() {
    return catchAll("form1.PlaylistBackupSave", [&] {
        if (!library_.ready()) return false;
        const QByteArray text = compactText();
        if (lastWritten_ && text == *lastWritten_) return true;
        const QString folder = playlistsFolder();
        const QString own = defaultName();
        if (folder.isEmpty() || own.isEmpty()) return false;
        // A Playlists folder gone with its disk is tried and told as any refused write, and
        // never made again here: it would be made on the folder the disk covered.
        writeOwnInBackground(QDir(folder).filePath(own), text);
        return true;
    });
}

// A write that fails is told (once for the same reason) and tried again at the next check.
void PlaylistBackup::writeOwnInBackground(const QString& path, const QByteArray& text) {
    lastWritten_ = text;
    ++ownWritesUnderWay_;
    const std::weak_ptr<PlaylistBackup*> alive = alive_;
    platform::writeFileLater(path, text, [alive, path, text](const platform::WriteResult& written) {
        const std::shared_ptr<PlaylistBackup*> self = alive.lock();
        if (!self) return;
        PlaylistBackup& backup = **self;
        --backup.ownWritesUnderWay_;
        if (written.ok()) {
            tellSaved(path);
            backup.noteModificationTime(path);
            return;
        }
        tellFailure(path, written);
        if (backup.lastWritten_ == text) backup.lastWritten_.reset();
    });
}

void PlaylistBackup::waitForOwnWrites() {
    if (ownWritesUnderWay_ > 0) platform::waitForBackgroundWrites();
}

QByteArray PlaylistBackup::compactText() const {
    playlistbackup::TrackLines lines;
    lines.header = QByteArrayLiteral("UniqueID\t");
    lines.line = [this](Index record) { return library_.uniqueID(record).toUtf8() + '\t'; };
    return playlistbackup::write(host_.playlist(), host_.playlistStarted(), lines);
}

bool PlaylistBackup::writeFile(const QString& path, const QByteArray& text) {
    // A link left under the backup's name is replaced, never written through.
    const platform::WriteResult written = platform::writeFileAtomically(path, text);
    if (!written.ok()) {
        tellFailure(path, written);
        return false;
    }
    tellSaved(path);
    // A text file of the text editor's, as the Mac's Finder would tell.
    const QFileInfo file(path);
    encodedecode::MacType(file, QStringLiteral("TEXT"));
    encodedecode::MacCreator(file, QStringLiteral("ttxt"));
    return true;
}

void PlaylistBackup::noteModificationTime(const QString& path) {
    if (QFileInfo(path).fileName().contains(QLatin1String(kBase), Qt::CaseInsensitive) &&
        QFileInfo::exists(path))
        backupMod_ = modificationSeconds(path);
}

bool PlaylistBackup::load(const QString& name) {
    return catchAll("form1.playlistBackupLoad", [&] {
        waitForOwnWrites();
        const QString folder = playlistsFolder();
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
        const QString own = defaultName();
        QString fileName = name.isEmpty() ? own : name;
        if (fileName.isEmpty()) return false;
        QString path = QDir(folder).filePath(fileName);
        if (!QFileInfo::exists(path) && fileName == own) {
            const QString newest = newestBackupOfAnyMachine(folder);
            if (newest.isEmpty()) return false;
            path = QDir(folder).filePath(newest);
        }
        // The priority rows still to play stay at the top of the queue the file brings.
        return loadFile(path, playlistbackup::priorityRows(host_.playlist()));
    });
}

QString PlaylistBackup::newestBackupOfAnyMachine(const QString& folder) {
    QString newest;
    double newestTime = 0;
    const QFileInfoList items =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& item : items) {
        if (!item.fileName().contains(QLatin1String(kBase), Qt::CaseInsensitive)) continue;
        const double time = static_cast<double>(item.lastModified().toSecsSinceEpoch());
        // Among equal times the first listed stays.
        if (newest.isEmpty() || time > newestTime) {
            newest = item.fileName();
            newestTime = time;
        }
    }
    return newest;
}

bool PlaylistBackup::loadFile(const QString& path, const std::vector<playlistbackup::Row>& kept) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() < kShortestBackup ||
        !file.open(QIODevice::ReadOnly))
        return false;
    noteModificationTime(path);
    const QByteArray bytes = file.readAll();
    if (QFileInfo(path).fileName() == defaultName()) lastWritten_ = bytes;
    const playlistbackup::Read read = playlistbackup::read(bytes);
    if (read.damaged()) keepDamaged(path, read);
    restore(read, QFileInfo(path).absolutePath(), kept, true);
    return true;
}

// The rows it holds are put back all the same, and the next save writes them; the file as it
// was stays beside it first, so that no save leaves less than it held.
void PlaylistBackup::keepDamaged(const QString& path, const playlistbackup::Read& read) {
    QString error;
    const QString kept = libraryfile::keepDatedCopy(path, platform::currentDateTime(), error,
                                                    QString::fromLatin1(kDamagedCopyBase));
    QStringList found;
    if (read.damagedLines > 0)
        found << QStringLiteral("%1 of its lines could not be read").arg(read.damagedLines);
    if (!read.entries.empty() && !read.cueOffsetRead)
        found << QStringLiteral("it ends before the line that tells which row plays next");
    QString line = QStringLiteral(
                       "The playlist backup %1 is damaged: %2. Its %3 rows that could "
                       "be read are back in the playlist")
                       .arg(QFileInfo(path).fileName(), found.join(QStringLiteral(", and ")))
                       .arg(read.entries.size());
    line += read.cueOffsetRead ? QStringLiteral(". ")
                               : QStringLiteral(
                                     ", from the first: check which of them have "
                                     "played before the playlist plays on. ");
    line += kept.isEmpty() ? QStringLiteral("A copy of the file as it was could not be kept (") +
                                 error + QStringLiteral(").")
                           : QStringLiteral("The file as it was is kept as the playlist \u201C") +
                                 kept + QStringLiteral("\u201D.");
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(line);
}

void PlaylistBackup::restore(const playlistbackup::Read& read, const QString& folder,
                             const std::vector<playlistbackup::Row>& kept, bool fromFile) {
    const bool hold = fromFile && library_.readInPart();
    std::vector<playlistbackup::HeldRows::Held> held;

    playlistbackup::Playlist restored;
    // The cue offset counts the file's rows; a row that no longer resolves moves it up.
    int cue = read.cueOffset;
    int entryIndex = 0;
    for (const playlistbackup::Entry& entry : read.entries) {
        ++entryIndex;
        Index record = 0;
        switch (entry.kind) {
            case playlistbackup::Entry::Kind::Break:
                record = -1;
                break;
            case playlistbackup::Entry::Kind::Marker:
                record = -3;
                break;
            case playlistbackup::Entry::Kind::Track:
                record = library_.resolve(entry.location, entry.uniqueID);
                break;
        }
        if (record == 0) {
            if (hold)
                held.push_back(
                    {entry, static_cast<int>(restored.rows.size()), entryIndex <= read.cueOffset});
            if (entryIndex <= read.cueOffset) --cue;
            continue;
        }
        restored.rows.push_back({record, entry.meta});
    }
    restored.cueOffset = std::clamp(cue, 0, static_cast<int>(restored.rows.size()));
    // A backup's own name is never the playlist's name.
    if (!read.playlistName.contains(QLatin1String(kBase), Qt::CaseInsensitive))
        restored.playlistName = read.playlistName;
    if (!read.loadNext.isEmpty() && QFileInfo::exists(QDir(folder).filePath(read.loadNext)))
        restored.loadNext = read.loadNext;
    std::vector<QString> named = rowNames(restored.rows);
    playlistbackup::placePriorityRows(restored, kept);
    if (fromFile) held_.reset();
    if (!held.empty()) held_.emplace(std::move(named), restored.cueOffset, std::move(held));
    host_.restore(restored);
}

QString PlaylistBackup::rowName(const playlistbackup::Row& row) const {
    const QString what = row.record > 0 ? QStringLiteral("track ") + library_.uniqueID(row.record)
                                        : QStringLiteral("row ") + QString::number(row.record);
    return what + u'\n' + row.meta;
}

std::vector<QString> PlaylistBackup::rowNames(const std::vector<playlistbackup::Row>& rows) const {
    std::vector<QString> named;
    named.reserve(rows.size());
    for (const playlistbackup::Row& row : rows) named.push_back(rowName(row));
    return named;
}

void PlaylistBackup::takeUpHeldRows() {
    catchAll("form1.playlistBackupLoad", [&] {
        if (!held_ || library_.readInPart() || !library_.ready()) return;
        const playlistbackup::Playlist now = host_.playlist();
        const playlistbackup::Playlist whole =
            held_->putBack(now, rowNames(now.rows), [this](const playlistbackup::Entry& entry) {
                return library_.resolve(entry.location, entry.uniqueID);
            });
        held_.reset();
        if (whole.rows.size() != now.rows.size()) host_.restore(whole);
    });
}

bool PlaylistBackup::sharedFileNewer() const {
    return catchAll("form1.AutoSyncTimer.Action", [this] {
        const QString folder = playlistsFolder();
        const QString own = defaultName();
        if (folder.isEmpty() || own.isEmpty() || ownWritesUnderWay_ > 0) return false;
        const QString path = QDir(folder).filePath(own);
        return QFileInfo::exists(path) && modificationSeconds(path) > backupMod_;
    });
}

// The queue is kept in memory, not in a file: a full disk or a Playlists folder that cannot
// be written would otherwise leave the reload with nothing to bring the queue back from, and
// the reloaded library's empty lists would stand in its place. It is kept as it stands: the
// program plays on, so the row on air is not cued again as for a restart, and a queue run out
// keeps its played rows.
void PlaylistBackup::keepAcrossReload(const std::function<void()>& reload) {
    playlistbackup::TrackLines lines;
    lines.header = library_.fullLine(0);
    lines.line = [this](Index record) { return library_.fullLine(record); };
    const QByteArray text = playlistbackup::writeAsItStands(host_.playlist(), lines);
    reload();
    // The text carries every row with its meta, the priority rows among them.
    catchAll("form1.playlistBackupLoad",
             [&] { restore(playlistbackup::read(text), playlistsFolder(), {}, false); });
    takeUpHeldRows();
}

// zuDb.dbLoad: the records of "Kelvara Database" read into the store, duplicates merged,
// the stored sort orders checked; then the category files, the rotation state and the
// post-load pass. A missing or empty database is recovered from a complete "_temp" or
// "Kelvara Backup", and what a save cut short left is then removed; a "Kelvara Database"
// link is followed only to a library database file; a load that fails part-way marks the
// library as not loaded whole; a file that does not look whole is kept aside before any save,
// and a library read from it in part waits for the operator's choice (chooseLibrary), which
// may add a whole backup's records to it.
#include "library/DatabaseLoader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "core/CatchAll.h"
#include "core/ParallelChunks.h"
#include "core/RuntimeException.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_text.h"
#include "core/encodedecode_typecodes.h"
#include "library/DamagedLibraryMark.h"
#include "library/DatabaseFormat.h"
#include "library/DatabaseLocation.h"
#include "library/LibraryDigest.h"
#include "library/LibraryReadInPart.h"
#include "library/RecordBlockReader.h"
#include "library/ResolvedLocations.h"
#include "library/SharedSaveLock.h"
#include "library/seams/HotkeyTable.h"
#include "library/seams/LibraryChoiceUi.h"
#include "library/seams/LibraryHost.h"
#include "library/seams/LibraryProgressUi.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/tags/TagText.h"
#include "library/tags/TagTextCleaning.h"
#include "library/zuDb_fileSupport.h"
#include "platform/TimeSource.h"
#include "platform/files/FileWriting.h"

namespace {

const QString kLoadErrorText = QStringLiteral(
    "There was an error loading the library.\n\nPlease check that your hard drive is not full and "
    "Kelvara's data folder has proper permissions. If the problem persists, please contact us for "
    "support.");
const QString kOpenErrorText = QStringLiteral(
    "There was an error opening Kelvara\u2019s Library.\n\nIf you are syncing multiple Kelvara "
    "systems, make sure each system that connects via File Sharing uses the server\u2019s active "
    "username and password.");
const QString kNotRegularText = QStringLiteral(
    "There was an error opening Kelvara\u2019s Library.\n\n\u201CKelvara Database\u201D in the "
    "library folder is %1, not a regular file. Kelvara did not read it.");
const QString kNotSavedText = QStringLiteral(
    "\n\nThe library was not loaded completely. Kelvara will not save it over the library "
    "database file until it has been loaded whole.");

bool startsWithNoCase(QByteArrayView line, const char* prefix) {
    const qsizetype n = static_cast<qsizetype>(std::strlen(prefix));
    return line.size() >= n &&
           QByteArrayView(line.first(n)).compare(prefix, Qt::CaseInsensitive) == 0;
}

// Records a file without a "tc]" line probably holds, from the end lines of its first
// megabyte; used only to size the index tables.
qsizetype estimatedRecords(QByteArrayView bytes) {
    const qsizetype sample = std::min<qsizetype>(bytes.size(), 1 << 20);
    const QByteArrayView head = bytes.first(sample);
    qsizetype ends = 0;
    for (qsizetype at = head.indexOf("\n99"); at >= 0; at = head.indexOf("\n99", at + 3)) ++ends;
    if (ends == 0) return 0;
    return static_cast<qsizetype>(static_cast<double>(ends) * static_cast<double>(bytes.size()) /
                                  static_cast<double>(sample) * 1.05) +
           1;
}

void skipLines(QByteArrayView bytes, qsizetype& next, int count) {
    QByteArrayView line;
    for (int n = 0; n < count && dbformat::nextLine(bytes, next, line); ++n) continue;
}

// What a file of that type is, for the message that refuses it.
QString kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    if (S_ISFIFO(mode)) return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("a device");
    return QStringLiteral("a special file");
}

// The database file opened without blocking (a named pipe or device never holds the load)
// and, when it is a regular file, its bytes mapped or read.
class DatabaseBytes {
  public:
    enum class Outcome { read, missing, notRegular, failed };

    explicit DatabaseBytes(const QString& path) {
        fd_ = ::open(QFile::encodeName(path).constData(),
                     O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0) {
            outcome_ = errno == ENOENT ? Outcome::missing : Outcome::failed;
            return;
        }
        struct stat st {};
        if (::fstat(fd_, &st) != 0) {
            outcome_ = Outcome::failed;
            return;
        }
        mode_ = st.st_mode;
        if (!S_ISREG(st.st_mode)) {
            outcome_ = Outcome::notRegular;
            return;
        }
        readAll(st.st_size);
    }
    ~DatabaseBytes() {
        if (mapped_ != nullptr) ::munmap(mapped_, static_cast<size_t>(bytes_.size()));
        if (fd_ >= 0) ::close(fd_);
    }
    DatabaseBytes(const DatabaseBytes&) = delete;
    DatabaseBytes& operator=(const DatabaseBytes&) = delete;

    Outcome outcome() const { return outcome_; }
    mode_t mode() const { return mode_; }
    QByteArrayView bytes() const { return bytes_; }

  private:
    void readAll(off_t size) {
        if (size > 0) {
            void* p = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE, fd_, 0);
            if (p != MAP_FAILED) {
                mapped_ = p;
                bytes_ = QByteArrayView(static_cast<const char*>(p), static_cast<qsizetype>(size));
                outcome_ = Outcome::read;
                return;
            }
        }
        // Not mappable (or empty as far as stat knows): read it to its end.
        char block[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd_, block, sizeof block);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                outcome_ = Outcome::failed;
                return;
            }
            if (n == 0) break;
            data_.append(block, n);
        }
        bytes_ = data_;
        outcome_ = Outcome::read;
    }

    int fd_ = -1;
    mode_t mode_ = 0;
    Outcome outcome_ = Outcome::failed;
    void* mapped_ = nullptr;
    QByteArray data_;
    QByteArrayView bytes_;
};

}  // namespace

void zuDb::dbLoad() {
    // A library loaded again (another station's save) keeps the pane on its category.
    renumberingCategories([&] {
        LoadState state;
        DatabaseLoader(*this, state).load();
    });
}

void zuDb::loadRecords(QByteArrayView bytes, LoadState& state) {
    DatabaseLoader(*this, state).readRecords(bytes);
}

void zuDb::afterRecords(LoadState& state) { DatabaseLoader(*this, state).afterRecords(); }

bool zuDb::chooseLibrary(libraryfile::ShortLibraryChoice choice) {
    return catchAll("zuDb.chooseLibrary", [&] {
        if (!awaitingLibraryChoice_) return false;
        if (choice != libraryfile::ShortLibraryChoice::KeepAsRead) {
            LoadState state;
            const bool replace = choice == libraryfile::ShortLibraryChoice::TakeBackup;
            if (!DatabaseLoader(*this, state).addBackup(replace)) {
                Seam<encodedecode::AlertService>::get().dialog(
                    QStringLiteral("\u201C%1\u201D cannot be read whole any more, so the library "
                                   "stays as it was loaded and the choice is still open.")
                        .arg(QString::fromLatin1(dbformat::kBackupName)));
                Seam<LibraryChoiceUi>::get().remind();
                return false;
            }
        }
        awaitingLibraryChoice_ = false;
        // The backup's locations may have replaced the ones read.
        ResolvedLocations::of(*this)->clear(*this);
        Seam<LibraryChoiceUi>::get().withdraw();
        // What the operator chose is not on disk yet: the next save writes it.
        libraryChanged(true);
        return true;
    });
}

DatabaseLoader::DatabaseLoader(zuDb& db, zuDb::LoadState& state) : db_(db), state_(state) {}

void DatabaseLoader::load() {
    bool reachedEnd = false;
    catchAll("zuDb.dbLoad", [&] {
        if (!start()) return;
        const QString folder = libraryfile::libraryFolder();
        const libraryfile::DatabaseLocation where = libraryfile::locateDatabase(folder);
        if (where.refusal.isEmpty()) {
            const QString dbPath = where.path();
            recoverMissingDatabase(dbPath);
            // What a save cut short left goes now that the recovery had its look at it.
            libraryfile::removeLeftoverSaveFiles(where, folder);
            readDatabase(dbPath);
        } else {
            // Nothing is read or made at the other end of a link that points nowhere useful.
            db_.libraryLoadFailed_ = true;
            Seam<encodedecode::AlertService>::get().dialog(where.refusal + kNotSavedText);
        }
        afterRecords();
        reachedEnd = true;
    });
    if (!reachedEnd && db_.loadingDatabase_ &&
        !encodedecode::isNone(
            encodedecode::libFileItem(QString::fromLatin1(dbformat::kDatabaseName)))) {
        // An error stopped the load part-way: what is in memory is not the whole library.
        if (!db_.libraryLoadFailed_) {
            db_.libraryLoadFailed_ = true;
            Seam<encodedecode::AlertService>::get().dialog(kLoadErrorText + kNotSavedText);
        }
        return;
    }
    if (!reachedEnd) return;
    catchAll("zuDb.dbLoad", [&] {
        db_.loadCategoryFiles();
        db_.loadRotationFiles(state_.recordRenumberMap);
        db_.postLoadPass(state_);
    });
    if (db_.loadingDatabase_ && !db_.libraryLoadFailed_) {
        db_.libraryLoadFailed_ = true;
        Seam<encodedecode::AlertService>::get().dialog(kLoadErrorText + kNotSavedText);
    }
}

bool DatabaseLoader::start() {
    db_.loadingDatabase_ = true;
    state_.versionChanged =
        encodedecode::resRead(SettingsIds::LibraryVersion) != dbformat::programVersion3();
    db_.databaseEncodingNotKnown_ = true;
    {
        zuDb::WriteLock lock(db_);
        db_.songMaxRecordSpace_ = 10000;
        Seam<HotkeyTable>::get().clearHotkeys();
        db_.clearUniqueIDIndex();
        db_.filePathsDict_.clear();
        ResolvedLocations::of(db_)->clear(db_);
        db_.songMaxFields_ = zuDb::kColumnBound;
    }
    const QFileInfo item = encodedecode::libFileItem(QString::fromLatin1(dbformat::kDatabaseName));
    if (encodedecode::isNone(item)) {
        Seam<encodedecode::AlertService>::get().dialog(kLoadErrorText);
        return false;
    }
    {
        zuDb::WriteLock lock(db_);
        db_.totalTrackCount_ = 0;
        db_.totalRecordCount_ = 0;
    }
    db_.libraryLoadFailed_ = false;
    db_.libraryFromDamagedFile_ = false;
    if (db_.awaitingLibraryChoice_) Seam<LibraryChoiceUi>::get().withdraw();
    db_.awaitingLibraryChoice_ = false;
    db_.readInPart_ = {};
    db_.databaseFileHash_.clear();
    db_.databaseFileStamp_.clear();
    return true;
}

void DatabaseLoader::recoverMissingDatabase(const QString& dbPath) {
    const QFileInfo dbInfo(dbPath);
    // Anything but a missing or empty regular file stays as it is (and is refused later).
    if (dbInfo.exists() && (!dbInfo.isFile() || dbInfo.size() != 0)) return;
    const QString folder = dbInfo.absolutePath();
    for (const char* name : {dbformat::kTempName, dbformat::kBackupName}) {
        const QString candidate = QDir(folder).filePath(QString::fromLatin1(name));
        if (!QFileInfo(candidate).isFile()) continue;
        QFile f(candidate);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = f.readAll();
        f.close();
        if (!libraryfile::looksComplete(bytes)) continue;
        QFile::remove(dbPath);
        const bool done = name == dbformat::kTempName ? QFile::rename(candidate, dbPath)
                                                      : QFile::copy(candidate, dbPath);
        if (done) {
            Seam<encodedecode::AlertService>::get().dialog(
                QStringLiteral("The library database file was missing or empty. Kelvara restored "
                               "it from \u201C") +
                QString::fromLatin1(name) + QStringLiteral("\u201D."));
        }
        break;
    }
}

void DatabaseLoader::readDatabase(const QString& dbPath) {
    auto file = std::make_unique<DatabaseBytes>(dbPath);
    // Missing or not opened: a second look a moment later (a shared folder may be reconnecting).
    if (file->outcome() == DatabaseBytes::Outcome::failed ||
        file->outcome() == DatabaseBytes::Outcome::missing) {
        QThread::msleep(static_cast<unsigned long>(std::max(0, db_.openRetryDelayMs_)));
        const QFileInfo again =
            encodedecode::libFileItem(QString::fromLatin1(dbformat::kDatabaseName));
        if (!encodedecode::isNone(again))
            file = std::make_unique<DatabaseBytes>(again.absoluteFilePath());
    }
    switch (file->outcome()) {
        case DatabaseBytes::Outcome::read:
            db_.databaseFileHash_ = LibraryDigest::of(file->bytes());
            db_.databaseFileStamp_ = libraryfile::fileStamp(dbPath);
            readRecords(file->bytes());
            file.reset();
            checkFileWasWhole(dbPath);
            return;
        case DatabaseBytes::Outcome::missing:
            createEmptyDatabase(dbPath);
            return;
        case DatabaseBytes::Outcome::notRegular:
            db_.libraryLoadFailed_ = true;
            Seam<encodedecode::AlertService>::get().dialog(
                kNotRegularText.arg(kindOf(file->mode())) + kNotSavedText);
            return;
        case DatabaseBytes::Outcome::failed:
            db_.libraryLoadFailed_ = true;
            Seam<encodedecode::AlertService>::get().dialog(kOpenErrorText + kNotSavedText);
            return;
    }
}

void DatabaseLoader::createEmptyDatabase(const QString& dbPath) {
    try {
        if (platform::createNewFile(dbPath).ok()) {
            encodedecode::MacCreator(QFileInfo(dbPath), QStringLiteral("ttxt"));
            encodedecode::MacType(QFileInfo(dbPath), QStringLiteral("TEXT"));
        }
    } catch (const std::exception&) {
        // Creating the empty file is a courtesy; the save creates it anyway.
    }
}

void DatabaseLoader::checkFileWasWhole(const QString& dbPath) {
    const QString found = libraryfile::damageFound(findings_);
    if (found.isEmpty()) {
        // A library saved from a damaged file in an earlier run still keeps the backup.
        db_.libraryFromDamagedFile_ =
            libraryfile::databaseMarkedDamaged(libraryfile::libraryFolder());
        return;
    }
    const QString loaded =
        QStringLiteral("Kelvara loaded %1 tracks from it.").arg(db_.totalTrackCount_);
    QString error;
    const QString kept = libraryfile::keepDatedCopy(dbPath, platform::currentDateTime(), error);
    if (kept.isEmpty()) {
        // Nothing kept: the file stays the only copy, so no save may replace it.
        db_.libraryLoadFailed_ = true;
        Seam<encodedecode::AlertService>::get().dialog(
            QStringLiteral("The library database file looks damaged: %1. %2\n\nKelvara could not "
                           "keep a copy of it (%3).")
                .arg(found, loaded, error) +
            kNotSavedText);
        return;
    }
    db_.libraryFromDamagedFile_ = true;
    const QString backupPath =
        QFileInfo(dbPath).dir().filePath(QString::fromLatin1(dbformat::kBackupName));
    if (db_.totalTrackCount_ == 0) {
        // Nothing of the file could be read: the last whole library takes its place, and
        // without one nothing may be saved over the file.
        loadWholeBackup(backupPath, found, kept);
        return;
    }
    offerChoice(found, kept, backupPath);
}

void DatabaseLoader::offerChoice(const QString& found, const QString& kept,
                                 const QString& backupPath) {
    libraryfile::ReadInPart what;
    what.found = found;
    what.keptAs = kept;
    what.tracksRead = db_.totalTrackCount_;
    const DatabaseBytes backup(backupPath);
    if (backup.outcome() == DatabaseBytes::Outcome::read &&
        libraryfile::looksComplete(backup.bytes())) {
        const libraryfile::BackupComparison seen = libraryfile::compareBackup(backup.bytes(), db_);
        what.backupTracks = seen.tracks;
        what.backupOnly = seen.notInLibrary;
    }
    db_.readInPart_ = what;
    db_.awaitingLibraryChoice_ = true;
    Seam<LibraryChoiceUi>::get().offer(what);
}

void DatabaseLoader::loadWholeBackup(const QString& backupPath, const QString& found,
                                     const QString& kept) {
    const QString damaged =
        QStringLiteral(
            "The library database file looks damaged: %1. No track could be read "
            "from it.\n\nThe file was kept as it was under the name \u201C%2\u201D in "
            "the library folder.")
            .arg(found, kept);
    DatabaseBytes backup(backupPath);
    if (backup.outcome() != DatabaseBytes::Outcome::read ||
        !libraryfile::looksComplete(backup.bytes())) {
        db_.libraryLoadFailed_ = true;
        Seam<encodedecode::AlertService>::get().dialog(
            damaged +
            QStringLiteral(" There is no whole \u201C%1\u201D to load instead.")
                .arg(QString::fromLatin1(dbformat::kBackupName)) +
            kNotSavedText);
        return;
    }
    const libraryfile::FileFindings damagedFindings = findings_;
    headerTrackCount_ = 0;
    readRecords(backup.bytes());
    findings_ = damagedFindings;
    Seam<encodedecode::AlertService>::get().dialog(
        damaged + QStringLiteral(" Kelvara loaded the %1 tracks of \u201C%2\u201D, the library "
                                 "as it was saved before; saving will not replace it.")
                      .arg(db_.totalTrackCount_)
                      .arg(QString::fromLatin1(dbformat::kBackupName)));
}

// ---- The header and the record loop ----

bool DatabaseLoader::readHeader(QByteArrayView bytes, qsizetype& next) {
    QByteArrayView line;
    // The header line within the first 51 lines.
    bool header = false;
    for (int n = 0; n < dbformat::kHeaderSearchLines && dbformat::nextLine(bytes, next, line);
         ++n) {
        if (dbformat::isHeaderLine(line)) {
            header = true;
            break;
        }
    }
    findings_.headerFound = header;
    if (!header) return readWithoutHeader(bytes, next);
    state_.databaseVersion = dbformat::leadingNumber(line.size() >= 3 ? line.last(3) : line);
    recordDataStart_ = next;
    if (state_.databaseVersion < 3) return true;  // the records follow the header line
    readHeaderLines(bytes, next);
    skipLines(bytes, recordDataStart_, 4);
    // The record loop starts after the file's first line and reads the header lines again;
    // they carry no tag.
    next = 0;
    skipLines(bytes, next, 1);
    return true;
}

// A header overwritten in front of whole track blocks: the blocks carry their own ends, so
// they are read as a file of the current format would be, with whatever header lines
// survived among the first four. The file still counts as damaged.
bool DatabaseLoader::readWithoutHeader(QByteArrayView bytes, qsizetype& next) {
    if (!libraryfile::holdsRecordsWithoutHeader(bytes)) return false;
    findings_.readWithoutHeader = true;
    state_.databaseVersion = dbformat::leadingNumber(dbformat::kFormatVersion);
    recordDataStart_ = 0;
    readHeaderLines(bytes, 0);
    next = 0;
    return true;
}

void DatabaseLoader::readHeaderLines(QByteArrayView bytes, qsizetype next) {
    QByteArrayView line;
    for (int n = 0; n < 4 && dbformat::nextLine(bytes, next, line); ++n) {
        if (startsWithNoCase(line, "en")) {
            if (line.size() >= 4 && line.last(4).compare("UTF8", Qt::CaseInsensitive) == 0) {
                db_.databaseEncodingNotKnown_ = false;
            }
        } else if (startsWithNoCase(line, "tc")) {
            headerTrackCount_ =
                dbformat::leadingInteger(dbformat::fieldValue(line));  // saturates, never overflows
            findings_.headerCount = headerTrackCount_;
            // A block takes at least its end line, so a count beyond what the file can
            // hold is damage, and must not reserve memory for records that are not there.
            // Records added to a library held grow its tables as they come.
            const Index possible = bytes.size() / 9 + 1;
            if (headerTrackCount_ <= possible && !adding()) {
                if (headerTrackCount_ > db_.songMaxRecordSpace_) {
                    // The room redimDbArrays gives.
                    const Index space = headerTrackCount_ + zuDb::kGrowthStep;
                    db_.reserveTables(space);
                    db_.songMaxRecordSpace_ = space;
                }
                // The records' storage is made on another thread while the records are read
                // (readRecords takes the rest at its end).
                db_.makeRecordsAhead(db_.songMaxRecordSpace_);
            }
        } else if (startsWithNoCase(line, "id") && !adding()) {
            db_.checkMachineIdentity(QString::fromUtf8(dbformat::fieldValue(line)));
        }
    }
}

void DatabaseLoader::sizeIndexTables(QByteArrayView rest) {
    // Sized once, from the header's count or an estimate, instead of rehashing as they grow.
    const qsizetype expected = headerTrackCount_ > 0 && headerTrackCount_ <= findings_.size / 9 + 1
                                   ? static_cast<qsizetype>(headerTrackCount_)
                                   : estimatedRecords(rest);
    db_.filePathsDict_.reserve(db_.filePathsDict_.size() + expected);
    db_.uniqueTrackIDsDict_.reserve(db_.uniqueTrackIDsDict_.size() + expected);
    state_.recordRenumberMap.reserve(expected);
}

void DatabaseLoader::readRecords(QByteArrayView bytes) {
    zuDb::WriteLock lock(db_);
    // Storage the header had made ahead and the load did not take goes with the load.
    struct StopRecordsAhead {
        zuDb& db;
        ~StopRecordsAhead() { db.stopRecordsAhead(); }
    } stopRecordsAhead{db_};
    findings_ = {};
    findings_.size = bytes.size();
    qsizetype next = 0;
    if (!readHeader(bytes, next)) return;
    sizeIndexTables(bytes.sliced(next));
    percent_ = ProgressSteps(static_cast<double>(headerTrackCount_));

    Seam<LibraryProgressUi>::get().updateProgressTask(TR::TRLoadingLibrary_ell());
    i_ = db_.newRecord();
    if (i_ <= 0) throw RuntimeException(QStringLiteral("no record slot"));
    current_ = &db_.rec(i_);
    if (readsOnThreads(bytes.size() - next)) {
        readBlocksOnThreads(bytes, next);
    } else {
        readLines(bytes, next);
    }
    giveBackSpareSlot();
    db_.resizeTables(db_.songMaxRecordSpace_);
}

// Lines of an earlier version's file may need repair first (noted against the record being
// read), and a file naming no encoding has each text guessed: those stay on this thread, as
// do files too small to gain from more.
bool DatabaseLoader::readsOnThreads(qsizetype recordBytes) const {
    const int threads = readerThreads();
    return !state_.versionChanged && !db_.databaseEncodingNotKnown_ && threads > 0 &&
           recordBytes >= 4 * RecordBlockReader::blockBytes(recordBytes, threads);
}

int DatabaseLoader::readerThreads() {
    // The loading thread applies the records while the others read ahead.
    return static_cast<int>(parallel::chunkCount(SIZE_MAX, 1)) - 1;
}

void DatabaseLoader::readLines(QByteArrayView bytes, qsizetype next) {
    QByteArrayView line;
    qsizetype lineStart = next;
    bool progressDue = true;  // the text changes only with the record
    const bool utf8 = !db_.databaseEncodingNotKnown_;
    while (dbformat::nextLine(bytes, next, line)) {
        if (progressDue) {
            showProgress();
            progressDue = false;
        }
        line = repairedLine(line);
        const std::int64_t tag = dbformat::lineTag(line);
        if (tag <= 0) {
            if (lineStart >= recordDataStart_) findings_.strayBytes += next - lineStart;
        } else if (tag == dbformat::kEnd) {
            ++findings_.blocks;
            endRecord();
            progressDue = true;
        } else {
            storeField(
                RecordBlockReader::stage(tag, dbformat::fieldValue(line), repeatedTexts_, utf8));
        }
        lineStart = next;
    }
}

// The same steps as readLines, each record's lines read ahead by the reader threads: the
// progress before a record's first line, its fields in file order, its end.
void DatabaseLoader::readBlocksOnThreads(QByteArrayView bytes, qsizetype next) {
    RecordBlockReader reader(bytes, next, recordDataStart_, readerThreads());
    // How many records ahead the index slots are fetched: far enough that a slot arrives
    // before its insert, near enough that it is still in the cache then.
    constexpr std::size_t kFetchAhead = 8;
    while (StagedBlock* block = reader.next()) {
        const std::vector<StagedGroup>& groups = block->groups;
        for (std::size_t g = 0; g < std::min(kFetchAhead, groups.size()); ++g)
            prefetchIndexSlots(groups[g]);
        std::size_t f = 0;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const StagedGroup& group = groups[g];
            if (g + kFetchAhead < groups.size()) prefetchIndexSlots(groups[g + kFetchAhead]);
            showProgress();
            findings_.strayBytes += group.strayBytes;
            for (; f < group.fieldEnd; ++f) storeField(std::move(block->fields[f]));
            if (group.ended) {
                ++findings_.blocks;
                endRecord();
            }
        }
    }
}

void DatabaseLoader::prefetchIndexSlots(const StagedGroup& group) const {
    if (group.hasPath) db_.filePathsDict_.prefetch(group.pathHash);
    if (group.hasID) db_.uniqueTrackIDsDict_.prefetch(group.idHash);
}

void DatabaseLoader::showProgress() {
    if (headerTrackCount_ != 0) {
        const auto text = percent_.at(static_cast<double>(i_));
        if (text) Seam<LibraryProgressUi>::get().updateProgress(*text);
    } else if (i_ % 1000 == 0 && i_ != lastCountShown_) {
        lastCountShown_ = i_;
        Seam<LibraryProgressUi>::get().updateProgress(QString::number(i_));
    }
}

// A line of a file written by an earlier program version that holds NUL bytes or tabs:
// the damaged record is noted for the post-load pass and the control bytes go.
QByteArrayView DatabaseLoader::repairedLine(QByteArrayView line) {
    if (!state_.versionChanged || (line.indexOf('\0') < 0 && line.indexOf('\t') < 0)) return line;
    if (tagtext::checkText(dbformat::fieldValue(line))) state_.textRepairRecords.insert(i_, true);
    repaired_ = line.toByteArray();
    if (repaired_.endsWith(" \t ")) repaired_.chop(3);
    if (repaired_.endsWith("\t ")) repaired_.chop(2);
    repaired_ = ReadTagsMod::tagZuTrim(repaired_, false);
    return repaired_;
}

QString DatabaseLoader::text(QByteArrayView value) const {
    return RecordBlockReader::fieldText(value, !db_.databaseEncodingNotKnown_);
}

void DatabaseLoader::storeField(StagedField&& field) {
    zuDb::Record& r = *current_;
    const std::int64_t tag = field.tag;
    const QByteArrayView value = field.raw;
    if (tag <= zuDb::kColumnBound) {
        const auto column = static_cast<size_t>(tag);
        if (field.text.isEmpty()) {
            r.song.clear(column);  // an empty rare column makes no room for itself
        } else {
            r.song[column] = std::move(field.text);
        }
        return;
    }
    switch (tag) {
        case dbformat::kBitrate:
            r.bitrate = field.number;
            break;
        case dbformat::kUniqueID:
            if (adding()) {
                // An ID the library holds names that record: it is not stored a second time.
                blockID_ = field.text;
                const Index holder = libraryfile::recordHoldingID(db_, field.text);
                if (holder >= 1 && holder < firstAdded_) {
                    knownByID_ = holder;
                    break;
                }
                // An ID that a record of the library only held before (two blocks that
                // damage ran together) is this block's own.
                if (const Index former = db_.recordFromUniqueID(field.text);
                    holder == -1 && former >= 1)
                    db_.dropFormerUniqueIDs(former);
            }
            db_.storeUniqueID(i_, field.text, field.hash);
            break;
        case dbformat::kColorOverride:
            r.trackColorOverride = field.number != 0;
            break;
        case dbformat::kColor:
            r.trackColor = static_cast<std::uint32_t>(field.number);
            break;
        case dbformat::kFileID:
            r.songFileID = static_cast<std::uint64_t>(field.number);
            break;
        case dbformat::kExactPath:
        case dbformat::kPath: {
            if (tag == dbformat::kPath && exactPathRead_) break;
            exactPathRead_ = tag == dbformat::kExactPath;
            const Index p = db_.storePathIfNew(i_, field.text, field.hash);
            if (adding()) {
                blockPath_ = field.text;
                if (p != -1 && p < firstAdded_) {
                    knownByPath_ = p;
                    break;
                }
            }
            if (p != -1) pendingDuplicate_ = p;
            break;
        }
        case dbformat::kFade:
            r.songfade = field.number;
            break;
        case dbformat::kMixMemory: {
            // Slots the text has no field for keep their value.
            const QList<QByteArray> parts = value.toByteArray().split('|');
            const size_t given = std::min(r.songmixmem.size(), static_cast<size_t>(parts.size()));
            for (size_t m = 0; m < given; ++m)
                r.songmixmem[m] = dbformat::leadingInteger(parts[static_cast<qsizetype>(m)]);
            break;
        }
        case dbformat::kHotKey:
            pendingHotkeys_ << text(value);
            break;
        case dbformat::kChapters: {
            const QStringList f = text(value).split(u',');
            r.songChapterCycle = f.value(0).trimmed().compare(u"True", Qt::CaseInsensitive) == 0;
            r.songChapterCue = dbformat::leadingInteger(f.value(1).toUtf8());
            r.songChapters = f.value(2);
            break;
        }
        default:
            // The stored orders count positions of a file; in a library held, positions and
            // indexes differ, and the orders are sorted again after the records are added.
            if (const int mode = dbformat::sortModeOfTag(tag); mode != 0 && !adding()) {
                db_.dissort_[static_cast<size_t>(mode)][static_cast<size_t>(i_)] =
                    static_cast<std::int32_t>(field.number);
            }
            break;  // other tags the file format does not use
    }
}

void DatabaseLoader::endRecord() {
    if (adding() && (knownByID_ > 0 || knownByPath_ > 0)) {
        takeKnownBlock(knownByID_ > 0 ? knownByID_ : knownByPath_);
        nextRecord();
        return;
    }
    zuDb::Record& r = *current_;
    if (r.uniqueTrackID.isEmpty()) db_.storeUniqueID(i_, db_.generateNewUniqueID());
    if (r.song[12].isEmpty() || state_.databaseVersion < 4.5) db_.UpdateSearchCache(i_);
    if (state_.databaseVersion < 4) {
        const QString nfd = r.mSongpath.normalized(QString::NormalizationForm_D);
        if (nfd != r.mSongpath) db_.storePath(i_, nfd);
        rebuildDamagedOldRecord();
    }
    // The record's number in the file: the records read so far, merged ones included.
    const Index fileNumber = i_ + droppedRecords_;
    const bool merged = pendingDuplicate_ >= 0 && i_ >= 2;
    for (const QString& key : std::as_const(pendingHotkeys_))
        Seam<HotkeyTable>::get().addHotkey(key, merged ? pendingDuplicate_ : i_);
    pendingHotkeys_.clear();
    if (merged) {
        db_.dbLoadMergeDuplicate(pendingDuplicate_, i_);
        // The slot is handed out again: its index entries must go with it.
        db_.storeUniqueID(i_, QString());
        db_.dropFormerUniqueIDs(i_);
        db_.storePath(i_, QString());
        --db_.totalTrackCount_;
        --db_.totalRecordCount_;
        ++droppedRecords_;
    } else {
        // A merged record has no place of its own: the rotation cache's mentions of it go.
        state_.recordRenumberMap.set(fileNumber, i_);
    }
    nextRecord();
}

void DatabaseLoader::nextRecord() {
    pendingDuplicate_ = -1;
    exactPathRead_ = false;
    knownByID_ = knownByPath_ = 0;
    blockID_.clear();
    blockPath_.clear();
    // Room in the tables: the slot is handed out under the lock held here.
    i_ = db_.totalRecordCount_ < db_.songMaxRecordSpace_ ? db_.appendRecordHeld() : db_.newRecord();
    if (i_ <= 0) throw RuntimeException(QStringLiteral("no record slot"));
    current_ = &db_.rec(i_);
    if (i_ % 100 == 0 && !encodedecode::startingup()) Seam<LibraryWindowUi>::get().mainloop();
}

// A block of the backup that names a record the library holds: with the backup chosen, its
// fields replace that record's, which keeps its index (and its place in the queue and on the
// decks); merged, the record the damaged file gave stands, while one made since the load (a
// playlist's entry imported from its file meanwhile) takes the backup's fields, its ID among
// them, by which the queue's rows held for the choice find it. Either way the slot is handed
// out again.
void DatabaseLoader::takeKnownBlock(Index known) {
    zuDb::Record& block = *current_;
    // The slot's own index entries go first: its path may have been entered for it.
    db_.storeUniqueID(i_, QString());
    db_.dropFormerUniqueIDs(i_);
    db_.storePath(i_, QString());
    if (replaceKnown_ || known > db_.readInPart_.tracksRead) {
        zuDb::Record& target = db_.rec(known);
        // Column 0 is no field of the file: the record keeps its own.
        const QString columnZero = std::as_const(target.song)[0];
        target.song = std::move(block.song);
        if (!columnZero.isEmpty()) target.song[0] = columnZero;
        target.songFileID = block.songFileID;
        target.bitrate = block.bitrate;
        target.songfade = block.songfade;
        target.songmixmem = block.songmixmem;
        target.songChapters = std::move(block.songChapters);
        target.songChapterCue = block.songChapterCue;
        target.songChapterCycle = block.songChapterCycle;
        target.trackColor = block.trackColor;
        target.trackColorOverride = block.trackColorOverride;
        target.finderColor = 0;
        target.forgetSortKeys();
        if (!blockPath_.isEmpty()) db_.storePath(known, blockPath_);
        // The backup's ID, unless another record holds it.
        const Index holder = libraryfile::recordHoldingID(db_, blockID_);
        if (!blockID_.isEmpty() && (holder < 1 || holder == known))
            db_.storeUniqueID(known, blockID_);
        if (target.song[12].isEmpty()) db_.UpdateSearchCache(known);
        matched_[static_cast<size_t>(known)] = 1;
        for (const QString& key : std::as_const(pendingHotkeys_))
            Seam<HotkeyTable>::get().addHotkey(key, known);
    }
    pendingHotkeys_.clear();
    --db_.totalTrackCount_;
    --db_.totalRecordCount_;
    ++droppedRecords_;
}

bool DatabaseLoader::addBackup(bool replaceKnown) {
    const libraryfile::DatabaseLocation where =
        libraryfile::locateDatabase(libraryfile::libraryFolder());
    const QString backupPath =
        QFileInfo(where.path()).dir().filePath(QString::fromLatin1(dbformat::kBackupName));
    const DatabaseBytes backup(backupPath);
    if (backup.outcome() != DatabaseBytes::Outcome::read ||
        !libraryfile::looksComplete(backup.bytes()))
        return false;
    firstAdded_ = db_.totalRecordCount_ + 1;
    replaceKnown_ = replaceKnown;
    matched_.assign(static_cast<size_t>(firstAdded_), 0);
    // The backup says its own encoding; the library's stays as its load found it.
    const bool encodingNotKnown = db_.databaseEncodingNotKnown_;
    db_.databaseEncodingNotKnown_ = true;
    readRecords(backup.bytes());
    db_.databaseEncodingNotKnown_ = encodingNotKnown;
    if (replaceKnown) clearRecordsTheBackupLacks();
    db_.sortDatabase(-1);
    db_.shoeboxRefresh();
    return true;
}

// With the backup chosen, the tracks only the damaged file held leave the library, as a
// removal takes them: cleared in place, so that no other record's index moves.
void DatabaseLoader::clearRecordsTheBackupLacks() {
    bool cleared = false;
    for (Index r = 1; r < firstAdded_; ++r) {
        if (matched_[static_cast<size_t>(r)] || db_.rec(r).mSongpath.isEmpty()) continue;
        db_.clearRecord(r, 0);
        cleared = true;
    }
    if (cleared) db_.clearEmptyRecords();
}

// A record of a file older than version 4 whose columns were shifted by an old fault is
// refilled from its media file when that is found. The refill writes only the columns the
// file gives, so the record is emptied first; a file that gives nothing (it cannot be read
// or measured) leaves the record as it was read, never empty.
void DatabaseLoader::rebuildDamagedOldRecord() {
    zuDb::Record& r = *current_;
    const bool damaged =
        r.song[3].compare(r.song[5], Qt::CaseInsensitive) == 0 ||
        (!r.song[10].isEmpty() && r.song[10].compare(r.song[26], Qt::CaseInsensitive) == 0);
    if (!damaged) return;
    state_.recordsRebuilt = true;
    const QFileInfo f = db_.getSongFile(i_, 0, false);
    if (encodedecode::isNone(f) || !f.exists()) return;
    const RecordColumns asRead = r.song;
    for (int c = 1; c <= zuDb::kColumnBound; ++c) r.song.clear(static_cast<size_t>(c));
    const bool refilled = !encodedecode::resRead(1, f).isEmpty()
                              ? db_.copyKelvTagToRecord(i_, f)
                              : Seam<LibraryHost>::get().importAndAssignTags(i_, f, -69);
    if (!refilled) {
        r.song = asRead;
        r.forgetSortKeys();
    }
}

void DatabaseLoader::giveBackSpareSlot() {
    // The slot allocated in advance goes back, with the fields of a block left without its
    // end line (and their index entries).
    db_.storeUniqueID(i_, QString());
    db_.dropFormerUniqueIDs(i_);
    db_.storePath(i_, QString());
    db_.rec(i_) = zuDb::Record{};
    --db_.totalTrackCount_;
    --db_.totalRecordCount_;
}

void DatabaseLoader::afterRecords() {
    Seam<LibraryProgressUi>::get().updateProgress(QStringLiteral("100%"));
    {
        zuDb::WriteLock lock(db_);
        const Index n = db_.totalTrackCount_;
        if (n > 0) {
            static constexpr int kStored[] = {2, 3, 6, 7, 8, 9, 10};
            bool invalid = db_.dissort(n, 2) == 0;
            for (Index p = 1; p <= n && !invalid; ++p) {
                for (const int m : kStored) {
                    if (db_.dissort(p, m) > n || db_.dissort(p + 1, m) == db_.dissort(p, m)) {
                        invalid = true;
                        break;
                    }
                }
            }
            auto fill = [&](int m) {
                auto& order = db_.dissort_[static_cast<size_t>(m)];
                for (Index p = 1; p <= n; ++p)
                    order[static_cast<size_t>(p)] = static_cast<std::int32_t>(p);
            };
            if (invalid) {
                for (int m = 1; m <= zuDb::kSortModeBound; ++m) {
                    if (m != 4 && m != 5) fill(m);
                }
            } else {
                fill(1);
                for (int m = 6; m <= 10; ++m) {
                    if (db_.dissort(n, m) == 0) fill(m);
                }
            }
        }
    }
    Seam<LibraryProgressUi>::get().updateProgressTask(TR::TRSortingLibrary_ell());
    db_.sortDatabase(-1);
}

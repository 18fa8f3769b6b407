// zuDb.saveDatabase: the whole library written to "_temp", flushed to disk, then put in
// place of "Kelvara Database" with one rename while the previous file stays as "Kelvara
// Backup". At every instant the data folder holds a complete database. Where stations share
// the data folder, the save holds the folder's save lock, and a database another station
// saved since this one loaded it is first kept beside it under a dated name.
#include "library/DatabaseSaver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <vector>

#include "core/CatchAll.h"
#include "core/ParallelChunks.h"
#include "core/RuntimeException.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_quitreport.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "library/BackgroundFileWriter.h"
#include "library/DamagedLibraryMark.h"
#include "library/DatabaseFormat.h"
#include "library/DatabaseLocation.h"
#include "library/DurableFile.h"
#include "library/LibraryDigest.h"
#include "library/LineWriter.h"
#include "library/OneLineText.h"
#include "library/ProgressSteps.h"
#include "library/SharedSaveLock.h"
#include "library/seams/HotkeyTable.h"
#include "library/seams/LibraryChoiceUi.h"
#include "library/seams/LibraryProgressUi.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/zuDb_fileSupport.h"
#include "platform/files/FileWriting.h"
#include "platform/files/FolderTrouble.h"
#include "platform/system/MachineIdentity.h"

namespace {

using libraryfile::copyDurably;
using libraryfile::DurableFile;
using libraryfile::FolderHandle;
using libraryfile::LineWriter;
using libraryfile::SaveIOError;

// Writes "NN] " at `d` and returns its end.
char* putTag(char* d, int tag) {
    d[0] = static_cast<char>('0' + tag / 10);
    d[1] = static_cast<char>('0' + tag % 10);
    d[2] = ']';
    d[3] = ' ';
    return d + 4;
}

// The tag, the text on its one line and the line's end, written in place with one check
// of the room.
void appendField(LineWriter& out, int tag, QStringView value, QByteArrayView lineBreak = " ") {
    char* d = putTag(out.room(5 + libraryfile::oneLineRoom(value.size())), tag);
    if (char* end = libraryfile::encodeOneLine(d, value, lineBreak)) {
        *end = '\n';
        out.commit(end + 1);
        return;
    }
    out.commit(d);
    out.put(libraryfile::oneLineUtf8(value, lineBreak));
    out.put('\n');
}

template <class Number>
void appendDecimal(LineWriter& out, Number value) {
    constexpr qsizetype kDigits = 24;
    char* d = out.room(kDigits);
    out.commit(std::to_chars(d, d + kDigits, value).ptr);
}

template <class Number>
void appendDecimal(QByteArray& out, Number value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

void appendNumber(LineWriter& out, int tag, std::int64_t value) {
    constexpr qsizetype kDigits = 24;
    char* d = putTag(out.room(4 + kDigits + 1), tag);
    char* end = std::to_chars(d, d + kDigits, value).ptr;
    *end = '\n';
    out.commit(end + 1);
}

// The notice of a save the system refused: the error's own message and number, then what
// the error means for the folder and how it is mended, where it tells of a full disk or of a
// folder that cannot be written.
QString refusedNotice(const QString& what, const SaveIOError& e, const QString& numberLabel,
                      const QString& folder) {
    QString text = TR::TRThereWasAnErrorSavingTheLibraryDatabaseFile_() + QStringLiteral("\n\n") +
                   what + numberLabel + QString::number(e.code()) + u')';
    const QString trouble = platform::folderTrouble(e.code(), folder);
    if (!trouble.isEmpty()) text += QStringLiteral("\n\n") + trouble;
    return text;
}

// A save that could not be made, told: the alert, or, at a quit that nobody may be there to
// answer (a shutdown's signal), a line on the error output and in the report window, which
// outlive the program, as the quit's other failures are.
void tellRefusal(const QString& text) {
    if (encodedecode::unattendedQuit()) {
        encodedecode::reportFailureAtQuit(text);
        return;
    }
    Seam<encodedecode::AlertService>::get().dialog(text);
}

const QString kIOErrorLabel = QStringLiteral(" (IO Error: ");
const QString kErrorLabel = QStringLiteral(" (Error: ");

// True when the number the text begins with is 0 (or it begins with none), as
// dbformat::leadingNumber reads it.
bool readsAsZero(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) ++i;
    const qsizetype digitsStart = i;
    bool nonZero = false;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            nonZero = nonZero || c != u'0';
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A number too long for a double reads as 0 there: let the reader decide.
    if (nonZero && i - digitsStart > 300) {
        return dbformat::leadingNumber(text.toUtf8()) == 0.0;
    }
    return !nonZero;
}

}  // namespace

namespace libraryfile {

QString machineIdentity() {
    // The raw machine ID is not for sharing; the file carries an application-specific UUID
    // derived from it, stable for this machine.
    const QByteArray id = platform::machineId();
    if (id.isEmpty()) return QString();
    const QByteArray digest = QCryptographicHash::hash(id + QByteArrayLiteral(":kelvara-library"),
                                                       QCryptographicHash::Sha256)
                                  .left(16)
                                  .toHex()
                                  .toUpper();
    return QString::fromLatin1(digest.left(8) + '-' + digest.mid(8, 4) + '-' + digest.mid(12, 4) +
                               '-' + digest.mid(16, 4) + '-' + digest.mid(20, 12));
}

}  // namespace libraryfile

void zuDb::saveDatabase() { DatabaseSaver(*this).save(); }

bool zuDb::databaseMatchesFile() {
    return catchAll("zuDb.databaseMatchesFile", [&] { return DatabaseSaver(*this).matchesFile(); });
}

bool zuDb::saveDatabaseCopy(const QString& path) {
    return catchAll("zuDb.saveDatabaseCopy", [&] { return DatabaseSaver(*this).saveCopy(path); });
}

bool zuDb::saveCompanionFiles() {
    const bool written = DatabaseSaver(*this).saveCompanions();
    if (written) libraryChanged(false);
    return written;
}

namespace {

// The database as a save would write it, hashed instead of written.
class HashingSink {
  public:
    void write(QByteArray& run) {
        hash_.addData(run);
        run.truncate(0);
    }
    void finish() {}
    QByteArray result() const { return hash_.result(); }

  private:
    LibraryDigest hash_;
};

// The database as a save would write it, into a new file of its own.
class NewFileSink {
  public:
    explicit NewFileSink(platform::NewFile& file) : file_(file) {}
    void write(QByteArray& run) {
        file_.write(run);
        run.truncate(0);
    }
    void finish() {}

  private:
    platform::NewFile& file_;
};

}  // namespace

DatabaseSaver::DatabaseSaver(zuDb& db) : db_(db) {}

bool DatabaseSaver::saveCopy(const QString& path) {
    platform::NewFile file(path);
    if (!file.isOpen()) return false;
    collectHotkeys();
    NewFileSink sink(file);
    writeLibrary(sink, nullptr);
    return file.finish();
}

bool DatabaseSaver::matchesFile() {
    if (db_.databaseFileHash_.isEmpty() || !db_.libraryLoadedWhole()) return false;
    collectHotkeys();
    HashingSink sink;
    writeLibrary(sink, nullptr);
    return sink.result() == db_.databaseFileHash_;
}

void DatabaseSaver::save() {
    db_.lastSaveSucceeded_ = false;
    bool waitShown = false;
    catchAll("zuDb.saveDatabase", [&] {
        if (db_.awaitingLibraryChoice_) {
            // The window that offers the choice says why nothing is saved until then.
            Seam<LibraryChoiceUi>::get().remind();
            return;
        }
        if (db_.libraryLoadFailed_) {
            tellRefusal(
                TR::TRThereWasAnErrorSavingTheLibraryDatabaseFile_() + QStringLiteral("\n\n") +
                QStringLiteral("The library was not loaded completely, so it is not saved over the "
                               "library database file. Please restart Kelvara."));
            return;
        }
        collectHotkeys();
        if (encodedecode::libpath().isEmpty()) {
            tellRefusal(TR::TRThereWasAnErrorSavingTheLibraryDatabaseFile_());
            return;
        }
        const QFileInfo temp = encodedecode::libFileItem(QString::fromLatin1(dbformat::kTempName));
        if (encodedecode::isNone(temp)) {
            tellRefusal(TR::TRThereWasAnErrorSavingTheLibraryDatabaseFile_());
            return;
        }
        // Where the database really is: the library folder, or the folder of the file a link
        // named "Kelvara Database" points to (the link stays and the file is replaced there).
        const QString libraryFolder = libraryfile::libraryFolder();
        const libraryfile::DatabaseLocation where = libraryfile::locateDatabase(libraryFolder);
        if (!where.refusal.isEmpty()) {
            tellRefusal(TR::TRThereWasAnErrorSavingTheLibraryDatabaseFile_() +
                        QStringLiteral("\n\n") + where.refusal);
            return;
        }
        QByteArray keptCopy;  // the other station's save, kept beside the library
        try {
            // That folder, opened once; a link named "_temp" may point anywhere and is not
            // followed.
            const QString folderPath = where.folder;
            const FolderHandle folder(folderPath);
            const libraryfile::SharedSaveLock lock(folder.fd(), zuDb::systemName(),
                                                   libraryfile::machineIdentity());
            if (lock.failure() != 0) {
                // The folder refused the lock itself: no other station is saving.
                const SaveIOError refused(lock.failedStep(), lock.failure());
                tellRefusal(refusedNotice(refused.message(), refused, kIOErrorLabel, folderPath));
                return;
            }
            if (!lock.held()) {
                tellRefusal(
                    TR::TRThereWasAnErrorSavingTheLibraryDatabaseFile_() + QStringLiteral("\n\n") +
                    QStringLiteral("The library is being saved by %1 just now, so it was not "
                                   "saved here. Please save it again in a moment.")
                        .arg(lock.otherHolder()));
                return;
            }
            if (savedElsewhereSinceLoaded(where.path())) {
                try {
                    keptCopy = keepSavedElsewhere(folder.fd(), where.name);
                } catch (const SaveIOError& e) {
                    tellRefusal(refusedNotice(
                        QStringLiteral("Another station saved the shared library since it was "
                                       "loaded here, and its save could not be kept as a copy, "
                                       "so this library was not saved over it: ") +
                            e.message(),
                        e, kErrorLabel, folderPath));
                    return;
                }
            }
            std::unique_ptr<DurableFile> out;
            try {
                out = std::make_unique<DurableFile>(folder.fd(), QByteArray(dbformat::kTempName));
            } catch (const SaveIOError& e) {
                tellRefusal(refusedNotice(e.message(), e, kIOErrorLabel, folderPath));
                return;
            }
            Seam<encodedecode::DialogService>::get().showme(false);
            waitShown = true;
            QString progressBase = TR::TRSavingLibrary_ell();
            const qsizetype ellipsis = progressBase.indexOf(QStringLiteral("..."));
            if (ellipsis >= 0) progressBase.replace(ellipsis, 3, QStringLiteral(": "));
            Seam<LibraryProgressUi>::get().updateProgress(progressBase + QStringLiteral("0%"));
            const QFileInfo tempFile(
                QDir(folderPath).filePath(QString::fromLatin1(dbformat::kTempName)));
            encodedecode::MacType(tempFile, QStringLiteral("TEXT"));
            encodedecode::MacCreator(tempFile, QStringLiteral("ttxt"));

            LibraryDigest written;
            out->hashInto(&written);
            {
                libraryfile::BackgroundFileWriter writer(*out);
                writeLibrary(writer, &progressBase);
            }
            out.reset();
            putInPlace(folder.fd(), where.name);
            db_.databaseFileHash_ = written.result();
            db_.databaseFileStamp_ = libraryfile::fileStamp(where.path());
            folder.sync();
            // The guard outlives this run: the next load of this file knows where it came
            // from. Should the mark fail, the guard still holds until the program ends.
            if (db_.libraryFromDamagedFile_) libraryfile::markDatabaseDamaged(libraryFolder);
        } catch (const SaveIOError& e) {
            tellRefusal(refusedNotice(e.message(), e, kErrorLabel, where.folder));
            if (waitShown) Seam<encodedecode::DialogService>::get().hideme();
            return;
        } catch (const EndException&) {
            throw;
        } catch (const ThreadEndException&) {
            throw;
        } catch (const std::exception& e) {
            encodedecode::ReportError(TR::TRThereWasAnErrorSavingTheLibraryDatabaseFile_() +
                                          QStringLiteral(" zuDb.saveDatabase"),
                                      &e, false);
            if (waitShown) Seam<encodedecode::DialogService>::get().hideme();
            return;
        }

        const bool companionsOk = saveCompanions();
        if (waitShown) Seam<encodedecode::DialogService>::get().hideme();
        waitShown = false;
        db_.lastSaveSucceeded_ = true;
        // The database is in place; a companion file that failed was reported and keeps
        // the library marked as changed so that the next save writes it again.
        db_.libraryChanged(!companionsOk);
        if (!keptCopy.isEmpty()) {
            // Told, and nothing to answer: at a quit it waits for nobody.
            encodedecode::tellOrReportAtQuit(
                QStringLiteral("Another station saved the shared library since it was loaded "
                               "here. Its save has been kept beside the library as \"%1\", and "
                               "this station's library has been saved.")
                    .arg(QFile::decodeName(keptCopy)));
        }
    });
    if (waitShown) Seam<encodedecode::DialogService>::get().hideme();
}

// The header and one block per position of the title order, with the progress steps. The
// records' blocks are formatted side by side, a run of pieces at a time, gathered in order
// into one stretch of bytes (each piece copied to its place side by side too) and handed to
// `out` whole; the progress (and the events it lets through) comes after each run, while no
// piece is being formatted.
template <class Out>
void DatabaseSaver::writeLibrary(Out& out, const QString* progressBase) {
    constexpr Index kPiece = 4096;
    const Index n = db_.totalTrackCount_;
    QByteArray run;
    writeHeader(run);
    const int threads = static_cast<int>(parallel::chunkCount(static_cast<std::size_t>(n), kPiece));
    std::vector<QByteArray> pieces(static_cast<std::size_t>(threads));
    std::vector<qsizetype> places(static_cast<std::size_t>(threads));
    ProgressSteps steps(static_cast<double>(n));
    for (Index first = 1; first <= n; first += kPiece * threads) {
        const Index last = std::min(n, first + kPiece * threads - 1);
        const int count = static_cast<int>((last - first) / kPiece + 1);
        parallel::forPieces("zuDb.saveDatabase", count, threads, [&](int p) {
            QByteArray& piece = pieces[static_cast<std::size_t>(p)];
            piece.truncate(0);
            LineWriter lines(piece);
            const Index from = first + p * kPiece;
            const Index to = std::min(last, from + kPiece - 1);
            for (Index k = from; k <= to; ++k) writeRecord(lines, k);
        });
        qsizetype size = run.size();
        for (int p = 0; p < count; ++p) {
            places[static_cast<std::size_t>(p)] = size;
            size += pieces[static_cast<std::size_t>(p)].size();
        }
        run.resize(size);
        char* const gathered = run.data();
        // Copied, not shared, so that each piece keeps its room for the next run.
        parallel::forPieces("zuDb.saveDatabase", count, threads, [&](int p) {
            const QByteArray& piece = pieces[static_cast<std::size_t>(p)];
            std::memcpy(gathered + places[static_cast<std::size_t>(p)], piece.constData(),
                        static_cast<size_t>(piece.size()));
        });
        out.write(run);  // leaves `run` empty
        // The steps the run's records passed, as the record-by-record pass showed them.
        for (Index k = first; progressBase && k <= last; ++k) {
            if (const auto percent = steps.at(static_cast<double>(k))) {
                Seam<LibraryProgressUi>::get().updateProgress(*progressBase + *percent);
                Seam<LibraryWindowUi>::get().mainloop();
            }
        }
    }
    if (!run.isEmpty()) out.write(run);  // a library without records: the header alone
    out.finish();
}

// Hot keys by record; a later entry for a record replaces an earlier one.
void DatabaseSaver::collectHotkeys() {
    for (const auto& [key, record] : Seam<HotkeyTable>::get().hotkeys())
        hotkeyOf_.insert(record, key);
}

void DatabaseSaver::writeHeader(QByteArray& block) const {
    block.append(dbformat::kHeaderPrefix).append(dbformat::kFormatVersion).append('\n');
    block.append(dbformat::kEncodingLine).append('\n');
    block.append("tc] ");
    appendDecimal(block, static_cast<long long>(db_.totalTrackCount_));
    block.append('\n');
    block.append("id] ").append(libraryfile::machineIdentity().toUtf8()).append('\n');
}

void DatabaseSaver::writeRecord(LineWriter& block, Index k) const {
    static constexpr char16_t kNoCueIn[] = u"00:00.00";
    static constexpr char16_t kFullVolume[] = u"255";
    static const QByteArray pilcrow = QStringLiteral("\u00B6").toUtf8();
    const bool all = db_.saveLibraryWithEmptyFields_;
    const Index r = db_.dissort(k, 1);
    if (!db_.hasRecord(r)) throw RuntimeException(QStringLiteral("sort order 1 names no record"));
    const zuDb::Record& rc = db_.rec(r);
    for (int c = 1; c <= zuDb::kColumnBound; ++c) {
        QStringView v = rc.song[static_cast<size_t>(c)];
        switch (c) {
            case 7:
                if (v.isEmpty()) v = kNoCueIn;
                break;
            case 13:
                if (v.isEmpty()) v = kFullVolume;
                break;
            case 8:
            case 11:
            case 14:
            case 27:
            case 28:
                if (!v.isEmpty() && readsAsZero(v)) v = QStringView();
                break;
            case 20:
                if (v == u" ") v = QStringView();
                break;
            case 19:
            case 29:
                if (rc.song[18].isEmpty()) v = QStringView();
                break;
            case 31:
            case 32:
                if (rc.song[30].isEmpty()) v = QStringView();
                break;
            default:
                break;
        }
        if (!all && v.isEmpty()) continue;
        // A line break would split the line: notes keep theirs as "¶".
        appendField(block, c, v,
                    c == dbformat::kNotes ? QByteArrayView(pilcrow) : QByteArrayView(" "));
    }
    if (rc.bitrate > 0) appendNumber(block, dbformat::kBitrate, rc.bitrate);
    appendField(block, dbformat::kUniqueID, rc.uniqueTrackID);
    if (rc.trackColorOverride) block.put("46] True\n");
    if (rc.trackColor != 0) {
        block.put("47] ");
        block.put(dbformat::colorText(rc.trackColor));
        block.put('\n');
    }
    block.put("48] ");
    appendDecimal(block, static_cast<unsigned long long>(rc.songFileID));
    block.put('\n');
    if (dbformat::holdsLineBreak(rc.mSongpath)) {
        block.put("62] ");
        block.put(dbformat::escapedLineText(rc.mSongpath));
        block.put('\n');
    }
    appendField(block, dbformat::kPath, rc.mSongpath);
    appendNumber(block, dbformat::kOrderArtist, db_.dissort(k, 2));
    appendNumber(block, dbformat::kOrderBPM, db_.dissort(k, 3));
    if (rc.songfade > 0) appendNumber(block, dbformat::kFade, rc.songfade);
    if (std::any_of(rc.songmixmem.begin(), rc.songmixmem.end(), [](auto m) { return m != 0; })) {
        block.put("53] ");
        for (const auto m : rc.songmixmem) {
            appendDecimal(block, static_cast<long long>(m));
            block.put('|');
        }
        block.put('\n');
    }
    if (!hotkeyOf_.isEmpty()) {
        const auto hk = hotkeyOf_.constFind(r);
        if (hk != hotkeyOf_.constEnd() && !hk->isEmpty())
            appendField(block, dbformat::kHotKey, *hk);
    }
    for (int mode = 6; mode <= 10; ++mode) appendNumber(block, mode + 49, db_.dissort(k, mode));
    if (!rc.songChapters.isEmpty() && rc.songChapters != QStringLiteral("00:00:00.00")) {
        block.put("61] ");
        block.put(rc.songChapterCycle ? "True," : "False,");
        appendDecimal(block, static_cast<long long>(rc.songChapterCue));
        block.put(',');
        libraryfile::appendOneLine(block, rc.songChapters, " ");
        block.put('\n');
    }
    block.put(dbformat::kEndLine);
    block.put('\n');
}

// The file's stamp moved since this run loaded or saved it, its bytes are no longer the
// ones this run knows, and its identity line names another machine (or none): another
// station saved the shared library meanwhile.
bool DatabaseSaver::savedElsewhereSinceLoaded(const QString& path) const {
    if (db_.databaseFileStamp_.isEmpty() || db_.databaseFileHash_.isEmpty()) return false;
    const QByteArray stamp = libraryfile::fileStamp(path);
    if (stamp.isEmpty() || stamp == db_.databaseFileStamp_) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    if (LibraryDigest::of(bytes) == db_.databaseFileHash_) return false;
    // The identity line is among the first four lines.
    const QByteArray mark = "\nid] ";
    const qsizetype at = bytes.left(4096).indexOf(mark);
    if (at < 0) return true;
    const qsizetype end = bytes.indexOf('\n', at + mark.size());
    const QString writer = QString::fromUtf8(bytes.mid(at + mark.size(), end - at - mark.size()));
    return writer.trimmed().compare(libraryfile::machineIdentity(), Qt::CaseInsensitive) != 0;
}

QByteArray DatabaseSaver::keepSavedElsewhere(int folder, const QByteArray& dbName) {
    const QByteArray stem =
        dbName + " saved elsewhere " +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HHmmss")).toUtf8();
    for (int n = 1; n < 100; ++n) {
        const QByteArray name = n == 1 ? stem : stem + ' ' + QByteArray::number(n);
        struct stat st {};
        if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
        // A hard link keeps the very file; where links are not made, a synced copy.
        if (::linkat(folder, dbName.constData(), folder, name.constData(), 0) == 0) return name;
        copyDurably(folder, dbName, name);
        return name;
    }
    throw SaveIOError(QStringLiteral("no free name for the copy"), EEXIST);
}

void DatabaseSaver::putInPlace(int folder, const QByteArray& dbName) {
    const QByteArray backupName(dbformat::kBackupName);
    const QByteArray backupTemp = backupName + ".new";
    const QByteArray tempName(dbformat::kTempName);
    // Keep the previous database as the backup: a hard link (or a synced copy) under a new
    // name, renamed over the old backup, so the database itself never goes. A library that
    // came from a damaged file leaves the backup, the last whole library, as it is.
    struct stat st {};
    if (!db_.libraryFromDamagedFile_ && ::fstatat(folder, dbName.constData(), &st, 0) == 0 &&
        st.st_size > 0) {
        ::unlinkat(folder, backupTemp.constData(), 0);
        if (::linkat(folder, dbName.constData(), folder, backupTemp.constData(), 0) != 0) {
            copyDurably(folder, dbName, backupTemp);
        }
        if (::renameat(folder, backupTemp.constData(), folder, backupName.constData()) != 0) {
            const int code = errno;
            ::unlinkat(folder, backupTemp.constData(), 0);
            ::unlinkat(folder, tempName.constData(), 0);
            throw SaveIOError(QStringLiteral("cannot keep the backup"), code);
        }
    }
    if (::renameat(folder, tempName.constData(), folder, dbName.constData()) != 0) {
        const int code = errno;
        ::unlinkat(folder, tempName.constData(), 0);
        throw SaveIOError(QStringLiteral("cannot put the new database in place"), code);
    }
}

bool DatabaseSaver::saveCompanions() {
    if (!db_.libraryLoadedWhole()) return false;
    bool companionsOk = db_.saveCategoryFiles();
    if (!db_.saveShoeboxRotationCache()) {
        companionsOk = false;
    }
    return companionsOk;
}

// zuDb.saveDatabase: the whole library written to "_temp", flushed to disk, then put in
// place of "Kelvara Database" with one rename while the previous file stays as "Kelvara
// Backup". At every instant the data folder holds a complete database.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <vector>

#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "library/DatabaseFormat.h"
#include "library/zuDb.h"
#include "library/zuDb_fileSupport.h"
#include "platform/system/MachineIdentity.h"

namespace {

// An I/O failure with the system's error number.
class SaveIOError : public RuntimeException {
public:
    // Keeps the number beside the message, because the save dialogs show both.
    SaveIOError(const QString& what, int code)
        : RuntimeException(what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code))),
          code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// A file written through a descriptor in large blocks, flushed and synced on finish.
class DurableFile {
public:
    // Opening empties an existing file at this path, so it is meant for names that may be
    // overwritten. A failure throws, so an object that exists has an open descriptor until finish.
    explicit DurableFile(const QString& path) : path_(path) {
        fd_ = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                     0644);
        if (fd_ < 0) throw SaveIOError(QStringLiteral("cannot create ") + path, errno);
        // The extra room takes the append that carries the buffer past the block size, so that a
        // piece of usual length does not make it grow.
        buffer_.reserve(kBlock + 4096);
    }
    ~DurableFile() {
        // Reached with an open descriptor when an exception cut the writing short. Buffered bytes
        // are dropped, not written; only finish completes the file.
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    DurableFile(const DurableFile&) = delete;
    DurableFile& operator=(const DurableFile&) = delete;

    void append(QByteArrayView bytes) {
        buffer_.append(bytes);
        if (buffer_.size() >= kBlock) flush();
    }
    // The order matters: the buffer must reach the system before fsync can put it on disk. Errors
    // are thrown from here, which a destructor could not do, so callers must call it before they
    // rely on the file.
    void finish() {
        flush();
        if (::fsync(fd_) != 0) throw SaveIOError(QStringLiteral("cannot sync ") + path_, errno);
        const int fd = fd_;
        // Cleared before the close so that the destructor does not close the number again if close
        // reports an error; by then it might belong to another file.
        fd_ = -1;
        if (::close(fd) != 0) throw SaveIOError(QStringLiteral("cannot close ") + path_, errno);
    }

private:
    static constexpr qsizetype kBlock = 1 << 20;
    void flush() {
        const char* p = buffer_.constData();
        qsizetype left = buffer_.size();
        while (left > 0) {
            // write may take fewer bytes than offered, so the loop goes on from where it stopped.
            // A call interrupted by a signal is simply repeated.
            const ssize_t n = ::write(fd_, p, static_cast<size_t>(left));
            if (n < 0) {
                if (errno == EINTR) continue;
                throw SaveIOError(QStringLiteral("cannot write ") + path_, errno);
            }
            p += n;
            left -= n;
        }
        buffer_.clear();
    }
    QString path_;
    int fd_ = -1;
    QByteArray buffer_;
};

// A rename is an entry in the folder, so syncing the files alone does not put it on disk. This is
// a best effort: a folder that cannot be opened does not fail the save, since the new database is
// already in place.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Copies `from` to `to` whole and synced (for a volume without hard links).
void copyDurably(const QString& from, const QString& to) {
    QFile in(from);
    // QFile reports its own error kinds instead of an errno, so EIO stands in for read failures.
    if (!in.open(QIODevice::ReadOnly)) throw SaveIOError(QStringLiteral("cannot read ") + from, EIO);
    DurableFile out(to);
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 <<20);
        if (block.isEmpty() && in.error() != QFile::NoError) {
            throw SaveIOError(QStringLiteral("cannot read ") + from, EIO);
        }
        out.append(block);
    }
    out.finish();
}

// Writes one line with a two-digit tag: tag 7 with the value "abc" becomes "07] abc". Tags must
// lie between 0 and 99, and the value must not hold a line break, so callers pass free text
// through oneLine first.
void appendField(QByteArray& out, int tag, const QString& value) {
    out.append(static_cast<char>('0' + tag / 10));
    out.append(static_cast<char>('0' + tag % 10));
    out.append("] ", 2);
    out.append(value.toUtf8());
    out.append('\n');
}

void appendNumber(QByteArray& out, int tag, std::int64_t value) {
    out.append(static_cast<char>('0' + tag / 10));
    out.append(static_cast<char>('0' + tag % 10));
    out.append("] ", 2);
    out.append(QByteArray::number(static_cast<qlonglong>(value)));
    out.append('\n');
}

bool readsAsZero(const QString& text) { return dbformat::leadingNumber(text.toUtf8()) == 0.0; }

}  // namespace

namespace libraryfile {

QString machineIdentity() {
    // The raw machine ID is not for sharing; the file carries an application-specific UUID
    // derived from it, stable for this machine.
    const QByteArray id = platform::machineId();
    // Without a machine ID the identity is empty, and the header's "id] " line has no value.
    if (id.isEmpty()) return QString();
    // Sixteen of the 32 digest bytes give 32 hex digits, which are then grouped 8-4-4-4-12. The
    // suffix and the prefix length must stay the same, or the same machine would get a different
    // identity.
    const QByteArray digest =
        QCryptographicHash::hash(id + QByteArrayLiteral(":kelvara-library"), QCryptographicHash::Sha256)
            .left(16)
            .toHex()
            .toUpper();
    return QString::fromLatin1(digest.left(8) + '-' + digest.mid(8, 4) + '-' + digest.mid(12, 4) + '-' +
                               digest.mid(16, 4) + '-' + digest.mid(20, 12));
}

}  // namespace libraryfile

// Runs in a fixed order: write and sync the temporary file, keep the old database as backup,
// rename the new one into place, then save the companion files. A failure before that last rename
// leaves the current database as it was. lastSaveSucceeded_ starts false and turns true only near
// the end, so each early return counts as a failed save.
void zuDb::saveDatabase() {
    lastSaveSucceeded_ = false;
    bool waitShown = false;
    catchAll("zuDb.saveDatabase", [&] {
        if (libraryLoadFailed_) {
            encodedecode::alertService().dialog(
                dbformat::textSaveError() + QStringLiteral("\n\n") +
                QStringLiteral("The library was not loaded completely, so it is not saved over the "
                               "library database file. Please restart Kelvara."));
            return;
        }
        // Hot keys by record; a later entry for a record replaces an earlier one.
        QHash<Index, QString> hotkeyOf;
        if (fileHooks_.hotkeys) {
            for (const auto& [key, record] : fileHooks_.hotkeys()) hotkeyOf.insert(record, key);
        }
        if (encodedecode::libpath().isEmpty()) {
            encodedecode::alertService().dialog(dbformat::textSaveError());
            return;
        }
        const QFileInfo temp = encodedecode::libFileItem(QString::fromLatin1(dbformat::kTempName));
        if (encodedecode::isNone(temp)) {
            encodedecode::alertService().dialog(dbformat::textSaveError());
            return;
        }
        // All the names lie in the folder of the temporary file, because rename and hard links
        // work only within one file system.
        const QString folder = temp.absolutePath();
        const QString tempPath = temp.absoluteFilePath();
        const QString dbPath = QDir(folder).filePath(QString::fromLatin1(dbformat::kDatabaseName));
        const QString backupPath = QDir(folder).filePath(QString::fromLatin1(dbformat::kBackupName));
        const QString backupTempPath = backupPath + QStringLiteral(".new");
        try {
            std::unique_ptr<DurableFile> out;
            try {
                // Handled apart from later errors because the wait dialog is not up yet and
                // nothing has to be hidden.
                out = std::make_unique<DurableFile>(tempPath);
            } catch (const SaveIOError& e) {
                encodedecode::alertService().dialog(dbformat::textSaveError() + QStringLiteral("\n\n") +
                                                    e.message() + QStringLiteral(" (IO Error: ") +
                                                    QString::number(e.code()) + u')');
                return;
            }
            encodedecode::dialogService().showme(false);
            // Declared outside the trapped block, so the code after that block can still tell
            // whether the dialog was shown.
            waitShown = true;
            QString progressBase = dbformat::textSavingLibrary();
            progressBase.replace(progressBase.indexOf(QStringLiteral("...")), 3, QStringLiteral(": "));
            if (fileHooks_.updateProgress) fileHooks_.updateProgress(progressBase + QStringLiteral("0%"));
            encodedecode::MacType(QFileInfo(tempPath), QStringLiteral("TEXT"));
            encodedecode::MacCreator(QFileInfo(tempPath), QStringLiteral("ttxt"));

            const Index n = totalTrackCount_;
            QByteArray block;
            block.reserve(4096);
            block.append(dbformat::kHeaderPrefix).append(dbformat::kFormatVersion).append('\n');
            block.append(dbformat::kEncodingLine).append('\n');
            block.append("tc] ").append(QByteArray::number(static_cast<qlonglong>(n))).append('\n');
            block.append("id] ").append(libraryfile::machineIdentity().toUtf8()).append('\n');
            out->append(block);

            // When set, empty columns are written too instead of being left out.
            const bool all = saveLibraryWithEmptyFields_;
            Index threshold = 0;
            for (Index k = 1; k <= n; ++k) {
                // With no tracks the loop body does not run, so there is no division by zero. With
                // 1000 tracks the steps fall at 0, 10, 20 percent and so on; with five tracks each
                // one is a step. The mainloop hook runs only at these steps.
                const Index percent = k * 100 / n;
                if (percent >= threshold) {
                    threshold = percent + 10;
                    if (fileHooks_.updateProgress) {
                        fileHooks_.updateProgress(progressBase + QString::number(percent) + u'%');
                    }
                    if (fileHooks_.mainloop) fileHooks_.mainloop();
                }
                block.clear();
                // Blocks follow sort order 1, so a record's position in the file can differ from
                // its number in memory. That is why the rotations need renumbering when they are
                // loaded.
                const Index r = dissort(k, 1);
                // Stops the save before any rename, so a damaged order does not replace the
                // database.
                if (!hasRecord(r)) throw RuntimeException(QStringLiteral("sort order 1 names no record"));
                const Record& rc = rec(r);
                for (int c = 1; c <= kColumnBound; ++c) {
                    QString v = rc.song[static_cast<size_t>(c)];
                    // Changes only the copy in v, not the record. Columns 7 and 13 get a default
                    // and are therefore written even when empty columns are skipped.
                    switch (c) {
                        case 7:
                            if (v.isEmpty()) v = QStringLiteral("00:00.00");
                            break;
                        case 13:
                            if (v.isEmpty()) v = QStringLiteral("255");
                            break;
                        case 8: case 11: case 14: case 27: case 28:
                            // In these columns zero means the same as empty, so it is blanked and
                            // then normally left out.
                            if (readsAsZero(v)) v.clear();
                            break;
                        case 20:
                            if (v == QStringLiteral(" ")) v.clear();
                            break;
                        case 19: case 29:
                            // Columns 19 and 29 are kept only with a value in column 18, just as
                            // 31 and 32 depend on column 30.
                            if (rc.song[18].isEmpty()) v.clear();
                            break;
                        case 31: case 32:
                            if (rc.song[30].isEmpty()) v.clear();
                            break;
                        default:
                            break;
                    }
                    if (!all && v.isEmpty()) continue;
                    // A line break would split the line: notes keep theirs as "¶".
                    appendField(block, c, dbformat::oneLine(v, c == dbformat::kNotes ? u"\u00B6" : u" "));
                }
                // From here on, values equal to their default are mostly left out, while the
                // unique ID, file ID, path and sort orders are written for each record.
                if (rc.bitrate > 0) appendNumber(block, dbformat::kBitrate, rc.bitrate);
                appendField(block, dbformat::kUniqueID, dbformat::oneLine(rc.uniqueTrackID));
                if (rc.trackColorOverride) appendField(block, dbformat::kColorOverride, QStringLiteral("True"));
                if (rc.trackColor != 0) {
                    block.append("47] ").append(dbformat::colorText(rc.trackColor)).append('\n');
                }
                block.append("48] ").append(QByteArray::number(static_cast<qulonglong>(rc.songFileID))).append('\n');
                appendField(block, dbformat::kPath, dbformat::oneLine(rc.mSongpath));
                // This is entry k of sort order 2, not a property of record r; the k-th block
                // merely carries it. The orders written further down work the same way.
                appendNumber(block, dbformat::kOrderArtist, dissort(k, 2));
                appendNumber(block, dbformat::kOrderBPM, dissort(k, 3));
                if (rc.songfade > 0) appendNumber(block, dbformat::kFade, rc.songfade);
                QByteArray mix;
                for (const auto m : rc.songmixmem) mix.append(QByteArray::number(static_cast<qlonglong>(m))).append('|');
                // Five zeros are the default and are not written. The test compares the joined
                // text, so it depends on there being exactly five values.
                if (mix != "0|0|0|0|0|") block.append("53] ").append(mix).append('\n');
                const auto hk = hotkeyOf.constFind(r);
                if (hk != hotkeyOf.constEnd() && !hk->isEmpty()) {
                    appendField(block, dbformat::kHotKey, dbformat::oneLine(*hk));
                }
                // Modes 6 to 10 become tags 55 to 59.
                for (int mode = 6; mode <= 10; ++mode) appendNumber(block, mode + 49, dissort(k, mode));
                if (!rc.songChapters.isEmpty() && rc.songChapters != QStringLiteral("00:00:00.00")) {
                    // The flag and the cue come before the chapter text: a cycling track at cue 3
                    // gives "True,3," and then the chapters.
                    appendField(block, dbformat::kChapters,
                                (rc.songChapterCycle ? QStringLiteral("True,") : QStringLiteral("False,")) +
                                    QString::number(rc.songChapterCue) + u',' +
                                    dbformat::oneLine(rc.songChapters));
                }
                block.append(dbformat::kEndLine).append('\n');
                out->append(block);
            }
            // Must succeed before the renames. If the file took the database's name with data not
            // yet on disk, a power failure could leave a truncated database.
            out->finish();
            out.reset();

            // Keep the previous database as the backup: a hard link (or a synced copy) under
            // a new name, renamed over the old backup, so the database itself never goes.
            const QByteArray dbName = QFile::encodeName(dbPath);
            struct stat st{};
            // On a first save there is nothing to keep, and an empty database must not replace a
            // good backup.
            if (::stat(dbName.constData(), &st) == 0 && st.st_size > 0) {
                ::unlink(QFile::encodeName(backupTempPath).constData());
                // link refuses a name that exists, hence the removal of a leftover just before.
                // Both names then share the same data, so the backup keeps the old contents when
                // the database name moves to the new file.
                if (::link(dbName.constData(), QFile::encodeName(backupTempPath).constData()) != 0) {
                    copyDurably(dbPath, backupTempPath);
                }
                if (::rename(QFile::encodeName(backupTempPath).constData(),
                             QFile::encodeName(backupPath).constData()) != 0) {
                    throw SaveIOError(QStringLiteral("cannot keep the backup"), errno);
                }
            }
            // The moment of change: rename swaps the name in one step, so a reader opening it gets
            // either the old file or the new one.
            if (::rename(QFile::encodeName(tempPath).constData(), dbName.constData()) != 0) {
                throw SaveIOError(QStringLiteral("cannot put the new database in place"), errno);
            }
            syncFolder(folder);
        } catch (const SaveIOError& e) {
            encodedecode::alertService().dialog(dbformat::textSaveError() + QStringLiteral("\n\n") +
                                                e.message() + QStringLiteral(" (Error: ") +
                                                QString::number(e.code()) + u')');
            if (waitShown) encodedecode::dialogService().hideme();
            return;
        } catch (const EndException&) {
            // This and the next exception are passed on; their handlers stand before the one for
            // std::exception so that they are not reported there as save errors.
            throw;
        } catch (const ThreadEndException&) {
            throw;
        } catch (const std::exception& e) {
            encodedecode::ReportError(dbformat::textSaveError() + QStringLiteral(" zuDb.saveDatabase"),
                                      &e, false);
            if (waitShown) encodedecode::dialogService().hideme();
            return;
        }

        // Companion files are written only once the database they belong to is in place.
        bool companionsOk = saveCategoryFiles();
        // A hook that is not set counts as success.
        if (fileHooks_.saveShoeboxRotationCache && !fileHooks_.saveShoeboxRotationCache()) {
            companionsOk = false;
        }
        if (waitShown) encodedecode::dialogService().hideme();
        waitShown = false;
        lastSaveSucceeded_ = true;
        // The database is in place; a companion file that failed was reported and keeps
        // the library marked as changed so that the next save writes it again.
        libraryChanged(!companionsOk);
    });
    // The flag is still set if an exception left the block before the dialog was hidden, so it is
    // taken down here.
    if (waitShown) encodedecode::dialogService().hideme();
}

// zuDb.dbLoad: the records of "Kelvara Database" read into the store, duplicates merged,
// the stored sort orders checked; then the category files, the rotation state and the
// post-load pass. A missing or empty database is recovered from a complete "_temp" or
// "Kelvara Backup"; a load that fails part-way marks the library as not loaded whole.
#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>

#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_text.h"
#include "core/encodedecode_typecodes.h"
#include "library/DatabaseFormat.h"
#include "library/tags/TagText.h"
#include "library/tags/TagTextCleaning.h"
#include "library/zuDb.h"
#include "library/zuDb_fileSupport.h"
#include "library/seams/HotkeyTable.h"
#include "library/seams/LibraryHost.h"
#include "library/seams/LibraryProgressUi.h"
#include "library/seams/LibraryWindowUi.h"

namespace {

const QString kLoadErrorText = QStringLiteral(
    "There was an error loading the library.\n\nPlease check that your hard drive is not full and "
    "Kelvara's data folder has proper permissions. If the problem persists, please contact us for "
    "support.");
const QString kOpenErrorText = QStringLiteral(
    "There was an error opening Kelvara\u2019s Library.\n\nIf you are syncing multiple Kelvara "
    "systems, make sure each system that connects via File Sharing uses the server\u2019s active "
    "username and password.");
// Appended to one of the two texts above wherever the library is marked as not loaded whole. It
// begins with a blank line to stand as its own paragraph.
const QString kNotSavedText = QStringLiteral(
    "\n\nThe library was not loaded completely. Kelvara will not save it over the library "
    "database file until it has been loaded whole.");

bool startsWithNoCase(QByteArrayView line, const char* prefix) {
    // The exact comparison comes first, so a line in the usual case needs no copies. Both sides
    // are lowered only when it fails.
    return line.startsWith(prefix) || QByteArray(line.toByteArray()).toLower().startsWith(QByteArray(prefix).toLower());
}

// The tag a line begins with: its leading number, read directly for the writer's two-digit
// form ("07] ...").
std::int64_t lineTag(QByteArrayView line) {
    if (line.size() >= 2) {
        const char a = line[0];
        const char b = line[1];
        // The third character must not be a digit, or a longer number would be cut short: "07]
        // Rock" gives 7 here, while "107" goes to the general reader below.
        if (a >= '0' && a <= '9' && b >= '0' && b <= '9' && (line.size() == 2 || line[2] < '0' || line[2] > '9')) {
            return (a - '0') * 10 + (b - '0');
        }
    }
    return dbformat::leadingInteger(line);
}

// Records a file without a "tc]" line probably holds, from the end lines of its first
// megabyte; used only to size the index tables.
qsizetype estimatedRecords(QByteArrayView bytes) {
    const qsizetype sample = std::min<qsizetype>(bytes.size(), 1 << 20);
    const QByteArrayView head = bytes.first(sample);
    qsizetype ends = 0;
    // The pattern needs a line break before the 99, so digits inside a value do not count as an
    // end line.
    for (qsizetype at = head.indexOf("\n99"); at >= 0; at = head.indexOf("\n99", at + 3)) ++ends;
    if (ends == 0) return 0;
    // The count in the sample is scaled to the whole file with 5 percent to spare. For example,
    // 1000 end lines in the first megabyte of a 4 MB file give about 4201. A wrong estimate costs
    // memory or rehashing, not records.
    return static_cast<qsizetype>(static_cast<double>(ends) * static_cast<double>(bytes.size()) /
                                  static_cast<double>(sample) * 1.05) + 1;
}

// A field's text: ASCII bytes are widened in place (most values are plain ASCII), anything
// else goes through the UTF-8 decoder.
QString textOfUtf8(QByteArrayView bytes) {
    const qsizetype n = bytes.size();
    if (n == 0) return QString();
    QString out(n, Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    unsigned char high = 0;
    for (qsizetype i = 0; i < n; ++i) {  // one pass the compiler can vectorize
        // The bytes are ORed together, so one byte of 0x80 or more shows in the result. Then the
        // widened copy is thrown away and the text is decoded as UTF-8.
        high |= s[i];
        d[i] = s[i];
    }
    return high < 0x80 ? out : QString::fromUtf8(bytes);
}

// The value of a field line: from its fifth character on.
QByteArrayView valueOf(QByteArrayView line) { return line.size() > 4 ? line.sliced(4) : QByteArrayView(); }

}  // namespace

namespace libraryfile {

// Decides whether a "_temp" or backup file may take the place of the database. It walks the whole
// file, counts the end lines (tag 99) and compares them with the header's "tc]" count if there is
// one.
bool looksComplete(const QByteArray& bytes) {
    qsizetype next = 0;
    QByteArrayView line;
    bool header = false;
    qint64 count = -1;
    qint64 blocks = 0;
    QByteArrayView last;
    int lines = 0;
    while (dbformat::nextLine(bytes, next, line)) {
        ++lines;
        if (!header) {
            if (line.startsWith("D**")) header = true;
            else if (lines >= dbformat::kHeaderSearchLines) return false;
            continue;
        }
        // The first "tc] " line sets the count; later ones are ignored because the count is no
        // longer negative.
        if (line.startsWith("tc] ") && count < 0) count = dbformat::leadingInteger(valueOf(line));
        if (dbformat::leadingInteger(line) == 99) ++blocks;
        last = line;
    }
    if (!header) return false;
    // The count must match exactly: with "tc] 250" and 249 end lines the file was cut off and is
    // refused. A count of 0 with no blocks is accepted as an empty library.
    if (count >= 0) return blocks == count;
    // Without a count the best evidence is that at least one block is there and that the very last
    // line closes a block.
    return blocks > 0 && dbformat::leadingInteger(last) == 99;
}

}  // namespace libraryfile

// Runs in two guarded passes: first the records and their sort orders, then the category files,
// rotation state and post-load pass. reachedEnd tells whether the first pass ran through, and the
// second is skipped if it did not. The state object carries the version data and the renumber map
// from one pass to the other.
void zuDb::dbLoad() {
    LoadState state;
    bool reachedEnd = false;
    catchAll("zuDb.dbLoad", [&] {
        loadingDatabase_ = true;
        state.versionChanged =
            encodedecode::resRead(SettingsIds::LibraryVersion) != dbformat::programVersion3();
        // Until the header names UTF8, each text is read by guessing between UTF-8 and Mac Roman.
        databaseEncodingNotKnown_ = true;
        {
            // The hot keys and both indexes are emptied before reading, since loadRecords adds to
            // them. Entries left from an earlier load would make records look like duplicates.
            WriteLock lock(*this);
            songMaxRecordSpace_ = 10000;
            Seam<HotkeyTable>::get().clearHotkeys();
            uniqueTrackIDsDict_.clear();
            filePathsDict_.clear();
            songMaxFields_ = kColumnBound;
        }
        const QFileInfo item = encodedecode::libFileItem(QString::fromLatin1(dbformat::kDatabaseName));
        if (encodedecode::isNone(item)) {
            // With no library location there is nothing to read. The check after this pass tests
            // for the same case and so does not report it a second time.
            Seam<encodedecode::AlertService>::get().dialog(kLoadErrorText);
            return;
        }
        {
            WriteLock lock(*this);
            totalTrackCount_ = 0;
            totalRecordCount_ = 0;
        }
        libraryLoadFailed_ = false;
        const QString dbPath = item.absoluteFilePath();
        const QString folder = item.absolutePath();

        // A missing or empty database with a complete "_temp" or backup beside it.
        QFileInfo dbInfo(dbPath);
        if (!dbInfo.exists() || dbInfo.size() == 0) {
            // The "_temp" file is tried before the backup. A file that cannot be opened or does
            // not look complete is passed over.
            for (const char* name : {dbformat::kTempName, dbformat::kBackupName}) {
                const QString candidate = QDir(folder).filePath(QString::fromLatin1(name));
                QFile f(candidate);
                if (!f.open(QIODevice::ReadOnly)) continue;
                const QByteArray bytes = f.readAll();
                f.close();
                if (!libraryfile::looksComplete(bytes)) continue;
                // QFile's rename and copy do not overwrite an existing file, so an empty database
                // has to go first.
                QFile::remove(dbPath);
                // The "_temp" file is moved into place, while the backup is copied and so stays
                // available.
                const bool done = name == dbformat::kTempName ? QFile::rename(candidate, dbPath)
                                                              : QFile::copy(candidate, dbPath);
                if (done) {
                    Seam<encodedecode::AlertService>::get().dialog(
                        QStringLiteral("The library database file was missing or empty. Kelvara "
                                       "restored it from \u201C") +
                        QString::fromLatin1(name) + QStringLiteral("\u201D."));
                }
                // The search ends at the first complete file, whether or not putting it in place
                // worked.
                break;
            }
        }

        QFile file(dbPath);
        bool open = QFileInfo::exists(dbPath) && file.open(QIODevice::ReadOnly);
        if (!open) {
            // A file that does not open gets one more try after a pause, with its location looked
            // up again in case it has changed. A negative delay counts as none.
            QThread::msleep(static_cast<unsigned long>(std::max(0, openRetryDelayMs_)));
            const QFileInfo again = encodedecode::libFileItem(QString::fromLatin1(dbformat::kDatabaseName));
            if (!encodedecode::isNone(again) && again.exists()) {
                file.setFileName(again.absoluteFilePath());
                open = file.open(QIODevice::ReadOnly);
            }
        }
        if (!open) {
            // A file that exists but will not open marks the library as not loaded, so that the
            // empty store is not saved over it. If there is no file, an empty one is created and
            // loading goes on with no records.
            if (QFileInfo::exists(dbPath)) {
                libraryLoadFailed_ = true;
                Seam<encodedecode::AlertService>::get().dialog(kOpenErrorText + kNotSavedText);
            } else {
                try {
                    QFile create(dbPath);
                    if (create.open(QIODevice::WriteOnly)) {
                        create.close();
                        encodedecode::MacCreator(QFileInfo(dbPath), QStringLiteral("ttxt"));
                        encodedecode::MacType(QFileInfo(dbPath), QStringLiteral("TEXT"));
                    }
                } catch (const std::exception&) {
                    // Creating the empty file is a courtesy; the save creates it anyway.
                }
            }
        } else {
            const qint64 size = file.size();
            // An empty file is not mapped, because a mapping needs a size; it takes the reading
            // branch and gives no bytes.
            uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
            QByteArray data;
            QByteArrayView bytes;
            if (mapped) {
                // The view points straight into the mapping, so the file may be unmapped only
                // after loadRecords has returned.
                bytes = QByteArrayView(reinterpret_cast<const char*>(mapped), size);
            } else {
                data = file.readAll();
                // A read error could leave just the first part of the file in data. Throwing here
                // keeps that part from being taken for the whole library.
                if (file.error() != QFile::NoError) {
                    libraryLoadFailed_ = true;
                    throw IOException(QStringLiteral("cannot read ") + dbPath);
                }
                bytes = data;
            }
            loadRecords(bytes, state);
            if (mapped) file.unmap(mapped);
            file.close();
        }
        // Also runs when no file was opened; with no records the check of the sort orders is
        // skipped.
        afterRecords(state);
        reachedEnd = true;
    });
    if (!reachedEnd && loadingDatabase_ && !encodedecode::isNone(
                                               encodedecode::libFileItem(QString::fromLatin1(dbformat::kDatabaseName)))) {
        // An error stopped the load part-way: what is in memory is not the whole library.
        if (!libraryLoadFailed_) {
            // The flag is tested before it is set, so a failure that was already marked does not
            // bring up another dialog here.
            libraryLoadFailed_ = true;
            Seam<encodedecode::AlertService>::get().dialog(kLoadErrorText + kNotSavedText);
        }
        return;
    }
    if (!reachedEnd) return;
    catchAll("zuDb.dbLoad", [&] {
        loadCategoryFiles();
        // The rotation files get the map from block numbers in the database to record numbers in
        // the store, which differ once duplicates have been dropped.
        loadRotationFiles(state.recordRenumberMap);
        postLoadPass(state);
    });
    // loadingDatabase_ was set at the start, and if it is still set here the second pass did not
    // finish. The library then counts as not loaded whole, even though its records were read.
    if (loadingDatabase_ && !libraryLoadFailed_) {
        libraryLoadFailed_ = true;
        Seam<encodedecode::AlertService>::get().dialog(kLoadErrorText + kNotSavedText);
    }
}

// Reads the header, then the blocks line by line. A slot is taken before its block is read, each
// end line finishes the record and takes the next slot, and the last unused one is given back. The
// write lock is held throughout.
void zuDb::loadRecords(QByteArrayView bytes, LoadState& state) {
    WriteLock lock(*this);
    qsizetype next = 0;
    QByteArrayView line;
    // The header line within the first 51 lines.
    bool header = false;
    for (int n = 0; n < dbformat::kHeaderSearchLines && dbformat::nextLine(bytes, next, line); ++n) {
        if (line.startsWith("D**")) {
            header = true;
            break;
        }
    }
    if (!header) return;
    // The version is the last three characters of the header line, so a line ending in "4.5" gives
    // 4.5.
    state.databaseVersion = dbformat::leadingNumber(line.size() >= 3 ? line.last(3) : line);
    Index headerTrackCount = 0;
    if (state.databaseVersion >= 3) {
        // The look ahead moves its own position, probe. next stays just behind the header, so a
        // file with fewer header lines loses none of its record lines.
        qsizetype probe = next;
        for (int n = 0; n < 4 && dbformat::nextLine(bytes, probe, line); ++n) {
            if (startsWithNoCase(line, "en")) {
                if (line.size() >= 4 && QByteArray(line.last(4).toByteArray()).toUpper() == "UTF8") {
                    databaseEncodingNotKnown_ = false;
                }
            } else if (startsWithNoCase(line, "tc")) {
                headerTrackCount = dbformat::leadingInteger(valueOf(line));  // saturates, never overflows
                // A block takes at least its end line, so a count beyond what the file can
                // hold is damage, and must not reserve memory for records that are not there.
                const Index possible = bytes.size() / 9 + 1;
                // A file of 900,000 bytes can hold at most 100,001 blocks by this measure. A count
                // of 5,000,000 in it is ignored and the tables keep their size, whereas 60,000
                // enlarges them.
                if (headerTrackCount > songMaxRecordSpace_ && headerTrackCount <= possible) {
                    songMaxRecordSpace_ = headerTrackCount;
                    redimDbArrays();
                }
            } else if (startsWithNoCase(line, "id")) {
                checkMachineIdentity(QString::fromUtf8(valueOf(line)));
            }
        }
        // The record loop reads the header lines again; they carry no tag.
    }

    // Index tables sized once, from the header's count or an estimate, instead of rehashing
    // as they grow.
    {
        // The header's count is used only if it passes the same limit as above; a missing or
        // impossible one is replaced by the estimate.
        const qsizetype expected = headerTrackCount > 0 && headerTrackCount <= bytes.size() / 9 + 1
                                       ? static_cast<qsizetype>(headerTrackCount)
                                       : estimatedRecords(bytes.sliced(next));
        filePathsDict_.reserve(filePathsDict_.size() + expected);
        uniqueTrackIDsDict_.reserve(uniqueTrackIDsDict_.size() + expected);
        state.recordRenumberMap.reserve(expected);
    }

    Seam<LibraryProgressUi>::get().updateProgressTask(TR::TRLoadingLibrary_ell());
    // The loop below relies on a current slot, so the first one is taken before any line is read.
    Index i = newRecord();
    if (i <= 0) throw RuntimeException(QStringLiteral("no record slot"));
    Record* current = &rec(i);
    Index pendingDuplicate = -1;
    Index droppedRecords = 0;
    Index nextProgressPercent = 0;
    Index lastCountShown = 0;
    const bool guess = databaseEncodingNotKnown_;
    auto text = [guess](QByteArrayView v) {
        return guess ? encodedecode::ZuGuessUTF8orMacRoman(v.toByteArray()) : textOfUtf8(v);
    };
    QByteArray repaired;
    while (dbformat::nextLine(bytes, next, line)) {
        if (headerTrackCount != 0) {
            const double fraction = static_cast<double>(i) / static_cast<double>(headerTrackCount);
            if (fraction * 100 >= static_cast<double>(nextProgressPercent)) {
                // The next step is set from the percentage just shown. With a count of 200, record
                // 1 shows "1%" and the next update comes at 11 percent, with record 22.
                const Index percent = static_cast<Index>(fraction * 100 + 0.5);
                nextProgressPercent = percent + 10;
                Seam<LibraryProgressUi>::get().updateProgress(QString::number(percent) + u'%');
            }
        } else if (i % 1000 == 0 && i != lastCountShown) {
            lastCountShown = i;
            Seam<LibraryProgressUi>::get().updateProgress(QString::number(i));
        }
        // Lines with a NUL or a tab are cleaned after a change of program version. The record is
        // noted in the state if checkText reports its value.
        if (state.versionChanged && (line.indexOf('\0') >= 0 || line.indexOf('\t') >= 0)) {
            if (tagtext::checkText(valueOf(line))) state.textRepairRecords.insert(i, true);
            repaired = line.toByteArray();
            if (repaired.endsWith(" \t ")) repaired.chop(3);
            if (repaired.endsWith("\t ")) repaired.chop(2);
            repaired = ReadTagsMod::tagZuTrim(repaired, false);
            // line now points into repaired, which is declared outside the loop so that the bytes
            // last as long as the view.
            line = repaired;
        }
        const std::int64_t tag = lineTag(line);
        // Lines that do not start with a positive number are skipped, which includes the "en",
        // "tc" and "id" header lines met again here.
        if (tag <= 0) continue;
        Record& r = *current;
        const QByteArrayView value = valueOf(line);
        // Tags up to kColumnBound are the column numbers themselves, so "07] " fills song[7].
        if (tag <= kColumnBound) {
            r.song[static_cast<size_t>(tag)] = text(value);
            continue;
        }
        switch (tag) {
            case dbformat::kBitrate:
                r.bitrate = dbformat::leadingInteger(value);
                break;
            case dbformat::kUniqueID:
                // The ID is stored through storeUniqueID rather than written to the field, so that
                // the index of IDs stays in step with the record.
                storeUniqueID(i, text(value));
                break;
            case dbformat::kColorOverride:
                r.trackColorOverride = QByteArray(value.toByteArray()).trimmed().toLower() == "true";
                break;
            case dbformat::kColor:
                r.trackColor = dbformat::colorFromText(QString::fromLatin1(value));
                break;
            case dbformat::kFileID:
                r.songFileID = dbformat::leadingUnsigned(value);
                break;
            case dbformat::kPath: {
                const QString path = text(value);
                const Index p = storePathIfNew(i, path);
                // A result other than -1 is the record that already has this path. It is only
                // remembered here, because the merge has to wait until the rest of the block has
                // been read.
                if (p != -1) pendingDuplicate = p;
                break;
            }
            case dbformat::kOrderArtist:
            case dbformat::kOrderBPM:
            case 55: case 56: case 57: case 58: case 59: {
                // Tags 50 and 51 belong to sort modes 2 and 3, and tags 55 to 59 to modes 6 to 10.
                const int mode = tag == 50 ? 2 : tag == 51 ? 3 : static_cast<int>(tag - 49);
                // The slot number serves as a position in the sort order here, and the value is
                // the record number at that position. It need not concern the record being read.
                // afterRecords checks the finished orders.
                const std::int64_t v = dbformat::leadingInteger(value);
                dissort_[static_cast<size_t>(mode)][static_cast<size_t>(i)] =
                    static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
                break;
            }
            case dbformat::kFade:
                r.songfade = dbformat::leadingInteger(value);
                break;
            case dbformat::kMixMemory: {
                const QList<QByteArray> parts = value.toByteArray().split('|');
                for (size_t m = 0; m < r.songmixmem.size(); ++m) {
                    // Every entry is set: "10|20" fills the first two and makes the others 0, and
                    // parts beyond the array are ignored.
                    r.songmixmem[m] = m < static_cast<size_t>(parts.size())
                                          ? dbformat::leadingInteger(parts[static_cast<qsizetype>(m)])
                                          : 0;
                }
                break;
            }
            case dbformat::kHotKey:
                Seam<HotkeyTable>::get().addHotkey(text(value), i);
                break;
            case dbformat::kChapters: {
                const QString v = text(value);
                const QStringList f = v.split(u',');
                // value() gives an empty string for a missing part, so a shortened line leaves the
                // cycle off and the chapters empty instead of failing.
                r.songChapterCycle = f.value(0).trimmed().compare(u"True", Qt::CaseInsensitive) == 0;
                r.songChapterCue = dbformat::leadingInteger(f.value(1).toUtf8());
                r.songChapters = f.value(2);
                break;
            }
            case dbformat::kEnd: {
                // The end line completes the record: a block without an ID gets a new one.
                if (r.uniqueTrackID.isEmpty()) storeUniqueID(i, generateNewUniqueID());
                // Column 12 holds the search text. It is built again if the block had none or if
                // the file is older than 4.5.
                if (r.song[12].isEmpty() || state.databaseVersion < 4.5) UpdateSearchCache(i);
                if (state.databaseVersion < 4) {
                    const QString nfd = r.mSongpath.normalized(QString::NormalizationForm_D);
                    // The path is replaced through storePath, so that the path index holds the
                    // same decomposed form as the record.
                    if (nfd != r.mSongpath) storePath(i, nfd);
                    const bool damaged =
                        r.song[3].compare(r.song[5], Qt::CaseInsensitive) == 0 ||
                        (!r.song[10].isEmpty() && r.song[10].compare(r.song[26], Qt::CaseInsensitive) == 0);
                    if (damaged) {
                        state.recordsRebuilt = true;
                        const QFileInfo f = getSongFile(i, 0, false);
                        // The columns are cleared only once the media file is found, since the
                        // file is what they are filled from again. Without it the record keeps
                        // what the database had.
                        if (!encodedecode::isNone(f) && f.exists()) {
                            for (int c = 1; c <= kColumnBound; ++c) r.song[static_cast<size_t>(c)].clear();
                            // A title in the file's own tag shows that the tag can be used;
                            // otherwise the values are imported from the file.
                            if (!encodedecode::resRead(1, f).isEmpty()) {
                                copyKelvTagToRecord(i, f);
                            } else {
                                Seam<LibraryHost>::get().importAndAssignTags(i, f, -69);
                            }
                        }
                    }
                }
                // The record's fields are complete now, so it can be merged into the earlier one
                // with the same path.
                if (pendingDuplicate >= 0 && i >= 2) {
                    dbLoadMergeDuplicate(pendingDuplicate, i);
                    // The slot is handed out again: its index entries must go with it.
                    storeUniqueID(i, QString());
                    storePath(i, QString());
                    --totalTrackCount_;
                    --totalRecordCount_;
                    ++droppedRecords;
                }
                pendingDuplicate = -1;
                // Maps the block's number in the file to its slot. If block 3 is a duplicate,
                // block 4 is read into slot 3 and the entry is 4 to 3. Number 3 itself gets no
                // entry.
                state.recordRenumberMap.insert(i + droppedRecords, i);
                // Room in the tables: the slot is handed out under the lock held here.
                i = totalRecordCount_ < std::min(songMaxRecordSpace_, recordBound_) ? appendRecordHeld()
                                                                                    : newRecord();
                // The exception leaves reachedEnd unset in dbLoad, so a load that runs out of
                // slots counts as failed.
                if (i <= 0) throw RuntimeException(QStringLiteral("no record slot"));
                // The pointer must follow the new slot, or the next block's lines would go into
                // the record just finished.
                current = &rec(i);
                if (i % 100 == 0 && !encodedecode::startingup()) Seam<LibraryWindowUi>::get().mainloop();
                break;
            }
            default:
                break;  // tags the file format does not use
        }
    }
    // The slot allocated in advance goes back, with the fields of a block left without its
    // end line (and their index entries).
    storeUniqueID(i, QString());
    storePath(i, QString());
    rec(i) = Record{};
    // With the spare slot taken off, both totals count the records kept: three blocks of which one
    // is a duplicate leave 2.
    --totalTrackCount_;
    --totalRecordCount_;
}

// Checks the sort orders read from the file, replaces unusable ones with plain record order, and
// then sorts the library.
void zuDb::afterRecords(LoadState&) {
    Seam<LibraryProgressUi>::get().updateProgress(QStringLiteral("100%"));
    {
        WriteLock lock(*this);
        const Index n = totalTrackCount_;
        if (n > 0) {
            // These are the modes that loadRecords fills from the file.
            static constexpr int kStored[] = {2, 3, 6, 7, 8, 9, 10};
            // A 0 at the last position of mode 2 means that the file brought no full order.
            bool invalid = dissort(n, 2) == 0;
            for (Index p = 1; p <= n && !invalid; ++p) {
                for (const int m : kStored) {
                    // An order is refused if it names a record beyond the last one or the same
                    // record at two neighbouring positions. One bad mode discards the orders of
                    // all modes in the list.
                    if (dissort(p, m) > n || dissort(p + 1, m) == dissort(p, m)) {
                        invalid = true;
                        break;
                    }
                }
            }
            auto fill = [&](int m) {
                auto& order = dissort_[static_cast<size_t>(m)];
                // Puts record p at position p, which names each record exactly once and so is a
                // valid start for sorting.
                for (Index p = 1; p <= n; ++p) order[static_cast<size_t>(p)] = static_cast<std::int32_t>(p);
            };
            if (invalid) {
                for (int m = 1; m <= kSortModeBound; ++m) {
                    // Modes 4 and 5 are left as they are.
                    if (m != 4 && m != 5) fill(m);
                }
            } else {
                fill(1);
                for (int m = 6; m <= 10; ++m) {
                    if (dissort(n, m) == 0) fill(m);
                }
            }
        }
    }
    Seam<LibraryProgressUi>::get().updateProgressTask(TR::TRSortingLibrary_ell());
    // The write lock ended with the block above, so this method no longer holds it while the
    // library is sorted.
    sortDatabase(-1);
}

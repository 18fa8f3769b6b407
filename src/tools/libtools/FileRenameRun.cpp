/*
 * Renames the media files behind a list of rows and keeps the library records in step with the
 * disk. renameRows walks the rows, filters them through skipped and hands each remaining track to
 * renameOne, which picks a name, renames the media file, then its cue sheet, and last updates the
 * record. That order means a record is pointed at a new name only after the renames have
 * succeeded. A track without a usable name is reported and the run goes on, while a failed rename
 * ends it.
 */
#include "tools/libtools/FileRenameRun.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <optional>

#include "core/TR.h"
#include "core/encodedecode_fileid.h"
#include "core/encodedecode_paths.h"
#include "library/ZuListRows.h"
#include "library/zuDbData.h"
#include "tools/libtools/FileRenameRules.h"
#include "tools/libtools/SafeRename.h"

namespace filerenamer {

namespace {

constexpr int kProgressEvery = 50;

// A name is taken by anything, a dangling link included.
bool taken(const QString& path) {
    // exists() follows links and is false when the target is gone, so the link itself needs the
    // second test.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The option key lifts only the "native" rule; missing files and movpkg packages are passed over
// whether or not it is held.
bool skipped(const zuDbData& db, std::int64_t record, const QFileInfo& file, bool optionKey) {
    if (encodedecode::isNone(file) || !file.exists()) return true;
    if (file.suffix().compare(QLatin1String("movpkg"), Qt::CaseInsensitive) == 0) return true;
    return !optionKey &&
           db.segueTime(record, 0).compare(QLatin1String("native"), Qt::CaseInsensitive) == 0;
}

void pointRecordAt(zuDbData& db, std::int64_t record, const QFileInfo& file) {
    // The record keeps the exact name the file got: the file system does not normalise.
    QString path = encodedecode::ClassicPath(file);
    const qsizetype package = path.indexOf(QLatin1String(".movpkg:"), 0, Qt::CaseInsensitive);
    // The match starts at the dot and ".movpkg" is 7 characters long, so this removes just the
    // colon after it: "A.movpkg:" becomes "A.movpkg".
    if (package >= 0) path.remove(package + 7, 1);
    db.filepath(record, 0, path);
    // The ID is made from the file under its final name, so this may run only once the rename is
    // done.
    db.fileID(record, 0, encodedecode::ZuGetFileID(file));
}

enum class Step { Renamed, NoName, Failed };

// Renames one track's file and its cue sheet; on a failure nothing stays changed, and
// `failure` names the file that would not go and says why.
Step renameOne(zuDbData& db, std::int64_t record, const QFileInfo& file, const RunHooks& hooks,
               QString& failure) {
    const QString folder = file.absolutePath();
    const QString current = file.fileName();
    const auto inFolder = [&folder](const QString& name) { return folder + u'/' + name; };
    // Both freeName and cueRename test bare names through this, so the search stays within the
    // file's own folder.
    const auto exists = [&](const QString& name) { return taken(inFolder(name)); };
    const QString base = baseName(db.title(record, 0), db.artistFull(record, 0), hooks.format);
    const std::optional<QString> name = freeName(base, current, exists, hooks.between);
    if (!name) return Step::NoName;
    // When the name is already right the disk and the cue sheet are left alone, yet the record is
    // still refreshed below and the track counts as renamed.
    if (*name != current) {
        const std::optional<CueRename> cue = cueRename(current, *name, exists);
        QString why;
        // Reads `why` when called, so it reports the reason stored by the latest rename that was
        // given it.
        const auto failed = [&](const QString& which) {
            failure = QStringLiteral("\u201C%1\u201D: %2").arg(which, why);
            return Step::Failed;
        };
        if (!saferename::renameNoReplace(file.absoluteFilePath(), inFolder(*name), &why))
            return failed(current);
        if (cue && cue->from != cue->to &&
            !saferename::renameNoReplace(inFolder(cue->from), inFolder(cue->to), &why)) {
            // The pair must keep matching: the media file takes its old name back.
            saferename::renameNoReplace(inFolder(*name), file.absoluteFilePath());
            // The rename back was given no error text to fill, so `why` still tells why the cue
            // sheet would not go.
            return failed(cue->from);
        }
    }
    pointRecordAt(db, record, QFileInfo(inFolder(*name)));
    return Step::Renamed;
}

}  // namespace

RunResult renameRows(zuDbData& db, const ZuListRows& rows, const RunHooks& hooks) {
    RunResult result;
    const int count = rows.listCount;
    QString shownProgress;
    for (int i = 1; i <= count; ++i) {
        const std::int64_t record = rows.rowRecord(i);
        // Asked before each row, never in the middle of one: a media file and its cue sheet are
        // not split by a cancel, and rows already done stay renamed.
        if (hooks.cancelPressed && hooks.cancelPressed()) {
            result.cancelled = true;
            break;
        }
        // Row 50 of 200 sends "25%"; a list of fewer than 50 rows sends nothing.
        if (i % kProgressEvery == 0 && hooks.progress) {
            const QString percent =
                QString::number(std::llround(100.0 * double(i) / double(count))) + u'%';
            if (percent != shownProgress) {
                shownProgress = percent;
                hooks.progress(percent);
            }
        }
        // Rows without a valid record number are passed over without a message, before the store
        // is asked for their file.
        if (record < 1 || record > db.recordCount()) continue;
        const QFileInfo file = db.getSongFile(record, 0, false);
        if (skipped(db, record, file, hooks.optionKey)) continue;
        QString failure;
        const Step step = renameOne(db, record, file, hooks, failure);
        if (step == Step::NoName) {
            result.messages << QStringLiteral("Error finding unique name for: ") +
                                   db.title(record, 0);
        } else if (step == Step::Failed) {
            result.messages << TR::TRCouldNotRenameFile() + QStringLiteral(": ") +
                                   db.displayTitleAndArtist(record, 0, false) +
                                   QStringLiteral(" (") + failure + u')';
            // Ends the run at the first failed rename; tracks renamed before it keep their new
            // names and stay counted.
            result.stopped = true;
            break;
        } else {
            ++result.renamed;
        }
        // Reached only for rows that got as far as renameOne, as skipped rows continue above.
        // freeName calls the same hook after each taken name, so a long search gives turns too.
        if (hooks.between) hooks.between();
    }
    return result;
}

}  // namespace filerenamer

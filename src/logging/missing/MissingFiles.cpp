/*
 * Words the messages of the missing-files window and gives library records new files. relink
 * changes a single record; relinkFromFolder calls it for each listed record whose stored file name
 * it finds in the folder, and hands back the rest through its argument. Nothing is saved here:
 * relink only marks the library changed, and the window writes it when it closes.
 */
#include "logging/missing/MissingFiles.h"

#include <QDir>
#include <QSet>

#include "core/TR.h"
#include "core/encodedecode_fileid.h"
#include "core/encodedecode_paths.h"
#include "library/zuDb.h"
#include "platform/media/MediaProbe.h"

namespace missingfiles {

namespace {

// The first "files" becomes "file", then the first `plural` becomes `singular`.
QString singular(QString text, const QString& plural, const QString& single) {
    // Each replacement is skipped when its word is absent, so a translation without it passes
    // through unchanged.
    const qsizetype files = text.indexOf(TR::TRfiles_lowercase(), 0, Qt::CaseInsensitive);
    if (files >= 0) text.replace(files, TR::TRfiles_lowercase().size(), TR::TRfile_lowercase());
    const qsizetype verb = text.indexOf(plural, 0, Qt::CaseInsensitive);
    if (verb >= 0) text.replace(verb, plural.size(), single);
    return text;
}

}  // namespace

QString infoText(int count) {
    QString text = TR::TRThereAre_X_missingFilesInTheLibrary_col();
    const qsizetype slot = text.indexOf(QStringLiteral("%@"));
    if (slot >= 0) text.replace(slot, 2, QString::number(count));
    return count == 1 ? singular(text, TR::TRare(), TR::TRis()) : text;
}

QString removedText(int count) {
    const QString text =
        QString::number(count) + u' ' + TR::TRmissingFilesWereRemovedFromTheLibrary_();
    return count == 1 ? singular(text, TR::TRwere(), TR::TRwas()) : text;
}

QString foundText(int count) {
    return QString::number(count) + QStringLiteral(" additional ") +
           TR::TRmissingFilesHaveBeenFound_();
}

QString searchHint(const QString& fileName, const QString& title) {
    // A name left as "Blue.Moon.mp3" is cut to "Blue". An empty stem counts as contained in the
    // title, so the title is returned alone.
    QString stem = zuDbData::getSongRemoveTrackNum(fileName);
    const qsizetype dot = stem.indexOf(u'.');
    if (dot >= 0) stem.truncate(dot);
    if (title.contains(stem, Qt::CaseInsensitive)) return title;
    return stem + u' ' + title;
}

bool isPlayableFile(const QFileInfo& file) {
    if (!file.isFile() || !file.isReadable()) return false;
    const platform::media::ProbeResult facts = platform::media::probe(file.absoluteFilePath());
    // Opening is not enough: a file with neither sound nor picture is refused.
    return facts.opened && (facts.hasAudio || facts.hasVideo);
}

void relink(zuDb& db, Index record, const QFileInfo& file) {
    db.filepath(record, 0, encodedecode::ClassicPath(file));
    db.fileID(record, 0, encodedecode::ZuGetFileID(file));
    db.libraryChanged(true);
}

std::vector<Index> relinkFromFolder(zuDb& db, const QFileInfo& folder,
                                    std::vector<Index>& records) {
    std::vector<Index> found;
    const QDir dir(folder.absoluteFilePath());
    // The folder is listed once; each record's name is then looked up in that list. The
    // name as the folder holds it must be the stored one exactly: Linux names differ by
    // case, and "a.mp3" is not the file "A.mp3".
    const QStringList listed = dir.entryList(QDir::Files | QDir::Hidden);
    const QSet<QString> names(listed.begin(), listed.end());
    std::vector<Index> kept;
    kept.reserve(records.size());
    // Walking backwards fills kept in reverse, and the reversed assign below restores the order:
    // from 4, 7, 9 with 7 found, kept holds 9, 4 and records ends as 4, 9.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const QString name = db.filename(*it, 0);
        if (name.isEmpty() || !names.contains(name)) {
            kept.push_back(*it);
            continue;
        }
        // The name stays in the set, so two records with the same stored name both get this file.
        relink(db, *it, QFileInfo(dir.filePath(name)));
        found.push_back(*it);
    }
    records.assign(kept.rbegin(), kept.rend());
    return found;
}

}  // namespace missingfiles

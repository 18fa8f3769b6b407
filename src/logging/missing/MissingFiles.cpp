#include "logging/missing/MissingFiles.h"

#include <QDir>
#include <QSet>

#include "core/TR.h"
#include "core/encodedecode_fileid.h"
#include "core/encodedecode_paths.h"
#include "library/zuDb.h"
#include "platform/files/Volumes.h"
#include "platform/media/MediaProbe.h"

namespace missingfiles {

namespace {

// The first "files" becomes "file", then the first `plural` becomes `singular`.
QString singular(QString text, const QString& plural, const QString& single) {
    const qsizetype files = text.indexOf(TR::TRfiles_lowercase(), 0, Qt::CaseInsensitive);
    if (files >= 0) text.replace(files, TR::TRfiles_lowercase().size(), TR::TRfile_lowercase());
    const qsizetype verb = text.indexOf(plural, 0, Qt::CaseInsensitive);
    if (verb >= 0) text.replace(verb, plural.size(), single);
    return text;
}

// The mount point a missing file's disk has or would have: the folder directly inside the
// deepest media folder that holds the path (/media/<user>/<disk>, /run/media/<user>/<disk>,
// /media/<disk>, /mnt/<disk>); empty for a path in no media folder, which lies on the
// system's own disks.
QString mountPointOf(const QString& path) {
    if (path.isEmpty() || !path.startsWith(u'/')) return {};
    const QString clean = QDir::cleanPath(path);
    QString root;
    for (const QString& candidate : platform::files::mediaRoots())
        if (clean.startsWith(candidate + u'/') && candidate.size() > root.size()) root = candidate;
    if (root.isEmpty()) return {};
    const QStringList below = clean.mid(root.size() + 1).split(u'/', Qt::SkipEmptyParts);
    // The disk's folder, with the file somewhere inside it.
    if (below.size() < 2) return {};
    return root + u'/' + below[0];
}

// True when no disk is there: no such folder, or only the empty folder a mount leaves.
bool isAbsentMount(const QString& mountPoint) {
    const QFileInfo folder(mountPoint);
    if (!folder.isDir()) return true;
    for (const platform::files::MountEntry& mount : platform::files::mountTable())
        if (mount.mountPoint == mountPoint) return false;
    return QDir(mountPoint).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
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
    QString stem = zuDbData::getSongRemoveTrackNum(fileName);
    const qsizetype dot = stem.indexOf(u'.');
    if (dot >= 0) stem.truncate(dot);
    if (title.contains(stem, Qt::CaseInsensitive)) return title;
    return stem + u' ' + title;
}

bool isPlayableFile(const QFileInfo& file) {
    if (!file.isFile() || !file.isReadable()) return false;
    const platform::media::ProbeResult facts = platform::media::probe(file.absoluteFilePath());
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
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const QString name = db.filename(*it, 0);
        if (name.isEmpty() || !names.contains(name)) {
            kept.push_back(*it);
            continue;
        }
        relink(db, *it, QFileInfo(dir.filePath(name)));
        found.push_back(*it);
    }
    records.assign(kept.rbegin(), kept.rend());
    return found;
}

QString commonAbsentPlace(zuDb& db, const std::vector<Index>& records) {
    QString place;
    for (const Index record : records) {
        const QString path =
            encodedecode::ZuGetFolderItem(db.filepath(record, 0)).absoluteFilePath();
        const QString here = mountPointOf(path);
        if (here.isEmpty() || (!place.isEmpty() && here != place)) return {};
        place = here;
    }
    if (place.isEmpty() || !isAbsentMount(place)) return {};
    return place;
}

QString removeQuestion(int count, const QString& absentPlace) {
    QString text = count == 1
                       ? QStringLiteral("Remove 1 missing track from the Library?")
                       : QStringLiteral("Remove %1 missing tracks from the Library?").arg(count);
    text += QStringLiteral(" Their files are not touched.");
    if (!absentPlace.isEmpty())
        text += QStringLiteral(
                    "\n\nEvery one of them lies in “%1”, which is not there now: a "
                    "disk that is not connected? Connect it and scan again to keep "
                    "these tracks.")
                    .arg(absentPlace);
    return text;
}

}  // namespace missingfiles

#include "logging/missing/MissingFiles.h"

#include <QDir>
#include <QStorageInfo>

#include "core/TR.h"
#include "core/encodedecode_fileid.h"
#include "core/encodedecode_paths.h"
#include "library/zuDb.h"
#include "platform/media/MediaProbe.h"

namespace missingfiles {

namespace {

// The first "files" becomes "file", then the first `plural` becomes `singular`.
QString singular(QString text, const QString& plural, const QString& single) {
    const qsizetype files = text.indexOf(TR::TRfiles_lowercase());
    if (files >= 0) text.replace(files, TR::TRfiles_lowercase().size(), TR::TRfile_lowercase());
    const qsizetype verb = text.indexOf(plural);
    if (verb >= 0) text.replace(verb, plural.size(), single);
    return text;
}

// The place a missing file would lie in: the mount point above it when one is mounted
// there, else the first two folders of its path ("/media/disk").
QString placeOf(const QString& path) {
    if (path.isEmpty() || !path.startsWith(u'/')) return {};
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    if (parts.size() < 3) return QStringLiteral("/");
    return u'/' + parts[0] + u'/' + parts[1];
}

}  // namespace

QString infoText(int count) {
    QString text = TR::TRThereAre_X_missingFilesInTheLibrary_col();
    text.replace(QStringLiteral("%@"), QString::number(count));
    return count == 1 ? singular(text, QStringLiteral("are"), QStringLiteral("is")) : text;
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
    for (auto it = records.size(); it-- > 0;) {
        const Index record = records[it];
        const QString name = db.filename(record, 0);
        if (name.isEmpty()) continue;
        const QFileInfo candidate(dir.filePath(name));
        // The name as the folder holds it must be the stored one exactly: Linux names
        // differ by case, and "a.mp3" is not the file "A.mp3".
        if (!candidate.exists() || !dir.entryList(QDir::Files | QDir::Hidden).contains(name))
            continue;
        relink(db, record, candidate);
        found.push_back(record);
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(it));
    }
    return found;
}

QString commonAbsentPlace(zuDb& db, const std::vector<Index>& records) {
    QString place;
    for (const Index record : records) {
        const QString path =
            encodedecode::ZuGetFolderItem(db.filepath(record, 0)).absoluteFilePath();
        const QString here = placeOf(path);
        if (here.isEmpty() || (!place.isEmpty() && here != place)) return {};
        place = here;
    }
    if (place.isEmpty() || place == QStringLiteral("/") || QFileInfo::exists(place)) return {};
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

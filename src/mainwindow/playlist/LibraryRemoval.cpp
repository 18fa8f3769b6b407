/*
 * Works out what a library removal covers and how it is worded, removing nothing itself and
 * keeping no state between calls. The record list and the question's form share one test for a
 * multiple selection. The trash and folder checks compare cleaned path text, so symbolic links are
 * not followed; only trashable looks at the disk.
 */
#include "mainwindow/playlist/LibraryRemoval.h"

#include <QDir>
#include <QStandardPaths>

#include "controls/ZuListModel.h"
#include "core/TR.h"

namespace libraryremoval {
namespace {

bool severalSelected(ZuListModel* list, bool recordGiven) {
    return !recordGiven && list && list->selCount >= 2;
}

}  // namespace

std::vector<std::int64_t> records(ZuListModel* list, std::int64_t record, bool recordGiven) {
    if (!severalSelected(list, recordGiven)) return {record};
    std::vector<std::int64_t> chosen;
    for (int row = list->cueOffset + 1; row <= list->listCount; ++row) {
        const std::int64_t r = list->rowRecord(row);
        // Special rows have records below 1 and are skipped, so a selection made up only of them
        // gives an empty result.
        if (r >= 1 && list->Selected(row)) chosen.push_back(r);
    }
    return chosen;
}

bool countForm(ZuListModel* list, std::int64_t record, bool recordGiven) {
    // Record 0 takes the count form even when it was given explicitly, as there is no single title
    // to name.
    return severalSelected(list, recordGiven) || record == 0;
}

QString question(bool countForm, bool toTrash, int selCount, const QString& title) {
    QString text;
    if (toTrash)
        text = countForm ? TR::TRAreYouSureYouWantToRemoveXfilesAndPutThemInTheTrash_()
                         : TR::TRAreYouSureYouWantToRemove_X_andPutItInTheTrash_();
    else
        text = countForm ? TR::TRAreYouSureYouWantToRemoveXFilesFromTheLibrary_()
                         : TR::TRAreYouSureYouWantToRemove_X_FromTheLibrary_();
    return TR::fill(text, {countForm ? QString::number(selCount) : title});
}

bool inTrash(const QString& path) {
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString home =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/";
    // The closing slash keeps a sibling such as Trash2 from matching.
    if (clean.startsWith(QDir::cleanPath(home) + QLatin1Char('/'))) return true;
    // A volume's own trash: <top>/.Trash-<uid>/ or <top>/.Trash/<uid>/.
    for (const QString& part : clean.split(QLatin1Char('/')))
        if (part == QStringLiteral(".Trash") || part.startsWith(QStringLiteral(".Trash-")))
            return true;
    return false;
}

bool trashable(const QFileInfo& file) {
    return file.exists() && !file.isDir() && !inTrash(file.absoluteFilePath());
}

bool allInside(const std::vector<QString>& paths, const QString& dataFolder) {
    if (dataFolder.isEmpty()) return false;
    // With the slash, /data/music covers /data/music/a.mp3 but not /data/music2/a.mp3; an empty
    // path list passes.
    const QString folder = QDir::cleanPath(dataFolder) + QLatin1Char('/');
    for (const QString& path : paths)
        if (!QDir::cleanPath(path).startsWith(folder)) return false;
    return true;
}

}  // namespace libraryremoval

#include "core/encodedecode_playback.h"

#include <cstdlib>

#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "platform/TickClock.h"

namespace encodedecode {
namespace {

const QString lineEnd = QStringLiteral("\n");

QStringList missingFile(std::int64_t record, const QFileInfo& file, bool isStream) {
    LibraryService& library = Seam<LibraryService>::get();
    if (record >= 1) {
        const QFileInfo songFile = library.getSongFile(record, 0, false);
        if (!isNone(songFile)) {
            if (songFile.exists())
                return {TR::TRBadAlias() + QStringLiteral(": "),
                        library.displayTitleAndArtist(record, 0, false)};
            return {TR::TRMissingFile_col(), library.displayTitleAndArtist(record, 0, false)};
        }
        if (isStream)
            return {TR::TRErrorOpeningURLStream() + QStringLiteral(": "),
                    library.filepath(record, 0)};
        return {TR::TRMissingFile_col(), library.displayTitleAndArtist(record, 0, false)};
    }
    // Below 1 there is no record, so its title and artist line is empty.
    if (isNone(file)) return {TR::TRMissingFile_col(), QStringLiteral("Unkown track")};
    if (file.exists()) return {TR::TRBadAlias() + QStringLiteral(": "), QString()};
    return {TR::TRMissingFile_col(), QString()};
}

QStringList noPermission(std::int64_t record, const QFileInfo& givenFile) {
    QFileInfo file;
    QString shortTitle, volume, shownPath;
    const QString ellipsis = QStringLiteral("\u2026");
    if (record >= 1) {
        LibraryService& library = Seam<LibraryService>::get();
        file = library.getSongFile(record, 0, false);
        shortTitle = library.title(record, 0).left(10) + ellipsis;
        volume = pathPart(library.filepath(record, 0), QStringLiteral("vol"));
        shownPath = library.filepathDisplayed(record, 0);
    } else if (!isNone(givenFile)) {
        file = givenFile;
        shortTitle = file.fileName().left(10) + ellipsis;
        volume = pathPart(ClassicPath(file), QStringLiteral("vol"));
        shownPath = file.absoluteFilePath();
    } else {
        shortTitle = QStringLiteral("Unknown track");
        volume = QStringLiteral("Unknown drive");
        shownPath = QStringLiteral("Unknown path");
    }

    QString message;
    const double version = macOSVersion();
    if (version >= 10.15) {
        message = QStringLiteral("Kelvara does not have permission to read the track \u2018") +
                  shortTitle + QStringLiteral("\u2019 %l. ") + lineEnd + lineEnd +
                  QStringLiteral("To grant permission, click the Apple Menu and choose ");
        if (version >= 13)
            message += QStringLiteral(
                "System Settings > Privacy & Security > Files & Folders > then find Kelvara in "
                "the list, click the arrow to expand it, and enable the %s option. "
                "Alternatively, select Privacy & Security > Full Disk Access, then click the "
                "'+' to add Kelvara to the list and enable it.");
        else
            message += QStringLiteral(
                "System Preferences > Security & Privacy > Privacy tab > Files & Folders > then "
                "to the right find Kelvara in the list, and check %s. Alternatively, select "
                "\u2018Full Disk Access\u2019 on the left, then click the '+' to add Kelvara to "
                "the list and enable it.");

        // With no file there is no path to place: it counts as a protected folder.
        const QString path = isNone(file) ? QString() : file.absoluteFilePath();
        struct Place {
            const char* inPath;
            QString location, option;
        };
        const Place places[] = {
            {"/Volumes/",
             QStringLiteral("on the external drive \u2018") + volume + QStringLiteral("\u2019"),
             QStringLiteral("\u2018Removable/Network Volumes\u2019")},
            {"/Desktop/", QStringLiteral("from your Desktop"),
             QStringLiteral("\u2018Desktop Folder\u2019")},
            {"/Documents/", QStringLiteral("in your Documents folder"),
             QStringLiteral("\u2018Documents Folder\u2019")},
            {"/Downloads/", QStringLiteral("in your Downloads folder"),
             QStringLiteral("\u2018Downloads Folder\u2019")},
        };
        QString location = QStringLiteral("within a protected folder");
        QString option = QStringLiteral("the relevant folder option");
        for (const Place& place : places) {
            if (path.contains(QLatin1String(place.inPath), Qt::CaseInsensitive)) {
                location = place.location;
                option = place.option;
                break;
            }
        }
        const auto at = message.indexOf(QLatin1String("%l"));
        if (at >= 0) message.replace(at, 2, location);
        message.replace(QLatin1String("%s"), option);
    } else {
        message = QStringLiteral("Kelvara does not have permissions to read the file:") + lineEnd +
                  shownPath + lineEnd + lineEnd +
                  QStringLiteral(
                      "To correct this, check the \u201cread/write\u201d permissions for the "
                      "file, parent folder, and volume.");
    }

    const QString pair = lineEnd + lineEnd;
    const auto first = message.indexOf(pair);
    if (first < 0) return {message, QString()};
    const QString rest = message.mid(first + pair.size());
    const auto second = rest.indexOf(pair);
    return {message.left(first), second < 0 ? rest : rest.left(second)};
}

QStringList engineFailure(std::int64_t code, std::int64_t record, const QFileInfo& file) {
    const QString note = Seam<PlayerHostService>::get().lastOpenError();
    const auto tab = note.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        bool ok = false;
        const std::int64_t written = note.left(tab).trimmed().toLongLong(&ok);
        if (ok && std::llabs(written - platform::ticks()) < 60) {
            QString detail;
            if (record >= 1)
                detail = Seam<LibraryService>::get().displayTitleAndArtist(record, 0, false);
            else if (!isNone(file))
                detail = file.fileName();
            return {note.mid(tab + 1), detail};
        }
    }
    const QString codeText = QString::number(code);
    if (record <= 0) {
        if (isNone(file))
            return {TR::TRThereIsAPlayErrorWith() + QStringLiteral(" this track. (Error ") +
                        codeText + QLatin1Char(')'),
                    QString()};
        return {TR::TRThereIsAPlayErrorWith() + QStringLiteral(" \u201c") + file.fileName() +
                    QStringLiteral("\u201d. (Error ") + codeText + QLatin1Char(')'),
                file.absoluteFilePath()};
    }
    LibraryService& library = Seam<LibraryService>::get();
    return {TR::TRThereIsAPlayErrorWith() + QStringLiteral(" \u201c") + library.title(record, 0) +
                QStringLiteral("\u201d. (Error ") + codeText + QLatin1Char(')'),
            library.filepathDisplayed(record, 0)};
}

}  // namespace

QStringList PlaybackErrorMessage(std::int64_t code, std::int64_t record, const QFileInfo& file,
                                 bool isStream) {
    if (code == -43) return missingFile(record, file, isStream);
    if (code == -403) return noPermission(record, file);
    return engineFailure(code, record, file);
}

}  // namespace encodedecode

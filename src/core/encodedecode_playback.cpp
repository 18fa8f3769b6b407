#include "core/encodedecode_playback.h"

#include <cstdlib>

#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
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

// Linux has no privacy settings that keep a program from a user's folders: a file the
// program may not read lacks the read permission of the file, a folder above it or the volume.
QStringList noPermission(std::int64_t record, const QFileInfo& givenFile) {
    QString shownPath = QStringLiteral("Unknown path");
    if (record >= 1)
        shownPath = Seam<LibraryService>::get().filepathDisplayed(record, 0);
    else if (!isNone(givenFile))
        shownPath = givenFile.absoluteFilePath();
    return {
        QStringLiteral("Kelvara does not have permissions to read the file:") + lineEnd + shownPath,
        QStringLiteral("To correct this, check the \u201cread/write\u201d permissions for "
                       "the file, parent folder, and volume.")};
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

bool isUnsupportedURL(const QString& location) {
    const qsizetype separator = location.indexOf(QLatin1String("://"));
    if (separator <= 0) return false;
    const QString scheme = location.left(separator).trimmed().toLower();
    // The streams, the downloads and the feeds the playlist opens, and local files.
    static const QStringList opened{
        QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("icy"),
        QStringLiteral("rss"),  QStringLiteral("feed"),  QStringLiteral("file"),
        QStringLiteral("ftp"),  QStringLiteral("sftp"),  QStringLiteral("ftps")};
    return !opened.contains(scheme);
}

QString unsupportedProtocol() {
    return QStringLiteral("This URL\u2019s protocol is not currently supported");
}

QString unsupportedProtocolMessage() {
    return unsupportedProtocol() +
           QStringLiteral(". Please use http, https, icy, rss, feed, file, sftp, or ftp only.");
}

QStringList PlaybackErrorMessage(std::int64_t code, std::int64_t record, const QFileInfo& file,
                                 bool isStream) {
    if (code == -43 && record >= 1) {
        const QString location = Seam<LibraryService>::get().filepath(record, 0);
        if (isUnsupportedURL(location)) return {unsupportedProtocolMessage(), location};
    }
    if (code == -43) return missingFile(record, file, isStream);
    if (code == -403) return noPermission(record, file);
    return engineFailure(code, record, file);
}

}  // namespace encodedecode

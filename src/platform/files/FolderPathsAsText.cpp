/*
 * Finds folder paths that would not survive the conversion to QString, and words the message that
 * lists them. Environment variables are tested as raw bytes by a round trip; the desktop's folders
 * arrive already decoded, so there only the replacement character can show the loss.
 */
#include "platform/files/FolderPathsAsText.h"

#include <QFile>
#include <QStandardPaths>

namespace platform {

bool pathBytesAreText(const QByteArray& bytes) {
    // A stray byte 0xFF decodes to U+FFFD, which encodes as EF BF BD, so the comparison fails.
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

QStringList foldersNotText() {
    QStringList names;
    for (const char* name :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
          "XDG_RUNTIME_DIR", "XDG_MUSIC_DIR", "XDG_DOCUMENTS_DIR"}) {
        // An unset variable yields empty bytes, which pass the test and are not listed.
        if (!pathBytesAreText(qgetenv(name))) names << QString::fromLatin1(name);
    }
    // The desktop's own folders may also come from its user-dirs file, read as text.
    const QChar replacement(QChar::ReplacementCharacter);
    if (QStandardPaths::writableLocation(QStandardPaths::MusicLocation).contains(replacement))
        names << QStringLiteral("Music folder");
    if (QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).contains(replacement))
        names << QStringLiteral("Documents folder");
    return names;
}

QString foldersNotTextMessage(const QStringList& names) {
    return QStringLiteral(
               "Kelvara cannot start: the path of each of these folders holds bytes that are not "
               "UTF-8 text: %1. Kelvara would not find its library and settings there. Please "
               "rename the folder, or start Kelvara with folders whose paths are UTF-8.")
        .arg(names.join(QStringLiteral(", ")));
}

}  // namespace platform

/*
 * Finds the folder of the library files and writes companion files into it, setting their type and
 * creator codes only after the atomic write has succeeded.
 */
#include "library/zuDb_fileSupport.h"

#include <QDir>
#include <QFileInfo>

#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"

namespace libraryfile {

QString libraryFolder() {
    const QFileInfo data(encodedecode::libpath());
    const QFileInfo library = encodedecode::childResolved(data, QStringLiteral("Library"));
    return library.isDir() ? library.absoluteFilePath() : data.absoluteFilePath();
}

platform::WriteResult writeLibraryFile(const QString& name, QByteArrayView bytes) {
    const QString data = encodedecode::libpath();
    if (data.isEmpty() || !QFileInfo(data).isDir()) return {};
    // The folder is looked up on each write, so a "Library" folder that appears during the run is
    // used from the next write on.
    const QString path = QDir(libraryFolder()).filePath(name);
    platform::WriteResult written = platform::writeFileAtomically(path, bytes);
    if (!written.ok()) return written;
    encodedecode::MacType(QFileInfo(path), QStringLiteral("TEXT"));
    encodedecode::MacCreator(QFileInfo(path), QStringLiteral("ttxt"));
    return written;
}

}  // namespace libraryfile

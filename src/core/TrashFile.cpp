/*
 * Checks that the path names something, then leaves the move to Qt's moveToTrash and turns a
 * refusal into an exception.
 */
#include "core/TrashFile.h"

#include <QFile>
#include <QFileInfo>

#include "core/RuntimeException.h"

void TrashFile(const QVariantList& args) {
    if (args.isEmpty()) throw NilObjectException(QStringLiteral("TrashFile: no item named"));
    const QString path = args.front().toString();
    // A link is trashed itself, never what it points to.
    const QFileInfo item(path);
    // exists() follows links, so a link whose target is gone counts as missing there; isSymLink()
    // lets it through.
    if (path.isEmpty() || (!item.exists() && !item.isSymLink()))
        throw IOException(QStringLiteral("TrashFile: \u201c%1\u201d does not exist").arg(path));
    QFile file(path);
    if (!file.moveToTrash())
        throw IOException(QStringLiteral("TrashFile: \u201c%1\u201d could not be moved to the "
                                         "Trash (%2)")
                              .arg(path, file.errorString()));
}

/*
 * Icons are read once and kept in a table while the program runs.
 */
#include "controls/ZuIcons.h"

#include <QFile>
#include <QHash>

namespace ZuIcons {

QByteArray iconData(const QString& name) {
    static QHash<QString, QByteArray> loaded;
    if (name.isEmpty()) return {};
    auto found = loaded.constFind(name);
    if (found != loaded.constEnd()) return *found;
    QFile file(QStringLiteral(":/icons/%1.svg").arg(name));
    const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // A failed read is kept too, so an unknown name is tried only once.
    loaded.insert(name, data);
    return data;
}

}  // namespace ZuIcons

#pragma once
// The order of the program's windows as the window manager stacks them
// (_NET_CLIENT_LIST_STACKING, read with xprop), for the probes that check which window is in
// front.
#include <QList>
#include <QProcess>
#include <QString>
#include <QWidget>

namespace stacking {

// The client windows bottom to top.
inline QList<WId> order() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-root", "_NET_CLIENT_LIST_STACKING"});
    xprop.waitForFinished(5000);
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    QList<WId> ids;
    const qsizetype hash = out.indexOf(u'#');
    if (hash < 0) return ids;
    for (const QString& part : out.mid(hash + 1).split(u',', Qt::SkipEmptyParts))
        ids << part.trimmed().toULongLong(nullptr, 16);
    return ids;
}

// True when `upper` is stacked above `lower`.
inline bool above(const QWidget* upper, const QWidget* lower) {
    const QList<WId> ids = order();
    const qsizetype u = ids.indexOf(upper->winId()), l = ids.indexOf(lower->winId());
    return u >= 0 && l >= 0 && u > l;
}

}  // namespace stacking

#pragma once
// The order of the program's windows as the window manager stacks them
// (_NET_CLIENT_LIST_STACKING, read with xprop), for the probes that check which window is in
// front.
#include <QList>
#include <QProcess>
#include <QString>
#include <QWidget>
#include <QWindow>

#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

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

// The X window a widget is shown in now: its window handle's (a window whose flags changed
// after it was made is shown in a new one, which the widget's own id may not name yet).
inline WId shownId(const QWidget* w) {
    return w->windowHandle() ? w->windowHandle()->winId() : w->winId();
}

// The window the window manager is told a window belongs to (WM_TRANSIENT_FOR, read with
// xprop), 0 when it is told none.
inline WId transientFor(const QWidget* w) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-id", QString::number(shownId(w)), "WM_TRANSIENT_FOR"});
    xprop.waitForFinished(5000);
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    const qsizetype hash = out.indexOf(u'#');
    return hash < 0 ? 0 : out.mid(hash + 1).trimmed().toULongLong(nullptr, 16);
}

// The window the window manager names active, 0 when it names none.
inline WId managersActive() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-root", "_NET_ACTIVE_WINDOW"});
    xprop.waitForFinished(5000);
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    const qsizetype hash = out.indexOf(u'#');
    return hash < 0 ? 0 : out.mid(hash + 1).trimmed().toULongLong(nullptr, 16);
}

// The window manager keeps the window above the others, as it was asked to
// (_NET_WM_STATE_ABOVE among the states it has set on it).
inline bool keptAbove(const QWidget* w) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-id", QString::number(shownId(w)), "_NET_WM_STATE"});
    xprop.waitForFinished(5000);
    return QString::fromLatin1(xprop.readAllStandardOutput())
        .contains(QLatin1String("_NET_WM_STATE_ABOVE"));
}

// On the screen and listed by the window manager, which stacks it from then on.
inline bool placed(const QWidget* w) {
    return probesteps::shownWhole(w) && order().contains(shownId(w));
}

// True when `upper` is stacked above `lower`.
inline bool above(const QWidget* upper, const QWidget* lower) {
    const QList<WId> ids = order();
    const qsizetype u = ids.indexOf(shownId(upper)), l = ids.indexOf(shownId(lower));
    return u >= 0 && l >= 0 && u > l;
}

// True once `upper` stands above `lower`, waiting (`ms` at the most) for the window manager: it
// lists and stacks a window in its own time, on a busy machine a moment after the toolkit
// showed it.
inline bool aboveOnceStacked(const QWidget* upper, const QWidget* lower, int ms = 5000) {
    return xdriver::waitFor([&] { return above(upper, lower); }, ms, 100);
}

}  // namespace stacking

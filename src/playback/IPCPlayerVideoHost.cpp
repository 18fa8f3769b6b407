/*
 * Supplies the host interface's destructor and the display count, which asks Qt for screens only
 * once a QGuiApplication exists.
 */
#include "playback/IPCPlayerVideoHost.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

IPCPlayerVideoHost::~IPCPlayerVideoHost() = default;

namespace ipcvideohost {
int screenCount() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 1;
    return std::max<int>(1, static_cast<int>(QGuiApplication::screens().size()));
}
}  // namespace ipcvideohost

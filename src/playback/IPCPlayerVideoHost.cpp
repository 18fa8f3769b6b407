#include "playback/IPCPlayerVideoHost.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

IPCPlayerVideoHost::~IPCPlayerVideoHost() = default;

std::int64_t IPCPlayerVideoHost::vidshow() { return 0; }
std::int64_t IPCPlayerVideoHost::viewerLeft() { return 20; }
std::int64_t IPCPlayerVideoHost::viewerTop() { return 40; }
std::int64_t IPCPlayerVideoHost::lastPlayerVisible() { return 0; }
void IPCPlayerVideoHost::showMenuBar(bool) {}

int IPCPlayerVideoHost::displayCount() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 1;
    return std::max<int>(1, static_cast<int>(QGuiApplication::screens().size()));
}

void IPCPlayerVideoHost::obscureCursor() {}
bool IPCPlayerVideoHost::videoAlwaysOnChecked() { return false; }
bool IPCPlayerVideoHost::hideMenubarWhenFullChecked() { return false; }
bool IPCPlayerVideoHost::playlistStarted() { return false; }
std::optional<std::int64_t> IPCPlayerVideoHost::currentDeckChannel() { return std::nullopt; }
std::optional<std::int64_t> IPCPlayerVideoHost::nextDeckChannel() { return std::nullopt; }
void IPCPlayerVideoHost::helperWindowHidden() {}
void IPCPlayerVideoHost::helperWindowMoved(std::int64_t, std::int64_t) {}
void IPCPlayerVideoHost::helperWindowResized(std::int64_t, std::int64_t) {}

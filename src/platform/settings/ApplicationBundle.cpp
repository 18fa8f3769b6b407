/*
 * Answers which executable is running and whether the prefix toggle was requested, from a
 * process-wide override when one is set and from QCoreApplication otherwise. A mutex guards the
 * path override; the toggle is a lone atomic.
 */
#include "platform/settings/ApplicationBundle.h"

#include <QCoreApplication>
#include <atomic>
#include <mutex>

namespace platform {
namespace {

std::mutex g_mutex;
QString g_bundleOverride;
std::atomic<int> g_toggleOverride{-1};

}  // namespace

QString applicationBundlePath() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_bundleOverride.isEmpty()) return g_bundleOverride;
    }
    if (!QCoreApplication::instance()) return {};
    return QCoreApplication::applicationFilePath();
}

void setApplicationBundlePathForTesting(const QString& path) {
    std::lock_guard lock(g_mutex);
    g_bundleOverride = path;
}

bool uniquePrefsToggleRequested() {
    const int forced = g_toggleOverride.load();
    // Zero answers false and 1 true; a negative value falls through to the command line.
    if (forced >= 0) return forced != 0;
    if (!QCoreApplication::instance()) return false;
    return QCoreApplication::arguments().contains(QLatin1String(kToggleUniquePrefsSwitch));
}

void setUniquePrefsToggleForTesting(int requested) { g_toggleOverride.store(requested); }

}  // namespace platform

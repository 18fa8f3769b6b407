/*
 * Holds the program-wide values behind plain getter and setter functions, plus one shared random
 * generator. Folder texts go through a common mutex, flags and numbers are separate atomics, and
 * the generator has its own lock, so these groups never wait for each other. The scrolling flags
 * are worked out from the global preferences, with the stored system version deciding where a key
 * is absent; that version must therefore be set before they are read.
 */
#include "core/encodedecode_state.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <atomic>

#include "platform/system/GlobalPreferences.h"

namespace encodedecode {
namespace {

QMutex folderMutex;
QString libpathValue, logsFolderValue, downloadsFolderValue;

// Each atomic stands alone: two of them read in a row may mix old and new values. For the pointer,
// only the pointer itself is guarded, not the object behind it, and it is null until set.
std::atomic<ZuPreferences*> prefsValue{nullptr};
std::atomic<double> macOSVersionValue{0.0};
std::atomic<bool> startingupValue{false}, quitnowValue{false}, unattendedQuitValue{false};
std::atomic<double> originalOutputVolumeValue{0.0};
std::atomic<bool> scrollNaturalValue{false}, scrollbarsShownValue{false};
std::atomic<bool> serialConsoleValue{false};

// Takes a reference so that the copy is made under the lock; a by-value parameter would be copied
// before the lock is held.
QString readFolder(const QString& value) {
    QMutexLocker lock(&folderMutex);
    return value;
}

void writeFolder(QString& slot, const QString& value) {
    QMutexLocker lock(&folderMutex);
    slot = value;
}

}  // namespace

// A fixed seed, so draws repeat from run to run until Seed or Randomize is called.
Random::Random() : engine_(5489u) {}

void Random::Seed(std::uint64_t seed) {
    std::lock_guard<std::mutex> lock(mutex_);
    engine_.seed(seed);
}

// Leaves the locking to Seed, as the mutex is not recursive and holding it here too would
// deadlock.
void Random::Randomize() { Seed(QRandomGenerator::system()->generate64()); }

std::int64_t Random::InRange(std::int64_t lo, std::int64_t hi) {
    // The distribution requires lo <= hi, so reversed bounds are swapped: (5, 1) draws from 1 to
    // 5.
    if (hi < lo) std::swap(lo, hi);
    std::lock_guard<std::mutex> lock(mutex_);
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(engine_);
}

std::vector<std::int64_t> Random::InRangeMany(std::int64_t lo, std::int64_t hi, std::size_t count) {
    if (hi < lo) std::swap(lo, hi);
    // Allocated before the lock is taken, to keep the hold short; a count of 0 gives an empty list
    // and leaves the generator untouched.
    std::vector<std::int64_t> draws(count);
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& d : draws) d = std::uniform_int_distribution<std::int64_t>(lo, hi)(engine_);
    return draws;
}

double Random::Number() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

Random& radman() {
    static Random generator;
    return generator;
}

QString libpath() { return readFolder(libpathValue); }
void setLibpath(const QString& folder) { writeFolder(libpathValue, folder); }
QString logsFolder() { return readFolder(logsFolderValue); }
void setLogsFolder(const QString& folder) { writeFolder(logsFolderValue, folder); }
QString DownloadsFolder() { return readFolder(downloadsFolderValue); }
void setDownloadsFolder(const QString& folder) { writeFolder(downloadsFolderValue, folder); }

ZuPreferences* ZuPrefs() { return prefsValue.load(); }
void setZuPrefs(ZuPreferences* prefs) { prefsValue.store(prefs); }

double macOSVersion() { return macOSVersionValue.load(); }
void setmacOSVersion(double version) { macOSVersionValue.store(version); }

bool startingup() { return startingupValue.load(); }
void setStartingup(bool on) { startingupValue.store(on); }
bool quitnow() { return quitnowValue.load(); }
void setQuitnow(bool on) { quitnowValue.store(on); }
bool unattendedQuit() { return unattendedQuitValue.load(); }
void setUnattendedQuit(bool on) { unattendedQuitValue.store(on); }

double originalOutputVolume() { return originalOutputVolumeValue.load(); }
void setOriginalOutputVolume(double volume) { originalOutputVolumeValue.store(volume); }

bool MacOSXScrollDirectionNatural() { return scrollNaturalValue.load(); }
void setMacOSXScrollDirectionNatural(bool on) { scrollNaturalValue.store(on); }
bool MacOSXScrollbarsAlwaysShown() { return scrollbarsShownValue.load(); }
void setMacOSXScrollbarsAlwaysShown(bool on) { scrollbarsShownValue.store(on); }

bool serialConsoleMode() { return serialConsoleValue.load(); }
void setSerialConsoleMode(bool on) { serialConsoleValue.store(on); }

bool scrollDirectionNaturalFrom(const std::optional<QString>& swipeScrollDirection,
                                double version) {
    // A present key decides alone, whatever the version: any text but "True" counts as off, even
    // an empty one.
    if (swipeScrollDirection)
        return swipeScrollDirection->compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    return version >= 10.07;
}

bool scrollbarsAlwaysShownFrom(const std::optional<QString>& showScrollBars, double version) {
    if (showScrollBars)
        return showScrollBars->compare(QLatin1String("Always"), Qt::CaseInsensitive) == 0;
    // The opposite default to the scroll direction: 15.0 gives false here and true there, while an
    // unset version of 0.0 gives true here and false there.
    return version < 10.07;
}

void readScrollingPreferences() {
    const double version = macOSVersion();
    setMacOSXScrollDirectionNatural(scrollDirectionNaturalFrom(
        platform::globalPreference(QStringLiteral("com.apple.swipescrolldirection")), version));
    setMacOSXScrollbarsAlwaysShown(scrollbarsAlwaysShownFrom(
        platform::globalPreference(QStringLiteral("AppleShowScrollBars")), version));
}

}  // namespace encodedecode
